#pragma once
// Reading a pack's text file. All or nothing: a fault anywhere throws
// PackError naming the file and line, and no Pack comes out half-read.
#include "lab/pack/Pack.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace labpack {

// A pack file larger than this is refused unread.
inline constexpr std::size_t MaxPackFileBytes = 256 * 1024;

// Parses the text of a pack file; fileName only names it in messages.
// Throws PackError.
Pack ReadPack(const std::string &fileName, std::string_view text);

// At most limit + 1 bytes of the file at utf8Path, one past the limit
// telling a larger file, read with the C library; nullopt when nothing lies
// there. Throws PackError naming the file when it cannot be read, in one
// wording for every way it cannot: the pack file's, and the pictures' that
// the tool compares.
std::optional<std::string> ReadBoundedFile(const std::string &utf8Path, std::size_t limit);

// The text of the pack file at utf8Path, which messages name; nullopt when
// nothing lies there. Throws PackError when the file cannot be read or is
// larger than MaxPackFileBytes. The one way a pack file is read.
std::optional<std::string> ReadPackText(const std::string &utf8Path);

} // namespace labpack
