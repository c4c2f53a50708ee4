// The game actions on a started game: layouts and their flag bits, scene switches through the received
// queue, sounds on OpenAL Soft's null output, motions on the frame clocks, purchases, the boast shot and
// the battle entry checks, with requests at a kit peer on 127.0.0.1 and bridge calls at the recorder.
#include "Game/data/records/GPStageProgress.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/manager/GameEntries.h"
#include "Game/plays/VillagePlay.h"
#include "Game/ui/triggers/ActionBattleEntry.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionMotion.h"
#include "Game/ui/triggers/ActionPurchase.h"
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionScreenShot.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIFileReference.h"
#include "engine/scene/Scene.h"
#include "platform/audio/AudioEngine.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/Game/ui/triggers/TriggersGame.h"
#include "devworld/Mp3Writer.h"
#include "devworld/WaveWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace {

using TriggerTests::NodeRef;
using TriggerTests::ViewNode;

// Runs a callable from the game manager's task queue.
class GameActionCallTask : public Engine::Task {
public:
    // Runs when the manager's queue steps this task, not when it is pushed, so a test sees the
    // effect only after a frame.
    void Run() override { call(); }
    // Must be assigned before the task is pushed, because calling an empty std::function throws.
    std::function<void()> call;
};

// Counts the visibility notices its node hears.
class VisibilityCountView : public Game::UIView {
public:
    // Counts every call whichever way the node changed, so a notice sent without a change raises
    // the count too.
    void OnVisibilityChanged(bool /*hidden*/) override { ++notices; }
    int notices = 0;
};

// Fixture of all the tests below. It looks into the two queues the actions write to, the task
// queue and the received packets, and supplies plays with a camera of known position and width.
class GameActionsTest : public TriggerTests::TriggersGame {
protected:
    // Counts the waiting tasks of one type by comparing type names and leaves the queue as it was.
    // The tests use it to tell a finished or cancelled motion from one that still runs.
    static int QueuedOfType(const char* typeName) {
        const auto& tasks = Game::GameManager::GetInstance().GetTaskQueue()->GetTasks();
        int found = 0;
        // The queue is a linked list held in an array of nodes, with index 0 as the end mark, so a
        // head of 0 means an empty queue.
        for (int index = tasks.head; index != 0; index = tasks.Next(index)) {
            const Engine::Task* task = tasks.nodes[index].element.Get();
            found += task != nullptr && std::strcmp(task->GetTypeName(), typeName) == 0 ? 1 : 0;
        }
        return found;
    }
    // The ids of the packets waiting in the received queue (taken out), each checked as a local post.
    static std::vector<uint16_t> TakeQueuedLocalIds(std::vector<uint32_t>* firstValues = nullptr) {
        // Drains the queue, so a later call reports only what was posted in between, and packets
        // taken here are never handled by the game.
        GCPacketParser& parser = GCPacketParser::GetInstance();
        std::vector<uint16_t> ids;
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            EXPECT_EQ(buffer->source, GCPacketSource::Local);
            // The id is stored low byte first at bytes 2 and 3: 0x87 and 0x01 give 135 + 256 =
            // 391.
            ids.push_back(static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8));
            // The first value fills bytes 6 to 9, so a packet needs at least 10 bytes to have one.
            // Shorter packets add an id but no value, and the two lists can then differ in length.
            if (firstValues != nullptr && buffer->length >= 10) {
                uint32_t value = 0;
                std::memcpy(&value, buffer->bytes + 6, 4);
                firstValues->push_back(value);
            }
        }
        return ids;
    }
    // Lets a test start an action from inside a frame, at the point where the queue runs its
    // tasks, instead of between two frames.
    static void RunFromTaskQueue(std::function<void()> call) {
        Engine::PointerTo<GameActionCallTask> task;
        task.Create()->call = std::move(call);
        Game::GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
    }

    // A play of its own scene and camera made current (slot `type`), its camera at (3, 20, 7), width W.
    TestPlays::RecordingPlay& CameraPlay(Game::PlayType type = 1) {
        // Builds the play completely before making it current: first its scene and camera, then
        // its slot, then the change. The camera values come last because Camera() looks up the
        // camera of whichever scene is current.
        Engine::PointerTo<TestPlays::RecordingPlay> play;
        play.Create();
        play->GetScene().Create()->ResetCamera();
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        plays.SetPlay(type, play);
        plays.ChangePlay(type, false, false, true);
        Engine::Camera& camera = Camera();
        camera.SetPosition(Engine::Vector3<float>(3, 20, 7));
        const float width = Game::GameManager::kWorldScreenWidth;
        // The height is half the width, the aspect that the scaling test expects to be kept.
        camera.SetOrthographicParams(width, width / 2, 1, 1000);
        // The play keeps a width of its own beside the camera's. Scaling starts from a known width
        // only if both are set to the same value.
        play->SetCameraZoom(width);
        // The local pointer ends here, so the reference is good only as long as the play manager
        // holds the play in its slot.
        return *play;
    }
    // Looked up anew on each call. A reference taken before a play change still names the earlier
    // play's camera, so tests must call this again after a change.
    Engine::Camera& Camera() { return *M().GetScene()->GetCamera(); }
};

// ---- Layouts

TEST_F(GameActionsTest, OpenedLayoutsCarryTheRootBitAndTheirFullScreenNoBackAndOnTopBits) {
    // Id 30 is the file ui/id30.vyu, so opening by path and opening by id reach the same tree and
    // can share one table and one open count.
    NameTree(30, {.name = "thirty"});
    StartConnected();
    struct Case {
        const char* what;
        std::function<NodeRef()> open;
        bool full;
        bool noBack;
        bool onTop;
    };
    // The first flag given to the open calls asks for full screen and shows up as the covering
    // bit. The last flag of the no-back calls asks for staying on top. The plain calls can set
    // neither no-back nor on-top.
    const Case cases[] = {
        {"by path", [] { return Game::Action::OpenUIFile("ui/id30.vyu", false); }, false, false, false},
        {"by path, full", [] { return Game::Action::OpenUIFile("ui/id30.vyu", true); }, true, false, false},
        {"no back", [] { return Game::Action::OpenUIFileNoBack("ui/id30.vyu", false, false); }, false, true,
         false},
        {"no back, on top", [] { return Game::Action::OpenUIFileNoBack("ui/id30.vyu", true, true); }, true,
         true, true},
        {"by id", [] { return Game::Action::OpenUIFileById(30, true); }, true, false, false},
        {"by id, no back", [] { return Game::Action::OpenUIFileByIdNoBack(30, false, true); }, false, true,
         true},
        {"by id and suffix", [] { return Game::Action::OpenUIFileByIdWithSuffix(30, "", false); }, false,
         false, false},
    };
    for (const Case& c : cases) {
        NodeRef root = c.open();
        ASSERT_TRUE(root) << c.what;
        // Expected without a column in the table, since each way of opening must mark its root.
        EXPECT_TRUE(root->HasFlag(Game::UINode::kFlagLayoutRoot)) << c.what;
        EXPECT_EQ(root->HasFlag(Game::UINode::kFlagCovering), c.full) << c.what;
        EXPECT_EQ(root->HasFlag(Game::UINode::kFlagNoBack), c.noBack) << c.what;
        EXPECT_EQ(root->HasFlag(Game::UINode::kFlagStayOnTop), c.onTop) << c.what;
        // Closing within the pass leaves no copy behind, so the count of 0 holds and the next case
        // starts from the same state.
        Game::Action::CloseUIFile(root);
        EXPECT_EQ(CountOpen("ui/id30.vyu"), 0) << c.what;
    }
}

// Ids are listed from bottom to top. Layout 32 is opened second but is listed before 31, because
// 31 stays on top.
TEST_F(GameActionsTest, ALayoutOpenedUnderAnOnTopPopupStaysBelowAndCloseTopClosesAnyLayout) {
    NameTree(31, {.name = "waiting"});
    NameTree(32, {.name = "screen"});
    StartConnected();
    Game::Action::OpenUIFileByIdNoBack(31, false, true);
    Game::Action::OpenUIFileById(32, false);
    EXPECT_EQ(OpenIds(), (std::vector<uint32_t>{32, 31}));
    // The on-top, no-back popup goes first; then the layout opened under it is the top one.
    Game::Action::CloseTopUIFile();
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{32});
    // This time 31 is opened without the on-top bit, so it lies over 32 only because it came
    // later. The no-back bit does not keep CloseTopUIFile from closing it.
    Game::Action::OpenUIFileByIdNoBack(31, false, false);
    Game::Action::CloseTopUIFile();
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{32});
}

// The same layout is opened twice, so the name x exists in two trees and each operation has to
// choose one of them.
TEST_F(GameActionsTest, NameOperationsActOnTheTopmostMatchAndVisibilityIsToldOnAChangeOnly) {
    NameTree(33, {.name = "page", .children = {{.name = "x"}}});
    StartConnected();
    NodeRef lower = Game::Action::OpenUIFileById(33, false);
    NodeRef upper = Game::Action::OpenUIFileById(33, false);
    NodeRef x = NodeOf(upper, "x");
    Engine::PointerTo<VisibilityCountView> probe;
    probe.Create();
    // The probe sits on the upper copy only, so its count tells about that node alone.
    x->AttachView(Engine::PointerTo<Game::UIView>(probe), "ImageView");

    struct Step {
        bool visible;
        int notices;
    };
    // Each state is asked for twice. Hiding gives notice 1 and hiding again leaves it at 1;
    // showing gives notice 2 and showing again leaves it at 2.
    for (const Step& step : {Step{false, 1}, Step{false, 1}, Step{true, 2}, Step{true, 2}}) {
        Game::Action::SetNodeVisible("x", step.visible);
        EXPECT_EQ(x->HasFlag(Game::UINode::kFlagHidden), !step.visible);
        EXPECT_EQ(probe->notices, step.notices);
        EXPECT_FALSE(NodeOf(lower, "x")->HasFlag(Game::UINode::kFlagHidden));
    }
    WriteLayout("ui/inner.vyu", "inner");
    // Only the topmost x receives the file reference; the copy below must still have none.
    Game::Action::SetUIFileToNode("ui/inner.vyu", "x");
    ASSERT_TRUE(x->GetFileReference());
    EXPECT_EQ(x->GetFileReference()->GetFileName(), "ui/inner.vyu");
    EXPECT_FALSE(NodeOf(lower, "x")->GetFileReference());
    // Closing by id removes one copy, the upper one. Comparing the remaining root with the lower
    // one proves which of the two went.
    Game::Action::CloseUIFileById(33);
    EXPECT_EQ(CountOpen("ui/id33.vyu"), 1);
    EXPECT_TRUE(OpenRoot("ui/id33.vyu") == lower);
}

// Asks only whether the back key may close the top layout. Nothing is closed by the question, so
// the test clears the screen itself after each case.
TEST_F(GameActionsTest, TheBackKeyClosesOnlyASecondPlainLayout) {
    NameTree(34, {.name = "first"});
    NameTree(35, {.name = "second"});
    StartConnected();
    // A reference to the live child list, so the count read by the loops falls with each close.
    const Game::UINode::ChildList& open = M().GetScene()->GetUIRoot()->GetChildren();
    // Whatever the start left open would count as a first layout and make the single-layout case
    // closable.
    while (open.count != 0) {
        Game::Action::CloseTopUIFile();
    }
    struct Case {
        const char* what;
        bool second;
        bool noBack;
        bool bit9;
        bool closable;
    };
    // One layout is never closable. With two, the answer depends on the top one: either the
    // no-back bit or bit 9 is enough to refuse.
    const Case cases[] = {{"one layout", false, false, false, false},
                          {"two layouts", true, false, false, true},
                          {"top without back", true, true, false, false},
                          {"top with bit 9", true, false, true, false}};
    for (const Case& c : cases) {
        Game::Action::OpenUIFileById(34, false);
        if (c.second) {
            NodeRef top = c.noBack ? Game::Action::OpenUIFileByIdNoBack(35, false, false)
                                   : Game::Action::OpenUIFileById(35, false);
            // Passing false clears the bit, so the plain cases are sure to run without it.
            top->SetFlag(Game::UINode::kFlagScreenFixed, c.bit9);
        }
        EXPECT_EQ(M().IsTopUIBackClosable(), c.closable) << c.what;
        while (open.count != 0) {
            Game::Action::CloseTopUIFile();
        }
    }
}

// The hero card list must be open, because the detail action records the selected hero and the
// mode in that view.
TEST_F(GameActionsTest, HeroDetailOpensForAnUnknownUidWithNoHeroSelected) {
    NameTree(18, {.name = "detail"});
    StartConnected();
    NodeRef list =
        OpenTree("ui/heroes.vyu", {.name = "heroes",
                                   .children = {{.name = "cards", .type = "Hero Card Vertical ScrollView"}}});
    auto* view = ViewAt<Game::UIHeroCardVerticalScrollView>(list, "cards");
    ASSERT_NE(view, nullptr);
    GCHero* hero = MakeHero(77, 0);
    struct Case {
        uint64_t uid;
        int mode;
        GCHero* selected;
    };
    // The order matters: the second case starts with hero 77 still selected, so a null selection
    // for uid 78 shows that the old choice was dropped and not merely never made. The mode is
    // taken over even when no hero is found.
    for (const Case& c : {Case{77, 2, hero}, Case{78, 1, nullptr}}) {
        Game::Action::OpenHeroDetail(c.uid, c.mode);
        EXPECT_EQ(view->GetSelectedHero(), c.selected);
        EXPECT_EQ(static_cast<int>(view->GetDetailDeckMode()), c.mode);
        NodeRef detail = OpenRoot("ui/id18.vyu");
        ASSERT_TRUE(detail);
        EXPECT_TRUE(detail->HasFlag(Game::UINode::kFlagCovering));
        // Closed in each pass, so the next search by path can find only the layout that the next
        // case opened.
        Game::Action::CloseUIFile(detail);
    }
}

// ---- Sounds

TEST_F(GameActionsTest, MusicRestartsOnlyForAnotherTrackOrLoopAndEffectsStayRemembered) {
    m_dir.Write("res/snd/bgm.mp3", TestSupport::SilentMp3(400, false));
    m_dir.Write("res/m", TestSupport::SilentMp3(400, false));
    StartConnected();
    Platform::AudioEngine& audio = Platform::AudioEngine::GetInstance();
    struct Step {
        const char* path;
        bool loop;
        bool stopFirst;
        bool playing;
    };
    // Each step stops the engine's music first, so a call that plays is seen.
    const Step steps[] = {
        {"snd/bgm.mp3", true, true, true},
        {"snd/bgm.mp3", true, true, false},
        {"snd/bgm.mp3", false, true, true},
        {"m", true, true, true},
        {"m", true, true, true},
    };
    // Asking again for snd/bgm.mp3 with the same loop setting stays silent, while changing only
    // the loop setting plays it. The one-letter path m plays again even when nothing changed.
    for (const Step& s : steps) {
        // Stops the engine directly and not through StopBGM, so the action still remembers its
        // track and loop. That is why the second step leaves the engine silent.
        audio.StopMusic();
        Game::Action::PlayBGM(s.path, s.loop);
        EXPECT_EQ(audio.IsMusicPlaying(), s.playing) << s.path << " " << s.loop;
        EXPECT_EQ(Game::Action::GetBGMPath(), s.path);
    }
    // StopBGM also forgets the path, so the same track counts as new and plays on the next call.
    Game::Action::StopBGM();
    EXPECT_EQ(Game::Action::GetBGMPath(), "");
    Game::Action::PlayBGM("m", true);
    EXPECT_TRUE(audio.IsMusicPlaying());

    // A ten-second effect played twice plays twice, remembered once; stopping all keeps the record.
    m_dir.Write("res/snd/long.wav", TestSupport::SilentWave(80000));
    // Other sounds may already be playing, so the test compares against this count instead of
    // expecting exactly 2.
    const int playing = audio.GetPlayingCount();
    Game::Action::PlaySound("snd/long.wav");
    Game::Action::PlaySound("snd/long.wav");
    EXPECT_EQ(audio.GetPlayingCount() - playing, 2);
    EXPECT_TRUE(Game::Action::IsSoundLoaded("snd/long.wav"));
    // Stopping all sounds and stopping one by its path differ: only the latter, further down,
    // makes the path count as no longer loaded.
    Game::Action::StopAllSounds();
    EXPECT_TRUE(Game::Action::IsSoundLoaded("snd/long.wav"));
    // A file that cannot be found leaves no record, so a loaded path means that the effect was
    // really there.
    Game::Action::PlaySound("snd/missing.wav");
    EXPECT_FALSE(Game::Action::IsSoundLoaded("snd/missing.wav"));
    Game::Action::StopSound("snd/long.wav");
    EXPECT_FALSE(Game::Action::IsSoundLoaded("snd/long.wav"));
}

// ---- Scene switches and game state

TEST_F(GameActionsTest, ReturnsToTheVillageArePostedLocallyWithTheirRequestSetFirst) {
    StartConnected();
    // The cast relies on the village slot holding a VillagePlay. The return flags live in that
    // play and not in the posted packet.
    auto& village = static_cast<Game::VillagePlay&>(*Game::PlayModuleManager::GetInstance().GetVillagePlay());
    std::vector<uint32_t> values;
    Game::Action::GoToVillage();
    // Going to the village posts packet 391 with a first value of 1.
    EXPECT_EQ(TakeQueuedLocalIds(&values), std::vector<uint16_t>{391});
    EXPECT_EQ(values, std::vector<uint32_t>{1});

    // Both returns post the same packet 391, so only the flag in the village play tells them
    // apart. Taking the packets out unhandled leaves both flags set for the checks.
    Game::Action::GoToRaidUI();
    Game::Action::GoToWorldMap();
    EXPECT_EQ(village.GetReturnFlag(Game::VillagePlay::kReturnRaidUI), 1);
    EXPECT_EQ(village.GetReturnFlag(Game::VillagePlay::kReturnWorldMap), 1);
    EXPECT_EQ(TakeQueuedLocalIds(), (std::vector<uint16_t>{391, 391}));

    M().SetSkillPreviewHeroId(9);
    Game::Action::ExitSkillPreview();
    EXPECT_EQ(M().GetSkillPreviewHeroId(), 0u);
    // Leaving the preview posts 3560 before 391, and the order is part of the check. The preview's
    // hero id is already cleared when the call returns.
    EXPECT_EQ(TakeQueuedLocalIds(), (std::vector<uint16_t>{3560, 391}));

    // From the task queue the post is handled in the same frame, before the network step ends it.
    RunFromTaskQueue([] { Game::Action::GoToVillage(); });
    // An empty queue after this single frame shows that the post did not have to wait for the next
    // one.
    GameFrame(0.1);
    EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), 0);
}

TEST_F(GameActionsTest, WorldMapLevelsAreOpenWithoutClearsAndAGuestGoesBackByMessages) {
    NameTree(4, {.name = "level2_locked"});
    NameTree(5, {.name = "level3_locked"});
    StartConnected();
    // With no progress recorded the levels are not checked at all, and even level 9 is accepted
    // without a popup.
    for (const int level : {1, 2, 3, 9}) {
        EXPECT_TRUE(Game::Action::SetWorldMapLevel(level)) << level;
    }
    EXPECT_TRUE(OpenIds().empty());
    // The latest stage 2105 opens levels 1 and 2 only.
    GPStageProgress& progress = GPStageProgress::GetInstance();
    // Stage 2104 leads to 2105 and has its clear mark at index 5; stage 2105 leads to 2106 and
    // uses index 6. Setting clears[5] alone therefore makes 2105 the latest stage.
    progress.AddStage(2104, 2105, 5, GPStageProgress::kLatestStageKind);
    progress.AddStage(2105, 2106, 6, GPStageProgress::kLatestStageKind);
    uint8_t clears[GPStageProgress::kArraySize] = {};
    uint8_t stars[GPStageProgress::kArraySize] = {};
    clears[5] = 1;
    progress.SetProgressArrays(clears, stars);
    ASSERT_EQ(progress.GetLatestStage(), 2105u);
    EXPECT_TRUE(Game::Action::SetWorldMapLevel(2));
    // A refused level returns false and opens the locked popup of that level, here id 5 for level
    // 3. The accepted level 2 opens nothing.
    EXPECT_FALSE(Game::Action::SetWorldMapLevel(3));
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{5});
    // The progress object is shared by the whole process, so the clear marks set here must not
    // stay behind for later tests.
    progress.SetProgressArrays(nullptr, nullptr);
    // The platform logout keeps the guest sign-in mark; the message path drops it.
    struct Case {
        const char* userId;
        uint8_t titleLogin;
        size_t logouts;
    };
    // The platform logout is called only for a known user id with no login busy on the title.
    // Without an id, or with a login busy, the message path is taken, and the guest mark tells
    // which one ran.
    for (const Case& c : {Case{"", 0, 0}, Case{"player-1", 0, 1}, Case{"player-1", 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.userId << " title login " << int{c.titleLogin});
        TestSupport::Bridge().calls.clear();
        M().GetPlatformUser().userId = c.userId;
        Handler().loginBusy = c.titleLogin;
        M().SetGuestSignInActive(true);
        // Gives the action a remembered path, so the empty path after the call shows that going
        // back also ended the music.
        Game::Action::PlayBGM("snd/any.mp3", true);
        Game::Action::GoBackToLogin();
        EXPECT_EQ(BridgeCalls("NativeLogout").size(), c.logouts);
        EXPECT_EQ(Game::Action::GetBGMPath(), "");
        EXPECT_EQ(M().IsGuestSignInActive(), c.logouts == 1);
    }
}

// ---- Motions

TEST_F(GameActionsTest, ANewNodeMotionCancelsThePendingOneWhateverNodeItMoves) {
    StartConnected();
    NodeRef page = OpenTree("ui/move.vyu", {.name = "move", .children = {{.name = "a"}, {.name = "b"}}});
    NodeRef a = NodeOf(page, "a");
    NodeRef b = NodeOf(page, "b");
    const Game::UIRect startA = a->GetRect();
    // Both moves are started before any frame runs. The one for a is dropped before its first
    // step, so its node must keep its exact starting place.
    Game::Action::MoveNode(a, 5, 5, 0.5f);
    Game::Action::MoveNode(b, 5, 5, 0.5f);
    EXPECT_EQ(QueuedOfType("MoveNodeTask"), 1);
    // Frames are a tenth of a second long, so eight of them pass the half second of the move.
    RunFrames(8);
    EXPECT_EQ(a->GetRect().x, startA.x);
    EXPECT_EQ(a->GetRect().y, startA.y);
    // The centre of b arrived at (5, 5).
    EXPECT_FLOAT_EQ(b->GetRect().x + b->GetRect().width * 0.5f, 5.0f);
    // The rectangle's y is its upper edge and y grows upward, so the centre lies half a height
    // below it.
    EXPECT_FLOAT_EQ(b->GetRect().y - b->GetRect().height * 0.5f, 5.0f);
    EXPECT_EQ(QueuedOfType("MoveNodeTask"), 0);
    // A negative time keeps the node where it is, step after step.
    const Game::UIRect startB = b->GetRect();
    Game::Action::MoveNode(b, 0, 0, -1);
    RunFrames(3);
    EXPECT_EQ(b->GetRect().x, startB.x);
    // The task is still queued after three frames: with a negative time the move does not finish
    // by itself, and another motion has to replace it.
    EXPECT_EQ(QueuedOfType("MoveNodeTask"), 1);
    // An empty node does nothing at all, not even cancel.
    Game::Action::MoveNode(NodeRef(), 0, 0, 1);
    // The endless move from before is still waiting, which shows that the empty node was turned
    // away before the cancelling step.
    EXPECT_EQ(QueuedOfType("MoveNodeTask"), 1);
}

TEST_F(GameActionsTest, CameraMovesArriveAtOnceForNoTimeAlsoWhilePausedAndEndWithAPlayChange) {
    StartGame();
    CameraPlay();
    Engine::Camera& camera = Camera();
    // The two coordinates are x and z; the camera's height, y = 20, is kept. A negative time sets
    // the position within the call and queues no task, unlike a node's move with a negative time.
    Game::Action::MoveCamera(-4, 9, -1);
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(-4, 20, 9));
    EXPECT_EQ(QueuedOfType("MoveCameraTask"), 0);

    Game::Action::PauseGame();
    // Game time stands still here, so a move that waited for the clock would not arrive in the
    // next frame.
    Game::Action::MoveCamera(6, 1, 0);
    RunFrames(1);
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(6, 20, 1));
    Game::Action::UnpauseGame();

    // The x runs from 6 to 16 in one second. After five frames of a tenth of a second it is
    // halfway, at 6 + 10 * 0.5 = 11.
    Game::Action::MoveCamera(16, 11, 1);
    RunFrames(5);
    EXPECT_NEAR(camera.GetPosition().x, 11.0f, 1e-3f);
    // Another play becomes current with half of the move still to go. The task has to end, since
    // continuing would pull the new play's camera away from (3, 20, 7).
    CameraPlay(2);
    // Fetched again because the earlier reference belongs to the first play's camera.
    Engine::Camera& other = Camera();
    RunFrames(10);
    EXPECT_EQ(other.GetPosition(), Engine::Vector3<float>(3, 20, 7));
    EXPECT_EQ(QueuedOfType("MoveCameraTask"), 0);
}

TEST_F(GameActionsTest, ScalingByTwoHalvesThePlaysWidthKeepingTheAspect) {
    StartGame();
    CameraPlay();
    Engine::Camera& camera = Camera();
    const float width = Game::GameManager::kWorldScreenWidth;
    Game::Action::ScaleCamera(2, 0.5f);
    // Six frames make 0.6 seconds, just past the half second of the zoom. The height starts at
    // half the width, so halving it gives a quarter of the width.
    RunFrames(6);
    EXPECT_FLOAT_EQ(camera.GetOrthographicWidth(), width / 2);
    EXPECT_FLOAT_EQ(camera.GetOrthographicHeight(), width / 4);
    EXPECT_EQ(QueuedOfType("ScaleCameraTask"), 0);
    // The factor applies to the play's own width and not to the current view: after a factor of 2,
    // a factor of 1 brings back the full width instead of keeping the half. The negative time
    // applies it within the call.
    Game::Action::ScaleCamera(1, -1);
    EXPECT_FLOAT_EQ(camera.GetOrthographicWidth(), width);
}

// Rebuilds the first step from the same seed and formula, so a change in the number or order of
// draws, or in the fading, makes the test fail.
TEST_F(GameActionsTest, TheShakeFollowsItsSeededDrawsFreezesWhilePausedAndEndsAtRest) {
    StartGame();
    CameraPlay();
    Engine::Camera& camera = Camera();
    Game::Action::SeedShakeRandom(42);
    // Rounded to float on purpose: the elapsed time below is taken from this rounded start, and
    // the exact double would give a slightly different offset.
    const float start = static_cast<float>(M().GetGameTime());
    Game::Action::ShakeCamera(0.5f, 1.0f);
    RunFrames(1);
    // The first step from the same draws.
    std::mt19937 draws(42);
    // The first draw belongs to x and the second to z. Each becomes a fraction from 0 up to but
    // not including 1, used as a starting phase in whole turns.
    const double ra = static_cast<double>(draws() % 3000) / 3000;
    const double rb = static_cast<double>(draws() % 3000) / 3000;
    const float e = static_cast<float>(M().GetGameTime() - static_cast<double>(start));
    // The strength fades with the square of k. A tenth of a second into a one-second shake k is 3,
    // and the strength falls from 0.5 to 0.5 / 9, about 0.056.
    const float k = 1.0f + 20.0f * (e / 1.0f);
    const double amplitude = 0.5f / (k * k);
    const Engine::Vector3<float> first = camera.GetPositionOffset();
    // The sine makes ten turns per second. The constant is a shortened two pi, and the digits
    // matter because the comparison is nearly exact.
    EXPECT_FLOAT_EQ(first.x, static_cast<float>(amplitude * std::sin((ra + e) * 6.283184 * 10.0)));
    EXPECT_FLOAT_EQ(first.z, static_cast<float>(amplitude * std::sin((rb + e) * 6.283184 * 10.0)));
    // The shake moves the camera in x and z only.
    EXPECT_EQ(first.y, 0.0f);

    Game::Action::PauseGame();
    RunFrames(5);
    // Compared for equality, since no step may change the offset while game time stands still.
    EXPECT_EQ(camera.GetPositionOffset(), first);
    Game::Action::UnpauseGame();
    // Twelve more frames pass the one-second length. The fading alone would leave about 0.5 / 441
    // at that point, so an exact zero shows that the offset is put back at the end.
    RunFrames(12);
    EXPECT_EQ(camera.GetPositionOffset(), Engine::Vector3<float>(0, 0, 0));
    EXPECT_EQ(QueuedOfType("ShakeCameraTask"), 0);
}

// ---- Purchases

TEST_F(GameActionsTest, ProductCodesFollowTheirTables) {
    struct Case {
        int key;
        const char* category;
        const char* target;
        const char* month;
    };
    const Case cases[] = {
        {47, "250", "0", "0"},   {51, "60", "0", "0"},    {54, "1980", "0", "0"},  {56, "6480", "0", "0"},
        {63, "180", "0", "0"},   {57, "", "0", "0"},      {2011, "", "980", "0"},  {2014, "", "980", "0"},
        {2022, "", "2280", "0"}, {2023, "", "0", "0"},    {2032, "", "3480", "0"}, {2043, "", "6180", "0"},
        {3011, "", "0", "450"},  {3032, "", "0", "2380"}, {3023, "", "0", "4880"}, {3034, "", "0", "0"},
    };
    // Each key is put to all three lookups, which also checks that a key of one table is unknown
    // to the others. Unknown keys give an empty code for categories but the text 0 for both kinds
    // of package.
    for (const Case& c : cases) {
        EXPECT_EQ(Game::Action::GetCategoryProductCode(c.key), c.category) << c.key;
        EXPECT_EQ(Game::Action::GetTargetPackageProductCode(c.key), c.target) << c.key;
        EXPECT_EQ(Game::Action::GetMonthPackageProductCode(c.key), c.month) << c.key;
    }
}

// A purchase has two halves: the request 2790 goes to the server, and only the answer 2791 lets
// the call to the store run. The test delivers that answer by hand.
TEST_F(GameActionsTest, ShopPurchasesGoToTheServerOrThroughItsLeaveToTheStore) {
    // Item id, payment kind and shop tab (u32 at 4), category (i16 at 88), hero-selection value (u32 at
    // 126), each listed (i32 at 114).
    m_master.Add(9).U32(0, 501).U32(4, 2).I16(88, 54).I32(114, 1);
    m_master.Add(9).U32(0, 502).U32(4, 1).I16(88, 63).I32(114, 1);
    m_master.Add(9).U32(0, 503).U32(4, 1).I16(88, 1).I32(114, 1);
    m_master.Add(9).U32(0, 504).U32(4, 1).I16(88, 1111).U32(126, 12).I32(114, 1);
    m_master.Add(9).U32(0, 505).U32(4, 2).I16(88, 70).I32(114, 1);
    m_master.Add(9).U32(0, 506).U32(4, 2).I16(88, 96).U32(126, 13).I32(114, 1);
    m_master.Add(9).U32(0, 507).U32(4, 1).I16(88, 1116).U32(126, 14).I32(114, 1);
    StartConnected();
    // The player taps the item in a freshly opened shop; what the tap's own check sends is not looked at.
    auto tap = [this](uint32_t item) {
        // Repeats until no shop is found, because more than one copy could be open and the tap
        // must meet a fresh one.
        while (const NodeRef open = OpenRoot("ui/shop.vyu")) {
            Game::Action::CloseUIFile(open);
        }
        // A failed assertion leaves only this lambda and not the test, so the checks after a
        // failed tap still run.
        ASSERT_NE(OpenShopAndTap("ui/shop.vyu", item), nullptr);
        // Dropping the requests and bridge calls here makes everything counted later the work of
        // BuyItem alone.
        TakeRequests();
        TestSupport::Bridge().calls.clear();
    };
    struct Case {
        uint32_t item;
        std::vector<uint16_t> sent;
        const char* product;
        uint8_t timerFlag;
    };
    // Item 503's free timer has run out (no user timer set); item 505's category has no product code, and the
    // shell is asked with the empty code.
    const Case cases[] = {
        {501, {2790}, "1980", 0},
        {502, {2790}, "180", 0},
        {503, {2203}, nullptr, 1},
        {505, {2790}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        tap(c.item);
        Game::Action::BuyItem();
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sent.size());
        if (!sent.empty()) {
            EXPECT_EQ(Id(sent[0]), c.sent[0]);
        }
        // Byte 15 of the direct purchase tells the server that the free timer has run out.
        if (!sent.empty() && Id(sent[0]) == 2203) {
            EXPECT_EQ(sent[0][15], c.timerFlag);
        }
        // A null product marks an item bought directly at the server. An empty text is different:
        // it still goes to the store, which must receive exactly that text.
        if (c.product != nullptr) {
            EXPECT_EQ(M().GetPendingShopItemId(), c.item);
            ASSERT_TRUE(Deliver(PacketBuilder(2791, 6)));
            const auto purchases = BridgeCalls("NativeRequestPurchase");
            ASSERT_EQ(purchases.size(), 1u);
            EXPECT_EQ(purchases[0].args, std::vector<std::string>{c.product});
        }
        // Holds on both ways: the answer uses up the stored store call, and a direct purchase
        // never sets one.
        EXPECT_FALSE(M().HasPurchaseCallable());
    }
    // The hero-selection items close the shop and open the selection for their value instead of buying.
    WriteViewTree("ux/enchant/ui_herocontrol_select.vyu",
                  {.name = "select", .children = {{.name = "btn_select_hero"}}});
    for (const uint32_t item : {504u, 506u, 507u}) {
        SCOPED_TRACE(item);
        // These are the values written at offset 126 of the three items above, so the selection
        // must have read them from the master data.
        const int selection = item == 504 ? 12 : (item == 506 ? 13 : 14);
        tap(item);
        Game::Action::BuyItem();
        EXPECT_TRUE(TakeRequestIds().empty());
        EXPECT_EQ(CountOpen("ui/shop.vyu"), 0);
        NodeRef select = OpenRoot("ux/enchant/ui_herocontrol_select.vyu");
        ASSERT_TRUE(select);
        EXPECT_EQ(Utf8(NodeOf(select, "btn_select_hero")->GetActionText()), "btn_select_hero_CA_req");
        EXPECT_EQ(M().GetSelectBoxId(), selection);
        Game::Action::CloseUIFile(select);
    }
    // A second purchase started before the answer replaces the first: the answer buys the second product.
    tap(501);
    Game::Action::BuyItem();
    // Package 2031 with shop item 1111 takes the place of item 501 while the first answer is still
    // awaited.
    M().ShowPackageOffer(2031, 1111);
    Game::Action::TargetBuyItem();
    EXPECT_EQ(TakeRequestIds(), (std::vector<uint16_t>{2790, 2790}));
    EXPECT_EQ(M().GetPendingShopItemId(), 1111u);
    ASSERT_TRUE(Deliver(PacketBuilder(2791, 6)));
    // There were two requests, so two answers come. The first uses the one stored call and the
    // second finds none, which leaves a single purchase, that of the package.
    ASSERT_TRUE(Deliver(PacketBuilder(2791, 6)));
    const auto replaced = BridgeCalls("NativeRequestPurchase");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].args, std::vector<std::string>{"3480"});
}

TEST_F(GameActionsTest, APackageBuysTheProductOfItsCodeAtTheTimeOfTheRequest) {
    StartConnected();
    M().ShowPackageOffer(2021, 1110);
    Game::Action::TargetBuyItem();
    EXPECT_EQ(M().GetPendingShopItemId(), 1110u);
    // The offer changes between the request and the answer. The first purchase must still carry
    // 2280, the code of offer 2021, so the code is fixed when the request is made.
    M().ShowPackageOffer(2041, 1110);
    ASSERT_TRUE(Deliver(PacketBuilder(2791, 6)));
    // A monthly package; a second one started before the answer replaces it.
    M().SetPackageTier(1);
    M().BuyMonthPackage(2); // package 3012: tier 1's second shop item
    EXPECT_EQ(M().GetPendingShopItemId(), 1112u);
    // Replaces the pending item 1112 before its answer, so the two requests lead to a single
    // purchase.
    Game::Action::MonthCashPackageBuyItem(1113);
    EXPECT_EQ(M().GetPendingShopItemId(), 1113u);
    ASSERT_TRUE(Deliver(PacketBuilder(2791, 6)));
    // A package code of no product still goes to the server, and the shell is asked with "0".
    M().ShowPackageOffer(2023, 1111);
    Game::Action::TargetBuyItem();
    ASSERT_TRUE(Deliver(PacketBuilder(2791, 6)));
    const auto purchases = BridgeCalls("NativeRequestPurchase");
    // Four requests, three purchases: the replaced monthly request is the one that never reaches
    // the store.
    ASSERT_EQ(purchases.size(), 3u);
    EXPECT_EQ(purchases[0].args, std::vector<std::string>{"2280"});
    EXPECT_EQ(purchases[1].args, std::vector<std::string>{"2380"});
    EXPECT_EQ(purchases[2].args, std::vector<std::string>{"0"});
    EXPECT_EQ(TakeRequestIds(), (std::vector<uint16_t>{2790, 2790, 2790, 2790}));
}

// ---- The boast shot

TEST_F(GameActionsTest, TheBoastShotSwapsTheMarkedNodesWritesTheTextAndRestoresAfterThePicture) {
    NameTree(490, {.name = "share_a", .children = {{.name = "btn_boast_b_risk"}}});
    NameTree(491, {.name = "share_b", .children = {{.name = "btn_boast_moment"}}});
    WriteTexts("ux/ui_text.txt",
               {{"10gacha_boast_ment_front", "Got "}, {"10gacha_boast_ment_back", "_heroes!"}});
    StartConnected();
    struct Case {
        int type;
        int platform;
        bool shareFlag;
        const char* answer;
        std::vector<uint32_t> popups;
        bool shareShown;
    };
    // Platform 0 opens popup 490 and platform 1 opens 491; platform 2 opens none. A failed picture
    // or a shot of type 1 opens none either, and the share flag decides only whether the button in
    // the popup is visible.
    const Case cases[] = {
        {0, 0, true, "Success", {490}, true}, {0, 1, false, "Success", {491}, false},
        {0, 2, true, "Success", {}, false},   {0, 0, true, "Failure", {}, false},
        {1, 0, true, "Success", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.platform) + " " + c.answer);
        NodeRef result = OpenTree("ui/gacha.vyu", {.name = "gacha",
                                                   .children = {{.name = "shot_hide"},
                                                                {.name = "shot_show", .hidden = true},
                                                                {.name = "txt_boast_message"},
                                                                {.name = "gacha_buy_retry"}}});
        NodeOf(result, "shot_hide")->SetFlag(Game::UINode::kFlagShotHidden, true);
        // This node starts hidden and carries both bits, which makes it appear for the picture.
        // The node with the first bit alone disappears for it. Both must be back as before once
        // the shell has answered.
        NodeOf(result, "shot_show")
            ->SetFlag(Game::UINode::kFlagShotHidden | Game::UINode::kFlagShotShown, true);
        M().SetMessengerPlatform(c.platform);
        M().SetBoastShareFlag(c.shareFlag);
        TestSupport::Bridge().calls.clear();
        Game::Action::DoScreenShot(c.type);
        EXPECT_TRUE(Hidden(result, "shot_hide"));
        EXPECT_FALSE(Hidden(result, "shot_show"));
        EXPECT_EQ(BridgeCalls("NativeRequestScreenShot").size(), 1u);
        // The message is the front text, the number and the back text joined. It is written for
        // type 0 only; for type 1 the node stays empty.
        EXPECT_EQ(NodeText(result, "txt_boast_message"), c.type == 0 ? "Got 0_heroes!" : "");
        // A second shot before the answer is refused.
        Game::Action::DoScreenShot(c.type);
        EXPECT_EQ(BridgeCalls("NativeRequestScreenShot").size(), 1u);
        // Stands for the shell's answer. Until it arrives the swap stays in place and a further
        // shot is refused.
        Send("AndroidScreenShot", c.answer, "/tmp/shot.png");
        EXPECT_FALSE(Hidden(result, "shot_hide"));
        EXPECT_TRUE(Hidden(result, "shot_show"));
        EXPECT_EQ(OpenIds(), c.popups);
        // The retry button goes after any successful type 0 shot, also on platform 2, where no
        // popup opens.
        EXPECT_EQ(Hidden(result, "gacha_buy_retry"), c.type == 0 && std::string(c.answer) == "Success");
        if (!c.popups.empty()) {
            NodeRef popup = OpenRoot("ui/id" + std::to_string(c.popups[0]) + ".vyu");
            EXPECT_EQ(!Hidden(popup, c.platform == 0 ? "btn_boast_b_risk" : "btn_boast_moment"),
                      c.shareShown);
            Game::Action::CloseUIFile(popup);
        }
        // Brings the retry button back whether or not the shot had hidden it.
        Game::Action::CancelGachaBoast();
        EXPECT_FALSE(Hidden(result, "gacha_buy_retry"));
        Game::Action::CloseUIFile(result);
    }
}

// ---- Battle entries

TEST_F(GameActionsTest, EntryChecksRefuseByReasonWithTheHeroFirstExceptForTheRaid) {
    for (uint32_t id = 6; id <= 17; ++id) {
        NameTree(id, {.name = "refusal" + std::to_string(id)});
    }
    // A run of stage 1101 costs 5 stamina, so the cases with 4 and 5 lie on either side of the
    // limit.
    AddStage(1101, 5);
    StartConnected();
    struct Case {
        const char* what;
        int deckHeroes; // 0 none, 1 ready, 2 one not ready
        int16_t stamina;
        int16_t towerStamina;
        std::vector<uint32_t> stage, dungeon, tower;
    };
    // The first case breaks two rules at once and must show the popup for the hero that is not
    // ready, 6, 9 or 12, which fixes the order of the checks. The last case has exactly the cost,
    // which is enough.
    const Case cases[] = {
        {"not ready, no stamina", 2, 0, 0, {6}, {9}, {12}},
        {"empty deck", 0, 10, 1, {7}, {10}, {13}},
        {"no stamina", 1, 4, 0, {8}, {11}, {14}},
        {"exactly the cost", 1, 5, 1, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GCLocalUser& user = User();
        user.GetDeck(user.GetCurrentDeckIndex())->Reset();
        // Static and only ever counted up, so no case makes a hero with a uid already used by an
        // earlier one.
        static uint64_t nextUid = 100;
        if (c.deckHeroes != 0) {
            DeckHero(++nextUid, user.GetCurrentDeckIndex(), 1, true);
            // For the value 2 the first hero is ready and only this one is not, so a single
            // unready hero has to be enough for a refusal.
            DeckHero(++nextUid, user.GetCurrentDeckIndex(), 2, c.deckHeroes == 1);
        }
        user.SetStamina(c.stamina);
        user.SetTowerStamina(c.towerStamina);
        RunFrames(21); // past the two-second request guard
        Game::Action::EnterStageBattle(1101);
        EXPECT_EQ(OpenIds(), c.stage);
        Game::Action::EnterWeekDungeonBattle(1101, 0);
        Game::Action::EnterLimitlessTowerBattle(10001);
        // The refusals pile up in the order of the three calls, so the expected list is the three
        // columns joined.
        std::vector<uint32_t> all = c.stage;
        all.insert(all.end(), c.dungeon.begin(), c.dungeon.end());
        all.insert(all.end(), c.tower.begin(), c.tower.end());
        EXPECT_EQ(OpenIds(), all);
        // A refused entry sends nothing. With all checks passed there is one request for each
        // entry: 260, 3070 and 310.
        EXPECT_EQ(TakeRequestIds(),
                  all.empty() ? (std::vector<uint16_t>{260, 3070, 310}) : std::vector<uint16_t>{});
        GCClientManager::GetInstance().SetPendingRequest(false, 0); // no answer comes from the peer
        while (!OpenIds().empty()) {
            Game::Action::CloseTopUIFile();
        }
    }
    // A second stage tap within the two seconds sends nothing more.
    Game::Action::EnterStageBattle(1101);
    // The pending mark was cleared at the end of the last case, so only the two-second guard can
    // be holding this tap back.
    EXPECT_TRUE(TakeRequestIds().empty());
    // A stage without template is refused as for stamina.
    RunFrames(21);
    // The deck and stamina of the last case were good enough for stage 1101, so the missing
    // template is the only reason left.
    Game::Action::EnterStageBattle(999);
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{8});
}

} // namespace

namespace {

TEST_F(GameActionsTest, RaidEntriesCheckStaminaBeforeTheDeckAndVipSkipsOnlyRefuseSingleRuns) {
    for (uint32_t id : {8u, 15u, 16u, 17u, 527u}) {
        NameTree(id, {.name = "refusal" + std::to_string(id)});
    }
    AddStage(1101, 5);
    StartConnected();
    GPPacketDataRaidClient raid;
    const uint32_t raidIndex = 70;
    const uint32_t raidStage = 1101;
    // The record is filled through its raw bytes: the raid's index at offset 0 and its stage at
    // offset 48. The stage links the raid to the cost of 5 set above.
    std::memcpy(raid.GetBytes(), &raidIndex, 4);
    std::memcpy(raid.GetBytes() + 48, &raidStage, 4);
    M().GetRaidModel().SetRaids(&raid, 1, true);
    ASSERT_NE(M().GetRaidModel().FindRaid(70), nullptr);
    struct RaidCase {
        const char* what;
        int deckHeroes; // 0 none, 1 ready, 2 one not ready
        int16_t stamina;
        uint32_t raid;
        std::vector<uint32_t> layouts;
    };
    // Here stamina comes before the deck: the first case breaks both rules and shows 17 and not
    // 15. A raid without a record shows 17 as well, despite ample stamina and a ready deck.
    const RaidCase raidCases[] = {
        {"not ready, no stamina", 2, 4, 70, {17}},
        {"not ready", 2, 5, 70, {15}},
        {"empty deck", 0, 5, 70, {16}},
        {"no record", 1, 50, 71, {17}},
        {"exactly the cost", 1, 5, 70, {}},
    };
    static uint64_t raidUid = 300;
    for (const RaidCase& c : raidCases) {
        SCOPED_TRACE(c.what);
        // Raids take their heroes from deck 4, whichever deck is the user's current one.
        User().GetDeck(4)->Reset();
        if (c.deckHeroes != 0) {
            DeckHero(++raidUid, 4, 1, true);
            DeckHero(++raidUid, 4, 2, c.deckHeroes == 1);
        }
        User().SetStamina(c.stamina);
        // Reset for each case, so a 9 afterwards can come only from the entry just made. A refused
        // entry must leave the mode alone.
        M().SetDeckSelectMode(0);
        Game::Action::EnterRaidBattle(c.raid, 0);
        EXPECT_EQ(OpenIds(), c.layouts);
        EXPECT_EQ(TakeRequestIds(),
                  c.layouts.empty() ? std::vector<uint16_t>{3406} : std::vector<uint16_t>{});
        EXPECT_EQ(M().GetDeckSelectMode(), c.layouts.empty() ? 9 : 0);
        while (!OpenIds().empty()) {
            Game::Action::CloseTopUIFile();
        }
    }

    // The skip call is given only a count, so the stage comes from this selection.
    M().SetSelectedStageId(1101);
    struct SkipCase {
        uint32_t count;
        uint32_t ruby;
        int16_t stamina;
        std::vector<uint32_t> layouts;
        std::vector<uint16_t> sent;
    };
    // A single run needs 3 rubies and 5 stamina, and the rubies are checked first. Ten runs need
    // 10 * 5 = 50 stamina but pass with a single ruby. A count of 3 does nothing: no popup and no
    // request.
    const SkipCase skipCases[] = {
        {1, 2, 50, {527}, {}}, {1, 3, 4, {8}, {}},     {1, 3, 5, {}, {302}},
        {10, 1, 49, {8}, {}},  {10, 1, 50, {}, {302}}, {3, 9, 50, {}, {}},
    };
    for (const SkipCase& c : skipCases) {
        SCOPED_TRACE(c.count);
        User().GetInventory()->SetRuby(c.ruby);
        User().SetStamina(c.stamina);
        RunFrames(21); // past the two-second request guard
        Game::Action::VipSkipStage(c.count);
        EXPECT_EQ(OpenIds(), c.layouts);
        EXPECT_EQ(TakeRequestIds(), c.sent);
        // No answer comes for the skip request, so the pending mark has to be dropped by hand
        // before the next case.
        GCClientManager::GetInstance().SetPendingRequest(false, 0);
        while (!OpenIds().empty()) {
            Game::Action::CloseTopUIFile();
        }
    }
}

} // namespace
