// The info portraits (plain and costume) on a started game: roles from the node name, the info pose, the
// victory animation with its timed sound events run by the task queue, drag turning and the hero tap.
#include "Game/screens/UICostumeHeroInfoPortrait.h"
#include "Game/screens/UIHeroInfoPortrait.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/TaskQueue.h"
#include "engine/ui/UISceneViewCallback.h"
#include "tests/Game/screens/HeroPortraitGame.h"

namespace PortraitTests {

namespace {

// Runs 3D hero info portraits on a started game and checks their state, task queue, animation
// items and loaded sounds. SetUp writes the sounds and the model configuration before the game
// starts, and OpenInfo then opens a portrait, gives it a hero and loads the character. Loading may
// queue a victory task, which plays nothing until a test calls Run on the queue; the sounds of its
// events follow only as Step plays frames. The game's task queue is shared state, so it is cleared
// before a portrait's tasks are counted.
class HeroInfoPortraitTest : public HeroPortraitGame {
protected:
    void SetUp() override {
        HeroPortraitGame::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // setup would go on without its fixture files.
        if (HasFatalFailure()) {
            return;
        }
        WriteSound("snd/win.wav");
        WriteSound("snd/slot3.wav");
        // Slot 3's offset of 45 is expected back as an event time of 1.5 s, so offsets count
        // thirtieths of a second: 45 / 30 = 1.5. The two scales differ so that a test can tell
        // which key a portrait read.
        WriteTexts("cfg/h_0007.txt", {{"InfoPortrait.Scale", "1.6"},
                                      {"Info2Portrait.Scale", "0.9"},
                                      {"OnVictory.PlaySound", "snd/win.wav"},
                                      {"OnVictory.Slot3.TimeOffset", "45"},
                                      {"OnVictory.Slot3.PlaySound", "snd/slot3.wav"}});
        StartWithData();
        M().GetTaskQueue()->Clear();
    }

    // SetHeroModel has to come first: it names the hero but leaves the scene without a character
    // until ResetCharacter loads one and queues its victory. Returns null, with a failure already
    // recorded by OpenPortrait, when the view is missing, so callers must check the result.
    Game::UIHeroInfoPortrait* OpenInfo(const std::string& name) {
        auto* portrait = OpenPortrait<Game::UIHeroInfoPortrait>("Hero Info Portrait", name);
        if (portrait != nullptr) {
            // Only the portrait's own tasks are counted.
            M().GetTaskQueue()->Clear();
            portrait->SetHeroModel(kHero, kModel, 0, 9);
            portrait->ResetCharacter();
        }
        return portrait;
    }

    // The victory item's events, name and time.
    static std::vector<std::pair<std::string, float>> VictoryEvents(const Game::SceneCharacter& model) {
        std::vector<std::pair<std::string, float>> events;
        const auto& items = model.GetItems();
        // The items are linked by index and 0 ends the chain. Events of several victory items
        // would be joined, so the length of the result also shows whether the victory was attached
        // twice.
        for (int i = items.head; i != 0; i = items.Next(i)) {
            if (items.Item(i).name == "char/hero_0007_10.vya") {
                for (uint32_t e = 0; e < items.Item(i).events.count; ++e) {
                    events.emplace_back(items.Item(i).events[e].name, items.Item(i).events[e].time);
                }
            }
        }
        return events;
    }

    // A frame of the portrait: its scene advances, and the game's scene is drawn, which plays the animations.
    void Step(Game::UISceneView& portrait) {
        // One frame counts as 0.1 s, which the frame counts in the tests rely on: 3 steps reach
        // 0.3 s and 18 reach 1.8 s.
        portrait.Update(0.1, 0);
        M().RenderScene(M().GetScene());
    }

    // Down fills in the rest of the press; the hero tap is tested by the pixel position, so x and
    // y are replaced here.
    static Game::GameMouseInput PixelDown(int x, int y) {
        Game::GameMouseInput input = Down(0, 0);
        input.x = x;
        input.y = y;
        return input;
    }
};

// hero_02 is a slot: it takes the Info2Portrait scale and queues no victory. hero_panel has
// neither role, yet it shares the scale of the detail portrait and queues a victory as that one
// does.
TEST_F(HeroInfoPortraitTest, TheNodeNameChoosesTheRoleTheKeysAndTheVictory) {
    struct Case {
        const char* name;
        bool slot;
        bool detail;
        float scale;
        int tasks;
    };
    const Case cases[] = {
        {"hero_02", true, false, 0.9f, 0},
        {"hero_detail", false, true, 1.6f, 1},
        {"hero_panel", false, false, 1.6f, 1},
    };
    for (const Case& c : cases) {
        M().GetTaskQueue()->Clear();
        Game::UIHeroInfoPortrait* portrait = OpenInfo(c.name);
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->GetInfo().isHeroSlot, c.slot) << c.name;
        EXPECT_EQ(portrait->GetInfo().isHeroDetail, c.detail) << c.name;
        EXPECT_FLOAT_EQ(portrait->GetSceneCharacter()->GetScale(), c.scale) << c.name;
        // The starting yaw is a quarter of pi, 45 degrees in radians, whatever the role.
        EXPECT_FLOAT_EQ(portrait->GetInfo().yaw, 0.78539819f) << c.name;
        EXPECT_EQ(QueuedTasks(), c.tasks) << c.name;
        EXPECT_EQ(CharacterCount(*portrait), 1) << c.name;
    }
}

// Follows one victory from the queued task through the attached items and their events to the
// loaded sounds.
TEST_F(HeroInfoPortraitTest, TheVictoryPlaysOnceWithItsTimedEventsAndSoundsThenThePlainLoop) {
    Game::UIHeroInfoPortrait* portrait = OpenInfo("hero_detail");
    ASSERT_NE(portrait, nullptr);
    Game::SceneCharacter& model = *portrait->GetSceneCharacter();
    EXPECT_EQ(Playing(model), (std::vector<std::string>{"char/hero_0007_00.vya"}));
    ASSERT_EQ(QueuedTasks(), 1);

    // The two runs bracket the delay: after 0.29 s the task still waits, after 0.31 s in total it
    // has run.
    M().GetTaskQueue()->Run(0.29f);
    EXPECT_EQ(QueuedTasks(), 1);
    M().GetTaskQueue()->Run(0.02f);
    EXPECT_EQ(QueuedTasks(), 0);
    // Oldest first: the loop that was already playing, the victory, and the loop again to follow
    // it.
    EXPECT_EQ(Playing(model), (std::vector<std::string>{"char/hero_0007_00.vya", "char/hero_0007_10.vya",
                                                        "char/hero_0007_00.vya"}));
    // Nine events are attached, the start and eight slots, even for slots without a configured
    // sound. Those sit at time 0; slot 3 alone has an offset.
    std::vector<std::pair<std::string, float>> expected = {{"OnVictory", 0}};
    for (int n = 1; n <= 8; ++n) {
        expected.emplace_back("OnVictory.Slot" + std::to_string(n), n == 3 ? 1.5f : 0);
    }
    EXPECT_EQ(VictoryEvents(model), expected);
    EXPECT_EQ(portrait->GetAnimationCallback()->GetModelId(), static_cast<uint32_t>(kModel));

    // The events fire as the victory plays: the start sound at once, slot 3's after 1.5 s.
    for (int frame = 0; frame < 3; ++frame) {
        Step(*portrait);
    }
    // A sound is loaded when its event fires, so the loaded state tells which events have been
    // reached. At about 0.3 s that is the start sound but not slot 3's.
    EXPECT_TRUE(Game::Action::IsSoundLoaded("snd/win.wav"));
    EXPECT_FALSE(Game::Action::IsSoundLoaded("snd/slot3.wav"));
    // Fifteen more frames bring the victory to about 1.8 s, past slot 3's 1.5 s and still within
    // the two-second animation.
    for (int frame = 0; frame < 15; ++frame) {
        Step(*portrait);
    }
    EXPECT_TRUE(Game::Action::IsSoundLoaded("snd/slot3.wav"));
}

TEST_F(HeroInfoPortraitTest, NoVictoryNumberOrNoVictoryFileLeavesThePlainLoop) {
    Game::UIHeroInfoPortrait* portrait = OpenInfo("hero_detail");
    ASSERT_NE(portrait, nullptr);
    // Drops the victory task that OpenInfo queued, so the counts below belong to the reset alone.
    M().GetTaskQueue()->Clear();
    portrait->SetVictoryAnimation(0);
    portrait->ResetCharacter();
    EXPECT_EQ(QueuedTasks(), 0);
    // Without a victory the loop is known from the character's animation file; no animation item
    // is listed for it.
    EXPECT_EQ(Playing(*portrait->GetSceneCharacter()), std::vector<std::string>());
    EXPECT_EQ(portrait->GetSceneCharacter()->GetAnimationFile(), "char/hero_0007_00.vya");

    // A victory number without a file: the plain loop stays and nothing is attached.
    portrait->SetVictoryAnimation(119);
    portrait->ResetCharacter();
    // The missing file does not stop the task from being queued; it matters only when the task
    // runs.
    ASSERT_EQ(QueuedTasks(), 1);
    M().GetTaskQueue()->Run(0.3f);
    EXPECT_EQ(Playing(*portrait->GetSceneCharacter()), (std::vector<std::string>{"char/hero_0007_00.vya"}));
}

// A queued task belongs to the character it was queued for. When a reload replaces that character,
// the older task runs without effect and the newer one attaches the victory.
TEST_F(HeroInfoPortraitTest, OfTwoReloadsWithinTheDelayTheFirstTaskFindsItsModelGone) {
    Game::UIHeroInfoPortrait* portrait = OpenInfo("hero_detail");
    ASSERT_NE(portrait, nullptr);
    portrait->ResetCharacter();
    // One task comes from the load in OpenInfo and one from the reset above.
    ASSERT_EQ(QueuedTasks(), 2);
    M().GetTaskQueue()->Run(0.3f);
    EXPECT_EQ(QueuedTasks(), 0);
    EXPECT_EQ(CharacterCount(*portrait), 1);
    // Nine events mean one victory; a second one on the same model would make eighteen.
    EXPECT_EQ(VictoryEvents(*portrait->GetSceneCharacter()).size(), 9u);

    // A new hero between load and task: the callback the task holds is destroyed, so nothing plays.
    portrait->ResetCharacter();
    // Naming a hero, even the same one, removes the loaded character. With no reset after it, the
    // scene is still empty once the delay has passed.
    portrait->SetHeroModel(kHero, kModel, 0, 9);
    M().GetTaskQueue()->Run(0.3f);
    EXPECT_EQ(CharacterCount(*portrait), 0);
    EXPECT_EQ(QueuedTasks(), 0);
}

// A press inside starts the drag, moves turn the model while it lasts, and the release ends it
// with the yaw kept.
TEST_F(HeroInfoPortraitTest, ADetailPortraitTurnsUnderTheFirstFingerDraggedFromInside) {
    Game::UIHeroInfoPortrait* portrait = OpenInfo("hero_detail");
    ASSERT_NE(portrait, nullptr);
    const float start = portrait->GetInfo().yaw;
    EXPECT_TRUE(portrait->OnMouseInput(Down(0.2f, 0.2f), false));
    EXPECT_TRUE(portrait->GetInfo().isDragging);
    Game::GameMouseInput move = Move(10, 0, 0.4f, 0.2f);
    // The yaw grows by exactly this delta, 0.5 here; the values passed to Move do not enter the
    // expected angle.
    move.screenDeltaX = 0.5f;
    portrait->OnMouseInput(move, false);
    EXPECT_FLOAT_EQ(portrait->GetInfo().yaw, start + 0.5f);
    EXPECT_FLOAT_EQ(portrait->GetSceneCharacter()->GetRotation(), start + 0.5f);
    portrait->OnMouseInput(Up(0.4f, 0.2f), false);
    EXPECT_FALSE(portrait->GetInfo().isDragging);
    // The same move after the release must change nothing, which shows that turning depends on the
    // drag state.
    portrait->OnMouseInput(move, false);
    EXPECT_FLOAT_EQ(portrait->GetInfo().yaw, start + 0.5f);

    // Outside the rectangle, or with a second finger, no drag starts.
    Game::GameMouseInput second = Down(0.2f, 0.2f);
    second.button = 1;
    // The portrait's rectangle starts at -1.5 and is 3 wide, so 3.5 lies to the right of its edge
    // at 1.5.
    for (const Game::GameMouseInput& down : {Down(3.5f, 0), second}) {
        portrait->OnMouseInput(down, false);
        EXPECT_FALSE(portrait->GetInfo().isDragging);
        portrait->OnMouseInput(move, false);
        EXPECT_FLOAT_EQ(portrait->GetInfo().yaw, start + 0.5f);
    }
}

TEST_F(HeroInfoPortraitTest, AHeroSlotOpensTheSkillPopupOnlyForATapOnTheBody) {
    struct Case {
        int width;
        int height;
    };
    // The body box has to follow the view, so the same relative points are tapped in a 16:9 and in
    // a 3:2 view.
    for (const Case& c : {Case{1920, 1080}, Case{1200, 800}}) {
        M().SetViewSize(c.width, c.height);
        Game::UIHeroInfoPortrait* portrait = OpenInfo("hero_02");
        ASSERT_NE(portrait, nullptr);
        // Tap points are fractions of the view. In a view of 1920 by 1080 the misses are (192,
        // 540) and (960, 54) and the hit is (960, 540).
        const int w = M().GetViewWidth();
        const int h = M().GetViewHeight();
        // Layouts are counted relative to this number because the second size opens its portrait
        // screen in the same game.
        const size_t before = OpenLayouts().size();
        // A miss: far left of the body, and above its head.
        EXPECT_FALSE(portrait->OnMouseInput(PixelDown(w / 10, h / 2), false)) << c.width;
        EXPECT_FALSE(portrait->OnMouseInput(PixelDown(w / 2, h / 20), false)) << c.width;
        EXPECT_FALSE(portrait->GetInfo().isDragging);
        EXPECT_EQ(OpenLayouts().size(), before);
        // The centre of the screen is inside the body box.
        EXPECT_TRUE(portrait->OnMouseInput(PixelDown(w / 2, h / 2), false)) << c.width;
        ASSERT_EQ(OpenLayouts().size(), before + 1);
        EXPECT_EQ(OpenLayouts().back(), "ui/skill_info.vyu");
        // Takes the popup away again so that it does not lie over the screen opened for the next
        // size.
        Game::Action::CloseTopUIFile();
    }
}

// The hero comes from the costume shop's current hero, not from an argument: ShowHero is given no
// hero record, just the costume.
TEST_F(HeroInfoPortraitTest, TheCostumeDetailShowsTheShopsHeroAndItsVictoryStopsEarlierSounds) {
    M().SetCostumeShopHero(kHero);
    auto* portrait =
        OpenPortrait<Game::UICostumeHeroInfoPortrait>("Costume Hero Info Portrait", "costume_hero_detail");
    ASSERT_NE(portrait, nullptr);
    M().GetTaskQueue()->Clear();
    EXPECT_TRUE(portrait->GetInfo().isHeroDetail);
    Game::UIHandler& handler = *M().GetUIHandler();
    // A marker different from kHero, so that a write by ShowHero can be seen.
    handler.heroBookHeroID = 1;

    // An unknown template changes nothing, not even the handler's hero.
    M().SetCostumeShopHero(999);
    portrait->ShowHero(nullptr, kCostume);
    EXPECT_EQ(handler.heroBookHeroID, 1u);
    EXPECT_FALSE(portrait->GetSceneCharacter());

    M().SetCostumeShopHero(kHero);
    M().GetTaskQueue()->Clear();
    portrait->ShowHero(nullptr, kCostume);
    EXPECT_EQ(handler.heroBookHeroID, kHero);
    ASSERT_EQ(CharacterCount(*portrait), 1);
    // The mesh is that of costume 3, not the hero model's own.
    EXPECT_EQ(portrait->GetSceneCharacter()->GetMeshName(), "char/costume_0003.vym");
    EXPECT_EQ(portrait->GetInfo().victoryAnimationNumber, 109);
    ASSERT_EQ(QueuedTasks(), 1);
    M().GetTaskQueue()->Run(0.3f);
    for (int frame = 0; frame < 3; ++frame) {
        Step(*portrait);
    }
    EXPECT_TRUE(Game::Action::IsSoundLoaded("snd/win.wav"));

    // A reload that keeps the callback: its next victory first unloads what the last one played.
    NodePtr node = m_root->FindNode("costume_hero_detail", true);
    // The pair of notifications reloads the character once, hence the single task below.
    node->NotifyVisibilityChanged(true);
    node->NotifyVisibilityChanged(false);
    ASSERT_EQ(QueuedTasks(), 1);
    M().GetTaskQueue()->Run(0.3f);
    // The unloading happens when the task runs, before any frame is played. The sound is therefore
    // gone here and back after the next frames, when the start event fires again.
    EXPECT_FALSE(Game::Action::IsSoundLoaded("snd/win.wav"));
    for (int frame = 0; frame < 3; ++frame) {
        Step(*portrait);
    }
    EXPECT_TRUE(Game::Action::IsSoundLoaded("snd/win.wav"));
}

TEST_F(HeroInfoPortraitTest, ThePortraitsSceneDrawsInTheGamesLetterboxedViewport) {
    // Narrower than 3:2: the game's viewport is a band with a strip above and below it.
    M().SetViewSize(600, 600);
    const Game::GameManager::PixelRect& view = M().GetViewRect();
    ASSERT_GT(view.y, view.height);
    Game::UIHeroInfoPortrait* portrait = OpenInfo("hero_detail");
    ASSERT_NE(portrait, nullptr);
    // The viewport is read from the portrait's scene after this draw.
    M().RenderScene(M().GetScene());
    ASSERT_TRUE(portrait->PeekScene());
    // The four floats hold x, y, width and height of the game's viewport, in that order.
    const float* carried = portrait->PeekScene()->GetUIContext().secondVector;
    EXPECT_EQ(std::vector<float>(carried, carried + 4),
              (std::vector<float>{static_cast<float>(view.x), static_cast<float>(view.y),
                                  static_cast<float>(view.width), static_cast<float>(view.height)}));
}

} // namespace

} // namespace PortraitTests
