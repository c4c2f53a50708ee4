/*
 * Checks the arithmetic and copying behind Image: the byte size of a mip chain, the sizes Allocate
 * turns down, row copies from a padded source, and deep copies. A refused Allocate must leave a
 * new image empty, with null pixels and size 0. Data sizes are compared as int, so the largest
 * allowed side has to keep width * height * 4 within int range.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sides are halved and rounded down with no minimum of 1: 5 x 3 RGB gives 45 bytes, then 2 x 1
// gives 6, then 1 x 0 gives 0, 51 in total.
TEST(ImageTest, AllocateSizesEveryLevelWithoutALowerBound) {
    const struct {
        int width, height, format, mips, bytesPerPixel, dataSize;
    } cases[] = {
        {8, 4, 4, 3, 4, 8 * 4 * 4 + 4 * 2 * 4 + 2 * 1 * 4},
        {5, 3, 2, 3, 3, 15 * 3 + 2 * 1 * 3 + 0},
        {4, 4, 1, 1, 2, 32},
        {2, 2, 20, 4, 4, 16 + 4 + 0 + 0},
        {3, 1, 11, 2, 4, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " format " << c.format);
        Engine::Image image;
        ASSERT_TRUE(image.Allocate(c.width, c.height, c.format, c.mips));
        EXPECT_EQ(image.GetBytesPerPixel(), c.bytesPerPixel);
        EXPECT_EQ(image.GetDataSize(), c.dataSize);
        EXPECT_NE(image.GetPixels(), nullptr);
    }
}

TEST(ImageTest, RefusesSizesThatCouldOverflow) {
    const struct {
        int width, height, mips;
    } cases[] = {{0, 4, 1},       {4, -1, 1}, {Engine::Image::kMaxSide + 1, 1, 1},
                 {1, 1 << 30, 1}, {4, 4, 0},  {4, 4, 33}};
    for (const auto& c : cases) {
        Engine::Image image;
        EXPECT_FALSE(image.Allocate(c.width, c.height, 4, c.mips)) << c.width << "x" << c.height;
        EXPECT_EQ(image.GetPixels(), nullptr);
        EXPECT_EQ(image.GetDataSize(), 0);
    }
    Engine::Image largest;
    EXPECT_TRUE(largest.Allocate(Engine::Image::kMaxSide, Engine::Image::kMaxSide, 4, 1));
    EXPECT_EQ(largest.GetDataSize(), Engine::Image::kMaxSide * Engine::Image::kMaxSide * 4);
}

TEST(ImageTest, CopiesRowsFromAPaddedSourceAndCopiesItself) {
    // Two RGB rows of 2 pixels, 8 bytes apart.
    const std::vector<uint8_t> source = {1, 2, 3, 4, 5, 6, 99, 99, 7, 8, 9, 10, 11, 12, 99, 99};
    Engine::Image image;
    ASSERT_TRUE(image.Allocate(2, 2, 2, 1));
    // The second argument is the distance between row starts: 8 skips the two 99 bytes that end a
    // source row, while 6 describes a tight source.
    image.SetPixelRows(source.data(), 8);
    const std::vector<uint8_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + image.GetDataSize()), expected);
    image.SetPixelRows(expected.data(), 6);
    EXPECT_EQ(std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + image.GetDataSize()), expected);

    Engine::Image copy(image);
    ASSERT_NE(copy.GetPixels(), image.GetPixels());
    EXPECT_EQ(std::vector<uint8_t>(copy.GetPixels(), copy.GetPixels() + copy.GetDataSize()), expected);
    EXPECT_EQ(copy.GetFormat(), 2);
}

} // namespace
