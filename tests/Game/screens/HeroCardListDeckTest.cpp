// The deck panel beside the hero list on a started game: the deck layout of each deck mode and formation,
// the slots that may take the selected hero, and the deck icon one slot refresh redraws.
#include "Game/screens/UIHeroDeckIcon.h"
#include "tests/Game/screens/HeroListGame.h"

#include <gtest/gtest.h>

#include <array>

namespace HeroListTests {
namespace {

constexpr uint32_t kLineA1 = 1001;
constexpr uint32_t kLineA2 = 1002;
constexpr uint32_t kLineB = 1003;

// The fixture drives one list and reads the outcome in two ways: Marked asks the list which slots
// it accepted, and ShownTargets looks at the target nodes the list blinks on the screen.
class HeroCardListDeckTest : public HeroListGame {
protected:
    // Hero lines go in before the game data starts, and the screen is written after it. The names
    // in decks are the layouts that screen will hold, so a test of another formation has to name
    // its layout too.
    void Start(const std::vector<std::string>& decks = {"deck_2x3"},
               const std::string& listName = "hero_list") {
        AddHeroLine(kLineA1, 10);
        AddHeroLine(kLineA2, 10);
        AddHeroLine(kLineB, 20);
        StartWithData();
        WriteScreen(decks, listName);
        for (int deck = 0; deck < 6; ++deck) {
            Deck(deck).SetFormation(1);
        }
    }

    // The targets a marking of every slot shows on its first frame, as "<layout>/<target>", with every target
    // of the layouts hidden before; the marking ends after.
    static std::vector<std::string> ShownTargets(const NodeRef& screen,
                                                 Game::UIHeroCardVerticalScrollView& list,
                                                 const std::vector<std::string>& layouts) {
        // The list writes only the targets it drives, so one left visible by a layout would be
        // reported as shown unless it is hidden first.
        for (const std::string& layout : layouts) {
            for (int slot = 0; slot < 5; ++slot) {
                SlotTarget(screen, slot, layout)->SetFlag(Game::UINode::kFlagHidden, true);
            }
        }
        // Without a selected hero every slot may be replaced, so the layout in use shows all five
        // targets and not just one.
        list.SetSelectedHero(nullptr);
        list.UpdateReplaceableDeckSlots(true);
        // A blink time of 0.25 lies in the shown part of the blink; a first step of 0.5 would find
        // the targets hidden.
        list.Update(0.25, 0.0);
        std::vector<std::string> shown;
        for (const std::string& layout : layouts) {
            for (int slot = 0; slot < 5; ++slot) {
                if (IsShown(SlotTarget(screen, slot, layout))) {
                    shown.push_back(layout + "/img_target" + std::to_string(slot));
                }
            }
        }
        list.UpdateReplaceableDeckSlots(false);
        return shown;
    }
    // Names come in slot order, as ShownTargets collects them, because the two vectors are
    // compared element by element.
    static std::vector<std::string> AllTargetsOf(const std::string& layout) {
        std::vector<std::string> names;
        for (int slot = 0; slot < 5; ++slot) {
            names.push_back(layout + "/img_target" + std::to_string(slot));
        }
        return names;
    }

    // Character i stands for slot index i, counted from 0, while SetHero counts slots from 1: a
    // hero put in slot 4 reads as "00010".
    static std::string Marked(const Game::UIHeroCardVerticalScrollView& list) {
        std::string out;
        for (int i = 0; i < 5; ++i) {
            out += list.IsSlotReplaceable(i) ? '1' : '0';
        }
        return out;
    }
};

TEST_F(HeroCardListDeckTest, EachDeckModeAndFormationFindsItsLayoutAndOthersKeepTheTargets) {
    const char* shapes[] = {"2x3", "3x2", "1x4", "4x1"};
    std::vector<std::string> all;
    // All sixteen layouts stand on one screen, so a wrong pick shows up as wrong names and not as
    // an empty result.
    for (const char* shape : shapes) {
        all.push_back(std::string("deck_") + shape);
        all.push_back(std::string("deck_") + shape + "_raid_1");
        all.push_back(std::string("deck_") + shape + "_raid_2");
        all.push_back(std::string("deck_arena_") + shape);
    }
    Start(all);
    struct ModeDeck {
        int mode;
        int deck;
        std::string prefix;
        std::string suffix;
    };
    const ModeDeck modes[] = {{0, 1, "deck_", ""},
                              {1, 4, "deck_", "_raid_1"},
                              {2, 5, "deck_", "_raid_2"},
                              {4, 3, "deck_arena_", ""}};
    // Mode 0 follows the player's current deck. With index 1, a list that read deck 0 instead
    // would fail.
    User().SetCurrentDeckIndex(1);
    for (const ModeDeck& m : modes) {
        M().SetDeckEditMode(m.mode);
        Deck(m.deck).SetFormation(1);
        const NodeRef screen = OpenScreen();
        Game::UIHeroCardVerticalScrollView* list = ListOf(screen);
        ASSERT_NE(list, nullptr);
        // Formation n picks shapes[n - 1], so formation 3 in mode 2 gives "deck_1x4_raid_2".
        for (uint32_t formation = 1; formation <= 4; ++formation) {
            Deck(m.deck).SetFormation(formation);
            list->UpdateContent();
            const std::string layout = m.prefix + shapes[formation - 1] + m.suffix;
            EXPECT_EQ(ShownTargets(screen, *list, all), AllTargetsOf(layout));
        }
        // No layout for formations 0 and 5: the last targets stay.
        for (uint32_t formation : {0u, 5u}) {
            Deck(m.deck).SetFormation(formation);
            list->UpdateContent();
            // The loop above ended on formation 4, so the targets kept are those of the 4x1 layout
            // of the same mode.
            EXPECT_EQ(ShownTargets(screen, *list, all), AllTargetsOf(m.prefix + "4x1" + m.suffix));
        }
        Game::Action::CloseTopUIFile();
    }
    // An unknown mode finds none.
    M().SetDeckEditMode(3);
    // This list is opened in mode 3 from the start, so it has no earlier targets to keep, unlike
    // the one tried with formations 0 and 5.
    const NodeRef screen = OpenScreen();
    EXPECT_TRUE(ShownTargets(screen, *ListOf(screen), all).empty());
}

TEST_F(HeroCardListDeckTest, TheSlotsThatMayTakeTheSelectedHeroFollowItsLineInTheDecks) {
    Start();
    GCHero* selected = MakeHero(1, kLineA1);
    GCHero* sameLine = MakeHero(2, kLineA2);
    GCHero* sameTemplate = MakeHero(3, kLineA1);
    GCHero* otherLine = MakeHero(4, kLineB);
    // No line was added for 4444, so these two heroes share a template id that has no template
    // behind it.
    GCHero* noTemplate = MakeHero(5, 4444);
    GCHero* noTemplateTwin = MakeHero(6, 4444);
    struct Placed {
        int deck;
        int slot;
        GCHero* hero;
    };
    struct Case {
        const char* what;
        int mode;
        GCHero* selected;
        std::vector<Placed> placed;
        const char* marked;
    };
    // In modes 0 and 4 the slot holding the selected hero's line is the only one marked; without
    // such a slot all five are. The raid modes look at decks 4 and 5 together: a match in the
    // mode's own deck marks its slot, and a match in the other deck alone marks nothing. A hero
    // without a template matches nobody in the normal deck but matches its own template id in a
    // raid deck, hence 11111 against 00010.
    const Case cases[] = {
        {"line in normal slot index 3", 0, selected, {{0, 4, sameLine}, {0, 1, otherLine}}, "00010"},
        {"same template first", 0, selected, {{0, 2, sameTemplate}, {0, 5, sameLine}}, "01000"},
        {"line absent", 0, selected, {{0, 1, otherLine}, {3, 1, sameLine}}, "11111"},
        {"no hero selected", 0, nullptr, {{0, 1, sameLine}}, "11111"},
        {"only the record itself", 0, selected, {{0, 3, selected}}, "11111"},
        {"template missing, normal deck", 0, noTemplate, {{0, 2, noTemplateTwin}}, "11111"},
        {"arena deck", 4, selected, {{3, 5, sameLine}, {0, 1, sameLine}}, "00001"},
        {"raid 1, line only in raid 2", 1, selected, {{5, 1, sameLine}}, "00000"},
        {"raid 1, line in both raid decks", 1, selected, {{4, 3, sameLine}, {5, 1, sameTemplate}}, "00100"},
        {"raid 2, line only in raid 1", 2, selected, {{4, 2, sameLine}}, "00000"},
        {"raid 2, line nowhere", 2, selected, {{4, 2, otherLine}}, "11111"},
        {"raid, template missing", 1, noTemplate, {{4, 4, noTemplateTwin}}, "00010"},
    };
    const NodeRef screen = OpenScreen();
    Game::UIHeroCardVerticalScrollView* list = ListOf(screen);
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        // All six decks are emptied, not just the one of the mode, since a hero left in the other
        // raid deck would change the marks of a later raid case.
        for (int deck = 0; deck < 6; ++deck) {
            for (int slot = 1; slot <= 5; ++slot) {
                Deck(deck).RemoveHero(slot);
            }
        }
        for (const Placed& p : c.placed) {
            Deck(p.deck).SetHero(p.slot, p.hero);
        }
        M().SetDeckEditMode(c.mode);
        list->SetSelectedHero(c.selected);
        list->UpdateReplaceableDeckSlots(true);
        EXPECT_TRUE(list->IsMarkingSlots()) << c.what;
        EXPECT_EQ(Marked(*list), c.marked) << c.what;
        EXPECT_FLOAT_EQ(list->GetBlinkTime(), 0.0f);
    }
    // Off: every target hidden and no slot marked.
    list->Update(0.25, 0.0);
    ASSERT_TRUE(IsShown(SlotTarget(screen, 3))) << "the last case marks slot index 3";
    list->UpdateReplaceableDeckSlots(false);
    EXPECT_FALSE(list->IsMarkingSlots());
    EXPECT_EQ(Marked(*list), "00000");
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_FALSE(IsShown(SlotTarget(screen, slot))) << slot;
    }
}

// The deck icons are the game's own: a redrawn icon of an empty slot shows its slot number again.
TEST_F(HeroCardListDeckTest, ASlotRefreshRedrawsTheDeckIconOfTheDeckModeOnly) {
    Start();
    const NodeRef screen = OpenScreen();
    Game::UIHeroCardVerticalScrollView* list = ListOf(screen);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> icons;
    // A name without a node is passed over by both helpers below, so a suffix spelled differently
    // from the screen's nodes would never be reported as redrawn.
    for (const char* suffix : {"", "_riad_1", "_riad_2"}) {
        for (int slot = 1; slot <= 5; ++slot) {
            icons.push_back("deck_" + std::to_string(slot) + suffix);
        }
    }
    for (int slot = 1; slot <= 5; ++slot) {
        icons.push_back("deck_arena_" + std::to_string(slot));
    }
    // A deck number of 0 means untouched since forget. Refreshing an empty slot writes its number,
    // 1 to 5, into the icon.
    const auto redrawnSince = [&]() {
        std::vector<std::string> redrawn;
        for (const std::string& name : icons) {
            auto* icon = ViewAt<Game::UIHeroDeckIcon>(screen, name.c_str());
            if (icon != nullptr && icon->GetPartyDeckNumber() != 0) {
                redrawn.push_back(name);
            }
        }
        return redrawn;
    };
    const auto forget = [&]() {
        for (const std::string& name : icons) {
            if (auto* icon = ViewAt<Game::UIHeroDeckIcon>(screen, name.c_str())) {
                icon->SetPartyDeckNumber(0);
            }
        }
    };
    struct Case {
        int mode;
        int slot;
        std::vector<std::string> redrawn;
    };
    // The mode picks the family of icons and the slot the icon in it, so mode 1 with slot 5 gives
    // deck_5_riad_1. Slots 0 and 6 lie outside 1 to 5, and modes 3 and 5 have no deck, so these
    // redraw nothing.
    const Case cases[] = {
        {0, 3, {"deck_3"}},
        {1, 5, {"deck_5_riad_1"}},
        {2, 1, {"deck_1_riad_2"}},
        {4, 2, {"deck_arena_2"}},
        {0, 0, {}},
        {0, 6, {}},
        {3, 1, {}},
        {5, 2, {}},
    };
    for (const Case& c : cases) {
        M().SetDeckEditMode(c.mode);
        forget();
        list->RefreshDeckSlotIcon(c.slot);
        EXPECT_EQ(redrawnSince(), c.redrawn) << c.mode << " " << c.slot;
    }
    // The game manager's refresh after a deck change reaches the icon through the list, which shows the hero.
    M().SetDeckEditMode(0);
    forget();
    GCHero* hero = MakeHero(9, kLineB);
    Deck(User().GetCurrentDeckIndex()).SetHero(4, hero);
    auto* fourth = ViewAt<Game::UIHeroDeckIcon>(screen, "deck_4");
    ASSERT_NE(fourth, nullptr);
    M().OnDeckHeroAdded(&Deck(User().GetCurrentDeckIndex()), hero, false);
    EXPECT_EQ(fourth->heroTemplateId, kLineB);
    // The icon of a filled slot takes the hero's template id and leaves the deck number at the 0
    // written by forget, so an empty result is right although the icon was redrawn.
    EXPECT_TRUE(redrawnSince().empty());
}

TEST_F(HeroCardListDeckTest, TheMainDeckListUsesItsOwnScrollBar) {
    struct Case {
        const char* listName;
        const char* bar;
    };
    const Case cases[] = {{"herodeck_main", "scrollbar_hero_deck"}, {"hero_list", "scrollbar_hero"}};
    Start();
    for (const Case& c : cases) {
        // Each pass replaces the screen, because the name of the list node decides which of the
        // two bars the list takes.
        WriteScreen({"deck_2x3"}, c.listName);
        const NodeRef screen = OpenScreen();
        Game::UIHeroCardVerticalScrollView* list = ListOf(screen, c.listName);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->GetScrollBar());
        EXPECT_EQ(list->GetScrollBar()->GetName(), c.bar);
        // The drag icon starts hidden.
        ASSERT_TRUE(list->GetMoveIcon());
        EXPECT_FALSE(list->IsMoveIconVisible());
        Game::Action::CloseTopUIFile();
    }
}

} // namespace
} // namespace HeroListTests
