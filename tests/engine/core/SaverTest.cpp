/*
 * Pins down the exact bytes Saver writes, the ids PointerMapper hands out and the reporting of
 * failed writes. A record is a tag, a size that includes its own 8-byte head, and the payload;
 * blocks start with a record count that is filled in later. Written runs a callback on a saver
 * over a temporary file and reads the bytes back, and Hex turns them into text to compare with a
 * table. Leaf provides a minimal object body, with an optional weak link to itself.
 */
#include "ChunkFixtures.h"

#include "engine/core/ChunkedFile.h"
#include "engine/core/PointerMapper.h"
#include "engine/core/Saver.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace ChunkTest;
using Engine::PointerTo;
using Engine::Saver;
using TestSupport::TempDir;

namespace {

// A class whose body is one record with one u32.
class Leaf {
public:
    uint32_t value = 0;
    Engine::WeakPointerTo<Leaf> self;
    // Without a link the record takes 8 + 4 = 12 bytes (0x0C). With one, the nested reference adds
    // 20, giving 32 (0x20).
    void Save(Saver& saver) {
        saver.BeginChunk(0xAA);
        saver.Write(value);
        if (self) {
            saver(self);
        }
        saver.EndChunk();
    }
};

// Runs `write` on a top-level saver over a fresh file and returns the bytes written.
std::string Written(bool withMapper, const std::function<void(Saver&)>& write) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    // Declared outside the inner scope so that it outlives the saver that points to it.
    Engine::PointerMapper mapper;
    {
        // Passes false and closes the file itself, because the bytes are read after the saver is
        // gone. The tests that pass true make no fclose call.
        Saver saver(file, false, withMapper ? &mapper : nullptr);
        write(saver);
        EXPECT_TRUE(saver.Flush());
    }
    std::string bytes;
    std::rewind(file);
    // An int, so that EOF stays distinct from a byte of 0xFF.
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        bytes.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    return bytes;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would give a negative index into the digits. The byte 0xAB
    // becomes "AB".
    for (unsigned char b : bytes) {
        if (!out.empty()) {
            out += ' ';
        }
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

TEST(SaverTest, ByteExactLayouts) {
    PointerTo<Leaf> leaf;
    leaf.Create()->value = 0x11223344;
    PointerTo<Leaf> selfish;
    selfish.Create()->value = 7;
    selfish.Get()->self = selfish;

    struct Case {
        const char* what;
        bool mapper;
        std::function<void(Saver&)> write;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"record without payload", false,
         [](Saver& s) {
             s.BeginChunk(0x12345678);
             s.EndChunk();
         },
         "78 56 34 12 08 00 00 00"},
        {"string abc", false, [](Saver& s) { s(std::string("abc")); }, "04 00 00 00 61 62 63 00"},
        {"empty string", false, [](Saver& s) { s(std::string()); }, "01 00 00 00 00"},
        {"byte string", false,
         [](Saver& s) {
             // The bytes go out as they are. The length of 3 includes the closing zero, as it does
             // for the other strings.
             s(std::basic_string<unsigned char>{0xC3, 0xA9});
         },
         "03 00 00 00 C3 A9 00"},
        {"UTF-32 text travels as UTF-8", false,
         [](Saver& s) {
             // The three characters take 1, 2 and 4 bytes in UTF-8; the closing zero makes 8.
             s(std::basic_string<unsigned int>{0x41, 0xE9, 0x1F600});
         },
         "08 00 00 00 41 C3 A9 F0 9F 98 80 00"},
        {"block counts are patched", false,
         [](Saver& s) {
             // Reserves the four count bytes, which WriteChunkCount later overwrites with 3.
             s.BeginBlock();
             for (uint32_t tag = 1; tag <= 3; ++tag) {
                 s.BeginChunk(tag);
                 s.EndChunk();
             }
             s.WriteChunkCount();
         },
         "03 00 00 00 01 00 00 00 08 00 00 00 02 00 00 00 08 00 00 00 03 00 00 00 08 00 00 00"},
        {"nested block inside a record", false,
         [](Saver& s) {
             s.BeginChunk(9);
             {
                 // The nested block's count of 1 appears without a call to WriteChunkCount; the
                 // end of this scope completes it. The outer size is 8 + 4 + 8 = 20 (0x14).
                 Saver nested(s);
                 nested.BeginChunk(5);
                 nested.EndChunk();
             }
             s.EndChunk();
         },
         "09 00 00 00 14 00 00 00 01 00 00 00 05 00 00 00 08 00 00 00"},
        {"empty reference: 12 bytes", true, [](Saver& s) { s(PointerTo<Leaf>()); },
         "01 00 00 00 1B 90 F6 50 08 00 00 00"},
        {"no mapper: nothing for a pointer field", false, [&](Saver& s) { s(leaf); }, ""},
        {"one object through two fields", true,
         [&](Saver& s) {
             // The first call stores the object inline, and the mapper remembers it; the second
             // finds it there and writes a short reference. The inline size 0x1C is 8 for the
             // head, 4 for the id and 16 for the body block.
             s(leaf);
             s(leaf);
         },
         // count, inline record (size 0x1C): id 0, body block {1 record 0xAA of 12 bytes}
         "01 00 00 00 10 30 F6 50 1C 00 00 00 00 00 00 00 "
         "01 00 00 00 AA 00 00 00 0C 00 00 00 44 33 22 11 "
         // count, reference record: id 0, offset of the body block (just past the id) = 0x10
         "01 00 00 00 1A 80 F6 50 10 00 00 00 00 00 00 00 10 00 00 00"},
        {"self reference inside its own body", true, [&](Saver& s) { s(selfish); },
         "01 00 00 00 10 30 F6 50 30 00 00 00 00 00 00 00 "
         "01 00 00 00 AA 00 00 00 20 00 00 00 07 00 00 00 "
         "01 00 00 00 1A 80 F6 50 10 00 00 00 00 00 00 00 10 00 00 00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(Written(c.mapper, c.write)), c.expected) << c.what;
    }
    selfish.Get()->self = Engine::null;
}

TEST(SaverTest, IdsCountFromZeroInTheOrderMet) {
    std::vector<PointerTo<Leaf>> leaves(3);
    for (auto& l : leaves) {
        l.Create();
    }
    Engine::PointerMapper mapper;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        Saver saver(file, true, &mapper);
        saver(leaves[2]);
        saver(leaves[0]);
        // A repeated object keeps its id and uses up no number, so the next new leaf gets 2.
        saver(leaves[2]);
        saver(leaves[1]);
        EXPECT_TRUE(saver.Flush());
    }
    // Starts at a value no leaf receives, so an id that was never set cannot pass for 0.
    uint32_t id = 99;
    ASSERT_TRUE(mapper.FindIndex(leaves[2].GetHeader(), id));
    EXPECT_EQ(id, 0u);
    ASSERT_TRUE(mapper.FindIndex(leaves[0].GetHeader(), id));
    EXPECT_EQ(id, 1u);
    ASSERT_TRUE(mapper.FindIndex(leaves[1].GetHeader(), id));
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(mapper.GetObjectCount(), 3u);
}

TEST(SaverTest, FailedWritesAreReported) {
    TempDir dir;
    PointerTo<Node> root;
    root.Create()->name = std::string(100000, 'n');
    // The directory does not exist, so the file cannot be opened.
    EXPECT_FALSE(Engine::SaveChunkedFile(dir.File("missing/dir/file.vyg").c_str(), kRootTag, root));
    // The device that is always full takes nothing.
    struct stat info;
    // Skips the check on systems without this device.
    if (::stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode)) {
        EXPECT_FALSE(Engine::SaveChunkedFile("/dev/full", kRootTag, root));
    }

    // Patching a position that was flushed already goes to the file itself.
    std::FILE* file = std::fopen(dir.File("patched.bin").c_str(), "wb+");
    ASSERT_NE(file, nullptr);
    {
        Saver saver(file, true, nullptr);
        saver.BeginBlock();
        saver.BeginChunk(1);
        // Sends the unfinished count and size out to the file. EndChunk and WriteChunkCount must
        // then go back and patch the file, not the buffer, and return to the end.
        EXPECT_TRUE(saver.Flush());
        saver.Write(uint32_t{0xABCDEF01});
        saver.EndChunk();
        saver.WriteChunkCount();
        EXPECT_TRUE(saver.Flush());
        EXPECT_TRUE(saver.IsGood());
    }
    // Read after the saver's scope has closed. The patched count is 1 and the patched size 8 + 4 =
    // 12 (0x0C).
    EXPECT_EQ(Hex(TempDir::Read(dir.File("patched.bin"))), "01 00 00 00 01 00 00 00 0C 00 00 00 01 EF CD AB");
}
