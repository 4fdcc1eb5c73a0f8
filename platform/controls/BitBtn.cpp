#include "platform/controls/BitBtn.h"
#include "platform/application/Dispatch.h"
#include <QKeyEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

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

    // The style draws the focus outline's dots in the inverse of the
    // painter's background colour; against white they are black, where the
    // button face would give a dark grey.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        painter.setBackground(Qt::white);
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButton, option);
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
