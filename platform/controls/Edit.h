#pragma once
// A one-line text box in the classic look: a sunken edge around a field in
// the window colour, the text the user types.
#include "platform/controls/WinControl.h"

class QLineEdit;

class TEdit : public TWinControl {
public:
    explicit TEdit(TWinControl *AParent);

    QString Text() const;
    void SetText(const QString &text);

    // The editor itself, where the user's keys go.
    QLineEdit *Editor() const;
};
