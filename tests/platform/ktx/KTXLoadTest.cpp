/*
 * Passes encoded KTX files to KTXLoadTextureM on a real GL context and reads the texels back to
 * compare them with what was written. Load gathers all of the loader's outputs in one Loaded
 * value, and the tests delete the textures they get. Beside the pixels they check what the loader
 * leaves behind in GL: the texture binding, the unpack alignment and the error flag.
 */
#include "platform/ktx/KTXLoad.h"
#include "tests/support/GLTest.h"
#include "devworld/KTXWriter.h"
#include "tests/support/TextureReadback.h"

#include <GLES2/gl2.h>

namespace {

using Platform::KTXDimensions;
using Platform::KTXLoadTextureM;
using Platform::KTXResult;
using TestSupport::KTXWriter;
using TestSupport::ReadTextureLevel;

using KTXLoadTest = TestSupport::GLTest;

// Gives count RGBA pixels of rising byte values. Seeds 0, 100 and 200 with 16, 4 and 1 pixels
// cover 0-63, 100-115 and 200-203; the ranges do not overlap, so swapped levels cannot compare
// equal.
std::string Texels(int count, uint8_t seed) {
    std::string out;
    for (int i = 0; i < count * 4; ++i)
        out.push_back(static_cast<char>(seed + i));
    return out;
}

// The texture starts at 0, so a 0 after a refused file means that the loader gave out no name,
// whether it wrote one or left the field alone.
struct Loaded {
    KTXResult result = KTXResult::InvalidValue;
    GLuint texture = 0;
    GLenum target = 0;
    KTXDimensions dimensions;
    bool mipmapped = false;
    GLenum glError = GL_NO_ERROR;
};

Loaded Load(const std::string& bytes) {
    Loaded l;
    l.result = KTXLoadTextureM(bytes.data(), bytes.size(), &l.texture, &l.target, &l.dimensions, &l.mipmapped,
                               &l.glError);
    return l;
}

TEST_F(KTXLoadTest, UploadsEveryLevelOfAnRgbaFile) {
    KTXWriter w;
    w.width = 4;
    w.height = 4;
    w.levels = {Texels(16, 0), Texels(4, 100), Texels(1, 200)};
    w.keyValueData = std::string(8, '\0');
    const Loaded l = Load(w.Encode());
    ASSERT_EQ(l.result, KTXResult::Success);
    EXPECT_TRUE(glIsTexture(l.texture));
    EXPECT_EQ(l.target, static_cast<GLenum>(GL_TEXTURE_2D));
    EXPECT_EQ(l.dimensions.width, 4);
    EXPECT_EQ(l.dimensions.height, 4);
    EXPECT_TRUE(l.mipmapped);
    const int sides[] = {4, 2, 1};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const std::vector<uint8_t> pixels = ReadTextureLevel(l.texture, level, sides[level], sides[level]);
        EXPECT_EQ(std::string(pixels.begin(), pixels.end()), w.levels[static_cast<size_t>(level)]);
    }
    // Starts at -1 so that a query that writes nothing is not taken for "no texture bound".
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    glDeleteTextures(1, &l.texture);
}

TEST_F(KTXLoadTest, ReadsRgbRowsPaddedToFourBytesAndKeepsTheUnpackAlignment) {
    // 3 RGB pixels are 9 bytes, stored as 12.
    std::string level;
    // Every pixel tells its place: the one at x = 2, y = 1 is 12, 101, 202.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            level += {static_cast<char>(10 * y + x), static_cast<char>(100 + y), static_cast<char>(200 + x)};
        // The padding is 127, a value no pixel uses. If rows were read tightly packed, row 1 would
        // start at byte 9 and its first pixel would be 127, 127, 127.
        level += std::string(3, '\x7f');
    }
    KTXWriter w;
    w.glFormat = w.glBaseInternalFormat = GL_RGB;
    w.glInternalFormat = 0x8051; // GL_RGB8
    w.width = 3;
    w.height = 3;
    w.levels = {level};
    // Deliberately not GL's default of 4: the loader needs 4 for these padded rows and must then
    // put the caller's 1 back. Starting from 4, a loader that never touched the setting would
    // pass.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Loaded l = Load(w.Encode());
    ASSERT_EQ(l.result, KTXResult::Success);
    EXPECT_FALSE(l.mipmapped);
    const std::vector<uint8_t> pixels = ReadTextureLevel(l.texture, 0, 3, 3);
    // The readback is RGBA whatever the texture's format, so 3 x 3 pixels give 36 bytes and the
    // missing alpha reads as 255.
    ASSERT_EQ(pixels.size(), 36u);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = &pixels[static_cast<size_t>((y * 3 + x) * 4)];
            EXPECT_EQ(p[0], 10 * y + x);
            EXPECT_EQ(p[1], 100 + y);
            EXPECT_EQ(p[2], 200 + x);
            EXPECT_EQ(p[3], 255);
        }
    }
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
    glDeleteTextures(1, &l.texture);
}

TEST_F(KTXLoadTest, SwapsPackedPixelsOfABigEndianFile) {
    KTXWriter w;
    w.bigEndian = true;
    w.glType = 0x8363; // GL_UNSIGNED_SHORT_5_6_5
    // Swapping goes by units of this size, two bytes for a packed 5-6-5 pixel.
    w.glTypeSize = 2;
    w.glFormat = w.glBaseInternalFormat = w.glInternalFormat = GL_RGB;
    w.width = 2;
    w.height = 1;
    // F8 00 is 0xF800, all five red bits. Left unswapped on a little-endian machine it would be
    // 0x00F8, which is red 0, green 7, blue 24. The explicit length keeps the zero bytes in the
    // string.
    w.levels = {std::string("\xF8\x00\x00\x1F", 4)}; // red, blue as big-endian shorts
    const Loaded l = Load(w.Encode());
    ASSERT_EQ(l.result, KTXResult::Success);
    const std::vector<uint8_t> pixels = ReadTextureLevel(l.texture, 0, 2, 1);
    ASSERT_EQ(pixels.size(), 8u);
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4)),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin() + 4, pixels.end())),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    glDeleteTextures(1, &l.texture);
}

TEST_F(KTXLoadTest, UploadsCompressedDataAndRefusesFormatsGLLacks) {
    KTXWriter w;
    // Type and format both 0 mark compressed data; a file with only one of them 0 is refused by
    // the parser.
    w.glType = 0;
    w.glFormat = 0;
    w.glBaseInternalFormat = GL_RGB;
    w.width = 4;
    w.height = 4;
    w.glInternalFormat = 0x8D64; // GL_ETC1_RGB8_OES: one 8-byte block
    w.levels = {std::string(8, '\0')};
    Loaded l = Load(w.Encode());
    ASSERT_EQ(l.result, KTXResult::Success);
    EXPECT_TRUE(glIsTexture(l.texture));
    glDeleteTextures(1, &l.texture);

    w.glInternalFormat = 0x1234; // no such compressed format
    // Load starts from a fresh Loaded, so the 0 expected below is not the name deleted above.
    l = Load(w.Encode());
    EXPECT_EQ(l.result, KTXResult::GLError);
    EXPECT_EQ(l.texture, 0u);
    EXPECT_NE(l.glError, static_cast<GLenum>(GL_NO_ERROR));
    // The loader has to take the error out of GL and report it through its own output; left there,
    // it would surface in some later, unrelated check.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(KTXLoadTest, GeneratesMipmapsWhenTheFileAsksForThem) {
    KTXWriter w;
    w.width = 4;
    w.height = 4;
    // All bytes are equal, so averaging at any step gives 0x40 again and level 2, the 1 x 1 end of
    // the chain, can be compared exactly.
    w.levels = {std::string(64, '\x40')};
    w.levelCount = 0;
    const Loaded l = Load(w.Encode());
    ASSERT_EQ(l.result, KTXResult::Success);
    EXPECT_TRUE(l.mipmapped);
    const std::vector<uint8_t> pixels = ReadTextureLevel(l.texture, 2, 1, 1);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0x40, 0x40, 0x40, 0x40}));
    glDeleteTextures(1, &l.texture);
}

TEST_F(KTXLoadTest, ARefusedFileMakesNoTexture) {
    KTXWriter w;
    w.width = 4;
    w.height = 4;
    w.faces = 6;
    w.levels = {std::string(64, '\0')};
    const Loaded l = Load(w.Encode());
    EXPECT_EQ(l.result, KTXResult::UnsupportedTextureType);
    // A refusal leaves the caller nothing to delete.
    EXPECT_EQ(l.texture, 0u);
}

} // namespace
