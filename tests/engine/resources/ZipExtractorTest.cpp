/*
 * Unpacks zip archives written into temporary folders and checks the extractor's result code
 * together with what is on disk afterwards: bytes, modes, dates and stray files. Archives are
 * built from Entry records, and their order matters, because extraction follows it and stops at
 * the first entry that fails. Files land in the folder holding the archive, so the archive itself
 * appears in the file counts. Result 0 is success; 1 is an archive that does not open, 8 an
 * over-long name, 11 a refused path, and 12 or 14 damaged data.
 */
#include "engine/resources/ZipExtractor.h"

#include "devworld/TempDir.h"
#include "devworld/ZipFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

using Engine::ZipExtractor;
using TestSupport::TempDir;
using TestSupport::WriteZipFixture;
using TestSupport::ZipFixtureEntry;

namespace {

ZipFixtureEntry Entry(const std::string& name, const std::string& data, bool stored = false) {
    ZipFixtureEntry entry;
    entry.name = name;
    entry.data = data;
    entry.stored = stored;
    return entry;
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// The mask can only be read by setting a new one, so it is zeroed and put back at once. A file
// created between the two calls would get a mode without the mask.
mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST(ZipExtractorTest, UnpacksBesideTheArchiveWithFoldersAndDates) {
    TempDir dir;
    const std::string archive = dir.File("pack/data.zip");
    std::filesystem::create_directories(dir.File("pack"));
    // No entry names the folders "a" or "a/b", so the extractor has to create them for c.txt. "d/"
    // is a folder entry of its own, and the last entry is stored where the others are deflated.
    ASSERT_TRUE(
        WriteZipFixture(archive, {Entry("top.txt", "top"), Entry("a/b/c.txt", std::string(20000, 'c')),
                                  Entry("d/", ""), Entry("d/e.bin", "stored", true)}));

    ZipExtractor extractor(archive.c_str());
    EXPECT_EQ(extractor.GetDestination(), dir.File("pack"));
    ASSERT_EQ(extractor.Extract(), 0);

    // Dates first: reading a file may move its access time.
    struct stat info;
    ASSERT_EQ(stat(dir.File("pack/a/b").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // With a mask of 022, for example, 0775 & ~022 gives 0755.
    EXPECT_EQ(info.st_mode & 0777, 0775 & ~CurrentUmask());

    // tm_year counts from 1900 and tm_mon from 0, so 2 is March. An archive holds local time
    // without a daylight saving flag, hence mktime with tm_isdst at -1, which works it out for
    // that day.
    std::tm local{};
    local.tm_year = 2014 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    const time_t expected = std::mktime(&local);
    ASSERT_EQ(stat(dir.File("pack/top.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, expected);
    EXPECT_EQ(info.st_atime, expected);
    EXPECT_EQ(TempDir::Read(dir.File("pack/top.txt")), "top");
    EXPECT_EQ(TempDir::Read(dir.File("pack/a/b/c.txt")), std::string(20000, 'c'));
    EXPECT_EQ(TempDir::Read(dir.File("pack/d/e.bin")), "stored");
}

TEST(ZipExtractorTest, FallsBackToTheZipExtension) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("p"));
    ASSERT_TRUE(WriteZipFixture(dir.File("p/x.zip"), {Entry("inside.txt", "in")}));
    // There is no file "p/x", so the name is tried again with ".zip" added.
    EXPECT_EQ(ZipExtractor(dir.File("p/x").c_str()).Extract(), 0);
    EXPECT_EQ(TempDir::Read(dir.File("p/inside.txt")), "in");
}

TEST(ZipExtractorTest, ArchivesThatDoNotOpen) {
    TempDir dir;
    dir.Write("plain.txt", "this is not a zip archive at all, just text");
    EXPECT_EQ(ZipExtractor(dir.File("plain.txt").c_str()).Extract(), 1);
    EXPECT_EQ(ZipExtractor(dir.File("missing").c_str()).Extract(), 1);
    EXPECT_EQ(ZipExtractor("").Extract(), 1);
}

TEST(ZipExtractorTest, EmptyArchiveWritesNothing) {
    TempDir dir;
    ASSERT_TRUE(WriteZipFixture(dir.File("empty.zip"), {}));
    EXPECT_EQ(ZipExtractor(dir.File("empty.zip").c_str()).Extract(), 0);
    // The one item is the archive itself; the empty braces make the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ZipExtractorTest, DamagedEntryStopsTheExtraction) {
    TempDir dir;
    const std::string damaged = "DAMAGED-ENTRY-PAYLOAD-0123456789";
    // The entries are stored, not deflated, so the payload stands in the archive byte for byte and
    // can be found there to be damaged.
    ASSERT_TRUE(WriteZipFixture(dir.File("d.zip"),
                                {Entry("first.txt", "first", true), Entry("second.txt", damaged, true),
                                 Entry("third.txt", "third", true)}));
    ASSERT_TRUE(TestSupport::DamageFileBytes(dir.File("d.zip"), damaged));
    EXPECT_EQ(ZipExtractor(dir.File("d.zip").c_str()).Extract(), 14);
    EXPECT_EQ(TempDir::Read(dir.File("first.txt")), "first");
    EXPECT_FALSE(Exists(dir.File("third.txt")));
}

// Flips a byte in the middle of the stored data of the named entry (found by its local header), so the
// extraction fails after writing part of it.
bool DamageEntryMiddle(const std::string& path, const std::string& entryName) {
    std::string bytes = TempDir::Read(path);
    // The signature can also turn up inside data, so the name must match too, and the search goes
    // on four bytes further. The size check keeps the 30 fixed header bytes readable.
    for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos && at + 30 <= bytes.size();
         at = bytes.find("PK\x03\x04", at + 4)) {
        // Reads a little-endian number from its highest byte down: bytes 2C 01 give 1 * 256 + 44 =
        // 300. The unsigned cast stops bytes above 7F from being sign-extended.
        const auto field = [&](std::size_t offset, int width) {
            std::size_t value = 0;
            for (int i = width - 1; i >= 0; --i) {
                value =
                    value << 8 | static_cast<unsigned char>(bytes[at + offset + static_cast<std::size_t>(i)]);
            }
            return value;
        };
        const std::size_t nameLength = field(26, 2);
        if (bytes.compare(at + 30, nameLength, entryName) != 0) {
            continue;
        }
        // The data follows the fixed header, the name and the extra field, whose length is at 28.
        // The packed size at 18 must be filled in, or the offset is just the first data byte. For
        // "sub/large.bin" with 300,000 stored bytes and no extra field this is at + 30 + 13 +
        // 150,000.
        const std::size_t middle = at + 30 + nameLength + field(28, 2) + field(18, 4) / 2;
        // XOR with a nonzero value is sure to change the byte, and the file keeps its length, so
        // the archive's other offsets stay right.
        bytes[middle] = static_cast<char>(bytes[middle] ^ 0x5A);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(file);
    }
    return false;
}

// A patch over an existing tree that fails half way through an entry (its data damaged in the middle,
// stored or deflated) leaves that entry's old file whole, the files after it untouched and no partial
// file anywhere; the entries before it are replaced.
TEST(ZipExtractorTest, InterruptedExtractionOverATreeKeepsTheOldFileWhole) {
    std::string large(300000, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        // Varied bytes pack less tightly than a run of one letter, which leaves more of the
        // deflated stream ahead of the damage.
        large[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    for (const bool stored : {true, false}) {
        TempDir dir;
        const std::string oldLarge(200000, 'o');
        dir.Write("pack/first.txt", "old first");
        dir.Write("pack/sub/large.bin", oldLarge);
        dir.Write("pack/sub/third.txt", "old third");
        const std::string archive = dir.File("pack/patch.zip");
        ASSERT_TRUE(
            WriteZipFixture(archive, {Entry("first.txt", "new first"), Entry("sub/large.bin", large, stored),
                                      Entry("sub/third.txt", "new third")}));
        ASSERT_TRUE(DamageEntryMiddle(archive, "sub/large.bin"));

        const int result = ZipExtractor(archive.c_str()).Extract();
        // In stored data a flipped byte shows only as a wrong checksum. A deflated stream may
        // break while decoding or also get as far as the checksum, so both codes pass.
        EXPECT_TRUE(result == 12 || result == 14) << stored << " " << result;
        EXPECT_EQ(TempDir::Read(dir.File("pack/first.txt")), "new first") << stored;
        EXPECT_EQ(TempDir::Read(dir.File("pack/sub/large.bin")), oldLarge) << stored;
        EXPECT_EQ(TempDir::Read(dir.File("pack/sub/third.txt")), "old third") << stored;
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::recursive_directory_iterator(dir.Path())) {
            if (item.is_regular_file()) {
                names.push_back(item.path().filename().string());
            }
        }
        // Directory iteration has no fixed order. Comparing the whole list also catches a partial
        // file left under some other name.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"first.txt", "large.bin", "patch.zip", "third.txt"}))
            << stored;
    }
}

// Replacing keeps what a fresh extraction gives: the new bytes, the entry's date and the usual mode.
TEST(ZipExtractorTest, ExtractionOverATreeReplacesEveryFile) {
    TempDir dir;
    dir.Write("pack/a.txt", std::string(50000, 'x'));
    dir.Write("pack/b/c.txt", "old");
    // An unusual mode on the old file shows whether it carries over: the replacement must have
    // 0666 less the mask, 0644 with 022.
    ASSERT_EQ(chmod(dir.File("pack/a.txt").c_str(), 0600), 0);
    const std::string archive = dir.File("pack/patch.zip");
    // The new contents are shorter than the old, so a tail left from the 50,000 bytes would show,
    // and an empty entry must still replace "old".
    ASSERT_TRUE(WriteZipFixture(archive, {Entry("a.txt", "short"), Entry("b/c.txt", "", true)}));
    ASSERT_EQ(ZipExtractor(archive.c_str()).Extract(), 0);
    EXPECT_EQ(TempDir::Read(dir.File("pack/a.txt")), "short");
    EXPECT_EQ(TempDir::Read(dir.File("pack/b/c.txt")), "");
    struct stat info;
    ASSERT_EQ(stat(dir.File("pack/a.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~CurrentUmask());
    std::tm local{};
    local.tm_year = 2014 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    EXPECT_EQ(info.st_mtime, std::mktime(&local));
    // Counts one level only: a.txt, the folder b and the archive.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("pack")), {}), 3);
}

TEST(ZipExtractorTest, EntriesLeavingTheDestinationAreRefused) {
    for (const char* name : {"../escape.txt", "/abs.txt", "a/../../x", "a\\..\\..\\y", ".."}) {
        TempDir dir;
        // The archive lies two folders down, so a name climbing one level would land in "inner",
        // still inside the temporary folder where the count below finds it.
        std::filesystem::create_directories(dir.File("inner/deeper"));
        const std::string archive = dir.File("inner/deeper/evil.zip");
        // The good entry comes first and stays on disk: a refusal stops the extraction but does
        // not undo earlier entries.
        ASSERT_TRUE(WriteZipFixture(archive, {Entry("ok.txt", "ok"), Entry(name, "evil")}));
        EXPECT_EQ(ZipExtractor(archive.c_str()).Extract(), 11) << name;
        EXPECT_EQ(TempDir::Read(dir.File("inner/deeper/ok.txt")), "ok");
        EXPECT_FALSE(Exists(dir.File("inner/escape.txt"))) << name;
        EXPECT_FALSE(Exists(dir.File("inner/x"))) << name;
        EXPECT_FALSE(Exists("/abs.txt"));
        // Only the archive and the one good entry are anywhere below the temporary folder.
        int files = 0;
        for (const auto& item : std::filesystem::recursive_directory_iterator(dir.Path())) {
            files += item.is_regular_file() ? 1 : 0;
        }
        EXPECT_EQ(files, 2) << name;
    }
}

TEST(ZipExtractorTest, OverLongNamesAreRefusedAndLongArchivePathsWork) {
    TempDir dir;
    ASSERT_TRUE(WriteZipFixture(dir.File("long.zip"), {Entry(std::string(1100, 'n'), "x")}));
    EXPECT_EQ(ZipExtractor(dir.File("long.zip").c_str()).Extract(), 8);

    // A folder chain making the archive path longer than 255 characters.
    std::string folder = dir.Path();
    // Adds 41 characters a round, so a shorter start ends between 300 and 340. The length comes
    // from many parts because file systems commonly limit a single name to 255 bytes.
    while (folder.size() < 300) {
        folder += "/" + std::string(40, 'f');
    }
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteZipFixture(folder + "/deep.zip", {Entry("in.txt", "deep")}));
    // Leaving off ".zip" sends the long path through the extension fallback as well.
    EXPECT_EQ(ZipExtractor((folder + "/deep").c_str()).Extract(), 0);
    EXPECT_EQ(TempDir::Read(folder + "/in.txt"), "deep");
}

} // namespace
