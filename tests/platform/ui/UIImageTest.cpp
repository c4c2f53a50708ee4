/*
 * Builds small single-colour PNG and JPEG files in memory and checks what UIImage makes of them.
 * The two helpers encode pixels to bytes, which one test decodes, compares and encodes again as
 * JPEG, while the other damages them and expects an empty optional instead of a picture. No state
 * is shared between the tests.
 */
#include "platform/ui/UIImage.h"

#include "devworld/JPEGWriter.h"
#include "devworld/PNGWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using Platform::UIImage;
using Bytes = std::vector<std::uint8_t>;

Bytes UIImagePng(int width, int height) {
    TestSupport::PNGWriter writer;
    writer.width = width;
    writer.height = height;
    // Colour type 6 is RGBA, hence four samples for each pixel below.
    writer.colorType = 6;
    for (int i = 0; i < width * height; ++i) {
        writer.samples.insert(writer.samples.end(), {200, 100, 50, 255});
    }
    const std::string png = writer.Encode();
    return Bytes(png.begin(), png.end());
}

Bytes UIImageJpeg(int width, int height) {
    TestSupport::JPEGWriter writer;
    writer.width = width;
    writer.height = height;
    writer.pixels.assign(static_cast<std::size_t>(width) * height * 3, 120);
    const std::string jpeg = writer.Encode();
    return Bytes(jpeg.begin(), jpeg.end());
}

TEST(UIImageTest, PngAndJpegDecodeAndJpegEncodesAtAQuality) {
    const auto png = UIImage::FromData(UIImagePng(5, 3));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->GetWidth(), 5);
    EXPECT_EQ(png->GetHeight(), 3);
    // PNG is lossless, so the first pixel must come back exactly.
    EXPECT_EQ((Bytes{png->GetPixels().begin(), png->GetPixels().begin() + 4}), (Bytes{200, 100, 50, 255}));
    const auto jpeg = UIImage::FromData(UIImageJpeg(9, 4));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->GetWidth(), 9);
    EXPECT_EQ(jpeg->GetHeight(), 4);

    const Bytes low = png->JPEGRepresentation(0.1);
    const Bytes high = png->JPEGRepresentation(1.0);
    ASSERT_FALSE(low.empty());
    // The added 1 lets both sizes be equal, as they may be for so small a flat picture.
    EXPECT_LT(low.size(), high.size() + 1);
    const auto again = UIImage::FromData(high);
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(again->GetWidth(), 5);
    ASSERT_FALSE(again->GetPixels().empty());
    // JPEG is lossy, so red may drift from 200, but by no more than 8.
    EXPECT_NEAR(again->GetPixels()[0], 200, 8);
}

TEST(UIImageTest, FaultyBytesAnswerNone) {
    const Bytes png = UIImagePng(6, 6);
    const Bytes jpeg = UIImageJpeg(16, 16);
    // Eight bytes are just the PNG signature; cutting 20 removes the 12-byte end chunk and part of
    // what precedes it.
    std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"png header only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut", Bytes(png.begin(), png.end() - 20)},
        {"jpeg start only", Bytes{0xFF, 0xD8, 0xFF, 0xE0}},
        {"jpeg cut in the header", Bytes(jpeg.begin(), jpeg.begin() + 30)},
    };
    Bytes corrupt = png;
    corrupt[20] ^= 0xFF; // the header chunk's CRC no longer fits
    cases.push_back({"png corrupt header", corrupt});
    for (const auto& [name, bytes] : cases) {
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size() + 1]);
        // An empty vector's data() may be null, which memcpy must not be given.
        if (!bytes.empty()) {
            std::memcpy(exact.get(), bytes.data(), bytes.size());
        }
        EXPECT_FALSE(UIImage::FromData(exact.get(), bytes.size()).has_value()) << name;
    }
    // 2 x 2 pixels at four bytes need 16, so 15 is one short; a zero width is refused even though
    // no bytes would match it.
    EXPECT_FALSE(UIImage::FromPixels(2, 2, Bytes(15)).has_value());
    EXPECT_FALSE(UIImage::FromPixels(0, 2, Bytes{}).has_value());
}

} // namespace
