// Fills of the names beginning with h, i, k, l and m.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/ui/content/ContentFixture.h"

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

constexpr uint32_t kKnight = 3001;
constexpr uint32_t kMage = 3002;
constexpr uint32_t kSlash = 401;
constexpr uint32_t kBolt = 402;
constexpr uint32_t kGemItem = 7001;
constexpr uint32_t kFreeGacha = 7002;
// The names follow the cost written at offset 118 in SetUp: 1, 2 and 3. The skip comment treats 1
// differently from 2 and 3, so the third stage shows that the rule is not tied to exactly 2.
constexpr uint32_t kCheapStage = 1101;
constexpr uint32_t kDearStage = 1102;
constexpr uint32_t kDearerStage = 1103;

// Shared data and helpers for these fills: two heroes with their skills, two shop items, three
// stages and a VIP table, plus builders for the deck and the battle skill panel.
class LaterLettersTest : public ContentTests::ContentGame {
protected:
    void SetUp() override {
        ContentGame::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        // Knight: two active skills; mage: the first only.
        m_master.Add(5)
            .U32(0, kKnight)
            .Text(8, "Arin")
            .Text(88, "Sir")
            .U8(170, 3)
            .U32(269, kSlash)
            .U32(273, kBolt)
            .I16(281, 7)
            .I16(283, 4);
        // Only offset 269 gets a skill here and 273 is left unset, which is what makes the mage's
        // second skill missing in SecondSkillMissingHidesItsTriple.
        m_master.Add(5).U32(0, kMage).Text(8, "Bel").U8(170, 4).U32(269, kBolt).I16(283, 5);
        // The second argument is the icon number a skill icon later reports: the knight's first
        // skill must give 21.
        AddSkill(kSlash, 21);
        AddSkill(kBolt, 22);
        // Both listed in the shop's tab 3.
        m_master.Add(9)
            .U32(0, kGemItem)
            .U32(4, 3)
            .I16(88, 5)
            .U32(94, 100)
            .I16(106, 50)
            .I16(110, 6)
            .I32(114, 1);
        m_master.Add(9).U32(0, kFreeGacha).U32(4, 3).I16(88, 1).U32(94, 100).I32(114, 1);
        m_master.Add(14).U32(0, kCheapStage).I16(118, 1);
        m_master.Add(14).U32(0, kDearStage).I16(118, 2);
        m_master.Add(14).U32(0, kDearerStage).I16(118, 3);
        // Grade index 0 writes 1,000 at offset 4 and index 9 writes 10,000 at offset 40. VipGauge
        // relies on the 4,000 at offset 16.
        TestSupport::MasterDataRecord& vip = m_master.Add(30).U32(0, 1);
        for (int grade = 0; grade < 10; ++grade) {
            vip.U32(4 + 4 * static_cast<size_t>(grade), 1000u * static_cast<uint32_t>(grade + 1));
        }
        WriteTexts("ux/message_text.txt", {{"msg_skip_1", "one"}, {"msg_skip_2", "two"}});
        WriteTexts("ux/ui_text.txt", {{"three_grade", "***"}});
        // Comes last so that the records and text files above are in place when the game starts
        // with them.
        StartWithData();
    }
    // The five current-deck slots: heroes of the pool by uid, 0 empty.
    void SetDeck(std::initializer_list<GCHero*> heroes) {
        GCDeck* deck = User().GetCurrentDeck();
        deck->Reset();
        // Slots count from 1. A null entry is skipped but still uses up its slot, so {nullptr,
        // hero} leaves slot 1 empty and puts the hero in slot 2.
        int slot = 1;
        for (GCHero* hero : heroes) {
            if (hero != nullptr) {
                deck->AddHero(slot, hero);
            }
            ++slot;
        }
    }
    // A battle skill panel "player_skill0<n>" with its triples and marks at the depths the rows use.
    static ViewNode SkillPanel(int n) {
        // Wraps the leaf from the last name to the first, so the first name ends up outermost: p1
        // to p5 give p1/p2/p3/p4/p5/leaf. Hung below the panel, that makes the panel the leaf's
        // sixth ancestor. The number of names is the depth the rows count on, so dropping or
        // adding one breaks the lookup of the hero.
        auto chain = [](std::vector<std::string> names, ViewNode leaf) {
            for (auto it = names.rbegin(); it != names.rend(); ++it) {
                leaf = ViewNode{.name = *it, .children = {leaf}};
            }
            return leaf;
        };
        ViewNode panel{.name = "player_skill0" + std::to_string(n)};
        panel.children.push_back(
            chain({"p1", "p2", "p3", "p4", "p5"}, {.name = "icon_skill01", .type = "Icon"}));
        panel.children.push_back(
            chain({"q1", "q2", "q3", "q4", "q5"}, {.name = "icon_skill02", .type = "Icon"}));
        // The buttons and frames are direct children of the panel, while the icons sit deeper.
        // Filling an icon must therefore reach across to nodes in another branch.
        panel.children.push_back({.name = "btn_skill01"});
        panel.children.push_back({.name = "frame01"});
        panel.children.push_back({.name = "btn_skill02"});
        panel.children.push_back({.name = "frame02"});
        // Three wrappers make the panel the fourth ancestor of the reserved mark and its text; the
        // player icon below has four wrappers and so finds it as the fifth.
        panel.children.push_back(
            chain({"r1", "r2", "r3"}, {.name = "icon_skill01_reserved", .type = "ImageView"}));
        panel.children.push_back(
            chain({"s1", "s2", "s3"}, {.name = "icon_skill01_reserved_Text", .type = "Textbox"}));
        panel.children.push_back(chain({"t1", "t2", "t3", "t4"}, {.name = "icon_player", .type = "Icon"}));
        return panel;
    }
    Engine::PointerTo<Game::UINode> Nth(const NodeRef& root, const std::string& panel,
                                        const std::string& name) {
        return NodeOf(NodeOf(root, panel), name);
    }
    // Takes a node already looked up and passes its own view to the handler. The false marks a
    // refresh, not a first load. The ASSERT leaves only this helper, so the calling test runs on
    // after a failure.
    void FillNode(const NodeRef& node) {
        ASSERT_TRUE(node && node->GetView());
        Handler().OnUIViewContentUpdateNeeded(node->GetView()->GetWeakPointer(), false);
    }
};

TEST_F(LaterLettersTest, HeroCapacityButton) {
    NodeRef root = Open({.name = "h", .children = {{.name = "hero_inven_add_btn", .type = "Button"}}});
    struct Case {
        uint32_t extraSlots;
        bool shown;
    };
    // The limit lies between the two cases: 19 extra slots still offer the button and 20 hide it.
    // Both run on the same node, so the second fill has to undo what the first one showed.
    for (const Case& c : {Case{19, true}, Case{20, false}}) {
        User().SetExtraHeroSlotCount(static_cast<uint8_t>(c.extraSlots));
        Fill(root, "hero_inven_add_btn");
        EXPECT_EQ(!IsHidden(root, "hero_inven_add_btn"), c.shown) << c.extraSlots;
    }
}

TEST_F(LaterLettersTest, InventorySortLayouts) {
    // Each layout's root has a name of its own, so finding that name below a row proves which file
    // the row loaded.
    WriteViewTree("ui/sort59.vyu", {.name = "sort59"});
    WriteViewTree("ui/sort60.vyu", {.name = "sort60"});
    WriteViewTree("ux/align/ui_item_align_01.vyu", {.name = "align01"});
    WriteViewTree("ux/align/ui_item_align_02.vyu", {.name = "align02"});
    // The numbers 59 and 60 stand for the two inventory layouts. Sort order 0 must pick 60 and
    // order 2 must pick 59, whereas the item row picks its file by path.
    NameLayout(59, "ui/sort59.vyu");
    NameLayout(60, "ui/sort60.vyu");
    NodeRef root = Open({.name = "inv",
                         .children = {{.name = "inven_align", .type = "ImageView"},
                                      {.name = "item_align", .type = "ImageView"}}});
    struct Case {
        uint8_t order;
        const char* inven;
        const char* item;
    };
    for (const Case& c : {Case{0, "sort60", "align01"}, Case{2, "sort59", "align02"}}) {
        User().GetInventory()->SetSortOrder(c.order);
        Fill(root, "inven_align");
        Fill(root, "item_align");
        // Looks up the row first and then the layout root inside it, so a layout loaded under the
        // other row would not count.
        EXPECT_TRUE(NodeOf(NodeOf(root, "inven_align"), c.inven)) << int(c.order);
        EXPECT_TRUE(NodeOf(NodeOf(root, "item_align"), c.item)) << int(c.order);
    }
}

TEST_F(LaterLettersTest, PriceIconOfTheSelectedShopItem) {
    NodeRef root = Open({.name = "shop", .children = {{.name = "img_price_icon_buy", .type = "ImageView"}}});
    // Tapping the item is what makes it the selected one, and the price row reads that selection,
    // so this has to come before the fill.
    ASSERT_NE(OpenShopAndTap("ui/shop_list.vyu", kGemItem), nullptr);
    Fill(root, "img_price_icon_buy");
    EXPECT_EQ(NodeOf(root, "img_price_icon_buy")->GetView()->GetCutName(), "icon_gem");
    EXPECT_FALSE(IsHidden(root, "img_price_icon_buy"));

    M().SetTimerDuration(1, 100);
    // Nothing left on timer 1 makes the draw free. The icon must disappear although this record
    // holds the same 100 at offset 94 as the gem item before it.
    M().SetTimerRemaining(1, 0);
    ASSERT_NE(OpenShopAndTap("ui/shop_list.vyu", kFreeGacha), nullptr);
    Fill(root, "img_price_icon_buy");
    EXPECT_TRUE(IsHidden(root, "img_price_icon_buy")) << "a free draw shows no price";
}

TEST_F(LaterLettersTest, DeckGroupTabsByLevel) {
    // The tabs start hidden, so one counts as shown only if its fill made it visible. At level 9
    // none appear; at level 20 the first three do and the fourth stays hidden.
    NodeRef root = Open({.name = "tabs",
                         .children = {{.name = "img_deckgroup_01", .type = "RadioButton", .hidden = true},
                                      {.name = "img_deckgroup_02", .type = "RadioButton", .hidden = true},
                                      {.name = "img_deckgroup_03", .type = "RadioButton", .hidden = true},
                                      {.name = "img_deckgroup_04", .type = "RadioButton", .hidden = true}}});
    struct Case {
        int16_t level;
        std::vector<std::string> shown;
    };
    // Deck indexes count from 0, so index 1 belongs to img_deckgroup_02. That tab must be checked
    // at both levels, even at level 9 where it is hidden.
    User().SetCurrentDeckIndex(1);
    for (const Case& c :
         {Case{9, {}}, Case{20, {"img_deckgroup_01", "img_deckgroup_02", "img_deckgroup_03"}}}) {
        User().SetLevel(c.level);
        for (const char* tab :
             {"img_deckgroup_01", "img_deckgroup_02", "img_deckgroup_03", "img_deckgroup_04"}) {
            Fill(root, tab);
        }
        EXPECT_EQ(ShownChildren(NodeOf(root, "tabs")), c.shown) << c.level;
        EXPECT_TRUE(NodeOf(root, "img_deckgroup_02")->HasFlag(Game::UINode::kFlagChecked)) << c.level;
    }
}

TEST_F(LaterLettersTest, VipGauge) {
    NodeRef root = Open({.name = "vip",
                         .children = {{.name = "img_vip_grade_gauge", .type = "BarGauge"},
                                      {.name = "img_vip_grade_gauge_over", .type = "ImageView"}}});
    struct Case {
        uint8_t grade;
        uint64_t amount;
        bool gaugeShown;
        float value;
        bool over;
    };
    // At grade 3 the gauge measures against the next grade: 2,000 of 4,000 is 0.5. Grade 10 has no
    // next grade, so the gauge is hidden and the "over" picture takes its place. The 0.5 expected
    // there is the value left by the first case, since the fill does not write the hidden gauge.
    for (const Case& c : {Case{3, 2000, true, 0.5f, false}, Case{10, 99999, false, 0.5f, true}}) {
        User().SetVipGrade(c.grade);
        User().GetInventory()->SetVipGradeCount(c.amount);
        Fill(root, "img_vip_grade_gauge");
        Fill(root, "img_vip_grade_gauge_over");
        EXPECT_EQ(!IsHidden(root, "img_vip_grade_gauge"), c.gaugeShown) << int(c.grade);
        EXPECT_FLOAT_EQ(ViewAt<Game::UIBarGauge>(root, "img_vip_grade_gauge")->GetValue(), c.value)
            << int(c.grade);
        EXPECT_EQ(!IsHidden(root, "img_vip_grade_gauge_over"), c.over) << int(c.grade);
    }
}

TEST_F(LaterLettersTest, HeroPortraitLoadsOnlyOnLoad) {
    GCHero* hero = MakeHero(21, kKnight);
    NodeRef root = Open({.name = "p",
                         .children = {{.name = "list", .type = "Hero Card Vertical ScrollView"},
                                      {.name = "hero_00", .type = "Hero Card Portrait"}}});
    // The portrait has no hero of its own and takes the one selected in the list, so the selection
    // must be made before the fills.
    ViewAt<Game::UIHeroCardVerticalScrollView>(root, "list")->SetSelectedHero(hero, 0);
    auto* portrait = ViewAt<Game::UIHeroCardPortrait>(root, "hero_00");
    ASSERT_NE(portrait, nullptr);
    Fill(root, "hero_00", false);
    // The count is still 0 after opening and one refresh, and only the fill marked as a load
    // raises it. Resetting the character on every refresh would load it again each time.
    EXPECT_EQ(portrait->GetCharacterResetCount(), 0);
    Fill(root, "hero_00", true);
    EXPECT_EQ(portrait->GetCharacterResetCount(), 1);
    EXPECT_EQ(portrait->GetHeroId(), static_cast<int>(kKnight));
}

TEST_F(LaterLettersTest, FallenHeroDimsItsPanel) {
    GCHero* knight = MakeHero(31, kKnight);
    SetDeck({knight});
    NodeRef root = Open({.name = "battle", .children = {SkillPanel(1)}});
    NodeRef icon = NodeOf(root, "icon_skill01");
    NodeRef panel = NodeOf(root, "player_skill01");
    struct Case {
        uint8_t state;
        float darkness;
    };
    // The fallen state 2 comes first and darkens the icon to 0.8; state 1 must then bring it back
    // to 0. In the other order the 0 could simply be the icon's starting value.
    for (const Case& c : {Case{2, 0.8f}, Case{1, 0.0f}}) {
        knight->SetHeroState(c.state);
        FillNode(icon);
        EXPECT_FLOAT_EQ(ViewAt<Game::UIIcon>(panel, "icon_skill01")->GetDarkness(), c.darkness)
            << int(c.state);
    }
    EXPECT_EQ(ViewAt<Game::UIIcon>(root, "icon_skill01")->GetIcon(), 21);
}

TEST_F(LaterLettersTest, PanelOneLevelOffFindsNoHero) {
    GCHero* knight = MakeHero(32, kKnight);
    SetDeck({knight});
    // The icon one level deeper than its panel's depth: its sixth ancestor is not a panel.
    ViewNode panel = SkillPanel(1);
    // Puts one more level between the panel and p1, so the sixth ancestor is "extra" and the panel
    // is the seventh. The hero is in state 2, so a lookup that searched further up would darken
    // the icon to 0.8.
    panel.children[0] = {.name = "extra", .children = {panel.children[0]}};
    NodeRef root = Open({.name = "battle", .children = {panel}});
    knight->SetHeroState(2);
    FillNode(NodeOf(root, "icon_skill01"));
    EXPECT_FLOAT_EQ(ViewAt<Game::UIIcon>(root, "icon_skill01")->GetDarkness(), 0.0f);
}

TEST_F(LaterLettersTest, SecondSkillMissingHidesItsTriple) {
    GCHero* mage = MakeHero(33, kMage);
    SetDeck({mage});
    NodeRef root = Open({.name = "battle", .children = {SkillPanel(1)}});
    // Only the second icon is filled, yet its button and frame must hide with it. The first
    // skill's button stays visible, so the fill keeps to its own triple.
    FillNode(NodeOf(root, "icon_skill02"));
    EXPECT_EQ(ViewAt<Game::UIIcon>(root, "icon_skill02")->GetIcon(), 0);
    EXPECT_TRUE(IsHidden(root, "btn_skill02"));
    EXPECT_TRUE(IsHidden(root, "frame02"));
    EXPECT_FALSE(IsHidden(root, "btn_skill01"));
}

TEST_F(LaterLettersTest, ReservedSkillShowsItsQueuePlace) {
    GCHero* knight = MakeHero(34, kKnight);
    SetDeck({knight});
    NodeRef root = Open({.name = "battle", .children = {SkillPanel(1)}});
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    // The game state is reached through a shared instance, so the queue is emptied first; an older
    // reservation would shift the place expected below.
    game->ClearReservedSkills();
    // Another hero's skill takes place 1, so the knight, uid 34, gets place 2. The text counts
    // from 1 and covers the whole queue, not just this hero's entries.
    game->ReserveSkill(99, 500, 5);
    game->ReserveSkill(34, kSlash, 5);
    FillNode(NodeOf(root, "icon_skill01_reserved"));
    FillNode(NodeOf(root, "icon_skill01_reserved_Text"));
    EXPECT_FALSE(IsHidden(root, "icon_skill01_reserved"));
    EXPECT_EQ(TextOf(root, "icon_skill01_reserved_Text"), "2");
    // With nothing reserved both the mark and its text must hide, after having been shown by the
    // fills above.
    game->ClearReservedSkills();
    FillNode(NodeOf(root, "icon_skill01_reserved"));
    FillNode(NodeOf(root, "icon_skill01_reserved_Text"));
    EXPECT_TRUE(IsHidden(root, "icon_skill01_reserved"));
    EXPECT_TRUE(IsHidden(root, "icon_skill01_reserved_Text"));
}

TEST_F(LaterLettersTest, EntryKeysAndMarkers) {
    ViewNode tree{.name = "main"};
    for (int k = 1; k <= 7; ++k) {
        tree.children.push_back({.name = "key_0" + std::to_string(k), .type = "ImageView"});
    }
    for (const char* name : {"max_stamina", "max_gold", "max_zem"}) {
        tree.children.push_back({.name = name, .type = "Icon"});
    }
    NodeRef root = Open(tree);
    struct Case {
        int16_t stamina;
        uint64_t gold;
        std::vector<std::string> shownKeys;
        bool fullStamina;
        bool fullGold;
    };
    // Key k is shown from stamina k on, so 3 shows three keys and 999 all seven. The full marks
    // begin at 1,000 stamina and 10,000,000 gold, each tested one below and exactly at the limit.
    // The amounts fall and rise again, so the same nodes are hidden and shown in both directions.
    const Case cases[] = {
        {3, 9999999, {"key_01", "key_02", "key_03"}, false, false},
        {0, 10000000, {}, false, true},
        {999, 0, {"key_01", "key_02", "key_03", "key_04", "key_05", "key_06", "key_07"}, false, false},
        {1000, 0, {"key_01", "key_02", "key_03", "key_04", "key_05", "key_06", "key_07"}, true, false},
    };
    for (const Case& c : cases) {
        User().SetStamina(c.stamina);
        User().GetInventory()->SetGold(c.gold);
        std::vector<std::string> shown;
        for (int k = 1; k <= 7; ++k) {
            const std::string key = "key_0" + std::to_string(k);
            Fill(root, key);
            if (!IsHidden(root, key)) {
                shown.push_back(key);
            }
        }
        Fill(root, "max_stamina");
        Fill(root, "max_gold");
        EXPECT_EQ(shown, c.shownKeys) << c.stamina;
        EXPECT_EQ(!IsHidden(root, "max_stamina"), c.fullStamina) << c.stamina;
        EXPECT_EQ(!IsHidden(root, "max_gold"), c.fullGold) << c.gold;
    }
}

TEST_F(LaterLettersTest, NoProfilePictureInTestSignIn) {
    NodeRef root = Open(
        {.name = "main", .children = {{.name = "main_ondri_profile_icon", .type = "Ondri Profile Icon"}}});
    struct Case {
        bool testSignIn;
        uint8_t options;
        bool shown;
    };
    // The picture needs option bit 0x02 and no test sign-in. The first case sets the bit as well,
    // which shows that test sign-in wins over the option.
    for (const Case& c : {Case{true, 0x02, false}, Case{false, 0x00, false}, Case{false, 0x02, true}}) {
        M().SetTestSignInMode(c.testSignIn);
        User().SetOptionFlags(c.options);
        Fill(root, "main_ondri_profile_icon");
        EXPECT_EQ(!IsHidden(root, "main_ondri_profile_icon"), c.shown) << c.testSignIn << int(c.options);
    }
}

TEST_F(LaterLettersTest, SkipCommentByStageCost) {
    NodeRef root = Open({.name = "skip", .children = {{.name = "msg_skip_comment", .type = "Textbox"}}});
    struct Case {
        uint32_t stage;
        const char* text;
    };
    // Costs 2 and 3 and stage 0 give the second text. Cost 1 gives the first, and so does 9999, a
    // stage that has no record here. The order makes the text change once, from "two" to "one".
    for (const Case& c : {Case{kDearStage, "two"}, Case{kDearerStage, "two"}, Case{0, "two"},
                          Case{kCheapStage, "one"}, Case{9999, "one"}}) {
        M().SetSelectedStageId(c.stage);
        Fill(root, "msg_skip_comment");
        EXPECT_EQ(TextOf(root, "msg_skip_comment"), c.text) << c.stage;
    }
}

TEST_F(LaterLettersTest, LuckyMimicAlwaysHidden) {
    const char* const rows[] = {"lucky_mimic_ready_mode", "lucky_mimic_charge_timer",
                                "lucky_mimic_reward_btn", "lucky_mimic_remain_count", "lucky_mimic_buy"};
    ViewNode tree{.name = "lucky"};
    for (const char* row : rows) {
        tree.children.push_back({.name = row, .type = "ImageView"});
    }
    NodeRef root = Open(tree);
    // A count of 5 gives the rows something to show, so their hiding cannot be put down to an
    // empty count.
    User().SetMimicCount(5);
    for (const char* row : rows) {
        Fill(root, row);
        EXPECT_TRUE(IsHidden(root, row)) << row;
    }
}

} // namespace
