// The program: the main window first (it becomes the main form), the lab
// window second and hidden, then the message loop until the main window closes.
#include "platform/application/AfterFirstPaint.h"
#include "platform/application/Application.h"
#include "platform/application/IconFile.h"
#include "shell/Lab1.h"
#include "platform/controls/PaintAhead.h"
#include "lab/Unit2.h"
#include <QApplication>
#ifdef _WIN32
#include "shell/windows/ComApartment.h"
#else
#include "platform/application/SessionBus.h"
#endif

int main(int argc, char *argv[])
{
#ifndef _WIN32
    KeepSessionBusFromAutolaunching();
#endif
    QApplication qtApplication(argc, argv);
#ifdef _WIN32
    // Word is driven from this thread: a single-threaded apartment from
    // before the windows exist until after they are gone.
    const ComApartment com;
#endif
    TApplication application;
    Application->Initialize();
    Application->SetIcon(ReadIconFile(QStringLiteral(":/MAINICON")));
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    // Once the main window is on the screen, the lab window's first paint is
    // done ahead in idle moments: the click that opens it then mostly shows it.
    RunAfterFirstPaint(Form1->Handle(), PaintAheadSteps(*Form2));
    Application->Run();
    return 0;
}
