// The world map's zone strip on a started game: the row laid out from the icon layout's children, the
// selection following a drag but not a fling, the glide back, the moves with and without wrap-around,
// taps beside the centre, the stage focus with its camera, and the deferred refresh of the open views.
#include "Game/plays/PlayModuleManager.h"
#include "engine/scene/Scene.h"
#include "engine/render/Camera.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/Game/screens/WorldMapGame.h"

#include <cmath>

namespace WorldMapTests {
namespace {

// Tests call StartMap, then OpenStrip, and act on the strip through mouse input, direct moves or
// trigger commands. A selection is visible at once in the strip, in the icon button's click lock
// and in the queued refresh, while the glide to the centre and the refresh itself need frames.
// Checks of fired icons and queued refreshes therefore come before any frame is run.
class ZoneSelectorTest : public WorldMapGame {
protected:
    Game::UIZoneSelectScrollView* OpenStrip(const std::vector<int>& icons,
                                            const std::map<int, std::string>& zoneTexts = {}) {
        // The icons must be written before the map opens, because the strip includes that layout.
        // The returned pointer is a plain one into the tree of m_map.
        WriteIcons(icons, zoneTexts);
        m_map = OpenMap(true);
        return StripOf(m_map);
    }
    static Game::GameMouseInput Press(float x, float y) {
        Game::GameMouseInput press;
        press.began = 1;
        press.hasPosition = 1;
        press.screenX = x;
        press.screenY = y;
        return press;
    }
    static Game::GameMouseInput Move(float dx) {
        Game::GameMouseInput move;
        move.moved = 1;
        move.button = 255;
        move.hasPosition = 1;
        // The same movement is given twice: as whole hundredths, cut off by the cast, and as the
        // exact float in screen units.
        move.deltaX = static_cast<int32_t>(dx * 100);
        move.screenDeltaX = dx;
        return move;
    }
    static Game::GameMouseInput Release(float x, float y, float velocityX) {
        Game::GameMouseInput release;
        release.ended = 1;
        release.screenX = x;
        release.screenY = y;
        release.velocityX = velocityX;
        return release;
    }
    // The step between icon centres: each icon's unscaled width on screen.
    static float Step(Game::UIZoneSelectScrollView& strip) {
        // Needs at least one icon in the strip. The unscaled width keeps the spacing independent
        // of any scale on the first icon.
        return strip.GetItems().Item(strip.GetItems().head)->GetScreenRectUnscaled().width;
    }
    // Frames until the strip's centred item lies within the glide's dead zone.
    static void SettleFrames(int count) {
        // Runs a fixed number of frames without checking that the strip has come to rest: 80
        // frames are 4 s and 120 are 6 s, so callers choose a count with room to spare.
        for (int i = 0; i < count; ++i) {
            GameFrame(0.05);
        }
    }

    NodeRef m_map;
};

TEST_F(ZoneSelectorTest, LoadingMakesOneItemPerIconCentresTheFirstAndSelectsNothing) {
    StartMap();
    Game::UIZoneSelectScrollView* strip = OpenStrip({1, 2, 3, 4, 5});
    ASSERT_NE(strip, nullptr);
    EXPECT_STREQ(strip->GetTypeName(), "UIZoneSelectScrollView");
    // Fatal, because the items are indexed by position further down.
    ASSERT_EQ(Items(*strip).size(), 5u);
    std::vector<int> icons;
    for (int item : Items(*strip)) {
        icons.push_back(strip->GetZoneIconNumber(item));
        const auto* button =
            dynamic_cast<const Game::UIButton*>(strip->GetItems().Item(item)->GetView().Get());
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->GetPressEffect()) << "icons do not dim when pressed";
    }
    EXPECT_EQ(icons, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(Items(*strip).size(), 5u);
    // Centres are measured from the strip's centre line, so the first icon is at 0 and the third
    // two steps to the right.
    EXPECT_NEAR(strip->GetItemCentre(Items(*strip)[0]), 0.0f, 1e-4f);
    EXPECT_NEAR(strip->GetItemCentre(Items(*strip)[2]), 2 * Step(*strip), 1e-4f);
    // Loading centres an icon without selecting it; index 0 means no selection, and no refresh is
    // queued.
    EXPECT_EQ(strip->GetSelectedItem(), 0);
    EXPECT_EQ(strip->GetSelectedZone(), 0);
    EXPECT_EQ(strip->GetZoneIconNumber(0), 0);
    EXPECT_EQ(strip->GetZoneIconNumber(9999), 0) << "an index not in the list";
    EXPECT_EQ(QueuedRefreshes(), 0);
    EXPECT_EQ(M().GetZoneSelectScrollView().Get(), strip);
}

TEST_F(ZoneSelectorTest, ADragSelectsTheNearestIconOnceAndAFlingCoastsThenGlidesBack) {
    StartMap();
    Game::UIZoneSelectScrollView* strip = OpenStrip({1, 2, 3, 4, 5});
    ASSERT_NE(strip, nullptr);
    const auto [x, y] = Centre(m_map->FindNode(kStripName, true));
    strip->OnMouseInput(Press(x, y), false);
    // 1.5 units of content per unit of finger: icon 3 comes within a tenth of a step of the centre line.
    strip->OnMouseInput(Move(-1.9f * Step(*strip) / 1.5f), false);
    EXPECT_EQ(SelectedIcon(*strip), 3);
    EXPECT_EQ(strip->GetSelectedZone(), 3);
    EXPECT_EQ(strip->GetSelectedZoneIcon(), 3);
    EXPECT_EQ(FiredIcons(*strip), std::vector<int>{3}) << "one action";
    EXPECT_EQ(QueuedRefreshes(), 1) << "one refresh";
    // Moves the content another 0.15 step, so icon 3 goes from 0.1 step right of the centre to
    // 0.05 step left and is still the nearest.
    strip->OnMouseInput(Move(-0.1f * Step(*strip)), false);
    EXPECT_EQ(QueuedRefreshes(), 1) << "the same icon nearest selects nothing again";

    // A fling: the strip coasts past other icons without selecting them.
    strip->OnMouseInput(Release(x, y, -6.0f), false);
    // The release speed gets the same factor as the drag: -6 * 1.5 = -9.
    EXPECT_NEAR(strip->GetVelocityX(), -9.0f, 1e-4f);
    const float before = strip->GetScrollOffsetX();
    GameFrame(0.05);
    EXPECT_LT(strip->GetScrollOffsetX(), before) << "coasting";
    EXPECT_EQ(SelectedIcon(*strip), 3);
    // Four seconds let the coast die out, the glide bring icon 3 back and the 0.2 s refresh run.
    SettleFrames(80);
    EXPECT_EQ(SelectedIcon(*strip), 3);
    EXPECT_EQ(strip->GetVelocityX(), 0.0f);
    EXPECT_NEAR(strip->GetItemCentre(strip->GetSelectedItem()), 0.0f, 1e-3f) << "glided back to the centre";
    EXPECT_EQ(QueuedRefreshes(), 0) << "the refresh ran";
}

TEST_F(ZoneSelectorTest, TheGlideWaitsWhileTheStripCoastsFast) {
    StartMap();
    Game::UIZoneSelectScrollView* strip = OpenStrip({1, 2, 3});
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(Items(*strip).size(), 3u);
    // Selects the second icon, so there is something for the glide to pull towards.
    strip->MoveToZone(Items(*strip)[1], true);
    struct Case {
        float speed;
        bool glides;
    };
    // The speed is read after the frame's decay (7 per second).
    for (const Case c : {Case{3.05f, false}, Case{2.95f, true}}) {
        strip->SetScrollOffset(true, false, -1.0f, 0);
        strip->SetVelocity(c.speed, 0);
        // Read before Update, which moves the strip and with it this centre.
        const float centre = strip->GetItemCentre(strip->GetSelectedItem());
        const double dt = 0.001;
        strip->Update(dt, 0);
        // The coast alone, then the glide on top of it once the decayed speed is below 3.
        const float coasted = static_cast<float>(-1.0 + static_cast<double>(c.speed) * dt);
        const float glide = strip->GetScrollOffsetX() - coasted;
        // The glide pulls at ten times the distance left after the coast. With icons 2 wide the
        // centre is at 1; the coast adds 0.00295, so the glide is 1.00295 * -10 * 0.001, about
        // -0.01.
        const float expected = (centre + (coasted + 1.0f)) * -10.0f * static_cast<float>(dt);
        EXPECT_NEAR(glide, c.glides ? expected : 0.0f, 1e-5f) << c.speed;
    }
}

TEST_F(ZoneSelectorTest, TiesGoToTheEarlierIconAndMovesWrapAround) {
    StartMap();
    Game::UIZoneSelectScrollView* strip = OpenStrip({1, 2, 3, 4, 5});
    ASSERT_NE(strip, nullptr);
    const std::vector<int> items = Items(*strip);
    ASSERT_EQ(items.size(), 5u);
    // Half a step puts icon 1 as far left of the centre as icon 2 is right of it. Setting the
    // offset directly is not a drag, so nothing is selected.
    strip->SetScrollOffset(true, false, -Step(*strip) / 2, 0);
    EXPECT_EQ(strip->FindNearestItem(), items[0]) << "icons 1 and 2 equally far";
    EXPECT_EQ(strip->GetSelectedItem(), 0) << "no drag, no selection";

    strip->MoveToNextZone();
    EXPECT_EQ(strip->GetSelectedItem(), 0) << "nothing selected: nothing to move from";
    EXPECT_EQ(QueuedRefreshes(), 0);

    // Without the immediate flag the selection changes at once, while the strip only gets a target
    // to glide to over the following frames.
    strip->MoveToZone(items[4], false);
    EXPECT_EQ(SelectedIcon(*strip), 5);
    EXPECT_EQ(strip->targetItem, items[4]);
    // From here on this local type hides the fixture's Step function, so the spacing has to be
    // used before this point in the test.
    struct Step {
        bool next;
        int icon;
    };
    // Starting from icon 5, next wraps to 1 and previous wraps back to 5; the last two moves are
    // plain steps. No frame runs in between, so the moves follow the selection and not the scroll
    // position.
    const Step steps[] = {{true, 1}, {false, 5}, {false, 4}, {true, 5}};
    for (const Step& s : steps) {
        if (s.next) {
            strip->MoveToNextZone();
        } else {
            strip->MoveToPreviousZone();
        }
        EXPECT_EQ(SelectedIcon(*strip), s.icon);
        EXPECT_EQ(strip->targetItem, ItemOfIcon(*strip, s.icon));
    }
    // One for MoveToZone and one for each of the four steps: queued refreshes are not merged.
    EXPECT_EQ(QueuedRefreshes(), 5);
    SettleFrames(120);
    // -1 means no target, which differs from the selection, where 0 means none.
    EXPECT_EQ(strip->targetItem, -1) << "the target was reached";
    EXPECT_NEAR(strip->GetItemCentre(items[4]), 0.0f, 1e-3f);
    EXPECT_EQ(SelectedIcon(*strip), 5);

    // The same selection again fires nothing; an immediate move to it selects it anew.
    RunFrames(4);
    // The frames just run clear the click lock, so an icon reported here would have to come from
    // this call.
    strip->SelectZone(items[4]);
    EXPECT_TRUE(FiredIcons(*strip).empty());
    EXPECT_EQ(QueuedRefreshes(), 0);
    strip->MoveToZone(items[4], true);
    EXPECT_EQ(FiredIcons(*strip), std::vector<int>{5});
    EXPECT_EQ(QueuedRefreshes(), 1);
}

TEST_F(ZoneSelectorTest, ATapFarBesideTheCentreStepsOneZoneFromTheSelection) {
    StartMap();
    Game::UIZoneSelectScrollView* strip = OpenStrip({1, 2, 3});
    ASSERT_NE(strip, nullptr);
    const std::vector<int> items = Items(*strip);
    ASSERT_EQ(items.size(), 3u);
    struct Case {
        int selected;  // icon selected before, 0 for none
        int tapped;    // icon tapped
        float share;   // its centre's distance from the centre line in its screen widths (sign: side)
        int afterIcon; // icon selected after
        bool handled;
    };
    // The limit lies between 0.85 and 0.95 of the icon's width. The side of the tap decides the
    // direction, and the step starts from the selected icon, not from the one tapped. With nothing
    // selected even a far tap is not handled.
    const Case cases[] = {
        {2, 3, 0.95f, 3, true},
        {2, 3, 0.85f, 2, false},
        {2, 1, -0.95f, 1, true},
        {2, 1, -0.85f, 2, false},
        {3, 3, 0.0f, 3, false},
        // Past the last icon: the strip goes back to offset 0 with nothing selected.
        {3, 2, -0.95f, 2, true},
        {0, 3, 0.95f, 0, false},
    };
    for (const Case& c : cases) {
        if (c.selected != 0) {
            strip->MoveToZone(ItemOfIcon(*strip, c.selected), true);
        } else {
            // Focusing with select false is used here to drop the selection left by the case
            // before.
            strip->FocusZoneOfStage(0, 0, false);
        }
        const NodeRef icon = IconNode(*strip, c.tapped);
        const float width = icon->GetScreenRect().width;
        const float centre = strip->GetItemCentre(ItemOfIcon(*strip, c.tapped));
        // Shifts the strip by the difference between the wanted and the current centre: for an
        // icon 2 wide at centre 0 and a share of 0.95, the offset grows by 1.9.
        strip->SetScrollOffset(true, false, strip->GetScrollOffsetX() + c.share * width - centre, 0);
        // Taken after the shift, so the tap lands on the icon where it is now.
        const auto [x, y] = Centre(icon);
        const float offset = strip->GetScrollOffsetX();
        const bool handled = Tap(*strip, x, y);
        EXPECT_EQ(handled, c.handled) << c.selected << "/" << c.tapped << "/" << c.share;
        EXPECT_EQ(SelectedIcon(*strip), c.afterIcon) << c.selected << "/" << c.tapped << "/" << c.share;
        if (!c.handled) {
            EXPECT_EQ(strip->GetScrollOffsetX(), offset) << "nothing moved";
        }
    }
    // With the last icon selected a tap right of centre leaves nothing selected at offset 0.
    strip->MoveToZone(items[2], true);
    // One whole step is beyond the tap limit, so the tap counts as a move to the next zone. Unlike
    // MoveToNextZone, this path does not wrap from the last icon to the first.
    strip->SetScrollOffset(true, false, strip->GetScrollOffsetX() + Step(*strip), 0);
    const auto [x, y] = Centre(IconNode(*strip, 3));
    EXPECT_TRUE(Tap(*strip, x, y));
    EXPECT_EQ(strip->GetSelectedItem(), 0);
    EXPECT_EQ(strip->GetScrollOffsetX(), 0.0f);
}

TEST_F(ZoneSelectorTest, FocusingAStageSelectsItsIconOrTheLastAndReadsTheZonesCamera) {
    StartMap();
    Game::UIZoneSelectScrollView* strip = OpenStrip({1, 2, 3800, 3801, 3802}, {{3802, "1.2 3 -4"}});
    ASSERT_NE(strip, nullptr);
    struct Case {
        int number;
        int stage;
        bool select;
        int icon; // 0: nothing selected
    };
    // The number gives the icon up to stage 3800 and the stage gives it after that: 3812 leads to
    // 3802. Number 905 asks for icon 9, which the strip lacks, so the last icon is taken. With
    // select false the strip returns to offset 0 and drops both selection and target.
    const Case cases[] = {{105, 1105, true, 1},  {205, 1205, true, 2},    {0, 3801, true, 3800},
                          {7, 3812, true, 3802}, {905, 1905, true, 3802}, {105, 1105, false, 0}};
    for (const Case& c : cases) {
        strip->FocusZoneOfStage(c.number, c.stage, c.select);
        EXPECT_EQ(SelectedIcon(*strip), c.icon) << c.stage;
        if (c.icon != 0) {
            EXPECT_NEAR(strip->GetItemCentre(strip->GetSelectedItem()), 0.0f, 1e-4f) << c.stage;
        } else {
            EXPECT_EQ(strip->GetScrollOffsetX(), 0.0f);
            EXPECT_EQ(strip->targetItem, -1);
        }
    }
    EXPECT_EQ(strip->GetSelectedZone(), 0);
    strip->FocusZoneOfStage(7, 3812, true);
    // The zone of a sub-group icon is not its number: 3802 belongs to zone 8, while
    // GetSelectedZoneIcon keeps 3802.
    EXPECT_EQ(strip->GetSelectedZone(), 8);
    EXPECT_EQ(strip->GetSelectedZoneIcon(), 3802);
}

TEST_F(ZoneSelectorTest, TheZoneTextScalesAndMovesTheCameraAtOnce) {
    StartMap();
    // The strip stays in the first scene; the camera is the current play's.
    Game::UIZoneSelectScrollView* strip = OpenStrip({1, 2, 3}, {{2, "1.2 3 -4"}, {3, "2"}});
    ASSERT_NE(strip, nullptr);
    Engine::PointerTo<TestPlays::RecordingPlay> play;
    play.Create();
    play->GetScene().Create()->ResetCamera();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    plays.SetPlay(1, play);
    plays.ChangePlay(1, false, false, true);
    // Fetched after ChangePlay, since the manager's scene is now the play's and no longer the one
    // holding the strip.
    Engine::Camera& camera = *M().GetScene()->GetCamera();
    const float width = Game::GameManager::kWorldScreenWidth;
    // The 9s differ from every expected x and z, so a case that did not move the camera would
    // show. The height of 20 must survive each move.
    camera.SetPosition(Engine::Vector3<float>(9, 20, 9));
    camera.SetOrthographicParams(width, width / 2, 1, 1000);
    // The play's zoom is the base each scale divides. Icon 3 therefore expects width / 2 and not a
    // further division of the width left by icon 2.
    play->SetCameraZoom(width);
    struct Case {
        int icon;
        float scale;
        float x;
        float z;
    };
    // Icon 1 has no text: the camera stays as the case before left it.
    const Case cases[] = {{2, 1.2f, 3, -4}, {1, 1.2f, 3, -4}, {3, 2, 0, 0}};
    for (const Case& c : cases) {
        strip->FocusCameraOnZone(ItemOfIcon(*strip, c.icon));
        EXPECT_FLOAT_EQ(camera.GetOrthographicWidth(), width / c.scale) << c.icon;
        EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(c.x, 20, c.z)) << c.icon;
    }
    // A stage focus sets the camera from its icon.
    strip->FocusZoneOfStage(205, 1205, true);
    // No frame has run since the focus, so the camera jumps instead of gliding.
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(3, 20, -4));
    EXPECT_EQ(SelectedIcon(*strip), 2);
}

TEST_F(ZoneSelectorTest, AnEmptyStripLoadsAndIgnoresFocusMovesAndTaps) {
    StartMap();
    WriteNodes(kIconFile, LNode("zone_icons"));
    const NodeRef map = OpenMap(true);
    Game::UIZoneSelectScrollView* strip = StripOf(map);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetItems().count, 0u);
    // The fallback to the last icon has nothing to fall back on here, so even a focus with select
    // true must leave the strip unselected.
    strip->FocusZoneOfStage(105, 1105, true);
    strip->MoveToNextZone();
    strip->MoveToPreviousZone();
    const auto [x, y] = Centre(map->FindNode(kStripName, true));
    // The result of the tap is not checked; what counts is that no selection, target or refresh
    // comes of it.
    Tap(*strip, x, y);
    EXPECT_EQ(strip->GetSelectedItem(), 0);
    EXPECT_EQ(strip->targetItem, -1);
    EXPECT_EQ(QueuedRefreshes(), 0);
}

TEST_F(ZoneSelectorTest, TheZoneCommandsStepTheStripAndUnloadingDropsTheCache) {
    StartMap();
    Game::UIZoneSelectScrollView* strip = OpenStrip({1, 2, 3});
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(Items(*strip).size(), 3u);
    strip->MoveToZone(Items(*strip)[2], true);
    // Starting from the last of three icons, next wraps to 1 and previous wraps back to 3, so both
    // commands cross the ends of the row.
    const std::pair<const char*, int> steps[] = {{"Move to next zone.", 1}, {"Move to previous zone.", 3}};
    for (const auto& [command, icon] : steps) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command, TriggersII::U(""));
        EXPECT_EQ(SelectedIcon(*strip), icon) << command;
    }
    // Shows that the manager held the strip before the close, without which the final check would
    // prove nothing.
    ASSERT_TRUE(M().GetZoneSelectScrollView());
    M().GetScene()->CloseUI(m_map);
    // The test's own reference to the map has to go as well before the cache is checked. The plain
    // strip pointer must not be used after this.
    m_map.Release();
    EXPECT_FALSE(M().GetZoneSelectScrollView());
}

} // namespace
} // namespace WorldMapTests
