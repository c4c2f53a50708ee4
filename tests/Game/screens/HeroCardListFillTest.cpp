// The hero list's rows and cards on a started game: rows by hero count and element filter, rows reused by a
// refill, and every node of a card filled from its hero.
#include "Game/data/records/GCHeroPool.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIIcon.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/screens/HeroListGame.h"

#include <gtest/gtest.h>

namespace HeroListTests {
namespace {

// The fixture registers what a card draws from: a template with three skills, a template from the
// element id range, two items and a costume. Its helpers read the filled list back by row and
// card.
class HeroCardListFillTest : public HeroListGame {
protected:
    // The master data is complete before StartWithData, and the screen is written last. heroExp
    // holds the experience each level needs, from level 1 on, so {1000, 0} means 1000 at level 1
    // and 0 at level 2.
    void Start(const std::vector<uint32_t>& heroExp = {}) {
        AddHeroLine(1001, 10, 7, 501, 502, 503);
        AddHeroLine(kElementHeroFirst + 1, 11);
        AddSkill(501, 11);
        AddSkill(502, 12);
        AddSkill(503, 13);
        AddItem({.id = 901, .name = "sword", .grade = 1, .type = 1, .attack = 40, .icon = 21});
        AddItem({.id = 902, .name = "armour", .grade = 1, .type = 3, .defence = 30, .icon = 22});
        AddCostume(77, 5, 0, 9, 4, 2);
        if (!heroExp.empty()) {
            m_master.SetHeroExp(heroExp);
        }
        // These settings bound the template ids the element filter lets through. The second
        // template, at kElementHeroFirst + 1, lies inside them and 1001 outside.
        WriteTexts("ux/setting.txt", {{"heroelement_id_min", std::to_string(kElementHeroFirst)},
                                      {"heroelement_id_max", std::to_string(kElementHeroFirst + 99)}});
        StartWithData();
        WriteScreen();
    }

    // Which of cards 1..4 of each row are shown, as "1111 1000".
    static std::string CardPattern(const Game::UIHeroCardVerticalScrollView& list) {
        // A blank parts the rows, and a list without rows gives an empty string.
        std::string out;
        for (size_t r = 0; r < Rows(list).size(); ++r) {
            out += r == 0 ? "" : " ";
            for (int n = 1; n <= 4; ++n) {
                out += IsShown(CardOf(list, r, n)) ? '1' : '0';
            }
        }
        return out;
    }
    // Rows count from 0 and cards from 1. A missing card or a view of another type gives 0, which
    // is no hero's uid here, as the tests using this number their heroes from 1.
    static uint64_t CardUid(const Game::UIHeroCardVerticalScrollView& list, size_t row, int n) {
        const NodeRef card = CardOf(list, row, n);
        auto* view = card ? dynamic_cast<Game::UIHeroCard*>(card->GetView().Get()) : nullptr;
        return view != nullptr ? view->heroUID : 0;
    }
};

TEST_F(HeroCardListFillTest, RowsHoldFourCardsAndPositionsWithoutAHeroAreHidden) {
    Start();
    struct Case {
        int heroes;
        const char* pattern;
    };
    // The counts stand around the row size of four: none, one full row, one hero over, and a
    // part-filled last row after one and after two full ones.
    const Case cases[] = {{0, ""}, {4, "1111"}, {5, "1111 1000"}, {7, "1111 1110"}, {9, "1111 1111 1000"}};
    uint64_t uid = 1;
    for (const Case& c : cases) {
        // The heroes of the last case go, but uid keeps counting, so a card left over from that
        // case could not pass for a new hero.
        while (User().GetHeroCount() > 0) {
            User().RemoveHeroByUID(User().GetHero(0)->GetUID());
        }
        for (int i = 0; i < c.heroes; ++i) {
            MakeHero(uid++, 1001);
        }
        const NodeRef screen = OpenScreen();
        Game::UIHeroCardVerticalScrollView* list = ListOf(screen);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(CardPattern(*list), c.pattern) << c.heroes;
        // The first card of the second row belongs to the fifth hero, index 4.
        if (c.heroes >= 5) {
            EXPECT_EQ(CardUid(*list, 1, 1), User().GetHero(4)->GetUID());
        }
        // Without rows the thumb takes the whole track (2), never less than 0.4.
        const NodeRef thumb = list->GetScrollThumb();
        ASSERT_TRUE(thumb);
        // No row or one row gives a height of 2.0, two rows 1.0 and three rows about 0.67.
        // Counting no rows as one keeps the division defined.
        const size_t rows = Rows(*list).size();
        EXPECT_FLOAT_EQ(thumb->GetRect().height,
                        std::max(0.4f, 2.0f / static_cast<float>(rows == 0 ? 1 : rows)));
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(HeroCardListFillTest, TheElementFilterPassesOverOtherHeroesWithoutUsingACard) {
    Start();
    // Element heroes at list positions 2, 5 and 9 of 10.
    for (uint64_t uid = 1; uid <= 10; ++uid) {
        MakeHero(uid, uid == 2 || uid == 5 || uid == 9 ? kElementHeroFirst + 1 : 1001);
    }
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CardPattern(*list), "1111 1111 1100");
    list->SetElementFilter(true);
    list->UpdateContent();
    // Three heroes match, so one row is left. A hero passed over leaves no blank card between
    // them: uids 2, 5 and 9 stand side by side.
    EXPECT_EQ(CardPattern(*list), "1110");
    EXPECT_EQ(CardUid(*list, 0, 1), 2u);
    EXPECT_EQ(CardUid(*list, 0, 2), 5u);
    EXPECT_EQ(CardUid(*list, 0, 3), 9u);
}

// A refill takes the previous rows over in order while it has filled fewer cards than the previous fill had
// rows; every row after that is a fresh copy of the row layout.
TEST_F(HeroCardListFillTest, ARefillTakesPreviousRowsOverWhileItsCardsAreFewerThanThoseRows) {
    Start();
    struct Case {
        int heroes;
        std::vector<bool> taken;
    };
    // 7 heroes: 2 rows, the second starts after 4 cards. 20 heroes: 5 rows, the third starts after 8.
    const Case cases[] = {{7, {true, false}}, {20, {true, true, false, false, false}}};
    uint64_t uid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroes);
        // Heroes are added to those of the case before, 13 more for the second one, so the uids
        // stay unique.
        for (int i = User().GetHeroCount(); i < c.heroes; ++i) {
            MakeHero(uid++, 1001);
        }
        Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
        ASSERT_NE(list, nullptr);
        const std::vector<NodeRef> before = Rows(*list);
        ASSERT_EQ(before.size(), c.taken.size());
        // With 20 heroes the previous fill had 5 rows: row 0 starts at 0 cards and row 1 at 4,
        // both below 5, but row 2 starts at 8, so it and the rest are fresh. With 7 heroes there
        // were 2 rows, and the 4 cards before row 1 are already too many.
        list->UpdateContent();
        const std::vector<NodeRef> after = Rows(*list);
        ASSERT_EQ(after.size(), before.size());
        for (size_t r = 0; r < after.size(); ++r) {
            EXPECT_EQ(after[r] == before[r], c.taken[r]) << r;
            // A fresh row is compared with all previous rows, since an old one could also turn up
            // at another position.
            for (const NodeRef& old : before) {
                EXPECT_TRUE(c.taken[r] || after[r] != old) << r;
            }
        }
        // The list node holds the rows only, in order.
        EXPECT_EQ(list->GetOwner()->GetChildren().count, after.size());
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(HeroCardListFillTest, ACardShowsItsHerosButtonMarksIconsLevelsAndStats) {
    Start({1000, 1000});
    // Level 2, unlock flags 0x30 and experience 150 matter below: level 2 needs 1000 here, so the
    // card has to show 15%.
    GCHero* hero = MakeHero(42, 1001, 2, 3, 0x30, 150);
    // A maximum level of 36 gives the limit text "3", one for every two levels above 30.
    hero->SetMaxLevel(36);
    hero->SetNew(1);
    hero->SetModelID(7);
    hero->SetCostumeID(77);
    hero->SetEnchantPoint(64);
    Wear(hero, 1, 9001, 901, 1);
    Wear(hero, 6, 9002, 902, 1);
    // The hero stands in raid deck 4 and in no other, which is enough for team_all to be expected
    // below.
    Deck(4).SetHero(2, hero);
    User().SetRepresentativeHero(hero);
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    const NodeRef card = CardOf(*list, 0, 1);
    ASSERT_TRUE(card);

    const NodeRef button = card->FindNode("btn_card", true);
    EXPECT_EQ(button->GetActionName(), "Show hero detail.");
    // The action text carries the hero's uid in decimal, which tells the action handler whose card
    // was pressed.
    EXPECT_EQ(Utf8(button->GetActionText()), "42");
    EXPECT_TRUE(IsShown(card->FindNode("img_leader", true)));
    EXPECT_TRUE(IsShown(card->FindNode("card_new", true)));
    EXPECT_TRUE(IsShown(card->FindNode("img_hero_limit_level", true)));
    EXPECT_EQ(NodeText(card, "txt_hero_limit_level"), "3");
    EXPECT_FALSE(IsShown(card->FindNode("card_real_enchant_00", true)));
    EXPECT_FALSE(IsShown(card->FindNode("card_real_enchant_01", true)));
    EXPECT_TRUE(IsShown(card->FindNode("card_real_enchant_02", true)));

    // Equipment slots 1, 2, 3 and 6 on the item sheet; the skills on theirs.
    const std::pair<const char*, int> icons[] = {
        {"custom_equip_icon1_item", 21}, {"custom_equip_icon2_item", 0}, {"custom_equip_icon3_item", 0},
        {"custom_equip_icon4_item", 22}, {"custom_act_skill_icon1", 11}, {"custom_act_skill_icon2", 12},
        {"custom_pas_skill_icon1", 13},
    };
    // Icon 0 stands for a slot with nothing worn, as slots 2 and 3 are here.
    for (const auto& [name, icon] : icons) {
        auto* view = ViewAt<Game::UIIcon>(card, name);
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(view->GetIcon(), icon) << name;
    }
    EXPECT_EQ(NodeText(card, "card_hero_level"), "2");
    EXPECT_EQ(NodeText(card, "txt_card_level_max"), "/36");
    EXPECT_EQ(NodeText(card, "txt_card_exp_per"), "15%");
    EXPECT_FLOAT_EQ(ViewAt<Game::UIBarGauge>(card, "bar_card_exp")->GetValue(), 0.15f);
    EXPECT_EQ(NodeText(card, "txt_str_point"), "64/100");
    EXPECT_EQ(NodeText(card, "txt_card_jobname"), "Warrior");
    EXPECT_TRUE(IsShown(card->FindNode("team_all", true)));
    EXPECT_FALSE(IsShown(card->FindNode("hero_master", true)));

    // Stats with the item parts and the costume's bonuses (attack from its second value).
    EXPECT_EQ(NodeText(card, "txt_dps_count"), std::to_string(hero->GetAttack()));
    // The part in brackets is the item value plus the costume's: 9 for attack, 4 for defence, 5
    // for health and 2 for attack speed. The main attack and health figures are the hero's own
    // getters, without that costume bonus added.
    EXPECT_EQ(NodeText(card, "txt_dps_count_add"), "(+" + std::to_string(hero->GetItemAttack() + 9) + ")");
    EXPECT_EQ(NodeText(card, "txt_dfs_count_add"), "(+" + std::to_string(hero->GetItemDefence() + 4) + ")");
    EXPECT_EQ(NodeText(card, "txt_hp_count"), std::to_string(hero->GetMaxHP()));
    EXPECT_EQ(NodeText(card, "txt_hp_count_add"), "(+" + std::to_string(hero->GetItemMaxHP() + 5) + ")");
    EXPECT_EQ(NodeText(card, "txt_active_count_add"),
              "(+" + std::to_string(hero->GetItemAttackSpeed() + 2) + ")");
    EXPECT_EQ(ViewAt<Game::UIView>(card, "img_card_type")->GetCutName(), "icon_card_str_03");
    // Tied to the hero's attack type, these two lines demand exactly one of the texts, whichever
    // type the template gives.
    EXPECT_EQ(IsShown(card->FindNode("txt_attack", true)), hero->GetAttackType() == 1);
    EXPECT_EQ(IsShown(card->FindNode("txt_magic", true)), hero->GetAttackType() != 1);

    auto* portrait = ViewAt<Game::UIHeroCardPortrait>(card, "render_3d");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetModelId(), 7);
    EXPECT_EQ(portrait->GetHeroId(), 1001);
    EXPECT_EQ(portrait->GetCostumeId(), 77);
    EXPECT_EQ(portrait->GetModelValue(), 9);
    // Only a changed model id loads the portrait again.
    portrait->SetHeroModel(5, 7, 0, 1);
    list->UpdateContent();
    // The hero id 5, planted under the unchanged model id 7, is a marker: it survives a refill
    // that leaves the portrait alone and gives way to 1001 once the model id becomes 8.
    EXPECT_EQ(portrait->GetHeroId(), 5);
    hero->SetModelID(8);
    list->UpdateContent();
    EXPECT_EQ(portrait->GetHeroId(), 1001);
    EXPECT_EQ(portrait->GetModelId(), 8);
}

TEST_F(HeroCardListFillTest, LimitBreakRealEnchantAndExperienceFollowTheirTables) {
    Start({1000, 0});
    GCHero* hero = MakeHero(1, 1001);
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    // The node is looked up once and read after many refills. That works because the first row is
    // taken over each time: 0 cards filled is fewer than the 1 previous row.
    const NodeRef card = CardOf(*list, 0, 1);
    struct LimitCase {
        int16_t maxLevel;
        bool shown;
        const char* text;
    };
    const LimitCase limits[] = {{32, true, "1"}, {30, false, "1"}, {31, true, "1"}, {40, true, "5"},
                                {33, true, "5"}, {41, true, "5"},  {34, true, "2"}};
    // The order of the rows matters. Levels 32, 40 and 34 write (level - 30) / 2, that is 1, 5 and
    // 2. Level 30 hides the mark and 31, 33 and 41 show it, but the text stays as the row before
    // left it.
    for (const LimitCase& c : limits) {
        hero->SetMaxLevel(c.maxLevel);
        list->UpdateContent();
        EXPECT_EQ(IsShown(card->FindNode("img_hero_limit_level", true)), c.shown) << c.maxLevel;
        EXPECT_EQ(NodeText(card, "txt_hero_limit_level"), c.text) << c.maxLevel;
    }
    struct EnchantCase {
        uint8_t flags;
        const char* shown;
    };
    // Bits 0x10 and 0x20 count one step each: neither gives mark 00, either one gives 01 and both
    // give 02. Bit 0x40 does not count.
    const EnchantCase enchants[] = {{0x00, "card_real_enchant_00"},
                                    {0x10, "card_real_enchant_01"},
                                    {0x20, "card_real_enchant_01"},
                                    {0x30, "card_real_enchant_02"},
                                    {0x40, "card_real_enchant_00"}};
    for (const EnchantCase& c : enchants) {
        hero->SetUnlockFlags(c.flags);
        list->UpdateContent();
        // Checking all three marks after each refill also proves that the mark of the previous
        // case was hidden again.
        for (const char* mark : {"card_real_enchant_00", "card_real_enchant_01", "card_real_enchant_02"}) {
            EXPECT_EQ(IsShown(card->FindNode(mark, true)), std::string(mark) == c.shown) << int{c.flags};
        }
    }
    // Text and gauge both come from the experience divided by the level's need, but only the gauge
    // is capped: 2500 of 1000 gives "250%" and 1.0. Level 5 lies past the two table entries and
    // shows 0%, just as a need of 0 does.
    struct ExpCase {
        int16_t level;
        uint32_t exp;
        const char* text;
        float gauge;
    };
    // Level 2 needs 0: no division, nothing shown as gained.
    const ExpCase exps[] = {{1, 150, "15%", 0.15f},
                            {1, 0, "0%", 0.0f},
                            {1, 2500, "250%", 1.0f},
                            {2, 150, "0%", 0.0f},
                            {5, 10, "0%", 0.0f}};
    for (const ExpCase& c : exps) {
        hero->SetLevel(c.level);
        hero->SetExp(c.exp);
        list->UpdateContent();
        EXPECT_EQ(NodeText(card, "txt_card_exp_per"), c.text) << c.level << " " << c.exp;
        EXPECT_FLOAT_EQ(ViewAt<Game::UIBarGauge>(card, "bar_card_exp")->GetValue(), c.gauge) << c.exp;
    }
}

TEST_F(HeroCardListFillTest, HeroesWithoutTemplatesOrItemTemplatesStillGetTheirCards) {
    Start();
    // Neither template 4444 nor item 999 was registered, so both lookups find nothing while the
    // card is being filled.
    GCHero* hero = MakeHero(5, 4444);
    Wear(hero, 2, 9005, 999, 1);
    Game::UIHeroCardVerticalScrollView* list = ListOf(OpenScreen());
    ASSERT_NE(list, nullptr);
    const NodeRef card = CardOf(*list, 0, 1);
    EXPECT_TRUE(IsShown(card));
    EXPECT_EQ(ViewAt<Game::UIIcon>(card, "custom_equip_icon2_item")->GetIcon(), 0);
    EXPECT_EQ(Utf8(card->FindNode("btn_card", true)->GetActionText()), "5");
    EXPECT_FALSE(IsShown(card->FindNode("team_all", true)));
}

TEST_F(HeroCardListFillTest, AHeroCountsAsInADeckInAnyOfTheSixDecks) {
    Start();
    std::vector<GCHero*> heroes = MakeHeroes(7, 1001);
    // Each of the first six heroes stands in exactly one deck, so a search that left out a deck
    // would fail at that index. The seventh stands in none.
    for (int deck = 0; deck < 6; ++deck) {
        Deck(deck).SetHero(1, heroes[static_cast<size_t>(deck)]);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Game::UIHeroCardVerticalScrollView::IsHeroInNoDeck(heroes[static_cast<size_t>(i)])) << i;
    }
    EXPECT_TRUE(Game::UIHeroCardVerticalScrollView::IsHeroInNoDeck(heroes[6]));
    // A null hero is answered with true, the same as a hero outside the decks.
    EXPECT_TRUE(Game::UIHeroCardVerticalScrollView::IsHeroInNoDeck(nullptr));
}

} // namespace
} // namespace HeroListTests
