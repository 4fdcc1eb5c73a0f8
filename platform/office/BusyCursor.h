#pragma once
// The busy cursor over the program's windows while a call to the office is
// under way: our input waits until the office answers, and the student sees
// why. Restored on every path; nests; nothing without a GUI application.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

class BusyCursor {
public:
    BusyCursor() : FShown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    {
        if (FShown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (FShown)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool FShown;
};
