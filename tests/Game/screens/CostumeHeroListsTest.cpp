// The costume screens' hero lists on a started game: the hero-line grid ranked by costume kind and
// ownership, and the costume shop's same-hero strip with its order, deck marks, taps and selection.
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardCostume.h"
#include "Game/screens/UIHeroCardCostumeVerticalScrollView.h"
#include "Game/screens/UIHeroCardSameCostumeScrollView.h"
#include "Game/shop/UICostumeShop.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/screens/HeroListGame.h"

#include <gtest/gtest.h>

namespace HeroListTests {
namespace {

// Runs the hero-line grid and the same-hero strip on screens opened from layouts written here, and
// reads the result back from the cards' nodes. Each test adds its hero and costume records first,
// then starts the game, writes the layout, makes the heroes the player owns and opens the screen,
// whose lists are already filled when the tests look at them. For the strip the manager must also
// know the shop's hero before the screen opens, because that hero's line decides which heroes are
// listed. Expected orders are full vectors, so a wrong place fails as much as a missing entry.
class CostumeHeroListsTest : public HeroListGame {
protected:
    // A hero template of the line with its grade.
    void Hero(uint32_t id, uint32_t line, uint8_t grade) {
        m_master.Add(5)
            .U32(0, id)
            .U32(4, line)
            .Text(8, "Hero")
            .I16(168, 1)
            .U8(170, grade)
            .I16(281, 7)
            .I16(283, 5);
    }
    void Costume(uint32_t id, uint32_t line, int8_t kind) {
        // Only id, line and kind are written; the ranking test needs nothing more from a costume.
        m_master.Add(25).U32(0, id).U32(84, line).U8(106, static_cast<uint8_t>(kind));
    }

    // ---- The hero-line grid.
    static LayoutWriter::Node LineCard(int n) {
        // The names card_1 to card_4 are also how Lines() and the colour check find a card again,
        // so they must change together.
        return ListNode("card_" + std::to_string(n), "Hero Card Costume",
                        {ListNode("card_hero_img", "ImageView")});
    }
    void WriteGrid() {
        LayoutWriter::Node row = ListNode("row", "", {LineCard(1), LineCard(2), LineCard(3), LineCard(4)});
        row.rect[3] = kRowHeight;
        WriteNodes("ui/costume_row.vyu", row);
        LayoutWriter::Node list = ListNode("lines", "Hero Card Costume Vertical ScrollView");
        list.rect[3] = kListHeight;
        list.flags = Game::UINode::kFlagScrollY;
        list.include = "ui/costume_row.vyu";
        WriteNodes("ui/costume_lines.vyu", ListNode("costume_screen", "", {list}));
    }
    // The line templates on the shown cards, row by row; 0 for a hidden card.
    static std::vector<uint32_t> Lines(Game::UIHeroCardVerticalScrollView& list) {
        // Hidden cards keep their place as 0, so an entry's index is row * 4 + n - 1: the card_1
        // of the second row is at index 4.
        std::vector<uint32_t> out;
        for (const NodeRef& row : Rows(list)) {
            for (int n = 1; n <= 4; ++n) {
                const NodeRef card = row->FindNode("card_" + std::to_string(n), true);
                auto* view = card ? dynamic_cast<Game::UIHeroCardCostume*>(card->GetView().Get()) : nullptr;
                out.push_back(
                    IsShown(card) && view != nullptr ? static_cast<uint32_t>(view->GetHeroTemplateId()) : 0);
            }
        }
        return out;
    }

    // ---- The same-hero strip in the costume shop.
    static LayoutWriter::Node StripItem() {
        std::vector<LayoutWriter::Node> nodes = {ListNode("same_hero_card", "Hero Card Same Costume"),
                                                 ListNode("card_select", "ImageView")};
        // There is one mark for every non-empty set of the first three decks, 2 * 2 * 2 - 1 = 7,
        // so a hero in decks 1 and 3 needs the single mark card_hero_party_13 and not two marks.
        for (const char* mark :
             {"card_hero_party_1", "card_hero_party_2", "card_hero_party_3", "card_hero_party_12",
              "card_hero_party_13", "card_hero_party_23", "card_hero_party_123"}) {
            nodes.push_back(ListNode(mark, "ImageView"));
        }
        LayoutWriter::Node item = ListNode("item", "", nodes);
        item.rect[2] = 2;
        item.rect[3] = 2;
        return item;
    }
    void WriteShop() {
        WriteNodes("ui/same_item.vyu", StripItem());
        LayoutWriter::Node strip = ListNode("scr_same_hero_list", "Hero Card Same Costume ScrollView");
        // The strip is 8 wide and an item 2, so four items fit side by side without scrolling.
        strip.rect[2] = 8;
        strip.rect[3] = 2;
        strip.flags = Game::UINode::kFlagScrollX;
        strip.include = "ui/same_item.vyu";
        WriteNodes("ui/costume_shop.vyu", ListNode("shop", "Costume Shop", {strip}));
    }
    static Game::UIHeroCardSameCostumeScrollView* Strip(const NodeRef& screen) {
        return ViewAt<Game::UIHeroCardSameCostumeScrollView>(screen, "scr_same_hero_list");
    }
    static std::vector<NodeRef> Items(const Game::UIScrollView& view) {
        std::vector<NodeRef> items;
        const auto& list = view.GetItems();
        // Items are chained by index and index 0 ends the chain, so the result follows the chain's
        // order and is empty when head is 0.
        for (int index = list.head; index != 0; index = list.Next(index)) {
            items.push_back(list.Item(index));
        }
        return items;
    }
    static std::vector<std::string> ShownMarks(const NodeRef& item) {
        std::vector<std::string> shown;
        // The result keeps the order of this list, with card_select first, so expected vectors
        // must name their marks in the same order.
        for (const char* mark :
             {"card_select", "card_hero_party_1", "card_hero_party_2", "card_hero_party_3",
              "card_hero_party_12", "card_hero_party_13", "card_hero_party_23", "card_hero_party_123"}) {
            if (IsShown(item->FindNode(mark, true))) {
                shown.push_back(mark);
            }
        }
        return shown;
    }
    static Game::GameMouseInput Touch(float x, float y, int kind, int dx = 0, int dy = 0) {
        Game::GameMouseInput input;
        // kind is 0 for down, 1 for move and 2 for up. A move carries button 255 and its travel in
        // dx and dy, apart from the position in x and y.
        input.began = kind == 0 ? 1 : 0;
        input.moved = kind == 1 ? 1 : 0;
        input.ended = kind == 2 ? 1 : 0;
        input.button = kind == 1 ? 255 : 0;
        input.deltaX = dx;
        input.deltaY = dy;
        input.screenX = x;
        input.screenY = y;
        return input;
    }
};

TEST_F(CostumeHeroListsTest, LinesAreRankedByCostumeKindAndOwnership) {
    Hero(101, 10, 5);
    Hero(102, 10, 6); // the line's representative
    Hero(201, 20, 5);
    Hero(301, 30, 5);
    Hero(401, 40, 5);
    Hero(501, 50, 5);
    Hero(991, 99, 5);
    Hero(1001, 100, 5);
    Costume(1, 10, 0);  // owned, kind 0: 3
    Costume(2, 20, 1);  // new: 2
    Costume(3, 30, 4);  // limited: 1
    Costume(4, 40, 2);  // unowned kind 2: 6
    Costume(5, 50, 5);  // other kind: 0
    Costume(6, 99, 0);  // owned: 3_99
    Costume(7, 100, 0); // owned: 3_100 before 3_99
    Costume(8, 10, 2);  // the owned line keeps its lower rank
    Costume(9, 40, 3);
    StartWithData();
    WriteGrid();
    MakeHero(1, 101);
    MakeHero(2, 991);
    MakeHero(3, 1001);
    const NodeRef screen = OpenScreen("ui/costume_lines.vyu");
    auto* list = ViewAt<Game::UIHeroCardCostumeVerticalScrollView>(screen, "lines");
    ASSERT_NE(list, nullptr);
    // Nine costumes make three rows; seven lines fill the first seven cards.
    EXPECT_EQ(Lines(*list), (std::vector<uint32_t>{501, 301, 201, 102, 1001, 991, 401, 0, 0, 0, 0, 0}));
    // Owned lines in full colour, the others greyed.
    const std::vector<NodeRef> rows = Rows(*list);
    // The colour lookup below indexes rows and follows nodes without null checks, so the row count
    // has to be settled first.
    ASSERT_EQ(rows.size(), 3u);
    auto portraitRed = [&](size_t row, int n) {
        return rows[row]
            ->FindNode("card_" + std::to_string(n), true)
            ->FindNode("card_hero_img", true)
            ->GetView()
            ->GetColor()[0];
    };
    EXPECT_FLOAT_EQ(portraitRed(0, 4), 1.0f) << "line 10";
    EXPECT_FLOAT_EQ(portraitRed(0, 1), 0.4f) << "line 50";
    EXPECT_FLOAT_EQ(portraitRed(1, 3), 0.4f) << "line 40";
}

TEST_F(CostumeHeroListsTest, LeavingSendsOnlyAChangedFormationOrSort) {
    Hero(101, 10, 5);
    Costume(1, 10, 0);
    StartConnected();
    WriteGrid();
    for (int deck = 0; deck < 6; ++deck) {
        Deck(deck).SetFormation(1);
    }
    struct Case {
        bool sortChanged;
        bool formationChanged;
        std::vector<uint16_t> requests;
    };
    const Case cases[] = {
        {false, false, {}}, {false, true, {820}}, {true, false, {860}}, {true, true, {860, 820}}};
    // Takes out whatever was requested while starting, so the first case sees only its own
    // requests.
    TakeRequestIds();
    for (const Case& c : cases) {
        // The starting values are put back before the screen opens, since the comparison is with
        // the state at opening. The third case shows it: formation goes from 2 back to 1 before
        // opening, and still only 860 is sent.
        User().SetHeroSort(1, 2);
        Deck(0).SetFormation(1);
        ASSERT_TRUE(OpenScreen("ui/costume_lines.vyu"));
        if (c.sortChanged) {
            User().SetHeroSort(1, 3);
        }
        if (c.formationChanged) {
            Deck(0).SetFormation(2);
        }
        Game::Action::CloseTopUIFile();
        // The vectors compare in order, so when both have changed, 860 for the sort must come
        // before 820 for the formation.
        EXPECT_EQ(TakeRequestIds(), c.requests) << c.sortChanged << c.formationChanged;
    }
}

TEST_F(CostumeHeroListsTest, TheStripListsTheLineStrongestFirstWithItsDeckMarks) {
    Hero(601, 60, 5);
    Hero(602, 60, 6);
    Hero(701, 70, 6);
    StartWithData();
    WriteShop();
    GCHero* fiveAt30 = MakeHero(1, 601, 30);
    GCHero* six = MakeHero(2, 602, 10);
    GCHero* fiveAt40 = MakeHero(3, 601, 40);
    GCHero* fiveAt40Enchanted = MakeHero(4, 601, 40, 2);
    MakeHero(5, 701); // another line
    // Deck() counts from 0 while the marks count from 1, so Deck(0) and Deck(2) lead to mark 13.
    // Deck(4) and Deck(5) have no mark: fiveAt40 shows only mark 2, and six shows no party mark.
    Deck(0).SetHero(1, fiveAt30);
    Deck(2).SetHero(1, fiveAt30);
    Deck(1).SetHero(2, fiveAt40);
    Deck(4).SetHero(1, fiveAt40);
    Deck(5).SetHero(1, six);
    M().SetCostumeShopHero(601);

    const NodeRef screen = OpenScreen("ui/costume_shop.vyu");
    auto* strip = Strip(screen);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetHeroes(), (std::vector<GCHero*>{six, fiveAt40Enchanted, fiveAt40, fiveAt30}));
    const std::vector<NodeRef> items = Items(*strip);
    ASSERT_EQ(items.size(), 4u);
    using Marks = std::vector<std::string>;
    EXPECT_EQ(ShownMarks(items[0]), (Marks{"card_select"})) << "no hero list: the first card; deck 6 only";
    EXPECT_EQ(ShownMarks(items[1]), Marks{});
    EXPECT_EQ(ShownMarks(items[2]), (Marks{"card_hero_party_2"})) << "decks 2 and 5";
    EXPECT_EQ(ShownMarks(items[3]), (Marks{"card_hero_party_13"}));
    EXPECT_EQ(strip->GetSelectedHero(), six);
    auto* card = dynamic_cast<Game::UIHeroCard*>(items[3]->FindNode("same_hero_card", true)->GetView().Get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->heroUID, fiveAt30->GetUID());

    // By uid; a uid not listed selects nothing.
    strip->SelectItemByHeroUID(static_cast<int64_t>(fiveAt40->GetUID()));
    EXPECT_EQ(strip->GetSelectedHero(), fiveAt40);
    // The nodes in items were fetched before the selection changed, so the highlight is switched
    // off on the same card and not by building a new one.
    EXPECT_EQ(ShownMarks(items[0]), Marks{});
}

TEST_F(CostumeHeroListsTest, ATapSelectsUnlessTheFingerTravelledTooFar) {
    Hero(601, 60, 5);
    StartWithData();
    WriteShop();
    for (uint64_t uid = 1; uid <= 3; ++uid) {
        // The levels are 39, 38 and 37, so the strip's order equals the uid order and the item at
        // index 1 is the hero with uid 2.
        MakeHero(uid, 601, static_cast<int16_t>(40 - uid));
    }
    M().SetCostumeShopHero(601);
    const NodeRef screen = OpenScreen("ui/costume_shop.vyu");
    auto* strip = Strip(screen);
    ASSERT_NE(strip, nullptr);
    auto* shop = ViewAt<Game::UICostumeShop>(screen, "shop");
    ASSERT_NE(shop, nullptr);
    const std::vector<NodeRef> items = Items(*strip);
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(strip->GetHeroes().size(), 3u);
    const Game::UIRect second = items[1]->GetScreenRect();
    const float x = second.x + second.width * 0.5f;
    const float y = second.y - second.height * 0.5f;
    struct Case {
        int dx;
        int dy;
        int selected;
    };
    const Case cases[] = {{12, 9, 0}, {12, 8, 1}};
    for (const Case& c : cases) {
        // Each case starts from index 0, so a result of 0 means that the touch selected nothing.
        strip->SelectItemByHeroUID(static_cast<int64_t>(strip->GetHeroes()[0]->GetUID()));
        strip->OnMouseInput(Touch(x, y, 0), false);
        // The position stays at the centre of the card and only the deltas move, so the travel is
        // taken from them: 12 + 9 = 21 leaves the selection alone, 12 + 8 = 20 selects.
        strip->OnMouseInput(Touch(x, y, 1, c.dx, c.dy), false);
        strip->OnMouseInput(Touch(x, y, 2), false);
        EXPECT_EQ(strip->GetSelectedIndex(), c.selected) << c.dx << "+" << c.dy;
        EXPECT_EQ(IsShown(items[1]->FindNode("card_select", true)), c.selected == 1);
    }
    // A tap reaches the shop as well, which from then on holds the same hero as the strip.
    EXPECT_EQ(shop->GetSelectedHero(), strip->GetHeroes()[1]);
    // A touch that goes down outside the strip never selects.
    strip->OnMouseInput(Touch(x, y + 100.0f, 0), false);
    strip->OnMouseInput(Touch(x, y, 2), false);
    EXPECT_EQ(strip->GetSelectedIndex(), 1);
}

// The hero list shows a hero of another line: the rebuild selects no card and the strip keeps its selection.
TEST_F(CostumeHeroListsTest, ARebuildThatSelectsNoCardKeepsTheSelection) {
    Hero(601, 60, 5);
    Hero(701, 70, 6);
    StartWithData();
    WriteShop();
    for (uint64_t uid = 1; uid <= 3; ++uid) {
        MakeHero(uid, 601, static_cast<int16_t>(40 - uid));
    }
    GCHero* other = MakeHero(9, 701);
    M().SetCostumeShopHero(601);
    const NodeRef screen = OpenScreen("ui/costume_shop.vyu");
    auto* strip = Strip(screen);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->GetHeroes().size(), 3u);
    // The last card is chosen and not the first, so a rebuild that fell back to index 0 would be
    // noticed.
    strip->SelectItemByHeroUID(static_cast<int64_t>(strip->GetHeroes()[2]->GetUID()));
    ASSERT_EQ(strip->GetSelectedIndex(), 2);
    WriteNodes("ui/hero_list.vyu",
               ListNode("hero_screen", "", {ListNode("hero_list", "Hero Card Vertical ScrollView")}));
    const NodeRef heroScreen = OpenScreen("ui/hero_list.vyu");
    auto* heroList = ViewAt<Game::UIHeroCardVerticalScrollView>(heroScreen, "hero_list");
    ASSERT_NE(heroList, nullptr);
    heroList->SetSelectedHero(other);
    strip->BuildList();
    EXPECT_EQ(strip->GetSelectedIndex(), 2);
    // The index still reads 2 but no card is highlighted, so after such a rebuild the index alone
    // does not tell what the player sees.
    for (const NodeRef& item : Items(*strip)) {
        EXPECT_FALSE(IsShown(item->FindNode("card_select", true)));
    }
}

TEST_F(CostumeHeroListsTest, AnEmptyStripSelectsNothing) {
    Hero(601, 60, 5);
    StartWithData();
    WriteShop();
    // The player does own a hero, so the strip is empty because of the unknown template and not
    // for want of heroes.
    MakeHero(1, 601);
    M().SetCostumeShopHero(4242); // no such template
    const NodeRef screen = OpenScreen("ui/costume_shop.vyu");
    auto* strip = Strip(screen);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->GetHeroes().empty());
    EXPECT_EQ(strip->GetSelectedHero(), nullptr);
    EXPECT_EQ(strip->GetSelectedIndex(), -1);
}

} // namespace
} // namespace HeroListTests
