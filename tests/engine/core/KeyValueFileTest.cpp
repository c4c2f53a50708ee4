/*
 * Drives KeyValueFile and KeyValueFile_List against files in a temporary directory and compares
 * the resulting entries, or the bytes on disk, with exact expectations. Text goes in through
 * TempDir::Write, is parsed by Open or Load, changed in memory by the set and remove operations,
 * and reaches the disk on SaveAs, Close or destruction. Many checks therefore sit just after an
 * inner scope whose end runs the destructor. Each test has a directory of its own, so no files are
 * shared between tests.
 */
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/KeyValueFile_List.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

using TestSupport::TempDir;

namespace {

using Entries = std::map<std::string, std::string>;

// Rewrites the same table.txt on each call, so a whole table of cases can share one directory. The
// entries are returned as a map of their own, because the file object ends with the function.
Entries ReadEntries(const TempDir& dir, const std::string& contents) {
    const std::string path = dir.Write("table.txt", contents);
    Engine::KeyValueFile file;
    file.Open(path.c_str(), false);
    return file.GetEntries();
}

} // namespace

TEST(KeyValueFileTest, ReadsKeyAndValueLines) {
    TempDir dir;
    // Longer than the 1,023 bytes kept of a line. The rest of the line must be dropped, not taken
    // as the next line: otherwise the tail of the value of "a" would be read as a key, and "b"
    // would no longer pair with "2".
    const std::string longValue(2000, 'v');
    struct Case {
        const char* what;
        std::string contents;
        Entries expected;
    };
    // Keys and values alternate, and what a line means depends on which of the two is due. In
    // "k\n//x\n//c\nv\n" the key k waits for a value, so //x is taken as text; //c then stands
    // where a key is due and is skipped; v becomes a key without a value and is dropped.
    const Case cases[] = {
        {"blank lines and $EMPTY", "name\nAnn\n\n\ntitle\n$EMPTY\n", {{"name", "Ann"}, {"title", ""}}},
        {"comment before a key, // as a value", "//note\nk\n//x\n", {{"k", "//x"}}},
        {"leading blanks lost, trailing kept", "k\n   v \n", {{"k", "v "}}},
        {"tabs", "\t\tkey\t\n\t value\n", {{"key\t", "value"}}},
        {"CR LF", "a\r\n1\r\n\r\nb\r\n2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"byte order mark", "\xEF\xBB\xBFkey\nval\n", {{"key", "val"}}},
        {"byte order mark alone on its line", "\xEF\xBB\xBF\r\nkey\nval\n", {{"key", "val"}}},
        {"not quite a byte order mark", "\xEF\xBBk\nv\n", {{"\xEF\xBBk", "v"}}},
        {"repeated key", "a\n1\na\n2\n", {{"a", "2"}}},
        {"dangling key", "a\n1\nb\n", {{"a", "1"}}},
        {"leading empty lines", "\n\n\r\na\n1\n", {{"a", "1"}}},
        {"$ with text", "k\n$anything\n", {{"k", ""}}},
        {"no final line end", "  k  \nv", {{"k  ", "v"}}},
        {"comment only where a key is expected", "k\n//x\n//c\nv\n", {{"k", "//x"}}},
        {"empty file", "", {}},
        {"line of 2,000 bytes",
         "a\n" + longValue + "\nb\n2\n",
         {{"a", longValue.substr(0, 1023)}, {"b", "2"}}},
        {"long key", longValue + "\n1\nb\n2\n", {{longValue.substr(0, 1023), "1"}, {"b", "2"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadEntries(dir, c.contents), c.expected) << c.what;
    }
}

TEST(KeyValueFileTest, WritesEntriesInKeyOrder) {
    TempDir dir;
    const std::string path = dir.File("sub/dir/out.txt");
    {
        // The destructor at the end of this scope does the saving. "n" is set before "a", so the
        // order found on disk comes from the keys and not from the calls.
        Engine::KeyValueFile file;
        file.Open(path.c_str(), true);
        file.SetInt("n", 5);
        file.SetString("a", "");
        EXPECT_TRUE(file.HasKey("a"));
        EXPECT_EQ(TempDir::Read(path), ""); // set operations do not write
    }
    // Each entry is a key line, a value line and a blank line. An empty value is written as
    // $EMPTY, which reads back as an empty string.
    EXPECT_EQ(TempDir::Read(path), "a\n$EMPTY\n\nn\n5\n\n");

    // What is written reads back the same.
    Engine::KeyValueFile again;
    again.Open(path.c_str(), false);
    EXPECT_EQ(again.GetEntries(), (Entries{{"a", ""}, {"n", "5"}}));

    // SaveAs with the flag clear truncates for an empty table.
    again.Remove(nullptr);
    // With the flag set, an empty table leaves the file as it is and the call still reports
    // success.
    EXPECT_TRUE(again.SaveAs(path.c_str(), true));
    EXPECT_EQ(TempDir::Read(path), "a\n$EMPTY\n\nn\n5\n\n");
    EXPECT_TRUE(again.SaveAs(path.c_str(), false));
    EXPECT_EQ(TempDir::Read(path), "");
    EXPECT_FALSE(Engine::IsFileExist(path + ".tmp"));
}

TEST(KeyValueFileTest, AnOwnerOnlyFileIsWrittenWithMode0600WhateverWasThere) {
    TempDir dir;
    const std::string path = dir.Write("settings.txt", "old\nvalue\n");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // A link planted where the temporary goes must not be followed.
    const std::string victim = dir.Write("victim.txt", "untouched");
    ASSERT_EQ(::symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
    // A mask of 0 takes no permission bits away, so a result of 0600 can only come from the
    // writer. The mask belongs to the whole process and is put back before the first assertion
    // that could leave the test early.
    const mode_t previousMask = ::umask(0);
    {
        Engine::KeyValueFile file;
        file.SetOwnerOnly(true);
        file.Open(path.c_str(), true);
        file.SetString("account", "guest-1");
    }
    ::umask(previousMask);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Open has loaded the old pair, so the save holds both entries, "account" sorted ahead of
    // "old".
    EXPECT_EQ(TempDir::Read(path), "account\nguest-1\n\nold\nvalue\n\n");
    EXPECT_EQ(TempDir::Read(victim), "untouched");
    // The planted link is left as it was, and no temporary of the write stays behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.txt", "settings.txt.tmp", "victim.txt"}));
}

TEST(KeyValueFileTest, WriteBackOnCloseAndDestruction) {
    TempDir dir;
    // Lacks the blank line that a save puts after each entry, so even a rewrite with unchanged
    // entries would show up in the comparisons below.
    const std::string original = "keep\nme\n";
    const std::string path = dir.Write("settings.txt", original);

    // Write-back off: changes never reach the file.
    {
        auto file = std::make_unique<Engine::KeyValueFile>();
        file->Open(path.c_str(), true);
        file->SetWriteBack(false);
        file->SetInt("x", 1);
    }
    EXPECT_EQ(TempDir::Read(path), original);

    // An emptied table with write-back on leaves the file alone.
    {
        Engine::KeyValueFile file;
        file.Open(path.c_str(), true);
        file.Remove(nullptr);
        file.Close();
        EXPECT_EQ(file.GetPath(), "");
    }
    EXPECT_EQ(TempDir::Read(path), original);

    // Close saves, then forgets path and entries; a later Close writes nothing.
    Engine::KeyValueFile file;
    file.Open(path.c_str(), true);
    file.SetString("keep", "you");
    file.Close();
    EXPECT_EQ(TempDir::Read(path), "keep\nyou\n\n");
    EXPECT_FALSE(file.HasKey("keep"));
    file.Close();
    EXPECT_EQ(TempDir::Read(path), "keep\nyou\n\n");

    // A path that cannot be written is reported, and nothing is lost in memory.
    dir.Write("blocker", "x");
    // "blocker" is a regular file, so no path below it can be created.
    Engine::KeyValueFile blocked;
    blocked.SetInt("a", 1);
    EXPECT_FALSE(blocked.SaveAs(dir.File("blocker/file.txt").c_str(), true));
    EXPECT_TRUE(blocked.HasKey("a"));
    blocked.SetWriteBack(false);
}

TEST(KeyValueFileTest, TypedValues) {
    Engine::KeyValueFile file;
    file.SetWriteBack(false);
    // Numbers are kept as text, floats with ten decimals.
    file.SetFloat("f", 0.5f);
    EXPECT_EQ(file.GetString("f", ""), "0.5000000000");
    EXPECT_FLOAT_EQ(file.GetFloat("f", 9), 0.5f);
    file.SetString("hex", "0x10");
    EXPECT_EQ(file.GetInt("hex", 3), 16);
    file.SetString("word", "abc");
    // The default stands in for a missing key only. Text that is present but is no number gives 0,
    // not 3.
    EXPECT_EQ(file.GetInt("word", 3), 0);
    EXPECT_FLOAT_EQ(file.GetFloat("word", 3), 0);
    EXPECT_EQ(file.GetInt("absent", 42), 42);
    EXPECT_FLOAT_EQ(file.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(file.GetString("absent", "default"), "default");
    file.SetInt("n", -7);
    file.SetInt("n", 8); // replaces
    EXPECT_EQ(file.GetString("n", ""), "8");
    // A null key counts as absent in a lookup, whereas a null key given to Remove clears the whole
    // table.
    EXPECT_EQ(file.GetInt(nullptr, 4), 4);

    file.Remove("n");
    EXPECT_FALSE(file.HasKey("n"));
    EXPECT_TRUE(file.HasKey("hex"));
    file.Remove(nullptr);
    EXPECT_TRUE(file.GetEntries().empty());
}

TEST(KeyValueFileTest, LoadAddsToTheEntries) {
    TempDir dir;
    const std::string first = dir.Write("first.txt", "a\n1\nb\n2\n");
    const std::string second = dir.Write("second.txt", "b\n3\nc\n4\n");
    Engine::KeyValueFile file;
    file.Open(first.c_str(), false);
    file.Load(second.c_str());
    file.Load(dir.File("missing.txt").c_str());
    file.Load(dir.Path().c_str()); // a directory is not a file
    // The later file wins for "b", and the missing file and the directory change nothing.
    EXPECT_EQ(file.GetEntries(), (Entries{{"a", "1"}, {"b", "3"}, {"c", "4"}}));
    // Load leaves the path set by Open alone.
    EXPECT_EQ(file.GetPath(), first);
}

TEST(KeyValueFileListTest, ReadsEveryLineButComments) {
    TempDir dir;
    const std::string path = dir.Write("list.txt", "\xEF\xBB\xBFx\n//c\n\n  y\r\n$z\n");
    {
        Engine::KeyValueFile_List list;
        list.Open(path.c_str(), true);
        // The byte order mark, the comment, the empty line, the leading blanks and the CR are
        // gone. "$z" stays as text, unlike a value in a KeyValueFile, where a leading $ gives an
        // empty string.
        EXPECT_EQ(list.GetLines(), (std::list<std::string>{"x", "y", "$z"}));
        list.Load(path.c_str());
        // Load appends without looking for duplicates: 3 lines and the same 3 again.
        EXPECT_EQ(list.GetLines().size(), 6u);
        list.Clear();
        EXPECT_TRUE(list.GetLines().empty());
        EXPECT_EQ(list.GetPath(), "");
        // Opened once more so that the destructor runs with a path and lines present.
        list.Open(path.c_str(), true);
    }
    EXPECT_EQ(TempDir::Read(path), "\xEF\xBB\xBFx\n//c\n\n  y\r\n$z\n"); // never written
}
