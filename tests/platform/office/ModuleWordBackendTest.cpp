// The office back end loaded from a module: what the program does when the
// module is missing, is no module, is the real one, or was loaded before the
// office's libraries were installed.
#include "platform/office/ModuleWordBackend.h"
#include "platform/office/WordApplication.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The message Attach fails with, or nothing when it succeeds.
std::optional<QString> AttachFailure(const QString &modulePath, const QString &officeFolder)
{
    ModuleWordBackend backend(modulePath, officeFolder);
    try {
        backend.Attach();
    } catch (const OfficeError &error) {
        return error.Description;
    }
    backend.Release();
    return std::nullopt;
}

QString LibraryOf(const void *symbol)
{
    Dl_info info{};
    EXPECT_NE(dladdr(symbol, &info), 0);
    return QString::fromLocal8Bit(info.dli_fname);
}

TEST(ModuleWordBackendTest, ModulesThatCannotServeFailAsConnectFailures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString text = folder.filePath(QStringLiteral("text.so"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    struct Case {
        const char *Name;
        QString Path;
        QString MessageStart;
    } cases[] = {
        {"missing", folder.filePath(QStringLiteral("none.so")), QStringLiteral("Cannot load the office module: ")},
        {"not a library", text, QStringLiteral("Cannot load the office module: ")},
        {"a library without the entry", LibraryOf(reinterpret_cast<const void *>(&std::fopen)),
         QStringLiteral(" is no office module")},
    };
    for (const Case &c : cases) {
        const std::optional<QString> failure = AttachFailure(c.Path, folder.path());
        ASSERT_TRUE(failure.has_value()) << c.Name;
        EXPECT_TRUE(failure->startsWith(c.MessageStart) || failure->endsWith(c.MessageStart))
            << c.Name << ": " << failure->toStdString();

        // Through the component it is the failure to connect the viewer reports.
        TWordApplication word(std::make_unique<ModuleWordBackend>(c.Path, folder.path()));
        EXPECT_THROW(word.Connect(), Exception) << c.Name;
        EXPECT_FALSE(word.Connected()) << c.Name;
    }
}

TEST(ModuleWordBackendTest, TheBuiltModuleAnswersForTheOffice)
{
    // Whether an office listens on the program's pipe or not, the answer
    // comes from the module's back end, not from loading it.
    const std::optional<QString> failure =
        AttachFailure(QStringLiteral(BLOCKLAB_OFFICE_MODULE_PATH), QStringLiteral(BLOCKLAB_OFFICE_LIBRARY_DIR));
    if (failure) {
        EXPECT_FALSE(failure->startsWith(QStringLiteral("Cannot load"))) << failure->toStdString();
        EXPECT_FALSE(failure->endsWith(QStringLiteral("is no office module"))) << failure->toStdString();
    }
}

TEST(ModuleWordBackendTest, AnOfficeInstalledWhileTheProgramRunsIsLoadedAtTheNextAttach)
{
    const QString office = QStringLiteral(BLOCKLAB_LATE_OFFICE_DIR);
    const QString library = QStringLiteral(BLOCKLAB_LATE_OFFICE_LIBRARY);
    ASSERT_TRUE(QDir(office).removeRecursively());
    ModuleWordBackend backend(QStringLiteral(BLOCKLAB_LATE_OFFICE_MODULE), office);
    for (int press = 1; press <= 2; ++press) {
        try {
            backend.Attach();
            ADD_FAILURE() << "attached with no office installed, press " << press;
        } catch (const OfficeError &error) {
            EXPECT_TRUE(error.Description.contains(office)) << error.Description.toStdString();
        }
    }
    ASSERT_TRUE(QDir().mkpath(office));
    ASSERT_TRUE(QFile::copy(library, office + QStringLiteral("/") + QFileInfo(library).fileName()));
    EXPECT_NO_THROW(backend.Attach()) << "the office installed since was not loaded";
    backend.Release();
    EXPECT_TRUE(QDir(office).removeRecursively());
}

} // namespace
