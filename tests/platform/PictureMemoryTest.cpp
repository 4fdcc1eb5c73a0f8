// What a picture costs once it is loaded and painted: its decoded copy and a
// copy no larger than each box that shows it, nothing at the picture's size
// besides.
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/DrawPicture.h"
#include "tests/platform/HeapBytesInUse.h"
#include "tests/platform/PictureFixtures.h"
#include "platform/pictures/PictureLimits.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int64_t BytesOfBox(QSize box)
{
    return int64_t{4} * box.width() * box.height();
}

// A kilobyte of run-length data claims the largest picture we decode. It is
// shown as the scheme boxes show it (centred, transparent) and as the
// background (stretched to the window), the one graphic shared by both boxes.
TEST(PictureMemory, RunLengthBombCostsItsDecodedPictureAndOneCopyABox)
{
    const QByteArray file = RunLengthBomb(4096, 4096, 3, 9);
    ASSERT_LT(file.size(), 1024);
    const QRect schemeBox(0, 0, 303, 191);
    const QRect windowBox(0, 0, 793, 546);
    QImage canvas(windowBox.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);

    const int64_t before = HeapBytesInUse();
    auto bitmap = std::make_shared<TBitmap>();
    bitmap->LoadFromData(file);
    TPicture scheme;
    TPicture background;
    scheme.SetGraphic(bitmap);
    background.SetGraphic(bitmap);
    {
        QPainter painter(&canvas);
        DrawPicture(painter, schemeBox, scheme, false, true, true);
        DrawPicture(painter, windowBox, background, true, false, true);
    }
    const int64_t held = HeapBytesInUse() - before;

    // A palette picture stays one byte a pixel.
    const int64_t decoded = bitmap->Image().sizeInBytes();
    EXPECT_LE(decoded, MaxPicturePixels);
    // Room for Qt's own small buffers, far below a second full-size copy.
    constexpr int64_t Slack = int64_t{2} << 20;
    EXPECT_LE(held, decoded + BytesOfBox(schemeBox.size()) + BytesOfBox(windowBox.size()) + Slack)
        << "held " << held << " bytes, decoded " << decoded;
    // The copies are what the boxes show: the picture is black above its
    // bottom rows, whose ground is cleared.
    EXPECT_EQ(canvas.pixel(400, 200), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(10, windowBox.bottom()), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(windowBox.right(), windowBox.bottom() - 1), qRgb(255, 255, 255));
}

} // namespace
