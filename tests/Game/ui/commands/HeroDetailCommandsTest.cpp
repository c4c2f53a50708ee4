// The hero detail, friend hero, costume shop, enchant target and guild mark commands in a started game:
// layouts written as typed trees, master data from the master-data writer, a friend's hero views as the
// server's 44-byte records. A chained "&Test code11." shows whether the chain ran.
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/screens/UIHeroCardCostume.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/social/Friend.h"
#include "engine/scene/SceneCharacter.h"
#include "tests/Game/ui/triggers/TriggersGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
namespace HeroDetailTests {

using DetailTests::NodeRef;
using ManagerViewsTests::ViewNode;

// The leading '&' starts a further command in the same text. Its call is recorded by the bridge,
// which tells a command that did nothing from one that stopped the chain.
constexpr const char* kHeroDetailProbe = "&Test code11.";

class HeroDetailCommandsTest : public TriggerTests::TriggersGame {
protected:
    // Hero and item records have to be added before this call. The two empty trees give the hero
    // detail and the costume shop a layout to open, so that OpenIds can report 18 and 254.
    void StartDetail() {
        StartWithData();
        NameTree(18, {.name = "hero_detail"});
        NameTree(254, {.name = "costume_shop"});
        TestSupport::ResetBridge();
    }

    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        // Comparing the count before and after lets a test call Run many times without resetting
        // the bridge in between.
        const size_t before = TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
        // With an empty text the probe is passed alone, without a line break in front, so the
        // command itself sees no argument.
        Handler().OnTriggerAction(
            Engine::WeakPointerTo<Game::UINode>(node), command,
            Engine::StringToU32String(text.empty() ? kHeroDetailProbe : text + "\r\n" + kHeroDetailProbe));
        return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size() > before;
    }

    // A hero template of the grade and model whose attack is magic.
    void AddMagicHero(uint32_t id, int16_t model) {
        // The numbers before the values are byte offsets into the hero record. The 40 at offset
        // 176 goes with the magic attack, which the first test confirms by asserting attack type
        // 2.
        m_master.Add(5).U32(0, id).Text(8, "Hero").U8(170, 3).I16(281, model).U32(176, 40);
    }

    // A hero card list beside the deck layouts named, with a card button.
    NodeRef OpenHeroList(const std::vector<std::string>& decks) {
        ViewNode screen{.name = "hero_screen",
                        .children = {{.name = "herodeck_move_icon"},
                                     {.name = "hero_list",
                                      .type = "Hero Card Vertical ScrollView",
                                      .children = {{.name = "btn_card"}}}}};
        for (const std::string& deck : decks) {
            // Each deck sits in a box of its own beside the list, so the command has to look
            // inside the list's neighbours to find it.
            screen.children.push_back({.name = "deck_box", .children = {{.name = deck}}});
        }
        return OpenTree("ui/hero_list.vyu", screen);
    }
};

TEST_F(HeroDetailCommandsTest, ShowHeroDetailStoresTheDeckModeOfTheListsNeighboursAndOpensTheDetail) {
    AddMagicHero(4001, 7);
    StartDetail();
    GCHero* hero = MakeHero(77, 4001);
    ASSERT_EQ(hero->GetAttackType(), 2u);
    struct Case {
        std::vector<std::string> decks;
        int mode;
    };
    // No deck or a plain one gives mode 0, the first raid deck alone 1, and both raid decks 2. An
    // arena deck gives 4 whatever stands beside it, which the last two cases check with the arena
    // deck in either position.
    const Case cases[] = {
        {{}, 0},
        {{"deck_1x4"}, 0},
        {{"deck_1x4_raid_1"}, 1},
        {{"deck_1x4_raid_1", "deck_1x4_raid_2"}, 2},
        {{"deck_1x4_raid_2", "deck_arena_1x4"}, 4},
        {{"deck_arena_1x4", "deck_1x4_raid_1"}, 4},
    };
    for (const Case& c : cases) {
        const NodeRef screen = OpenHeroList(c.decks);
        auto* list = ViewAt<Game::UIHeroCardVerticalScrollView>(screen, "hero_list");
        ASSERT_NE(list, nullptr);
        // No case expects 3, so a command that stored nothing would be noticed even where the
        // expected mode is 0. The sort mode starts at 1 for the same reason, as it must end at 2.
        M().SetDeckEditMode(3);
        User().GetInventory()->SortItemsByMode(1);
        // The counter is read just before the command, because the check below wants exactly one
        // more update of the list.
        const int resets = list->replaceableUpdates;
        // The card's text is the uid; hexadecimal names the same hero.
        EXPECT_TRUE(Run("Show hero detail.", c.mode == 4 ? "0x4D" : "77", NodeOf(screen, "btn_card")));
        EXPECT_EQ(M().GetDeckEditMode(), c.mode) << c.decks.size();
        EXPECT_EQ(OpenIds(), std::vector<uint32_t>{18});
        EXPECT_EQ(list->GetSelectedHero(), hero);
        EXPECT_EQ(list->replaceableUpdates, resets + 1);
        EXPECT_FALSE(list->IsMarkingSlots());
        EXPECT_EQ(User().GetInventory()->GetSortMode(), 2u);
        // Two screens are open by now: the first call closes the detail and the second the hero
        // list. Without both, the next case would start with leftovers and its OpenIds check would
        // fail.
        Game::Action::CloseTopUIFile();
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(HeroDetailCommandsTest, ShowHeroDetailWithoutAUidOrWhileDraggingOpensNothing) {
    AddMagicHero(4001, 7);
    StartDetail();
    MakeHero(77, 4001);
    const NodeRef screen = OpenHeroList({"deck_arena_1x4"});
    // None of these texts names a hero. The command then leaves the stored mode at 3 and opens
    // nothing, yet the chained command still runs.
    for (const char* text : {"0", "-5", ""}) {
        M().SetDeckEditMode(3);
        EXPECT_TRUE(Run("Show hero detail.", text, NodeOf(screen, "btn_card"))) << text;
        EXPECT_EQ(M().GetDeckEditMode(), 3) << text;
        EXPECT_TRUE(OpenIds().empty()) << text;
    }
    // The move icon under the finger: the detail waits for the drop.
    NodeOf(screen, "herodeck_move_icon")->SetFlag(Game::UINode::kFlagHidden, false);
    EXPECT_TRUE(Run("Show hero detail.", "77", NodeOf(screen, "btn_card")));
    EXPECT_EQ(M().GetDeckEditMode(), 3);
    EXPECT_TRUE(OpenIds().empty());
    // Hidden again, the detail opens; a uid no hero has still opens it with no hero selected.
    NodeOf(screen, "herodeck_move_icon")->SetFlag(Game::UINode::kFlagHidden, true);
    // 77 is the only hero made here, so 78 finds nobody. The arena deck on the screen still sets
    // mode 4, which shows that the mode does not depend on finding the hero.
    EXPECT_TRUE(Run("Show hero detail.", "78", NodeOf(screen, "btn_card")));
    EXPECT_EQ(M().GetDeckEditMode(), 4);
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{18});
    EXPECT_EQ(ViewAt<Game::UIHeroCardVerticalScrollView>(screen, "hero_list")->GetSelectedHero(), nullptr);
}

class FriendHeroDetailTest : public HeroDetailCommandsTest {
protected:
    // The same id is used for the hero template and inside the friend's records; if the two
    // differed, the panel could not be filled.
    static constexpr uint32_t kFriendHero = 4002;
    static constexpr uint32_t kSlotFiveItem = 905;

    void StartFriend() {
        AddMagicHero(kFriendHero, 9);
        for (uint32_t id = 901; id <= 906; ++id) {
            // The attack values run from 100 for item 901 to 600 for 906. As all are different, a
            // change in the total tells which item was left out.
            AddItem({.id = id, .name = "item", .grade = 1, .type = 3, .attack = 100 * (id - 900)});
        }
        StartDetail();
    }

    // A hero view of the friend's list: items 901..906 in slots 1..6 at level 3 (slot 5 optional).
    static std::array<uint8_t, 44> View(uint8_t unlocked, bool slotFive) {
        GPPacketDataDeckHero record;
        // The 5 is the hero level that the panel shows in "num_lvl". In the unlocked byte, bit n
        // stands for slot n: 0x50 has bits 4 and 6 set and opens slots 4 and 6, while 0x10 opens
        // slot 4 only.
        record.Set(kFriendHero, 5, 0, 2, static_cast<int8_t>(unlocked), 0);
        for (int i = 0; i < 6; ++i) {
            // The index counts from 0, so i == 4 is slot 5, which holds item 905. A value of 0
            // leaves that slot without an item, though its level byte is still written.
            record.SetValue(i, i == 4 && !slotFive ? 0 : 901 + static_cast<uint32_t>(i));
            record.SetByte(i, 3);
        }
        std::array<uint8_t, 44> bytes{};
        std::memcpy(bytes.data(), record.GetBytes(), bytes.size());
        return bytes;
    }

    // The lock starts hidden and both upgrade marks start visible. A lock that is seen later, or a
    // mark that is gone, must therefore be the work of the command.
    static ViewNode Slot(const std::string& base, bool locked) {
        ViewNode slot{.name = base + "_box",
                      .children = {{.name = base},
                                   {.name = base + "_edge",
                                    .children = {{.name = "item_upgrade_1_4"}, {.name = "item_upgrade_5"}}}}};
        if (locked) {
            slot.children.push_back({.name = base + "_lock", .hidden = true});
        }
        return slot;
    }

    NodeRef OpenPanel() {
        ViewNode panel{.name = "friend_hero_info",
                       .children = {{.name = "num_attack", .type = "Textbox"},
                                    {.name = "num_lvl", .type = "Textbox"},
                                    {.name = "hero_card", .type = "Hero Card Portrait"},
                                    {.name = "hero_portrait", .type = "Hero Card Portrait"}}};
        // The bases are in slot order: these three are slots 1 to 3, which have no lock node, and
        // the next loop adds slots 4 to 6 with one.
        for (const char* base : {"item_w1", "item_ar1", "item_a1"}) {
            panel.children.push_back(Slot(base, false));
        }
        for (const char* base : {"item_w2", "item_ar2", "item_a2"}) {
            panel.children.push_back(Slot(base, true));
        }
        return OpenTree("ui/friend.vyu", {.name = "friend", .children = {panel}});
    }

    // Every slot uses the same mark names, so the search starts at the slot's own edge node;
    // searching the whole panel could return the mark of another slot. A node that does not exist
    // counts as not shown.
    static bool EdgeShows(const NodeRef& panel, const std::string& base, const char* mark) {
        const NodeRef node = NodeOf(NodeOf(panel, base + "_edge"), mark);
        return node && !node->HasFlag(Game::UINode::kFlagHidden);
    }

    // std::stoi throws on an empty text, so a panel that was never filled fails the test here and
    // does not pass as 0.
    int Number(const NodeRef& panel, const std::string& name) { return std::stoi(NodeText(panel, name)); }
};

TEST_F(FriendHeroDetailTest, TheRecordsHeroWearsEveryItemAndShowsTheUnlockedSlots) {
    StartFriend();
    Game::Friend& friends = M().GetFriendState();
    // The two records differ only in the item of slot 5, so any difference in attack between them
    // comes from item 905.
    friends.heroViews = {View(0x50, true), View(0x50, false)};
    const NodeRef panel = NodeOf(OpenPanel(), "friend_hero_info");

    // An empty text is node index 0.
    friends.selectedHeroView = 5;
    EXPECT_TRUE(Run("Show hero detail Friend Hero.", ""));
    EXPECT_EQ(friends.selectedHeroView, 0);
    EXPECT_EQ(NodeText(panel, "num_lvl"), "5");
    const int withFive = Number(panel, "num_attack");
    // Slots 4 and 6 are open: their locks hide and they show the level-3 mark; slot 5 keeps its lock
    // and the layout's marks.
    EXPECT_FALSE(Shown(panel, "item_w2_lock"));
    // The layout hides this lock, so seeing it proves that the command shows the locks of closed
    // slots as well as hiding those of open ones.
    EXPECT_TRUE(Shown(panel, "item_ar2_lock"));
    EXPECT_FALSE(Shown(panel, "item_a2_lock"));
    for (const char* base : {"item_w1", "item_ar1", "item_a1", "item_w2", "item_a2"}) {
        EXPECT_TRUE(EdgeShows(panel, base, "item_upgrade_1_4")) << base;
        EXPECT_FALSE(EdgeShows(panel, base, "item_upgrade_5")) << base;
    }
    // "item_upgrade_5" is still visible because the marks of a locked slot are left untouched; at
    // level 3 an open slot would have hidden it.
    EXPECT_TRUE(EdgeShows(panel, "item_ar2", "item_upgrade_5"));
    // The page fill loads both portraits anew; only "hero_card"'s model is then lifted and shrunk.
    const float k = Game::UIHeroPortraitView::WorldUnitsPerUIUnit();
    const Game::SceneCharacter* card =
        ViewAt<Game::UIHeroCardPortrait>(panel, "hero_card")->GetSceneCharacter().Get();
    const Game::SceneCharacter* shown =
        ViewAt<Game::UIHeroCardPortrait>(panel, "hero_portrait")->GetSceneCharacter().Get();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(shown, nullptr);
    // The list portrait is raised by 0.2 and scaled by 0.8, from 1.2 to 0.96. The second portrait
    // keeps the plain values, which shows that the change does not reach it.
    EXPECT_FLOAT_EQ(card->GetPosition().z, -0.3f * k + 0.2f);
    EXPECT_FLOAT_EQ(card->GetScale(), 1.2f * 0.8f);
    EXPECT_FLOAT_EQ(shown->GetPosition().z, -0.3f * k);
    EXPECT_FLOAT_EQ(shown->GetScale(), 1.2f);

    // The locked slot's item still counts in the stats.
    EXPECT_TRUE(Run("Show hero detail Friend Hero.", "1"));
    EXPECT_EQ(friends.selectedHeroView, 1);
    // Item 905 has attack 100 * (905 - 900) = 500. Slot 5 is closed in both records, so the
    // difference of 500 can come only from an item in a locked slot.
    EXPECT_EQ(withFive - Number(panel, "num_attack"), 500);
}

TEST_F(FriendHeroDetailTest, AnIndexWithoutARecordAPanelOrAHeroTemplateShowsNothing) {
    StartFriend();
    Game::Friend& friends = M().GetFriendState();
    std::array<uint8_t, 44> unknown = View(0x70, true);
    // The template id begins at byte 0 with its low byte. 4002 is 0x0FA2, so the change gives
    // 0x0F99, or 3993, an id for which this test adds no template.
    unknown[0] = 0x99;
    friends.heroViews = {View(0x10, true), unknown};
    // No panel open: the index is kept all the same.
    EXPECT_TRUE(Run("Show hero detail Friend Hero.", "0"));
    EXPECT_EQ(friends.selectedHeroView, 0);
    const NodeRef panel = NodeOf(OpenPanel(), "friend_hero_info");
    // With two records, 2 lies past the end and -1 before the start; 1 exists but names the
    // unknown hero. It comes last, so the index checked after the loop is 1.
    for (const char* text : {"2", "-1", "1"}) {
        EXPECT_TRUE(Run("Show hero detail Friend Hero.", text)) << text;
        EXPECT_EQ(NodeText(panel, "num_lvl"), "") << text;
        // The locks stay as the layout loaded them.
        EXPECT_FALSE(Shown(panel, "item_ar2_lock")) << text;
    }
    EXPECT_EQ(friends.selectedHeroView, 1);
    // Only the low 32 bits name the record.
    EXPECT_TRUE(Run("Show hero detail Friend Hero.", "0x100000000"));
    // 0x100000000 is 2 to the power of 32 and its low 32 bits are 0, so record 0 is chosen. The
    // index was 1 before, which makes the change visible.
    EXPECT_EQ(friends.selectedHeroView, 0);
    EXPECT_EQ(NodeText(panel, "num_lvl"), "5");
    EXPECT_TRUE(Shown(panel, "item_ar2_lock"));
    EXPECT_FALSE(Shown(panel, "item_w2_lock"));
}

TEST_F(HeroDetailCommandsTest, TheCostumeShopOpensOnlyForACostumeCardWithAHero) {
    StartDetail();
    // The command looks for the costume card two levels above the pressed node. "btn_costume"
    // reaches "card" through "slot", "btn_plain" reaches an ordinary node, and "btn_flat" hangs
    // directly under the root.
    const NodeRef shop = OpenTree(
        "ui/costumes.vyu",
        {.name = "costumes",
         .children = {{.name = "card",
                       .type = "Hero Card Costume",
                       .children = {{.name = "slot", .children = {{.name = "btn_costume"}}}}},
                      {.name = "plain", .children = {{.name = "slot2", .children = {{.name = "btn_plain"}}}}},
                      {.name = "btn_flat"}}});
    auto* card = ViewAt<Game::UIHeroCardCostume>(shop, "card");
    ASSERT_NE(card, nullptr);
    // 12 is a marker: it must survive every refused attempt, so that a failed opening does not
    // change the hero of the shop.
    M().SetCostumeShopHero(12);
    // Without a hero, on a plain grandparent, one level down, or with no node at all: nothing opens.
    EXPECT_TRUE(Run("Show hero costume shop.", "", NodeOf(shop, "btn_costume")));
    EXPECT_TRUE(Run("Show hero costume shop.", "", NodeOf(shop, "btn_plain")));
    EXPECT_TRUE(Run("Show hero costume shop.", "", NodeOf(shop, "btn_flat")));
    EXPECT_TRUE(Run("Show hero costume shop.", ""));
    EXPECT_TRUE(OpenIds().empty());
    EXPECT_EQ(M().GetCostumeShopHero(), 12u);
    card->SetHeroTemplate(4001);
    // The text says 4002 but the card holds 4001, and 4001 is what gets stored: the hero comes
    // from the card and not from the text.
    EXPECT_TRUE(Run("Show hero costume shop.", "4002", NodeOf(shop, "btn_costume")));
    EXPECT_EQ(M().GetCostumeShopHero(), 4001u);
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{254});
}

TEST_F(HeroDetailCommandsTest, TheEnchantTargetTakesTheUidAndTheLiftWithoutTextKeepsIt) {
    AddMagicHero(4001, 7);
    StartDetail();
    GCHero* first = MakeHero(31, 4001);
    GCHero* second = MakeHero(32, 4001);
    const NodeRef screen =
        OpenTree("ui/enchant.vyu",
                 {.name = "enchant",
                  .children = {{.name = "enchant_list", .type = "Hero Card Enchant Vertical ScrollView"}}});
    auto* list = ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(screen, "enchant_list");
    ASSERT_NE(list, nullptr);
    // The second hero is placed first, so that an unusable text can be seen to keep a target and
    // not merely to leave an empty place empty.
    list->SetEnchantTarget(second);
    // Both commands must treat an unusable text alike. Only the second name ends with a full stop,
    // and the handler gets each exactly as written.
    for (const char* command : {"Set enchant target lift", "Set enchant target."}) {
        for (const char* text : {"", "0", "-3"}) {
            EXPECT_TRUE(Run(command, text)) << command << text;
            EXPECT_EQ(list->GetEnchantTarget()[0], second) << command << text;
        }
    }
    // 0x1F is 31, the uid of the first hero, so hexadecimal text is accepted here too. The lift
    // command then switches back to 32 using decimal text.
    EXPECT_TRUE(Run("Set enchant target.", "0x1F"));
    EXPECT_EQ(list->GetEnchantTarget()[0], first);
    EXPECT_TRUE(Run("Set enchant target lift", "32"));
    EXPECT_EQ(list->GetEnchantTarget()[0], second);
    // A uid no hero has empties the place.
    EXPECT_TRUE(Run("Set enchant target.", "99"));
    EXPECT_EQ(list->GetEnchantTarget()[0], nullptr);
}

TEST_F(HeroDetailCommandsTest, TheGuildMarkIsStoredAsGivenAndKeptWithoutALine) {
    StartDetail();
    M().SetSelectedGuildMark(-1);
    struct Case {
        const char* text;
        int mark;
    };
    // The order matters, as each case starts from the mark the one before left: the empty text
    // keeps the 7. Unlike a hero uid, -1 and 0 are stored as real values, and 60 is taken without
    // being limited.
    const Case cases[] = {{"7", 7}, {"", 7}, {"-1", -1}, {"60", 60}, {"0", 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Run("Set guild icon target.", c.text)) << c.text;
        EXPECT_EQ(M().GetSelectedGuildMark(), c.mark) << c.text;
    }
}

} // namespace HeroDetailTests
} // namespace
