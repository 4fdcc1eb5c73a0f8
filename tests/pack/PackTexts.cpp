/*
 * Loads pack texts from the source tree, edits them by literal substitution, finds line numbers in
 * the result and parses it, so a test can work out an expected error line from the very text it
 * gave the reader.
 */
#include "tests/pack/PackTexts.h"

#include "lab/pack/PackReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace packtest {

std::string SourceFile(const std::string &relative)
{
    std::ifstream in(std::string(BLOCKLAB_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << relative;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Changed(std::string text, const Changes &changes)
{
    // Changes apply in order to the running text, so a later from can match what an earlier to put
    // in.
    for (const auto &[from, to] : changes) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in the pack: " << from;
            continue;
        }
        text.replace(at, from.size(), to);
    }
    return text;
}

int LineOf(const std::string &text, const std::string &snippet)
{
    const std::size_t at = text.find(snippet);
    if (at == std::string::npos)
        return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

labpack::Pack Read(const std::string &text)
{
    return labpack::ReadPack("blocklab-pack.txt", text);
}

} // namespace packtest
