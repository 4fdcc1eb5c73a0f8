#pragma once
// What window definitions use to set a control down: its name and its place
// and size in the parent's client area.
#include <QString>

template <class Control> Control *Place(Control *control, const char *name, int left, int top, int width, int height)
{
    control->SetName(QString::fromLatin1(name));
    control->SetBounds(left, top, width, height);
    return control;
}
