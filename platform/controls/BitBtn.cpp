#include "platform/controls/BitBtn.h"
#include "platform/application/Dispatch.h"
#include "platform/pictures/KeyedImage.h"
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

// A look with no see-through pixel, kept without alpha, is copied onto the
// window instead of blended, pixel for pixel the same.
QImage WithoutAlphaIfOpaque(QImage look)
{
    for (int y = 0; y < look.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(look.constScanLine(y));
        if (!std::all_of(row, row + look.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return look;
    }
    return look.convertToFormat(QImage::Format_RGB32);
}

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

    // The style draws a button's bevel as polylines and lays out its
    // caption at every paint; a button repaints far more often than its look
    // changes, so the look is drawn once per state and blitted.
    void paintEvent(QPaintEvent *) override
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        const Look look{option.state, option.features, option.text, font(), palette().cacheKey(),
                        size(), devicePixelRatioF()};
        FLook.Update(look, [&] {
            QImage drawn(size() * look.scale, QImage::Format_ARGB32_Premultiplied);
            drawn.setDevicePixelRatio(look.scale);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
            painter.end();
            return WithoutAlphaIfOpaque(std::move(drawn));
        });
        QPainter(this).drawImage(0, 0, FLook.Image());
    }

private:
    struct Look {
        QStyle::State state;
        QStyleOptionButton::ButtonFeatures features;
        QString text;
        QFont font; // compared, not keyed: QFont::key() builds a string
        qint64 palette = 0;
        QSize size;
        qreal scale = 0;
        bool operator==(const Look &) const = default;
    };
    TKeyedImage<Look> FLook;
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
