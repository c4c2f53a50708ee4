/*
 * Runs the controller's resource bootstrap on a temporary package folder and caches folder, then
 * compares the files left in the caches with those in the package. A later start of the program is
 * played by running once, overwriting the copies with "patched" text, setting another version and
 * running again. A file that still begins with "patched" was left alone, while one equal to the
 * package's was copied again. The marker files and the engine's data directory show how far a run
 * got.
 */
#include "tests/shell/ShellFixture.h"

#include "engine/core/DataPath.h"
#include "engine/resources/ResourceManager.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"

#include <filesystem>

namespace ShellTests {
namespace {

namespace fs = std::filesystem;

class BootstrapTest : public ShellTest {
protected:
    std::string Caches(const std::string& name) const { return m_caches + "/" + name; }
    std::string Read(const std::string& name) const { return TestSupport::TempDir::Read(Caches(name)); }
    // The values go into the one shared AppInfo and stay there until the next call. The marker
    // joins them, so "1.4.3" and "143" give "1.4.3(143)".
    void SetBuild(const char* shortVersion, const char* build) {
        Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kShortVersionKey, shortVersion);
        Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kBuildVersionKey, build);
    }
    void Run() {
        // Emptying the buffer first means that a path found there afterwards was set by this run.
        // Without it a failed run would still show the path of the run before.
        Engine::GetDataDirectoryBuffer()[0] = '\0';
        Shell::ViewController controller;
        controller.BootstrapResources();
    }
    // Marks what the game's patcher changed since the copy.
    void Patch() {
        m_dir.Write("caches/res/ui/root.vyu", "patched");
        m_dir.Write("caches/res/boot1/one.txt", "patched one");
        m_dir.Write("caches/res/boot2/two.txt", "patched two");
        m_dir.Write("caches/ip.txt", "patched ip");
        m_dir.Write("caches/res_ver.txt", "patched ver");
        m_dir.Write("caches/gamedata.dat", "patched data");
    }
};

TEST_F(BootstrapTest, TheFirstRunCopiesTheFullSetAndWritesTheMarkers) {
    Run();
    for (const char* item : {"res/ui/root.vyu", "res/boot1/one.txt", "res/boot2/two.txt", "ip.txt",
                             "res_ver.txt", "gamedata.dat"}) {
        EXPECT_EQ(Read(item), TestSupport::TempDir::Read(m_package + "/" + item)) << item;
    }
    EXPECT_EQ(Read(".app_ver"), "1.4.2(142)");
    EXPECT_EQ(Read(".game_zone"), "real");
    EXPECT_EQ(Engine::GetDataDirectory(), m_caches);
    EXPECT_STREQ(Game::ResourceManager::GetInstance()->GetResourceFolder(), "res");
    // Nothing staged is left beside the copies.
    for (const auto& entry : fs::directory_iterator(m_caches)) {
        EXPECT_EQ(entry.path().string().find(".copying"), std::string::npos) << entry.path();
    }
}

TEST_F(BootstrapTest, LaterRunsCopyOnlyWhatTheVersionAsks) {
    const struct {
        const char* name;
        const char* marker;
        const char* shortVersion;
        const char* build;
        // Items that the second run must bring back from the package. The ones not listed, such as
        // ip.txt, must keep their patched text even under a new build.
        std::vector<std::string> replaced;
    } cases[] = {
        {"same build", "1.4.2(142)", "1.4.2", "142", {}},
        {"marker with more words", "1.4.2(142) extra words", "1.4.2", "142", {}},
        {"new build",
         "1.4.2(142)",
         "1.4.3",
         "143",
         {"res/boot1/one.txt", "res/boot2/two.txt", "gamedata.dat"}},
        // A token too long for the marker's buffer never matches.
        {"over-long marker",
         nullptr,
         "1.4.2",
         "142",
         {"res/boot1/one.txt", "res/boot2/two.txt", "gamedata.dat"}},
    };
    const std::vector<std::string> items = {"res/ui/root.vyu", "res/boot1/one.txt", "res/boot2/two.txt",
                                            "ip.txt",          "res_ver.txt",       "gamedata.dat"};
    for (const auto& c : cases) {
        SetBuild("1.4.2", "142");
        Run();
        Patch();
        // Written after the first run, because that run writes a marker of its own. A null marker
        // in the table stands for 1024 letters.
        m_dir.Write("caches/.app_ver", c.marker != nullptr ? c.marker : std::string(1024, 'v'));
        SetBuild(c.shortVersion, c.build);
        Run();
        for (const std::string& item : items) {
            const bool replaced = std::find(c.replaced.begin(), c.replaced.end(), item) != c.replaced.end();
            const std::string expected =
                replaced ? TestSupport::TempDir::Read(m_package + "/" + item) : "patched";
            // A kept file is compared by its first 7 characters, the length of "patched", so
            // "patched one" and "patched ip" both pass. A replaced file is compared whole.
            EXPECT_EQ(Read(item).substr(0, replaced ? std::string::npos : 7), expected)
                << c.name << ": " << item;
        }
        if (!c.replaced.empty()) {
            EXPECT_EQ(Read(".app_ver"), std::string(c.shortVersion) + "(" + c.build + ")") << c.name;
        }
        EXPECT_EQ(Engine::GetDataDirectory(), m_caches) << c.name;
        // The next case needs a true first run; with this case's marker left behind, its copy
        // would depend on that marker.
        fs::remove_all(m_caches);
        fs::create_directories(m_caches);
    }
}

TEST_F(BootstrapTest, APackageWithoutTheSecondBootFolderWritesNoMarker) {
    Run();
    Patch();
    // The source folder disappears only after a complete first run, so the second run fails in the
    // middle of its copying.
    fs::remove_all(m_package + "/res/boot2");
    SetBuild("1.4.3", "143");
    Run();
    EXPECT_EQ(Read(".app_ver"), "1.4.2(142)");
    EXPECT_EQ(Read("res/boot1/one.txt"), "boot one");
    // The failed copy left the patched folder as it was.
    EXPECT_EQ(Read("res/boot2/two.txt"), "patched two");
    // The first boot folder was copied again but this file was not, so the run stopped at the
    // missing folder. The old marker still differs from 1.4.3(143).
    EXPECT_EQ(Read("gamedata.dat"), "patched data");
    EXPECT_EQ(Engine::GetDataDirectory(), "");

    // And the first run without "res" writes nothing.
    fs::remove_all(m_caches);
    fs::create_directories(m_caches);
    fs::remove_all(m_package + "/res");
    Run();
    EXPECT_FALSE(fs::exists(Caches(".app_ver")));
    EXPECT_FALSE(fs::exists(Caches(".game_zone")));
}

TEST_F(BootstrapTest, ACachesPathTooLongForTheDataDirectoryIsRefused) {
    std::string deep = m_dir.Path();
    // Adds 22 characters at a time and stops at the first length of 1100 or more. The length is
    // spread over many folders because a single file name may not exceed 255 bytes on common Linux
    // file systems.
    while (deep.size() < 1100) {
        deep += "/folder-of-some-length";
    }
    fs::create_directories(deep);
    Platform::AppFolders::GetInstance().SetCachesFolder(deep);
    Run();
    EXPECT_EQ(Engine::GetDataDirectory(), "");
    // Unlike a failed copy, this run finishes its files and writes the marker; only the data
    // directory stays empty.
    EXPECT_TRUE(fs::exists(deep + "/.app_ver"));
}

} // namespace
} // namespace ShellTests
