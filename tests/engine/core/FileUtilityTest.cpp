/*
 * Checks the path helpers on plain strings, the file helpers on real files in a temporary
 * directory, and DataPath, which joins a name to the data directory. Paths written to fixed
 * buffers must fit together with their terminator: 1,023 characters pass and 1,024 are refused,
 * leaving an empty string instead of a shortened path. The data directory sits in one buffer
 * shared by the whole process, so the DataPath tests use a fixture that saves and restores it.
 */
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"

#include "devworld/TempDir.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <sys/stat.h>

using TestSupport::TempDir;

namespace {

// A path that cannot be examined, such as a missing one, counts as no directory.
bool IsDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct PathCase {
    const char* path;
    const char* expected;
};

} // namespace

TEST(FileUtilityTest, GetFileNameAndTitle) {
    // Both kinds of slash separate, even mixed in one path, and a path ending in a separator has
    // an empty name.
    const PathCase names[] = {{"a/b\\c.png", "c.png"}, {"c.png", "c.png"},     {"dir/", ""},   {"", ""},
                              {"a//b", "b"},           {"/../x.txt", "x.txt"}, {"a\\b/c", "c"}};
    for (const PathCase& c : names) {
        EXPECT_EQ(Engine::GetFileName(c.path), c.expected) << c.path;
    }
    // The title ends at the last dot of the file name, so "main.menu.vyu" keeps its first dot, the
    // dot in "dir.d" plays no part, and ".hidden" has nothing before its dot.
    const PathCase titles[] = {{"ui/main.menu.vyu", "main.menu"},
                               {"README", "README"},
                               {"dir.d/file", "file"},
                               {"/../x.txt", "x"},
                               {".hidden", ""},
                               {"", ""}};
    for (const PathCase& c : titles) {
        EXPECT_EQ(Engine::GetFileTitle(c.path), c.expected) << c.path;
    }
}

TEST(FileUtilityTest, GetFileExtensionAndRemoveIt) {
    struct Case {
        const char* path;
        bool lower;
        const char* expected;
    };
    // The last dot is looked for in the whole path, not just in the file name: "dir.d/file" gives
    // "d/file", and RemoveFileExtension below cuts the same path to "dir". Use SplitPath or
    // GetFileTitle where directories may contain dots.
    const Case extensions[] = {{"A.PNG", true, "png"},
                               {"A.PNG", false, "PNG"},
                               {"README", true, ""},
                               {"dir.d/file", false, "d/file"},
                               {"", true, ""},
                               {"a.", false, ""},
                               {"x.tar.gz", false, "gz"},
                               {"/../x.txt", false, "txt"}};
    for (const Case& c : extensions) {
        EXPECT_EQ(Engine::GetFileExtension(c.path, c.lower), c.expected) << c.path;
    }
    const PathCase removed[] = {
        {"x.tar.gz", "x.tar"}, {"README", "README"}, {"dir.d/file", "dir"}, {"a//b.c", "a//b"}, {"", ""}};
    for (const PathCase& c : removed) {
        EXPECT_EQ(Engine::RemoveFileExtension(c.path), c.expected) << c.path;
    }
}

TEST(FileUtilityTest, SplitPathNormalises) {
    struct Case {
        const char* path;
        const char* directory;
        const char* title;
        const char* extension;
    };
    // The path is normalised before it is split. In the first case the backslashes turn into
    // slashes and "ui/.." cancels out, leaving data/font/main.ttf. A ".." with nothing left to
    // cancel is dropped, so "../a.txt" has no directory and "/../x.txt" stays at the root.
    // "a/b/.." shrinks to "a", which then counts as the title.
    const Case cases[] = {
        {"data\\ui\\..\\font\\main.ttf", "data/font", "main", "ttf"},
        {"/var/app/./cache/x.txt", "/var/app/cache", "x", "txt"},
        {"../a.txt", "", "a", "txt"},
        {"a/b/..", "", "a", ""},
        {"a//b", "a", "b", ""},
        {"/../x.txt", "/", "x", "txt"},
        {"/", "/", "", ""},
        {"..", "", "", ""},
        {"x.tar.gz", "", "x.tar", "gz"},
    };
    for (const Case& c : cases) {
        // Starting from "old" shows that an empty part is really written as an empty string and
        // not just left alone.
        char directory[Engine::kPathBufferSize] = "old";
        char title[Engine::kPathBufferSize] = "old";
        char extension[Engine::kPathBufferSize] = "old";
        Engine::SplitPath(c.path, directory, title, extension);
        EXPECT_STREQ(directory, c.directory) << c.path;
        EXPECT_STREQ(title, c.title) << c.path;
        EXPECT_STREQ(extension, c.extension) << c.path;
        EXPECT_EQ(Engine::GetDirectoryPath(c.path), c.directory) << c.path;
    }

    // A null or empty path leaves the outputs alone; null outputs are allowed.
    char kept[Engine::kPathBufferSize] = "old";
    Engine::SplitPath(nullptr, kept, kept, kept);
    Engine::SplitPath("", kept, nullptr, nullptr);
    EXPECT_STREQ(kept, "old");
    Engine::SplitPath("a/b.c", nullptr, kept, nullptr);
    EXPECT_STREQ(kept, "b");
}

TEST(FileUtilityTest, SplitPathRefusesOutputsThatDoNotFit) {
    const std::string longDirectory(1100, 'd');
    const std::string path = longDirectory + "/file.txt";
    char directory[Engine::kPathBufferSize] = "old";
    char title[Engine::kPathBufferSize] = "old";
    char extension[Engine::kPathBufferSize] = "old";
    Engine::SplitPath(path.c_str(), directory, title, extension);
    // Only the part that is too long comes back empty; the title and extension are still filled
    // in, so a caller must not take an empty directory as proof that the path had none.
    EXPECT_STREQ(directory, "");
    EXPECT_STREQ(title, "file");
    EXPECT_STREQ(extension, "txt");
    // The string form has no buffer and keeps the whole directory.
    EXPECT_EQ(Engine::GetDirectoryPath(path), longDirectory);

    const std::string fits(1023, 'a');
    Engine::SplitPath((fits + ".x").c_str(), directory, title, extension);
    EXPECT_EQ(std::string(title), fits);
}

TEST(FileUtilityTest, ConvertBackslashesToRefusesWhatDoesNotFit) {
    EXPECT_EQ(Engine::ConvertBackslashes("a\\b\\c/d"), "a/b/c/d");
    char buffer[Engine::kPathBufferSize + 8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_TRUE(Engine::ConvertBackslashesTo(buffer, "C:\\data\\cache"));
    EXPECT_STREQ(buffer, "C:/data/cache");

    const std::string longest(1023, 'p');
    EXPECT_TRUE(Engine::ConvertBackslashesTo(buffer, longest));
    EXPECT_EQ(std::string(buffer), longest);

    std::memset(buffer, 'x', sizeof buffer);
    // 1,024 characters leave no room for the terminator. The refusal writes a single byte, the one
    // that makes the buffer an empty string.
    EXPECT_FALSE(Engine::ConvertBackslashesTo(buffer, std::string(1024, 'p')));
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(buffer[1], 'x'); // nothing written past the refusal
}

TEST(FileUtilityTest, MakeDirectoryChain) {
    TempDir dir;
    const std::string chain = dir.File("dir1/dir2/");
    EXPECT_TRUE(Engine::MakeDirectoryChain(chain));
    EXPECT_TRUE(IsDirectory(dir.File("dir1")));
    EXPECT_TRUE(IsDirectory(dir.File("dir1/dir2")));
    EXPECT_TRUE(Engine::MakeDirectoryChain(chain)); // again: everything exists
    // Part of this chain exists already; only the missing levels are made.
    EXPECT_TRUE(Engine::MakeDirectoryChain(dir.File("dir1/dir3/dir4")));
    EXPECT_TRUE(IsDirectory(dir.File("dir1/dir3/dir4")));
    EXPECT_FALSE(Engine::MakeDirectoryChain(""));

    // A file where a directory should be is not a success.
    dir.Write("plain", "x");
    EXPECT_FALSE(Engine::MakeDirectoryChain(dir.File("plain/sub")));
    EXPECT_FALSE(Engine::MakeDirectoryChain(dir.File("plain")));

    EXPECT_TRUE(Engine::MakeDirectory(dir.File("single")));
    // Unlike the chain, MakeDirectory makes a single level: it fails if the directory exists or
    // its parent does not.
    EXPECT_FALSE(Engine::MakeDirectory(dir.File("single")));
    EXPECT_FALSE(Engine::MakeDirectory(dir.File("missing/child")));
}

TEST(FileUtilityTest, CopyFileCopiesEveryByte) {
    TempDir dir;
    std::string contents(300000, '\0');
    // The fixed seed gives the same bytes on every run. The zeros and line breaks among them would
    // expose a copy that treats the data as text.
    std::mt19937 random(7);
    for (char& c : contents) {
        c = static_cast<char>(random());
    }
    const std::string source = dir.Write("source.bin", contents);
    EXPECT_TRUE(Engine::CopyFile(source, dir.File("copy.bin")));
    EXPECT_EQ(TempDir::Read(dir.File("copy.bin")), contents);

    EXPECT_FALSE(Engine::CopyFile(dir.File("missing.bin"), dir.File("never.bin")));
    // A source that cannot be opened must not leave an empty target behind.
    EXPECT_FALSE(Engine::IsFileExist(dir.File("never.bin")));
    EXPECT_FALSE(Engine::CopyFile(source, dir.File("no/such/folder/copy.bin")));

    dir.Write("empty.bin", "");
    EXPECT_TRUE(Engine::CopyFile(dir.File("empty.bin"), dir.File("empty-copy.bin")));
    EXPECT_TRUE(Engine::IsFileExist(dir.File("empty-copy.bin")));
}

TEST(FileUtilityTest, IsFileExistAndGetFileSize) {
    TempDir dir;
    const std::string file = dir.Write("f.bin", std::string(5000, 'z'));
    EXPECT_TRUE(Engine::IsFileExist(file));
    EXPECT_TRUE(Engine::IsFileExist(file.c_str()));
    EXPECT_FALSE(Engine::IsFileExist(dir.Path()));
    EXPECT_FALSE(Engine::IsFileExist(dir.File("missing")));
    EXPECT_FALSE(Engine::IsFileExist(static_cast<const char*>(nullptr)));

    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The file is left in mid-read on purpose: measuring its size must put the position back to
    // 123.
    std::fseek(f, 123, SEEK_SET);
    EXPECT_EQ(Engine::GetFileSize(f), 5000u);
    EXPECT_EQ(std::ftell(f), 123);
    std::fclose(f);
    EXPECT_EQ(Engine::GetFileSize(nullptr), 0u);
}

// Copies the whole buffer, not a string, because one test fills it without any terminator; a
// string copy would then run past its end.
class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override { std::memcpy(m_saved, Engine::GetDataDirectoryBuffer(), sizeof m_saved); }
    void TearDown() override { std::memcpy(Engine::GetDataDirectoryBuffer(), m_saved, sizeof m_saved); }

private:
    char m_saved[Engine::kPathBufferSize];
};

TEST_F(DataPathTest, JoinsTheDataDirectoryAndTheName) {
    char* buffer = Engine::GetDataDirectoryBuffer();
    ASSERT_EQ(buffer, Engine::GetDataDirectoryBuffer());

    buffer[0] = '\0';
    EXPECT_EQ(Engine::GetDataDirectory(), "");
    // The slash is added even when the directory is empty, so the result is then a path from the
    // root.
    EXPECT_STREQ(Engine::DataPath("GameSettings.txt"), "/GameSettings.txt");

    ASSERT_TRUE(Engine::ConvertBackslashesTo(buffer, "\\d"));
    EXPECT_EQ(Engine::GetDataDirectory(), "/d");
    EXPECT_STREQ(Engine::DataPath("GameSettings.txt").c_str(), "/d/GameSettings.txt");
    EXPECT_STREQ(Engine::DataPath(std::string("x/y.txt")), "/d/x/y.txt");
    EXPECT_TRUE(Engine::DataPath(static_cast<const char*>(nullptr)).IsEmpty());
    Engine::ReleaseDataDirectoryBuffer();
    // Releasing the buffer ends the access to it but keeps its contents.
    EXPECT_EQ(Engine::GetDataDirectory(), "/d");
}

// Names come from name tables, lists, archives and servers: one that would leave the data directory gives
// no path, and an error line names it.
TEST_F(DataPathTest, RefusesNamesLeavingTheDataDirectoryAndSaysSo) {
    ASSERT_TRUE(Engine::ConvertBackslashesTo(Engine::GetDataDirectoryBuffer(), "/d"));
    TestSupport::LogCapture log;
    // Any component that is exactly ".." is refused, even in "a\..\b", which would end up inside
    // the directory again. Dots within a longer component, as in "..x/y..", are ordinary
    // characters. Leading slashes of either kind and the empty name are refused too. Accepted
    // names are joined as they are, without normalising: "./x" gives "/d/./x".
    const struct {
        const char* name;
        const char* path; // null: refused
    } cases[] = {
        {"../x", nullptr}, {"/etc/x", nullptr},   {"a/../../x", nullptr},    {"a/..", nullptr},
        {"..", nullptr},   {"a\\..\\b", nullptr}, {"\\x", nullptr},          {"", nullptr},
        {"a/b", "/d/a/b"}, {"./x", "/d/./x"},     {"..x/y..", "/d/..x/y.."}, {"a//b", "/d/a//b"},
    };
    for (const auto& c : cases) {
        // Drops the lines of earlier cases, so that a match below belongs to this name.
        log.Clear();
        EXPECT_STREQ(Engine::DataPath(c.name).c_str(), c.path != nullptr ? c.path : "") << c.name;
        // Checks both directions: a refused name must be logged, and an accepted one must not be.
        EXPECT_EQ(log.Mentions("refused the name \"" + std::string(c.name) + "\""), c.path == nullptr)
            << c.name;
    }
}

TEST_F(DataPathTest, RefusesPathsThatDoNotFit) {
    char* buffer = Engine::GetDataDirectoryBuffer();
    const std::string directory(1000, 'd');
    ASSERT_TRUE(Engine::ConvertBackslashesTo(buffer, directory));

    const std::string fits(1022 - directory.size(), 'n'); // directory + '/' + name = 1,023
    EXPECT_EQ(std::string(Engine::DataPath(fits)), directory + "/" + fits);
    // One character more makes 1,000 + 1 + 23 = 1,024, which leaves no room for the terminator.
    const Engine::DataPath tooLong(fits + "n");
    EXPECT_TRUE(tooLong.IsEmpty());
    EXPECT_TRUE(Engine::DataPath(std::string(5000, 'n')).IsEmpty());

    // A directory buffer without a terminator is refused rather than overread.
    std::memset(buffer, 'd', Engine::kPathBufferSize);
    EXPECT_TRUE(Engine::DataPath("a").IsEmpty());
    // Reading the directory stops at the size of the buffer, so all its characters come back and
    // nothing beyond them.
    EXPECT_EQ(Engine::GetDataDirectory().size(), Engine::kPathBufferSize);
}
