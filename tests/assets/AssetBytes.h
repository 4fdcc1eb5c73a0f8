#pragma once
// Reads committed picture files from the source tree and the little- and
// big-endian fields of their headers.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace asset_bytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path relative to the top of the source tree.
inline Bytes readSourceFile(const std::string &relative)
{
    return readFile(std::string(BLOCKLAB_SOURCE_DIR) + "/" + relative);
}

inline std::uint8_t u8(const Bytes &b, std::size_t at) { return b.at(at); }
inline std::uint16_t le16(const Bytes &b, std::size_t at)
{
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
inline std::uint32_t le32(const Bytes &b, std::size_t at)
{
    return static_cast<std::uint32_t>(le16(b, at)) | static_cast<std::uint32_t>(le16(b, at + 2)) << 16;
}
inline std::int32_t le32s(const Bytes &b, std::size_t at) { return static_cast<std::int32_t>(le32(b, at)); }
inline std::uint16_t be16(const Bytes &b, std::size_t at)
{
    return static_cast<std::uint16_t>(b.at(at) << 8 | b.at(at + 1));
}

} // namespace asset_bytes
