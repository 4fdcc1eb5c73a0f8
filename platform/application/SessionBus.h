#pragma once
// The session bus of a desktop without one (a kiosk, a bare X session):
// asked for it, libdbus would autolaunch a bus tied to the X display, and
// that dbus-launch and dbus-daemon would outlive us until the X server
// ends. Qt's accessibility bridge asks as soon as a window has a name.
// Called before the QApplication exists: with no bus given and none at
// $XDG_RUNTIME_DIR/bus, the address becomes one that names no bus, so
// nothing is launched, by us or by the office we start. A bus that is
// there is named outright, so a stale one is not replaced by a launched one.
void KeepSessionBusFromAutolaunching();
