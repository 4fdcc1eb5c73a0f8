#pragma once
// A window that belongs to another: the desktop lists only the owner in its
// task bar and keeps the owned window above it.
class QWidget;

// Gives the window its owner, or none when owner is null or the window
// itself; call it before the window is shown. On X the owner goes into
// WM_TRANSIENT_FOR once the window is on the screen, since Qt writes that
// property itself only for dialogs.
void SetWindowOwner(QWidget *window, QWidget *owner);

// The window a new modal window comes from: the innermost modal window that
// is up, else the active window. While a modal window is being shown the
// desktop may not have activated it yet.
QWidget *CurrentWindow();
