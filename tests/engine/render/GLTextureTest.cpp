/*
 * Uploads generated images through GLTexture::Create and reads the texels back to check padding,
 * downscaling, row alignment and refusals. Format codes 4 and 2 stand for RGBA and RGB input.
 * Several source images come from Gradient, where a pixel's bytes tell its coordinates, so a
 * shifted or skewed upload shows as a wrong value at a known place. The averaging helpers
 * SampleRGBA and SampleRGB are also tested on their own; they work on plain memory, so those tests
 * run without the GL fixture.
 */
#include "engine/render/GLTexture.h"
#include "engine/render/Image.h"
#include "tests/support/GLTest.h"
#include "tests/support/TextureReadback.h"

#include <GLES2/gl2.h>

#include <vector>

namespace {

using Engine::GLTexture;
using Pixels = std::vector<uint8_t>;
using TestSupport::ReadTextureLevel;

class GLTextureTest : public TestSupport::GLTest {
protected:
    // RGBA pixel (x, y) of a read-back texture `width` wide.
    static Pixels At(const Pixels& pixels, int width, int x, int y) {
        const auto start = pixels.begin() + (static_cast<ptrdiff_t>(y) * width + x) * 4;
        return Pixels(start, start + 4);
    }
    static GLint Parameter(GLuint texture, GLenum name) {
        GLint value = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        glBindTexture(GL_TEXTURE_2D, 0);
        return value;
    }
};

// Rows are tight, with no padding at the end. Values wrap at 256, so x = 300 is stored as 44; with
// 3 bytes per pixel the alpha byte is left out.
Pixels Gradient(int width, int height, int bytesPerPixel) {
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<uint8_t>(x));
            pixels.push_back(static_cast<uint8_t>(y));
            pixels.push_back(static_cast<uint8_t>(x + y));
            if (bytesPerPixel == 4)
                pixels.push_back(255);
        }
    return pixels;
}

TEST_F(GLTextureTest, PadsToPowersOfTwoRepeatingOneColumnAndOneRow) {
    const Pixels source = Gradient(100, 60, 4);
    GLTexture texture;
    texture.Create(source.data(), 4, 100, 60, 1.0f);
    ASSERT_NE(texture.GetHandle(), 0u);
    EXPECT_EQ(texture.GetTextureWidth(), 128);
    EXPECT_EQ(texture.GetTextureHeight(), 64);
    EXPECT_EQ(texture.GetImageWidth(), 100);
    EXPECT_EQ(texture.GetImageHeight(), 60);
    const Pixels t = ReadTextureLevel(texture.GetHandle(), 0, 128, 64);
    ASSERT_EQ(t.size(), 128u * 64 * 4);
    EXPECT_EQ(At(t, 128, 42, 17), (Pixels{42, 17, 59, 255}));
    // A linear filter at the image's edge blends in the neighbouring texel. Column 100 repeating
    // column 99, and row 60 repeating row 59, keeps the zero fill beyond them out of that blend.
    for (int y = 0; y < 60; ++y)
        ASSERT_EQ(At(t, 128, 100, y), At(t, 128, 99, y)) << y;
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(At(t, 128, x, 60), At(t, 128, x, 59)) << x;
    EXPECT_EQ(At(t, 128, 100, 60), At(t, 128, 99, 59));
    // The repetition is one texel wide: from column 101 and row 61 on the fill is zero, alpha
    // included.
    const Pixels zero(4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (x > 100 || y > 60) {
                ASSERT_EQ(At(t, 128, x, y), zero) << x << "," << y;
            }
}

TEST_F(GLTextureTest, LeavesLargeSidesAndPowersOfTwoAlone) {
    // The sides are judged separately: 127 grows to 128 next to a 256 that stays, and 3000 is kept
    // although it is not a power of two.
    const struct {
        int width, height, textureWidth, textureHeight;
    } cases[] = {{3000, 2048, 3000, 2048}, {256, 127, 256, 128}, {2047, 1, 2048, 1}, {64, 64, 64, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // An exact-size heap buffer, so that a read past it shows under the sanitizer.
        const Pixels source = Gradient(c.width, c.height, 4);
        GLTexture texture;
        texture.Create(source.data(), 4, c.width, c.height, 1.0f);
        ASSERT_NE(texture.GetHandle(), 0u);
        EXPECT_EQ(texture.GetTextureWidth(), c.textureWidth);
        EXPECT_EQ(texture.GetTextureHeight(), c.textureHeight);
        const Pixels t = ReadTextureLevel(texture.GetHandle(), 0, c.textureWidth, c.textureHeight);
        ASSERT_FALSE(t.empty());
        const int lastX = c.width - 1;
        const int lastY = c.height - 1;
        EXPECT_EQ(At(t, c.textureWidth, lastX, lastY),
                  (Pixels{static_cast<uint8_t>(lastX), static_cast<uint8_t>(lastY),
                          static_cast<uint8_t>(lastX + lastY), 255}));
        // True just for 256 x 127, where row 127 must repeat row 126.
        if (c.textureHeight > c.height) {
            EXPECT_EQ(At(t, c.textureWidth, 7, c.height), At(t, c.textureWidth, 7, lastY));
        }
    }
}

TEST_F(GLTextureTest, UploadsTightRgbRowsWhateverTheUnpackAlignment) {
    for (int side : {1, 2, 3}) {
        SCOPED_TRACE(side);
        // With alignment 4, GL expects rows to start at multiples of 4 bytes. Two RGB pixels take
        // 6, so the second row would be read from byte 8 instead of 6 unless the upload allows for
        // it. The setting must still be 4 afterwards, as checked below.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const Pixels source = Gradient(side, side, 3);
        GLTexture texture;
        texture.Create(source.data(), 2, side, side, 1.0f);
        const int padded = side == 3 ? 4 : side;
        const Pixels t = ReadTextureLevel(texture.GetHandle(), 0, padded, padded);
        ASSERT_FALSE(t.empty());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                EXPECT_EQ(At(t, padded, x, y), (Pixels{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                       static_cast<uint8_t>(x + y), 255}));
        EXPECT_FALSE(texture.HasAlpha());
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4);
    }
}

TEST_F(GLTextureTest, DownscalesByWholeFactors) {
    // 512 x 512 at factor 4 is a 128 x 128 texture that still reports source-pixel sizes.
    Pixels source(512 * 512 * 4);
    for (size_t i = 0; i < source.size(); i += 4) {
        const size_t pixel = i / 4;
        const uint8_t v = ((pixel % 512) % 4 < 2) ? 100 : 200; // blocks of 4 average to 150
        source[i] = source[i + 1] = source[i + 2] = v;
        source[i + 3] = 255;
    }
    GLTexture texture;
    texture.Create(source.data(), 4, 512, 512, 4.0f);
    // Reported sizes are texels times scale, 128 * 4 = 512, so they stay in source pixels whatever
    // the scale.
    EXPECT_EQ(texture.GetScale(), 4);
    EXPECT_EQ(texture.GetTextureWidth(), 512);
    EXPECT_EQ(texture.GetTextureHeight(), 512);
    EXPECT_EQ(texture.GetImageWidth(), 512);
    const Pixels t = ReadTextureLevel(texture.GetHandle(), 0, 128, 128);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(At(t, 128, 0, 0), (Pixels{150, 150, 150, 255}));
    EXPECT_EQ(At(t, 128, 127, 127), (Pixels{150, 150, 150, 255}));

    // Odd sizes at factor 2: 5 x 3 keeps 2 x 1 whole blocks and pads them to 2 x 1 (already powers of two).
    const Pixels odd = Gradient(5, 3, 3);
    GLTexture oddTexture;
    oddTexture.Create(odd.data(), 2, 5, 3, 2.0f);
    // 2 x 1 texels times 2: column 4 and row 2 of the source are dropped, and the reported size is
    // 4 x 2 rather than 5 x 3.
    EXPECT_EQ(oddTexture.GetTextureWidth(), 4);
    EXPECT_EQ(oddTexture.GetTextureHeight(), 2);
    const Pixels o = ReadTextureLevel(oddTexture.GetHandle(), 0, 2, 1);
    ASSERT_EQ(o.size(), 8u);
    EXPECT_EQ(At(o, 2, 0, 0), (Pixels{0, 0, 1, 255})); // mean of x 0-1, y 0-1
    EXPECT_EQ(At(o, 2, 1, 0), (Pixels{2, 0, 3, 255})); // mean of x 2-3, y 0-1 (2.5, 0.5, 3 truncated)

    // An image smaller than one block still gives one pixel: the mean of what there is.
    const Pixels tiny = Gradient(3, 3, 4);
    GLTexture tinyTexture;
    tinyTexture.Create(tiny.data(), 4, 3, 3, 4.0f);
    // 3 / 4 is 0 whole blocks, raised to one texel, which reports 1 * 4 = 4. Its value is the mean
    // over x and y from 0 to 2: 1, 1 and 2.
    EXPECT_EQ(tinyTexture.GetTextureWidth(), 4);
    EXPECT_EQ(ReadTextureLevel(tinyTexture.GetHandle(), 0, 1, 1), (Pixels{1, 1, 2, 255}));
}

// Colour and alpha means are taken over the pixels with non-zero alpha. In "two visible" red is
// (200 + 0) / 2 = 100, blue (0 + 100) / 2 = 50 and alpha (255 + 101) / 2 = 178: alpha selects
// pixels but does not weight them.
TEST(GLTextureSampleTest, AveragesOnlyVisiblePixelsInRgba) {
    const struct {
        const char* name;
        Pixels block; // 2 x 2
        Pixels expected;
    } cases[] = {
        {"one opaque red among transparent",
         {255, 0, 0, 255, 9, 9, 9, 0, 9, 9, 9, 0, 9, 9, 9, 0},
         {255, 0, 0, 255}},
        {"all transparent", {9, 9, 9, 0, 9, 9, 9, 0, 9, 9, 9, 0, 9, 9, 9, 0}, {0, 0, 0, 0}},
        {"two visible", {200, 0, 0, 255, 0, 0, 100, 101, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 0, 50, 178}},
        {"all opaque", {1, 2, 3, 255, 3, 4, 5, 255, 5, 6, 7, 255, 7, 8, 9, 255}, {4, 5, 6, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels out(4);
        GLTexture::SampleRGBA(c.block.data(), 2, 2, 0, 0, 2, out.data());
        EXPECT_EQ(out, c.expected);
    }
    // A block at the edge is cut: only column 2 of a 3 x 1 image.
    const Pixels row = {10, 10, 10, 255, 20, 20, 20, 255, 90, 80, 70, 255};
    Pixels out(4);
    // The position (2, 0) is in pixels, not blocks; a full block would also cover column 3 and row
    // 1, which do not exist.
    GLTexture::SampleRGBA(row.data(), 3, 1, 2, 0, 2, out.data());
    EXPECT_EQ(out, (Pixels{90, 80, 70, 255}));
}

TEST(GLTextureSampleTest, RgbTakesThePlainMean) {
    const Pixels block = {0, 0, 0, 10, 20, 30, 20, 40, 60, 30, 60, 91};
    Pixels out(3);
    GLTexture::SampleRGB(block.data(), 2, 2, 0, 0, 2, out.data());
    // Blue sums to 0 + 30 + 60 + 91 = 181, and 181 / 4 is cut to 45.
    EXPECT_EQ(out, (Pixels{15, 30, 45}));
    GLTexture::SampleRGB(block.data(), 2, 2, 1, 1, 1, out.data());
    EXPECT_EQ(out, (Pixels{30, 60, 91}));
}

TEST_F(GLTextureTest, UploadsWithLinearFiltersDefaultWrapAndTheRightFormat) {
    const Pixels rgba = {10, 20, 30, 40};
    GLTexture texture;
    texture.Create(rgba.data(), 4, 1, 1, 1.0f);
    const GLuint handle = texture.GetHandle();
    ASSERT_TRUE(glIsTexture(handle));
    // GL's own default minifying filter needs mipmap levels and would leave a texture without them
    // incomplete, so it has to be replaced.
    EXPECT_EQ(Parameter(handle, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(Parameter(handle, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(Parameter(handle, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(Parameter(handle, GL_TEXTURE_WRAP_T), GL_REPEAT);
    // Colours come back as passed, not multiplied by the alpha of 40.
    EXPECT_EQ(ReadTextureLevel(handle, 0, 1, 1), rgba);
    EXPECT_TRUE(texture.HasAlpha());

    texture.Release();
    EXPECT_EQ(texture.GetHandle(), 0u);
    EXPECT_FALSE(glIsTexture(handle));
    texture.Release(); // nothing left to delete
}

TEST_F(GLTextureTest, RefusesWhatItCannotUpload) {
    // Room for a 2 x 2 image but not for the too-wide row, so that case must be refused before its
    // pixels are read. Format 11 is what the pool tests get from a KTX file, yet Create does not
    // take it.
    const Pixels pixels(64, 7);
    const struct {
        const char* name;
        const void* data;
        int format, width, height;
    } cases[] = {
        {"null pixels", nullptr, 4, 2, 2},
        {"zero width", pixels.data(), 4, 0, 2},
        {"negative height", pixels.data(), 4, 2, -1},
        {"format 1", pixels.data(), 1, 2, 2},
        {"format 11", pixels.data(), 11, 2, 2},
        {"too wide", pixels.data(), 4, Engine::Image::kMaxSide + 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GLTexture texture;
        texture.Create(c.data, c.format, c.width, c.height, 1.0f);
        EXPECT_EQ(texture.GetHandle(), 0u);
    }
    // A scale below 1 counts as 1.
    GLTexture texture;
    texture.Create(pixels.data(), 4, 2, 2, 0.25f);
    EXPECT_NE(texture.GetHandle(), 0u);
    EXPECT_EQ(texture.GetScale(), 1);
    EXPECT_EQ(texture.GetTextureWidth(), 2);
}

TEST_F(GLTextureTest, InvalidateForgetsTheNameWithoutDeletingIt) {
    const Pixels pixels(16, 1);
    GLuint handle = 0;
    {
        GLTexture texture;
        texture.Create(pixels.data(), 4, 2, 2, 1.0f);
        handle = texture.GetHandle();
        // The handle is 0 when the destructor runs at the end of this block, so the destructor has
        // no name to delete.
        texture.Invalidate();
        EXPECT_EQ(texture.GetHandle(), 0u);
    }
    EXPECT_TRUE(glIsTexture(handle));
    glDeleteTextures(1, &handle);
}

TEST(GLTextureFormatTest, HasAlphaExactlyForTheAlphaCodes) {
    for (int code = 0; code <= 21; ++code) {
        GLTexture texture;
        texture.Adopt(0, code, 1, 1);
        const bool alpha = code == 4 || code == 13 || code == 15 || code == 17 || code == 18 || code == 19;
        EXPECT_EQ(texture.HasAlpha(), alpha) << code;
    }
}

} // namespace
