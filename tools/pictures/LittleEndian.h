#pragma once
// Byte writer for the little-endian headers of Windows bitmap and icon files.
#include <QByteArray>
#include <cstdint>

namespace pictures {

class LittleEndian {
public:
    explicit LittleEndian(QByteArray &out) : FOut(out) {}

    void u8(std::uint8_t v) { FOut.append(static_cast<char>(v)); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }

private:
    QByteArray &FOut;
};

} // namespace pictures
