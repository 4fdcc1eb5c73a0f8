/*
 * Sets up the application-wide look, owns the forms and runs the message loop. The constructor
 * publishes the global pointer and applies style, palette and font; forms are added next, and Run
 * then shows the first of them.
 */
#include "platform/application/Application.h"
#include "platform/application/ClassicStyle.h"
#include "platform/base/Font.h"
#include "platform/application/ScreenCentredMessageBox.h"
#include <QApplication>
#include <QFileInfo>
#include <QStyle>

TApplication *Application = nullptr;

QString TitleFromExecutable(const QString &path)
{
    // Cuts at the first dot, not the last: "LAB.v2.exe" becomes "LAB", then "Lab".
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorReportText(const QString &message)
{
    // Code order decides: a message ending in a letter gains a full stop, while "!" and "." do not
    // come after "." and stay as they are.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

TApplication::TApplication() : FTitle(TitleFromExecutable(QCoreApplication::applicationFilePath()))
{
    Application = this;
    InstallFontSubstitutions();
    if (QStyle *style = CreateClassicStyle()) {
        QApplication::setStyle(style);
        QPalette palette = style->standardPalette();
        // The classic selection colours: navy with white text.
        palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        QApplication::setPalette(palette);
    }
    QApplication::setFont(TFont().ToQFont());
    // Closing the last window does not end the loop by itself; exec returns once quit is called,
    // as Terminate does.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    // Forms go newest first, as they were created.
    while (!FForms.empty())
        FForms.pop_back();
    // Cleared only after the forms are gone, so their destructors can still reach the global
    // pointer.
    if (Application == this)
        Application = nullptr;
}

void TApplication::AddForm(std::unique_ptr<TApplicationForm> form)
{
    // Only the first form is taken, and the raw pointer stays good because the vector moves the
    // owners, not the forms.
    if (!FMainForm)
        FMainForm = form.get();
    FForms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (!FMainForm)
        return;
    FMainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::SetIcon(const QIcon &icon)
{
    QApplication::setWindowIcon(icon);
}

void TApplication::ShowException(const QString &message)
{
    ScreenCentredMessageBox box(QMessageBox::Critical, FTitle, ErrorReportText(message));
    box.exec();
}
