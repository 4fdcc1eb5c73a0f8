#pragma once
// What the lab window runs: the pack found in the working directory, with
// its key derived, its proof passed and its pictures present, or the
// built-in five where that directory holds no pack file. Read once; the
// directory is never written.
#include "lab/core/Schemes.h"
#include "lab/pack/Pack.h"

#include <string>

namespace labcontent {

struct LabContent {
    labcore::SchemeList schemes; // empty when the pack cannot be run
    // Why the pack cannot be run, naming file and line ("" when it can).
    std::string fault;
};

// The schemes of the working directory's pack file, or the built-in five
// without one; packFileName is how messages name that file (its full path).
// A pack that cannot be read, whose key cannot be derived, that does not
// prove or names a picture the directory lacks gives no schemes and its fault.
LabContent ContentOfWorkingDirectory(const std::string &packFileName);

// A pack's schemes with their derived keys, proven. Throws labpack::PackError,
// naming the scheme's line, for a picture missing from the working directory.
labcore::SchemeList SchemesOfPack(const labpack::Pack &pack);

} // namespace labcontent
