// The gacha result view: the purchase answer sets it up, covers open by touch or all at once, and the
// open-all button gives way to the retry panel.
#include "Game/screens/UIViewGacha.h"
#include "tests/Game/shop/ShopGame.h"

#include <gtest/gtest.h>

namespace {

using namespace ShopTests;

// The ids are free keys that gain meaning when Start adds their rows. The two item kinds lead to
// the two kinds of view, and the heroes of grade 4 and grade 3 fall on either side of the gold and
// normal card split.
constexpr uint32_t kTenDraw = 7004;   // cash-item type 4
constexpr uint32_t kHighDraw = 7003;  // cash-item type 3
constexpr uint32_t kGoldHero = 901;   // grade 4
constexpr uint32_t kNormalHero = 902; // grade 3
constexpr uint32_t kTopHero = 903;    // grade 6

// Each test calls Start first, then Draw, which fills m_root. View, N and EndIntro all search
// below m_root, so they are of no use before it has been set. EndIntro has to follow Draw because
// a draw hides the covers again.
class GachaResultTest : public ShopGame {
protected:
    // Table rows and layout files are written before StartConnected, and the layout numbers are
    // tied to their paths after it. Keep that order when adding a hero, an item or a layout.
    void Start() {
        AddCash({.id = kTenDraw, .tab = 1, .name = "ten", .kind = 4});
        AddCash({.id = kHighDraw, .tab = 1, .name = "high", .kind = 3});
        AddHero({.id = kGoldHero, .name = "Gold", .job = 1, .grade = 4});
        AddHero({.id = kNormalHero, .name = "Normal", .job = 1, .grade = 3});
        AddHero({.id = kTopHero, .name = "Top", .job = 1, .grade = 6});
        WriteResultLayouts();
        StartConnected();
        NameLayout(328, "ui/gacha_result.vyu");
        NameLayout(78, "ui/gacha_cover_eff.vyu");
        NameLayout(305, "ui/gacha_open_all.vyu");
    }

    void WriteResultLayouts() {
        // The order of this list matters: the loop below reaches list_normal as main[4] and
        // list_gold as main[5], so a node inserted ahead of them would send the cards to the wrong
        // parent.
        std::vector<LayoutWriter::Node> main = {
            SNode("gacha_background"),
            SNode("gold_eff_start"),
            SNode("normal_eff_start"),
            SNode("gacha_all_open"),
            SNode("list_normal"),
            SNode("list_gold"),
            SNode("gacha_buy_retry", "",
                  {SNode("btn_boast_high", "Button"), SNode("gacha_buy_retry_ruby", "ImageView")})};
        for (int i = 0; i < 11; ++i) {
            const std::string s = std::to_string(i);
            LayoutWriter::Node card = SNode("gacha_" + s);
            // Six cards fill the upper row and five the lower one, two units apart. Card 5 lands
            // at x = -6 + 2 * 5 = 4, and card 6 starts again at x = -6 with y = -1.
            card.rect[0] = -6.0f + 2.0f * static_cast<float>(i % 6);
            card.rect[1] = i < 6 ? 2.0f : -1.0f;
            card.rect[2] = 1;
            card.rect[3] = 1;
            main.push_back(card);
            main.push_back(SNode("gacha_" + s + "_window", "ImageView"));
            // The effect node starts hidden, so finding it visible later proves that a press
            // showed it.
            main.push_back(SHidden(SNode("gacha_eff_" + s)));
            // The parents are indexed anew on each pass rather than kept by reference, since the
            // push_back calls above may reallocate the vector.
            main[4].children.push_back(SNode("normal_card_" + s));
            main[5].children.push_back(SNode("gold_card_" + s));
        }
        WriteNodes("ui/gacha_result.vyu",
                   SNode("gacha_result", "", {SNode("gacha_main_ui", "Gacha View", main)}));
        WriteNodes("ui/gacha_cover_eff.vyu", SNode("cover_eff"));
        std::vector<LayoutWriter::Node> marks;
        for (int i = 0; i < 11; ++i) {
            marks.push_back(SNode("allopen_card_" + std::to_string(i)));
        }
        WriteNodes("ui/gacha_open_all.vyu", SNode("open_all", "", marks));
    }

    // The purchase answer of a draw of those heroes, through the real parser.
    void Draw(uint32_t cashItem, const std::vector<uint32_t>& heroes) {
        // Hero records are 31 bytes long and start at offset 44, so the second one is at 75 with
        // its hero id at 83. Eleven records end at 44 + 31 * 11 = 385, exactly where the count
        // byte lies. A twelfth hero would overwrite that count, so pass at most eleven.
        PacketBuilder p(2201, 517);
        p.U32(6, cashItem).U64(485, ++m_purchase).U8(43, 1).U8(385, static_cast<uint8_t>(heroes.size()));
        for (size_t i = 0; i < heroes.size(); ++i) {
            const size_t at = 44 + 31 * i;
            // The record's own id is built from the purchase number, for example 500100 and 500101
            // for the first draw, so records of different draws do not share an id.
            p.U64(at, m_purchase * 100 + i).U32(at + 8, heroes[i]).U16(at + 13, 1);
        }
        Dispatch(p);
        // The root is looked up again after each answer, because a further draw replaces the open
        // view and the earlier root no longer stands for it.
        m_root = OpenRoot("gacha_result.vyu");
    }
    // The view is found anew on each call, so a test that draws repeatedly gets the current one. A
    // pointer kept from before a Draw must not be used after it.
    Game::UIViewGacha* View() { return ViewAt<Game::UIViewGacha>(m_root, "gacha_main_ui"); }
    NodeRef N(const std::string& name) { return Node(m_root, name); }
    // What the layout's intro does: the covers show and the background goes.
    void EndIntro() {
        N("gacha_background")->SetFlag(Game::UINode::kFlagHidden, true);
        // All eleven covers are shown, those of slots without a hero included. A test that needs
        // the empty slots out of the way has to hide them itself.
        for (int i = 0; i < 11; ++i) {
            View()->GetCover(i)->SetFlag(Game::UINode::kFlagHidden, false);
        }
    }
    // A slot holds the hero id while its card is waiting to be opened and 0 once it is settled. A
    // slot the draw did not fill reads 0 as well.
    std::vector<uint32_t> Slots() {
        std::vector<uint32_t> out;
        for (int i = 0; i < 11; ++i) {
            out.push_back(User().GetGachaCounter(i));
        }
        return out;
    }

    // Draw increments this before use, so the first purchase is 5001 and each later one is new.
    uint64_t m_purchase = 5000;
    NodeRef m_root;
};

TEST_F(GachaResultTest, ThePurchaseAnswerSetsTheCardsUp) {
    Start();
    struct Case {
        uint32_t cashItem;
        int platform;
        int32_t kind;
        bool boastShown;
        std::string price;
    };
    // Item kind 4 gives view kind 1 and item kind 3 gives view kind 2. The boast button needs the
    // high draw and platform 3 together: the first row lacks the one, the last row the other.
    const std::vector<Case> cases = {
        {kTenDraw, 3, 1, false, "x50"},
        {kHighDraw, 3, 2, true, "x250"},
        {kHighDraw, 2, 2, false, "x250"},
    };
    for (const Case& c : cases) {
        // The platform is set before the draw because the button's visibility is settled while the
        // answer sets the view up.
        M().SetMessengerPlatform(c.platform);
        Draw(c.cashItem, {kGoldHero, kNormalHero, kTopHero});
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(CountOpen("gacha_result.vyu"), 1) << "a retry replaces the view";
        EXPECT_EQ(View()->kind, c.kind);
        EXPECT_EQ(Slots(), (std::vector<uint32_t>{kGoldHero, kNormalHero, kTopHero, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(CutOf(N("gacha_0_window")), "img_card_gold_front");
        EXPECT_EQ(CutOf(N("gacha_1_window")), "");
        EXPECT_FALSE(Hidden(N("gold_card_0")));
        EXPECT_TRUE(Hidden(N("normal_card_0")));
        EXPECT_TRUE(Hidden(N("gold_card_1")));
        EXPECT_FALSE(Hidden(N("normal_card_1")));
        EXPECT_FALSE(Hidden(N("gacha_background")));
        // One start effect plays per view: the normal one for kind 1, the gold one for kind 2.
        EXPECT_EQ(Hidden(N("normal_eff_start")), c.kind != 1);
        EXPECT_EQ(Hidden(N("gold_eff_start")), c.kind != 2);
        EXPECT_TRUE(Hidden(N("gacha_buy_retry")));
        EXPECT_EQ(!Hidden(N("btn_boast_high")), c.boastShown) << c.cashItem << " " << c.platform;
        EXPECT_EQ(CutOf(N("gacha_buy_retry_ruby")), c.price);
        // The loop covers the empty slots too: every cover and card starts hidden, with the cover
        // lying on its card.
        for (int i = 0; i < 11; ++i) {
            EXPECT_TRUE(Hidden(View()->GetCover(i))) << i;
            EXPECT_TRUE(Hidden(View()->GetCard(i))) << i;
            EXPECT_EQ(View()->GetCover(i)->GetRect().x, View()->GetCard(i)->GetRect().x) << i;
        }
    }
}

TEST_F(GachaResultTest, CoversOpenByTouch) {
    Start();
    // The fifth hero stays covered to the end, so the last checks can show that the open-all
    // button remains while a card is waiting.
    Draw(kTenDraw, {kGoldHero, kNormalHero, kTopHero, kGoldHero, kNormalHero});
    Game::UIViewGacha* view = View();
    ASSERT_NE(view, nullptr);

    // No pick while the background shows.
    auto [x0, y0] = Centre(view->GetCover(0));
    view->OnMouseInput(Press(x0, y0), false);
    EXPECT_EQ(view->GetSelectedCard(), -1);
    EndIntro();

    // The first press shows the effect with its layout; press and release opens.
    EXPECT_FALSE(view->OnMouseInput(Press(x0, y0), false));
    EXPECT_EQ(view->GetSelectedCard(), 0);
    EXPECT_FALSE(Hidden(N("gacha_eff_0")));
    EXPECT_TRUE(Node(N("gacha_eff_0"), "cover_eff"));
    EXPECT_FALSE(view->OnMouseInput(Release(x0, y0), false));
    EXPECT_TRUE(Hidden(view->GetCover(0)));
    EXPECT_EQ(User().GetGachaCounter(0), 0u);
    EXPECT_EQ(view->GetSelectedCard(), -1);

    // A drag opens once the cover's previous rectangle stops overlapping; touching edges overlap.
    const Game::UIRect card1 = view->GetCard(1)->GetRect();
    auto [x1, y1] = Centre(view->GetCover(1));
    view->OnMouseInput(Press(x1, y1), false);
    // Call the card's right edge r. This move puts the cover's left edge on r, the next is judged
    // at r and takes it to r + 0.25, and the third is judged at r + 0.25, where the overlap has
    // ended.
    view->OnMouseInput(Move(x1, y1, 5, 0, card1.width, 0), false);
    EXPECT_FALSE(Hidden(view->GetCover(1))) << "moved, but judged by the rectangle before the move";
    EXPECT_EQ(view->GetCover(1)->GetRect().x, card1.x + card1.width);
    // The centre is taken again after each move so that the finger stays on the cover. A finger
    // left behind would open it for the other reason, tested further down.
    auto [x1b, y1b] = Centre(view->GetCover(1));
    view->OnMouseInput(Move(x1b, y1b, 1, 0, 0.25f, 0), false);
    EXPECT_FALSE(Hidden(view->GetCover(1))) << "the edges touched";
    auto [x1c, y1c] = Centre(view->GetCover(1));
    view->OnMouseInput(Move(x1c, y1c, 1, 0, 0.25f, 0), false);
    EXPECT_TRUE(Hidden(view->GetCover(1)));
    EXPECT_EQ(view->GetCover(1)->GetRect().x, card1.x) << "the cover snaps back onto its card";
    EXPECT_EQ(User().GetGachaCounter(1), 0u);
    view->OnMouseInput(Release(x1c, y1c), false);

    // The finger leaving the cover opens it; so does any release.
    auto [x2, y2] = Centre(view->GetCover(2));
    view->OnMouseInput(Press(x2, y2), false);
    view->OnMouseInput(Move(x2 + 50, y2, 5, 0), false);
    EXPECT_TRUE(Hidden(view->GetCover(2)));
    auto [x3, y3] = Centre(view->GetCover(3));
    view->OnMouseInput(Press(x3, y3), false);
    view->OnMouseInput(Release(x3 + 50, y3 + 50), false);
    EXPECT_TRUE(Hidden(view->GetCover(3)));
    EXPECT_EQ(Slots(), (std::vector<uint32_t>{0, 0, 0, 0, kNormalHero, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Hidden(N("gacha_all_open")));
    EXPECT_TRUE(Hidden(N("gacha_buy_retry")));
}

TEST_F(GachaResultTest, TheLastCardBringsTheRetryPanel) {
    Start();
    Draw(kTenDraw, {kTopHero});
    EndIntro();
    // The empty slots count as settled once their covers are hidden.
    for (int i = 1; i < 11; ++i) {
        // EndIntro showed these covers as well, and a visible cover counts as an unopened card
        // even where the slot is 0.
        View()->GetCover(i)->SetFlag(Game::UINode::kFlagHidden, true);
    }
    auto [x, y] = Centre(View()->GetCover(0));
    View()->OnMouseInput(Press(x, y), false);
    View()->OnMouseInput(Release(x, y), false);
    EXPECT_TRUE(Hidden(N("gacha_all_open")));
    EXPECT_FALSE(Hidden(N("gacha_buy_retry")));
}

TEST_F(GachaResultTest, OpenAllAndItsEffect) {
    Start();
    Draw(kTenDraw, {kGoldHero, kNormalHero, kTopHero, kGoldHero, kNormalHero});
    EndIntro();
    for (int i : {0, 2, 4}) {
        auto [x, y] = Centre(View()->GetCover(i));
        View()->OnMouseInput(Press(x, y), false);
        View()->OnMouseInput(Release(x, y), false);
    }
    // The effect is played before OpenAllCards because its marks follow the covers still closed at
    // that moment. Slots 5 to 10 hold no hero but are still covered, so they are marked too.
    View()->PlayOpenAllEffect();
    const NodeRef effect = OpenRoot("gacha_open_all.vyu");
    ASSERT_TRUE(effect);
    for (int i = 0; i < 11; ++i) {
        const bool opened = i == 0 || i == 2 || i == 4;
        EXPECT_EQ(Hidden(Node(effect, "allopen_card_" + std::to_string(i))), opened) << i;
    }
    View()->OpenAllCards();
    for (int i = 0; i < 11; ++i) {
        EXPECT_FALSE(Hidden(View()->GetCard(i))) << i;
        EXPECT_TRUE(Hidden(View()->GetCover(i))) << i;
    }
    EXPECT_EQ(Slots(), std::vector<uint32_t>(11, 0));
    EXPECT_TRUE(Hidden(N("gacha_all_open")));
    EXPECT_FALSE(Hidden(N("gacha_buy_retry")));
}

// Until the purchase answer has set the view up it holds no node: the commands change no node, and opening
// all still settles the slots.
TEST_F(GachaResultTest, CommandsBeforeTheSetupChangeNoNodeButSettleTheSlots) {
    Start();
    m_root = Game::Action::OpenUIFile("ui/gacha_result.vyu", false);
    ASSERT_NE(View(), nullptr);
    // A slot is filled by hand, since no answer did it. Without this the slots would be 0 from the
    // start and the later check would prove nothing.
    User().SetGachaCounter(0, kGoldHero);
    View()->PlayOpenAllEffect();
    const NodeRef effect = OpenRoot("gacha_open_all.vyu");
    ASSERT_TRUE(effect);
    for (int i = 0; i < 11; ++i) {
        EXPECT_FALSE(Hidden(Node(effect, "allopen_card_" + std::to_string(i)))) << i;
    }
    View()->OpenAllCards();
    EXPECT_EQ(Slots(), std::vector<uint32_t>(11, 0));
    for (int i = 0; i < 11; ++i) {
        EXPECT_FALSE(Hidden(N("gacha_" + std::to_string(i) + "_window"))) << i;
    }
    // The layout shows both nodes from the start, so seeing both still visible means that neither
    // was touched.
    EXPECT_FALSE(Hidden(N("gacha_all_open")));
    EXPECT_FALSE(Hidden(N("gacha_buy_retry")));
}

TEST_F(GachaResultTest, ClosingSettlesWhatWasNeverOpened) {
    Start();
    Draw(kHighDraw, {kGoldHero, kNormalHero});
    // No cover was shown or touched, so closing the layout is what clears the two filled slots.
    Game::Action::CloseUIFile(m_root);
    EXPECT_EQ(Slots(), std::vector<uint32_t>(11, 0));
}

} // namespace
