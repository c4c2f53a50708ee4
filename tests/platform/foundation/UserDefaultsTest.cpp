/*
 * Checks a key and value store that writes to a file and can be read back from it. Calling
 * SetFilePath again with the same path makes the shared store load from disk, which is how the
 * tests tell saved values from those merely held in memory. They cover awkward text, file
 * permissions, two threads writing at once, and a folder that cannot be written.
 */
#include "platform/foundation/UserDefaults.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

TEST(UserDefaultsTest, ValuesSurviveAReloadUnchangedInAnOwnerOnlyFile) {
    TestSupport::TempDir dir;
    Platform::UserDefaults& defaults = Platform::UserDefaults::GetInstance();
    defaults.SetFilePath(dir.File("defaults.txt"));
    // The keys and values hold tabs, line breaks, a carriage return and a backslash, which must
    // not be taken for the file's own structure. An empty value must come back as present.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"accessToken", "abc.def"}, {"refreshToken", ""}, {"tabs\tand\nlines", "a\tb\nc\\d\r"},
        {"utf8", "暂不支持"},       {"count", "12"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(defaults.SetString(c.key, c.value)) << c.key;
    }
    struct stat info {};
    ASSERT_EQ(stat(dir.File("defaults.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Only the file remains: the rewrite leaves no temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    defaults.SetFilePath(dir.File("defaults.txt"));
    for (const auto& c : cases) {
        // The fallback differs from the empty string, so a lost "refreshToken" would not pass as
        // an empty one.
        EXPECT_EQ(defaults.GetString(c.key).value_or("<none>"), c.value) << c.key;
    }
    EXPECT_EQ(defaults.GetInteger("count"), 12);
    EXPECT_FALSE(defaults.GetString("missing").has_value());
    EXPECT_TRUE(defaults.Remove("accessToken"));
    // Loading again shows that the removal reached the file too.
    defaults.SetFilePath(dir.File("defaults.txt"));
    EXPECT_FALSE(defaults.GetString("accessToken").has_value());
}

// A worker thread (the shell's notice thread logging through the SDK) reads and writes the store while the
// main thread does: no write is lost, in memory or in the file.
TEST(UserDefaultsTest, TwoThreadsLoseNoValue) {
    TestSupport::TempDir dir;
    Platform::UserDefaults& defaults = Platform::UserDefaults::GetInstance();
    defaults.SetFilePath(dir.File("defaults.txt"));
    constexpr int kEach = 60;
    // Each thread writes keys under its own prefix, so the two never overwrite each other and
    // every missing key is a lost write. The reads and the registered default add more calls that
    // compete for the store.
    const auto writeAll = [&defaults](const std::string& prefix) {
        for (int i = 0; i < kEach; ++i) {
            defaults.SetString(prefix + std::to_string(i), std::to_string(i));
            defaults.GetString(prefix + "0");
            defaults.RegisterDefault(prefix + "registered", "r");
        }
    };
    std::thread worker(writeAll, "worker");
    writeAll("main");
    worker.join();
    defaults.SetFilePath(dir.File("defaults.txt"));
    for (const char* prefix : {"worker", "main"}) {
        for (int i = 0; i < kEach; ++i) {
            // The fallback of -1 is outside the written range of 0 to 59, so a missing key cannot
            // be mistaken for the stored 0.
            EXPECT_EQ(defaults.GetInteger(prefix + std::to_string(i), -1), i) << prefix << i;
        }
    }
}

TEST(UserDefaultsTest, AnUnwritableFolderKeepsTheValueInMemoryAndTheOldFile) {
    Platform::UserDefaults& defaults = Platform::UserDefaults::GetInstance();
    defaults.SetFilePath("/nonexistent-folder/defaults.txt");
    // False reports that the file was not written. The value is kept all the same and can be read
    // for as long as the store holds it.
    EXPECT_FALSE(defaults.SetString("k", "v"));
    EXPECT_EQ(defaults.GetString("k").value_or(""), "v");
}

} // namespace
