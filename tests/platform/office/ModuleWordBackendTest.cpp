// The office back end loaded from a module: what the program does when the
// module is missing, is no module, or is the real one.
#include "ModuleWordBackend.h"
#include "WordApplication.h"
#include <QTemporaryDir>
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The message Attach fails with, or nothing when it succeeds.
std::optional<QString> AttachFailure(const QString &modulePath)
{
    ModuleWordBackend backend(modulePath);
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
        const std::optional<QString> failure = AttachFailure(c.Path);
        ASSERT_TRUE(failure.has_value()) << c.Name;
        EXPECT_TRUE(failure->startsWith(c.MessageStart) || failure->endsWith(c.MessageStart))
            << c.Name << ": " << failure->toStdString();

        // Through the component it is the failure to connect the viewer reports.
        TWordApplication word(std::make_unique<ModuleWordBackend>(c.Path));
        EXPECT_THROW(word.Connect(), Exception) << c.Name;
        EXPECT_FALSE(word.Connected()) << c.Name;
    }
}

TEST(ModuleWordBackendTest, TheBuiltModuleAnswersForTheOffice)
{
    // Whether an office listens on the program's pipe or not, the answer
    // comes from the module's back end, not from loading it.
    const std::optional<QString> failure = AttachFailure(QStringLiteral(BLOCKLAB_OFFICE_MODULE_PATH));
    if (failure) {
        EXPECT_FALSE(failure->startsWith(QStringLiteral("Cannot load"))) << failure->toStdString();
        EXPECT_FALSE(failure->endsWith(QStringLiteral("is no office module"))) << failure->toStdString();
    }
}

} // namespace
