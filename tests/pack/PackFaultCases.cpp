/*
 * Gathers the broken packs in one table, each paired with the error it should cause. FaultCases
 * builds the table on its first call and returns the same vector afterwards: each fixture is read
 * whole, its first line is parsed into a line number and a message, and the sorted fixtures are
 * followed by the cases written in code. FaultOf turns a PackError thrown by the reader into a
 * value, so that a test can compare it with the expectation.
 */
#include "tests/pack/PackFaultCases.h"

#include "lab/pack/PackReader.h"
#include "tests/pack/PackTexts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace packtest {

namespace {

const std::string FixtureFolder = "tests/pack/fixtures/broken";

std::optional<ExpectedFault> ExpectationOf(const std::string &text)
{
    const std::string mark = "# ожидается: ", atLine = "строка ";
    const std::string first = text.substr(0, text.find('\n'));
    if (!first.starts_with(mark))
        return std::nullopt;
    std::string said = first.substr(mark.size());
    if (!said.starts_with(atLine))
        return ExpectedFault{0, said};
    said.erase(0, atLine.size());
    const std::size_t digits = said.find_first_not_of("0123456789");
    // npos means that said is empty or all digits; it is ruled out before compare, which throws on
    // a position past the end.
    if (digits == 0 || digits == std::string::npos || said.compare(digits, 2, ": ") != 0)
        return std::nullopt;
    return ExpectedFault{std::stoi(said.substr(0, digits)), said.substr(digits + 2)};
}

// "ambiguous-reference" -> "AmbiguousReference"
std::string CamelCase(const std::string &kebab)
{
    std::string name;
    bool upper = true;
    for (const char c : kebab) {
        if (c == '-') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

std::vector<FaultCase> Fixtures()
{
    std::vector<FaultCase> cases;
    for (const auto &entry : std::filesystem::directory_iterator(std::string(BLOCKLAB_SOURCE_DIR) + "/" + FixtureFolder)) {
        const std::filesystem::path &path = entry.path();
        const std::string text = SourceFile(FixtureFolder + "/" + path.filename().string());
        cases.push_back({CamelCase(path.stem().string()), path.filename().string(), text, ExpectationOf(text)});
    }
    // directory_iterator promises no order, so sorting keeps the table the same from one machine
    // to the next.
    std::sort(cases.begin(), cases.end(), [](const FaultCase &a, const FaultCase &b) { return a.name < b.name; });
    return cases;
}

// An empty file has no line to say what is expected, one past the size
// limit would be a quarter of a megabyte in the tree, and a NUL byte makes a
// file binary to git and to editors.
std::vector<FaultCase> FaultsNoFixtureCarries()
{
    const auto written = [](const char *name, std::string text, ExpectedFault expected) {
        return FaultCase{name, "broken.txt", std::move(text), std::move(expected)};
    };
    // '#' plus MaxPackFileBytes letters is one byte past the limit. The NUL is appended as a char
    // because a std::string built from a literal stops at the first NUL.
    return {
        written("EmptyFile", "", {0, "файл пуст: в нём нет ни одной схемы"}),
        written("FileTooLarge", "#" + std::string(labpack::MaxPackFileBytes, 'a'),
                {0, "файл больше 256 КиБ: это не набор схем"}),
        written("ControlCharacter", std::string("проверка списком\nсхема\n  операция \"o") + '\0' + "\"\n",
                {3, "управляющий символ с кодом 0: это не текстовый файл?"}),
    };
}

} // namespace

void PrintTo(const FaultCase &c, std::ostream *out) { *out << c.fileName; }

const std::vector<FaultCase> &FaultCases()
{
    static const std::vector<FaultCase> cases = [] {
        std::vector<FaultCase> all = Fixtures();
        for (FaultCase &written : FaultsNoFixtureCarries())
            all.push_back(std::move(written));
        return all;
    }();
    return cases;
}

std::optional<labpack::PackError> FaultOf(const std::string &fileName, const std::string &text)
{
    try {
        labpack::ReadPack(fileName, text);
    } catch (const labpack::PackError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace packtest
