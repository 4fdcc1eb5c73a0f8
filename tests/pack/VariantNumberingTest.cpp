// A variant's renumbering: which permutation a number gives, and how the
// pack text is renumbered.
#include "lab/pack/AnswerKey.h"
#include "lab/pack/Proof.h"
#include "lab/pack/TransferJudge.h"
#include "tests/pack/PackTexts.h"
#include "tools/pack/SignalPermutation.h"
#include "tools/pack/VariantText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using packtool::SignalPermutation;

TEST(SignalPermutation, EveryNumberUpToTheCountGivesItsOwnMapNeverTheIdentity)
{
    for (const std::vector<int> &key : {std::vector<int>{1, 2, 3, 4, 5, 6}, std::vector<int>{2, 7}, std::vector<int>{9}}) {
        const std::uint64_t count = SignalPermutation::VariantCount(key);
        std::set<std::vector<int>> maps;
        for (std::uint64_t number = 1; number <= count; ++number) {
            const SignalPermutation permutation(key, number);
            std::vector<int> all, onKey;
            for (int n = 1; n <= 9; ++n)
                all.push_back(permutation(n));
            for (int n : key)
                onKey.push_back(permutation(n));
            std::sort(all.begin(), all.end());
            ASSERT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << number;
            ASSERT_NE(onKey, key) << number;
            maps.insert(onKey);
        }
        EXPECT_EQ(maps.size(), count);
        // The count's next number starts over.
        const SignalPermutation first(key, 1), again(key, count + 1);
        EXPECT_EQ(first(key[0]), again(key[0]));
    }
    EXPECT_EQ(SignalPermutation::VariantCount({1, 2, 3, 4, 5, 6}), 60479u);
}

TEST(VariantText, RenumbersSignalsAndNothingElse)
{
    // A variant that moves every signal, so that a signal left alone shows.
    const std::vector<int> key{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::uint64_t number = 1;
    const auto movesAll = [&key](std::uint64_t n) {
        const SignalPermutation p(key, n);
        return std::all_of(key.begin(), key.end(), [&p](int s) { return p(s) != s; });
    };
    while (!movesAll(number))
        ++number;
    const SignalPermutation permutation(key, number);
    const auto to = [&](int n) { return "x" + std::to_string(permutation(n)); };
    const struct {
        std::string text, renumbered;
    } cases[] = {
        {"сумматор С1: x1, -x2, +-x3 -> x4  @2,1", "сумматор С1: " + to(1) + ", -" + to(2) + ", +-" + to(3) + " -> " + to(4) + "  @2,1"},
        {"x5\n", to(5) + "\n"},
        {"  выход x9 # x6", "  выход " + to(9) + " # " + to(6)},
        {"x10 x0 ax1 x1a Сx1 W1 \"x7\"", "x10 x0 ax1 x1a Сx1 W1 \"" + to(7) + "\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(packtool::RenumberedText(c.text, permutation), c.renumbered) << c.text;
}

TEST(VariantText, VariantLineBeforeTheFirstSchemeOrInPlaceOfTheOldOne)
{
    const struct {
        std::string text, withVariant;
    } cases[] = {
        {"# набор\nпроверка списком\n\nсхема\n  схема\n", "# набор\nпроверка списком\n\nвариант 12\nсхема\n  схема\n"},
        {"вариант 3   # старый\r\nсхема\r\n", "вариант 12\r\nсхема\r\n"},
        {"  вариант 3\nсхема\n", "вариант 12\nсхема\n"},
        {"# без схем", "# без схем\nвариант 12\n"},
        {"\xEF\xBB\xBFсхема\r\n", "\xEF\xBB\xBFвариант 12\r\nсхема\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(packtool::WithVariantLine(c.text, 12), c.withVariant) << c.text;
}

// Renumbering leaves the transfers alone: every variant of a pack of
// composite and asked transfers is proven, asks the same, and has a key of
// its own.
TEST(VariantText, APackOfExpressionsStaysProvenAndDistinct)
{
    const std::string text = packtest::SourceFile("tests/pack/fixtures/reduction/blocklab-pack.txt");
    const labpack::Pack pack = packtest::Read(text);
    const auto keyText = [](const labpack::Pack &p) {
        std::string key;
        for (const labpack::Scheme &scheme : p.schemes)
            for (const labpack::KeyRow &row : labpack::DeriveKey(p, scheme))
                key += labpack::StudentNotation(row.inputs) + ">" + labpack::StudentNotation(row.outputs) + ";";
        return key;
    };
    std::vector<int> signals;
    for (const labpack::Scheme &scheme : pack.schemes)
        for (const labpack::KeyRow &row : labpack::DeriveKey(pack, scheme))
            for (const std::vector<int> *side : {&row.inputs, &row.outputs})
                for (int value : *side)
                    signals.push_back(std::abs(value));
    std::sort(signals.begin(), signals.end());
    signals.erase(std::unique(signals.begin(), signals.end()), signals.end());
    std::set<std::string> keys{keyText(pack)};
    for (std::uint64_t number = 1; number <= 12; ++number) {
        SCOPED_TRACE(number);
        const labpack::Pack variant = packtest::Read(packtool::RenumberedText(text, SignalPermutation(signals, number)));
        for (std::size_t i = 0; i < variant.schemes.size(); ++i) {
            EXPECT_NO_THROW(labpack::ProveScheme(variant, variant.schemes[i])) << variant.schemes[i].operation;
            const labpack::Element *asked = labpack::AskedBlock(variant.schemes[i]);
            const labpack::Element *original = labpack::AskedBlock(pack.schemes[i]);
            ASSERT_EQ(asked == nullptr, original == nullptr);
            if (asked) {
                EXPECT_EQ(asked->transfer.text, original->transfer.text);
            }
        }
        EXPECT_TRUE(keys.insert(keyText(variant)).second) << "a key seen before";
    }
}
