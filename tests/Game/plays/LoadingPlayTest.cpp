// The loading play between two real plays of a started game, driven frame by frame through the game
// manager's update and render.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/plays/PlayLog.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "devworld/SceneFileWriter.h"
#include "tests/support/StartedGame.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::LoadingPlay;
using Game::PlayModuleManager;
using Log = std::vector<std::string>;

// A target that notes the battle-building events it hears.
class TargetPlay : public PlayTests::LoggingPlay {
public:
    // The overrides below record the call and do not touch the user, object or position they are
    // given, so a test may pass null for them.
    void AddCharacter(GCUser*, GPMoveObject*, const Engine::Vector3<float>*) override {
        heard.push_back("add");
    }
    void AddUnitCharacter(GPMoveObject*, const Engine::Vector3<float>*) override {
        heard.push_back("add unit");
    }
    void MoveCharacter(int index, const Engine::Vector3<float>&) override {
        heard.push_back("move " + std::to_string(index));
    }
    void ResetCharacterPosition(int index) override { heard.push_back("reset " + std::to_string(index)); }
    void SetLocalUser(GCLocalUser*) override { heard.push_back("user"); }
    void OnCharacterNormalAttackBegin(int, int) override { heard.push_back("attack"); }
    // Adds 1 where the unit lookup adds 2, so uid 10 answers 11 or 12 and shows which of the two
    // lookups was reached. Neither can be mistaken for the 0 expected from a lookup that is not
    // passed on.
    int FindHeroObject(long long uid) override { return static_cast<int>(uid) + 1; }
    int FindUnitObject(long long uid) override { return static_cast<int>(uid) + 2; }
    // Kept in call order and compared as a whole list, so a missing, extra or swapped event fails
    // the test.
    std::vector<std::string> heard;
};

// The set-up writes files but does not start the game, so a test can add its own files first and
// then call StartGame. After that come InstallTarget, if the target is to be watched, then Enter,
// and then one Frame per step.
class LoadingPlayTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        // The loading scene and two pages of the page layout name.
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(471, "ui/root.vyu")
                        .Add(358, "ui/ready.vyu")
                        .Add(365, "ui/wait.vyu")
                        .Add(10016, "master.mdb")
                        .Add(470, "ui/loading_")
                        .Add(20008, "scene/loading.vyg")
                        .Add(10009, "ux/ui_text_setting.txt")
                        .Write(m_dir.File("gamedata.dat")));
        // Page files are named by the prefix in the name table, a two-digit number and the
        // extension, so page 2 is "ui/loading_02.vyu".
        WriteLayout("ui/loading_00.vyu", "page 0");
        WriteLayout("ui/loading_01.vyu", "page 1");
        WriteGaugeLayout("ui/loading_02.vyu");
        Engine::MakeDirectories(m_dir.File("res/scene"));
        Engine::PointerTo<TestSupport::SceneFile::SceneBody> scene;
        scene.Create();
        ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File("res/scene/loading.vyg"), scene));
    }

    // Gives page 2 a real bar gauge under the node name the tests look up. The view's type name is
    // stored with the node, so loading the file can create the view again.
    void WriteGaugeLayout(const std::string& file) {
        Engine::PointerTo<Game::UINode> root;
        root.Create()->SetName("page 2");
        Engine::PointerTo<Game::UINode> gauge;
        gauge.Create()->SetName("gauge_loading_progress");
        gauge->AttachView(Game::ViewFactory::GetInstance().CreateView("BarGauge"), "BarGauge");
        root->AddChild(gauge, true);
        ASSERT_TRUE(
            Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), Game::UINode::kTagLayoutRoot, root));
    }

    // The settings table with the page count, written by the engine's own writer.
    void WritePageCount(const std::string& count) {
        Engine::KeyValueFile file;
        // The key is matched by its exact text, spelling included. Under another spelling the
        // count would be missing and page 0 would be used.
        file.SetString("random_loding_page", count.c_str());
        Engine::MakeDirectories(m_dir.File("res/ux"));
        ASSERT_TRUE(file.SaveAs(m_dir.File("res/ux/ui_text_setting.txt").c_str(), false));
        file.SetWriteBack(false);
    }

    // Puts a logging play in the manager's place for the given type. The manager keeps it after
    // the local pointer is gone, so the returned raw pointer is good for as long as that place is
    // not filled again.
    TargetPlay* InstallTarget(Game::PlayType type) {
        Engine::PointerTo<TargetPlay> play;
        TargetPlay* object = play.Create();
        object->Attach("target", m_log);
        PlayModuleManager::GetInstance().SetPlay(type, play);
        return object;
    }

    // Makes the loading play current and then starts it towards the target. pageShown chooses the
    // rule for the switch: with the page the elapsed time decides, without it the number of
    // renders. It has to be set before StartLoading.
    LoadingPlay& Enter(Game::PlayType target, bool pageShown = true) {
        PlayModuleManager& plays = PlayModuleManager::GetInstance();
        plays.ChangePlay(LoadingPlay::kType, true, true, false);
        LoadingPlay& loading = *dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get());
        loading.pageShown = pageShown ? 1 : 0;
        loading.StartLoading(1, target);
        return loading;
    }

    // One frame of the game: its update (tasks first, then the current play) and its render.
    static void Frame(double dt) {
        // The update comes before the render, so a render is first noticed by the update of the
        // following frame.
        GameManager::GetInstance().Update(dt);
        GameManager::GetInstance().Render();
    }

    static Game::PlayType Current() { return PlayModuleManager::GetInstance().GetCurrentPlayType(); }

    // Shared with every play that InstallTarget creates. A test that installs a second target
    // clears it first, so that only the new lines are compared.
    std::shared_ptr<Log> m_log = std::make_shared<Log>();
};

TEST_F(LoadingPlayTest, TheVillageSceneIsReadFromTheResourceFolderWhateverTheWorkingDirectory) {
    Engine::MakeDirectories(m_dir.File("res/map"));
    Engine::PointerTo<TestSupport::SceneFile::SceneBody> village;
    village.Create()->UI("ui/root.vyu");
    ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File("res/map/map_0001.vyg"), village));
    // The stage the village is entered with, and a player.
    TestSupport::MasterDataWriter data;
    data.Add(14).U32(0, 1).I16(88, 1).U32(90, 1);
    ASSERT_TRUE(data.Write(m_dir.File("res/master.mdb")));
    // The scene and the master data have to be on disk by now, since the start reads the master
    // data.
    StartGame();
    // The start read the master data the folder holds.
    ASSERT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    GCClientManager::GetInstance().CreateUser();
    // The village entry as a button asks for it: the local village packet, through the loading play.
    Game::Action::GoToVillage();
    // Fifty frames of 0.1 s are at most 5 s of game time. If the switch never comes, the loop ends
    // and the assertion below fails instead of the test hanging.
    for (int frame = 0; frame < 50 && Current() != 1u; ++frame) {
        Frame(0.1);
    }
    ASSERT_EQ(Current(), 1u);
    Engine::PointerTo<Game::Scene> scene = PlayModuleManager::GetInstance().GetVillagePlay()->GetScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetUIRootName(), "ui/root.vyu") << "the scene of res/map/map_0001.vyg";
}

TEST_F(LoadingPlayTest, WithThePageTheSwitchWaitsForMoreThanThreeTenthsOfASecond) {
    StartGame();
    InstallTarget(3);
    LoadingPlay& loading = Enter(3);
    // The target is loaded before the page is first drawn.
    ASSERT_FALSE(m_log->empty());
    EXPECT_EQ(m_log->front(), "target load 1136x640@13");
    // Three frames of 0.1 s add up to 0.3 s, which is not yet more than the minimum.
    for (int frame = 0; frame < 3; ++frame) {
        Frame(0.1);
        EXPECT_EQ(Current(), LoadingPlay::kType) << frame;
    }
    EXPECT_FLOAT_EQ(loading.GetLoadingTime(), 0.3f);
    Frame(0.01); // over the minimum: the task is queued now
    EXPECT_EQ(Current(), LoadingPlay::kType);
    Frame(0.01); // and runs first thing in the next frame
    EXPECT_EQ(Current(), 3u);
    EXPECT_EQ(loading.pageShown, 1);
    // The hand-over sets the render count and the timer back to zero but leaves pageShown as it
    // was.
    EXPECT_EQ(loading.GetRenderCount(), 0);
    EXPECT_FLOAT_EQ(loading.GetLoadingTime(), 0.0f);
}

// The four frames add up to 0.004 s, far below the 0.3 s minimum, so it can only be the render
// count that lets the switch through.
TEST_F(LoadingPlayTest, WithoutThePageTheSwitchFollowsTheSecondRender) {
    StartGame();
    InstallTarget(3);
    LoadingPlay& loading = Enter(3, false);
    Frame(0.001);
    Frame(0.001);
    EXPECT_EQ(loading.GetRenderCount(), 2);
    EXPECT_EQ(Current(), LoadingPlay::kType);
    Frame(0.001); // the update after the second render queues the task
    Frame(0.001);
    EXPECT_EQ(Current(), 3u);
}

TEST_F(LoadingPlayTest, ThePageComesFromTheRandomDrawAndTheGaugeFillsWithTheTime) {
    WritePageCount("3");
    StartGame();
    // A draw of 5 with three pages picks page 2, the remainder of 5 divided by 3. The source is
    // set after the start, so that it serves the draw made by Enter.
    GCRandom::SetSource([] { return 5; });
    InstallTarget(3);
    LoadingPlay& loading = Enter(3);
    // The source is global and would otherwise go on answering 5 in later tests.
    GCRandom::SetSource(nullptr);
    ASSERT_TRUE(loading.GetScene());
    // GetScene answers the target's scene; the page is the loading play's own.
    Engine::PointerTo<Game::Scene> page =
        PlayModuleManager::GetInstance().GetLoadingPlay()->BaseGamePlay::GetScene();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetUIRootName(), "ui/loading_02.vyu");
    // 0.15 s is half of the 0.3 s minimum, so the gauge stands at 0.5.
    Frame(0.15);
    Engine::PointerTo<Game::UINode> gauge = page->GetUIRoot()->FindNode("gauge_loading_progress", false);
    ASSERT_TRUE(gauge);
    EXPECT_FLOAT_EQ(static_cast<Game::UIBarGauge*>(gauge->GetView().Get())->GetValue(), 0.5f);
    // The time is now 0.35 s, which would be about 1.17 of the minimum; the gauge stops at 1.0.
    Frame(0.2);
    EXPECT_FLOAT_EQ(static_cast<Game::UIBarGauge*>(gauge->GetView().Get())->GetValue(), 1.0f);
}

TEST_F(LoadingPlayTest, AMissingPageCountUsesTheFirstPage) {
    StartGame();
    // A draw that is not 0 shows that page 0 comes from the missing count and not from the draw.
    GCRandom::SetSource([] { return 7; });
    InstallTarget(3);
    Enter(3);
    GCRandom::SetSource(nullptr);
    Engine::PointerTo<Game::Scene> page =
        PlayModuleManager::GetInstance().GetLoadingPlay()->BaseGamePlay::GetScene();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetUIRootName(), "ui/loading_00.vyu");
}

// The second StartLoading must not reset the timer: 0.2 s from before plus 0.15 s passes the
// minimum, and the next frame runs the queued switch. Counted afresh, 0.16 s would not be enough.
TEST_F(LoadingPlayTest, RetargetingKeepsTheTimerAndLoadsTheNewTarget) {
    StartGame();
    InstallTarget(3);
    LoadingPlay& loading = Enter(3);
    Frame(0.2);
    m_log->clear();
    InstallTarget(6);
    PlayModuleManager::GetInstance().ChangePlay(LoadingPlay::kType, true, true, false);
    loading.StartLoading(1, 6);
    EXPECT_EQ(*m_log, (Log{"target load 1136x640@13", "target resize 1136x640@13"}));
    EXPECT_FLOAT_EQ(loading.GetLoadingTime(), 0.2f);
    Frame(0.15);
    Frame(0.01);
    EXPECT_EQ(Current(), 6u);
}

// One target type and what must be running after the hand-over: the battle sync, the village
// entry, or neither.
struct FollowUpCase {
    const char* name;
    Game::PlayType target;
    bool battleSync;
    bool village;
};

class LoadingFollowUpTest : public LoadingPlayTest, public testing::WithParamInterface<FollowUpCase> {};

// No logging target is installed, so the game's own plays are entered. Two frames of 0.2 s pass
// the minimum and queue the switch, and the third frame runs it.
TEST_P(LoadingFollowUpTest, TheHandOverStartsTheVillageOrTheBattleSync) {
    const FollowUpCase& c = GetParam();
    StartGame();
    GCClientManager& client = GCClientManager::GetInstance();
    ASSERT_FALSE(Game::GameManager::GetInstance().IsVillageEntered());
    Enter(c.target);
    Frame(0.2);
    Frame(0.2);
    Frame(0.01);
    EXPECT_EQ(Current(), c.target);
    EXPECT_EQ(client.IsBattleSyncActive(), c.battleSync);
    // The village's follow-up marks the run's village entry.
    EXPECT_EQ(Game::GameManager::GetInstance().IsVillageEntered(), c.village);
    // The client is a singleton, so a sync left running would carry over into whatever uses it
    // next.
    client.StopBattleSync();
}

// Only the village marks the entry, the world map starts nothing, and the five battle types start
// the sync.
INSTANTIATE_TEST_SUITE_P(
    Targets, LoadingFollowUpTest,
    testing::Values(FollowUpCase{"Village", 1, false, true}, FollowUpCase{"WorldMap", 3, false, false},
                    FollowUpCase{"Battlefield", 7, true, false}, FollowUpCase{"Arena", 11, true, false},
                    FollowUpCase{"SkillPreview", 14, true, false},
                    FollowUpCase{"WeekDungeon", 16, true, false}, FollowUpCase{"Raid", 17, true, false}),
    [](const testing::TestParamInfo<FollowUpCase>& info) { return std::string(info.param.name); });

// Type 0 has no play behind it. The wait and the switch still run, and they end with a null
// current play, which the frames must cope with.
TEST_F(LoadingPlayTest, TargetZeroLeavesNoCurrentPlay) {
    StartGame();
    LoadingPlay& loading = Enter(0);
    EXPECT_FALSE(loading.GetTargetPlay());
    Frame(0.2);
    Frame(0.2);
    Frame(0.01);
    EXPECT_EQ(Current(), 0u);
    EXPECT_FALSE(PlayModuleManager::GetInstance().GetCurrentPlay());
}

TEST_F(LoadingPlayTest, LoadingTowardsItselfQueuesOneTaskOnly) {
    StartGame();
    LoadingPlay& loading = Enter(LoadingPlay::kType);
    EXPECT_FALSE(loading.GetTargetPlay());
    for (int frame = 0; frame < 6; ++frame) {
        // Each frame alone is longer than the minimum, so every update finds the time condition
        // met. Tasks run at the start of a frame, so a task queued again by the last update would
        // still be in the queue at the end.
        Frame(0.31);
    }
    EXPECT_EQ(Current(), LoadingPlay::kType);
    EXPECT_EQ(GameManager::GetInstance().GetTaskQueue()->GetTasks().count, 0u);
}

TEST_F(LoadingPlayTest, BattleBuildingEventsReachTheTargetAndTheRestAreLost) {
    StartGame();
    TargetPlay* target = InstallTarget(7);
    LoadingPlay& loading = Enter(7);
    // The calls go through the base class reference, as calls to the current play do, so they
    // reach the loading play's overrides first and the target only if those pass them on.
    Game::BaseGamePlay& current = *PlayModuleManager::GetInstance().GetCurrentPlay();
    ASSERT_EQ(&current, &loading);
    const Engine::Vector3<float> where(1, 2, 3);
    current.SetLocalUser(nullptr);
    current.AddCharacter(nullptr, nullptr, &where);
    current.AddUnitCharacter(nullptr, &where);
    current.MoveCharacter(4, where);
    current.ResetCharacterPosition(5);
    current.OnCharacterNormalAttackBegin(4, 5);
    // The attack is missing from the list: it was sent to the loading play like the others but is
    // not passed on.
    EXPECT_EQ(target->heard, (Log{"user", "add", "add unit", "move 4", "reset 5"}));
    EXPECT_EQ(current.FindHeroObject(10), 11);
    EXPECT_EQ(current.FindUnitObject(10), 12);
    EXPECT_EQ(current.FindObjectById(10), 0);
    // The manager is given the target's scene while loading is still the current play, and the
    // loading play itself holds no objects.
    EXPECT_EQ(GameManager::GetInstance().GetScene().Get(), target->GetScene().Get());
    EXPECT_EQ(loading.GetObjects().count, 0u);
}

} // namespace
