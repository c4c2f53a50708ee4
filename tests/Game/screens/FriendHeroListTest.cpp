// A visited friend's heroes in a started game: the list and its cards are layouts opened in the scene, the
// hero views are the server's 44-byte records in the friend state, heroes, items, skills and costumes come
// from the master-data writer, and the first hero reaches the information panel through the task queue.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/screens/UIIcon.h"
#include "Game/social/Friend.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/Game/ui/content/ContentFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {
namespace FriendHeroTests {

using ContentTests::NodeRef;
using ManagerViewsTests::ViewNode;

// The two heroes differ on purpose: the knight's template names skills and model 7, the mage's has
// no skills and model 8. Both must be in the master data before a record with either id is
// rebuilt, so StartFriends adds them first.
constexpr uint32_t kKnight = 601; // physical attack
constexpr uint32_t kMage = 602;   // magic attack

// Test-side description of one hero record. The defaults give a level 5 knight without costume or
// items, so a case names just the fields it is about; items and levels are parallel arrays, one
// entry per equipment slot.
struct FriendView {
    uint32_t hero = kKnight;
    int16_t level = 5;
    int8_t enchant = 0;
    int8_t flags = 0;
    uint32_t costume = 0;
    std::array<uint32_t, 6> items = {};
    std::array<int8_t, 6> levels = {};
};

// Packs a view through the record's own setters, so the tests never spell out the byte layout. The
// third argument of Set stays 0 for all records, and slots count from 0 here, unlike in Reference.
GPPacketDataDeckHero Record(const FriendView& v) {
    GPPacketDataDeckHero record;
    record.Set(v.hero, v.level, 0, v.enchant, v.flags, v.costume);
    for (int i = 0; i < 6; ++i) {
        record.SetValue(i, v.items[static_cast<size_t>(i)]);
        record.SetByte(i, v.levels[static_cast<size_t>(i)]);
    }
    return record;
}

// Yields the raw form that the friend state stores and the packet carries. The array size sets how
// much is copied, so the record has to expose at least 44 bytes.
std::array<uint8_t, 44> Bytes(const FriendView& v) {
    const GPPacketDataDeckHero record = Record(v);
    std::array<uint8_t, 44> bytes{};
    std::memcpy(bytes.data(), record.GetBytes(), bytes.size());
    return bytes;
}

// Builds one card with the node names the fill looks up. The marks and weapon images start hidden,
// so finding one visible proves that the fill showed it. The type strings decide which view class
// a node gets, and the tests cast to those classes.
ViewNode Card(const std::string& name) {
    ViewNode card{.name = name, .type = "Hero Card", .children = {{.name = "btn_card", .type = "Button"}}};
    for (const char* plain :
         {"card_real_enchant_00", "card_real_enchant_01", "card_real_enchant_02", "card_new", "img_staff",
          "img_sword", "img_hero_limit_level", "txt_attack", "txt_magic"}) {
        card.children.push_back({.name = plain, .hidden = true});
    }
    for (const char* icon : {"custom_equip_icon1_item", "custom_equip_icon2_item", "custom_equip_icon3_item",
                             "custom_equip_icon4_item", "custom_act_skill_icon1", "custom_act_skill_icon2",
                             "custom_pas_skill_icon1"}) {
        card.children.push_back({.name = icon, .type = "Icon"});
    }
    for (const char* text :
         {"card_hero_level", "txt_card_level_max", "txt_card_exp_per", "txt_str_point", "txt_card_jobname",
          "txt_dps_count", "txt_dps_count_add", "txt_dfs_count", "txt_dfs_count_add", "txt_hp_count",
          "txt_hp_count_add", "txt_active_count", "txt_active_count_add", "txt_hero_limit_level"}) {
        card.children.push_back({.name = text, .type = "Textbox"});
    }
    card.children.push_back({.name = "bar_card_exp", .type = "BarGauge"});
    card.children.push_back({.name = "render_3d", .type = "Hero Card Portrait"});
    card.children.push_back({.name = "img_card_type", .type = "ImageView"});
    card.children.push_back({.name = "icon_job", .type = "ImageView"});
    return card;
}

class FriendHeroListTest : public ContentTests::ContentGame {
protected:
    // Adds all templates before StartWithData starts the game with them. The value at 281 is the
    // model number the portrait reads back. Skill 8003 is named by the knight but never added,
    // which covers a skill id that finds no template.
    void StartFriends() {
        m_master.Add(5)
            .U32(0, kKnight)
            .Text(8, "Knight")
            .U8(170, 3)
            .U32(172, 120)
            .U32(180, 40)
            .U32(184, 900)
            .U32(218, 100)
            .U32(257, 8003)
            .U32(269, 8001)
            .U32(273, 8002)
            .I16(281, 7);
        m_master.Add(5).U32(0, kMage).Text(8, "Mage").U8(170, 2).U32(176, 90).U32(184, 700).I16(281, 8);
        AddSkill(8001, 11);
        AddSkill(8002, 12);
        AddItem({.id = 701, .name = "sword", .grade = 1, .type = 3, .attack = 100});
        AddItem({.id = 702, .name = "mail", .grade = 2, .type = 3, .defence = 30, .maxHp = 200});
        // The five values after the id come out in the card texts as health, physical attack,
        // magic attack, defence and speed: 801 is expected to add 11, 22 or 33, 44 and 55. Costume
        // 802 has just a magic attack of 7.
        AddCostume(801, 11, 22, 33, 44, 55);
        AddCostume(802, 0, 0, 7, 0, 0);
        StartWithData();
    }

    // The friend village: the list, its scroll bar with a thumb on a track 5 units high, and the panel.
    Game::UIHeroCardVerticalScrollViewFriend* OpenVillage(bool withRowLayout = true,
                                                          std::vector<ViewNode> cards = {}) {
        // An empty list stands for the normal row of three cards, so a caller can't ask for a row
        // without cards this way.
        if (cards.empty()) {
            cards = {Card("card_1"), Card("card_2"), Card("card_3")};
        }
        // The row file has to exist before SetUIFileToNode names it below, and the scene must be
        // open by then because the list node is found by name.
        if (withRowLayout) {
            WriteViewTree("ui/friend_hero_row.vyu", {.name = "row", .children = cards});
        }
        m_root = Open(
            {.name = "friend_village",
             .children = {{.name = "friend_hero_deck_list", .type = "Hero Card Vertical ScrollView Friend"},
                          {.name = "scrollbar_hero", .children = {{.name = "hide_scroll_bar"}}},
                          {.name = "friend_hero_info",
                           .children = {{.name = "num_lvl", .type = "Textbox"},
                                        {.name = "num_attack", .type = "Textbox"}}}}});
        // The thumb's height at load time is the track length that later thumb sizes are worked
        // out from, so it is set before OnUINodeLoaded runs.
        NodeOf(m_root, "hide_scroll_bar")->SetRect(Game::UIRect(4.0f, 2.5f, 0.2f, 5.0f));
        if (withRowLayout) {
            Game::Action::SetUIFileToNode("ui/friend_hero_row.vyu", "friend_hero_deck_list");
        }
        // Called by hand once the thumb rectangle and the row layout are in place, since the
        // list's load step is what the tests start from.
        NodeOf(m_root, "friend_hero_deck_list")->GetView()->OnUINodeLoaded();
        return ViewAt<Game::UIHeroCardVerticalScrollViewFriend>(m_root, "friend_hero_deck_list");
    }

    // A visit: the friend-village visit play is current and its village open.
    void StartVisit() {
        // The game must be running before a play can be installed, and the village opens last so
        // that the packet handler finds both the play and the list.
        StartFriends();
        TestPlays::InstallCurrentPlay(2);
        OpenVillage();
    }
    // The packet, its header written here, received from the game server and handled.
    void Deliver(uint16_t id, std::vector<uint8_t> packet) {
        // Size and id go in low byte first. A 222-byte answer with id 2981 starts DE 00 A5 0B. The
        // packet is taken by value because its first four bytes are overwritten, so it must hold
        // at least four.
        packet[0] = static_cast<uint8_t>(packet.size());
        packet[1] = static_cast<uint8_t>(packet.size() >> 8);
        packet[2] = static_cast<uint8_t>(id & 0xFF);
        packet[3] = static_cast<uint8_t>(id >> 8);
        // A failed assertion returns from Deliver alone, not from the calling test; a caller that
        // must stop wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.data(), static_cast<int>(packet.size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
    }
    // The hero views answer, its header left to Deliver: the count at 42, the 44-byte views from 46.
    static std::vector<uint8_t> HeroViewsPacket(const std::vector<FriendView>& views) {
        // Bytes that aren't written stay 0. The count is a single byte, so this helper can
        // describe at most 255 views; four views make 46 + 176 = 222 bytes.
        std::vector<uint8_t> packet(46 + 44 * views.size(), 0);
        packet[42] = static_cast<uint8_t>(views.size());
        for (size_t i = 0; i < views.size(); ++i) {
            const std::array<uint8_t, 44> bytes = Bytes(views[i]);
            std::memcpy(packet.data() + 46 + 44 * i, bytes.data(), bytes.size());
        }
        return packet;
    }

    Game::Friend& Friends() { return M().GetFriendState(); }
    // Replaces the views directly, without a packet, without sorting and without touching
    // heroViewsLoaded. The order given here is therefore the slot order that FillFriendHeroes
    // shows.
    void SetViews(const std::vector<FriendView>& views) {
        Friends().heroViews.clear();
        for (const FriendView& v : views) {
            Friends().heroViews.push_back(Bytes(v));
        }
    }
    // Takes a snapshot of the list's current children. A later fill can add or drop rows, so call
    // it again after each fill instead of keeping the result.
    std::vector<NodeRef> Rows() {
        std::vector<NodeRef> rows;
        for (NodeRef& row : NodeOf(m_root, "friend_hero_deck_list")->GetChildren()) {
            rows.push_back(row);
        }
        return rows;
    }
    // Columns count from 1, as in the card names. The result is used without a null check, so ask
    // just for columns the row layout has.
    static NodeRef CardOf(const NodeRef& row, int column) {
        return row->FindNode("card_" + std::to_string(column), true);
    }

    // The hero the card should show, made by the same data-model calls.
    static void Reference(const FriendView& v, GCHero& hero) {
        // Works out the expected stats without going through the list's own BuildFriendHero. The
        // hero id must have a template, because its model number is read without a check. Base
        // stats are set first and the equipment is put on top of them.
        const GPMDBManager& mdb = GPMDBManager::GetInstance();
        const GPMDBHeroTemplateS* heroTemplate = mdb.FindHeroTemplate(v.hero);
        hero.Reset();
        hero.Init(v.hero, 1, v.level, 0, static_cast<uint8_t>(v.enchant), 0, 0, 0, heroTemplate);
        hero.SetCostumeID(v.costume);
        hero.SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
        hero.InitStatsFromTemplate(heroTemplate, 1.0f);
        for (int slot = 1; slot <= 6; ++slot) {
            // Equip slots run from 1 to 6 while the arrays run from 0 to 5. An id without a
            // template, such as 0 or 9999, leaves its slot empty.
            if (const GPMDBItemTemplate* item =
                    mdb.FindItemTemplate(v.items[static_cast<size_t>(slot - 1)])) {
                hero.Equip(slot, nullptr, item, heroTemplate, true,
                           static_cast<uint8_t>(v.levels[static_cast<size_t>(slot - 1)]));
            }
        }
    }

    // Root of the scene from the latest OpenVillage call; a second call in the same test replaces
    // it. Probe cards opened on their own don't change it.
    NodeRef m_root;
};

// Rebuilds a hero from its record, fills a lone card and compares the texts with a reference hero
// plus the costume's bonuses. No list or panel takes part in the checks, so a failure points at
// the build or the fill.
TEST_F(FriendHeroListTest, ACardShowsTheRebuiltHeroWithCostumeBonusesInItsTexts) {
    StartFriends();
    OpenVillage();
    // Covers the equipment paths in one hero: the same sword in the first and last slot at levels
    // 2 and 4, a second item, empty slots and the unknown id 9999, which must be skipped.
    const FriendView sworded{.level = 12,
                             .enchant = 3,
                             .costume = 801,
                             .items = {701, 702, 0, 9999, 0, 701},
                             .levels = {2, 1, 0, 0, 0, 4}};
    const FriendView plain{.hero = kMage, .level = 1, .costume = 802};
    const FriendView bare{.level = 41};
    struct Case {
        // The bonuses are kept apart from the reference stats because they show up in the card's
        // texts, not in the hero's own numbers.
        const char* what;
        FriendView view;
        int attackBonus, defenceBonus, hpBonus, speedBonus;
        bool staff;
    };
    // Costume 801 has 22 physical and 33 magic attack, and 22 is expected, so the two are not
    // summed. Costume 802 has 0 physical, so its magic 7 is used. Levels 41 and 0 check both ends
    // of the level table.
    const Case cases[] = {
        {"physical bonus wins over magic", sworded, 22, 44, 11, 55, false},
        {"magic bonus when physical is 0", plain, 7, 0, 0, 0, true},
        {"no costume, level above the table", bare, 0, 0, 0, 0, false},
        {"level 0, below the table", FriendView{.level = 0}, 0, 0, 0, 0, false},
    };
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GCHero hero;
        const GPPacketDataDeckHero record = Record(c.view);
        // The hero is a local object. Comparing the pool's map size and allocation count before
        // and after shows that building and filling neither register nor allocate a pooled hero.
        const size_t poolBefore = GCHeroPool::GetInstance().GetMap().size();
        const int32_t allocatedBefore = GCHeroPool::GetInstance().GetAllocatedCount();
        Game::UIHeroCardVerticalScrollViewFriend::BuildFriendHero(record, mdb.FindHeroTemplate(c.view.hero),
                                                                  hero);
        // A new card for each case, so that no text or visibility left by the previous hero can
        // satisfy a check.
        const NodeRef probe = NodeOf(Open({.name = "card_host", .children = {Card("probe")}}), "probe");
        Game::UIHeroCardVerticalScrollViewFriend::FillFriendHeroCard(probe, record, hero,
                                                                     mdb.FindHeroTemplate(c.view.hero));
        EXPECT_EQ(GCHeroPool::GetInstance().GetMap().size(), poolBefore);
        EXPECT_EQ(GCHeroPool::GetInstance().GetAllocatedCount(), allocatedBefore);
        EXPECT_EQ(hero.GetUID(), 0u);

        GCHero ref;
        Reference(c.view, ref);
        // Checked without the bonus: the hero equals the reference, and the costume's share is
        // added when the text is written.
        EXPECT_EQ(hero.GetAttack(), ref.GetAttack());
        EXPECT_EQ(hero.GetMaxHP(), ref.GetMaxHP());
        // The bonus goes into both numbers, the total and the part in brackets. With costume 801
        // the first is the hero's attack + 22 and the second the item attack + 22.
        EXPECT_EQ(TextOf(probe, "txt_dps_count"), std::to_string(ref.GetAttack() + c.attackBonus));
        EXPECT_EQ(TextOf(probe, "txt_dps_count_add"),
                  "(+" + std::to_string(ref.GetItemAttack() + c.attackBonus) + ")");
        EXPECT_EQ(TextOf(probe, "txt_dfs_count"), std::to_string(ref.GetDefence() + c.defenceBonus));
        EXPECT_EQ(TextOf(probe, "txt_dfs_count_add"),
                  "(+" + std::to_string(ref.GetItemDefence() + c.defenceBonus) + ")");
        EXPECT_EQ(TextOf(probe, "txt_hp_count"), std::to_string(ref.GetMaxHP() + c.hpBonus));
        EXPECT_EQ(TextOf(probe, "txt_hp_count_add"),
                  "(+" + std::to_string(ref.GetItemMaxHP() + c.hpBonus) + ")");
        EXPECT_EQ(TextOf(probe, "txt_active_count"), std::to_string(ref.GetAttackSpeed() + c.speedBonus));
        EXPECT_EQ(TextOf(probe, "txt_active_count_add"),
                  "(+" + std::to_string(ref.GetItemAttackSpeed() + c.speedBonus) + ")");
        // The level is shown as received, not clamped: the level 41 hero reads 41 beside a maximum
        // of /30, and the level 0 hero reads 0.
        EXPECT_EQ(TextOf(probe, "card_hero_level"), std::to_string(c.view.level));
        EXPECT_EQ(TextOf(probe, "txt_card_level_max"), "/30");
        EXPECT_EQ(TextOf(probe, "txt_card_exp_per"), "0%");
        EXPECT_FLOAT_EQ(ViewAt<Game::UIBarGauge>(probe, "bar_card_exp")->GetValue(), 0.0f);
        EXPECT_EQ(TextOf(probe, "txt_str_point"), "0/100");
        EXPECT_EQ(TextOf(probe, "txt_card_jobname"), "Warrior");
        // Staff and magic label belong to the mage, sword and attack label to the knight. All four
        // start hidden, so the fill has to show the right pair.
        EXPECT_EQ(IsHidden(probe, "img_staff"), !c.staff);
        EXPECT_EQ(IsHidden(probe, "img_sword"), c.staff);
        EXPECT_EQ(IsHidden(probe, "txt_attack"), c.staff);
        EXPECT_EQ(IsHidden(probe, "txt_magic"), !c.staff);
        EXPECT_TRUE(IsHidden(probe, "card_new"));
        EXPECT_TRUE(IsHidden(probe, "img_hero_limit_level"));
        for (int i = 1; i <= 4; ++i) {
            // Icon 0 is expected in all cases, including the sworded knight who has 701 and 702 in
            // his first two slots.
            EXPECT_EQ(
                ViewAt<Game::UIIcon>(probe, "custom_equip_icon" + std::to_string(i) + "_item")->GetIcon(), 0);
        }
        const bool knight = c.view.hero == kKnight;
        // 11 and 12 are the icons given to skills 8001 and 8002. The mage's template names no
        // skill, so her icons stay 0.
        EXPECT_EQ(ViewAt<Game::UIIcon>(probe, "custom_act_skill_icon1")->GetIcon(), knight ? 11 : 0);
        EXPECT_EQ(ViewAt<Game::UIIcon>(probe, "custom_act_skill_icon2")->GetIcon(), knight ? 12 : 0);
        EXPECT_EQ(ViewAt<Game::UIIcon>(probe, "custom_pas_skill_icon1")->GetIcon(), 0);
        auto* portrait = ViewAt<Game::UIHeroCardPortrait>(probe, "render_3d");
        EXPECT_EQ(portrait->GetModelId(), knight ? 7 : 8);
        EXPECT_EQ(portrait->GetCostumeId(), static_cast<int>(c.view.costume));
    }
}

// Checks the two small pictures that depend on record fields alone, then the rule that a portrait
// keeps the character it already shows.
TEST_F(FriendHeroListTest, MarksFollowTheRealEnchantBitsAndTheCutFollowsTheEnchant) {
    StartFriends();
    struct Case {
        int8_t flags;
        int8_t enchant;
        const char* mark;
        const char* cut;
    };
    // The mark counts the set bits among 0x10 and 0x20: either one gives 01, both give 02. 0xCF
    // sets all the other bits and must still give 00. The cut name is a fixed icon_card_str_0
    // followed by the enchant, so 12 becomes 012 and is not padded.
    const Case cases[] = {
        {0x00, 0, "card_real_enchant_00", "icon_card_str_00"},
        {0x10, 3, "card_real_enchant_01", "icon_card_str_03"},
        {0x20, 12, "card_real_enchant_01", "icon_card_str_012"},
        {0x30, 1, "card_real_enchant_02", "icon_card_str_01"},
        {static_cast<int8_t>(0xCF), 0, "card_real_enchant_00", "icon_card_str_00"},
    };
    const GPMDBHeroTemplateS* knight = GPMDBManager::GetInstance().FindHeroTemplate(kKnight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const NodeRef probe = NodeOf(Open({.name = "card_host", .children = {Card("probe")}}), "probe");
        const GPPacketDataDeckHero record = Record({.enchant = c.enchant, .flags = c.flags});
        GCHero hero;
        Game::UIHeroCardVerticalScrollViewFriend::BuildFriendHero(record, knight, hero);
        Game::UIHeroCardVerticalScrollViewFriend::FillFriendHeroCard(probe, record, hero, knight);
        for (const char* mark : {"card_real_enchant_00", "card_real_enchant_01", "card_real_enchant_02"}) {
            // Exactly one of the three marks may be visible, so the two others are checked as well
            // as the expected one.
            EXPECT_EQ(IsHidden(probe, mark), std::string(mark) != c.mark) << mark;
        }
        EXPECT_EQ(ViewAt<Game::UIView>(probe, "img_card_type")->GetCutName(), c.cut);
    }
    // A portrait already showing the model keeps its character, whatever the costume.
    const NodeRef probe = NodeOf(Open({.name = "card_host", .children = {Card("probe")}}), "probe");
    auto* portrait = ViewAt<Game::UIHeroCardPortrait>(probe, "render_3d");
    // Model 7 is the knight's own, so the fill finds the portrait already right. Costume 0 set
    // here must survive although the record asks for 801.
    portrait->SetHeroModel(kKnight, 7, 0, 9);
    const GPPacketDataDeckHero dressed = Record({.costume = 801});
    GCHero hero;
    Game::UIHeroCardVerticalScrollViewFriend::BuildFriendHero(dressed, knight, hero);
    Game::UIHeroCardVerticalScrollViewFriend::FillFriendHeroCard(probe, dressed, hero, knight);
    EXPECT_EQ(portrait->GetCostumeId(), 0);
}

TEST_F(FriendHeroListTest, RowsOfThreeAndTheFirstHeroInThePanel) {
    StartFriends();
    auto* list = OpenVillage();
    ASSERT_NE(list, nullptr);
    // The layout load fills nothing and hides the bar.
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(IsHidden(m_root, "scrollbar_hero"));

    SetViews({{.level = 9}});
    list->FillFriendHeroes();
    ASSERT_EQ(Rows().size(), 1u);
    // Unused cards of a row stay in the tree and are hidden, so a row has three cards whatever the
    // number of heroes.
    EXPECT_FALSE(CardOf(Rows()[0], 1)->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_TRUE(CardOf(Rows()[0], 2)->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_TRUE(CardOf(Rows()[0], 3)->HasFlag(Game::UINode::kFlagHidden));
    // The panel fills on the next task-queue run.
    EXPECT_EQ(TextOf(m_root, "num_lvl"), "");
    // The fill queues the first hero for the panel instead of writing it at once, which is why the
    // text is still empty before this frame.
    RunFrames(1);
    EXPECT_EQ(TextOf(m_root, "num_lvl"), "9");

    struct Case {
        size_t views;
        size_t rows;
        int hiddenInLastRow;
    };
    // Rows are the views divided by 3, rounded up, and the rest of the last row is hidden: 100
    // views need 34 rows with 102 cards, so 2 are hidden. Going from 100 to 2 also checks that
    // surplus rows are removed.
    for (const Case& c : {Case{3, 1, 0}, Case{4, 2, 2}, Case{100, 34, 2}, Case{2, 1, 1}}) {
        SCOPED_TRACE(c.views);
        std::vector<FriendView> views(c.views, FriendView{});
        SetViews(views);
        list->FillFriendHeroes();
        ASSERT_EQ(Rows().size(), c.rows);
        int hidden = 0;
        for (int column = 1; column <= 3; ++column) {
            hidden += CardOf(Rows().back(), column)->HasFlag(Game::UINode::kFlagHidden) ? 1 : 0;
        }
        EXPECT_EQ(hidden, c.hiddenInLastRow);
        // The thumb is the track divided by the rows, but at least 0.4: two rows give 2.5, while
        // 34 rows would give about 0.15 and are raised to 0.4. The last case expects 5 again, so
        // the size must come from the track, not from the shrunken thumb.
        EXPECT_FLOAT_EQ(list->GetThumb()->GetRect().height,
                        std::max(0.4f, 5.0f / static_cast<float>(c.rows)));
        EXPECT_FLOAT_EQ(list->GetScrollOffsetY(), 0.0f);
    }
    // Fewer views reuse the first rows in order.
    std::vector<Game::UINode*> firstRows;
    // Keeps node addresses to compare identity, not content. The loop above ended with two views,
    // so there is one row here and index 0 is the one valid entry.
    for (const NodeRef& row : Rows()) {
        firstRows.push_back(row.Get());
    }
    SetViews(std::vector<FriendView>(5, FriendView{}));
    list->FillFriendHeroes();
    ASSERT_EQ(Rows().size(), 2u);
    SetViews(std::vector<FriendView>(7, FriendView{}));
    list->FillFriendHeroes();
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[0].Get(), firstRows[0]);

    // No views: the rows go, the offset and the thumb stay.
    list->SetScrollOffset(false, true, 0.0f, 0.75f);
    // Read after the offset was changed, so the later comparison covers the empty fill alone.
    const float thumb = list->GetThumb()->GetRect().height;
    SetViews({});
    list->FillFriendHeroes();
    EXPECT_TRUE(Rows().empty());
    EXPECT_FLOAT_EQ(list->GetScrollOffsetY(), 0.75f);
    EXPECT_FLOAT_EQ(list->GetThumb()->GetRect().height, thumb);
    // Content requests leave the list alone.
    list->UpdateContent();
    EXPECT_TRUE(Rows().empty());
}

// A row layout without its middle card holds two heroes a row; the list builds one row more than three to a
// row would need, so no hero goes unshown until that row is used up too.
TEST_F(FriendHeroListTest, ARowLayoutLackingACardGetsOneMoreRow) {
    StartFriends();
    // Leaving out card_2 keeps the names of the outer cards, so the columns to look up are 1 and
    // 3, not 1 and 2.
    auto* list = OpenVillage(true, {Card("card_1"), Card("card_3")});
    ASSERT_NE(list, nullptr);
    struct Case {
        int views;
        size_t rows;
        int shown;
    };
    // The row count is that of a three-card row plus one: 5 views give 2 + 1 = 3 rows with room
    // for 6. For 9 views, 3 + 1 = 4 rows hold 8, so the ninth hero has no card.
    for (const Case& c : {Case{3, 2, 3}, Case{5, 3, 5}, Case{9, 4, 8}}) {
        SCOPED_TRACE(c.views);
        std::vector<FriendView> views;
        for (int i = 0; i < c.views; ++i) {
            // Levels run 1, 2, 3 and so on, which makes the level text tell which view a card
            // shows.
            views.push_back({.level = static_cast<int16_t>(i + 1)});
        }
        SetViews(views);
        list->FillFriendHeroes();
        ASSERT_EQ(Rows().size(), c.rows);
        int shown = 0;
        for (const NodeRef& row : Rows()) {
            for (int column : {1, 3}) {
                const NodeRef card = CardOf(row, column);
                if (!card->HasFlag(Game::UINode::kFlagHidden)) {
                    ++shown;
                    // The n-th visible card must show level n, so the gap in the middle neither
                    // skips nor repeats a hero.
                    EXPECT_EQ(TextOf(card, "card_hero_level"), std::to_string(shown));
                }
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(FriendHeroListTest, CardButtonsCarryTheViewSlotAndAViewWithoutTemplateUsesACell) {
    StartFriends();
    auto* list = OpenVillage();
    // Id 4242 is not in the master data. It is put first because the first view is the one the
    // fill sends to the panel.
    FriendView unknown{.hero = 4242, .level = 3};
    SetViews({unknown, {.level = 7}, {.hero = kMage, .level = 8}, {.level = 2}});
    list->FillFriendHeroes();
    RunFrames(1);
    // The first view has no template: nothing was triggered and the panel is as it was.
    EXPECT_EQ(TextOf(m_root, "num_lvl"), "");
    ASSERT_EQ(Rows().size(), 2u);
    // The action text is the view's index from 0, not the column. The unknown hero still takes
    // index 0 and its cell, so column 2 of the first row carries 1 and the first card of the
    // second row carries 3.
    EXPECT_EQ(Engine::WStringToString(NodeOf(CardOf(Rows()[0], 2), "btn_card")->GetActionText()), "1");
    EXPECT_EQ(NodeOf(CardOf(Rows()[0], 2), "btn_card")->GetActionName(), "Show hero detail Friend Hero.");
    EXPECT_EQ(Engine::WStringToString(NodeOf(CardOf(Rows()[1], 1), "btn_card")->GetActionText()), "3");
    EXPECT_EQ(TextOf(CardOf(Rows()[0], 3), "card_hero_level"), "8");

    // A tap on the second card's button shows that hero next frame.
    const NodeRef button = NodeOf(CardOf(Rows()[0], 3), "btn_card");
    // Passes on the name and text stored on the button, so the tap depends on what the fill wrote
    // there. Index 2 leads to the level 8 mage.
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), button->GetActionName(),
                        button->GetActionText(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(Friends().selectedHeroView, 2);
    EXPECT_EQ(TextOf(m_root, "num_lvl"), "8");
}

TEST_F(FriendHeroListTest, TheFriendStateFillsTheListOfTheScene) {
    StartFriends();
    OpenVillage();
    SetViews({{.level = 4}, {.level = 5}, {.level = 6}, {.level = 7}});
    // Goes through the friend state, which finds the list in the scene and sorts the views before
    // filling. Levels 4 to 7 were given in rising order, so a 7 in the panel shows the sort took
    // place.
    Friends().FillFriendHeroDeck(6);
    EXPECT_EQ(Rows().size(), 2u);
    RunFrames(1);
    // The fill sorts the views first: the highest level of the same grade leads.
    EXPECT_EQ(TextOf(m_root, "num_lvl"), "7");
    // A list without a row layout builds nothing.
    auto* bare = OpenVillage(false);
    // The four views are still in the friend state, so the empty list is due to the absent row
    // layout and not to a lack of heroes.
    ASSERT_NE(bare, nullptr);
    bare->FillFriendHeroes();
    EXPECT_EQ(NodeOf(m_root, "friend_hero_deck_list")->GetChildren().count, 0u);
}

TEST_F(FriendHeroListTest, TheScrollBarShowsAfterAFillAndFadesAndTapsKeepABudget) {
    StartFriends();
    auto* list = OpenVillage();
    // Thirty views make ten rows. The bar was hidden when the layout loaded, so seeing it now is
    // the work of the fill.
    SetViews(std::vector<FriendView>(30, FriendView{}));
    list->FillFriendHeroes();
    const NodeRef bar = NodeOf(m_root, "scrollbar_hero");
    EXPECT_FALSE(bar->HasFlag(Game::UINode::kFlagHidden));
    RunFrames(7);
    EXPECT_TRUE(bar->HasFlag(Game::UINode::kFlagHidden));
    // A horizontal offset alone neither moves the rows nor shows the bar.
    list->SetScrollOffset(true, false, 2.0f, 3.0f);
    // The two flags choose which axes are applied. With the vertical one false, the 3.0 passed
    // along is ignored and the offset stays 0.
    EXPECT_TRUE(bar->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_FLOAT_EQ(list->GetScrollOffsetY(), 0.0f);

    // A press inside the list arms a tap; 21 pixels of movement drop it, 20 keep it.
    NodeOf(m_root, "friend_hero_deck_list")->SetRect(Game::UIRect(-2.0f, 2.0f, 4.0f, 4.0f));
    struct Move {
        int dx;
        int dy;
        bool armed;
    };
    // The budget is the sum of both distances, not the straight line: 15 + 6 = 21 drops the tap
    // and 12 + 8 = 20 keeps it, though the diagonals are about 16 and 14.
    for (const Move& m : {Move{15, 6, false}, Move{12, 8, true}}) {
        Game::GameMouseInput press;
        press.began = 1;
        press.hasPosition = 1;
        // The press gives no coordinates of its own, so it lands on the input's default position;
        // the rectangle set above has to contain that point for the tap to arm.
        list->OnMouseInput(press, false);
        ASSERT_TRUE(list->IsTapArmed());
        Game::GameMouseInput move;
        move.moved = 1;
        move.button = 255;
        move.hasPosition = 1;
        move.deltaX = m.dx;
        // The vertical part is negative to check that sizes are added: a signed sum of 15 - 6 = 9
        // would wrongly keep the tap.
        move.deltaY = -m.dy;
        list->OnMouseInput(move, false);
        EXPECT_EQ(list->IsTapArmed(), m.armed) << m.dx << "," << m.dy;
        Game::GameMouseInput release;
        release.ended = 1;
        // The release clears the armed state in both cases, so the next pass begins with an
        // unarmed list.
        list->OnMouseInput(release, false);
        EXPECT_FALSE(list->IsTapArmed());
    }
}

TEST_F(FriendHeroListTest, TheFriendsHeroesArriveByPacketAndACardTapShowsItsHero) {
    StartVisit();
    // The views are sent out of order, with the mage in second place, so that the order on screen
    // can come from the sort alone.
    ASSERT_NO_FATAL_FAILURE(Deliver(
        2981, HeroViewsPacket({{.level = 11}, {.hero = kMage, .level = 12}, {.level = 13}, {.level = 14}})));
    ASSERT_EQ(Friends().heroViews.size(), 4u);
    ASSERT_EQ(Rows().size(), 2u);
    RunFrames(1);
    // Sorted by grade, then level: the knights 14, 13, 11, then the mage.
    EXPECT_EQ(TextOf(m_root, "num_lvl"), "14");

    // Column 2 of the first row is index 1 after sorting: the level 13 knight, who was third in
    // the packet.
    const NodeRef button = NodeOf(CardOf(Rows()[0], 2), "btn_card");
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), button->GetActionName(),
                        button->GetActionText(), 0.0f);
    // The tap is queued like the first fill, so the panel keeps the old hero until the next frame
    // has run.
    EXPECT_EQ(TextOf(m_root, "num_lvl"), "14");
    RunFrames(1);
    EXPECT_EQ(Friends().selectedHeroView, 1);
    EXPECT_EQ(TextOf(m_root, "num_lvl"), "13");
}

// A new visit starts from nothing: the hero views of the friend visited before are gone, so the next hero
// deck asks the server again and shows only the new friend's heroes.
TEST_F(FriendHeroListTest, ANewVisitForgetsTheLastFriendsHeroViews) {
    StartVisit();
    Deliver(2981, HeroViewsPacket({{.level = 11}, {.level = 12}}));
    ASSERT_EQ(Friends().heroViews.size(), 2u);
    ASSERT_EQ(Friends().heroViewsLoaded, 1);
    // Moved away from 0 by hand, as otherwise the reset expected below could not be told from the
    // starting value.
    Friends().selectedHeroView = 1;

    // A visit answer that is zero apart from its header and two short strings at 6 and 42; the
    // zeros after them end the text.
    std::vector<uint8_t> visit(257, 0);
    std::memcpy(visit.data() + 6, "next", 4);
    std::memcpy(visit.data() + 42, "Next", 4);
    Deliver(2971, visit);
    EXPECT_EQ(Friends().heroViewsLoaded, 0);
    EXPECT_TRUE(Friends().heroViews.empty());
    EXPECT_EQ(Friends().selectedHeroView, 0);

    // One view, not three: the new answer is accepted after the reset and nothing of the earlier
    // two is left in front of it.
    Deliver(2981, HeroViewsPacket({{.level = 21}}));
    EXPECT_EQ(Friends().heroViews.size(), 1u);
}

} // namespace FriendHeroTests
} // namespace
