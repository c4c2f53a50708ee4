#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class ResourcePathTest : public ::testing::Test {
protected:
    // Paths are composed with the resource manager's folder, "res" once the game has started.
    void SetUp() override { Game::ResourceManager::GetInstance()->SetResourceFolder("res"); }
    void SetDataDirectory(const std::string& directory) {
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", directory.c_str());
    }
};

TEST_F(ResourcePathTest, JoinsDataDirectoryResourceFolderAndName) {
    SetDataDirectory("/d");
    EXPECT_STREQ(Game::ResourcePath("ui/a.png").c_str(), "/d/res/ui/a.png");
    EXPECT_STREQ(Game::ResourcePath(std::string("m.dat")), "/d/res/m.dat");
    EXPECT_TRUE(Game::ResourcePath().IsEmpty());
    EXPECT_TRUE(Game::ResourcePath(static_cast<const char*>(nullptr)).IsEmpty());
}

// A leading "../" steps out of the resource folder (the program's settings beside it); no name reaches
// outside the data folder, and an error line names one that would.
TEST_F(ResourcePathTest, NamesStayInsideTheDataFolder) {
    SetDataDirectory("/d");
    TestSupport::LogCapture log;
    const struct {
        const char* name;
        const char* path; // null: refused
    } cases[] = {
        {"../config.txt", "/d/config.txt"},
        {"../res/a.png", "/d/res/a.png"},
        {"ui/../a.png", nullptr},
        {"../../x", nullptr},
        {"/snd/a.wav", "/d/res//snd/a.wav"},
        {"a/../../../x", nullptr},
        {"..\\x", nullptr},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_STREQ(Game::ResourcePath(c.name).c_str(), c.path != nullptr ? c.path : "") << c.name;
        EXPECT_EQ(log.Mentions("refused the resource name \"" + std::string(c.name) + "\""),
                  c.path == nullptr)
            << c.name;
    }
    // The folder itself holds no step up: with the default folder a step up has nowhere to go.
    Game::ResourceManager::GetInstance()->SetResourceFolder(".");
    EXPECT_STREQ(Game::ResourcePath("x").c_str(), "/d/./x");
    EXPECT_TRUE(Game::ResourcePath("../x").IsEmpty());
}

TEST_F(ResourcePathTest, APathThatDoesNotFitStaysEmpty) {
    SetDataDirectory("/d");
    // "/d/res/" is 7 bytes: 1016 more characters and the terminator fill the 1,024 bytes exactly.
    EXPECT_FALSE(Game::ResourcePath(std::string(1016, 'a')).IsEmpty());
    EXPECT_TRUE(Game::ResourcePath(std::string(1017, 'a')).IsEmpty());
    SetDataDirectory(std::string(1020, 'd'));
    EXPECT_TRUE(Game::ResourcePath("x").IsEmpty());
}

} // namespace
