#pragma once
// Byte writer for the little-endian headers of Windows bitmap and icon files.
#include <QByteArray>
#include <cstdint>

namespace pictures {

class LittleEndian {
public:
    explicit LittleEndian(QByteArray &out) : FOut(out) {}

    void U8(std::uint8_t v) { FOut.append(static_cast<char>(v)); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }

private:
    QByteArray &FOut;
};

} // namespace pictures
