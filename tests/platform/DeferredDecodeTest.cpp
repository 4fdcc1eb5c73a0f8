// Pictures built into the program are read at once and decoded when first
// asked for, once; a file loaded later replaces one still waiting.
#include "platform/base/Exception.h"
#include "platform/pictures/Graphic.h"
#include "platform/pictures/Picture.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Decodes "WxH" into a grey picture of that size, counting its decodings.
class CountingGraphic : public TGraphic {
public:
    mutable int Decodings = 0;

protected:
    QImage Decode(const QByteArray &data) const override
    {
        ++Decodings;
        const QList<QByteArray> sides = data.split('x');
        if (sides.size() != 2)
            throw EInvalidGraphic(QStringLiteral("not WxH"));
        QImage image(sides[0].toInt(), sides[1].toInt(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        return image;
    }
};

} // namespace

TEST(DeferredDecode, DecodesOnFirstUseOnly)
{
    // Each way of asking for the picture decodes it the first time.
    const std::function<void(const TGraphic &)> asks[] = {
        [](const TGraphic &g) { EXPECT_EQ(g.Width(), 3); },
        [](const TGraphic &g) { EXPECT_EQ(g.Height(), 2); },
        [](const TGraphic &g) { EXPECT_FALSE(g.Empty()); },
        [](const TGraphic &g) { EXPECT_EQ(g.Image().size(), QSize(3, 2)); },
    };
    for (const auto &ask : asks) {
        CountingGraphic graphic;
        graphic.LoadFromDataWhenNeeded("3x2");
        EXPECT_EQ(graphic.Decodings, 0);
        ask(graphic);
        EXPECT_EQ(graphic.Decodings, 1);
        EXPECT_EQ(graphic.Image().size(), QSize(3, 2));
        EXPECT_EQ(graphic.Width(), 3);
        EXPECT_EQ(graphic.Decodings, 1);
    }
}

TEST(DeferredDecode, BadDataLeavesThePictureEmptyWithoutThrowing)
{
    CountingGraphic graphic;
    graphic.LoadFromData("4x4");
    graphic.LoadFromDataWhenNeeded("garbage");
    EXPECT_TRUE(graphic.Empty());
    EXPECT_EQ(graphic.Width(), 0);
    EXPECT_EQ(graphic.Decodings, 2);
}

TEST(DeferredDecode, ALaterLoadReplacesTheWaitingData)
{
    CountingGraphic graphic;
    graphic.LoadFromDataWhenNeeded("5x5");
    graphic.LoadFromData("2x1");
    EXPECT_EQ(graphic.Image().size(), QSize(2, 1));
    EXPECT_EQ(graphic.Decodings, 1);
}

TEST(DeferredDecode, BuiltInPicturesKeepTheirKindAndSize)
{
    const struct {
        const char *file;
        QSize size;
    } pictures[] = {{"lab_background.jpg", {800, 600}}, {"scheme_placeholder.bmp", {177, 116}}};
    for (const auto &p : pictures) {
        SCOPED_TRACE(p.file);
        const QString file = QStringLiteral(BLOCKLAB_SOURCE_DIR "/assets/") + QString::fromLatin1(p.file);
        TPicture picture;
        picture.LoadBuiltIn(file);
        ASSERT_TRUE(picture.Graphic());
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), p.size);
        TPicture loaded;
        loaded.LoadFromFile(file);
        EXPECT_EQ(picture.Graphic()->Image(), loaded.Graphic()->Image());
    }
    TPicture unknown;
    EXPECT_THROW(unknown.LoadBuiltIn(QStringLiteral(BLOCKLAB_SOURCE_DIR "/assets/program_icon.ico")), EInvalidGraphic);
}

// A built-in picture whose drawing is kept elsewhere lets its pixels go and
// decodes again when drawn; its size stays known meanwhile. A picture loaded
// from data keeps them: nothing could decode it again.
TEST(DeferredDecode, ReleasedBuiltInPicturesDecodeAgainWhenDrawn)
{
    CountingGraphic builtIn;
    builtIn.LoadFromDataWhenNeeded("3x2");
    builtIn.ReleaseDecoded(); // not decoded yet: nothing to let go
    EXPECT_EQ(builtIn.Decodings, 0);
    ASSERT_EQ(builtIn.Image().size(), QSize(3, 2));
    builtIn.ReleaseDecoded();
    EXPECT_FALSE(builtIn.HoldsPixels());
    EXPECT_EQ(builtIn.Width(), 3);
    EXPECT_EQ(builtIn.Height(), 2);
    EXPECT_FALSE(builtIn.Empty());
    EXPECT_EQ(builtIn.Decodings, 1) << "the size was asked of the decoder again";
    EXPECT_EQ(builtIn.Image().size(), QSize(3, 2));
    EXPECT_TRUE(builtIn.HoldsPixels());
    EXPECT_EQ(builtIn.Decodings, 2);

    CountingGraphic loaded;
    loaded.LoadFromData("4x4");
    loaded.ReleaseDecoded();
    EXPECT_TRUE(loaded.HoldsPixels());
    EXPECT_EQ(loaded.Image().size(), QSize(4, 4));
    EXPECT_EQ(loaded.Decodings, 1);

    CountingGraphic bad;
    bad.LoadFromDataWhenNeeded("garbage");
    EXPECT_TRUE(bad.Empty());
    bad.ReleaseDecoded();
    EXPECT_TRUE(bad.Empty());
    EXPECT_EQ(bad.Decodings, 1);
}
