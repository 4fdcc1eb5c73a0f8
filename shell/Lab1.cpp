// The main window's commands: the theory document, the lab window, the exit.
#include "shell/Lab1.h"
#include "platform/application/Dialogs.h"
#include "platform/base/Exception.h"
#include "lab/Unit2.h"
#include "platform/office/WordApplication.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TForm1 *Form1 = nullptr;

QString TheoryDocumentPath()
{
    // The executable's own folder, whatever the working directory; Word
    // gets the path in the system's separators.
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    return program.left(program.lastIndexOf(QDir::separator()) + 1) + QStringLiteral("Теория.doc");
}

void TForm1::BitBtn1Click(TObject *)
{
    const OleVariant FileName = TheoryDocumentPath();
    const OleVariant ReadOnly = false;
    try {
        try {
            WordApplication1->Connect();
        } catch (...) {
            MessageDlg(QStringLiteral("Не могу запустить Microsoft Word"), TMsgDlgType::mtError, TMsgDlgButton::mbOK);
            Abort();
        }
        WordApplication1->SetVisible(true);
        WordApplication1->SetCaption(QStringLiteral("Лабораторная работа"));
        if (QFileInfo(*FileName.ToString()).isFile())
            WordApplication1->Documents().Open({FileName, EmptyParam, ReadOnly, EmptyParam, EmptyParam, EmptyParam,
                                                EmptyParam, EmptyParam, EmptyParam, EmptyParam, EmptyParam,
                                                EmptyParam, EmptyParam, EmptyParam, EmptyParam});
        else
            ShowMessage(QStringLiteral("Ошибка при открытии файла"));
    } catch (const Exception &E) {
        // The Abort above lands here too: its "Operation aborted" box after the error dialog is intended.
        ShowMessage(E.Message());
    } catch (const std::exception &E) {
        ShowMessage(QString::fromLocal8Bit(E.what()));
    }
    WordApplication1->Disconnect();
}

void TForm1::BitBtn2Click(TObject *)
{
    // A pack that cannot run is named instead of a lab on part of it, or on
    // nothing, and the window stays as it was.
    const QString fault = Form2->SchemesFault();
    if (!fault.isEmpty()) {
        ShowMessage(QStringLiteral("Схемы лабораторной работы не прочитаны:\n") + fault);
        return;
    }
    Form2->ShowModal();
}

void TForm1::BitBtn3Click(TObject *)
{
    Close();
}
