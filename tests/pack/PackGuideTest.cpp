// The instructors' guide (docs/pack-guide.md) quotes the reader's messages
// as they are. Each line of a code block that starts with the pack file's
// name and a line or a colon is what the reader says, word for word, of one
// of the broken packs (tests/pack/PackFaultCases.h) read as that file, so
// the guide's line numbers are that pack's; a whole broken pack the guide
// shows is one of the fixtures.
#include "lab/pack/Pack.h"
#include "lab/pack/PackReader.h"
#include "tests/pack/PackFaultCases.h"
#include "tests/pack/PackTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The guide's code blocks, each line ended by a newline.
std::vector<std::string> CodeBlocks(const std::string &guide)
{
    std::vector<std::string> blocks;
    std::istringstream in(guide);
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("```")) {
            inBlock = !inBlock;
            if (inBlock)
                blocks.emplace_back();
        } else if (inBlock) {
            blocks.back() += line + "\n";
        }
    }
    return blocks;
}

std::vector<std::string> QuotedMessages(const std::string &guide)
{
    const std::string file = labpack::PackFileName;
    std::vector<std::string> quoted;
    for (const std::string &block : CodeBlocks(guide)) {
        std::istringstream in(block);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(file + ", строка ") || line.starts_with(file + ": "))
                quoted.push_back(line);
    }
    return quoted;
}

// What the reader says of a pack file it cannot read at all (a folder in its
// place), named as the guide names it: no text fixture can carry that fault.
std::string CannotReadMessage()
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "guide-unreadable";
    std::filesystem::create_directories(folder / labpack::PackFileName);
    std::string said;
    try {
        labpack::ReadPackText((folder / labpack::PackFileName).string());
    } catch (const labpack::PackError &error) {
        said = labpack::PackError(labpack::PackFileName, error.Line(), error.Message()).what();
    }
    std::filesystem::remove_all(folder);
    return said;
}

TEST(PackGuide, QuotesTheReadersOwnMessages)
{
    const std::vector<std::string> quoted = QuotedMessages(packtest::SourceFile("docs/pack-guide.md"));
    ASSERT_FALSE(quoted.empty()) << "the guide quotes no message in the form this test reads";
    const std::vector<packtest::FaultCase> &cases = packtest::FaultCases();
    const std::string cannotRead = CannotReadMessage();
    ASSERT_FALSE(cannotRead.empty()) << "a folder in the pack file's place was read";
    for (const std::string &message : quoted) {
        SCOPED_TRACE(message);
        if (message == cannotRead)
            continue;
        const auto expects = [&](const packtest::FaultCase &c) {
            return c.expected &&
                   labpack::PackError(labpack::PackFileName, c.expected->line, c.expected->message).what() == message;
        };
        const auto c = std::find_if(cases.begin(), cases.end(), expects);
        if (c == cases.end()) {
            ADD_FAILURE() << "no broken pack expects this message";
            continue;
        }
        const std::optional<labpack::PackError> fault = packtest::FaultOf(labpack::PackFileName, c->text);
        ASSERT_TRUE(fault) << c->fileName << " reads without an error";
        EXPECT_EQ(fault->what(), message) << c->fileName;
    }
}

// A whole broken pack the guide shows, its expectation on its first line,
// is one of the fixtures, byte for byte, and so says what the reader answers.
TEST(PackGuide, ShowsBrokenPacksAsTheyAreTested)
{
    bool shown = false;
    for (const std::string &block : CodeBlocks(packtest::SourceFile("docs/pack-guide.md"))) {
        if (!block.starts_with("# ожидается: "))
            continue;
        shown = true;
        const std::vector<packtest::FaultCase> &cases = packtest::FaultCases();
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const packtest::FaultCase &c) { return c.text == block; }))
            << "the guide shows a pack no fixture is:\n" << block;
    }
    EXPECT_TRUE(shown) << "the guide shows no broken pack in the form this test reads";
}

} // namespace
