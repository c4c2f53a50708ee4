/*
 * Decodes small PNG files built in memory and compares the resulting pixels, size, format and row
 * pitch with hand-worked values. Make fills a PNGWriter, the fixture writes the encoded bytes into
 * a temporary directory, and PNGLoader decodes that file in its constructor. TightPixels then
 * strips the row padding so that results compare as plain byte lists. The remaining tests cover
 * the handover to an Image, the row order, and files that must leave the loader without pixels.
 */
#include "engine/render/PNGLoader.h"
#include "devworld/PNGWriter.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::PNGWriter;
using Pixels = std::vector<uint8_t>;

// Samples are listed row by row, one value per channel, or one palette index per pixel for colour
// type 3. A 2x2 RGB image therefore takes 12 samples and a 2x2 palette image takes 4. Palette,
// transparency and interlacing are left for the caller to set.
PNGWriter Make(int colorType, int bitDepth, std::vector<uint16_t> samples, int width = 2, int height = 2) {
    PNGWriter w;
    w.width = width;
    w.height = height;
    w.colorType = colorType;
    w.bitDepth = bitDepth;
    w.samples = std::move(samples);
    return w;
}

// The decoded pixels without the row padding.
Pixels TightPixels(const PNGLoader& loader) {
    // Format 4 means four bytes per pixel and anything else is read as three. Call this only after
    // checking that GetPixels is not null, because the loop reads through that pointer.
    const int channels = loader.GetFormat() == 4 ? 4 : 3;
    Pixels out;
    for (uint32_t y = 0; y < loader.GetHeight(); ++y) {
        // Rows start a full pitch apart, but only width times channels bytes of each are copied. A
        // 2-pixel RGB row gives 6 bytes, and the padding behind it is skipped.
        const uint8_t* row = loader.GetPixels() + loader.GetRowPitch() * y;
        out.insert(out.end(), row, row + loader.GetWidth() * channels);
    }
    return out;
}

// Each test gets its own temporary directory, so file names may repeat between tests.
class PNGLoaderTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) { return m_dir.Write(name, bytes); }
    TestSupport::TempDir m_dir;
};

TEST_F(PNGLoaderTest, DecodesEveryColourTypeAndDepthTo8BitRgbOrRgba) {
    PNGWriter palette = Make(3, 8, {0, 1, 2, 1});
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // The copies share their indices and colours with the 8-bit palette, so the expected pixels
    // stay the same and only the packing of the indices differs.
    PNGWriter palette2 = palette;
    palette2.bitDepth = 2;
    PNGWriter paletteAlpha = palette;
    paletteAlpha.transparency = {0, 128}; // entry 2 has no alpha: opaque
    PNGWriter paletteAlpha4 = paletteAlpha;
    paletteAlpha4.bitDepth = 4;
    // The transparency colour matches whole pixels: the first and third equal 10, 20, 30 and get
    // alpha 0, the other two get 255. Having a key is also what turns the expected format from 2
    // into 4.
    PNGWriter rgbKey = Make(2, 8, {10, 20, 30, 1, 2, 3, 10, 20, 30, 4, 5, 6});
    rgbKey.transparency = {10, 20, 30};
    // For 16-bit images the key is given at 16 bits too, while the expected pixels hold only the
    // high bytes, so 0x0A00 comes out as 10.
    PNGWriter rgb16Key = Make(2, 16, {0x0A00, 0x1400, 0x1E00, 0x0100, 0x0200, 0x0300, 0, 0, 0, 0, 0, 0});
    rgb16Key.transparency = {0x0A00, 0x1400, 0x1E00};
    PNGWriter greyKey = Make(0, 8, {7, 8, 9, 7});
    greyKey.transparency = {7};
    // A side of 9 goes one past the 8x8 interlacing pattern, so the passes also have to handle a
    // partial block. The 243 samples all stay below 251, which gives each its own value and makes
    // any misplaced byte visible.
    PNGWriter interlaced = Make(2, 8, {}, 9, 9);
    Pixels interlacedExpected;
    for (int i = 0; i < 9 * 9 * 3; ++i) {
        interlaced.samples.push_back(static_cast<uint16_t>(i % 251));
        interlacedExpected.push_back(static_cast<uint8_t>(i % 251));
    }
    interlaced.interlaced = true;

    struct Case {
        const char* name;
        PNGWriter writer;
        int format;
        Pixels expected;
    };
    // Grey samples below 8 bits are stretched to the full range: 1 of 3 gives 85 at 2 bits, and 5
    // of 15 gives 85 at 4 bits. Samples of 16 bits keep their high byte without rounding, so
    // 0x00FF becomes 0 and 0x04FF becomes 4. Grey is repeated over three channels.
    const Case cases[] = {
        {"grey 1 bit", Make(0, 1, {0, 1, 1, 0}), 2, {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0}},
        {"grey 2 bits", Make(0, 2, {0, 1, 2, 3}), 2, {0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}},
        {"grey 4 bits", Make(0, 4, {0, 5, 10, 15}), 2, {0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}},
        {"grey 8 bits", Make(0, 8, {1, 2, 3, 4}), 2, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
        {"grey 16 bits",
         Make(0, 16, {0x1234, 0xFF00, 0x00FF, 0x8080}),
         2,
         {0x12, 0x12, 0x12, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x80, 0x80}},
        {"grey with alpha",
         Make(4, 8, {50, 128, 60, 0, 70, 255, 80, 1}),
         4,
         {50, 50, 50, 128, 60, 60, 60, 0, 70, 70, 70, 255, 80, 80, 80, 1}},
        {"grey with alpha 16 bits",
         Make(4, 16, {0x3200, 0x80FF, 0, 0, 0xFFFF, 0xFFFF, 0x0100, 0x0200}),
         4,
         {0x32, 0x32, 0x32, 0x80, 0, 0, 0, 0, 255, 255, 255, 255, 1, 1, 1, 2}},
        {"grey with tRNS", greyKey, 4, {7, 7, 7, 0, 8, 8, 8, 255, 9, 9, 9, 255, 7, 7, 7, 0}},
        {"RGB 8 bits",
         Make(2, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         2,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"RGB 16 bits",
         Make(2, 16, {0x0100, 0x0200, 0x0300, 0x04FF, 0x0500, 0x0600, 0, 0, 0, 0xFFFF, 0, 0}),
         2,
         {1, 2, 3, 4, 5, 6, 0, 0, 0, 255, 0, 0}},
        {"RGB with tRNS", rgbKey, 4, {10, 20, 30, 0, 1, 2, 3, 255, 10, 20, 30, 0, 4, 5, 6, 255}},
        {"RGB 16 bits with tRNS", rgb16Key, 4, {10, 20, 30, 0, 1, 2, 3, 255, 0, 0, 0, 255, 0, 0, 0, 255}},
        {"RGBA 8 bits",
         Make(6, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
         4,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"RGBA 16 bits",
         Make(6, 16, {0x0100, 0x0200, 0x0300, 0x0400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF}),
         4,
         {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255}},
        {"palette", palette, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0}},
        {"palette 2 bits", palette2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0}},
        {"palette with tRNS",
         paletteAlpha,
         4,
         {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 0, 255, 0, 128}},
        {"palette 4 bits with tRNS",
         paletteAlpha4,
         4,
         {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 0, 255, 0, 128}},
        {"interlaced", interlaced, 2, interlacedExpected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.writer.Encode();
        // Separates a failed encode from a failed decode; otherwise an empty file would look like
        // a loader error.
        ASSERT_FALSE(bytes.empty());
        // The path is a temporary string that lives only until the constructor returns, so all
        // file access has to happen inside it.
        PNGLoader loader(Write("image.png", bytes).c_str(), false);
        ASSERT_NE(loader.GetPixels(), nullptr);
        EXPECT_EQ(loader.GetFormat(), c.format);
        EXPECT_EQ(loader.GetWidth(), static_cast<uint32_t>(c.writer.width));
        EXPECT_EQ(loader.GetHeight(), static_cast<uint32_t>(c.writer.height));
        EXPECT_EQ(loader.GetRowPitch() % 4, 0u);
        EXPECT_EQ(TightPixels(loader), c.expected);
    }
}

// A row of 5 RGB pixels is 15 bytes, padded to a pitch of 16 in the loader. The image from ToImage
// drops that byte again: 15 * 3 rows = 45 bytes. Samples count up from 0 to 44, so a padding byte
// left in would shift every value after the first row.
TEST_F(PNGLoaderTest, PadsRowsToFourBytesAndHandsOverTightRows) {
    std::vector<uint16_t> samples;
    for (int i = 0; i < 5 * 3 * 3; ++i)
        samples.push_back(static_cast<uint16_t>(i));
    PNGLoader loader(Write("wide.png", Make(2, 8, samples, 5, 3).Encode()).c_str(), false);
    ASSERT_NE(loader.GetPixels(), nullptr);
    EXPECT_EQ(loader.GetRowPitch(), 16u);
    Engine::PointerTo<Engine::Image> image = loader.ToImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetFormat(), 2);
    EXPECT_EQ(image->GetWidth(), 5);
    EXPECT_EQ(image->GetHeight(), 3);
    EXPECT_EQ(image->GetMipCount(), 1);
    ASSERT_EQ(image->GetDataSize(), 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(image->GetPixels()[i], i) << i;
}

// With true as the second argument the rows come out in reverse, so the grey rows 1, 2, 3 are
// stored as 3, 2, 1. The pixels within a row are all equal, so only the vertical order is tested.
TEST_F(PNGLoaderTest, BottomUpStoresTheLastRowFirst) {
    const std::string path = Write("rows.png", Make(0, 8, {1, 1, 2, 2, 3, 3}, 2, 3).Encode());
    PNGLoader loader(path.c_str(), true);
    ASSERT_NE(loader.GetPixels(), nullptr);
    EXPECT_EQ(TightPixels(loader), (Pixels{3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1}));
}

TEST_F(PNGLoaderTest, FailsWithoutAnImageOnBadFiles) {
    std::vector<uint16_t> samples(64 * 64 * 3);
    uint32_t noise = 12345; // noise compresses poorly, so the image data is most of the file
    for (uint16_t& sample : samples) {
        // Unsigned arithmetic wraps at 32 bits, and the shift keeps the top 8 bits, so every
        // sample fits the 8-bit depth. The fixed start value makes the file the same on each run.
        noise = noise * 1103515245u + 12345u;
        sample = static_cast<uint16_t>(noise >> 24);
    }
    const std::string good = Make(2, 8, samples, 64, 64).Encode();
    // Guards the half-length case below: the file must be large enough for its middle to fall in
    // the image data and not in the headers.
    ASSERT_GT(good.size(), 1000u);
    std::string badCrc = good;
    // The signature takes 8 bytes, the chunk length and type 4 each, and the IHDR data 13, so the
    // CRC starts at byte 29. Flipping one bit leaves the header fields themselves intact.
    badCrc[29] ^= 0x01; // inside the IHDR CRC
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"no signature", "GIF89a" + good.substr(6)},
        {"cut in the image data", good.substr(0, good.size() / 2)},
        {"only the signature", good.substr(0, 8)},
        {"header CRC broken", badCrc},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNGLoader loader(Write("bad.png", c.bytes).c_str(), false);
        EXPECT_EQ(loader.GetPixels(), nullptr);
        // A failed load reports format 20, which differs from both formats a successful decode
        // gives here, and ToImage then returns an empty pointer.
        EXPECT_EQ(loader.GetFormat(), 20);
        EXPECT_FALSE(loader.ToImage());
    }
    PNGLoader missing(m_dir.File("missing.png").c_str(), false);
    EXPECT_EQ(missing.GetPixels(), nullptr);
    // A path that exists but names a directory must fail in the same way as a missing file.
    PNGLoader directory(m_dir.Path().c_str(), false);
    EXPECT_EQ(directory.GetPixels(), nullptr);
}

TEST_F(PNGLoaderTest, RefusesImagesAboveTheMaximumSide) {
    // One pixel wide and one bit deep, so the height is the only thing out of range, by exactly
    // one.
    PNGWriter tall = Make(0, 1, {}, 1, Engine::Image::kMaxSide + 1);
    PNGLoader loader(Write("tall.png", tall.Encode()).c_str(), false);
    EXPECT_EQ(loader.GetPixels(), nullptr);
}

} // namespace
