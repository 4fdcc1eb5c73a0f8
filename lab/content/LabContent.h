#pragma once
// What the lab window runs: the pack found in the working directory, with
// its key derived and its proof passed, or the built-in five where that
// directory holds no pack file. Read once; the directory is never written.
// Its pictures are the lab window's to load when their scheme comes up, as
// the built-in five's are.
#include "lab/core/Schemes.h"
#include "lab/pack/Pack.h"

#include <string>

namespace labcontent {

struct LabContent {
    labcore::SchemeList schemes; // empty when the pack cannot be run
    // Why the pack cannot be run, naming file and line ("" when it can).
    std::string fault;
};

// The schemes of the pack file at packFilePath (the working directory's,
// by its full UTF-8 path, which messages name), or the built-in five when
// nothing lies there. A pack that cannot be read, whose key cannot be
// derived or that does not prove gives no schemes and its fault.
LabContent ContentOfWorkingDirectory(const std::string &packFilePath);

// A pack's schemes with their derived keys, proven; a scheme that asks a
// block's transfer function carries the judge of the student's text.
// Throws labpack::PackError.
labcore::SchemeList SchemesOfPack(const labpack::Pack &pack);

} // namespace labcontent
