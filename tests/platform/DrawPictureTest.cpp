#include "platform/pictures/Bitmap.h"
#include "platform/pictures/DrawPicture.h"
#include "platform/pictures/JPEGImage.h"
#include "tests/platform/PictureFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// A colour no fixture uses, so unpainted pixels show.
constexpr QRgb Untouched = qRgb(255, 0, 255);
// The scheme picture boxes' size, placed off the canvas origin so the box's own
// place counts.
const QRect Box(2, 2, 303, 191);

TPicture PictureOf(const QImage &image)
{
    auto bitmap = std::make_shared<TBitmap>();
    bitmap->LoadFromData(WriteBmp(image));
    TPicture picture;
    picture.SetGraphic(bitmap);
    return picture;
}

QImage Paint(const TPicture &picture, const QRect &box, bool stretch, bool center, bool transparent)
{
    QImage canvas(box.right() + 3, box.bottom() + 3, QImage::Format_RGB32);
    canvas.fill(Untouched);
    QPainter painter(&canvas);
    DrawPicture(painter, box, picture, stretch, center, transparent);
    painter.end();
    return canvas;
}

// Compares every pixel of the canvas with what a picture placed at `origin`
// and cut at the box should leave: the picture's pixel, or nothing where the
// pixel is the transparent colour or lies outside the picture or the box.
void ExpectPlaced(const QImage &canvas, const QImage &picture, QPoint origin, std::optional<QRgb> transparentColour)
{
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QPoint at(x, y);
            const QPoint inPicture = at - origin;
            QRgb expected = Untouched;
            if (Box.contains(at) && picture.rect().contains(inPicture)) {
                const QRgb colour = picture.pixel(inPicture);
                if (colour != transparentColour)
                    expected = colour;
            }
            ASSERT_EQ(canvas.pixel(at), expected) << "at " << x << ", " << y;
        }
    }
}

struct Placement {
    QSize picture;
    bool center;
    QPoint origin; // inside the box
};

void PrintTo(const Placement &p, std::ostream *out)
{
    *out << p.picture.width() << " x " << p.picture.height() << (p.center ? " centred" : " at the corner")
         << ", expected at " << p.origin.x() << ", " << p.origin.y();
}

class DrawAtOwnSize : public testing::TestWithParam<Placement> {};

TEST_P(DrawAtOwnSize, PlacesUnscaledAndCutsAtTheBox)
{
    const QImage image = CoordinatePattern(GetParam().picture.width(), GetParam().picture.height());
    const QImage canvas = Paint(PictureOf(image), Box, false, GetParam().center, false);
    ExpectPlaced(canvas, image, Box.topLeft() + GetParam().origin, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, DrawAtOwnSize,
                         testing::Values(Placement{{177, 116}, true, {63, 37}},   // the placeholder
                                         Placement{{400, 250}, true, {-48, -29}}, // its middle shows
                                         Placement{{304, 192}, true, {0, 0}},     // last column and row lost
                                         Placement{{303, 191}, true, {0, 0}},
                                         Placement{{1, 1}, true, {151, 95}},
                                         Placement{{177, 116}, false, {0, 0}},
                                         Placement{{400, 250}, false, {0, 0}}));

TEST(DrawPicture, TransparentLeavesTheBottomLeftColourUnpainted)
{
    struct Case {
        int ground;
        int line;
    } const cases[] = {{255, 96}, // the placeholder: white ground, grey lines
                       {0, 200}}; // a black ground loses every black pixel
    for (const Case &c : cases) {
        const QImage image = LineDrawing(177, 116, c.ground, c.line);
        const QImage canvas = Paint(PictureOf(image), Box, false, true, true);
        ExpectPlaced(canvas, image.convertToFormat(QImage::Format_RGB32), Box.topLeft() + QPoint(63, 37),
                     qRgb(c.ground, c.ground, c.ground));
    }
}

// Also when the box shows only the middle of a larger picture, so that the
// bottom-left pixel itself is cut away.
TEST(DrawPicture, TransparentColourIsTakenFromTheBottomLeftPixelAlone)
{
    const struct Case {
        QSize size;
        bool center;
        QPoint origin;
    } cases[] = {{{40, 30}, false, {0, 0}}, {{400, 250}, true, {-48, -29}}};
    for (const Case &c : cases) {
        QImage image = CoordinatePattern(c.size.width(), c.size.height());
        const QRgb key = image.pixel(0, c.size.height() - 1);
        image.setPixel(c.size.width() / 2, c.size.height() / 2, key); // the same colour elsewhere goes too
        const QImage canvas = Paint(PictureOf(image), Box, false, c.center, true);
        ExpectPlaced(canvas, image, Box.topLeft() + c.origin, key);
    }
}

TEST(DrawPicture, StretchFillsTheBoxInEachDirectionOnItsOwn)
{
    // Four quarters, stretched into a box of another aspect.
    QImage image(40, 30, QImage::Format_RGB32);
    const QRgb quarter[2][2] = {{qRgb(200, 0, 0), qRgb(0, 200, 0)}, {qRgb(0, 0, 200), qRgb(200, 200, 0)}};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, quarter[y / 15][x / 20]);
    const QRect box(5, 3, 90, 20);
    const QImage canvas = Paint(PictureOf(image), box, true, true, false);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QPoint at(x, y);
            const QPoint inBox = at - box.topLeft();
            const QRgb expected = box.contains(at) ? quarter[inBox.y() / 10][inBox.x() / 45] : Untouched;
            ASSERT_EQ(canvas.pixel(at), expected) << "at " << x << ", " << y;
        }
    }
}

// A JPEG decodes to 24-bit pixels, which take their own way to the 32-bit
// copy; the pixels must be those of scaling the picture and converting it.
TEST(DrawPicture, StretchedJpegHasThePixelsOfScalingItAndConvertingThem)
{
    QImage noise(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, x * y % 256));
    auto jpeg = std::make_shared<TJPEGImage>();
    jpeg->LoadFromData(WriteJpeg(noise, 100));
    ASSERT_EQ(jpeg->Image().format(), QImage::Format_RGB888);
    TPicture picture;
    picture.SetGraphic(jpeg);
    for (const QSize size : {QSize(793, 546), QSize(1920, 1062), QSize(40, 30), QSize(97, 61), QSize(3, 200)}) {
        const QRect box(QPoint(2, 1), size);
        const QImage scaled = jpeg->Image()
                                  .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        const QRgb transparent = jpeg->Image().pixel(0, noise.height() - 1);
        for (const bool clear : {false, true}) {
            QImage expected(box.right() + 3, box.bottom() + 3, QImage::Format_RGB32);
            expected.fill(Untouched);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (!clear || scaled.pixel(x, y) != transparent)
                        expected.setPixel(box.topLeft() + QPoint(x, y), scaled.pixel(x, y));
            EXPECT_EQ(Paint(picture, box, true, false, clear), expected)
                << size.width() << " x " << size.height() << (clear ? ", transparent" : "");
        }
    }
}

// A bitmap's pixels may name entries past its colour table: they show black,
// with and without transparency, never as holes in the picture.
TEST(DrawPicture, IndexPastAShortColourTableIsBlackEveryWay)
{
    QImage image(4, 2, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 255, 255), qRgb(128, 128, 128)});
    image.fill(0);
    QByteArray file = WriteBmp(image);
    const int bottomRow = 14 + 40 + 2 * 4; // headers and two palette entries
    file[bottomRow + 1] = 5;
    file[bottomRow + 3] = 1;
    auto bitmap = std::make_shared<TBitmap>();
    bitmap->LoadFromData(file);
    TPicture picture;
    picture.SetGraphic(bitmap);

    QImage expected(4, 2, QImage::Format_RGB32);
    expected.fill(qRgb(255, 255, 255));
    expected.setPixel(1, 1, qRgb(0, 0, 0));
    expected.setPixel(3, 1, qRgb(128, 128, 128));
    for (const bool transparent : {false, true}) {
        const QImage canvas = Paint(picture, Box, false, true, transparent);
        ExpectPlaced(canvas, expected, Box.topLeft() + QPoint(149, 94),
                     transparent ? std::optional(qRgb(255, 255, 255)) : std::nullopt);
    }
}

// A repaint blits the copy made for the box; a change of size or settings,
// or a new graphic, makes a new one.
TEST(DrawPicture, CopyForTheBoxIsMadeOncePerLayout)
{
    TPicture picture = PictureOf(CoordinatePattern(80, 60));
    const PictureLayout layouts[] = {
        {{79, 54}, true, false, false}, {{80, 54}, true, false, false}, {{80, 54}, true, false, true},
        {{303, 191}, false, true, true}, {{303, 191}, false, true, false}, {{303, 191}, false, false, false},
    };
    QList<qint64> keys;
    for (const PictureLayout &layout : layouts) {
        const qint64 key = picture.InBox(layout).Image().cacheKey();
        EXPECT_EQ(picture.InBox(layout).Image().cacheKey(), key);
        EXPECT_FALSE(keys.contains(key));
        keys.append(key);
    }
    picture.SetGraphic(PictureOf(CoordinatePattern(80, 60)).Graphic());
    EXPECT_FALSE(keys.contains(picture.InBox(layouts[0]).Image().cacheKey()));
}

TEST(DrawPicture, EmptyPictureDrawsNothing)
{
    const TPicture empty;
    for (const bool stretch : {false, true}) {
        const QImage canvas = Paint(empty, Box, stretch, true, true);
        QImage blank(canvas.size(), canvas.format());
        blank.fill(Untouched);
        EXPECT_EQ(canvas, blank);
    }
}

} // namespace
