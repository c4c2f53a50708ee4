// The costume shop's strip on a started game: rows of the line's costumes in the shop's order, the stats
// panel, the selection from the shop's hero and from taps, and the shop told of each selection.
#include "Game/data/records/GCCostumeList.h"
#include "Game/manager/GameEntries.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/shop/UICostumeCard.h"
#include "Game/screens/UICostumeHeroInfoPortrait.h"
#include "Game/shop/UICostumeShop.h"
#include "tests/Game/screens/CostumeChatGame.h"

namespace CostumeChatTests {

namespace {

// A play on the game's scene, so the surface's touches reach the open layouts.
class CostumeTouchPlay : public Game::BaseGamePlay {
public:
    // The touch test registers this play and changes to it under the same number 1.
    CostumeTouchPlay() : BaseGamePlay(1) {}
    // The test calls this before it makes the play current, so the play has its scene by the time
    // touches arrive.
    void UseScene(const Engine::PointerTo<Game::Scene>& scene) { m_scene = scene; }
    // The scene is handed in by the manager, so the play has nothing of its own to load or
    // release.
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

class CostumeStripTest : public CostumeChatGame {
protected:
    void SetUp() override {
        CostumeChatGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        AddLineHero(4001, 10, 6, "Aria");
        AddLineHero(4002, 20, 6, "Bren");
        AddLineHero(4003, 30, 6, "Cole");
        AddLineHero(4004, 40, 6, "Dane");
        const std::vector<CostumeRow> costumes = {
            {.id = 3, .group = 10, .state = 1, .hp = 30, .attack = 4, .defence = 2, .speed = 1},
            {.id = 5, .group = 10, .state = 0},
            {.id = 9, .group = 10, .state = 2},
            {.id = 13, .group = 20, .state = 1},
            {.id = 15, .group = 20, .state = 0},
            {.id = 17, .group = 20, .state = 3},
            {.id = 19, .group = 20, .state = 2},
            {.id = 12, .group = 40, .state = 1, .hp = -5, .magic = 12, .defence = 7, .speed = 40},
        };
        for (const CostumeRow& c : costumes) {
            AddCostume(c);
        }
        WriteTexts("ux/ui_text.txt", {{"costume_base", "Basic"}});
        // Cards narrower than their rows, so a tap can land between two cards.
        WriteNodes("ui/costume_row.vyu", Layout("row", "",
                                                {Layout("costume_card", "Costume Card",
                                                        {HiddenNode(Layout("card_select_1", "ImageView")),
                                                         Layout("txt_costume_name", "Textbox")},
                                                        {-0.8f, 0.5f, 1.6f, 1})}));
        std::vector<LayoutWriter::Node> stats;
        const char* boxes[] = {"ImageView_234", "ImageView_235", "ImageView_236", "ImageView_237"};
        const char* texts[] = {"num_cos_hp", "num_cos_att", "num_cos_def", "num_cos_spd"};
        // Box and text are paired by index, and Stats() reads the texts in this same order: hp,
        // attack or magic, defence, speed.
        for (int i = 0; i < 4; ++i) {
            stats.push_back(Layout(boxes[i], "ImageView", {Layout(texts[i], "Textbox")}));
        }
        LayoutWriter::Node strip = Layout("scr_costume_list", "Costume ScrollView", {}, {-4, 1, 8, 2});
        strip.flags |= Game::UINode::kFlagScrollX;
        strip.include = "ui/costume_row.vyu";
        // The shop comes first, so it has registered when the strip builds; the detail portrait shows what
        // the shop is told.
        WriteNodes("ui/costume_shop.vyu",
                   Layout("costume_shop", "",
                          {Layout("shop", "Costume Shop"), strip, Layout("ImageView_244", "ImageView", stats),
                           Layout("costume_hero_detail", "Costume Hero Info Portrait", {}, {-1.5f, 2, 3, 3})},
                          {-4, 3, 8, 6}));
        GCCostumeList::GetInstance().Add(5, 0);
        GCCostumeList::GetInstance().Add(17, 0);
        StartWithData();
    }

    // Opens the shop for the hero line.
    void OpenShop(uint32_t hero) {
        // The hero must be set before the layout opens, because the strip builds its rows while
        // opening. To change the line afterwards, set the hero and call
        // RefreshCostumeScrollView(), as the row order test does.
        M().SetCostumeShopHero(hero);
        m_root = Game::Action::OpenUIFile("ui/costume_shop.vyu", false);
        m_strip = ViewOf<Game::UICostumeScrollView>(m_root, "scr_costume_list");
        m_shop = ViewOf<Game::UICostumeShop>(m_root, "shop");
        m_detail = ViewOf<Game::UICostumeHeroInfoPortrait>(m_root, "costume_hero_detail");
        ASSERT_NE(m_strip, nullptr);
        ASSERT_NE(m_shop, nullptr);
        ASSERT_NE(m_detail, nullptr);
    }

    std::vector<NodePtr> Rows() {
        std::vector<NodePtr> rows;
        // The list is walked anew on each call, so callers get the rows as they stand after a
        // refresh; index 0 ends the chain.
        const auto& items = m_strip->GetItems();
        for (int i = items.head; i != 0; i = items.Next(i)) {
            rows.push_back(items.Item(i));
        }
        return rows;
    }
    std::vector<uint32_t> RowCostumes() {
        std::vector<uint32_t> ids;
        for (const NodePtr& row : Rows()) {
            const auto* card = ViewOf<Game::UICostumeCard>(row, "costume_card");
            // A row without a card cannot be reported as 0, since 0 is the id of the basic look.
            ids.push_back(card != nullptr ? card->GetCostumeID() : 0xFFFFFFFFu);
        }
        return ids;
    }
    std::vector<bool> Highlights() {
        std::vector<bool> shown;
        for (const NodePtr& row : Rows()) {
            shown.push_back(!Hidden(row, "card_select_1"));
        }
        return shown;
    }
    std::vector<std::string> Stats() {
        std::vector<std::string> texts;
        for (const char* name : {"num_cos_hp", "num_cos_att", "num_cos_def", "num_cos_spd"}) {
            texts.push_back(NodeText(m_root, name));
        }
        return texts;
    }
    // There is no bounds check, so a caller has to make sure that the row exists; the touch tests
    // assert four rows first.
    Game::UIRect CardRect(size_t row) { return Rows()[row]->FindNode("costume_card", true)->GetScreenRect(); }
    // A tap from (x, y) moving `pixels` to the right in steps, released where it started.
    bool Tap(float x, float y, int pixels) {
        m_strip->OnMouseInput(Down(x, y), false);
        // The travel is split into steps of at most 7: 20 pixels become 7, 7 and 6, and 21 become
        // 7, 7 and 7. No single step comes near the limit, so the strip has to add them up. With 0
        // pixels there is no move at all.
        for (int moved = 0; moved < pixels; moved += 7) {
            m_strip->OnMouseInput(Move(std::min(7, pixels - moved), 0, x, y), false);
        }
        return m_strip->OnMouseInput(Up(x, y), false);
    }

    // OpenShop() fills these four, and the helpers above use them unchecked, so it has to run
    // first. The views are plain pointers taken from the nodes under m_root. The test without a
    // shop never calls it and works on its own root.
    NodePtr m_root;
    Game::UICostumeScrollView* m_strip = nullptr;
    Game::UICostumeShop* m_shop = nullptr;
    Game::UICostumeHeroInfoPortrait* m_detail = nullptr;
};

struct OrderCase {
    uint32_t hero;
    std::vector<uint32_t> rows;
};

TEST_F(CostumeStripTest, RowsFollowTheBasicLookThenOwnedOrOnSaleThenEndedSalesInDescendingId) {
    // Line 10: 3 unowned on sale, 5 owned, 9 unowned ended. Line 20: 17 owned although its sale ended.
    const std::vector<OrderCase> cases = {
        {4001, {0, 5, 3, 9}},
        {4002, {0, 17, 15, 13, 19}},
        {4003, {}},
    };
    OpenShop(4001);
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.hero);
        M().SetCostumeShopHero(c.hero);
        M().RefreshCostumeScrollView();
        EXPECT_EQ(RowCostumes(), c.rows);
        EXPECT_EQ(Stats(), (std::vector<std::string>{"+0", "+0", "+0", "+0"}));
        // The node's children are counted too, so rows of the previous line must have left the
        // layout and not just the item list.
        EXPECT_EQ(static_cast<size_t>(m_root->FindNode("scr_costume_list", true)->GetChildren().count),
                  c.rows.size());
    }
    // A line without costumes has no card and leaves the selection as the previous line left it.
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), 0);
    EXPECT_EQ(m_strip->GetSelectedIndex(), 0);
    // The basic look's card reads as such.
    M().SetCostumeShopHero(4001);
    M().RefreshCostumeScrollView();
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(NodeText(Rows()[0], "txt_costume_name"), "Basic");
}

TEST_F(CostumeStripTest, TheStatsPanelShowsTheBonusesWithAPlusAndMagicWhenPhysicalIsZero) {
    OpenShop(4004);
    const std::vector<std::pair<uint32_t, std::vector<std::string>>> cases = {
        {12, {"+-5", "+12", "+7", "+40"}},
        {3, {"+30", "+4", "+2", "+1"}},
        {0, {"+0", "+0", "+0", "+0"}},
        {77, {"+0", "+0", "+0", "+0"}},
    };
    for (const auto& [costume, texts] : cases) {
        m_strip->ShowCostumeStats(costume);
        EXPECT_EQ(Stats(), texts) << costume;
    }
}

TEST_F(CostumeStripTest, SelectionComesFromTheShopsHeroAndIsReportedToTheShop) {
    OpenShop(4001);
    // No hero in the shop: the basic look is selected, its highlight off, and the shop told.
    EXPECT_EQ(m_strip->GetSelectedIndex(), 0);
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), 0);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, false, false}));
    // The shop passes the selection on to the detail portrait, so the portrait's ids serve in
    // these tests as proof that the shop was told.
    EXPECT_EQ(m_detail->GetHeroTemplateId(), 4001);
    EXPECT_EQ(m_detail->GetCostumeId(), 0);

    // A hero wearing costume 3: that card is selected and highlighted.
    m_shop->SetSelectedHero(MakeHero(71, 4001, 3));
    M().RefreshCostumeScrollView();
    // The rows are 0, 5, 3, 9, so the worn costume 3 is at index 2.
    EXPECT_EQ(m_strip->GetSelectedIndex(), 2);
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), 3);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Stats(), (std::vector<std::string>{"+30", "+4", "+2", "+1"}));
    EXPECT_EQ(m_detail->GetCostumeId(), 3);

    // An index past the end selects the last row; -1 clears without telling the shop.
    m_strip->SelectCard(7);
    EXPECT_EQ(m_strip->GetSelectedIndex(), 3);
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), 9);
    EXPECT_EQ(m_detail->GetCostumeId(), 9);
    m_strip->SelectCard(-1);
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), -1);
    // The portrait still has 9 from the selection before, which shows that clearing did not reach
    // the shop.
    EXPECT_EQ(m_detail->GetCostumeId(), 9);

    // The refresh keeps rows, selection and highlights, and clears the panel.
    m_strip->SelectCard(2);
    // RefreshCostumeScrollView() above ended with the bonuses of costume 3 in the panel.
    // RefreshCards() leaves zeros there although 3 stays selected, so the panel does not follow
    // the selection here.
    m_strip->RefreshCards();
    EXPECT_EQ(RowCostumes(), (std::vector<uint32_t>{0, 5, 3, 9}));
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), 3);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Stats(), (std::vector<std::string>{"+0", "+0", "+0", "+0"}));
}

TEST_F(CostumeStripTest, ATapSelectsUnderTwentyOnePixelsAndATapBetweenCardsClearsTheSelection) {
    OpenShop(4001);
    ASSERT_EQ(Rows().size(), 4u);
    // These are the cards of rows 1 and 2, that is costumes 5 and 3; row 0 is the basic look.
    const Game::UIRect first = CardRect(1);
    const Game::UIRect second = CardRect(2);
    // A card is 1.6 wide in a row 2 wide, which leaves room between neighbours. The last tap below
    // needs a point that lies on neither card.
    ASSERT_LT(first.x + first.width, second.x) << "the cards leave a gap";
    const float y = first.y - first.height / 2;
    const float onSecond = second.x + second.width / 2;

    // 21 pixels is a drag: nothing changes.
    Tap(onSecond, y, 21);
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), 0);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(m_detail->GetCostumeId(), 0);
    // 20 pixels is still a tap.
    Tap(onSecond, y, 20);
    EXPECT_EQ(m_strip->GetSelectedIndex(), 2);
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), 3);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Stats(), (std::vector<std::string>{"+30", "+4", "+2", "+1"}));
    EXPECT_EQ(m_detail->GetCostumeId(), 3);

    // Between two cards: no highlight, no costume, the panel kept and the shop not told.
    Tap((first.x + first.width + second.x) / 2, y, 0);
    // -1 means that nothing is selected, unlike 0, which is the basic look.
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), -1);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(Stats(), (std::vector<std::string>{"+30", "+4", "+2", "+1"}));
    EXPECT_EQ(m_detail->GetCostumeId(), 3);
}

TEST_F(CostumeStripTest, ATouchOfTheSurfaceOnACardSelectsItWritesItsBonusesAndTellsTheShop) {
    Engine::PointerTo<CostumeTouchPlay> play;
    play.Create()->UseScene(M().GetScene());
    // The play must be registered before ChangePlay can switch to it by its number, and it already
    // has the scene in which OpenShop() then opens the layout.
    Game::PlayModuleManager::GetInstance().SetPlay(1, play);
    Game::PlayModuleManager::GetInstance().ChangePlay(1, false, false, true);
    OpenShop(4001);
    ASSERT_EQ(Rows().size(), 4u);
    const Game::UIRect card = CardRect(2);
    // The view is 6.25 units high, and at 1136 by 640 pixels that makes it 6.25 * 1136 / 640 =
    // 11.09375 units wide.
    const float width = 6.25f * 1136.0f / 640.0f;
    Game::TouchInput touch;
    touch.began = 1;
    touch.hasPosition = 1;
    // UI units have their origin in the middle with y upwards, while touch pixels start at the top
    // left with y downwards. So x is shifted by half the width and y is subtracted from 3.125: the
    // UI point (0, 0) becomes pixel (568, 320).
    touch.x = static_cast<int>((card.x + card.width / 2 + width / 2) / width * 1136.0f);
    touch.y = static_cast<int>((3.125f - (card.y - card.height / 2)) / 6.25f * 640.0f);
    // Tap() calls the strip directly; this touch enters at the surface and has to find its own way
    // through the play's scene to the card.
    GameTouch(&touch);
    // The release reuses the record, so x and y still hold the point of the touch down although
    // hasPosition is cleared.
    touch.began = 0;
    touch.ended = 1;
    touch.hasPosition = 0;
    GameTouch(&touch);
    EXPECT_EQ(m_strip->GetSelectedCostumeID(), 3);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Stats(), (std::vector<std::string>{"+30", "+4", "+2", "+1"}));
    EXPECT_EQ(m_detail->GetCostumeId(), 3);
}

TEST_F(CostumeStripTest, WithoutAShopTheStripBuildsButSelectsAndReportsNothing) {
    M().SetCostumeShopHero(4001);
    LayoutWriter::Node strip = Layout("scr_costume_list", "Costume ScrollView", {}, {-4, 1, 8, 2});
    strip.flags |= Game::UINode::kFlagScrollX;
    strip.include = "ui/costume_row.vyu";
    WriteNodes("ui/lone_strip.vyu", Layout("lone", "", {strip}));
    const NodePtr root = Game::Action::OpenUIFile("ui/lone_strip.vyu", false);
    auto* lone = ViewOf<Game::UICostumeScrollView>(root, "scr_costume_list");
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(static_cast<size_t>(lone->GetItems().count), 4u);
    EXPECT_EQ(lone->GetSelectedCostumeID(), -1);
    // A direct call still selects without a shop, and row 1 is costume 5. What is missing without
    // one is the first selection at opening.
    lone->SelectCard(1);
    EXPECT_EQ(lone->GetSelectedCostumeID(), 5);
}

} // namespace

} // namespace CostumeChatTests
