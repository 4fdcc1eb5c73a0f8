// An image kept for a key is made once per key, the old one let go first.
#include "platform/pictures/KeyedImage.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Exercises TKeyedImage through Update, which takes a key and a function making the image and
// returns whether it ran that function. Images are squares of differing sides, so the width of the
// kept one tells which call made it.
QImage Filled(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

TEST(KeyedImageTest, MakesOncePerKeyAndAgainForANewOne)
{
    TKeyedImage<int> kept;
    int made = 0;
    const auto make = [&](int side) {
        return [&made, side] {
            ++made;
            return Filled(side);
        };
    };
    const struct {
        // Key 2 comes back after 3 and is made again: one image is kept, not one per key.
        int key;
        bool makes;
    } steps[] = {{2, true}, {2, false}, {3, true}, {3, false}, {2, true}};
    for (const auto &step : steps) {
        const int before = made;
        EXPECT_EQ(kept.Update(step.key, make(step.key)), step.makes) << "key " << step.key;
        EXPECT_EQ(made - before, step.makes ? 1 : 0) << "key " << step.key;
        EXPECT_EQ(kept.Image().width(), step.key) << "key " << step.key;
    }
}

TEST(KeyedImageTest, LetsTheOldImageGoBeforeMakingTheNewOne)
{
    TKeyedImage<int> kept;
    kept.Update(1, [] { return Filled(4); });
    // Starts true, so the test also fails if the function is never called.
    bool heldWhileMaking = true;
    kept.Update(2, [&] {
        heldWhileMaking = !kept.Image().isNull();
        return Filled(5);
    });
    EXPECT_FALSE(heldWhileMaking);
    EXPECT_EQ(kept.Image().width(), 5);
}

TEST(KeyedImageTest, KeepsNothingWhenMakingThrows)
{
    TKeyedImage<int> kept;
    kept.Update(1, [] { return Filled(4); });
    // The old image is gone by the time the function throws, so going back to key 1 has to make it
    // anew.
    EXPECT_THROW(kept.Update(2, []() -> QImage { throw std::runtime_error("no memory"); }), std::runtime_error);
    EXPECT_TRUE(kept.Image().isNull());
    // Neither the old key nor the new one counts as made.
    EXPECT_TRUE(kept.Update(1, [] { return Filled(4); }));
    EXPECT_TRUE(kept.Update(2, [] { return Filled(6); }));
}

} // namespace
