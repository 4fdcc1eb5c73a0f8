#pragma once
// Reading a picture file whole into memory, with the failure the window layer
// reports for a file that cannot be opened.
#include <QByteArray>
#include <QString>

// Relative names resolve from the process's current directory; names starting
// with ":/" are the program's embedded resources. Throws EFOpenError naming the
// full path and the system's reason.
QByteArray ReadPictureFile(const QString &fileName);
