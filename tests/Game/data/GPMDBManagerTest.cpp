/*
 * Writes real files into a temporary resource folder and checks that Load succeeds only for the
 * valid master data, while missing, empty, null, folder and garbage names fail and leave the
 * manager unloaded.
 */
#include "Game/data/mdb/GPMDBManager.h"

#include "engine/core/DataPath.h"
#include "engine/resources/ResourceManager.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

TEST(GPMDBManagerTest, LoadsANamedFileOfTheResourceFolder) {
    TestSupport::TempDir dir;
    // Load finds files through this global directory and the resource folder, so both are set
    // before the first call.
    std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", dir.Path().c_str());
    Game::ResourceManager::GetInstance()->SetResourceFolder("res");
    GPMDBManager& manager = GPMDBManager::GetInstance();

    ASSERT_TRUE(TestSupport::MasterDataWriter().Write(dir.File("res/master.dat")));
    dir.Write("res/garbage.dat", std::string(20000, 'm'));
    std::filesystem::create_directories(dir.File("res/folder"));
    EXPECT_FALSE(manager.Load("absent.dat"));
    EXPECT_FALSE(manager.Load("folder"));
    EXPECT_FALSE(manager.Load(""));
    EXPECT_FALSE(manager.Load(nullptr));
    EXPECT_FALSE(manager.Load("garbage.dat")); // read to its end, but no master data
    EXPECT_FALSE(manager.IsLoaded());

    EXPECT_TRUE(manager.Load("master.dat"));
    EXPECT_TRUE(manager.IsLoaded());
    // Also keeps the singleton from carrying this data into later tests.
    manager.Clear();
    EXPECT_FALSE(manager.IsLoaded());
}

} // namespace
