/*
 * Forwards text straight to the QLineEdit that the constructor makes as the handle and Editor()
 * casts back.
 */
#include "platform/controls/Edit.h"
#include <QLineEdit>

TEdit::TEdit(TWinControl *AParent) : TWinControl(AParent, new QLineEdit) {}

QLineEdit *TEdit::Editor() const
{
    return static_cast<QLineEdit *>(Handle());
}

QString TEdit::Text() const
{
    return Editor()->text();
}

void TEdit::SetText(const QString &text)
{
    Editor()->setText(text);
}
