#pragma once
// The plain window of a container control (form client area, panel): it has
// the owner paint its face and then its children without a window.
#include "platform/controls/KeptFace.h"
#include <QWidget>
#include <optional>

class TWinControl;

class ControlHost : public QWidget {
    Q_OBJECT
public:
    explicit ControlHost(TWinControl &owner, QWidget *parent = nullptr);

    TWinControl &Owner() const { return FOwner; }

    // Whether the surface is kept in an image (see TKeptFace): for a surface
    // that costs more to paint than to copy, at the memory of an image of
    // its size.
    void SetKeepsFace(bool keep);
    // What the owner paints under `rect` changed.
    void FaceChanged(const QRect &rect);
    // Brings a kept surface up to date, as the next paint would.
    void UpdateKeptFace();
    // The kept surface; null when the surface is not kept.
    const TKeptFace *KeptFace() const { return FKeptFace ? &*FKeptFace : nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PaintFace(QPainter &painter, const QRect &dirty);

    TWinControl &FOwner;
    std::optional<TKeptFace> FKeptFace;
    QSize FPaintedSize; // the size of the last paint
};
