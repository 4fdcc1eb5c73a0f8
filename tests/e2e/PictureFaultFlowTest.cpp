// The real program with a scheme picture missing, damaged or hostile (a
// named pipe, a link to a device), each with the shipped pack file in the
// working directory and without it: the same report when the picture's
// scheme comes up, over the lab window, which stays usable; the start never
// waits on the file.
#include "tests/e2e/ProgramSession.h"
#include <sys/stat.h>
#include <tuple>

namespace fs = std::filesystem;

namespace {

const fs::path Executable = BLOCKLAB_EXECUTABLE;
const fs::path ExamplesDir = BLOCKLAB_EXAMPLES_DIR;
const fs::path Placeholder = BLOCKLAB_ASSETS_DIR "/scheme_placeholder.bmp";

struct PictureFault {
    const char *name;
    int scheme; // 1: spoilt at the lab window's showing; 2: at the Next after scheme 1
    int part;   // 1 the source picture, 2 the equivalent one
    void (*spoil)(const fs::path &picture);
    // The report's text, for the picture's full path.
    std::string (*report)(const std::string &path);
};

std::string CannotOpen(const std::string &path, const std::string &reason)
{
    return "Cannot open file \"" + path + "\". " + reason + ".";
}

void Remove(const fs::path &picture) { fs::remove(picture); }

void Halve(const fs::path &picture) { fs::resize_file(picture, fs::file_size(picture) / 2); }

void ReplaceWithNamedPipe(const fs::path &picture)
{
    fs::remove(picture);
    ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0);
}

void ReplaceWithLinkToDevZero(const fs::path &picture)
{
    fs::remove(picture);
    fs::create_symlink("/dev/zero", picture);
}

std::string NoSuchFile(const std::string &path) { return CannotOpen(path, "No such file or directory"); }

std::string NotValid(const std::string &) { return "Bitmap image is not valid."; }

std::string NamedPipe(const std::string &path) { return CannotOpen(path, "Not a regular file: a named pipe"); }

std::string CharacterDevice(const std::string &path)
{
    return CannotOpen(path, "Not a regular file: a character device");
}

const PictureFault Faults[] = {
    {"MissingSourceAtTheShowing", 1, 1, Remove, NoSuchFile},
    {"DamagedEquivalentAtTheShowing", 1, 2, Halve, NotValid},
    {"NamedPipeAtTheShowing", 1, 1, ReplaceWithNamedPipe, NamedPipe},
    {"LinkToDevZeroAtTheShowing", 1, 2, ReplaceWithLinkToDevZero, CharacterDevice},
    {"MissingEquivalentAtNext", 2, 2, Remove, NoSuchFile},
    {"NamedPipeAtNext", 2, 1, ReplaceWithNamedPipe, NamedPipe},
};

enum class PackFile { Shipped, None };

class PictureFaultFlowTest : public ProgramSession,
                             public ::testing::WithParamInterface<std::tuple<PictureFault, PackFile>> {
protected:
    // The ten pictures of examples/, the shipped pack file beside them or not.
    fs::path StagedFolder()
    {
        const fs::path folder = TempDir() / "рисунки";
        fs::create_directories(folder);
        for (const fs::directory_entry &entry : fs::directory_iterator(ExamplesDir))
            if (entry.path().extension() == ".bmp" ||
                (std::get<PackFile>(GetParam()) == PackFile::Shipped && entry.path().filename() == "blocklab-pack.txt"))
                fs::copy_file(entry.path(), folder / entry.path().filename());
        return folder;
    }
};

fs::path Picture(const fs::path &folder, int scheme, int part)
{
    return folder / ("s" + std::to_string(scheme) + "_" + std::to_string(part) + ".bmp");
}

TEST_P(PictureFaultFlowTest, IsReportedAndTheLabWindowStays)
{
    const PictureFault &fault = std::get<PictureFault>(GetParam());
    const fs::path folder = StagedFolder();
    const fs::path spoilt = Picture(folder, fault.scheme, fault.part);
    fault.spoil(spoilt);

    StartProgram(Executable, folder);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u) << "no main window: the start waited on the picture";
    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u) << "the lab window did not open";
    if (fault.scheme == 2) {
        ASSERT_FALSE(MessageBoxShown()) << "a box at the showing, before scheme 2 came up";
        TypeIntoCell(lab, 1, 1, "x6, -x2, x3");
        for (const char *cell : {"x4", "x1, x5", "x6"})
            TypeIntoNextCell(cell);
        Press(lab, LabButton::Check);
        ASSERT_TRUE(WaitUntil([&] { return AccessibleLabWindow().Find("label", "ВЕРНО!") != nullptr; },
                              WindowTimeout))
            << "the right answer to scheme 1 was not accepted";
        Press(lab, LabButton::Next);
    }
    EXPECT_EQ(ReadAndClose(WaitForMessageBox()), fault.report((fs::canonical(folder) / spoilt.filename()).string()));

    ASSERT_TRUE(LabWindowShown()) << "the report took the lab window with it";
    // The boxes keep what they had: the placeholder at the showing, scheme
    // 1's pictures at Next; the source box takes its new picture when only
    // the equivalent one fails.
    const auto before = [&](int part) { return fault.scheme == 1 ? Placeholder : Picture(ExamplesDir, 1, part); };
    const QImage client = LabClientArea(lab);
    EXPECT_TRUE(PaneShows(client, SourcePane, fault.part == 1 ? before(1) : Picture(ExamplesDir, fault.scheme, 1)));
    EXPECT_TRUE(PaneShows(client, EquivalentPane, before(2)));
    // The failed set-up stopped before the counter at the showing, after it at Next.
    EXPECT_NE(AccessibleLabWindow().Find("label", fault.scheme == 1 ? "Label6" : "2 из 5"), nullptr);
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone()) << "the lab window did not take its exit";
    LeaveProgram(main);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureFaultFlowTest, ::testing::Combine(::testing::ValuesIn(Faults), ::testing::Values(PackFile::Shipped, PackFile::None)),
    [](const ::testing::TestParamInfo<std::tuple<PictureFault, PackFile>> &row) {
        return std::string(std::get<PictureFault>(row.param).name) +
               (std::get<PackFile>(row.param) == PackFile::Shipped ? "WithPack" : "WithoutPack");
    });

} // namespace
