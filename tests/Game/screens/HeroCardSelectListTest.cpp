// The scroll-bar list frame on the hero choice popup's list, and the list itself: the bar's show and fade,
// the thumb's size and place, taps told from drags, the bar of the later layout, rows built from the row
// layout, and the picked hero's marks through the real pick commands.
#include "Game/screens/UIHeroCardSelectVerticalScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/screens/DeckScreenGame.h"

#include <algorithm>
#include <cmath>

namespace DeckScreenTests {

namespace {

constexpr uint32_t kSelectBox = 70;
constexpr uint32_t kFirstHero = 4063;

// A test calls StartWithEntries first and then Open, which also points m_popup at the newly opened
// popup. Calling Open again moves m_popup to the new popup, so nodes looked up earlier belong to
// the old one and must be looked up again.
class HeroCardSelectListTest : public DeckScreenGame {
protected:
    // Select box kSelectBox with `count` entries, heroes kFirstHero, kFirstHero + 1, ...; the boxes after it
    // with the further counts.
    void StartWithEntries(int count, const std::vector<int>& more = {}) {
        TestSupport::MasterDataWriter data;
        // The entry id runs on across the boxes so that entries never share an id: counts of 40
        // and 80 give 100 to 139 for the first box and 140 to 219 for the second.
        uint32_t entryId = 100;
        std::vector<int> counts = {count};
        counts.insert(counts.end(), more.begin(), more.end());
        for (size_t box = 0; box < counts.size(); ++box) {
            for (int i = 0; i < counts[box]; ++i) {
                const uint32_t hero = kFirstHero + static_cast<uint32_t>(i);
                // The boxes list the same heroes from kFirstHero up, so hero records are written
                // for the first box alone; writing them per box would add the same ids again.
                if (box == 0) {
                    MasterData::AddHero(data, hero, 1, 3);
                }
                data.Add(24).U32(0, entryId++).U32(4, kSelectBox + static_cast<uint32_t>(box)).U32(12, hero);
            }
        }
        Start(data);
    }

    // Gives null when there is no popup, when it has no select_list node, or when that node's view
    // is of another type. Callers assert on the result before using it.
    Game::UIHeroCardSelectVerticalScrollView* Open(uint32_t box = kSelectBox) {
        M().OpenHeroControlSelect(static_cast<int>(box), "btn_select_hero_req");
        m_popup = TopPopup();
        const PointerTo<UINode> node =
            m_popup ? m_popup->FindNode("select_list", false) : PointerTo<UINode>();
        return node ? dynamic_cast<Game::UIHeroCardSelectVerticalScrollView*>(node->GetView().Get())
                    : nullptr;
    }

    static PointerTo<UINode> TopPopup() {
        PointerTo<Game::Scene>& scene = GameManager::GetInstance().GetScene();
        UINode::ChildList& children = scene->GetUIRoot()->GetChildren();
        // The last child of the UI root is the layout opened last. A tail of 0 means the list is
        // empty, which gives a null handle.
        return children.tail != 0 ? children.Item(children.tail) : PointerTo<UINode>();
    }

    // The action name and text of each cell of the rows, "-" for a hidden cell.
    static std::vector<std::string> Cells(Game::UIHeroCardSelectVerticalScrollView& list) {
        std::vector<std::string> cells;
        for (const PointerTo<UINode>& row : RowsOf(list)) {
            for (const char* name : {"card_1", "card_2", "card_3", "card_4"}) {
                const PointerTo<UINode> cell = row->FindNode(name, false);
                // An absent cell adds nothing, while a hidden one adds "-". The length of the
                // result therefore tells a row with fewer cells from a row that is partly filled.
                if (!cell) {
                    continue;
                }
                if (cell->HasFlag(UINode::kFlagHidden)) {
                    cells.push_back("-");
                    continue;
                }
                const PointerTo<UINode> button = cell->FindNode("btn_card", false);
                // A card counts as marked when both of its marks are showing, so a pick that
                // turned on just one of them would miss its "*" and fail the comparison.
                const bool marked = !HiddenIn(cell, "card_select") && !HiddenIn(cell, "check");
                cells.push_back(Narrow(button->GetActionText()) + (marked ? "*" : ""));
            }
        }
        return cells;
    }

    PointerTo<UINode> m_popup;
};

} // namespace

TEST_F(HeroCardSelectListTest, RowsHoldFourCardsAndReuseTheirNodes) {
    StartWithEntries(5);
    Game::UIHeroCardSelectVerticalScrollView* list = Open();
    ASSERT_NE(list, nullptr);
    // Five entries at four per row need two rows. The second row shows one card and hides its
    // other three cells, hence the three "-" at the end.
    const std::vector<PointerTo<UINode>> rows = RowsOf(*list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Cells(*list),
              (std::vector<std::string>{"4063", "4064", "4065", "4066", "4067", "-", "-", "-"}));
    const PointerTo<UINode> button = rows[0]->FindNode("card_1", false)->FindNode("btn_card", false);
    EXPECT_EQ(button->GetActionName(), "Set Select Hero icon.");

    // A refill reuses the rows in place.
    list->UpdateContent();
    // The handles are compared and not the contents, so rows rebuilt with equal cards would fail
    // here.
    EXPECT_EQ(RowsOf(*list), rows);
}

TEST_F(HeroCardSelectListTest, AMissingCellUsesNoEntry) {
    // The popup layout is written with one cell fewer per row, before the game starts. Two rows of
    // three cells then show 4063 to 4065 and 4066, 4067, "-": the entry that would have gone to
    // the absent cell moves on to the next one and is not lost.
    WriteSelectPopup(false);
    StartWithEntries(5);
    Game::UIHeroCardSelectVerticalScrollView* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(RowsOf(*list).size(), 2u);
    EXPECT_EQ(Cells(*list), (std::vector<std::string>{"4063", "4064", "4065", "4066", "4067", "-"}));
}

TEST_F(HeroCardSelectListTest, APickMovesTheMarksAndThePreviewButNotTheScroll) {
    StartWithEntries(5);
    Game::UIHeroCardSelectVerticalScrollView* list = Open();
    ASSERT_NE(list, nullptr);
    const float offset = list->GetScrollOffsetY();
    struct Step {
        int row;
        const char* card;
        int choice;
        std::vector<std::string> cells;
    };
    // The steps pick one card, move the pick to a card in the other row, and then press that card
    // again, which clears the choice to 0.
    const std::vector<Step> steps = {
        {0, "card_1", 4063, {"4063*", "4064", "4065", "4066", "4067", "-", "-", "-"}},
        {1, "card_1", 4067, {"4063", "4064", "4065", "4066", "4067*", "-", "-", "-"}},
        {1, "card_1", 0, {"4063", "4064", "4065", "4066", "4067", "-", "-", "-"}},
    };
    for (const Step& step : steps) {
        ASSERT_GT(RowsOf(*list).size(), static_cast<size_t>(step.row));
        // Rows and button are looked up afresh for every step, so no step depends on nodes kept
        // from before the previous pick.
        const PointerTo<UINode> button = RowsOf(*list)[static_cast<size_t>(step.row)]
                                             ->FindNode(step.card, false)
                                             ->FindNode("btn_card", false);
        // The button's current action name is sent, as a real press would do. A picked card's
        // button carries the UnSelect command, which is how the third step clears the pick with
        // the same row and card as the second.
        M().OnTriggerAction(button, button->GetActionName(), button->GetActionText(), -1);
        EXPECT_EQ(M().GetSelectBoxChoice(), step.choice) << step.choice;
        EXPECT_EQ(Cells(*list), step.cells) << step.choice;
        EXPECT_EQ(list->GetScrollOffsetY(), offset);
    }
    ASSERT_FALSE(RowsOf(*list).empty());
    // The steps end with nothing picked, so a card is picked once more; otherwise the check after
    // reopening would pass even if the choice were kept.
    const PointerTo<UINode> picked = RowsOf(*list)[0]->FindNode("card_1", false)->FindNode("btn_card", false);
    M().OnTriggerAction(picked, picked->GetActionName(), picked->GetActionText(), -1);
    EXPECT_EQ(picked->GetActionName(), "Set UnSelect Hero icon.");

    // Opening the popup again starts without a pick.
    Game::Action::CloseTopUIFile();
    list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(M().GetSelectBoxChoice(), 0);
    EXPECT_EQ(Cells(*list),
              (std::vector<std::string>{"4063", "4064", "4065", "4066", "4067", "-", "-", "-"}));
}

TEST_F(HeroCardSelectListTest, TheBarShowsWhileMovingAndFadesAfter) {
    StartWithEntries(8);
    Game::UIHeroCardSelectVerticalScrollView* list = Open();
    ASSERT_NE(list, nullptr);
    const PointerTo<UINode> bar = m_popup->FindNode("scrollbar_hero", false);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->HasFlag(UINode::kFlagHidden)) << "after load";

    list->SetScrollOffset(true, false, 3, 1);
    EXPECT_TRUE(bar->HasFlag(UINode::kFlagHidden)) << "horizontal only";
    EXPECT_EQ(list->scrollBarTime, 0.0f);

    // The offset set here is the current one. A vertical set shows the bar even when the position
    // does not change, which lets the test start the timer without moving the list.
    list->SetScrollOffset(false, true, 0, list->GetScrollOffsetY());
    EXPECT_FALSE(bar->HasFlag(UINode::kFlagHidden));
    EXPECT_FLOAT_EQ(list->scrollBarTime, 0.6f);
    // A fade duration of 0 makes the bar appear at once; the fade applies to its disappearance.
    EXPECT_EQ(bar->GetFadeDuration(), 0.0f);
    struct Step {
        double dt;
        bool fading;
        bool hidden;
    };
    // Of the 0.6 seconds the bar stays, 0.2, 0.4, 0.5 and 0.65 have passed after each step. With
    // about 0.2 left it is not fading yet, with 0.1 left it is, and once the time has run out it
    // is hidden.
    const std::vector<Step> steps = {
        {0.2, false, false}, {0.2, false, false}, {0.1, true, false}, {0.15, true, true}};
    for (size_t i = 0; i < steps.size(); ++i) {
        list->Update(steps[i].dt, 0);
        EXPECT_EQ(list->scrollBarFading, steps[i].fading) << i;
        EXPECT_EQ(bar->HasFlag(UINode::kFlagHidden), steps[i].hidden) << i;
    }
    EXPECT_NEAR(bar->GetFadeDuration(), 0.2f, 1e-5);
    // A new move brings it back at once.
    list->SetScrollOffset(false, true, 0, list->GetScrollOffsetY());
    EXPECT_FALSE(bar->HasFlag(UINode::kFlagHidden));
    EXPECT_FALSE(list->scrollBarFading);
}

TEST_F(HeroCardSelectListTest, TheThumbFollowsTheRows) {
    // 10 and 20 rows on a track of 5.0.
    StartWithEntries(40, {80});
    Game::UIHeroCardSelectVerticalScrollView* list = Open(kSelectBox);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(m_popup->FindNode("hide_scroll_bar", false)->GetRect().height, 0.5f);
    Game::Action::CloseTopUIFile();
    list = Open(kSelectBox + 1);
    ASSERT_NE(list, nullptr);
    const PointerTo<UINode> thumb = m_popup->FindNode("hide_scroll_bar", false);
    // The thumb is the track divided by the rows, but not below 0.4: 5.0 / 10 = 0.5 for the first
    // box, while 5.0 / 20 = 0.25 is raised to 0.4 here.
    EXPECT_FLOAT_EQ(thumb->GetRect().height, 0.4f);

    const float h = m_popup->FindNode("select_list", false)->GetScreenRectUnscaled().height;
    const float p = list->GetItemHeight();
    struct Offset {
        float y;
        float ratio;
    };
    // The offset is half the list less half a row at the top, and grows by the rows' total height
    // less the list's height until the bottom. The values -100 and 1000 lie outside that range and
    // check that the ratio is held between 0 and 1.
    const std::vector<Offset> offsets = {
        {h * 0.5f - p * 0.5f, 0}, {20 * p - h * 0.5f - p * 0.5f, 1}, {-100, 0}, {1000, 1}};
    for (const Offset& o : offsets) {
        list->SetScrollOffset(false, true, 0, o.y);
        // An update of zero length places the thumb without letting any of the bar's time pass.
        list->Update(0, 0);
        EXPECT_NEAR(list->GetScrollRatio(), o.ratio, 1e-4) << o.y;
        // The thumb's y is its upper edge and falls as the list scrolls: 5.0 at ratio 0, and 0.4
        // at ratio 1, where its lower edge meets the track's end.
        EXPECT_NEAR(thumb->GetRect().y, 5.0f - o.ratio * (5.0f - 0.4f), 1e-4) << o.y;
    }
}

// Rows shorter than the list divide by a negative span: on top the thumb is at 0, and a pull that lowers
// the offset below the top moves it down its track like any other list.
TEST_F(HeroCardSelectListTest, RowsShorterThanTheListKeepTheSameRatio) {
    // One row of four cards; two rows fill the list exactly.
    StartWithEntries(4);
    Game::UIHeroCardSelectVerticalScrollView* list = Open();
    ASSERT_NE(list, nullptr);
    const float h = m_popup->FindNode("select_list", false)->GetScreenRectUnscaled().height;
    const float p = list->GetItemHeight();
    // With one row in a list two rows high this is p - 2p = -p. The row count is taken as at least
    // 1, so an empty list would give the same span.
    const float span = static_cast<float>(std::max(list->GetRowCount(), 1)) * p - h;
    ASSERT_LT(span, 0.0f);
    const float top = h * 0.5f - p * 0.5f;
    // The four offsets give 0, a negative value held at 0, 0.5, and 2 held at 1. Since the span is
    // negative, moving the offset up lowers the ratio and moving it down raises it.
    for (float y : {top, top + 1.0f, top + span * 0.5f, top + span * 2.0f}) {
        list->SetScrollOffset(false, true, 0, y);
        EXPECT_NEAR(list->GetScrollRatio(), std::clamp((y - top) / span, 0.0f, 1.0f), 1e-4) << y;
    }
    list->SetScrollOffset(false, true, 0, top + span * 0.5f);
    EXPECT_NEAR(list->GetScrollRatio(), 0.5f, 1e-4);
}

TEST_F(HeroCardSelectListTest, ATapIsAPressAndReleaseWithinTwentyPixels) {
    StartWithEntries(8);
    Game::UIHeroCardSelectVerticalScrollView* list = Open();
    ASSERT_NE(list, nullptr);
    const PointerTo<UINode> node = m_popup->FindNode("select_list", false);
    float x = 0;
    float y = 0;
    Center(node, x, y);
    struct Case {
        const char* name;
        float speedX;
        std::vector<std::pair<int, int>> moves;
        bool armedAtRelease;
    };
    // The distance is the sum of the absolute deltas over all moves, and exactly 20 still counts:
    // 12 + 8 = 20 is a tap, 15 + 6 = 21 is not. The two moves also give 10 + 11 = 21, although the
    // straight distance between start and end is under 15. A sideways speed must be below 1.0 in
    // either direction.
    const std::vector<Case> cases = {
        {"still", 0, {}, true},
        {"15 + 6", 0, {{15, 6}}, false},
        {"12 + 8", 0, {{12, 8}}, true},
        {"two moves summed", 0, {{-10, 0}, {0, -11}}, false},
        {"sideways speed 1.0", 1.0f, {}, false},
        {"sideways speed -0.9", -0.9f, {}, true},
    };
    for (const Case& c : cases) {
        list->tapArmed = false;
        // The speed is set before the press, because a list already moving sideways fast enough
        // must not take that press as a tap.
        list->SetVelocity(c.speedX, 0);
        node->GetView()->OnMouseInput(Touch(x, y, 0), false);
        for (const auto& [dx, dy] : c.moves) {
            Game::GameMouseInput move = Touch(x, y, 1);
            // The touch position stays the same throughout; the movement is carried by the deltas
            // alone, and those are what the list adds up.
            move.deltaX = dx;
            move.deltaY = dy;
            node->GetView()->OnMouseInput(move, false);
        }
        EXPECT_EQ(list->tapArmed, c.armedAtRelease) << c.name;
        node->GetView()->OnMouseInput(Touch(x, y, 2), false);
        // Release disarms in all cases, so a finished tap cannot leave the next press armed.
        EXPECT_FALSE(list->tapArmed) << c.name;
    }
}

TEST_F(HeroCardSelectListTest, TheBarOfTheLaterLayoutBinds) {
    StartWithEntries(5);
    // A layout with its own scrollbar_hero is opened before the popup, so two nodes share the name
    // and the popup's, being later, has to win.
    Game::Action::OpenUIFile("ui/second_bar.vyu", false);
    Game::UIHeroCardSelectVerticalScrollView* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->scrollBarNode.Get(), m_popup->FindNode("scrollbar_hero", false).Get());
    const PointerTo<UINode> later = Game::Action::OpenUIFile("ui/second_bar.vyu", false);
    // The popup's list had already bound its bar, so the search is run again by hand. It now takes
    // the bar of the layout opened last, even though that bar lies outside the list's own popup.
    list->FindScrollBar();
    EXPECT_EQ(list->scrollBarNode.Get(), later->FindNode("scrollbar_hero", false).Get());
}

TEST_F(HeroCardSelectListTest, ABoxWithoutEntriesLeavesTheListAsItWas) {
    StartWithEntries(5);
    Game::UIHeroCardSelectVerticalScrollView* list = Open();
    ASSERT_NE(list, nullptr);
    const std::vector<PointerTo<UINode>> rows = RowsOf(*list);
    // No entries are stored for box 12345. The list held here is still the one from the first
    // popup, and the refresh must keep its rows and not empty them.
    M().OpenHeroControlSelect(12345, "x");
    list->Refresh(true);
    EXPECT_EQ(RowsOf(*list), rows);
}

} // namespace DeckScreenTests
