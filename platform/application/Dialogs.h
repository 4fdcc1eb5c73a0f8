#pragma once
// The standard message boxes. Each is modal to the whole application and
// returns when the user has closed it.
#include <QString>

// No icon, the application title as caption, one OK; the whole box, frame
// included, centred on the screen.
void ShowMessage(const QString &message);

enum class TMsgDlgType { mtError };
enum class TMsgDlgButton { mbOK };

// A message dialog of the given kind: caption "Error" and the error icon.
void MessageDlg(const QString &message, TMsgDlgType type, TMsgDlgButton buttons);
