#pragma once
// The broken packs and what the reader must say of each. Most are fixtures
// in tests/pack/fixtures/broken/, each a small pack with one fault whose
// first line is what the reader answers, the file's name left out:
//   # ожидается: строка 15: сигнал «x2» несут несколько проводов …
//   # ожидается: в файле нет ни одной схемы …   (a fault of the whole file)
// A new case is a new file there, named in Latin words joined by hyphens
// (the test is named after it). The few faults such a file cannot carry are
// written in PackFaultCases.cpp instead.
#include "lab/pack/PackError.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace packtest {

struct ExpectedFault {
    int line = 0; // 0: the whole file
    std::string message;
};

struct FaultCase {
    std::string name;     // the fixture's file name in CamelCase, without ".txt"
    std::string fileName; // the fixture's file name
    std::string text;
    std::optional<ExpectedFault> expected; // none: the first line says nothing
};

void PrintTo(const FaultCase &c, std::ostream *out);

// The fixtures, by name, then the faults no fixture can carry.
const std::vector<FaultCase> &FaultCases();

// What the reader says of text as fileName; none when it reads.
std::optional<labpack::PackError> FaultOf(const std::string &fileName, const std::string &text);

} // namespace packtest
