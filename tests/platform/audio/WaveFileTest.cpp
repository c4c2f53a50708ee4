/*
 * Builds wave files byte by byte and checks which ones the parser accepts and what it reads from
 * them. Format, Data and Riff put the pieces together, and their optional size arguments let a
 * case claim a size that its bytes do not bear out. The first test runs a table of such files
 * through Parse, and the second goes through Load with good and unreadable paths.
 */
#include "platform/audio/WaveFile.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Platform::WaveFile;

// Takes the machine's own byte order, which is the one the wave format wants only on a
// little-endian machine.
std::string U32(uint32_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string U16(uint16_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 2);
}

// The frame size and byte rate are derived: two channels of 16 bits give 2 * 2 = 4 bytes a frame,
// and 22050 frames a second give 88200. The fields fill 16 bytes; a larger size pads the body with
// zeros.
std::string Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size = 16) {
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    std::string body = U16(format) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
    body.resize(size, '\0');
    return "fmt " + U32(size) + body;
}

// A negative riffSize means the true size: 4 for "WAVE" plus the chunks. A format chunk of 24
// bytes and a data chunk of 12 give 40. Zero is a size to be written as it stands, which is why
// the default is -1.
std::string Riff(const std::string& chunks, int64_t riffSize = -1) {
    const uint32_t size =
        riffSize >= 0 ? static_cast<uint32_t>(riffSize) : static_cast<uint32_t>(4 + chunks.size());
    return "RIFF" + U32(size) + "WAVE" + chunks;
}

// No pad byte is added after an odd number of samples; a case that needs one writes it itself.
std::string Data(const std::string& samples, int64_t claimed = -1) {
    return "data" +
           U32(claimed >= 0 ? static_cast<uint32_t>(claimed) : static_cast<uint32_t>(samples.size())) +
           samples;
}

TEST(WaveFileTest, ReadsPcmAndRefusesTheRest) {
    const std::string four(4, '\x11');
    // The extensible layout keeps the actual sample format further in: 8 bytes of chunk header and
    // 24 of the body come before the sub-format, whose first two bytes are replaced.
    std::string extensible = Format(0xFFFE, 2, 22050, 16, 40);
    extensible.replace(8 + 24, 2, U16(1)); // sub-format: PCM
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
        int channels;
        int bits;
        std::size_t frames;
    };
    // Frames are whole ones: "abc" in 16-bit mono gives 3 / 2 = 1 and the odd byte is dropped. A
    // RIFF size beyond the file is tolerated, but a smaller one is binding even if bytes follow: 4
    // + 12 ends halfway through the 24-byte format chunk, and 4 + 24 + 5 leaves five of the eight
    // bytes of the data header. Refused files are expected to report zero channels, bits and
    // frames.
    const Case cases[] = {
        {"mono 16", Riff(Format(1, 1, 8000, 16) + Data(four)), true, 1, 16, 2},
        {"stereo 8", Riff(Format(1, 2, 11025, 8) + Data(four)), true, 2, 8, 2},
        {"extensible PCM", Riff(extensible + Data(four)), true, 2, 16, 1},
        {"odd chunk before data is padded",
         Riff(Format(1, 1, 8000, 8) + "LIST" + U32(3) + "abc" + std::string(1, '\0') + Data(four)), true, 1,
         8, 4},
        {"data past the end keeps whole frames", Riff(Format(1, 1, 8000, 16) + Data("abc", 1000)), true, 1,
         16, 1},
        {"RIFF size past the end", Riff(Format(1, 1, 8000, 16) + Data(four), 100000), true, 1, 16, 2},
        {"float samples", Riff(Format(3, 1, 8000, 16) + Data(four)), false, 0, 0, 0},
        {"24-bit", Riff(Format(1, 1, 8000, 24) + Data(std::string(6, 'a'))), false, 0, 0, 0},
        {"three channels", Riff(Format(1, 3, 8000, 16) + Data(std::string(6, 'a'))), false, 0, 0, 0},
        {"short format", Riff("fmt " + U32(8) + std::string(8, '\0') + Data(four)), false, 0, 0, 0},
        {"format past the end", Riff("fmt " + U32(64) + std::string(16, '\0')), false, 0, 0, 0},
        {"data before format", Riff(Data(four) + Format(1, 1, 8000, 16)), false, 0, 0, 0},
        {"no data", Riff(Format(1, 1, 8000, 16)), false, 0, 0, 0},
        {"empty data", Riff(Format(1, 1, 8000, 16) + Data("")), false, 0, 0, 0},
        {"less than a frame", Riff(Format(1, 2, 8000, 16) + Data("abc")), false, 0, 0, 0},
        {"not RIFF", "RIFX" + U32(4) + "WAVE", false, 0, 0, 0},
        {"cut header", "RIFF", false, 0, 0, 0},
        {"chunk size overflow", Riff(Format(1, 1, 8000, 16) + "junk" + U32(0xFFFFFFFF) + Data(four)), false,
         0, 0, 0},
        // RIFF sizes too small to cover "WAVE" would put the chunk walk past its own end.
        {"RIFF size 0, header only", Riff("", 0), false, 0, 0, 0},
        {"RIFF size 1, header only", Riff("", 1), false, 0, 0, 0},
        {"RIFF size 2, header only", Riff("", 2), false, 0, 0, 0},
        {"RIFF size 3, header only", Riff("", 3), false, 0, 0, 0},
        {"RIFF size 0 before chunks", Riff(Format(1, 1, 8000, 16) + Data(four), 0), false, 0, 0, 0},
        {"RIFF size 3 before chunks", Riff(Format(1, 1, 8000, 16) + Data(four), 3), false, 0, 0, 0},
        {"RIFF size 4, no chunks inside", Riff(Format(1, 1, 8000, 16) + Data(four), 4), false, 0, 0, 0},
        {"RIFF size ends inside the format", Riff(Format(1, 1, 8000, 16) + Data(four), 4 + 12), false, 0, 0,
         0},
        {"RIFF size ends inside a data header", Riff(Format(1, 1, 8000, 16) + Data(four), 4 + 24 + 5), false,
         0, 0, 0},
        {"RIFF size larger than the file, header only", Riff("", 100000), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        WaveFile wave;
        // An allocation of exactly the file's size, so a read past it is caught.
        const std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(wave.Parse(bytes.data(), bytes.size()), c.valid) << c.what;
        EXPECT_EQ(wave.IsValid(), c.valid) << c.what;
        EXPECT_EQ(wave.GetChannels(), c.channels) << c.what;
        EXPECT_EQ(wave.GetBitsPerSample(), c.bits) << c.what;
        EXPECT_EQ(wave.GetFrameCount(), c.frames) << c.what;
    }
    // A null pointer is refused even when the size claims there are bytes.
    WaveFile wave;
    EXPECT_FALSE(wave.Parse(nullptr, 100));
}

TEST(WaveFileTest, LoadsFiles) {
    TestSupport::TempDir dir;
    const std::string path =
        dir.Write("a.wav", Riff(Format(1, 1, 44100, 16) + Data(std::string(10, '\x01'))));
    WaveFile wave;
    ASSERT_TRUE(wave.Load(path.c_str()));
    EXPECT_EQ(wave.GetSampleRate(), 44100);
    EXPECT_EQ(wave.GetFrameCount(), 5u);
    // A failed Load also discards the file read before it, so the object does not go on reporting
    // old samples.
    EXPECT_FALSE(wave.Load(dir.File("none.wav").c_str()));
    EXPECT_FALSE(wave.IsValid());
    // A directory exists but cannot be read as a file, so it has to fail like a missing path.
    EXPECT_FALSE(wave.Load(dir.Path().c_str()));
    EXPECT_FALSE(wave.Load(nullptr));
}

} // namespace
