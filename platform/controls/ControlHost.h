#pragma once
// The plain window of a container control (form client area, panel): it has
// the owner paint its face and then its children without a window.
#include <QWidget>

class TWinControl;

class ControlHost : public QWidget {
    Q_OBJECT
public:
    explicit ControlHost(TWinControl &owner, QWidget *parent = nullptr);

    TWinControl &Owner() const { return FOwner; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TWinControl &FOwner;
    QSize FPaintedSize; // the size of the last paint
};
