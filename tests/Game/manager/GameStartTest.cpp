// The game started and ended through the shell's entry points alone, on a headless context with a data
// folder of fixture files.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCUserPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "devworld/MasterDataWriter.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/support/StartedGame.h"

#include <GLES2/gl2.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::PlayModuleManager;

// The title play opens it when it becomes current.
constexpr const char* kBrandLayout = "boot1/ux/ui_title_bi_00.vyu";

// Runs the game as the shell does: StartGame and the Game entry points act on the shared
// GameManager, and tests then check that manager, the play manager, the layouts opened in the
// scene and the files in m_dir. Fixture files have to be in m_dir before the start that is to read
// them. The fixture's m_started has to match the real state, so a test that leaves the game
// finalized clears it, while one that initializes again leaves it set.
class GameStartTest : public TestSupport::StartedGame {
protected:
    static std::string SettingsText(const std::string& path) { return TestSupport::TempDir::Read(path); }
};

// Checks the state right after a start, before any frame has run, and then reads the settings file
// back from disk, so that a value held in memory but not yet written would fail.
TEST_F(GameStartTest, InitializeLeavesTheTitlePlayTheViewportTheFrameRateAndTheSettingsFile) {
    StartGame(1136, 640);
    GameManager& game = GameManager::GetInstance();
    // 12 is the type of the title play, the first play of a started game.
    EXPECT_EQ(PlayModuleManager::GetInstance().GetCurrentPlayType(), 12u);
    ASSERT_TRUE(PlayModuleManager::GetInstance().GetCurrentPlay());
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL reports the viewport as x, y, width, height, so the size given to StartGame has to appear
    // behind a zero origin.
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 1136, 640}));
    // The reset value is 60, so 35 shows that the start itself set the rate.
    EXPECT_EQ(game.GetFramesPerSecond(), 35);
    EXPECT_TRUE(game.GetUIHandler());
    EXPECT_TRUE(game.GetTaskQueue());

    // Every key of the start-up pass at its default, written back at once.
    Engine::KeyValueFile file;
    file.Open(m_dir.File("GameSettings.txt").c_str(), false);
    // Both sides are compared as stored text: volumes carry ten decimals, and key spellings belong
    // to the file format, so they have to match the stored key letter for letter.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Option.BGMVolume", "0.5000000000"},
        {"Option.FXVolume", "1.0000000000"},
        {"Option.BGMMute", "0"},
        {"Option.FXMute", "0"},
        {"Option.SkipExtraEffects", "0"},
        {"Option.SkipCriticalEffects", "0"},
        {"Option.ReserveSkillMaxCount", "1"},
        {"Option.SelectFriend", "0"},
        {"Option.AnimationQuality", "2"},
        {"Option.GraphicsQuality", "2"},
        {"Option.PowerSavingMode", "0"},
        {"Option.VibrateAfterBattleEnd", "1"},
        {"Option.ChracterAlphaTestValue", "200"},
        {"Option.UseCharacterAlphaBlending", "0"},
        {"Option.Encyclopedia", "0"},
        {"Option.WeekDungeonLevel", "0"},
        {"Option.UserGuestLogin", ""},
        {"Option.RaidSort", "0"},
        {"Option.RaidIncrease", "0"},
        {"Option.RaidSkip", "0"},
        {"Option.RaidBtnHide", "0"},
    };
    // The equal count rules out extra keys and the loop below rules out absent ones; together they
    // pin the exact set.
    EXPECT_EQ(file.GetEntries().size(), expected.size());
    for (const auto& [key, value] : expected) {
        // HasKey is asked separately because an empty value is valid here, as for the guest login.
        EXPECT_TRUE(file.HasKey(key.c_str())) << key;
        EXPECT_EQ(file.GetString(key.c_str(), "missing"), value) << key;
    }
    // The parsed value is an empty string, but on disk it is the marker $EMPTY on the line after
    // its key, which can be seen in the raw text alone.
    EXPECT_NE(SettingsText(m_dir.File("GameSettings.txt")).find("Option.UserGuestLogin\n$EMPTY\n"),
              std::string::npos);
}

// What Reset leaves: the same after construction and after GameFinalize.
void ExpectResetValues(GameManager& game, const char* when) {
    // The helper runs twice in one test, so the trace tells which state a failure belongs to.
    SCOPED_TRACE(when);
    EXPECT_EQ(game.GetServerKind(), "dev");
    EXPECT_EQ(game.GetMessengerPlatform(), 3);
    EXPECT_FLOAT_EQ(game.GetViewAspect(), 1.7777778f);
    EXPECT_EQ(game.GetFramesPerSecond(), 60);
    EXPECT_EQ(game.GetGraphicsQuality(), 2);
    EXPECT_EQ(game.GetWorldMapZone(), 1);
    EXPECT_DOUBLE_EQ(game.GetGameSpeed(), 1.0);
    EXPECT_DOUBLE_EQ(game.GetGameSpeedFactor(), 1.0);
    EXPECT_EQ(game.GetDeviceMemorySize(), 1024);
    EXPECT_TRUE(game.IsResourcePatchEnabled());
    EXPECT_FALSE(game.AreResourcesReady());
    EXPECT_FALSE(game.AreNetworkObjectsReady());
    EXPECT_FALSE(game.GetUIHandler());
    EXPECT_EQ(game.GetFreeTypeLibrary(), nullptr);
    EXPECT_EQ(game.GetArenaModel().GetTopPoints(), 999999);
    EXPECT_EQ(game.GetRaidModel().GetMyParticipantIndex(), -1);
    EXPECT_NE(game.GetZelkitNotice(), nullptr);
    std::vector<int> line0;
    std::vector<int> line1;
    // Both id runs are inclusive and hold twelve ids: 739 to 750 for key 0, and 882 to 893 for the
    // other key.
    for (int id = 739; id <= 750; ++id) {
        line0.push_back(id);
    }
    for (int id = 882; id <= 893; ++id) {
        line1.push_back(id);
    }
    const auto& groups = game.GetPlayerSkillGroups();
    ASSERT_EQ(groups.size(), 2u);
    for (const auto& [key, ids] : groups) {
        // The ids are copied in their stored order, so the comparison checks order as well as
        // content.
        const std::vector<int> got(ids.begin(), ids.end());
        EXPECT_EQ(got, key == 0 ? line0 : line1) << key;
    }
    // Asking for a serial uses it up. The helper therefore passes once per reset: a second call on
    // the same manager would get 4 here.
    EXPECT_EQ(game.NextRequestSerial(), 1u);
    EXPECT_EQ(game.NextRequestSerial(), 2u);
    EXPECT_EQ(game.NextRequestSerial(), 3u);
}

TEST_F(GameStartTest, ResetValuesAfterConstructionAndAfterFinalize) {
    {
        // The inner scope destroys this separate manager before the shared game starts.
        GameManager constructed;
        ExpectResetValues(constructed, "constructed");
    }
    StartGame();
    GameManager& game = GameManager::GetInstance();
    // The user id and the timetable are given values that differ from an untouched manager,
    // because the end of the test expects them to outlive the finalize.
    game.GetPlatformUser().userId = "u1";
    game.SetTimetable(1, 5.0, 2);
    game.SetHeroSort(1, 4);
    // Moves the counter on, so that the 1 expected after the finalize can come from a reset alone.
    game.NextRequestSerial();
    const Engine::PointerTo<Game::Scene> ownScene = game.GetScene();
    GameFinalize();
    // The test has ended the game itself, so the fixture's flag has to say so.
    m_started = false;
    ExpectResetValues(game, "finalized");
    // Left alone by Reset.
    EXPECT_EQ(game.GetPlatformUser().userId, "u1");
    EXPECT_TRUE(game.HasPlatformUserID());
    EXPECT_TRUE(game.IsTimetableActive());
    EXPECT_EQ(game.GetTimetableExpiredCount(), 2u);
    // Compares addresses: a newly made scene would fail even if it looked the same.
    EXPECT_EQ(game.GetScene().Get(), ownScene.Get());
    EXPECT_FALSE(PlayModuleManager::GetInstance().GetCurrentPlay());
}

// The second GameFinalize meets a game that has already ended and must leave it fit to start.
// GameInitialize is called directly, and m_started is still set from StartGame, which matches the
// running game at the end.
TEST_F(GameStartTest, FinalizeTwiceThenInitializeGivesAWorkingGame) {
    StartGame();
    GameFinalize();
    GameFinalize();
    GameInitialize(960, 640);
    GameManager& game = GameManager::GetInstance();
    EXPECT_EQ(PlayModuleManager::GetInstance().GetCurrentPlayType(), 12u);
    EXPECT_TRUE(PlayModuleManager::GetInstance().GetCurrentPlay());
    EXPECT_EQ(game.GetViewWidth(), 960);
    EXPECT_EQ(game.GetFramesPerSecond(), 35);
    EXPECT_TRUE(game.AreNetworkObjectsReady());
    EXPECT_NE(game.GetFreeTypeLibrary(), nullptr);
    // One step at the game's own rate of 35 frames per second; the count of 1 shows that no
    // earlier frames were carried over.
    GameFrame(1.0 / 35);
    EXPECT_EQ(game.GetFrameCount(), 1u);
    // The UI root of the manager's own scene is still found through the new resource manager.
    EXPECT_TRUE(game.FindUINode("UI_Root child"));
}

TEST_F(GameStartTest, StartResourcePatchWithThePatchOffOpensTheReadyLayoutAndLoadsTheMasterDataOnce) {
    TestSupport::MasterDataWriter master;
    master.SetAccountExp({10, 20});
    ASSERT_TRUE(master.Write(m_dir.File("res/master.mdb")));
    StartGame();
    GameManager& game = GameManager::GetInstance();
    // With the patch off, StartResourcePatch finishes the phase within the call, so the results
    // can be checked on the next lines without running frames.
    game.SetResourcePatchEnabled(false);
    game.StartResourcePatch();
    EXPECT_TRUE(game.AreResourcesReady());
    EXPECT_TRUE(game.IsResourcesReadyDone());
    EXPECT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    // Over the title's brand animation.
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{kBrandLayout, "ui/ready.vyu"}));
    // New layouts go to the end of the root's children, so the tail is the one opened last.
    Engine::PointerTo<Game::UINode> ready =
        game.GetScene()->GetUIRoot()->GetChildren().Item(game.GetScene()->GetUIRoot()->GetChildren().tail);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->HasFlag(Game::Action::kFlagNoBack));

    // Loaded once: the second call opens the layout again but reads no master data.
    GPMDBManager::GetInstance().Clear();
    game.StartResourcePatch();
    EXPECT_FALSE(GPMDBManager::GetInstance().IsLoaded());
    // The brand layout plus the ready layout twice.
    EXPECT_EQ(OpenLayouts().size(), 3u);
}

// A start reads the game data the package ships, so a login made on the title before any patch (the
// title's id login) finds the village's stage when the account arrives: the account takes the game from the
// title into the village, and the title's login is over.
TEST_F(GameStartTest, AStartReadsTheShippedMasterDataSoTheAccountAtTheTitleEntersTheVillage) {
    TestSupport::MasterDataWriter master;
    master.SetAccountExp({10, 20});
    // Stage template 1, the village's.
    master.Add(14).U32(0, 1);
    ASSERT_TRUE(master.Write(m_dir.File("res/master.mdb")));
    StartGame();
    GameManager& game = GameManager::GetInstance();
    EXPECT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    // The village needs this stage, so the test stops here rather than failing later at the play
    // change with a less clear message.
    ASSERT_NE(GPMDBManager::GetInstance().FindStageTemplate(1), nullptr);
    EXPECT_FALSE(game.AreResourcesReady()) << "the patch phase has not run";
    ASSERT_EQ(PlayModuleManager::GetInstance().GetCurrentPlayType(), 12u);

    // The title's login is running when the account answer comes.
    ASSERT_TRUE(game.GetUIHandler());
    // Set by hand so that the 0 at the end shows the account packet cleared it.
    game.GetUIHandler()->loginBusy = 1;
    PacketBuilder account(81, 2744);
    account.U32(6, 1);
    // The packet goes straight to its handler, so no connection is needed and the play has changed
    // when the call returns.
    GCPacketParser::OnPacket81(GPPacketView(account.Data(), account.Size()));
    // The village is not current yet: the loading play comes between and carries the village as
    // its target.
    EXPECT_EQ(PlayModuleManager::GetInstance().GetCurrentPlayType(), PlayModuleManager::kPlayLoading);
    const auto* loading =
        dynamic_cast<Game::LoadingPlay*>(PlayModuleManager::GetInstance().GetLoadingPlay().Get());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetTargetType(), Game::VillagePlay::kType);
    EXPECT_EQ(game.GetUIHandler()->loginBusy, 0);
}

// With the patch off, the end of the patch phase reads the master data only where the start found none: a
// file there at the start is read once, a file that came later is read then.
TEST_F(GameStartTest, WithThePatchOffTheEndOfThePatchPhaseReadsOnlyMasterDataTheStartDidNotFind) {
    // The two files hold different stage ids, so the id that is found tells which file was read:
    // stage 1 for the file at the start, stage 2 for the later one.
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "a file at the start" : "a file after the start");
        const std::string file = m_dir.File("res/master.mdb");
        TestSupport::MasterDataWriter first;
        first.Add(14).U32(0, 1);
        TestSupport::MasterDataWriter later;
        later.Add(14).U32(0, 2);
        // The first pass leaves its file behind, and the second needs a start without one. On the
        // first pass there may be nothing to remove, which does not matter.
        std::remove(file.c_str());
        if (atStart) {
            ASSERT_TRUE(first.Write(file));
        }
        StartGame();
        EXPECT_EQ(GPMDBManager::GetInstance().IsLoaded(), atStart);
        // Written in both passes. In the first it replaces the file already read, so finding stage
        // 1 and not stage 2 proves that there was no second read.
        ASSERT_TRUE(later.Write(file));
        GameManager& game = GameManager::GetInstance();
        game.SetResourcePatchEnabled(false);
        game.StartResourcePatch();
        EXPECT_TRUE(GPMDBManager::GetInstance().IsLoaded());
        EXPECT_EQ(GPMDBManager::GetInstance().FindStageTemplate(1) != nullptr, atStart);
        EXPECT_EQ(GPMDBManager::GetInstance().FindStageTemplate(2) != nullptr, !atStart);
        // Ends this pass's game so that the next pass can start from nothing.
        GameFinalize();
        m_started = false;
    }
}

// Counts calls of the patch-start hook. The override does not call the base version, so the count
// is the hook's sole effect.
class PatchStartProbe : public GameManager {
public:
    void OnPatchStart() override { ++starts; }
    int starts = 0;
};

TEST_F(GameStartTest, StartResourcePatchWithAPatcherPresentOnlyReportsTheStart) {
    StartGame();
    // The probe takes the place of the shared manager while the game started above keeps its own
    // scene, which is checked at the end.
    PatchStartProbe probe;
    GameManager::SetInstance(&probe);
    Game::ResourcePatcher patcher;
    probe.SetResourcePatcher(&patcher);
    probe.StartResourcePatch();
    EXPECT_EQ(probe.starts, 1);
    EXPECT_FALSE(probe.AreResourcesReady());
    // Both the probe and the patcher live on the stack, and the patcher is destroyed first, so the
    // probe has to let go of it, and the shared instance of the probe, before the test returns.
    probe.SetResourcePatcher(nullptr);
    GameManager::SetInstance(nullptr);
    // Nothing opened in the game's scene but the title's brand animation.
    EXPECT_EQ(OpenLayouts(), std::vector<std::string>{kBrandLayout});
}

TEST_F(GameStartTest, FinalizeWithoutPatcherFetcherOrQueueEndsInTheResetState) {
    // This manager was never initialized, so Finalize finds none of the objects a start creates.
    GameManager game;
    // 512 differs from the reset value of 1024, so the check below shows that Finalize really
    // reset it.
    game.SetDeviceMemorySize(512);
    game.Finalize();
    EXPECT_EQ(game.GetDeviceMemorySize(), 1024);
    EXPECT_EQ(game.GetResourcePatcher(), nullptr);
    EXPECT_FALSE(game.ClearPatcherStop());
    EXPECT_EQ(game.NextRequestSerial(), 1u);
}

TEST_F(GameStartTest, InitializeDropsOperationsNoticesLeftFromBeforeTheStart) {
    GameManager& game = GameManager::GetInstance();
    // Puts one notice in the list before the start, so that an empty list afterwards means it was
    // cleared.
    game.GetGmopNotices().emplace_back(GameManager::ViewText(1, 'x'), true);
    StartGame();
    EXPECT_TRUE(game.GetGmopNotices().empty());
}

TEST_F(GameStartTest, TheSettingsFileIsOwnerOnly) {
    // An older file readable by everyone is replaced by an owner-only one.
    const std::string path = m_dir.Write("GameSettings.txt", "Option.UserGuestLogin\nguest-1\n\n");
    // The mode is set explicitly because the one given at creation depends on the process's umask.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    StartGame();
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // st_mode also holds the file type; the mask keeps just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The old file's value is still there, so it was read before the file was replaced.
    EXPECT_EQ(GameManager::GetInstance().GetOptionUserGuestLogin(), "guest-1");
}

TEST_F(GameStartTest, ASecondStartDoesNotGrowThePoolsOrTheBuffers) {
    // The order is users, heroes, items, packet buffers, and the literal totals below follow it.
    auto totals = [] {
        return std::vector<int>{
            GCUserPool::GetInstance().GetAllocatedCount(), GCHeroPool::GetInstance().GetAllocatedCount(),
            GCItemPool::GetInstance().GetAllocatedCount(), GCPacketParser::GetInstance().GetBufferCount()};
    };
    StartGame();
    const std::vector<int> first = totals();
    EXPECT_EQ(first, (std::vector<int>{20, 229, 1360, 100}));
    GameFinalize();
    GameInitialize(kGameWidth, kGameHeight);
    // The pools are shared objects that outlive GameFinalize. A start that filled them again
    // without looking at what they hold would give 40 users instead of 20.
    EXPECT_EQ(totals(), first);
}

} // namespace
