#include "Dialogs.h"
#include "Application.h"
#include <QMessageBox>

void ShowMessage(const QString &message)
{
    // Without a parent the box is centred on the screen and modal to every window.
    QMessageBox box(QMessageBox::NoIcon, Application->Title(), message, QMessageBox::Ok);
    box.exec();
}

void MessageDlg(const QString &message, TMsgDlgType, TMsgDlgButton)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok);
    box.exec();
}
