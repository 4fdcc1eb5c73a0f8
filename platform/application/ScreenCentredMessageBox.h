#pragma once
// A message box that stands, frame and title bar included, in the middle of
// the screen, and belongs to the window it was shown from.
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

class ScreenCentredMessageBox : public QMessageBox {
public:
    ScreenCentredMessageBox(Icon icon, const QString &caption, const QString &text);

    // Modal to every window; returns once the box is closed.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Places the box so that its window, with a frame of these margins, is centred.
    void Centre(const QMargins &frame);
    void CentreOnceFramed();

    // Watches for the window manager's frame, which comes after the box is shown.
    QTimer FFrameWatch;
    int FFrameChecks = 0;
    int FFramedChecks = 0;
    QPointer<QWidget> FOwner;
};
