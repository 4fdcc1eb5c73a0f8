// blocklab-pack run as the instructor runs it, on copies of examples/: the
// check, the key against the program's built-in table, the faults it names,
// its pictures, the variants, and the example packs the guide links to.
#include "lab/core/Schemes.h"
#include "tests/pack/PackTexts.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using packtest::Changes;

namespace {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

ToolRun Tool(const std::vector<std::string> &arguments)
{
    QStringList list;
    for (const std::string &argument : arguments)
        list << QString::fromStdString(argument);
    QProcess tool;
    tool.start(QStringLiteral(BLOCKLAB_PACK_TOOL), list);
    ToolRun run;
    if (!tool.waitForFinished(30'000) || tool.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "blocklab-pack did not finish";
        return run;
    }
    run.status = tool.exitCode();
    run.out = tool.readAllStandardOutput().toStdString();
    run.err = tool.readAllStandardError().toStdString();
    return run;
}

std::string Examples()
{
    return std::string(BLOCKLAB_SOURCE_DIR) + "/examples";
}

std::string ReadText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The pack of examples/ (its text and pictures) in a folder of its own.
class PackCopy {
public:
    PackCopy()
    {
        EXPECT_TRUE(FDir.isValid());
        for (const fs::directory_entry &entry : fs::directory_iterator(Examples()))
            if (entry.path().extension() == ".bmp" || entry.path().filename() == "blocklab-pack.txt")
                fs::copy_file(entry.path(), Folder() / entry.path().filename());
    }

    fs::path Folder() const { return FDir.path().toStdString(); }
    fs::path PackFile() const { return Folder() / "blocklab-pack.txt"; }

private:
    QTemporaryDir FDir;
};

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// The values of a list as the list test reads them: each digit one value,
// negative after a "-"; "x6, -x2" and " 6, -2 " alike.
std::multiset<int> Values(const std::string &list)
{
    std::multiset<int> values;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] >= '0' && list[i] <= '9') {
            const bool negative = i > 0 && (list[i - 1] == '-' || (list[i - 1] == 'x' && i > 1 && list[i - 2] == '-'));
            values.insert(negative ? '0' - list[i] : list[i] - '0');
        }
    return values;
}

// The built-in pack, and the packs of composite and asked transfers: each
// asked transfer is a key proven against its source diagram.
TEST(PackTool, ChecksTheBuiltInPackAndThePacksOfExpressions)
{
    const std::string source = BLOCKLAB_SOURCE_DIR;
    for (const auto &[folder, schemes] : {std::pair{Examples(), 5u},
                                          std::pair{source + "/tests/pack/fixtures/reduction", 9u},
                                          std::pair{source + "/tests/pack/fixtures/two-loop", 9u}}) {
        SCOPED_TRACE(folder);
        const ToolRun run = Tool({"check", folder});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), schemes) << run.out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with("схема " + std::to_string(i + 1) + " (")) << lines[i];
            EXPECT_NE(lines[i].find(": верна: "), std::string::npos) << lines[i];
        }
    }
}

// The instructors' guide sends its reader to the example packs installed
// beside it, as links relative to the guide: each link names a folder of
// docs/examples/, each folder is linked, and each checks as it is shipped.
TEST(PackTool, TheGuidesExamplesAreItsLinksAndCheck)
{
    const std::string guide = packtest::SourceFile("docs/pack-guide.md");
    const std::regex link(R"(\]\(examples/([^/)]+)/blocklab-pack\.txt\))");
    std::set<std::string> linked;
    for (auto match = std::sregex_iterator(guide.begin(), guide.end(), link); match != std::sregex_iterator(); ++match)
        linked.insert((*match)[1]);
    std::set<std::string> shipped;
    for (const fs::directory_entry &entry : fs::directory_iterator(fs::path(BLOCKLAB_SOURCE_DIR) / "docs/examples"))
        shipped.insert(entry.path().filename().string());
    EXPECT_EQ(linked, shipped);
    for (const std::string &name : shipped) {
        const ToolRun run = Tool({"check", std::string(BLOCKLAB_SOURCE_DIR) + "/docs/examples/" + name});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_NE(run.out.find(": верна: "), std::string::npos) << name << ": " << run.out;
    }
}

// One truth: the key the tool derives from examples/ is the program's
// built-in table, row for row, cell for cell as sets.
TEST(PackTool, AnswersAreTheProgramsBuiltInTable)
{
    const ToolRun run = Tool({"answers", Examples()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<int, std::vector<std::vector<std::string>>> schemes;
    for (const std::string &line : Lines(run.out)) {
        const std::vector<std::string> fields = Fields(line);
        ASSERT_EQ(fields.size(), 4u) << line;
        schemes[std::stoi(fields[0])].push_back(fields);
    }
    ASSERT_EQ(schemes.size(), static_cast<std::size_t>(labcore::SchemeCount));
    for (int n = 1; n <= labcore::SchemeCount; ++n) {
        SCOPED_TRACE(n);
        const auto table = labcore::ExpectedAnswers(static_cast<std::uint8_t>(n));
        ASSERT_EQ(schemes[n].size(), table.size());
        for (std::size_t r = 0; r < table.size(); ++r) {
            EXPECT_EQ(schemes[n][r][1], table[r].label);
            EXPECT_EQ(Values(schemes[n][r][2]), Values(std::string(table[r].inputs))) << schemes[n][r][2];
            EXPECT_EQ(Values(schemes[n][r][3]), Values(std::string(table[r].outputs))) << schemes[n][r][3];
        }
    }
    EXPECT_NE(run.out.find("1\tПервый сумматор\tx6, -x2, x3\tx4\n"), std::string::npos) << run.out;
}

struct FaultCase {
    const char *name;
    Changes changes;         // to the pack text
    const char *picture;     // a picture to spoil ("" for none)
    bool removePicture;      // or to take away
    std::string located;     // the line named: the changed text's first line holding it; "" for a picture
    const char *fragment;    // what the message says
};

void PrintTo(const FaultCase &c, std::ostream *out) { *out << c.name; }

const FaultCase FaultCases[] = {
    {"UnknownWire", {{"С: x1, x2 -> x3", "С: x1, x9 -> x3"}}, "", false, "С: x1, x9 -> x3", "нет провода с сигналом «x9»"},
    {"SignFlipped", {{"С1: x6, -x2, x3 -> x4", "С1: x6, x2, x3 -> x4"}}, "", false, "# 1:",
     "эквивалентная схема не равносильна исходной: x4 (строка"},
    {"RowOnAnInput", {{"    С2 \"Второй сумматор\"", "    x5 \"Вход\""}}, "", false, "    x5 \"Вход\"",
     "у входа системы «x5» нет входящих сигналов"},
    {"StalePicture", {}, "s3_2.bmp", false, "", "s3_2.bmp: рисунок схемы 3 (" },
    {"MissingPicture", {}, "s4_1.bmp", true, "", "s4_1.bmp: нет рисунка схемы 4 ("},
};

class PackToolFault : public testing::TestWithParam<FaultCase> {};

TEST_P(PackToolFault, IsNamedWithFileAndLine)
{
    const FaultCase &c = GetParam();
    PackCopy copy;
    const std::string text = packtest::Changed(ReadText(copy.PackFile()), c.changes);
    WriteText(copy.PackFile(), text);
    if (*c.picture && c.removePicture)
        fs::remove(copy.Folder() / c.picture);
    else if (*c.picture) {
        std::string bytes = ReadText(copy.Folder() / c.picture);
        bytes[bytes.size() / 2] = static_cast<char>(~bytes[bytes.size() / 2]);
        WriteText(copy.Folder() / c.picture, bytes);
    }
    const ToolRun run = Tool({"check", copy.Folder().string()});
    EXPECT_EQ(run.status, 1);
    const std::string where =
        c.located.empty() ? (copy.Folder() / "").string()
                          : copy.PackFile().string() + ", строка " + std::to_string(packtest::LineOf(text, c.located)) + ": ";
    EXPECT_NE(run.err.find(where), std::string::npos) << run.err << "\nlacks: " << where;
    EXPECT_NE(run.err.find(c.fragment), std::string::npos) << run.err << "\nlacks: " << c.fragment;

    // answers refuses a pack check refuses for its text, with check's own
    // messages and no key; it reads no pictures.
    const ToolRun answers = Tool({"answers", copy.Folder().string()});
    if (c.located.empty()) {
        EXPECT_EQ(answers.status, 0) << answers.err;
        EXPECT_EQ(Lines(answers.out).size(), 11u) << answers.out;
        return;
    }
    EXPECT_EQ(answers.status, 1);
    EXPECT_EQ(answers.out, "");
    ASSERT_NE(answers.err.find(where), std::string::npos) << answers.err;
    for (const std::string &line : Lines(answers.err))
        EXPECT_NE(run.err.find(line + "\n"), std::string::npos) << line << "\nnot among check's:\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(Faults, PackToolFault, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase> &param) { return param.param.name; });

TEST(PackTool, RenderRedrawsAStalePicture)
{
    PackCopy copy;
    const std::string committed = ReadText(copy.Folder() / "s2_1.bmp");
    WriteText(copy.Folder() / "s2_1.bmp", committed.substr(0, committed.size() - 1));
    EXPECT_EQ(Tool({"check", copy.Folder().string()}).status, 1);
    const ToolRun render = Tool({"render", copy.Folder().string()});
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(Lines(render.out).size(), 10u) << render.out;
    EXPECT_TRUE(ReadText(copy.Folder() / "s2_1.bmp") == committed);
    EXPECT_EQ(Tool({"check", copy.Folder().string()}).status, 0);
}

#ifndef _WIN32
// render writes its pictures as files of the pack's folder whatever stands
// under their names: a named pipe is not waited on, and a link is replaced,
// not written through to its target.
TEST(PackTool, RenderReplacesWhatIsNotAPictureFile)
{
    PackCopy copy;
    const fs::path picture = copy.Folder() / "s2_1.bmp";
    const std::string committed = ReadText(picture);
    QTemporaryDir elsewhere;
    const fs::path outside = fs::path(elsewhere.path().toStdString()) / "kept.bmp";
    const struct {
        const char *what;
        std::function<void()> make;
    } places[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", picture); }},
        {"a link to a file elsewhere", [&] {
             WriteText(outside, "kept");
             fs::create_symlink(outside, picture);
         }},
    };
    for (const auto &place : places) {
        SCOPED_TRACE(place.what);
        fs::remove(picture);
        place.make();
        const ToolRun render = Tool({"render", copy.Folder().string()});
        EXPECT_EQ(render.status, 0) << render.err;
        // Reading what is still a pipe would wait for ever.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(picture)));
        EXPECT_TRUE(ReadText(picture) == committed);
        EXPECT_EQ(Tool({"check", copy.Folder().string()}).status, 0);
    }
    EXPECT_EQ(ReadText(outside), "kept");
}
#endif

// A scheme that asks a transfer adds a line after its rows, with the
// transfer as written; the others add none.
TEST(PackTool, AnswersPrintTheAskedTransferAsWritten)
{
    const ToolRun run = Tool({"answers", std::string(BLOCKLAB_SOURCE_DIR) + "/tests/pack/fixtures/reduction"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "9\tВся схема\tx1\tx6") << run.out;
    EXPECT_EQ(lines.back(), "9\tпередаточная функция «W»\tW1·W2/(1 + W2·H2 + W1·W2·H1)") << run.out;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &line) { return line.find("передаточная функция") != std::string::npos; }),
              1);
}

TEST(PackTool, CommandLineFaults)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char *fragment; // in what it prints
    } cases[] = {
        {{"--help"}, 0, "Использование: blocklab-pack КОМАНДА ПАПКА"},
        {{"check", "-h"}, 0, "variant ПАПКА НОМЕР НОВАЯ_ПАПКА"},
        {{}, 2, "blocklab-pack: не названа команда"},
        {{"frobnicate", "."}, 2, "неизвестная команда «frobnicate»"},
        {{"check"}, 2, "команде check нужна одна ПАПКА"},
        {{"check", ".", "--fast"}, 2, "неизвестный параметр «--fast»"},
        {{"variant", Examples(), "0", "out"}, 2, "номер варианта — целое число от 1 до 9999, а не «0»"},
        {{"variant", Examples(), "12a", "out"}, 2, "а не «12a»"},
        {{"variant", Examples(), "-1", "out"}, 2, "номер варианта — целое число от 1 до 9999, а не «-1»"},
        {{"variant", Examples(), "10000", "out"}, 2, "номер варианта — целое число от 1 до 9999, а не «10000»"},
        {{"variant", Examples(), "5-3", "out"}, 2,
         "диапазон вариантов — два номера от 1 до 9999 через дефис, первый не больше второго (например, 1-25), а не «5-3»"},
        {{"variant", Examples(), "1-10000", "out"}, 2, "а не «1-10000»"},
        {{"variant", Examples(), "0-4", "out"}, 2, "а не «0-4»"},
        {{"variant", Examples(), "1-", "out"}, 2, "а не «1-»"},
        {{"answers", "/nonexistent"}, 1, "/nonexistent: папки нет"},
        {{"variant", Examples(), "3", Examples() + "/blocklab-pack.txt/v"}, 1,
         "blocklab-pack.txt/v: папка не создаётся: на пути стоит файл, а не папка"},
        {{"check", Examples() + "/blocklab-pack.txt"}, 1, "blocklab-pack.txt: это не папка: укажите папку набора"},
    };
    for (const auto &c : cases) {
        const ToolRun run = Tool(c.arguments);
        SCOPED_TRACE(c.fragment);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE((run.out + run.err).find(c.fragment), std::string::npos) << run.out << run.err;
    }
}

#ifndef _WIN32
// Every command reads the pack file as the program does: a folder without
// one says so, and a named pipe in its place is refused in the reader's
// words at once, not waited on for a writer.
TEST(PackTool, EveryCommandReadsThePackFileAsTheProgramDoes)
{
    PackCopy copy;
    const std::string folder = copy.Folder().string();
    const std::vector<std::vector<std::string>> commands = {
        {"check", folder}, {"answers", folder}, {"render", folder}, {"variant", folder, "3", folder + "/вариант"}};
    const std::string fileName = copy.PackFile().string();
    const struct {
        const char *what;
        std::function<void()> make;
        std::string says;
    } places[] = {
        {"no file", [] {}, fileName + ": файла нет"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(fileName.c_str(), 0600), 0); },
         fileName + ": файл не читается: это не файл, нет прав на чтение или он занят другой программой"},
    };
    fs::remove(copy.PackFile());
    for (const auto &place : places) {
        SCOPED_TRACE(place.what);
        place.make();
        for (const std::vector<std::string> &arguments : commands) {
            SCOPED_TRACE(arguments[0]);
            const ToolRun run = Tool(arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, place.says + "\n");
        }
    }
}
#endif

// "x6, -x2, x3" item by item.
std::vector<std::string> Items(const std::string &list)
{
    std::vector<std::string> items;
    for (std::size_t begin = 0; begin <= list.size();) {
        const std::size_t end = std::min(list.find(", ", begin), list.size());
        items.push_back(list.substr(begin, end - begin));
        begin = end + 2;
    }
    return items;
}

// The variant's key is the built-in one renumbered: the same rows, each
// signal of a scheme taken to one other by a map of that scheme that keeps
// signs and is one to one.
void ExpectRenumbered(const std::vector<std::string> &builtIn, const std::vector<std::string> &variant)
{
    ASSERT_EQ(builtIn.size(), variant.size());
    std::map<std::string, std::map<int, int>> maps;
    std::map<std::string, std::set<int>> imagesOf;
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        const std::vector<std::string> a = Fields(builtIn[i]), b = Fields(variant[i]);
        ASSERT_EQ(a.size(), 4u);
        ASSERT_EQ(b.size(), 4u);
        EXPECT_EQ(a[0], b[0]);
        EXPECT_EQ(a[1], b[1]);
        std::map<int, int> &map = maps[a[0]];
        std::set<int> &images = imagesOf[a[0]];
        for (std::size_t f : {2u, 3u}) {
            const std::vector<std::string> from = Items(a[f]), to = Items(b[f]);
            ASSERT_EQ(from.size(), to.size()) << a[f] << " / " << b[f];
            for (std::size_t k = 0; k < from.size(); ++k) {
                ASSERT_EQ(from[k][0] == '-', to[k][0] == '-') << a[f] << " / " << b[f];
                const int signal = from[k].back() - '0', image = to[k].back() - '0';
                const auto [at, added] = map.emplace(signal, image);
                EXPECT_EQ(at->second, image) << "x" << signal << " of scheme " << a[0] << " became two signals";
                if (added) {
                    EXPECT_TRUE(images.insert(image).second) << "two signals of scheme " << a[0] << " became x" << image;
                }
            }
        }
    }
}

// A range writes a folder a number, each variant as the number alone would
// write it: checked, its key the built-in one renumbered and unlike every
// other, its number in its text and pictures.
TEST(PackTool, ARangeOfVariantsCheckDifferAndRepeat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString(), range = root / "варианты";
    const std::vector<std::string> builtIn = Lines(Tool({"answers", Examples()}).out);
    std::set<std::string> keys{Tool({"answers", Examples()}).out};
    const ToolRun made = Tool({"variant", Examples(), "1-20", range.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::vector<std::string> reports = Lines(made.out);
    ASSERT_EQ(reports.size(), 20u) << made.out;
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const fs::path out = range / std::to_string(n);
        EXPECT_TRUE(reports[static_cast<std::size_t>(n - 1)].starts_with("вариант " + std::to_string(n) + " записан в " +
                                                                          out.string() + "; схем 5"))
            << reports[static_cast<std::size_t>(n - 1)];
        const ToolRun check = Tool({"check", out.string()});
        EXPECT_EQ(check.status, 0) << check.err;
        const ToolRun answers = Tool({"answers", out.string()});
        EXPECT_EQ(answers.out.find("x0"), std::string::npos) << answers.out;
        EXPECT_TRUE(keys.insert(answers.out).second) << "a key seen before:\n" << answers.out;
        ExpectRenumbered(builtIn, Lines(answers.out));
        const std::string text = ReadText(out / "blocklab-pack.txt");
        EXPECT_NE(text.find("\nвариант " + std::to_string(n) + "\n"), std::string::npos);
        EXPECT_FALSE(ReadText(out / "s1_1.bmp") == ReadText(fs::path(Examples()) / "s1_1.bmp"));
    }
    EXPECT_EQ(keys.size(), 21u);
    std::size_t folders = 0;
    for ([[maybe_unused]] const fs::directory_entry &entry : fs::directory_iterator(range))
        ++folders;
    EXPECT_EQ(folders, 20u);

    // The renumbering is the tool's own arithmetic, the same in every build
    // and on every platform: variant 7's key is the one committed (the
    // Windows tests hold theirs against it too).
    EXPECT_EQ(Tool({"answers", (range / "7").string()}).out, packtest::SourceFile("tests/pack/examples-variant-7.tsv"));

    // The same pack and number give the same bytes, alone or in a range.
    const struct {
        const char *numbers;
        fs::path target, seven; // where the numbers go, and where 7 lands
    } again[] = {{"7", root / "7", root / "7"}, {"5-8", root / "5-8", root / "5-8" / "7"}};
    for (const auto &[numbers, target, seven] : again) {
        ASSERT_EQ(Tool({"variant", Examples(), numbers, target.string()}).status, 0);
        std::size_t files = 0;
        for (const fs::directory_entry &entry : fs::directory_iterator(range / "7")) {
            EXPECT_TRUE(ReadText(entry.path()) == ReadText(seven / entry.path().filename())) << numbers << entry.path();
            ++files;
        }
        EXPECT_EQ(files, 11u);
    }
}

TEST(PackTool, VariantWritesOnlyIntoANewOrEmptyFolder)
{
    PackCopy copy;
    const std::string text = ReadText(copy.PackFile());
    const std::pair<fs::path, std::string> targets[] = {
        {copy.Folder(), ": папка уже есть и не пуста"},
        {copy.Folder() / "s1_1.bmp", ": это файл, а не папка"},
    };
    for (const char *numbers : {"3", "2-4"})
        for (const auto &[target, fragment] : targets) {
            const ToolRun run = Tool({"variant", copy.Folder().string(), numbers, target.string()});
            EXPECT_EQ(run.status, 1) << numbers;
            EXPECT_NE(run.err.find(target.string() + fragment), std::string::npos) << numbers << run.err;
            EXPECT_EQ(run.out, "") << numbers;
        }
    EXPECT_EQ(ReadText(copy.PackFile()), text);
    fs::create_directory(copy.Folder() / "empty");
    EXPECT_EQ(Tool({"variant", copy.Folder().string(), "3", (copy.Folder() / "empty").string()}).status, 0);
}

} // namespace
