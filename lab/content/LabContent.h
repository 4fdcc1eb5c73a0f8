#pragma once
// What the lab window runs: the pack found in a folder, with its key derived
// and its pictures present, or the built-in five where the folder holds no
// pack file. Read once; the folder is never written.
#include "lab/core/Schemes.h"
#include "lab/pack/Pack.h"

#include <filesystem>
#include <string>

namespace labcontent {

struct LabContent {
    labcore::SchemeList schemes; // empty when the pack cannot be run
    // Why the folder's pack cannot be run, naming file and line ("" when it can).
    std::string fault;
};

// The schemes of folder's pack file, or the built-in five without one. A pack
// that cannot be read, whose key cannot be derived, that does not prove or
// names a picture the folder lacks gives no schemes and its fault.
LabContent ContentOfFolder(const std::filesystem::path &folder);

// The same for the process's working directory, where the pictures are read.
LabContent ContentOfWorkingDirectory();

// A pack's schemes with their derived keys. Throws labpack::PackError, naming
// the scheme's line, for a picture missing from folder.
labcore::SchemeList SchemesOfPack(const labpack::Pack &pack, const std::filesystem::path &folder);

} // namespace labcontent
