#pragma once
// Reading a pack's text file. All or nothing: a fault anywhere throws
// PackError naming the file and line, and no Pack comes out half-read.
#include "lab/pack/Pack.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace labpack {

// A pack file larger than this is refused unread.
inline constexpr std::size_t MaxPackFileBytes = 256 * 1024;

// Parses the text of a pack file; fileName only names it in messages.
// Throws PackError.
Pack ReadPack(const std::string &fileName, std::string_view text);

// Reads folder/PackFileName (bounded by MaxPackFileBytes) and parses it.
// Throws PackError, also when the file cannot be read.
Pack ReadPackFolder(const std::filesystem::path &folder);

} // namespace labpack
