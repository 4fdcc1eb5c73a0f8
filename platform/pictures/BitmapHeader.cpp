/*
 * Works through a bitmap's headers from the front and throws at the first value that does not
 * hold. CheckBitmapHeader reads its numbers through Reader, which throws on a read past the end,
 * and Require turns other failed conditions into the same exception. The header kind comes first,
 * then size and depth, then the end of the colour table, because later checks are computed from
 * earlier values. Nothing is returned or stored: coming back without an exception is the result.
 */
#include "platform/pictures/BitmapHeader.h"

#include "platform/base/Exception.h"
#include "platform/pictures/PictureLimits.h"

#include <cstdint>

namespace {

constexpr int64_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;

enum Compression : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// Little-endian reads that fail rather than run past the end.
class Reader {
public:
    explicit Reader(const QByteArray &data) : FData(data) {}

    uint32_t U16(int64_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    uint32_t U32(int64_t at) const { return U16(at) | U16(at + 2) << 16; }
    int32_t S32(int64_t at) const { return static_cast<int32_t>(U32(at)); }
    int64_t Size() const { return FData.size(); }

private:
    uint32_t Byte(int64_t at) const
    {
        if (at < 0 || at >= FData.size())
            ThrowInvalidBitmap();
        // Through unsigned char, or a byte of 0x80 and up would sign-extend where char is signed
        // and spoil the bits above it.
        return static_cast<unsigned char>(FData[static_cast<qsizetype>(at)]);
    }
    // Held by reference, so the data must outlive the Reader.
    const QByteArray &FData;
};

void Require(bool condition)
{
    if (!condition)
        ThrowInvalidBitmap();
}

bool IsSupportedCompression(uint32_t compression, uint32_t bitCount, int32_t height)
{
    switch (compression) {
    case BI_RGB:
        return true;
    case BI_RLE8:
        return bitCount == 8 && height > 0; // run-length rows are bottom-up only
    case BI_RLE4:
        return bitCount == 4 && height > 0;
    case BI_BITFIELDS:
        return bitCount == 16 || bitCount == 32;
    default:
        return false;
    }
}

} // namespace

void ThrowInvalidBitmap()
{
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

void CheckBitmapHeader(const QByteArray &data)
{
    const Reader in(data);
    // The size test comes first so that short data never reaches the two index operations.
    Require(in.Size() >= 2 && data[0] == 'B' && data[1] == 'M');

    const int64_t pixelOffset = in.U32(10);
    const uint32_t infoSize = in.U32(FileHeaderSize);
    Require(infoSize == CoreHeaderSize || infoSize == 40 || infoSize == 108 || infoSize == 124);
    const int64_t infoStart = FileHeaderSize;
    Require(infoStart + infoSize <= in.Size());

    int64_t width = 0;
    int64_t height = 0;
    uint32_t planes = 0;
    uint32_t bitCount = 0;
    uint32_t compression = BI_RGB;
    int64_t colorsUsed = 0;
    int64_t paletteEntrySize = 4;
    // The 12-byte header has unsigned 16-bit sides, so its rows cannot be top-down, and its colour
    // entries take 3 bytes instead of 4.
    if (infoSize == CoreHeaderSize) {
        width = in.U16(infoStart + 4);
        height = in.U16(infoStart + 6);
        planes = in.U16(infoStart + 8);
        bitCount = in.U16(infoStart + 10);
        paletteEntrySize = 3;
        Require(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24);
    } else {
        width = in.S32(infoStart + 4);
        height = in.S32(infoStart + 8);
        planes = in.U16(infoStart + 12);
        bitCount = in.U16(infoStart + 14);
        compression = in.U32(infoStart + 16);
        colorsUsed = in.U32(infoStart + 32);
        Require(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24
                || bitCount == 32);
        Require(IsSupportedCompression(compression, bitCount, static_cast<int32_t>(height)));
    }
    Require(planes == 1);
    // Height is signed: negative means top-down rows. Held in 64 bits, the
    // magnitude of INT32_MIN does not overflow.
    const int64_t rows = height < 0 ? -height : height;
    Require(width > 0 && rows > 0);
    // Before the rows are looked for: a few bytes of run-length data may claim
    // any size, and a large file's size is worth saying, not "not valid".
    if (!PictureSizeAllowed(width, rows))
        ThrowPictureTooLarge("Bitmap", width, rows);

    // The three colour masks follow a 40-byte header; larger headers hold them.
    int64_t tablesStart = infoStart + infoSize;
    if (compression == BI_BITFIELDS && infoSize == 40)
        tablesStart += 12;
    int64_t paletteSize = 0;
    if (bitCount <= 8) {
        const int64_t maxColors = int64_t{1} << bitCount;
        Require(colorsUsed <= maxColors);
        // Zero colours used means a full table: at 8 bits, 256 entries of 4 bytes make 1024, so
        // after a 40-byte header the pixels start at 1078 or later.
        paletteSize = (colorsUsed == 0 ? maxColors : colorsUsed) * paletteEntrySize;
    }
    Require(tablesStart + paletteSize <= in.Size());
    Require(pixelOffset >= tablesStart && pixelOffset < in.Size());

    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, rounded up to 4
        // units, 16 bytes. Run-length rows have no fixed length, so they are not measured here.
        const int64_t stride = (width * bitCount + 31) / 32 * 4;
        Require(stride * rows <= in.Size() - pixelOffset);
    }
}
