// One press of "Задание" as another instance of the program makes it, for
// the tests of presses at the same moment:
//   theory_press PIPE PROFILE DOCUMENT CAPTION
// Prints the launcher of the office it started (0 for none) and exits 0
// once the document is shown; else prints the failure and exits 1.
#include "platform/office/WordApplication.h"
#include "platform/office/uno/UnoWordBackend.h"
#include "tests/platform/office/ViewerOpenArgs.h"
#include <QUrl>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fputs("usage: theory_press PIPE PROFILE DOCUMENT CAPTION\n", stderr);
        return 2;
    }
    UnoOfficeSettings settings;
    settings.PipeName = QString::fromLocal8Bit(argv[1]);
    settings.ExtraArguments = {QStringLiteral("--headless"),
                               QStringLiteral("-env:UserInstallation=") +
                                   QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])).toString(QUrl::FullyEncoded)};
    auto owned = std::make_unique<UnoWordBackend>(settings);
    const UnoWordBackend &backend = *owned;
    TWordApplication word(std::move(owned));
    int status = 0;
    try {
        word.Connect();
        word.SetVisible(true);
        word.SetCaption(QString::fromUtf8(argv[4]));
        word.Documents().Open(ViewerOpenArgs(QString::fromLocal8Bit(argv[3]), false));
    } catch (const Exception &error) {
        std::fprintf(stderr, "%s\n", error.Message().toUtf8().constData());
        status = 1;
    }
    word.Disconnect();
    std::printf("%d\n", static_cast<int>(backend.LauncherProcessId()));
    return status;
}
