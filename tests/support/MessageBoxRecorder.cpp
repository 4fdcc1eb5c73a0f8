/*
 * A short timer looks for an active message box. It keeps firing while the code under test waits
 * inside the box's own event loop, so the box can be answered from there.
 */
#include "tests/support/MessageBoxRecorder.h"
#include <QAbstractButton>
#include <QApplication>

MessageBoxRecorder::MessageBoxRecorder()
{
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start();
}

void MessageBoxRecorder::Poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    RecordedBox record{box->windowTitle(), box->text(), box->icon(), {}};
    for (QAbstractButton *button : box->buttons())
        record.buttons << button->text();
    // Stored before the hook runs, so the hook already finds this box in the list.
    boxes.push_back(record);
    if (whileOpen)
        whileOpen(record);
    box->buttons().first()->click();
}

QStringList MessageBoxRecorder::Texts() const
{
    QStringList texts;
    for (const RecordedBox &box : boxes)
        texts << box.text;
    return texts;
}
