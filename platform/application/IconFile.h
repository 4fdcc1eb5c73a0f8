#pragma once
// Reads a Windows icon file (.ico) without Qt's image plugins: looking for
// and loading a plugin costs more than decoding a small icon ourselves.
#include <QIcon>
#include <QImage>
#include <QString>

// Every image of the file, as 32-bit ARGB with the AND mask applied (32-bit
// images carry their own alpha instead); PNG
// images inside the file are read as PNG. Empty when the data is no icon.
QList<QImage> DecodeIcon(const QByteArray &data);

// The icon of all the file's images; a null icon when the file cannot be
// read or holds no image.
QIcon ReadIconFile(const QString &fileName);
