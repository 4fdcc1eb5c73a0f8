#pragma once
// The pack of a folder the instructor names, read as the program reads its
// working directory's (labpack::ReadPackText), with the faults of a wrong
// folder in the instructor's words.
#include "lab/pack/Pack.h"

#include <filesystem>
#include <string>

namespace packtool {

struct FolderPack {
    std::string text; // the file as read
    labpack::Pack pack;
};

// Throws labpack::PackError naming the folder or the file.
FolderPack ReadFolderPack(const std::filesystem::path &folder);

} // namespace packtool
