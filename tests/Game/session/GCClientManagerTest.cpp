#include "Game/data/records/GCLocalUser.h"
#include "Game/session/GCClientManager.h"

#include <gtest/gtest.h>

namespace {

TEST(GCClientManager, OwnsTheLocalUserAndThePlayState) {
    GCClientManager manager;
    EXPECT_EQ(manager.GetUser(), nullptr);
    EXPECT_TRUE(manager.CreateUser());
    GCLocalUser* user = manager.GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(manager.CreateUser());
    EXPECT_EQ(manager.GetUser(), user);

    manager.SetTimeMs(1234);
    manager.SetGameTimeMs(99);
    EXPECT_EQ(manager.GetTimeMs(), 1234u);
    EXPECT_EQ(manager.GetGameTimeMs(), 99u);

    user->SetLoginComplete(1);
    const GPUserName sender("Admin", 0);
    user->GetMailBox()->AddMail(1, &sender, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    manager.GetStageState()->SetStageID(1101);
    manager.Reset();
    EXPECT_EQ(manager.GetUser(), user);
    EXPECT_EQ(user->IsLoginComplete(), 0);
    EXPECT_EQ(user->GetMailBox()->GetMailCount(), 1);
    EXPECT_EQ(manager.GetStageState()->GetStageID(), 0u);
    EXPECT_EQ(manager.GetTimeMs(), 0u);

    GCClientManager fresh;
    fresh.Reset(); // no local user yet
    EXPECT_EQ(fresh.GetUser(), nullptr);
}

} // namespace
