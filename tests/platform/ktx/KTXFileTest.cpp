/*
 * Builds KTX files in memory with KTXWriter, hands the bytes to KTXFile::Parse and checks the
 * result code and the decoded fields. The tests start from one valid 4 x 4 RGBA texture with three
 * levels. They then alter the writer's fields before encoding, or the encoded bytes afterwards, so
 * a failure points at the altered part. No GL context is needed here.
 */
#include "platform/ktx/KTXFile.h"
#include "devworld/KTXWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Platform::KTXFile;
using Platform::KTXResult;
using TestSupport::KTXWriter;

// The levels are 4 x 4, 2 x 2 and 1 x 1 at four bytes a pixel, hence 64, 16 and 4 bytes. Each has
// its own letter, so a level found at a wrong offset shows in its first byte.
KTXWriter Rgba4x4ThreeLevels() {
    KTXWriter w;
    w.width = 4;
    w.height = 4;
    w.levels = {std::string(64, 'a'), std::string(16, 'b'), std::string(4, 'c')};
    return w;
}

KTXResult ParseBytes(const std::string& bytes, KTXFile* file) {
    return file->Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(KTXFileTest, FindsEveryLevelBehindTheKeyValueData) {
    KTXWriter w = Rgba4x4ThreeLevels();
    // A parser that skipped the 64-byte header but not these bytes would take "kkkk" for the first
    // level's size.
    w.keyValueData = std::string(20, 'k'); // a key/value pair with its padding
    const std::string bytes = w.Encode();
    KTXFile file;
    ASSERT_EQ(ParseBytes(bytes, &file), KTXResult::Success);
    ASSERT_EQ(file.levels.size(), 3u);
    const uint32_t sides[] = {4, 2, 1};
    const char fill[] = {'a', 'b', 'c'};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(file.levels[i].width, sides[i]);
        EXPECT_EQ(file.levels[i].height, sides[i]);
        // Asserted, not just expected, because the next line reads data[0].
        ASSERT_EQ(file.levels[i].size, sides[i] * sides[i] * 4);
        EXPECT_EQ(static_cast<char>(file.levels[i].data[0]), fill[i]);
    }
    EXPECT_FALSE(file.swapped);
    EXPECT_FALSE(file.generateMipmaps);
}

TEST(KTXFileTest, ReadsABigEndianHeader) {
    KTXWriter w = Rgba4x4ThreeLevels();
    w.bigEndian = true;
    KTXFile file;
    ASSERT_EQ(ParseBytes(w.Encode(), &file), KTXResult::Success);
    EXPECT_TRUE(file.swapped);
    // Read without swapping, a width of 4 would come out as 0x04000000.
    EXPECT_EQ(file.width, 4u);
    EXPECT_EQ(file.glFormat, 0x1908u);
    EXPECT_EQ(file.levels.size(), 3u);
}

TEST(KTXFileTest, RefusesForeignShortAndNonPlain2DFiles) {
    struct Case {
        const char* name;
        std::function<void(KTXWriter&)> change;
        // "change" edits the writer before encoding, "cut" edits the encoded bytes after it; a
        // null one is skipped.
        std::function<void(std::string&)> cut;
        KTXResult expected;
    };
    // The cut at 64 + 4 + 64 + 2 keeps the header, the first level's size and data, and half of
    // the second level's size. Four levels are one too many because a 4 x 4 chain ends after 4, 2,
    // 1.
    const Case cases[] = {
        {"wrong identifier", nullptr, [](std::string& b) { b[1] = 'J'; }, KTXResult::UnknownFileFormat},
        {"wrong endianness word", [](KTXWriter& w) { w.endianness = 0x04030202; }, nullptr,
         KTXResult::UnknownFileFormat},
        {"header cut", nullptr, [](std::string& b) { b.resize(63); }, KTXResult::FileUnexpectedEnd},
        {"key/value data past the end",
         [](KTXWriter& w) {
             // With no level data and a level count still at 1, the file cut to 64 bytes is a
             // whole header that announces key/value data which never comes.
             w.levels.clear();
             w.levelCount = 1;
             w.keyValueData = "kv";
         },
         [](std::string& b) { b.resize(64); }, KTXResult::FileUnexpectedEnd},
        {"last level cut", nullptr, [](std::string& b) { b.resize(b.size() - 2); },
         KTXResult::FileUnexpectedEnd},
        {"level size missing", nullptr, [](std::string& b) { b.resize(64 + 4 + 64 + 2); },
         KTXResult::FileUnexpectedEnd},
        {"level smaller than its rows", [](KTXWriter& w) { w.levels[0].resize(60); }, nullptr,
         KTXResult::FileUnexpectedEnd},
        {"cube map", [](KTXWriter& w) { w.faces = 6; }, nullptr, KTXResult::UnsupportedTextureType},
        {"array", [](KTXWriter& w) { w.arrayElements = 2; }, nullptr, KTXResult::UnsupportedTextureType},
        {"3D", [](KTXWriter& w) { w.depth = 4; }, nullptr, KTXResult::UnsupportedTextureType},
        {"1D", [](KTXWriter& w) { w.height = 0; }, nullptr, KTXResult::UnsupportedTextureType},
        {"unknown pixel type", [](KTXWriter& w) { w.glType = 0x1404; }, nullptr,
         KTXResult::UnsupportedTextureType},
        {"compressed half-declared", [](KTXWriter& w) { w.glType = 0; }, nullptr, KTXResult::InvalidValue},
        {"more levels than the chain has", [](KTXWriter& w) { w.levelCount = 4; }, nullptr,
         KTXResult::InvalidValue},
        {"too wide", [](KTXWriter& w) { w.width = 8193; }, nullptr, KTXResult::InvalidValue},
        {"bad type size", [](KTXWriter& w) { w.glTypeSize = 3; }, nullptr, KTXResult::InvalidValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KTXWriter w = Rgba4x4ThreeLevels();
        if (c.change)
            c.change(w);
        std::string bytes = w.Encode();
        if (c.cut)
            c.cut(bytes);
        KTXFile file;
        EXPECT_EQ(ParseBytes(bytes, &file), c.expected);
    }
    KTXFile file;
    // With no bytes at all the size has to be checked before the pointer is read.
    EXPECT_EQ(file.Parse(nullptr, 0), KTXResult::FileUnexpectedEnd);
}

TEST(KTXFileTest, ZeroLevelsMeansLevelZeroAndGeneratedMipmaps) {
    KTXWriter w = Rgba4x4ThreeLevels();
    w.levels.resize(1);
    // The header says 0 although the 64 bytes of level 0 follow, and one level must still be read.
    w.levelCount = 0;
    KTXFile file;
    ASSERT_EQ(ParseBytes(w.Encode(), &file), KTXResult::Success);
    EXPECT_TRUE(file.generateMipmaps);
    EXPECT_EQ(file.levels.size(), 1u);
}

} // namespace
