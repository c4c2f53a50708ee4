// The hero card on a started game: a written card layout filled from heroes of the real pool, the leader's
// title measured in a real font, the level-cap and real-enchant marks, the dragged-hero check of the
// selection mark, and the long-press selection switched on by hand.
#include "Game/manager/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/screens/IconViewsGame.h"

#include <filesystem>

namespace {

using IconViewsTests::NodeRef;
using IconViewsTests::ViewNode;

// The path serves twice: StartCards copies a font file to it under res/, and OpenCard hands the
// same string to SetFontName, so the two must stay equal for the titles to find the font.
constexpr const char* kHeroCardFont = "font/sans.ttf";

class HeroCardTest : public IconViewsTests::IconViewsGame {
protected:
    static std::vector<std::string> RealMarks() {
        return {"card_real_enchant_00", "card_real_enchant_01", "card_real_enchant_02"};
    }
    // Nodes are visible unless marked hidden, so apart from card_select a mark found hidden in a
    // test was hidden by the card itself. Passing false drops card_real_enchant_02 and nothing
    // else, which gives the layout with an incomplete real-enchant group.
    static ViewNode CardTree(bool withReal02 = true) {
        ViewNode card{.name = "card",
                      .type = "Hero Card",
                      .children = {{.name = "card_hero_img", .type = "Icon"},
                                   {.name = "txt_title1", .type = "Textbox"},
                                   {.name = "txt_title2", .type = "Textbox"},
                                   {.name = "txt_title3", .type = "Textbox"},
                                   {.name = "card_select", .hidden = true}}};
        std::vector<std::string> names = {
            "img_level",  "card_hero_level", "img_hero_limit_level", "txt_hero_limit_level",
            "img_leader", "icon_job_melee",  "icon_job_magic"};
        for (const auto& group :
             {Numbered("img_grade_star_0", 1, 6), Numbered("img_enchant_+", 1, 5), RealMarks()}) {
            names.insert(names.end(), group.begin(), group.end());
        }
        for (const std::string& name : names) {
            if (withReal02 || name != "card_real_enchant_02") {
                card.children.push_back({.name = name});
            }
        }
        return card;
    }
    // The hero records and grade texts have to be in place before StartWithData. The font only has
    // to be there before OpenCard sets it. copy_file throws when the DejaVu file is not installed
    // on the machine, which fails the test that called this; overwrite_existing keeps it from
    // throwing when the target already exists.
    void StartCards() {
        // The two heroes differ in each value the tests read back: icon 4 becomes picture 004 and
        // icon 5 becomes 005, job 2 is the magic mark, and the names are far apart in length so
        // that one title fits its line and the other does not.
        AddHero({.id = 501, .name = "Al", .job = 2, .grade = 3, .icon = 4});
        AddHero({.id = 502, .name = "Maximilianus Wolfgangus Barbarossa", .job = 1, .grade = 5, .icon = 5});
        WriteTexts("ux/ui_text.txt", {{"three_grade", "3* "}, {"five_grade", "5* "}});
        StartWithData();
        std::filesystem::create_directories(m_dir.File("res/font"));
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   m_dir.File("res/" + std::string(kHeroCardFont)),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Lines two and three both get the real font, since the leader test measures the title;
    // txt_title1 is left without one. If the card is not found the empty reference is returned,
    // and CardOf turns that into null for the caller's ASSERT_NE.
    NodeRef OpenCard(bool withReal02 = true) {
        NodeRef card =
            NodeOf(OpenTree("ui/card.vyu", {.name = "cards", .children = {CardTree(withReal02)}}), "card");
        if (card) {
            for (const char* title : {"txt_title2", "txt_title3"}) {
                NodeOf(card, title)->SetFontName(kHeroCardFont);
                NodeOf(card, title)->SetFontScale(0.25f);
            }
        }
        return card;
    }
    // Null means either that the node is missing or that its view is not a hero card, so one
    // assertion covers both. The result is a plain pointer into the node's view; keep the NodeRef
    // in scope while using it.
    static Game::UIHeroCard* CardOf(const NodeRef& node) {
        return node ? dynamic_cast<Game::UIHeroCard*>(node->GetView().Get()) : nullptr;
    }
};

TEST_F(HeroCardTest, ACardShowsItsHerosMarksAndAnEmptyCardShowsNone) {
    StartCards();
    const NodeRef node = OpenCard();
    Game::UIHeroCard* card = CardOf(node);
    ASSERT_NE(card, nullptr);
    GCHero* hero = MakeHero(7001, 501, 27, 5);
    hero->SetGrade(3);
    // Setting the uid looks the hero up and fills the card at once, with no Refresh call needed,
    // so the hero's grade is set beforehand.
    card->SetHeroUID(7001);
    EXPECT_EQ(Shown(node, Numbered("img_grade_star_0", 1, 6)), std::vector<std::string>{"img_grade_star_03"});
    EXPECT_EQ(Shown(node, Numbered("img_enchant_+", 1, 5)), std::vector<std::string>{"img_enchant_+5"});
    EXPECT_EQ(Shown(node, {"icon_job_melee", "icon_job_magic"}), std::vector<std::string>{"icon_job_magic"});
    EXPECT_EQ(Utf8(NodeOf(node, "card_hero_level")->GetText()), "27");
    EXPECT_EQ(ViewAt<Game::UIIcon>(node, "card_hero_img")->GetTextureFile(),
              "ux/img_heroicon/ux_icon_hero_004.png");
    EXPECT_EQ(Shown(node, RealMarks()), std::vector<std::string>{"card_real_enchant_00"});
    EXPECT_FALSE(IsHidden(node, "txt_title1"));
    EXPECT_FALSE(IsHidden(node, "txt_title2"));

    // Grade 7 and enchant 0 show nothing of their groups.
    hero->SetGrade(7);
    hero->SetEnchant(0);
    // The hero was changed in place, and the card takes that over on a refresh. With a null
    // argument it reads the hero behind the stored uid, here 7001.
    card->Refresh(nullptr);
    EXPECT_TRUE(Shown(node, Numbered("img_grade_star_0", 1, 6)).empty());
    EXPECT_TRUE(Shown(node, Numbered("img_enchant_+", 1, 5)).empty());

    // A uid the pool does not hold empties the card; with no leader set it counts as the leader's card.
    card->SetHeroUID(424242);
    EXPECT_EQ(Shown(node, {"card_hero_img", "txt_title1", "txt_title2", "txt_title3", "img_level",
                           "card_hero_level", "img_hero_limit_level", "img_leader", "icon_job_magic"}),
              std::vector<std::string>{"img_leader"});
    EXPECT_EQ(Shown(node, RealMarks()), std::vector<std::string>{"card_real_enchant_00"});
    // With a leader set the empty card is nobody's leader.
    User().SetRepresentativeHero(hero);
    card->Refresh(nullptr);
    EXPECT_TRUE(Shown(node, {"img_leader", "txt_title2", "txt_title3"}).empty());
}

TEST_F(HeroCardTest, RealEnchantAndLevelCapMarksFollowTheHero) {
    StartCards();
    const NodeRef node = OpenCard();
    Game::UIHeroCard* card = CardOf(node);
    ASSERT_NE(card, nullptr);
    GCHero* hero = MakeHero(7002, 501);
    // The bits 0x10 and 0x20 count alike and their number picks the mark: neither gives 00, one of
    // them 01, and both together (0x30) 02. The 0x40 row shows that another bit does not count.
    struct RealCase {
        uint8_t flags;
        const char* shown;
    };
    for (const RealCase& c : {RealCase{0x00, "card_real_enchant_00"}, RealCase{0x20, "card_real_enchant_01"},
                              RealCase{0x10, "card_real_enchant_01"}, RealCase{0x30, "card_real_enchant_02"},
                              RealCase{0x40, "card_real_enchant_00"}}) {
        hero->SetUnlockFlags(c.flags);
        // From the second row on this is the uid the card already holds, so the test also relies
        // on SetHeroUID refilling the card when the uid is unchanged.
        card->SetHeroUID(7002);
        EXPECT_EQ(Shown(node, RealMarks()), std::vector<std::string>{c.shown}) << int(c.flags);
    }
    // The mark shows for a cap above 30. For the even caps the text is half the levels above 30:
    // 36 gives 3, 40 gives 5 and 32 gives 1. At 30 the mark is hidden while its text still reads
    // 3. The label is not reset between rows, so keep their order.
    struct CapCase {
        int16_t cap;
        bool shown;
        const char* text;
    };
    NodeRef limitText = NodeOf(node, "txt_hero_limit_level");
    for (const CapCase& c : {CapCase{36, true, "3"}, CapCase{33, true, "3"}, CapCase{30, false, "3"},
                             CapCase{40, true, "5"}, CapCase{32, true, "1"}}) {
        hero->SetMaxLevel(c.cap);
        card->Refresh(nullptr);
        EXPECT_EQ(!IsHidden(node, "img_hero_limit_level"), c.shown) << c.cap;
        EXPECT_EQ(Utf8(limitText->GetText()), c.text) << c.cap;
    }
    // Refreshed with another hero, the cap mark still follows the stored uid's hero.
    GCHero* other = MakeHero(7003, 502);
    other->SetMaxLevel(30);
    hero->SetMaxLevel(38);
    card->Refresh(other);
    EXPECT_FALSE(IsHidden(node, "img_hero_limit_level"));
    EXPECT_EQ(Utf8(limitText->GetText()), "4");
    EXPECT_EQ(ViewAt<Game::UIIcon>(node, "card_hero_img")->GetTextureFile(),
              "ux/img_heroicon/ux_icon_hero_005.png");

    // Without all three real-enchant nodes, none is touched.
    const NodeRef partial = OpenCard(false);
    // Flags 0x30 ask for mark 02, which this layout lacks. A card that still handled the other two
    // would hide 01, so 01 starts shown and 00 hidden, and both must come through the fill
    // unchanged.
    NodeOf(partial, "card_real_enchant_00")->SetFlag(Game::UINode::kFlagHidden, true);
    NodeOf(partial, "card_real_enchant_01")->SetFlag(Game::UINode::kFlagHidden, false);
    hero->SetUnlockFlags(0x30);
    CardOf(partial)->SetHeroUID(7002);
    EXPECT_EQ(Shown(partial, {"card_real_enchant_00", "card_real_enchant_01"}),
              std::vector<std::string>{"card_real_enchant_01"});
}

TEST_F(HeroCardTest, ALeadersLongTitleMovesToTheThirdLine) {
    StartCards();
    const NodeRef node = OpenCard();
    Game::UIHeroCard* card = CardOf(node);
    ASSERT_NE(card, nullptr);
    GCHero* shortName = MakeHero(7101, 501);
    GCHero* longName = MakeHero(7102, 502);
    // Two conditions are needed for the third line: the hero is the leader and the title is too
    // long. The first row has the long title without the leader, the second the leader without the
    // long title.
    struct Case {
        const char* what;
        GCHero* hero;
        GCHero* leader;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"not the leader", longName, shortName, {"txt_title2"}},
        {"leader, short title", shortName, shortName, {"txt_title2", "img_leader"}},
        {"leader, long title", longName, longName, {"txt_title3", "img_leader"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User().SetRepresentativeHero(c.leader);
        card->SetHeroUID(static_cast<int64_t>(c.hero->GetUID()));
        EXPECT_EQ(Shown(node, {"txt_title2", "txt_title3", "img_leader"}), c.shown)
            << ViewAt<Game::UITextbox>(node, "txt_title2")->GetTextWidth() << " "
            << Utf8(NodeOf(node, "txt_title2")->GetText());
    }
    // These checks read what the last row left behind, so the long-titled leader must stay last in
    // the table. The second line is hidden by then but still holds its text and measured width;
    // the card fills both lines alike and chooses which one to show.
    auto* title = ViewAt<Game::UITextbox>(node, "txt_title2");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->GetTextWidth(), 0.88f) << "the long title is measured, not guessed";
    EXPECT_EQ(NodeOf(node, "txt_title3")->GetText(), NodeOf(node, "txt_title2")->GetText());
}

TEST_F(HeroCardTest, TheSelectionMarkHidesOnceAnotherHeroIsDragged) {
    StartCards();
    const NodeRef node = OpenCard();
    Game::UIHeroCard* card = CardOf(node);
    ASSERT_NE(card, nullptr);
    MakeHero(7201, 501);
    card->SetHeroUID(7201);
    const NodeRef mark = NodeOf(node, "card_select");
    for (const auto& [dragged, hidden] : {std::pair<uint64_t, bool>{7201, false}, {0, true}, {7202, true}}) {
        // The mark is shown again before each row because Update hides it, and a row expecting it
        // to stay would otherwise depend on the row before. Only the card's own uid, 7201, keeps
        // it; 0, with nothing dragged, hides it just like another hero's uid.
        mark->SetFlag(Game::UINode::kFlagHidden, false);
        M().selectedCardUID = dragged;
        card->Update(0.0, 0.0);
        EXPECT_EQ(mark->HasFlag(Game::UINode::kFlagHidden), hidden) << dragged;
    }
}

TEST_F(HeroCardTest, ALongPressHeldStillSelectsTheCardWhenSwitchedOn) {
    StartCards();
    const NodeRef node = OpenCard();
    Game::UIHeroCard* card = CardOf(node);
    ASSERT_NE(card, nullptr);
    MakeHero(7301, 501);
    card->SetHeroUID(7301);
    const NodeRef mark = NodeOf(node, "card_select");
    // Both limits are tested at their edge. The hold must be longer than half a second, so 0.500
    // fails and 0.501 selects; a move of 20 still counts as held still, and 21 cancels the press.
    struct Case {
        double held;
        int moved;
        bool selects;
    };
    const Case cases[] = {{0.500, 0, false}, {0.501, 0, true}, {0.8, 20, true}, {0.8, 21, false}};
    // With a set test time the hold lasts exactly what each row advances, without waiting. Time
    // adds up over the rows, which is harmless as each press starts its own measurement.
    Engine::Clock::SetTestTime(100.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.held << " s, " << c.moved << " px");
        card->longPressEnabled = 1;
        // Clearing the uid keeps a selection from an earlier row from passing for one made in this
        // row.
        M().selectedCardUID = 0;
        EXPECT_FALSE(card->OnMouseInput(TouchAt(node, true, 0, true), false));
        Game::GameMouseInput move;
        move.moved = 1;
        move.button = 255;
        move.deltaX = c.moved;
        card->OnMouseInput(move, false);
        Engine::Clock::AdvanceTestTime(c.held);
        // The press and the move only prepare the selection; it is Update that compares the time
        // and makes it, so the clock has to advance before this call.
        card->Update(0.0, 0.0);
        EXPECT_EQ(!mark->HasFlag(Game::UINode::kFlagHidden), c.selects);
        EXPECT_EQ(M().selectedCardUID, c.selects ? 7301u : 0u);
        // TouchAt without the began flag builds a move, so the moved flag is cleared and ended set
        // to turn it into a release. The release hides the mark again, which also gives the next
        // row a hidden mark to start from.
        Game::GameMouseInput lift = TouchAt(node, false, 0, true);
        lift.moved = 0;
        lift.ended = 1;
        card->OnMouseInput(lift, false);
        EXPECT_TRUE(mark->HasFlag(Game::UINode::kFlagHidden));
    }
    // The test time is static state shared with other tests, so it is given back here. The
    // assertions that can leave the test early stand before SetTestTime, so this line is reached.
    Engine::Clock::UseSystemTime();
    // Nothing in the game switches it on; clearing the card switches it off again.
    card->ClearCard();
    EXPECT_EQ(card->longPressEnabled, 0);
    EXPECT_EQ(card->heroUID, 0u);
}

} // namespace
