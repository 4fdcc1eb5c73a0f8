#pragma once
// Pack texts for the key's, the proof's and the tool's tests: the committed
// packs, changed a line or two a case.
#include "lab/pack/Pack.h"

#include <string>
#include <utility>
#include <vector>

namespace packtest {

using Changes = std::vector<std::pair<std::string, std::string>>; // from, to

// A file of the source tree, by its path from the root.
std::string SourceFile(const std::string &relative);

// The text with each from replaced, once, by its to; a from not found
// fails the calling test.
std::string Changed(std::string text, const Changes &changes);

// The line, from 1, that first holds snippet; 0 when none does.
int LineOf(const std::string &text, const std::string &snippet);

// The text read as the pack file "blocklab-pack.txt".
labpack::Pack Read(const std::string &text);

} // namespace packtest
