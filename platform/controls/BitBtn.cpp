#include "BitBtn.h"
#include "Dispatch.h"
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Enter without Shift, Ctrl or Alt clicks the focused button, as Space does,
// in any window. Qt's own Enter handling works in dialogs only and brings the
// default-button look with it.
class PushButton : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

TBitBtn::TBitBtn(TWinControl *AParent) : TWinControl(AParent, new PushButton)
{
    Button()->setAutoDefault(false);
    QObject::connect(Button(), &QPushButton::clicked, Button(), [this] { DispatchEvent(OnClick, this); });
}

QPushButton *TBitBtn::Button() const
{
    return static_cast<QPushButton *>(Handle());
}

void TBitBtn::Click()
{
    Button()->click();
}

void TBitBtn::CaptionChanged()
{
    Button()->setText(Caption());
    TWinControl::CaptionChanged();
}
