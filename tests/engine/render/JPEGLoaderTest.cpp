/*
 * Checks JPEGLoader from the outside: encode a small image, write it to a temporary directory,
 * construct a loader on the path and look at what it decoded. FlatJPEG makes the images and
 * ExpectNear compares pixels with a tolerance, since JPEG coding is lossy. One group of checks
 * covers pixel layout and row order; the other covers input that can't be decoded or opened, where
 * the loader must end with null pixels. The open-failure test changes the descriptor limit, log
 * level and log sink of the whole process, so it has to put them back before it ends.
 */
#include "engine/render/JPEGLoader.h"
#include "platform/log/Log.h"
#include "devworld/JPEGWriter.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using TestSupport::JPEGWriter;

// A flat image compresses without loss of the colour worth mentioning.
JPEGWriter FlatJPEG(int components, std::vector<uint8_t> colour, int width = 16, int height = 8) {
    JPEGWriter w;
    w.width = width;
    w.height = height;
    w.components = components;
    // One copy of colour is appended per pixel, so colour needs exactly as many entries as
    // components. An RGB image of 16 x 8 ends up with 128 * 3 = 384 bytes.
    for (int i = 0; i < width * height; ++i)
        w.pixels.insert(w.pixels.end(), colour.begin(), colour.end());
    return w;
}

// The number of channels compared comes from expected, so pixel must point at no fewer readable
// bytes than that.
void ExpectNear(const uint8_t* pixel, const std::vector<uint8_t>& expected) {
    for (size_t c = 0; c < expected.size(); ++c)
        EXPECT_NEAR(pixel[c], expected[c], 2) << "channel " << c;
}

class JPEGLoaderTest : public testing::Test {
protected:
    TestSupport::TempDir m_dir;
};

TEST_F(JPEGLoaderTest, DecodesGreyRgbAndCmyk) {
    struct Case {
        const char* name;
        JPEGWriter writer;
        int format;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"grey", FlatJPEG(1, {90}), 2, {90, 90, 90}},
        {"RGB", FlatJPEG(3, {200, 40, 120}), 2, {200, 40, 120}},
        {"CMYK", FlatJPEG(4, {10, 120, 200, 30}), 4, {10, 120, 200, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JPEGLoader loader(m_dir.Write("image.jpg", c.writer.Encode()).c_str(), false);
        ASSERT_NE(loader.GetPixels(), nullptr);
        // The last pixel is read below: the size and format must be right first.
        ASSERT_EQ(loader.GetFormat(), c.format);
        ASSERT_EQ(loader.GetWidth(), 16);
        ASSERT_EQ(loader.GetHeight(), 8);
        const int bytesPerPixel = c.format == 4 ? 4 : 3;
        ExpectNear(loader.GetPixels(), c.expected);
        // The last of 128 pixels starts at byte 127 * 3 = 381, or 127 * 4 = 508 for format 4.
        // Reading it shows that the buffer is filled to its end.
        ExpectNear(loader.GetPixels() + (16 * 8 - 1) * bytesPerPixel, c.expected);
        if (c.format == 2) {
            // Grey comes out with equal channels.
            const uint8_t* p = loader.GetPixels() + 5 * 3;
            if (c.writer.components == 1) {
                EXPECT_EQ(p[0], p[1]);
                EXPECT_EQ(p[1], p[2]);
            }
        }
        Engine::PointerTo<Engine::Image> image = loader.ToImage();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetFormat(), c.format);
        EXPECT_EQ(image->GetDataSize(), 16 * 8 * bytesPerPixel);
        EXPECT_EQ(std::vector<uint8_t>(image->GetPixels(), image->GetPixels() + image->GetDataSize()),
                  std::vector<uint8_t>(loader.GetPixels(), loader.GetPixels() + image->GetDataSize()));
    }
}

TEST_F(JPEGLoaderTest, KeepsRowOrderOrReversesIt) {
    // The top 8 x 8 block light, the bottom one dark.
    JPEGWriter w = FlatJPEG(1, {0}, 8, 16);
    // With one component and a width of 8, the first 64 bytes are rows 0 to 7. The edge falls on a
    // JPEG block boundary, so light and dark never share a block and don't bleed into each other.
    for (size_t i = 0; i < 8 * 8; ++i)
        w.pixels[i] = 250;
    const std::string path = m_dir.Write("rows.jpg", w.Encode());
    JPEGLoader topFirst(path.c_str(), false);
    JPEGLoader bottomFirst(path.c_str(), true);
    ASSERT_NE(topFirst.GetPixels(), nullptr);
    ASSERT_NE(bottomFirst.GetPixels(), nullptr);
    EXPECT_GT(topFirst.GetPixels()[0], 240);
    EXPECT_LT(bottomFirst.GetPixels()[0], 10);
    for (int y = 0; y < 16; ++y) {
        const uint8_t* a = topFirst.GetPixels() + y * 8 * 3;
        // Row y of one image must equal row 15 - y of the other; row 0 is matched with row 15, at
        // byte 15 * 24 = 360. A row is 8 pixels of 3 bytes, hence the 24 below.
        const uint8_t* b = bottomFirst.GetPixels() + (15 - y) * 8 * 3;
        EXPECT_EQ(std::vector<uint8_t>(a, a + 24), std::vector<uint8_t>(b, b + 24)) << y;
    }
}

TEST_F(JPEGLoaderTest, FailsOnDamagedFilesAndOnAnErrorAfterTheRows) {
    const std::string good = FlatJPEG(3, {1, 2, 3}).Encode();
    // lateError cuts off the last two bytes as the end marker, so the encoder's output must really
    // end in one.
    ASSERT_EQ(good.substr(good.size() - 2), "\xFF\xD9");
    // A second frame header where the end marker should be: libjpeg raises an error only once every row
    // has been read, in jpeg_finish_decompress.
    const size_t sof = good.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // The segment's length field is big-endian and counts its own two bytes but not the two of the
    // marker, hence the + 2. For three components that is 17 + 2 = 19 bytes.
    const size_t sofLength =
        (static_cast<uint8_t>(good[sof + 2]) << 8 | static_cast<uint8_t>(good[sof + 3])) + 2;
    const std::string lateError = good.substr(0, good.size() - 2) + good.substr(sof, sofLength) + "\xFF\xD9";
    std::string damagedHeader = good;
    damagedHeader[sof + 4] = 0x0C; // 12-bit precision in a baseline frame
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a JPEG", "plain text"},
        {"damaged header", damagedHeader},
        {"header cut", good.substr(0, 20)},
        {"error after the rows", lateError},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JPEGLoader loader(m_dir.Write("bad.jpg", c.bytes).c_str(), false);
        EXPECT_EQ(loader.GetPixels(), nullptr);
        // A failed load reports format 20, along with null pixels and a null image.
        EXPECT_EQ(loader.GetFormat(), 20);
        EXPECT_FALSE(loader.ToImage());
    }
}

TEST_F(JPEGLoaderTest, ReportsAnExistingFileThatCannotBeOpened) {
    const std::string path = m_dir.Write("locked.jpg", FlatJPEG(3, {1, 2, 3}).Encode());
    std::vector<std::string> logged;
    Platform::SetLogSink([&](Platform::LogLevel, const char* tag, const char* message) {
        logged.push_back(std::string(tag) + ": " + message);
    });
    const Platform::LogLevel savedLevel = Platform::GetLogLevel();
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    // Running out of descriptors makes fopen fail whoever runs the test (root reads any file).
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    // dup returns the lowest free descriptor, which is closed again at once; only its number is
    // wanted.
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit limited = saved;
    // The limit is one above the highest number allowed. If 0 to 4 are open, dup gave 5, and a
    // limit of 5 leaves nothing for fopen. Only the soft limit drops, so it can be raised again
    // without privileges.
    limited.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limited);
    // The result is kept in a bool so that the limit is restored before any expectation runs, as
    // reporting a failure may itself need a descriptor.
    const bool decoded = JPEGLoader(path.c_str(), false).GetPixels() != nullptr;
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(logged, std::vector<std::string>{"JPEG: can't open " + path});

    // A missing file says nothing.
    logged.clear();
    JPEGLoader missing(m_dir.File("missing.jpg").c_str(), false);
    EXPECT_EQ(logged, std::vector<std::string>{});
    EXPECT_EQ(missing.GetPixels(), nullptr);
    Platform::SetLogLevel(savedLevel);
    // The sink refers to the local vector logged, so it must be removed before that goes out of
    // scope.
    Platform::SetLogSink(nullptr);
}

} // namespace
