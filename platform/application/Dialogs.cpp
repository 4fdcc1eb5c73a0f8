/*
 * Each function builds its box on the stack and blocks in exec() until it closes.
 */
#include "platform/application/Dialogs.h"
#include "platform/application/Application.h"
#include "platform/application/ScreenCentredMessageBox.h"

void ShowMessage(const QString &message)
{
    ScreenCentredMessageBox box(QMessageBox::NoIcon, Application->Title(), message);
    box.exec();
}

// Kind and button are ignored; each enum has one value.
void MessageDlg(const QString &message, TMsgDlgType, TMsgDlgButton)
{
    ScreenCentredMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message);
    box.exec();
}
