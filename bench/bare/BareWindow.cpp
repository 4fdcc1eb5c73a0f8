// The anchor of the start-up figures: a bare Qt Widgets window of the main
// window's client size with three push buttons, nothing else.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Anchor"));
    window.setFixedSize(427, 338);
    window.move(212, 115);
    const char *captions[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i)
        (new QPushButton(QString::fromLatin1(captions[i]), &window))->setGeometry(104, 128 + 56 * i, 225, 33);
    window.show();
    return QApplication::exec();
}
