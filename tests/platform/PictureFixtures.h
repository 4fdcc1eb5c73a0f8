#pragma once
// Picture files made in the tests, so every byte of a fixture is in view.
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <string>

// A Windows bitmap file of the image, rows bottom-up: 8 bits per pixel with the
// image's colour table for an Indexed8 image, otherwise 24 bits.
QByteArray WriteBmp(const QImage &image);

// A baseline JPEG of the image, written with libjpeg.
QByteArray WriteJpeg(const QImage &image, int quality);

// Overwrites a little-endian field of a file made above.
void PutLE(QByteArray &data, int at, uint32_t value, int bytes);

// The kind of picture a scheme box shows: thin grey lines on a white ground,
// 8 bits with a 256-entry grey palette.
QImage LineDrawing(int width, int height, int groundGrey, int lineGrey);

// Every pixel a different colour, so a shifted or scaled copy shows.
QImage CoordinatePattern(int width, int height);

// A description made into a name GoogleTest accepts for a table row.
std::string TestName(const char *description);
