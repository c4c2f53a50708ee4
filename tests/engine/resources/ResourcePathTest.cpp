#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"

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

TEST_F(ResourcePathTest, APathThatDoesNotFitStaysEmpty) {
    SetDataDirectory("/d");
    // "/d/res/" is 7 bytes: 1016 more characters and the terminator fill the 1,024 bytes exactly.
    EXPECT_FALSE(Game::ResourcePath(std::string(1016, 'a')).IsEmpty());
    EXPECT_TRUE(Game::ResourcePath(std::string(1017, 'a')).IsEmpty());
    SetDataDirectory(std::string(1020, 'd'));
    EXPECT_TRUE(Game::ResourcePath("x").IsEmpty());
}

} // namespace
