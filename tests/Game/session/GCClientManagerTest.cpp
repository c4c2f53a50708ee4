/*
 * Checks what the client manager stores, what its reset clears and what survives it, using both
 * local managers and the shared singleton. The tests write state through setters, call an
 * operation and read the result back through getters. The local user is created once and kept by
 * identity, so a reset changes the object in place. Further tests run the serial counter to its
 * end, probe lists, flags and version limits at their edges, and move a hero's level between the
 * current deck and saved snapshots.
 */
#include "Game/data/records/GCHero.h"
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
    // A second call reports false and leaves the existing user in place, so pointers already
    // handed out stay valid.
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
    // The stage id and the play value are the stage state's own fields.
    manager.SetStageValue2(7);
    EXPECT_EQ(manager.GetStageState()->GetPlayValue(), 7u);
    EXPECT_EQ(manager.GetStageValue2(), 7u);
    EXPECT_EQ(manager.GetStageId(), 1101u);
    // The reset passes through to the user and the stage state: the login mark and stage id go
    // back to 0, while the mail added above stays in the box.
    manager.Reset();
    EXPECT_EQ(manager.GetStageValue2(), 0u);
    EXPECT_EQ(manager.GetUser(), user);
    EXPECT_EQ(user->IsLoginComplete(), 0);
    EXPECT_EQ(user->GetMailBox()->GetMailCount(), 1);
    EXPECT_EQ(manager.GetStageState()->GetStageID(), 0u);
    EXPECT_EQ(manager.GetTimeMs(), 0u);

    GCClientManager fresh;
    // A reset without a user must neither fail nor create one.
    fresh.Reset(); // no local user yet
    EXPECT_EQ(fresh.GetUser(), nullptr);
}

} // namespace

namespace {

// Gives the fields values other than their reset state first, so each later check can tell a
// cleared field from one that was never set.
TEST(GCClientManager, ResetClearsByItsStepsAndKeepsWhatItMust) {
    GCClientManager& manager = GCClientManager::GetInstance();
    manager.CreateUser();
    manager.SetAccountSerial(9);
    manager.SetAccountId("acct");
    manager.SetChatChannel(4);
    manager.GetUiRecord()[0] = 1;
    manager.SetActionDeadline(1);
    manager.SetPhaseDeadline(2);
    GCClientManager::Result303 kept;
    kept.value = 303;
    manager.SetResult303(kept);
    GCClientManager::Result300 r300;
    r300.values[0] = 300;
    manager.SetResult300(r300);
    manager.AddPendingQuestClear(5);
    manager.NextObjectSerial();
    manager.SetGameSendMode(2);
    manager.SetChatSendMode(2);
    manager.SetChatRoomKind(GCClientManager::kGuildChat);
    manager.SetDuplicateLoginBlocked(true);
    manager.SetNetworkEnabled(true);
    const uint8_t flags[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    manager.SetEventFlags(flags);
    manager.SetAnimationEventFlag(true);

    struct Case {
        bool clearPending;
        bool pendingAfter;
    };
    // Only the pending flag and its request id depend on the argument: Reset(false) keeps 2100 and
    // Reset(true) drops it to 0. The request is set again in each pass, so the second does not
    // build on the first.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        manager.SetPendingRequest(true, 2100);
        manager.SetPendingSinceMs(777);
        manager.Reset(c.clearPending);
        EXPECT_EQ(manager.IsRequestPending(), c.pendingAfter);
        EXPECT_EQ(manager.GetPendingRequestId(), c.pendingAfter ? 2100u : 0u);
        EXPECT_EQ(manager.GetPendingSinceMs(), 777u) << "never cleared";
    }
    EXPECT_EQ(manager.GetAccountSerial(), 0u);
    EXPECT_EQ(manager.GetAccountId()[0], 0);
    EXPECT_EQ(manager.GetChatChannel(), 0);
    EXPECT_EQ(manager.GetUiRecord()[0], 0);
    // The bitwise or is 0 only when both deadlines are 0.
    EXPECT_EQ(manager.GetActionDeadline() | manager.GetPhaseDeadline(), 0u);
    EXPECT_EQ(manager.GetResult303().value, 303u) << "the 303 record is kept";
    EXPECT_EQ(manager.GetResult300().values[0], 0u);
    EXPECT_EQ(manager.GetPendingQuestClearCount(), 0);
    // One serial was drawn before the resets, so getting 1 again shows that the counter starts
    // over.
    EXPECT_EQ(manager.NextObjectSerial(), 1u);
    EXPECT_EQ(manager.GetGameSendMode(), 0u) << "a logout sends in mode 0 until a login starts again";
    EXPECT_EQ(manager.GetChatSendMode(), 0u);
    EXPECT_EQ(manager.GetChatRoomKind(), GCClientManager::kChannelChat);
    EXPECT_FALSE(manager.IsDuplicateLoginBlocked());
    EXPECT_FALSE(manager.IsNetworkEnabled());
    EXPECT_FALSE(manager.GetEventFlag(0));
    EXPECT_FALSE(manager.GetAnimationEventFlag());
    // A reset leaves the formation and placement tables filled with their default positions, not
    // with zeros. Placement index 4 is out of range and gives null, so callers have to check
    // before indexing.
    EXPECT_FLOAT_EQ(manager.GetFormationLineX()[0], 4.0f);
    EXPECT_FLOAT_EQ(manager.GetFormationLineZ()[4], -0.9f);
    EXPECT_FLOAT_EQ(manager.GetPlacementX(1)[4], 4.0f);
    EXPECT_FLOAT_EQ(manager.GetPlacementZ(1)[0], -1.85f);
    EXPECT_FLOAT_EQ(manager.GetPlacementX(0)[1], 0.0f);
    EXPECT_EQ(manager.GetPlacementX(4), nullptr);
    EXPECT_NE(manager.GetUser(), nullptr) << "reset, not deleted";
}

TEST(GCClientManager, SerialsEventFlagsVersionGatesAndTheQuestList) {
    GCClientManager& manager = GCClientManager::GetInstance();
    // Needs the shared counter at its start, as nothing in this test resets it.
    EXPECT_EQ(manager.NextObjectSerial(), 1u);
    // The call above gave 1 and the loop draws 2 up to kLastObjectSerial - 1, so the next call
    // returns the highest serial itself, 134217726. The 64-bit serials have a counter of their
    // own, which is why that one still begins at 1.
    for (uint32_t i = 2; i < GCClientManager::kLastObjectSerial; ++i) {
        manager.NextObjectSerial();
    }
    EXPECT_EQ(manager.NextObjectSerial(), 134217726u);
    EXPECT_EQ(manager.NextObjectSerial(), 1u) << "after the highest comes 1";
    EXPECT_EQ(manager.NextObjectSerial64(), 1u);

    const uint8_t flags[10] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    manager.SetEventFlags(flags);
    struct FlagCase {
        int index;
        bool set;
    };
    // The ten flags have indexes 0 to 9; 10 and -1 lie just outside and read as false.
    for (const FlagCase& c : {FlagCase{1, true}, FlagCase{0, false}, FlagCase{9, true}, FlagCase{10, false},
                              FlagCase{-1, false}}) {
        EXPECT_EQ(manager.GetEventFlag(c.index), c.set) << c.index;
    }

    struct GateCase {
        uint32_t app, recommended, essential;
        bool belowRecommended, belowRequired;
    };
    // A version is below a limit only when strictly smaller: 100 against 101 is below, 100 against
    // 100 is not. A limit of 0 lets every version through, and the two limits are judged
    // separately.
    for (const GateCase& c : {GateCase{100, 0, 0, false, false}, GateCase{100, 101, 0, true, false},
                              GateCase{100, 101, 101, true, true}, GateCase{100, 100, 100, false, false}}) {
        manager.SetAppVersion(c.app);
        manager.SetUpdateRecommendedVersion(c.recommended);
        manager.SetUpdateEssentialVersion(c.essential);
        EXPECT_EQ(manager.IsBelowRecommendedVersion(), c.belowRecommended) << c.recommended;
        EXPECT_EQ(manager.IsBelowRequiredVersion(), c.belowRequired) << c.essential;
    }

    // The list holds 199 ids. Id n lands at index n - 1, so index 198 holds 199, and the refused
    // 200 leaves index 199 reading as 0.
    for (uint32_t id = 1; id <= 199; ++id) {
        ASSERT_TRUE(manager.AddPendingQuestClear(id));
    }
    EXPECT_FALSE(manager.AddPendingQuestClear(200)) << "a full list drops further ids";
    EXPECT_EQ(manager.GetPendingQuestClear(198), 199u);
    EXPECT_EQ(manager.GetPendingQuestClear(199), 0u);
    EXPECT_EQ(manager.GetPendingQuestClear(-1), 0u);
    // After the clear and one new id the count is 1, so index 1 reads as 0 although id 2 was
    // stored there before.
    manager.ClearPendingQuestClears();
    manager.AddPendingQuestClear(7);
    EXPECT_EQ(manager.GetPendingQuestClear(1), 0u) << "bounded by the list's count, not its storage";
}

TEST(GCClientManager, TeamSnapshotsMoveLevelsBothWays) {
    GCClientManager& manager = GCClientManager::GetInstance();
    manager.CreateUser();
    GCLocalUser* user = manager.GetUser();
    GCHero hero;
    hero.SetUID(501);
    hero.SetLevel(12);
    hero.SetExp(40);
    GPDeck* deck = user->GetCurrentDeck();
    ASSERT_NE(deck, nullptr);
    deck->SetHero(1, &hero);
    // Snapshot index 0 belongs to deck slot 1, where hero 501 stands, and saves level 10 and
    // experience 5 for it.
    manager.SaveTeamSnapshot(0, 501, 10, 5);
    manager.SaveTeamSnapshot(1, 999, 1, 1); // no such hero in slot 2
    manager.SaveTeamSnapshot(7, 501, 1, 1); // ignored
    manager.RestoreTeamSnapshotA();
    EXPECT_EQ(hero.GetLevel(), 10);
    EXPECT_EQ(hero.GetExp(), 5);
    // Nothing in the test hands 12 and 40 to the manager, so it must have taken them from the hero
    // before restoring A overwrote them.
    manager.RestoreTeamSnapshotB();
    EXPECT_EQ(hero.GetLevel(), 12);
    EXPECT_EQ(hero.GetExp(), 40);
    // The deck belongs to the singleton's user and holds the address of the local hero, so the
    // slot is emptied before the hero goes out of scope.
    deck->SetHero(1, nullptr);
}

} // namespace
