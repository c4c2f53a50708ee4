// The hero list view on a started game: what it records and opens when it loads, the requests it sends to a
// game-server peer on 127.0.0.1 when it closes, the take-over between two lists, and its frames and touches
// (slot blinking, the scroll bar and thumb, the drag icon, scrolling to a hero).
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIHeroIcon.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/Game/screens/HeroListGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace HeroListTests {
namespace {

// A list class of its own name, as derived lists are.
class OtherNamedHeroList : public Game::UIHeroCardVerticalScrollView {
public:
    // This class inherits the list's code and differs in its type name. The test using it expects
    // that to be enough to keep it from taking over another list and from sending requests on
    // close.
    const char* GetTypeName() const override { return "UIOtherNamedHeroList"; }
    Engine::WeakPointerTo<UIView> GetWeakPointer() override {
        return Engine::WeakPointerTo<OtherNamedHeroList>(this);
    }
    Engine::PointerTo<UIView> CopyRaw() const override {
        return Engine::PointerTo<OtherNamedHeroList>(const_cast<OtherNamedHeroList*>(this)).CopyRaw();
    }
};

// A view that notes the sort marks loaded into the indicator boxes.
class SortMarkRecorder : public Game::UIView {
public:
    Engine::WeakPointerTo<UIView> GetWeakPointer() override {
        return Engine::WeakPointerTo<SortMarkRecorder>(this);
    }
    Engine::PointerTo<UIView> CopyRaw() const override {
        return Engine::PointerTo<SortMarkRecorder>(const_cast<SortMarkRecorder*>(this)).CopyRaw();
    }
    // rfind with position 0 is a starts-with test. It is needed because the recorder, once
    // registered, also stands in for the deck icons of the hero screen, whose names must stay out
    // of the record.
    void OnUINodeLoaded() override {
        const std::string name = GetOwner() ? GetOwner()->GetName() : "";
        if (name.rfind("mark_", 0) == 0) {
            loaded.push_back(name);
        }
    }
    // Shared by all instances, because the view factory creates them and the test holds none of
    // them. It has to be cleared before each opening.
    static std::vector<std::string> loaded;
};
std::vector<std::string> SortMarkRecorder::loaded;

// The ids of the local packets waiting in the received queue (taken out).
std::vector<uint16_t> TakeHeroListLocalPosts() {
    // Popping until the queue gives null empties it. The id is read low byte first from bytes 2
    // and 3, so 3558 arrives as 0xE6, 0x0D.
    std::vector<uint16_t> ids;
    while (GCPacketBuffer* buffer = GCPacketParser::GetInstance().GetReceivedQueue()->Pop(true)) {
        ids.push_back(static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8));
    }
    return ids;
}

// The fixture opens and closes screens on a game with one hero template. Tests that count requests
// or posts empty the queue first, so that only the step they measure is left in it.
class HeroCardListViewTest : public HeroListGame {
protected:
    // The hero line has to be in before either kind of start. Formation 1 in every deck gives the
    // tests a known value to change from.
    void Start(bool connected = false) {
        AddHeroLine(1001, 10);
        if (connected) {
            StartConnected();
        } else {
            StartWithData();
        }
        WriteScreen();
        for (int deck = 0; deck < 6; ++deck) {
            Deck(deck).SetFormation(1);
        }
    }

    // The sort indicator boxes and marks by UI id.
    void NameSortLayouts() {
        // Ids 46 and 49 carry the align nodes. The other ten boxes hold one mark each, named after
        // the id, so the recorder can tell which boxes were loaded.
        NameTree(46, {.name = "sort_direction", .children = {{.name = "align"}}});
        NameTree(49, {.name = "sort_order", .children = {{.name = "align_list"}}});
        for (uint32_t id : {47u, 48u, 50u, 51u, 52u, 53u, 54u, 55u, 56u, 57u}) {
            NameTree(id, {.name = "box",
                          .children = {{.name = "mark_" + std::to_string(id), .type = "Hero Deck Icon"}}});
        }
    }

    // A beginning touch carries no delta and a moved one carries 1.0, so a list that handled the
    // move itself would have something to scroll by.
    static Game::GameMouseInput Touch(float x, float y, bool began) {
        Game::GameMouseInput input;
        input.began = began ? 1 : 0;
        input.moved = began ? 0 : 1;
        input.hasPosition = 1;
        input.screenX = x;
        input.screenY = y;
        input.screenDeltaY = began ? 0.0f : 1.0f;
        return input;
    }
};

TEST_F(HeroCardListViewTest, LoadingCachesTheFormationOfTheDeckModeAndClearsTheDraggedHero) {
    Start();
    User().SetCurrentDeckIndex(1);
    const uint32_t formations[6] = {1, 2, 4, 3, 4, 2};
    for (int deck = 0; deck < 6; ++deck) {
        Deck(deck).SetFormation(formations[deck]);
    }
    struct Case {
        int mode;
        int deck;
    };
    const Case cases[] = {{0, 1}, {1, 4}, {2, 5}, {4, 3}, {3, -1}};
    for (const Case& c : cases) {
        for (int deck = 0; deck < 6; ++deck) {
            // With every entry at 0 first, a non-zero one afterwards must have been written by
            // this opening.
            M().SetSavedDeckFormation(deck, 0);
        }
        M().SetDeckEditMode(c.mode);
        M().selectedCardUID = 9;
        ASSERT_TRUE(OpenScreen());
        for (int deck = 0; deck < 6; ++deck) {
            // In mode 0 only entry 1 may change, to 2. Mode 3 has no deck: its -1 matches no
            // index, so all six entries must still be 0.
            EXPECT_EQ(M().GetSavedDeckFormation(deck),
                      deck == c.deck ? static_cast<int>(formations[deck]) : 0)
                << c.mode << " " << deck;
        }
        EXPECT_EQ(M().selectedCardUID, 0u);
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(HeroCardListViewTest, TheSortIndicatorsOpenAndCloseAgainForEveryOrder) {
    Start();
    // After the game's own views are registered: the recorder takes the deck icons' place.
    Game::ViewFactory::RegisterClass("Hero Deck Icon", &Game::ViewFactory::TransformTo<SortMarkRecorder>);
    NameSortLayouts();
    // Direction 0 loads mark 48, while 1 and 3 load 47. Order 1 loads mark 50 and order 8 mark 57,
    // which is 49 plus the order; 0, 9 and 200 fall outside the eight order boxes and add none.
    struct Case {
        uint8_t direction;
        uint32_t order;
        std::vector<std::string> marks;
    };
    const Case cases[] = {{0, 0, {"mark_48"}},
                          {1, 1, {"mark_47", "mark_50"}},
                          {0, 8, {"mark_48", "mark_57"}},
                          {1, 9, {"mark_47"}},
                          {3, 200, {"mark_47"}}};
    for (const Case& c : cases) {
        User().SetHeroSort(c.direction, c.order);
        SortMarkRecorder::loaded.clear();
        const NodeRef screen = OpenScreen();
        EXPECT_EQ(SortMarkRecorder::loaded, c.marks) << c.order;
        ASSERT_TRUE(screen);
        // The boxes are open only while the list loads: afterwards no UI id is left open.
        EXPECT_TRUE(OpenIds().empty()) << c.order;
        EXPECT_EQ(CountOpen("ui/hero_screen.vyu"), 1) << c.order;
        // The direction lands in the saved sort order and the order in the saved sort kind. Both
        // are kept as given, even 200, which has no box.
        EXPECT_EQ(M().GetSavedHeroSortOrder(), c.direction);
        EXPECT_EQ(M().GetSavedHeroSortKind(), c.order);
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(HeroCardListViewTest, ClosingSendsAChangedSortAndAChangedFormationOfTheDeckMode) {
    Start(true);
    struct Case {
        int mode;
        int deck;
        bool sortChanged;
        bool formationChanged;
        std::vector<uint16_t> requests;
    };
    // Request 860 reports the sort and 820 the formations. In mode 0 a changed sort goes out
    // twice, on either side of a changed formation: 860, 820, 860. In raid modes 1 and 2 it goes
    // out once, after any formation request. In the last row deck 0 changes while mode 4 looks at
    // deck 3, so nothing is sent.
    const Case cases[] = {
        {0, 0, false, false, {}},       {0, 0, true, false, {860, 860}},
        {0, 0, false, true, {820}},     {0, 0, true, true, {860, 820, 860}},
        {1, 4, false, true, {820}},     {1, 4, true, false, {860}},
        {2, 5, true, true, {820, 860}}, {4, 3, false, true, {820}},
        {4, 0, false, true, {}},
    };
    TakeRequestIds();
    for (const Case& c : cases) {
        M().SetDeckEditMode(c.mode);
        // The list records sort and formation when it loads. The starting values must therefore
        // stand before OpenScreen and the changes come after it, or closing would find no
        // difference to send.
        User().SetHeroSort(1, 2);
        Deck(c.deck).SetFormation(1);
        ASSERT_TRUE(OpenScreen());
        if (c.sortChanged) {
            User().SetHeroSort(1, 3);
        }
        if (c.formationChanged) {
            Deck(c.deck).SetFormation(2);
        }
        Game::Action::CloseTopUIFile();
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        std::vector<uint16_t> ids;
        for (const ShellTests::Bytes& packet : sent) {
            ids.push_back(Id(packet));
        }
        EXPECT_EQ(ids, c.requests) << c.mode << " " << c.sortChanged << c.formationChanged;
        for (const ShellTests::Bytes& packet : sent) {
            if (Id(packet) == 820) {
                // The six formations with the changed deck's new one.
                EXPECT_EQ(packet[6 + static_cast<size_t>(c.deck) * 4], 2) << c.mode;
            }
        }
    }
}

TEST_F(HeroCardListViewTest, TheOnlyListClosingInTheVillagePostsItsRefresh) {
    Start();
    struct Case {
        Game::PlayType current;
        std::vector<uint16_t> posts;
    };
    const Case cases[] = {{1, {3558}}, {2, {}}};
    for (const Case& c : cases) {
        TestPlays::InstallCurrentPlay(c.current);
        ASSERT_TRUE(OpenScreen());
        // Posts made up to the opening are taken out, which leaves those of the close.
        TakeHeroListLocalPosts();
        Game::Action::CloseTopUIFile();
        EXPECT_EQ(TakeHeroListLocalPosts(), c.posts) << c.current;
    }
}

TEST_F(HeroCardListViewTest, AListOfAnotherClassNameNeitherTakesOverNorSendsOnClose) {
    Start(true);
    MakeHeroes(5, 1001);
    const NodeRef screen = OpenScreen();
    Game::UIHeroCardVerticalScrollView* first = ListOf(screen);
    ASSERT_NE(first, nullptr);
    // The first list is already loaded and keeps its class. From here on the same type string in a
    // layout builds the list with the other name.
    Game::ViewFactory::RegisterClass("Hero Card Vertical ScrollView",
                                     &Game::ViewFactory::TransformTo<OtherNamedHeroList>);
    WriteNodes("ui/hero_top.vyu", ListNode("top", "", {List("hero_top")}));
    ASSERT_TRUE(OpenScreen("ui/hero_top.vyu"));
    EXPECT_FALSE(first->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    TakeRequestIds();
    // Formation, sort and dragged card all change while the second list is open. For the first two
    // an ordinary list would send 820 and 860 on closing; this one must leave all three alone.
    Deck(0).SetFormation(4);
    User().SetHeroSort(1, 7);
    M().selectedCardUID = 3;
    Game::Action::CloseTopUIFile();
    EXPECT_TRUE(TakeRequestIds().empty());
    EXPECT_EQ(M().selectedCardUID, 3u);
}

TEST_F(HeroCardListViewTest, ASecondListTakesOverTheFirstAndHandsItsOffsetBack) {
    Start();
    MakeHeroes(12, 1001);
    LayoutWriter::Node top = ListNode("top", "", {List("hero_top")});
    WriteNodes("ui/hero_top.vyu", top);
    const NodeRef screen = OpenScreen();
    Game::UIHeroCardVerticalScrollView* first = ListOf(screen);
    ASSERT_NE(first, nullptr);
    // The first list gets a marking, visible targets and an offset of 1.5 before the second opens,
    // so each part of the take-over has something to end or carry over.
    first->SetSelectedHero(User().GetHero(0));
    first->UpdateReplaceableDeckSlots(true);
    first->Update(0.25, 0.0);
    int shownTargets = 0;
    for (int slot = 0; slot < 5; ++slot) {
        shownTargets += IsShown(SlotTarget(screen, slot)) ? 1 : 0;
    }
    ASSERT_GT(shownTargets, 0) << "the marked targets blink on";
    first->SetScrollOffset(false, true, 0.0f, 1.5f);

    const NodeRef over = OpenScreen("ui/hero_top.vyu");
    Game::UIHeroCardVerticalScrollView* second = ListOf(over, "hero_top");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_FALSE(first->IsMarkingSlots());
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_FALSE(first->IsSlotReplaceable(slot));
        EXPECT_FALSE(IsShown(SlotTarget(screen, slot)));
    }
    EXPECT_FLOAT_EQ(second->GetScrollOffsetY(), 1.5f);
    // The take-over ends the scroll bar at once.
    EXPECT_FLOAT_EQ(second->GetScrollBarTime(), 0.0f);

    // The value has to differ from 1.5 to tell the offset handed back by the second list from the
    // one the first had before.
    second->SetScrollOffset(false, true, 0.0f, 0.75f);
    Game::Action::CloseTopUIFile();
    EXPECT_FALSE(first->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_FLOAT_EQ(first->GetScrollOffsetY(), 0.75f);
    // The open views refresh their contents on the next frame.
    MakeHeroes(4, 1001, 100);
    // Sixteen heroes need four rows; the old count shows that nothing has refilled the list before
    // the frame runs.
    EXPECT_EQ(Rows(*first).size(), 3u);
    RunFrames(1);
    EXPECT_EQ(Rows(*first).size(), 4u);
}

TEST_F(HeroCardListViewTest, MarkedTargetsBlinkWithTheirPeriodAndOthersAreLeftAlone) {
    Start();
    GCHero* selected = MakeHero(1, 1001);
    // The placed hero has the selected one's template, so slot 4, index 3, is the only slot
    // marked.
    Deck(0).SetHero(4, MakeHero(2, 1001));
    const NodeRef screen = OpenScreen();
    Game::UIHeroCardVerticalScrollView* list = ListOf(screen);
    ASSERT_NE(list, nullptr);
    // Target 0 belongs to an unmarked slot and is made visible by hand: neither part of the blink
    // may touch it.
    SlotTarget(screen, 0)->SetFlag(Game::UINode::kFlagHidden, false);
    list->SetSelectedHero(selected);
    list->UpdateReplaceableDeckSlots(true);
    const NodeRef marked = SlotTarget(screen, 3);
    // Blink times 0.25, 0.5, 0.75, 1.0, 1.25: phases 0.25, 0.5, 0.15, 0.4, 0.05.
    const bool shown[] = {true, false, true, false, true};
    // The phase is the blink time modulo 0.6, so 0.75 gives 0.15 and 1.25 gives 0.05. Phases up to
    // 0.25 show the target, and those from 0.4 on hide it.
    for (bool expected : shown) {
        list->Update(0.25, 0.0);
        EXPECT_EQ(IsShown(marked), expected) << list->GetBlinkTime();
        EXPECT_TRUE(IsShown(SlotTarget(screen, 0)));
    }
    list->UpdateReplaceableDeckSlots(false);
    list->Update(0.25, 0.0);
    EXPECT_FALSE(IsShown(marked));
}

TEST_F(HeroCardListViewTest, TheScrollBarShowsAfterAScrollAndFadesOutOverItsLastPart) {
    Start();
    MakeHeroes(12, 1001);
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    const NodeRef bar = list->GetScrollBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(IsShown(bar));
    // Offsets this close to the top do not show it.
    list->SetScrollOffset(false, true, 0.0f, 0.005f);
    EXPECT_FALSE(IsShown(bar));
    list->SetScrollOffset(false, true, 0.0f, 0.25f);
    EXPECT_TRUE(IsShown(bar));
    EXPECT_FLOAT_EQ(list->GetScrollBarTime(), 0.6f);
    struct Step {
        bool fading;
        bool shown;
    };
    // Left before each step: 0.6, 0.35, 0.1 (below 0.3: the fade starts).
    const Step steps[] = {{false, true}, {false, true}, {true, false}};
    // The fade is judged by the time left before a step: 0.1 is left after the second step, but
    // the flag turns only in the third. That step takes 0.25 from 0.1, so the bar hides at once
    // and the time stops at 0.
    for (const Step& s : steps) {
        list->Update(0.25, 0.0);
        EXPECT_EQ(list->IsScrollBarFading(), s.fading) << list->GetScrollBarTime();
        EXPECT_EQ(IsShown(bar), s.shown) << list->GetScrollBarTime();
    }
    EXPECT_FLOAT_EQ(list->GetScrollBarTime(), 0.0f);
    // A new scroll restarts it without the fade.
    list->SetScrollOffset(false, true, 0.0f, -0.5f);
    // An offset of -0.5 counts too: the distance from the top shows the bar, not the direction.
    EXPECT_TRUE(IsShown(bar));
    EXPECT_FALSE(list->IsScrollBarFading());
}

TEST_F(HeroCardListViewTest, TheThumbFollowsTheOffsetWithinItsTrack) {
    Start();
    MakeHeroes(12, 1001);
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    const NodeRef thumb = list->GetScrollThumb();
    ASSERT_TRUE(thumb);
    const float height = thumb->GetRect().height;
    EXPECT_FLOAT_EQ(height, 2.0f / 3.0f);
    // This is the height of the three rows that does not fit the view, and so the offset at which
    // the thumb reaches its lowest place.
    const float divisor = 3.0f * list->GetItemHeight() - list->GetViewHeight();
    ASSERT_GT(divisor, 0.0f);
    for (float offset : {-1.0f, divisor * 0.5f, divisor, divisor * 4.0f}) {
        list->SetScrollOffset(false, true, 0.0f, offset);
        list->Update(0.0, 0.0);
        const float ratio = std::clamp(offset / divisor, 0.0f, 1.0f);
        // The y is the thumb's upper edge: 2 at ratio 0, 4/3 at 0.5 and 2/3 at 1, where the lower
        // edge meets 0. The offsets -1 and four times the divisor are held at the two ends.
        EXPECT_FLOAT_EQ(thumb->GetRect().y, 2.0f - ratio * (2.0f - height)) << offset;
    }
    // Rows that fit the view leave the thumb at the top of its track.
    while (User().GetHeroCount() > 2) {
        User().RemoveHeroByUID(User().GetHero(0)->GetUID());
    }
    list->UpdateContent();
    list->SetScrollOffset(false, true, 0.0f, 0.5f);
    list->Update(0.0, 0.0);
    EXPECT_FLOAT_EQ(thumb->GetRect().y, 2.0f);
}

TEST_F(HeroCardListViewTest, TheDragIconFollowsTheFingerWhileAHeroIsDraggedAndTheListStays) {
    Start();
    std::vector<GCHero*> heroes = MakeHeroes(12, 1001);
    heroes[3]->SetGrade(4);
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    const NodeRef icon = list->GetMoveIcon();
    ASSERT_TRUE(icon);
    auto* heroIcon = dynamic_cast<Game::UIHeroIcon*>(icon->GetView().Get());
    ASSERT_NE(heroIcon, nullptr);

    // A non-zero selectedCardUID is what makes a drag. Update finds the hero by it and fills the
    // icon, whose grade 4 shows that the right hero was taken.
    M().selectedCardUID = heroes[3]->GetUID();
    list->Update(0.0, 0.0);
    EXPECT_TRUE(list->IsMoveIconVisible());
    EXPECT_EQ(heroIcon->GetGrade(), 4);
    // Filled once: a shown icon is left as it is.
    heroIcon->SetGrade(1);
    list->Update(0.0, 0.0);
    EXPECT_EQ(heroIcon->GetGrade(), 1);

    const float offset = list->GetScrollOffsetY();
    const Game::UIRect size = icon->GetRect();
    const NodeRef own(list->GetOwner());
    const Game::UIRect inside = own->GetScreenRect(nullptr, true);
    // One beginning touch and two moves are all answered with true, yet they must change neither
    // the scroll offset nor the drag state of the list.
    for (bool began : {true, false, false}) {
        EXPECT_TRUE(list->OnMouseInput(Touch(inside.x + 1.0f, inside.y - 0.5f, began), false));
        EXPECT_FLOAT_EQ(list->GetScrollOffsetY(), offset);
        EXPECT_FALSE(list->IsDragging());
    }
    // The rectangle's x is its left edge and y its upper edge, so half the size either way puts
    // the icon's centre under the finger.
    EXPECT_FLOAT_EQ(icon->GetRect().x, inside.x + 1.0f - size.width * 0.5f);
    EXPECT_FLOAT_EQ(icon->GetRect().y, inside.y - 0.5f + size.height * 0.5f);

    // Without a dragged hero the icon hides on the next frame and touches go to the list again.
    M().selectedCardUID = 0;
    list->Update(0.0, 0.0);
    EXPECT_FALSE(list->IsMoveIconVisible());
    // The return value was true during the drag as well, so IsTouching is what shows that the list
    // took this touch.
    EXPECT_TRUE(list->OnMouseInput(Touch(inside.x + 1.0f, inside.y - 0.5f, true), false));
    EXPECT_TRUE(list->IsTouching());
}

TEST_F(HeroCardListViewTest, ScrollingToAHeroPutsItsRowOnTop) {
    Start();
    MakeHeroes(12, 1001);
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    const std::vector<NodeRef> rows = Rows(*list);
    ASSERT_EQ(rows.size(), 3u);
    list->SetScrollOffset(false, true, 0.0f, 0.8f);
    ASSERT_GT(list->GetScrollBarTime(), 0.0f);
    const float top = list->GetFirstRowOffset() + rows[0]->GetRect().height * 0.5f;
    // Four heroes make a row, so index 5 gives row 1 and index 11 row 2. A row of -1 stands for a
    // call that must change nothing: apply is false, the index is 12 with twelve heroes, or it is
    // negative.
    struct Case {
        int index;
        bool apply;
        int row;
    };
    // Row r lies r rows below the first: on top its y is the first row's unscrolled y.
    const Case cases[] = {{0, true, 0},   {5, true, 1},   {11, true, 2},
                          {4, false, -1}, {12, true, -1}, {-3, true, -1}};
    for (const Case& c : cases) {
        // Setting 0.8 again undoes the last case's scroll and shows the bar, so the checks can see
        // whether the jump ended it.
        list->SetScrollOffset(false, true, 0.0f, 0.8f);
        list->ScrollToHeroIndex(c.index, c.apply);
        if (c.row < 0) {
            EXPECT_FLOAT_EQ(list->GetScrollOffsetY(), 0.8f) << c.index;
            continue;
        }
        EXPECT_FLOAT_EQ(rows[static_cast<size_t>(c.row)]->GetRect().y, top - list->GetFirstRowOffset())
            << c.index;
        EXPECT_FLOAT_EQ(list->GetScrollBarTime(), 0.0f);
        EXPECT_FALSE(IsShown(list->GetScrollBar()));
    }
}

TEST_F(HeroCardListViewTest, OnTheDeckScreenACardOpensItsHeroAndAFormationChangeIsSentOnClose) {
    Start(true);
    NameTree(18, {.name = "hero_detail"});
    std::vector<GCHero*> heroes = MakeHeroes(7, 1001);
    Deck(0).SetHero(2, MakeHero(50, 1001));
    M().SetDeckEditMode(0);
    User().SetCurrentDeckIndex(0);
    const NodeRef screen = OpenScreen();
    Game::UIHeroCardVerticalScrollView* list = ListOf(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Rows(*list).size(), 2u);
    TakeRequestIds();

    // Row 1, card 2 is 4 + 1, index 5 in the hero list, hence heroes[5] below.
    const NodeRef button = CardOf(*list, 1, 2)->FindNode("btn_card", true);
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), button->GetActionName(),
                              button->GetActionText());
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{18});
    EXPECT_EQ(list->GetSelectedHero(), heroes[5]);

    // The line sits in slot index 1: that target alone blinks over the frames.
    list->UpdateReplaceableDeckSlots(true);
    const NodeRef target = SlotTarget(screen, 1);
    // After 1, 4 and 7 frames in all, the blink is in its shown, hidden and again its shown part.
    RunFrames(1);
    EXPECT_TRUE(IsShown(target));
    RunFrames(3);
    EXPECT_FALSE(IsShown(target));
    RunFrames(3);
    EXPECT_TRUE(IsShown(target));

    Deck(0).SetFormation(3);
    // The first close takes off the hero detail and the second the hero screen. A single 820 shows
    // that the formation is reported once, and no 860 comes because the sort did not change.
    Game::Action::CloseTopUIFile();
    Game::Action::CloseTopUIFile();
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{820});
}

} // namespace
} // namespace HeroListTests

namespace HeroListTests {
namespace {

TEST_F(HeroCardListViewTest, TheGameManagerReadsTheDetailDeckModeOfTheOpenList) {
    Start();
    // Without an open list the manager answers 0. In the loop 0 therefore comes after 2, where it
    // can only be the value just set.
    EXPECT_EQ(M().GetHeroCardListMode(), 0);
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    for (uint32_t mode : {4u, 2u, 0u, 1u}) {
        list->SetDetailDeckMode(mode);
        // Switching the marking leaves the deck mode as it is.
        list->UpdateReplaceableDeckSlots(mode % 2 == 0);
        EXPECT_EQ(M().GetHeroCardListMode(), static_cast<int>(mode));
        EXPECT_EQ(list->GetDetailDeckMode(), mode);
    }
}

} // namespace
} // namespace HeroListTests
