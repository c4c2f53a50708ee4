// The play base on a started game: its load and finalize, the back key, the play clock, the attack-name
// node, the camera clamp and the GL state it leaves.
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "tests/Game/plays/PlayLog.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "tests/support/StartedGame.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::BaseGamePlay;
using Game::GameManager;
using Game::PlayModuleManager;
using Game::UINode;

// The packet ids waiting in the received queue, oldest first.
std::vector<int> QueuedPacketIds() {
    std::vector<int> ids;
    std::vector<GCPacketBuffer*> buffers;
    GPPool<GCPacketBuffer>* queue = GCPacketParser::GetInstance().GetReceivedQueue();
    // Popping until the queue answers null is how the ids are read, so the queue is empty for a
    // moment. The buffers are kept aside in their order to be put back below.
    while (GCPacketBuffer* buffer = queue->Pop(true)) {
        // The id is two bytes, low byte first: 3558 is stored as 230 and 13, and 230 | (13 << 8)
        // gives 3558 again.
        ids.push_back(buffer->bytes[2] | (buffer->bytes[3] << 8));
        buffers.push_back(buffer);
    }
    // Pushing back has to wait until the queue is drained. Done inside the loop above, Pop would
    // hand out the same buffers again and the loop would not end.
    for (GCPacketBuffer* buffer : buffers) {
        queue->Push(buffer);
    }
    return ids;
}

class PlayBaseTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        StartGame();
        // The start may already have called the bridge. Dropping those records lets a test compare
        // the whole call list instead of looking for its own calls in it.
        TestSupport::Bridge().calls.clear();
        TestSupport::Bridge().messageBoxes.clear();
    }

    // Makes the play of `type` current without loading it.
    static void MakeCurrent(Game::PlayType type) {
        PlayModuleManager::GetInstance().ChangePlay(type, false, false, true);
    }

    // A top-level node on the current scene's UI root; with `popup` it counts as an open popup.
    static Engine::PointerTo<UINode> AddTopNode(bool popup) {
        Engine::PointerTo<UINode> node;
        node.Create()->SetName(popup ? "a popup" : "a layout");
        if (popup) {
            node->SetFlag(0x400000, true);
        }
        GameManager::GetInstance().GetScene()->GetUIRoot()->AddChild(node, true);
        // The caller's pointer keeps the node alive after the back key has taken it off the root,
        // so its missing parent can still be checked.
        return node;
    }

    // Installs a layout holding an "eff_name" node as the play's UI root; answers that node.
    Engine::PointerTo<UINode> InstallEffectNameLayout(BaseGamePlay& play) {
        Engine::PointerTo<UINode> root;
        root.Create()->SetName("root");
        Engine::PointerTo<UINode> name;
        name.Create()->SetName("eff_name");
        // A text that is not empty, so that the clearing done when the play binds the node can be
        // seen.
        name->SetText(UINode::UIString{'x'});
        root->AddChild(name, true);
        EXPECT_TRUE(
            Engine::SaveChunkedFile(m_dir.File("res/ui/effname.vyu").c_str(), UINode::kTagLayoutRoot, root));
        // The layout goes through a file, so the play gets its own copy of the tree. The node to
        // answer must therefore be looked up in the scene; the `name` built above is not part of
        // it. The load name is relative to the res folder the file was saved in.
        play.GetScene()->LoadUIRoot("ui/effname.vyu");
        return play.GetScene()->GetUIRoot()->FindNode("eff_name", false);
    }

    static std::vector<std::string> BridgeNames() {
        std::vector<std::string> names;
        for (const auto& call : TestSupport::Bridge().calls) {
            names.push_back(call.name);
        }
        return names;
    }
};

// One row of the back key's decision table: the state before the press, then the native calls, the
// play type and the packets expected after it. `posted` lists just the packets the press adds, in
// order.
struct BackKeyCase {
    const char* name;
    Game::PlayType type;
    bool popup;
    bool tutorial;
    bool blocked;
    bool patcher;
    std::vector<std::string> bridge;
    Game::PlayType typeAfter;
    std::vector<int> posted;
};

class BackKeyTest : public PlayBaseTest, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, FollowsTheRowOfItsPlayAndPopup) {
    const BackKeyCase& c = GetParam();
    GameManager& manager = GameManager::GetInstance();
    Game::ResourcePatcher patcher;
    if (c.patcher) {
        // The manager is given the address of a local. It has to be set back to null before this
        // function ends, which is done below as soon as the hold state has been read.
        manager.SetResourcePatcher(&patcher);
    }
    if (c.tutorial) {
        manager.GetTutorial().SetStep(3, 0);
    }
    manager.SetBlockingErrorShown(c.blocked);
    // Starts as open so that a row which closes its popup can show the mark being cleared, and the
    // other rows can show it untouched.
    manager.SetTriggerLayoutOpen(true);
    MakeCurrent(c.type);
    Engine::PointerTo<UINode> top = AddTopNode(c.popup);
    // Packets may already wait from the start of the game. With two of them queued, a press that
    // posts 3560 and 391 is compared from index 2 on, which leaves exactly {3560, 391}.
    const int queuedBefore = GCPacketParser::GetInstance().GetQueuedCount();

    PlayModuleManager::GetInstance().GetCurrentPlay()->OnBackButtonPressed("BackButtonPressed", "", "");

    EXPECT_EQ(BridgeNames(), c.bridge);
    EXPECT_EQ(PlayModuleManager::GetInstance().GetCurrentPlayType(), c.typeAfter);
    const std::vector<int> queued = QueuedPacketIds();
    EXPECT_EQ(std::vector<int>(queued.begin() + queuedBefore, queued.end()), c.posted);
    // Only the exit-patch box stops the patch.
    const bool exitBox = c.patcher && c.popup && c.type == 12 && !c.tutorial && !c.blocked;
    // TitlePopupWithPatch is the one row that meets all five conditions. The Title row has a
    // patcher too, but without a popup the key goes to the native handler and the patch is not
    // held.
    EXPECT_EQ(TestSupport::Bridge().messageBoxes.size(), exitBox ? 1u : 0u);
    EXPECT_EQ(patcher.IsHolding(), exitBox);
    manager.SetResourcePatcher(nullptr);
    // Popups close in plays 1 to 6. The BattlePopup row, type 7, keeps its popup and posts
    // nothing, and a running tutorial passes the key to the native side before the popup is
    // considered.
    const bool closesTop = c.popup && !c.blocked && !c.tutorial && c.type >= 1 && c.type <= 6;
    EXPECT_EQ(top->GetParent().Get() == nullptr, closesTop);
    EXPECT_EQ(manager.IsTriggerLayoutOpen(), !closesTop);
}

// Without a popup, plays 2, 3, 4 and 6 go back to play 1 and post 3558, while 5 steps back to 6
// and posts nothing. Play 14 stays current and posts 3560 before 391. Type 10 goes to the native
// handler even when its row has no tutorial step set.
INSTANTIATE_TEST_SUITE_P(
    Rows, BackKeyTest,
    testing::Values(
        BackKeyCase{"Blocked", 1, false, false, true, false, {}, 1, {}},
        BackKeyCase{"TutorialRunning", 7, true, true, false, false, {"NativeHandleBackButton"}, 7, {}},
        BackKeyCase{"TutorialBattle", 10, true, false, false, false, {"NativeHandleBackButton"}, 10, {}},
        BackKeyCase{"TitlePopupWithPatch", 12, true, false, false, true, {}, 12, {}},
        BackKeyCase{
            "TitlePopupWithoutPatch", 12, true, false, false, false, {"NativeHandleBackButton"}, 12, {}},
        BackKeyCase{"VillagePopup", 1, true, false, false, false, {}, 1, {}},
        BackKeyCase{"EncyclopediaPopup", 6, true, false, false, false, {}, 6, {}},
        BackKeyCase{"BattlePopup", 7, true, false, false, false, {}, 7, {}},
        BackKeyCase{"Village", 1, false, false, false, false, {"NativeHandleBackButton"}, 1, {}},
        BackKeyCase{"Title", 12, false, false, false, true, {"NativeHandleBackButton"}, 12, {}},
        BackKeyCase{"Friend", 2, false, false, false, false, {}, 1, {3558}},
        BackKeyCase{"WorldMap", 3, false, false, false, false, {}, 1, {3558}},
        BackKeyCase{"SiegeWorldMap", 4, false, false, false, false, {}, 1, {3558}},
        BackKeyCase{"Encyclopedia", 6, false, false, false, false, {}, 1, {3558}},
        BackKeyCase{"Relationships", 5, false, false, false, false, {}, 6, {}},
        BackKeyCase{"SkillPreview", 14, false, false, false, false, {}, 14, {3560, 391}},
        BackKeyCase{"Battle", 7, false, false, false, false, {}, 7, {}}),
    [](const testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

TEST_F(PlayBaseTest, OtherSystemMessagesAreNotTheBackKey) {
    MakeCurrent(1);
    PlayModuleManager::GetInstance().GetCurrentPlay()->OnBackButtonPressed("AppPaused", "", "");
    // The handler must also accept null for its message and both arguments, and treat that as some
    // other message.
    PlayModuleManager::GetInstance().GetCurrentPlay()->OnBackButtonPressed(nullptr, nullptr, nullptr);
    EXPECT_TRUE(TestSupport::Bridge().calls.empty());
}

TEST_F(PlayBaseTest, TheExitPatchBoxNamesItsButtons) {
    GameManager& manager = GameManager::GetInstance();
    Game::ResourcePatcher patcher;
    manager.SetResourcePatcher(&patcher);
    MakeCurrent(12);
    AddTopNode(true);
    TestSupport::Bridge().messageBoxes.clear();
    PlayModuleManager::GetInstance().GetCurrentPlay()->OnBackButtonPressed("BackButtonPressed", "", "");
    manager.SetResourcePatcher(nullptr);
    // Without a text table the keys stand for their texts.
    using Box = TestSupport::NativeBridgeRecorder::MessageBox;
    // The whole list is compared, so exactly one box may have been shown, and the order of its
    // texts and button entries counts.
    EXPECT_EQ(TestSupport::Bridge().messageBoxes,
              (std::vector<Box>{{"msgbox_exit_patch_process_title", "msgbox_exit_patch_process_msg",
                                 "msgbox_yes_btn", "", "msgbox_no_btn", "ExitPatchProcessCancel", true}}));
}

// A play that counts its objects' updates through a real game object.
class CountingObject : public Game::GameObject {
public:
    // Records the arguments of the latest call and counts the calls. The base update is not
    // called, so nothing but the play's own loop changes these values.
    void Update(double frameTime, double totalTime) override {
        ++updates;
        lastFrameTime = frameTime;
        lastTotalTime = totalTime;
    }
    int updates = 0;
    double lastFrameTime = 0;
    double lastTotalTime = 0;
};

// The reasons for the play clock to stand still. Each row sets one of them at most, so a reason
// that had no effect would show.
struct FreezeCase {
    const char* name;
    bool paused;
    bool finished;
    bool exterminated;
};

class PlayTimeTest : public PlayBaseTest, public testing::WithParamInterface<FreezeCase> {};

TEST_P(PlayTimeTest, StopsOnlyThePlayClock) {
    const FreezeCase& c = GetParam();
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    play->Load(kGameWidth, kGameHeight);
    Engine::PointerTo<CountingObject> object;
    object.Create();
    play->GetObjects().InsertTail(Engine::PointerTo<Game::GameObject>(object));
    // A first step with nothing frozen brings the play clock to 0.1. The flags are set after it,
    // and after the load, because a load clears the exterminated mark.
    play->Update(0.1, 0.2, 0, 0);
    GameManager& manager = GameManager::GetInstance();
    GCClientManager::GetInstance().SetBattleSyncPaused(c.paused);
    manager.SetBattleFinished(c.finished);
    manager.SetHeroesExterminated(c.exterminated);

    play->Update(0.1, 0.2, 50, 60);

    const bool frozen = c.paused || c.finished || c.exterminated;
    // The first argument of Update feeds the play time and the real time, the second the game
    // time. Two steps of 0.1 and 0.2 give 0.2 real and 0.4 game seconds, and a freeze holds back
    // just the second 0.1 of the play time.
    EXPECT_DOUBLE_EQ(play->GetPlayTime(), frozen ? 0.1 : 0.2);
    EXPECT_DOUBLE_EQ(play->GetRealTimeInPlay(), 0.2);
    EXPECT_DOUBLE_EQ(play->GetGameTimeInPlay(), 0.4);
    EXPECT_EQ(object->updates, 2);
    // Objects are updated with the game step and the game total even while the play clock stands.
    EXPECT_DOUBLE_EQ(object->lastFrameTime, 0.2);
    EXPECT_DOUBLE_EQ(object->lastTotalTime, 0.4);
    // The client manager is shared by the tests of this process, so the pause is taken back here.
    GCClientManager::GetInstance().SetBattleSyncPaused(false);
}

INSTANTIATE_TEST_SUITE_P(Freezes, PlayTimeTest,
                         testing::Values(FreezeCase{"Running", false, false, false},
                                         FreezeCase{"SyncPaused", true, false, false},
                                         FreezeCase{"BattleFinished", false, true, false},
                                         FreezeCase{"HeroesExterminated", false, false, true}),
                         [](const testing::TestParamInfo<FreezeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayBaseTest, LoadSetsUpTheCameraTheDepthRangesAndTheGLState) {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    // The mark and the three GL states start as the opposite of what the load should leave, so a
    // load that did not touch them would fail.
    GameManager::GetInstance().SetHeroesExterminated(true);
    glEnable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    play->Load(400, 300);
    Engine::Camera* camera = play->GetScene()->GetCamera().Get();
    ASSERT_NE(camera, nullptr);
    // The camera's height came from the first size, its far range from the load.
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().y, -200.01f);
    EXPECT_FLOAT_EQ(camera->GetPosition().z, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetForward().z, 1.0f);
    EXPECT_FLOAT_EQ(camera->GetUp().y, 1.0f);
    EXPECT_FLOAT_EQ(camera->GetDirection().y, 1.0f);
    EXPECT_EQ(camera->GetMode(), 0u);
    EXPECT_FLOAT_EQ(camera->GetOrthographicNear(), 1.0f);
    EXPECT_FLOAT_EQ(camera->GetOrthographicFar(), 2000.0f);
    EXPECT_EQ(play->GetWidth(), 400);
    EXPECT_FLOAT_EQ(play->GetAspect(), 400.0f / 300.0f);
    EXPECT_EQ(play->GetScene()->GetViewportWidth(), 400u);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(GameManager::GetInstance().AreHeroesExterminated());
}

TEST_F(PlayBaseTest, ALoadAfterFinalizeResizesFromNothingToTheSize) {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    play->Load(400, 300);
    play->Finalize();
    EXPECT_EQ(play->GetWidth(), 0);
    ASSERT_TRUE(play->GetScene());
    // The second size differs from the first in both directions, so a viewport left over from the
    // first load cannot pass.
    play->Load(200, 100);
    EXPECT_EQ(play->GetScene()->GetViewportWidth(), 200u);
    EXPECT_EQ(play->GetScene()->GetViewportHeight(), 100u);
}

TEST_F(PlayBaseTest, FinalizeDestroysSharedObjectsAndUnloadKeepsThem) {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    play->Load(400, 300);
    Engine::PointerTo<CountingObject> kept;
    kept.Create();
    play->GetObjects().InsertTail(Engine::PointerTo<Game::GameObject>(kept));
    // Holding the old scene keeps its memory in use. Otherwise a new scene could be made at the
    // same address and the comparison of the two pointers would prove nothing.
    Engine::PointerTo<Game::Scene> sceneBefore = play->GetScene();
    play->SetPlayTime(7);

    play->Unload();
    EXPECT_EQ(play->GetObjects().count, 1u);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(play->GetScene());
    EXPECT_NE(play->GetScene().Get(), sceneBefore.Get());

    play->Finalize();
    // Finalize destroys the object itself, so even a counted pointer held elsewhere turns empty.
    // Unload above left the same object in the list.
    EXPECT_FALSE(kept) << "destroyed although this test still holds it";
    EXPECT_EQ(play->GetObjects().count, 0u);
    EXPECT_TRUE(play->GetScene());
    EXPECT_EQ(play->GetScene()->GetUIRoot().Get(), nullptr);
    EXPECT_DOUBLE_EQ(play->GetPlayTime(), 0.0);
    EXPECT_FLOAT_EQ(play->GetCameraZoom(), 11.111111f);
}

TEST_F(PlayBaseTest, LoadedPlaysBindTheEffectNameNodesHiddenAndEmpty) {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    play->Load(400, 300);
    Engine::PointerTo<UINode> name = InstallEffectNameLayout(*play);
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->GetText().empty());
    play->OnPlayModuleLoaded();
    ASSERT_EQ(play->GetEffectNameNode().Get(), name.Get());
    EXPECT_TRUE(name->HasFlag(UINode::kFlagHidden));
    EXPECT_TRUE(name->GetText().empty());
    EXPECT_FALSE(play->GetEffectSceneView());
}

TEST_F(PlayBaseTest, WithoutANameEffectTheNameNodeHides) {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    play->Load(400, 300);
    Engine::PointerTo<UINode> name = InstallEffectNameLayout(*play);
    ASSERT_TRUE(name);
    play->OnPlayModuleLoaded();
    // Binding has just hidden the node. It is shown again so that the hiding checked below is the
    // work of UpdateEffectName.
    name->SetFlag(UINode::kFlagHidden, false);
    play->UpdateEffectName();
    EXPECT_TRUE(name->HasFlag(UINode::kFlagHidden));
}

struct ClampCase {
    const char* name;
    float x;
    float z;
    int width;
    float expectedX;
    float expectedZ;
};

class ClampTest : public PlayBaseTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, KeepsTheViewInsideTheSceneWithTheLowerBoundWinning) {
    const ClampCase& c = GetParam();
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    play->Load(c.width, kGameHeight);
    // The load comes first because the clamp depends on the view size: half the view, in units, is
    // kept clear of the bounds on both axes.
    play->SetCameraPositionXZ(true, true, true, c.x, c.z);
    const Engine::Vector3<float>& p = play->GetScene()->GetCamera()->GetPosition();
    EXPECT_NEAR(p.x, c.expectedX, 1e-3);
    EXPECT_NEAR(p.z, c.expectedZ, 1e-4);
    EXPECT_FLOAT_EQ(p.y, -200.01f);
}

// Units per pixel: (11.111111 / (1136 / 640)) / 640; half the view is 568 or 320 pixels of it.
constexpr float kUnit = (11.111111f / (1136.0f / 640.0f)) / 640.0f;

// kUnit is about 0.00978, so half of 1136 pixels is about 5.56 units and x = -2000 stops near
// -994.44. With the view 400 times as wide the half is about 2222, the bounds cross at 1222 and
// -1222, and the lower one, 1222, is the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampTest,
    testing::Values(ClampCase{"Inside", 3, 1, 1136, 3, 1},
                    ClampCase{"LeftOfTheDefaultBounds", -2000, 1, 1136, -1000 + kUnit * 568, 1},
                    ClampCase{"RightOfTheDefaultBounds", 2000, 1, 1136, 1000 - kUnit * 568, 1},
                    ClampCase{"BelowTheZRange", 0, -10, 1136, 0, -3.1249998f + kUnit * 320},
                    ClampCase{"AboveTheZRange", 0, 10, 1136, 0, 4.6875f - kUnit * 320},
                    // A view wider than the bounds: the lower bound wins.
                    ClampCase{"WiderThanTheScene", 50, 1, 1136 * 400, -1000 + kUnit * 568 * 400, 1}),
    [](const testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(PlayBaseTest, RenderClearsToOpaqueBlackAndLeavesDepthWritesOnAndBlendOff) {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    play->Load(kWidth, kHeight);
    // The buffer is made red, depth writes are off and blending is on before the render, so each
    // expectation below needs a change made by Render.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    play->Render();
    EXPECT_EQ(ReadPixel(1, 1), (TestSupport::Rgba{0, 0, 0, 255}));
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

} // namespace
