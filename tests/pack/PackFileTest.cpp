// The pack file as the program and the tool read it from disk: whatever lies
// in its place is read, refused in one wording, or refused by its size, and
// opening it never waits. The guide quotes these messages as they are.
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "tests/pack/PackTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace labpack;

namespace {

const std::string CannotRead = "файл не читается: это не файл, нет прав на чтение или он занят другой программой";
const std::string TooLarge = "файл больше 256 КиБ: это не набор схем";

void WriteSparse(const fs::path &path, std::uintmax_t size)
{
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, size); // a hole: no disk space, no time to write
}

struct PlacedFile {
    const char *name;
    std::function<void(const fs::path &path)> make;
    const std::string *refusal; // nullptr: the file is read
    bool readAsAnotherUser = false;
};

void PrintTo(const PlacedFile &file, std::ostream *out) { *out << file.name; }

const PlacedFile PlacedFiles[] = {
    {"at_the_size_bound", [](const fs::path &path) { WriteSparse(path, MaxPackFileBytes); }, nullptr},
    {"one_byte_past_the_size_bound", [](const fs::path &path) { WriteSparse(path, MaxPackFileBytes + 1); },
     &TooLarge},
    {"a_terabyte", [](const fs::path &path) { WriteSparse(path, std::uintmax_t{1} << 40); }, &TooLarge},
    {"a_folder", [](const fs::path &path) { fs::create_directory(path); }, &CannotRead},
#ifndef _WIN32
    // Opened the ordinary way, a named pipe waits for a writer, for good.
    {"a_named_pipe", [](const fs::path &path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, &CannotRead},
    {"a_link_to_dev_zero", [](const fs::path &path) { fs::create_symlink("/dev/zero", path); }, &CannotRead},
    {"a_link_to_dev_tty", [](const fs::path &path) { fs::create_symlink("/dev/tty", path); }, &CannotRead},
    {"a_link_loop",
     [](const fs::path &path) {
         fs::create_symlink(path.filename(), path.parent_path() / "loop");
         fs::create_symlink("loop", path);
     },
     &CannotRead},
    {"without_read_rights",
     [](const fs::path &path) {
         std::ofstream(path, std::ios::binary) << "схема\n";
         fs::permissions(path, fs::perms::none);
     },
     &CannotRead, true},
#endif
};

#ifndef _WIN32
// Root reads whatever the rights say; for the rights to count, the file is
// opened with the file system's user id of nobody, which drops root's
// override of them until it is put back.
class AsNobody {
public:
    AsNobody() : FPrevious(::geteuid() == 0 ? ::setfsuid(65534) : -1) {}
    ~AsNobody()
    {
        if (FPrevious >= 0)
            ::setfsuid(static_cast<uid_t>(FPrevious));
    }
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;

private:
    int FPrevious;
};
#endif

class PackFileInPlace : public testing::TestWithParam<PlacedFile> {
protected:
    void SetUp() override
    {
        FFolder = fs::path(testing::TempDir()) / ("pack-file-" + std::string(GetParam().name));
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }
    std::string PackPath() const { return (FFolder / PackFileName).string(); }

private:
    fs::path FFolder;
};

TEST_P(PackFileInPlace, IsReadOrRefusedInItsOwnWords)
{
    const PlacedFile &placed = GetParam();
    placed.make(PackPath());
    std::optional<std::string> text;
    try {
#ifndef _WIN32
        const std::optional<AsNobody> nobody =
            placed.readAsAnotherUser ? std::make_optional<AsNobody>() : std::nullopt;
#endif
        text = ReadPackText(PackPath());
    } catch (const PackError &error) {
        ASSERT_NE(placed.refusal, nullptr) << "refused: " << error.what();
        EXPECT_EQ(error.FileName(), PackPath());
        EXPECT_EQ(error.Line(), 0);
        EXPECT_EQ(error.Message(), *placed.refusal);
        return;
    }
    ASSERT_EQ(placed.refusal, nullptr) << "read, where it must be refused: " << *placed.refusal;
    ASSERT_TRUE(text.has_value()) << "taken for no file at all";
    EXPECT_EQ(text->size(), MaxPackFileBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, PackFileInPlace, testing::ValuesIn(PlacedFiles),
                         [](const testing::TestParamInfo<PlacedFile> &row) { return std::string(row.param.name); });

TEST(PackFile, NothingInItsPlaceIsNoPack)
{
    const fs::path folder = fs::path(testing::TempDir()) / "pack-file-none";
    fs::create_directories(folder);
    EXPECT_EQ(ReadPackText((folder / PackFileName).string()), std::nullopt);
    fs::remove_all(folder);
}

// The file's faults as the instructors' guide quotes them.
TEST(PackFile, TheGuideQuotesTheReadersWords)
{
    const std::string guide = packtest::SourceFile("docs/pack-guide.md");
    for (const std::string *message : {&CannotRead, &TooLarge})
        EXPECT_NE(guide.find(std::string(PackFileName) + ": " + *message), std::string::npos)
            << "docs/pack-guide.md does not quote: " << *message;
}

} // namespace
