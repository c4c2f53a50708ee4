/*
 * Checks the manager's answers about free disk space, its storage popup, and its links to the
 * resource patcher and the task queue. Most tests work on the shared instance from GetInstance, so
 * whatever they change lasts until TearDown undoes it. Free space takes two steps, a request and
 * then an Update that answers it, and the tests read the value between and after them.
 */
#include "Game/manager/GameManager.h"

#include "engine/core/TaskQueue.h"
#include "engine/resources/PatcherEnvironment.h"
#include "engine/resources/ResourcePatcher.h"

#include <gtest/gtest.h>

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    // The manager outlives each test. An override left set would answer later requests, and a
    // popup left open would make the next ShowStorageSpacePopup do nothing.
    void TearDown() override {
        m_manager.SetFreeDiskSpaceOverride(-1);
        m_manager.CloseStorageSpacePopup(0);
        m_manager.SetResourcePatcher(nullptr);
    }

    Game::GameManager& m_manager = Game::GameManager::GetInstance();
};

TEST_F(GameManagerTest, FreeSpaceIsAnsweredByTheNextUpdate) {
    m_manager.SetFreeDiskSpaceOverride(4321);
    m_manager.RequestFreeDiskSpace();
    // -1 means not answered yet, which keeps 0 free as a real answer for a full disk.
    EXPECT_EQ(m_manager.GetFreeDiskSpace(), -1);
    m_manager.Update();
    EXPECT_EQ(m_manager.GetFreeDiskSpace(), 4321);

    // A new request hides the old answer until it is answered itself.
    m_manager.SetFreeDiskSpaceOverride(99);
    m_manager.RequestFreeDiskSpace();
    EXPECT_EQ(m_manager.GetFreeDiskSpace(), -1);
    m_manager.Update();
    EXPECT_EQ(m_manager.GetFreeDiskSpace(), 99);

    // Measured: in units of 1,000 bytes and at most 1,000,000.
    m_manager.SetFreeDiskSpaceOverride(-1);
    m_manager.RequestFreeDiskSpace();
    m_manager.Update();
    // The lower bound also rules out the pending -1. The cap of 1,000,000 units is 10^9 bytes, so
    // a disk with more free space still reports that number.
    EXPECT_GE(m_manager.GetFreeDiskSpace(), 0);
    EXPECT_LE(m_manager.GetFreeDiskSpace(), 1000000);
}

TEST_F(GameManagerTest, StoragePopupOpensOnceAndItsCloseReleasesThePatcher) {
    Game::ResourcePatcher patcher;
    m_manager.SetResourcePatcher(&patcher);
    m_manager.ShowStorageSpacePopup(1);
    // Ignored while the first popup is open, so the kind stays 1.
    m_manager.ShowStorageSpacePopup(2);
    EXPECT_TRUE(m_manager.IsStorageSpacePopupOpen());
    EXPECT_EQ(m_manager.GetStorageSpacePopupKind(), 1);

    m_manager.CloseStorageSpacePopup(1);
    EXPECT_FALSE(m_manager.IsStorageSpacePopupOpen());
    EXPECT_FALSE(patcher.IsWaitingForStorage());
}

TEST_F(GameManagerTest, ResourceVersionAndPatcherLifetime) {
    m_manager.SetResourceVersion(12);
    EXPECT_EQ(m_manager.GetResourceVersion(), 12);
    {
        Game::ResourcePatcher patcher;
        m_manager.SetResourcePatcher(&patcher);
    }
    // A destroyed patcher is forgotten, so closing the popup reaches nothing.
    EXPECT_EQ(m_manager.GetResourcePatcher(), nullptr);
    m_manager.CloseStorageSpacePopup(1);
}

TEST_F(GameManagerTest, TheTaskQueueIsMadeWhenMissingOrDestroyed) {
    Engine::PointerTo<Engine::TaskQueue> queue = m_manager.GetTaskQueue();
    ASSERT_TRUE(queue);
    EXPECT_TRUE(m_manager.GetTaskQueue() == queue);
    queue.Destroy();
    Engine::PointerTo<Engine::TaskQueue> fresh = m_manager.GetTaskQueue();
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(fresh == queue);
}

// The patcher asks whichever manager GetInstance answers; a stand-in that goes hands back to the built-in.
TEST_F(GameManagerTest, IsThePatcherEnvironmentOfWhoeverGetInstanceAnswers) {
    EXPECT_EQ(Game::PatcherEnvironment::GetRegistered(), &m_manager);
    {
        Game::GameManager stand;
        Game::GameManager::SetInstance(&stand);
        EXPECT_EQ(Game::PatcherEnvironment::GetRegistered(), &stand);
        Game::GameManager::SetInstance(nullptr);
        EXPECT_EQ(Game::PatcherEnvironment::GetRegistered(), &m_manager);
        Game::GameManager::SetInstance(&stand);
    }
    EXPECT_EQ(Game::PatcherEnvironment::GetRegistered(), &m_manager);
    EXPECT_EQ(&Game::GameManager::GetInstance(), &m_manager);
}

} // namespace
