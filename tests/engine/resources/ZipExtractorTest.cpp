#include "engine/resources/ZipExtractor.h"

#include "tests/support/TempDir.h"
#include "tests/support/ZipFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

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

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST(ZipExtractorTest, UnpacksBesideTheArchiveWithFoldersAndDates) {
    TempDir dir;
    const std::string archive = dir.File("pack/data.zip");
    std::filesystem::create_directories(dir.File("pack"));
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
    EXPECT_EQ(info.st_mode & 0777, 0775 & ~CurrentUmask());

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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ZipExtractorTest, DamagedEntryStopsTheExtraction) {
    TempDir dir;
    const std::string damaged = "DAMAGED-ENTRY-PAYLOAD-0123456789";
    ASSERT_TRUE(WriteZipFixture(dir.File("d.zip"),
                                {Entry("first.txt", "first", true), Entry("second.txt", damaged, true),
                                 Entry("third.txt", "third", true)}));
    ASSERT_TRUE(TestSupport::DamageFileBytes(dir.File("d.zip"), damaged));
    EXPECT_EQ(ZipExtractor(dir.File("d.zip").c_str()).Extract(), 14);
    EXPECT_EQ(TempDir::Read(dir.File("first.txt")), "first");
    EXPECT_FALSE(Exists(dir.File("third.txt")));
}

TEST(ZipExtractorTest, EntriesLeavingTheDestinationAreRefused) {
    for (const char* name : {"../escape.txt", "/abs.txt", "a/../../x", "a\\..\\..\\y", ".."}) {
        TempDir dir;
        std::filesystem::create_directories(dir.File("inner/deeper"));
        const std::string archive = dir.File("inner/deeper/evil.zip");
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
    while (folder.size() < 300) {
        folder += "/" + std::string(40, 'f');
    }
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteZipFixture(folder + "/deep.zip", {Entry("in.txt", "deep")}));
    EXPECT_EQ(ZipExtractor((folder + "/deep").c_str()).Extract(), 0);
    EXPECT_EQ(TempDir::Read(folder + "/in.txt"), "deep");
}

} // namespace
