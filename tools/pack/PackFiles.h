#pragma once
// The tool's files: paths from and to UTF-8 (a Cyrillic folder works on
// Windows too), and whole files read and written, each fault a PackError
// naming the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace packtool {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path PathOf(const std::string &utf8);
std::string TextOf(const std::filesystem::path &path);

// The file's bytes; nullopt when it does not exist or is larger than limit
// (then it cannot be what is compared with it).
std::optional<Bytes> ReadFile(const std::filesystem::path &path, std::uintmax_t limit);

void WriteFile(const std::filesystem::path &path, const Bytes &bytes);

} // namespace packtool
