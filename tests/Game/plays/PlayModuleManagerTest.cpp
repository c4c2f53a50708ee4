// The play manager switching real plays on a headless context: the order of its steps, the type it reports
// meanwhile, the resource reset, the shutdown and the effect-editor mode.
#include "Game/manager/GameManager.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/render/GLTexturePool.h"
#include "engine/resources/ResourceManager.h"
#include "tests/Game/plays/PlayLog.h"
#include "tests/support/GLTest.h"
#include "tests/support/StartedGame.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::PlayModuleManager;
using Log = std::vector<std::string>;

// Checks play switching by its trace. Chosen types are replaced by LoggingPlay objects that share
// one log, one manager call is made, and the whole log is compared, so a missing, extra or
// misplaced step fails. The number after the @ tells which type the manager reported at that step.
// Tests that need a loaded start switch once and then clear the log, which leaves the call under
// test alone in it. The effect-editor tests start the whole game instead, because the mode has to
// be set before the start.
class PlayManagerTest : public TestSupport::GLTest {
protected:
    void SetUp() override {
        TestSupport::GLTest::SetUp();
        Game::ResourceManager::GetInstance()->Initialize();
        // ChangePlay takes no size, so the 320x200 in the expected load and resize lines comes
        // from this call.
        PlayModuleManager::GetInstance().CreatePlays(320, 200);
        m_log = std::make_shared<Log>();
    }

    // Shared with the installed plays, because a play also writes its "destroyed" line from its
    // destructor and the vector must still exist then.
    std::shared_ptr<Log> m_log;
};

// One ChangePlay call from a fixed start: type 3 is current and loaded, type 1 is installed but
// not loaded.
struct ChangeCase {
    const char* name;
    Game::PlayType target;
    bool unloadCurrent;
    bool reload;
    bool force;
    Log expected;
    // True when the texture pool that existed before the call is gone after it. In the rows this
    // takes a switch that really happens with both unload and reload set; either flag alone keeps
    // the pool.
    bool poolsReset;
    Game::PlayType currentAfter;
    // False for types 0 and 18: their number still becomes the current type, but no play stands
    // behind it.
    bool playAfter;
};

class ChangePlayTest : public PlayManagerTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangePlayTest, StepsRunInOrderWhileTheOldTypeIsReported) {
    const ChangeCase& c = GetParam();
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    PlayTests::InstallLoggingPlay(3, "old", m_log);
    PlayTests::InstallLoggingPlay(1, "new", m_log);
    // Loads "old" so that the case has something to unload. The steps of this first switch are
    // dropped by the clear that follows.
    plays.ChangePlay(3, false, true, false);
    m_log->clear();
    // Held weakly because a strong pointer would keep the old pool alive, and the null check after
    // the switch could not see a reset.
    Engine::WeakPointerTo<Engine::GLTexturePool> pool =
        Game::ResourceManager::GetInstance()->GetTexturePool();
    // Without this guard a pool that was null from the start would pass as a reset one.
    ASSERT_TRUE(pool.Get() != nullptr);

    plays.ChangePlay(c.target, c.unloadCurrent, c.reload, c.force);

    EXPECT_EQ(*m_log, c.expected);
    EXPECT_EQ(pool.Get() == nullptr, c.poolsReset);
    EXPECT_EQ(plays.GetCurrentPlayType(), c.currentAfter);
    EXPECT_EQ(static_cast<bool>(plays.GetCurrentPlay()), c.playAfter);
}

// In UnloadAndReload four steps still report type 3 and only "loaded" reports 1, so the type
// changes after the new play's resize and before its OnPlayModuleLoaded. ForcedSameType runs the
// same five steps on a single play, while the unforced row does nothing. Type 18 is one above the
// last type: the old play is unloaded all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangePlayTest,
    testing::Values(ChangeCase{"SameTypeNotForced", 3, true, true, false, {}, false, 3, true},
                    ChangeCase{"UnloadAndReload",
                               1,
                               true,
                               true,
                               false,
                               {"old unload@3", "old finalize@3", "new load 320x200@3",
                                "new resize 320x200@3", "new loaded@1"},
                               true,
                               1,
                               true},
                    ChangeCase{"UnloadOnly",
                               1,
                               true,
                               false,
                               false,
                               {"old unload@3", "old finalize@3", "new loaded@1"},
                               false,
                               1,
                               true},
                    ChangeCase{"ReloadKeepsTheOldLoaded",
                               1,
                               false,
                               true,
                               false,
                               {"new load 320x200@3", "new resize 320x200@3", "new loaded@1"},
                               false,
                               1,
                               true},
                    ChangeCase{"SwitchOnly", 1, false, false, false, {"new loaded@1"}, false, 1, true},
                    ChangeCase{"ForcedSameType",
                               3,
                               true,
                               true,
                               true,
                               {"old unload@3", "old finalize@3", "old load 320x200@3",
                                "old resize 320x200@3", "old loaded@3"},
                               true,
                               3,
                               true},
                    ChangeCase{
                        "TypeZero", 0, true, true, false, {"old unload@3", "old finalize@3"}, true, 0, false},
                    ChangeCase{"AboveTheLastType",
                               18,
                               true,
                               false,
                               false,
                               {"old unload@3", "old finalize@3"},
                               false,
                               18,
                               false}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(PlayManagerTest, EveryPlayIsMadeWithItsTypeNameAndOnlyTheBattleTypesCountAsBattles) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    // Indexed by play type, so the empty strings at 0 and 15 only hold the positions of the names
    // after them.
    const std::vector<std::string> names = {"",
                                            "VillagePlay",
                                            "FriendPlay",
                                            "WorldMapPlay",
                                            "SiegeWorldMapPlay",
                                            "RelationshipsPlay",
                                            "EncyclopediaPlay",
                                            "BattlefieldPlay",
                                            "LimitlessTowerPlay",
                                            "SiegeWarfarePlay",
                                            "TutorialPlay",
                                            "ArenaPlay",
                                            "MainPlay",
                                            "LoadingPlay",
                                            "SkillPreviewPlay",
                                            "",
                                            "WeekDungeonPlay",
                                            "RaidPlay"};
    for (Game::PlayType type = 1; type <= 17; ++type) {
        Engine::PointerTo<Game::BaseGamePlay> play = plays.GetPlay(type);
        if (type == 15) {
            EXPECT_FALSE(play) << "the effect editor exists only in its mode";
            continue;
        }
        ASSERT_TRUE(play) << type;
        EXPECT_EQ(std::string(play->GetTypeName()), names[type]);
    }
    // The named getters must hand out the same object as the lookup by type, hence the comparison
    // of pointers and not of type names.
    EXPECT_EQ(plays.GetMainPlay().Get(), plays.GetPlay(12).Get());
    EXPECT_EQ(plays.GetRaidPlay().Get(), plays.GetPlay(17).Get());
    EXPECT_FALSE(plays.GetPlay(0));
    EXPECT_FALSE(plays.GetPlay(18));
    // The battle types are not one range: 12 to 15 lie between 11 and 16 and must answer false.
    // The loop also covers 0 and 18, just outside the valid types.
    const std::vector<Game::PlayType> battles = {7, 8, 9, 10, 11, 16, 17};
    for (Game::PlayType type = 0; type <= 18; ++type) {
        const bool battle = std::find(battles.begin(), battles.end(), type) != battles.end();
        EXPECT_EQ(PlayModuleManager::IsBattlePlayType(type), battle) << type;
    }
}

TEST_F(PlayManagerTest, ResizeStoresTheSizeBeforeThePlaysHearIt) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    PlayTests::InstallLoggingPlay(2, "friend", m_log);
    plays.OnResize(640, 480);
    // The @0 shows that no play is current, yet the installed one is told of the new size: a
    // resize is not limited to the current play.
    EXPECT_EQ(*m_log, (Log{"friend resize 640x480@0"}));
    plays.ChangePlay(2, false, true, false);
    // Entry 0 is the resize line, so the load is entry 1. Its 640x480 shows that the resize
    // replaced the size given at creation.
    EXPECT_EQ(m_log->at(1), "friend load 640x480@0");
}

TEST_F(PlayManagerTest, ShutdownUnloadsTheCurrentPlayAndFinalisesTheOthers) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    PlayTests::InstallLoggingPlay(1, "village", m_log);
    PlayTests::InstallLoggingPlay(3, "map", m_log);
    plays.ChangePlay(3, false, true, false);
    m_log->clear();
    // The village was never loaded, so it gets a Finalize but no Unload. Every line ends in @3
    // because the type is still reported while the plays are torn down. The manager holds the last
    // owning pointers here, since InstallLoggingPlay returns a plain one, so releasing a play
    // destroys it.
    PlayModuleManager::DestroyInstance();
    // The current play goes at once after its own steps; the village after its Finalize.
    const Log expected = {"map unload@3", "map finalize@3", "map destroyed@3", "village finalize@3",
                          "village destroyed@3"};
    EXPECT_EQ(*m_log, expected);
    EXPECT_EQ(plays.GetCurrentPlayType(), 0u);
    EXPECT_FALSE(plays.GetVillagePlay());
}

// The valid types run from 1 to 17, so 0 and 18 are the nearest numbers on both sides. The calls
// must return without changing the current type.
TEST_F(PlayManagerTest, LoadAndUnloadIgnoreTypesWithoutAPlayClass) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.LoadPlay(0);
    plays.LoadPlay(18);
    plays.UnloadPlay(0);
    plays.UnloadPlay(18);
    EXPECT_EQ(plays.GetCurrentPlayType(), 0u);
}

class EffectEditorModeTest : public TestSupport::StartedGame {};

TEST_F(EffectEditorModeTest, OnlyItsModeMakesTheEditorAndEntersItThroughTheLoadingPlay) {
    // Has to come before StartGame: the other test starts without the mode and finds no editor
    // play.
    Game::GameManager::GetInstance().SetEffectEditorMode(true);
    StartGame();
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    ASSERT_TRUE(plays.GetEffectEditerPlay());
    EXPECT_EQ(std::string(plays.GetEffectEditerPlay()->GetTypeName()), "EffectEditerPlay");
    EXPECT_EQ(plays.GetCurrentPlayType(), Game::LoadingPlay::kType);
    // The cast gives null if another class sits in the loading place, which the assertion catches
    // before the target is read.
    auto* loading = dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetTargetType(), 15u);
    EXPECT_EQ(loading->GetTargetPlay().Get(), plays.GetEffectEditerPlay().Get());
}

TEST_F(EffectEditorModeTest, OutsideItsModeTheEditorIsAbsentAndLoadingItIsAbandoned) {
    StartGame();
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    EXPECT_FALSE(plays.GetEffectEditerPlay());
    EXPECT_EQ(plays.GetCurrentPlayType(), Game::MainPlay::kType);
    plays.LoadPlay(15);
    plays.UnloadPlay(15);
    // A type without a play is still stored as current, so the manager then reports 15 with an
    // empty current play.
    plays.ChangePlay(15, false, false, false);
    EXPECT_EQ(plays.GetCurrentPlayType(), 15u);
    EXPECT_FALSE(plays.GetCurrentPlay());
}

} // namespace
