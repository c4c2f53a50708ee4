/*
 * Checks how PVRLoader reads the layout of a PVR file and how it behaves when the texture cannot
 * be created. The parse tests need no GL: Chain builds a square mip chain with PVRWriter, Parse
 * hands the encoded bytes to PVRLoader::Parse, and the resulting levels, offsets and formats are
 * compared with worked values. The last test runs on a GL context from GLTest and loads real files
 * from a temporary directory.
 */
#include "engine/render/PVRLoader.h"
#include "tests/support/GLTest.h"
#include "tests/support/PVRWriter.h"
#include "devworld/TempDir.h"

#include <GLES2/gl2.h>

#include <functional>
#include <vector>

namespace {

using TestSupport::PVRWriter;

// Pixel formats 0 and 1 get data at 2 bits per pixel, all others at 4. The data has to match the
// format and level count, or the parser would refuse the file for its size before reaching what a
// test is about.
PVRWriter Chain(uint32_t side, uint64_t pixelFormat, uint32_t levels) {
    PVRWriter w;
    w.width = w.height = side;
    w.pixelFormat = pixelFormat;
    w.mipCount = levels;
    w.data = PVRWriter::ChainData(side, side, pixelFormat < 2 ? 2 : 4, levels);
    return w;
}

// The layout is written through the pointer, so one Layout can serve several calls in a row, as in
// the first test.
bool Parse(const std::string& bytes, PVRLoader::Layout* layout) {
    return PVRLoader::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), layout);
}

std::vector<uint32_t> LevelSizes(const PVRLoader::Layout& layout) {
    std::vector<uint32_t> sizes;
    for (const PVRLoader::Level& level : layout.levels)
        sizes.push_back(level.size);
    return sizes;
}

// A level takes width * height * bits / 8 bytes, but never less than 32. At 4 bits, 256x256 gives
// 32768 and 8x8 gives exactly 32, while 4x4 would give 8 and is raised to 32. At 2 bits, 256x256
// gives 16384.
TEST(PVRLoaderParseTest, SizesEachLevelWithA32ByteFloor) {
    PVRLoader::Layout layout;
    ASSERT_TRUE(Parse(Chain(256, 2, 1).Encode(), &layout));
    EXPECT_EQ(LevelSizes(layout), (std::vector<uint32_t>{32768}));

    ASSERT_TRUE(Parse(Chain(256, 2, 9).Encode(), &layout));
    ASSERT_EQ(LevelSizes(layout), (std::vector<uint32_t>{32768, 8192, 2048, 512, 128, 32, 32, 32, 32}));
    EXPECT_EQ(layout.levels[8].width, 1u);
    // Offsets count from the start of the file, so level 0 follows the 52-byte header and level 1
    // begins where level 0 ends.
    EXPECT_EQ(layout.levels[0].offset, 52u);
    EXPECT_EQ(layout.levels[1].offset, 52u + 32768u);

    ASSERT_TRUE(Parse(Chain(256, 0, 2).Encode(), &layout));
    EXPECT_EQ(LevelSizes(layout), (std::vector<uint32_t>{16384, 4096}));

    // A mip count of 0 still reads level 0.
    ASSERT_TRUE(Parse(Chain(8, 3, 0).Encode() + std::string(32, '\0'), &layout));
    EXPECT_EQ(LevelSizes(layout), (std::vector<uint32_t>{32}));
}

// The codes follow the pixel format in order, as 14 plus its value, but the GL formats do not: 0
// maps to 0x8C01 and 2 to 0x8C00. The GL value therefore cannot be worked out by adding an offset.
TEST(PVRLoaderParseTest, MapsPixelFormatsToGLFormatsAndCodes) {
    const struct {
        uint64_t pixelFormat;
        unsigned glFormat;
        int code;
    } cases[] = {{0, 0x8C01, 14}, {1, 0x8C03, 15}, {2, 0x8C00, 16}, {3, 0x8C02, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelFormat);
        PVRLoader::Layout layout;
        ASSERT_TRUE(Parse(Chain(16, c.pixelFormat, 1).Encode(), &layout));
        EXPECT_EQ(layout.glFormat, c.glFormat);
        EXPECT_EQ(layout.format, c.code);
    }
}

TEST(PVRLoaderParseTest, SkipsTheMetadata) {
    PVRWriter w = Chain(16, 2, 1);
    w.metadata = std::string(12, 'm');
    PVRLoader::Layout layout;
    ASSERT_TRUE(Parse(w.Encode(), &layout));
    ASSERT_EQ(layout.levels.size(), 1u);
    // The 52-byte header plus 12 bytes of metadata puts the first level at 64.
    EXPECT_EQ(layout.levels[0].offset, 64u);
    EXPECT_EQ(layout.width, 16u);
}

TEST(PVRLoaderParseTest, RefusesForeignAndShortFiles) {
    struct Case {
        const char* name;
        // Changes a field before encoding, while cut shortens the finished bytes. An empty
        // function means that step is skipped.
        std::function<void(PVRWriter&)> change;
        std::function<void(std::string&)> cut;
    };
    const Case cases[] = {
        {"pixel format 4", [](PVRWriter& w) { w.pixelFormat = 4; }, nullptr},
        {"pixel format with channel bits", [](PVRWriter& w) { w.pixelFormat = 0x0808080861626772ull; },
         nullptr},
        {"bad magic", [](PVRWriter& w) { w.version = 0x50565203; }, nullptr},
        {"header cut", nullptr, [](std::string& b) { b.resize(51); }},
        {"level data past the end", nullptr, [](std::string& b) { b.resize(b.size() - 1); }},
        {"metadata past the end",
         [](PVRWriter& w) {
             // Header and metadata would end at byte 56, but the cut leaves 54, so the file stops
             // inside the metadata. The level data is cleared so that nothing follows it.
             w.metadata = std::string(4, 'm');
             w.data.clear();
         },
         [](std::string& b) { b.resize(54); }},
        {"zero width", [](PVRWriter& w) { w.width = 0; }, nullptr},
        {"too tall", [](PVRWriter& w) { w.height = 8193; }, nullptr},
        {"more levels than the chain has", [](PVRWriter& w) { w.mipCount = 6; }, nullptr},
        {"cube map", [](PVRWriter& w) { w.faces = 6; }, nullptr},
        {"volume", [](PVRWriter& w) { w.depth = 2; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This base file is valid: 16, 8, 4, 2 and 1 make five levels, which is why a mip count of
        // 6 is one too many. Each case then breaks it in one way.
        PVRWriter w = Chain(16, 2, 5);
        if (c.change)
            c.change(w);
        std::string bytes = w.Encode();
        if (c.cut)
            c.cut(bytes);
        PVRLoader::Layout layout;
        EXPECT_FALSE(Parse(bytes, &layout));
    }
    PVRLoader::Layout layout;
    EXPECT_FALSE(PVRLoader::Parse(nullptr, 0, &layout));
}

using PVRLoaderTest = TestSupport::GLTest;

// Mesa has no PVRTC, so a well-formed file fails there, cleanly.
TEST_F(PVRLoaderTest, FailsCleanlyWithoutPVRTC) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(extensions, nullptr);
    // Where the extension exists the load could succeed, so the expectations below would not
    // apply.
    if (std::string(extensions).find("GL_IMG_texture_compression_pvrtc") != std::string::npos)
        GTEST_SKIP() << "this GL has PVRTC";
    TestSupport::TempDir dir;
    GLuint before = 0;
    // This name marks the position before the load. With names handed out in sequence, one still
    // held by the loader would make the next name before + 2.
    glGenTextures(1, &before);
    PVRLoader loader(dir.Write("a.pvr", Chain(64, 3, 7).Encode()).c_str());
    EXPECT_FALSE(loader.GetTexture());
    EXPECT_EQ(loader.GetFormat(), 20);
    // No texture name was taken in between.
    GLuint after = 0;
    glGenTextures(1, &after);
    EXPECT_EQ(after, before + 1);
    // A GL error stays pending until it is read, so one left by the loader would surface here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);

    PVRLoader missing(dir.File("missing.pvr").c_str());
    EXPECT_FALSE(missing.GetTexture());
}

} // namespace
