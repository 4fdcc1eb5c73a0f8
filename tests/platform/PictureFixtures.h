#pragma once
// Picture files made in the tests, so every byte of a fixture is in view.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <ostream>
#include <string>

// The file header, a 40-byte info header and the colour table of a Windows
// bitmap whose pixel data of pixelBytes will follow.
QByteArray BmpHeaders(int width, int height, int bitCount, uint32_t compression, const QList<QRgb> &palette,
                      int64_t pixelBytes);

// A Windows bitmap file of the image, rows bottom-up: 8 bits per pixel with the
// image's colour table for an Indexed8 image, otherwise 24 bits.
QByteArray WriteBmp(const QImage &image);

// A 24-bit bitmap of one grey, made without a pixel loop, for large sizes.
QByteArray GreyBmp(int width, int height, int grey);

// A run-length (8-bit) bitmap of about a kilobyte that claims width x height:
// a 16-grey palette, sixteen bottom rows in colour index ground with a stripe
// of index stripe, the rest left to the decoder (index 0).
QByteArray RunLengthBomb(int width, int height, int ground, int stripe);

// A baseline JPEG of the image, written with libjpeg.
QByteArray WriteJpeg(const QImage &image, int quality);

// Overwrites a little-endian field of a file made above.
void PutLE(QByteArray &data, int at, uint32_t value, int bytes);

// The kind of picture a scheme box shows: thin grey lines on a white ground,
// 8 bits with a 256-entry grey palette.
QImage LineDrawing(int width, int height, int groundGrey, int lineGrey);

// Every pixel a different colour, so a shifted or scaled copy shows.
QImage CoordinatePattern(int width, int height);

// QString in GoogleTest's messages as text.
void PrintTo(const QString &text, std::ostream *out);

// A description made into a name GoogleTest accepts for a table row.
std::string TestName(const char *description);
