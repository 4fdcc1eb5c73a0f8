/*
 * Builds picture data in memory for tests: bitmap and JPEG files as byte arrays, and drawn images
 * to encode or compare. The bitmap makers share one layout step, which writes the headers and
 * palette for a stated number of pixel bytes; each caller then appends the pixels itself. JPEG
 * data goes through libjpeg instead. Two small helpers at the end turn strings into readable test
 * output and valid test names.
 */
#include "tests/platform/PictureFixtures.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

// Overwrites bytes low end first and never grows the array, so the range must already exist. 3780
// in 4 bytes becomes C4 0E 00 00.
void PutLE(QByteArray &data, int at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The result ends where the pixels begin. `pixelBytes` is only written into the size fields; no
// room is made for it.
QByteArray BmpHeaders(int width, int height, int bitCount, uint32_t compression, const QList<QRgb> &palette,
                      int64_t pixelBytes)
{
    const int paletteSize = 4 * static_cast<int>(palette.size());
    // With 16 colours the pixels start at 14 + 40 + 64 = 118.
    const int pixelOffset = 14 + 40 + paletteSize;
    QByteArray data(pixelOffset, '\0');
    data[0] = 'B';
    data[1] = 'M';
    PutLE(data, 2, static_cast<uint32_t>(pixelOffset + pixelBytes), 4);
    PutLE(data, 10, pixelOffset, 4);
    PutLE(data, 14, 40, 4);
    PutLE(data, 18, static_cast<uint32_t>(width), 4);
    PutLE(data, 22, static_cast<uint32_t>(height), 4);
    PutLE(data, 26, 1, 2);
    PutLE(data, 28, bitCount, 2);
    PutLE(data, 30, compression, 4);
    PutLE(data, 34, static_cast<uint32_t>(pixelBytes), 4);
    PutLE(data, 38, 3780, 4); // 96 dots per inch
    PutLE(data, 42, 3780, 4);
    PutLE(data, 46, static_cast<uint32_t>(palette.size()), 4);
    for (int i = 0; i < palette.size(); ++i)
        PutLE(data, 54 + 4 * i, palette[i] & 0xFFFFFF, 4); // blue, green, red, 0
    return data;
}

QByteArray WriteBmp(const QImage &image)
{
    // Indexed images keep their palette at 8 bits a pixel; all others are written as 24-bit
    // colour.
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const QImage source = indexed ? image : image.convertToFormat(QImage::Format_RGB32);
    const int bitCount = indexed ? 8 : 24;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits need 15 bytes and take 16.
    const int stride = (source.width() * bitCount + 31) / 32 * 4;
    QByteArray data = BmpHeaders(source.width(), source.height(), bitCount, 0,
                                 indexed ? source.colorTable() : QList<QRgb>(), int64_t{stride} * source.height());
    const int pixelOffset = static_cast<int>(data.size());
    data.append(QByteArray(stride * source.height(), '\0'));
    for (int y = 0; y < source.height(); ++y) {
        // Bitmap rows are stored bottom-up, so y = 0 lands in the last one.
        const int row = pixelOffset + (source.height() - 1 - y) * stride;
        for (int x = 0; x < source.width(); ++x) {
            if (indexed) {
                data[row + x] = static_cast<char>(source.pixelIndex(x, y));
            } else {
                const QRgb rgb = source.pixel(x, y);
                data[row + 3 * x] = static_cast<char>(qBlue(rgb));
                data[row + 3 * x + 1] = static_cast<char>(qGreen(rgb));
                data[row + 3 * x + 2] = static_cast<char>(qRed(rgb));
            }
        }
    }
    return data;
}

// One byte value fills blue, green and red alike, and the padding too, so no image has to be drawn
// first.
QByteArray GreyBmp(int width, int height, int grey)
{
    // 64 bits, because large sizes pass the range of int: 30000 x 30000 pixels take 2700000000
    // bytes.
    const int64_t stride = (int64_t{width} * 24 + 31) / 32 * 4;
    QByteArray data = BmpHeaders(width, height, 24, 0, {}, stride * height);
    data.append(QByteArray(static_cast<qsizetype>(stride * height), static_cast<char>(grey)));
    return data;
}

// Few bytes that claim a large picture: at width 1000 a row is four runs and an end mark, 10
// bytes, so the pixel data is 162 bytes for any height. `ground` and `stripe` are palette indices
// from 0 to 15.
QByteArray RunLengthBomb(int width, int height, int ground, int stripe)
{
    QList<QRgb> palette;
    for (int i = 0; i < 16; ++i)
        palette.append(qRgb(17 * i, 17 * i, 17 * i));
    QByteArray runs;
    // Sixteen rows from the bottom: runs of at most 255 pixels, a stripe of
    // the second colour in each, then the end of the bitmap.
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < width; x += 255) {
            runs.append(static_cast<char>(std::min(255, width - x)));
            // Only the second run of a row starts at 255, so the stripe appears just in pictures
            // wider than 255.
            runs.append(static_cast<char>(x == 255 ? stripe : ground));
        }
        runs.append(QByteArray("\0\0", 2)); // end of line
    }
    runs.append(QByteArray("\0\1", 2)); // end of bitmap
    return BmpHeaders(width, height, 8, 1, palette, runs.size()) + runs;
}

QByteArray WriteJpeg(const QImage &image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    // libjpeg's standard handler ends the process on an error, so no failure is returned from
    // here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates the output with malloc and may replace it as it
    // grows; it is ours to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that has to be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row but only reads it. Going row by row also skips the padding
        // QImage puts at row ends.
        auto *row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the last bytes and sets the final buffer and size, so neither is read
    // before this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray data(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return data;
}

QImage LineDrawing(int width, int height, int groundGrey, int lineGrey)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> palette;
    // Each index maps to the grey of the same value, so greys can be used directly as pixel
    // indices.
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, i, i));
    image.setColorTable(palette);
    image.fill(groundGrey);
    // A frame inset by 3 and one diagonal: lines that reach every region.
    for (int x = 3; x < width - 3; ++x) {
        image.setPixel(x, 3, lineGrey);
        image.setPixel(x, height - 4, lineGrey);
    }
    for (int y = 3; y < height - 3; ++y) {
        image.setPixel(3, y, lineGrey);
        image.setPixel(width - 4, y, lineGrey);
        // Runs from corner to corner of the frame: at 107 x 57, y = 3 gives x = 3 and y = 53 gives
        // 3 + 50 * 100 / 50 = 103. The height must be over 7, as height - 7 divides.
        image.setPixel(3 + (y - 3) * (width - 7) / (height - 7), y, lineGrey);
    }
    return image;
}

// With sides up to 3840 each pixel has a colour of its own, so a misplaced one shows. Pixel (300,
// 520) is red 44, green 8, blue 16 + 2 + 1 = 19.
QImage CoordinatePattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 16 * (x / 256) + y / 256 + 1));
    return image;
}

// googletest finds this overload by the argument's type and uses it to show a QString as quoted
// text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Test names may hold only letters, digits and underscores: "5 bits" becomes "5_bits".
// Descriptions that differ only in punctuation end up with the same name.
std::string TestName(const char *description)
{
    std::string name = description;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
