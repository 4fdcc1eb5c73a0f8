// Every fault an instructor can make names the file, the line and what is
// wrong, in the very words its case expects (tests/pack/PackFaultCases.h).
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "tests/pack/PackFaultCases.h"

#include <gtest/gtest.h>

#include <string>

using namespace labpack;
using packtest::FaultCase;

namespace {

class BrokenPack : public testing::TestWithParam<FaultCase> {};

} // namespace

TEST_P(BrokenPack, NamesFileLineAndFault)
{
    const FaultCase &c = GetParam();
    ASSERT_TRUE(c.expected) << c.fileName << ": the first line is not «# ожидается: …»";
    const std::optional<PackError> fault = packtest::FaultOf(c.fileName, c.text);
    ASSERT_TRUE(fault) << "read without an error";
    EXPECT_EQ(fault->FileName(), c.fileName);
    EXPECT_EQ(fault->Line(), c.expected->line) << fault->what();
    EXPECT_EQ(fault->Message(), c.expected->message)
        << "said: " << fault->Message() << "\nexpected: " << c.expected->message;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPack, testing::ValuesIn(packtest::FaultCases()),
                         [](const testing::TestParamInfo<FaultCase> &param) { return param.param.name; });
