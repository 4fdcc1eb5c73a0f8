#pragma once
// The tool's files: paths from and to UTF-8 (a Cyrillic folder works on
// Windows too), and whole files read and written, each fault a PackError
// naming the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace packtool {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path PathOf(const std::string &utf8);
std::string TextOf(const std::filesystem::path &path);

// The file's bytes; nullopt when it does not exist or is larger than limit
// (then it cannot be what is compared with it). Throws labpack::PackError
// when it cannot be read.
std::optional<Bytes> ReadFile(const std::filesystem::path &path, std::size_t limit);

// A regular file of those bytes; whatever else stands under the name but a
// folder (a link, a named pipe, a device) is replaced.
void WriteFile(const std::filesystem::path &path, const Bytes &bytes);

// Why a file or a folder is not written, in the instructor's words.
std::string WriteFaultReason(std::error_code error);

} // namespace packtool
