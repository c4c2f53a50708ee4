// The raid shop's crafting list on a started game: the mode from the node name, the recipes of the mode,
// the decide recipes' marks, the entry in production with its time, gauge and finish-now price, the
// material counters, selection by tap, and the crafting requests its buttons lead to on a kit server.
#include "Game/data/records/GPInventory.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIRaidShopScrollView.h"
#include "Game/session/GameNetClient.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/CostumeChatGame.h"

#include <array>
#include <string>
#include <vector>

namespace CostumeChatTests {

namespace {

// The game clock is pinned to this second, and end times are given relative to it, which makes the
// remaining times exact.
constexpr uint32_t kRaidClockSeconds = 5000;

// Recipes, texts and the entry layout are written before the game starts. Each test then sets the
// user's currencies, flags and production before OpenShop, because the list builds its entries on
// opening. Later changes reach it through Update or through an answer sent with Deliver.
class RaidCraftingListTest : public CostumeChatGame {
protected:
    void SetUp() override {
        CostumeChatGame::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the setup would go on with a half-built game.
        if (HasFatalFailure()) {
            return;
        }
        // Random recipes 2 and 1, decide recipes 6, 7, 15, 16, 19 (written out of order).
        AddRecipe(2, 1, 3, 10, 0, 0, 22);
        // Recipe 1 needs 5 of material 1 and 7 of material 2, while recipe 2 has type 0 as its
        // second material, which means none. It is added after recipe 2 so that a list sorted by
        // id differs from the order of the rows.
        AddRecipe(1, 1, 1, 5, 2, 7, 21);
        for (uint32_t id : {19u, 16u, 15u, 7u, 6u}) {
            AddRecipe(id, 2, 4, 100, 5, 200, static_cast<int16_t>(id));
        }
        // The material type is the number at the end of the key: type 1 reads as Shard with
        // icon_shard, type 2 as Core with icon_core.
        WriteTexts("ux/ui_text.txt", {{"raid_made_item_1", "Shard"},
                                      {"raid_made_item_2", "Core"},
                                      {"raid_made_item_icon_1", "icon_shard"},
                                      {"raid_made_item_icon_2", "icon_core"},
                                      {"day", "d"},
                                      {"hour", "h"},
                                      {"minute", "m"},
                                      {"second", "s"},
                                      {"remain", "left"}});
        std::vector<LayoutWriter::Node> parts = {
            Layout("icon_made_item", "Icon"),
            Layout("txt_made_item_name", "Textbox"),
            Layout("txt_made_item_description", "Textbox"),
            Layout("txt_material_name"),
            Layout("material_icon", "ImageView"),
            Layout("raid_item_count_need"),
            Layout("txt_material_name2"),
            Layout("material_icon2", "ImageView"),
            Layout("raid_item_count_need2"),
            Layout("btn_item_made_material"),
            Layout("img_item_made"),
            Layout("img_item_made_complate"),
            Layout("txt_made_count"),
            Layout("img_itemselection"),
            Layout("raid_decide_item_receive"),
            HiddenNode(Layout(
                "complate_group", "",
                {Layout("product_gauge", "BarGauge"), Layout("txt_remain_time"), Layout("txt_topaz")})),
        };
        WriteNodes("ui/raid_entry.vyu", Layout("entry", "", parts, {-2, 0.5f, 4, 1}));
        StartWithData();
        // The clock takes milliseconds, so it is set to 5000 * 1000, and this happens after the
        // start of the game.
        GCClientManager::GetInstance().SetTimeMs(kRaidClockSeconds * 1000);
    }

    // Both texts carry the id, so a test can tell from an entry which recipe filled it.
    void AddRecipe(uint32_t id, int16_t kind, int16_t type1, uint32_t count1, int16_t type2, uint32_t count2,
                   int16_t icon) {
        // The fields are packed without padding: the 16-bit type at 12 is followed directly by the
        // 32-bit count at 14. The description comes before the name, at 22 and 822.
        m_master.Add(29)
            .U32(0, id)
            .I16(4, kind)
            .I16(6, type1)
            .U32(8, count1)
            .I16(12, type2)
            .U32(14, count2)
            .Text(22, "About " + std::to_string(id))
            .Text(822, "Recipe " + std::to_string(id))
            .I16(902, icon);
    }

    // Opens the raid shop with its list node named `listName`.
    Game::UIRaidShopScrollView* OpenShop(const std::string& listName) {
        // The list takes its mode from this node name, so the same layout serves all modes and the
        // caller picks one through listName.
        LayoutWriter::Node list = Layout(listName, "Raid Shop ScrollView", {}, {-4, 3, 8, 6});
        // The included file is the pattern from which the list makes each of its entries.
        list.include = "ui/raid_entry.vyu";
        std::vector<LayoutWriter::Node> nodes = {
            list,
            Layout("hide_scroll_raid_made_item", "", {Layout("hide_scroll_bar", "", {}, {3, 1, 0.2f, 2})})};
        for (int i = 0; i < 6; ++i) {
            nodes.push_back(Layout("raid_material_" + std::to_string(i), "", {}));
        }
        // Each call writes the same file again and replaces m_root, so a test that opens a second
        // shop closes the first one beforehand.
        WriteNodes("ui/raid_shop.vyu", Layout("raid_shop", "", nodes, {-4, 3, 8, 6}));
        m_root = Game::Action::OpenUIFile("ui/raid_shop.vyu", false);
        return ViewOf<Game::UIRaidShopScrollView>(m_root, listName);
    }

    // The items are linked by index, with 0 as the end mark, so an empty list has head 0 and gives
    // an empty vector. Call this again after a rebuild, because the vector is a snapshot.
    static std::vector<NodePtr> Entries(Game::UIRaidShopScrollView* list) {
        std::vector<NodePtr> entries;
        const auto& items = list->GetItems();
        for (int i = items.head; i != 0; i = items.Next(i)) {
            entries.push_back(items.Item(i));
        }
        return entries;
    }
    // Joins the button's action and its parameter into one string for comparison, such as "Set
    // Raid Item Made.|1" for recipe 1.
    static std::string Action(const NodePtr& entry) {
        const NodePtr button = entry->FindNode("btn_item_made_material", true);
        return button->GetActionName() + "|" + Utf8(button->GetActionText());
    }
    // The array type fixes the length at nine bytes, which the bare pointer handed on cannot
    // express.
    static void SetMadeFlags(std::array<uint8_t, 9> flags) { User().SetItemMakingSlots(flags.data()); }
    static GCLocalUser& User() { return *GCClientManager::GetInstance().GetUser(); }
    static void Remain(int seconds) {
        // The sum is made in signed arithmetic so that a negative value gives a time in the past:
        // -5 yields 4995, and 100 yields 5100.
        User().SetItemMakingEndTime(static_cast<uint32_t>(static_cast<int>(kRaidClockSeconds) + seconds));
    }

    // The packet is queued as if it came from the game server and then handled at once, so its
    // effects can be checked right after the call. A failed assertion here leaves this helper but
    // not the calling test.
    void Deliver(const PacketBuilder& packet) {
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
    }

    NodePtr m_root;
};

TEST_F(RaidCraftingListTest, TheNodeNamePicksTheRecipesListedByIdWithTheirButtons) {
    struct ModeCase {
        std::string name;
        int mode;
        std::vector<std::string> actions;
    };
    // A name that fits no known mode falls back to mode 1, as the last row shows. The mode for the
    // entry in production has its own test.
    const std::vector<ModeCase> cases = {
        {"random_scroll", 1, {"Set Raid Item Made.|1", "Set Raid Item Made.|2"}},
        {"decide_scroll",
         2,
         {"Set Decide Raid Item Made.|6", "Set Decide Raid Item Made.|7", "Set Decide Raid Item Made.|15",
          "Set Decide Raid Item Made.|16", "Set Decide Raid Item Made.|19"}},
        {"other_scroll", 1, {"Set Raid Item Made.|1", "Set Raid Item Made.|2"}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game::UIRaidShopScrollView* list = OpenShop(c.name);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetMode(), c.mode);
        std::vector<std::string> actions;
        for (const NodePtr& entry : Entries(list)) {
            actions.push_back(Action(entry));
        }
        EXPECT_EQ(actions, c.actions);
        // A list with entries starts with the first one selected.
        EXPECT_EQ(list->GetSelection(), 0);
        Game::Action::CloseUIFile(m_root);
    }
}

TEST_F(RaidCraftingListTest, EntriesShowTheItemAndItsMaterials) {
    // The stock is set before opening and differs from the amounts recipe 1 needs, 11 against 5
    // for material 1, so the entry's need and the shop's counters cannot be confused.
    User().GetInventory()->SetCurrency(1, 11);
    User().GetInventory()->SetCurrency(5, 55);
    Game::UIRaidShopScrollView* list = OpenShop("random_scroll");
    ASSERT_NE(list, nullptr);
    // at() throws on an empty list, which fails the test instead of reading past the end.
    const NodePtr first = Entries(list).at(0);
    EXPECT_EQ(NodeText(first, "txt_made_item_name"), "Recipe 1");
    EXPECT_EQ(NodeText(first, "txt_made_item_description"), "About 1");
    EXPECT_FLOAT_EQ(ViewOf<Game::UITextbox>(first, "txt_made_item_description")->GetLineSpacing(), 1.3f);
    const auto* icon = ViewOf<Game::UIIcon>(first, "icon_made_item");
    EXPECT_EQ(icon->GetIcon(), 21);
    EXPECT_EQ(icon->GetSheetPrefix(), "ux/ux_icon_item_");
    EXPECT_EQ(NodeText(first, "txt_material_name"), "Shard");
    EXPECT_EQ(first->FindNode("material_icon", true)->GetView()->GetCutName(), "icon_shard");
    EXPECT_EQ(NodeText(first, "raid_item_count_need"), "5");
    EXPECT_EQ(NodeText(first, "txt_material_name2"), "Core");
    EXPECT_EQ(NodeText(first, "raid_item_count_need2"), "7");
    // The six counters, type 0 being no material.
    const std::vector<std::string> counters = {"0", "11", "0", "0", "0", "55"};
    for (int i = 0; i < 6; ++i) {
        // Counter i shows the currency of type i, so the two amounts set above appear at positions
        // 1 and 5 and the others stay at 0.
        EXPECT_EQ(NodeText(m_root, "raid_material_" + std::to_string(i)), counters[static_cast<size_t>(i)])
            << i;
    }
}

TEST_F(RaidCraftingListTest, DecideRecipesMarkProductionAndMadeFlagsInsideTheRecordOnly) {
    // Flags by recipe id - 7: 7 -> 0, 15 -> 8; 6, 16 and 19 lie outside the nine bytes.
    SetMadeFlags({1, 0, 0, 0, 0, 0, 0, 0, 1});
    // Recipe 16 would have index 16 - 7 = 9, one past the last flag, so its mark has to come from
    // being in production. Recipe 6 gives -1 and recipe 19 gives 12, and both must read as not
    // made.
    User().SetItemMakingValue(16);
    Game::UIRaidShopScrollView* list = OpenShop("decide_scroll");
    ASSERT_NE(list, nullptr);
    struct MarkCase {
        uint32_t id;
        bool inProduction;
        bool made;
        std::string count;
    };
    // The rows are in ascending id order because they are matched to the entries by position. The
    // count is 1 for a recipe that is made or in production, and 0 otherwise.
    const std::vector<MarkCase> cases = {
        {6, false, false, "0"}, {7, false, true, "1"},   {15, false, true, "1"},
        {16, true, false, "1"}, {19, false, false, "0"},
    };
    const std::vector<NodePtr> entries = Entries(list);
    ASSERT_EQ(entries.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(Hidden(entries[i], "img_item_made"), !cases[i].inProduction);
        EXPECT_EQ(Hidden(entries[i], "img_item_made_complate"), !cases[i].made);
        EXPECT_EQ(NodeText(entries[i], "txt_made_count"), cases[i].count);
    }
}

TEST_F(RaidCraftingListTest, TheEntryInProductionFollowsItsTimeEveryFrame) {
    // Nothing in production: no entries, the counters still written.
    User().GetInventory()->SetCurrency(2, 9);
    Game::UIRaidShopScrollView* list = OpenShop("making_scroll");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetMode(), 3);
    EXPECT_TRUE(Entries(list).empty());
    // With no entries there is nothing to select, and the selection is -1 rather than 0.
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(NodeText(m_root, "raid_material_2"), "9");
    Game::Action::CloseUIFile(m_root);

    User().SetItemMakingValue(15);
    // The end time is set before opening, and the loop below changes it while the list stays open.
    Remain(90061);
    list = OpenShop("making_scroll");
    ASSERT_EQ(Entries(list).size(), 1u);
    // The entry is kept for the whole loop, since Update is expected to alter this node in place
    // and not to build a new one.
    const NodePtr entry = Entries(list)[0];
    EXPECT_EQ(NodeText(entry, "txt_made_item_name"), "Recipe 15");
    struct TimeCase {
        int remain;
        bool receive;
        std::string time;
        std::string topaz;
    };
    // The text shows the two largest units that are not zero: 90061 is 1 day, 1 hour, 1 minute and
    // 1 second and is cut to 1d1h, while 7201 has no minutes and reads 2h1s. At 0 or below, the
    // receive node takes the place of the time group.
    const std::vector<TimeCase> cases = {
        {90061, false, "1d1hleft", "130"},
        {7201, false, "2h1sleft", "20"},
        {7200, false, "2hleft", "10"},
        {1, false, "1sleft", "10"},
        {0, true, "", ""},
        {-5, true, "", ""},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.remain);
        Remain(c.remain);
        // The frame time passed in is tiny and plays no part in the expected values. The remaining
        // time comes from the end time and the pinned clock.
        list->Update(0.016, 0);
        EXPECT_EQ(Hidden(entry, "raid_decide_item_receive"), !c.receive);
        EXPECT_EQ(Hidden(entry, "complate_group"), c.receive);
        // Once the item can be received the time group is hidden, so its texts and gauge are left
        // unchecked.
        if (!c.receive) {
            EXPECT_EQ(NodeText(entry, "txt_remain_time"), c.time);
            EXPECT_EQ(NodeText(entry, "txt_topaz"), c.topaz);
            // The gauge shows the time left as a share of a fixed span, so it falls towards 0 as
            // the end comes nearer: 90061 / 1814400 is about 0.05.
            EXPECT_FLOAT_EQ(ViewOf<Game::UIBarGauge>(entry, "product_gauge")->GetValue(),
                            static_cast<float>(c.remain) / 1814400.0f);
        }
    }
    // A recipe the table does not know keeps the layout's contents.
    Game::Action::CloseUIFile(m_root);
    // No recipe 40 was added, yet a production value other than 0 still gives one entry.
    User().SetItemMakingValue(40);
    list = OpenShop("making_scroll");
    ASSERT_EQ(Entries(list).size(), 1u);
    EXPECT_EQ(NodeText(Entries(list)[0], "txt_made_item_name"), "");
}

TEST_F(RaidCraftingListTest, FinishNowPriceCountsStartedBlocksAndAZeroBlockCostsOneBlock) {
    // Each started block costs 10. For 90061 seconds, twelve blocks of 7200 make 86400 and the
    // remaining 3661 start a thirteenth, hence 130. A block of 0 or less cannot be divided by and
    // gives the price of one block.
    const std::vector<std::array<int, 3>> cases = {
        {1, 7200, 10}, {7200, 7200, 10}, {7201, 7200, 20}, {90061, 7200, 130}, {5, 0, 10}, {5, -3, 10},
    };
    for (const auto& [seconds, block, price] : cases) {
        EXPECT_EQ(Game::UIRaidShopScrollView::FinishNowPrice(seconds, block), price)
            << seconds << "/" << block;
    }
}

TEST_F(RaidCraftingListTest, ATapSelectsTheEntryUnderTheFingerAndADragOrAGapSelectsNothing) {
    Game::UIRaidShopScrollView* list = OpenShop("random_scroll");
    ASSERT_NE(list, nullptr);
    const std::vector<NodePtr> entries = Entries(list);
    ASSERT_EQ(entries.size(), 2u);
    const Game::UIRect second = entries[1]->GetScreenRect();
    const float x = second.x + second.width / 2;
    // The rectangle's y is its upper edge and y grows upwards, so the middle lies half a height
    // below it.
    const float y = second.y - second.height / 2;
    // Presses, moves by the given number of pixels in steps of at most 7, and releases, returning
    // what the release returned. The position stays the same throughout, so the summed movement
    // alone tells a drag from a tap.
    auto tap = [&](float atY, int pixels) {
        list->OnMouseInput(Down(x, atY), false);
        for (int moved = 0; moved < pixels; moved += 7) {
            list->OnMouseInput(Move(std::min(7, pixels - moved), 0, x, atY), false);
        }
        return list->OnMouseInput(Up(x, atY), false);
    };
    // 21 pixels arrive as 7 + 7 + 7 and make a drag, which leaves the selection alone. The 20
    // pixels of the next call, 7 + 7 + 6, still count as a tap.
    EXPECT_FALSE(tap(y, 21));
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_TRUE(tap(y, 20));
    EXPECT_EQ(list->GetSelection(), 1);
    // The previous selection's frame is hidden when the selection moves.
    EXPECT_FALSE(Hidden(entries[1], "img_itemselection"));
    // The rectangle is read again because the movements above may have scrolled the entries.
    const Game::UIRect last = entries[1]->GetScreenRect();
    // Half a unit below the lower edge of the last entry there is no entry under the finger, and
    // such a tap clears the selection.
    tap(last.y - last.height - 0.5f, 0); // still inside the list
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_TRUE(Hidden(entries[1], "img_itemselection"));
    // A selection past the end takes the last entry.
    list->SetSelection(9);
    EXPECT_EQ(list->GetSelection(), 1);
}

TEST_F(RaidCraftingListTest, TheKnobNeverShrinksBelowItsMinimum) {
    Game::UIRaidShopScrollView* list = OpenShop("decide_scroll");
    ASSERT_NE(list, nullptr);
    const NodePtr knob = m_root->FindNode("hide_scroll_bar", true);
    // The layout gives the knob a height of 2, and the expected height is that divided by the
    // number of entries: 0.4 for the five decide recipes and 1.0 for the two random ones.
    EXPECT_FLOAT_EQ(knob->GetRect().height, 0.4f) << "2 / 5 entries";
    EXPECT_TRUE(Hidden(m_root, "hide_scroll_raid_made_item"));
    Game::Action::CloseUIFile(m_root);
    list = OpenShop("random_scroll");
    EXPECT_FLOAT_EQ(m_root->FindNode("hide_scroll_bar", true)->GetRect().height, 1.0f) << "2 / 2 entries";
}

TEST_F(RaidCraftingListTest, AnswersRebuildTheListAndTheButtonsSendTheCraftingRequests) {
    ConnectToPeer();
    // The stock is exactly what recipe 1 needs, 5 and 7, so the request can be made with nothing
    // to spare.
    User().GetInventory()->SetCurrency(1, 5);
    User().GetInventory()->SetCurrency(2, 7);
    // The confirmation, loading and cancelled layouts must exist on disk before the steps below,
    // which open them by way of the game's own actions and answers.
    WriteNodes("ux/mode_raid/ui_popup_creat_item.vyu", Layout("confirm", "", {Layout("creat_raid_item")}));
    WriteNodes("ux/item_enchant/ui_item_upgrade_loading.vyu", Layout("loading"));
    WriteNodes("ux/mode_raid/ui_popup_raid_item_create_cancel_2.vyu", Layout("cancelled"));
    Game::UIRaidShopScrollView* list = OpenShop("random_scroll");
    ASSERT_NE(list, nullptr);
    // The first entry's material button, pressed as the game presses it, then the confirmation.
    ASSERT_FALSE(Entries(list).empty());
    const NodePtr button = Entries(list)[0]->FindNode("btn_item_made_material", true);
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), button->GetActionName(),
                        button->GetActionText(), 0.0f);
    // A frame has to run before the popup is looked up, and another before the sent requests are
    // taken.
    GameFrame(0.1);
    const NodePtr confirm = OpenRoot("ux/mode_raid/ui_popup_creat_item.vyu");
    ASSERT_TRUE(confirm);
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(confirm->FindNode("creat_raid_item", true)), "",
                        {}, 0.0f);
    GameFrame(0.1);
    const std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 3422);
    // The size is asserted before the bytes are read, so a shorter request ends the test here. The
    // recipe id is at 6, a zero byte at 10 and the serial at 11.
    ASSERT_EQ(sent[0].size(), 16u);
    EXPECT_EQ(U32At(sent[0], 6), 1u);
    EXPECT_EQ(sent[0][10], 0);
    // The counter is read after the request has gone out, so the request carries the value just
    // before it.
    const uint32_t next = M().NextRequestSerial();
    EXPECT_EQ(U32At(sent[0], 11), next - 1) << "the serial the request took";

    // The cancel answer (3430) clears the production and rebuilds the list through the real parser.
    Game::Action::CloseUIFile(m_root);
    User().SetItemMakingValue(7);
    list = OpenShop("making_scroll");
    ASSERT_EQ(Entries(list).size(), 1u);
    // The selection is cleared beforehand, so the rebuild after the cancel answer starts from -1.
    list->SetSelection(-1);
    // The answers close the loading layout above the shop.
    Game::Action::OpenUIFile("ux/item_enchant/ui_item_upgrade_loading.vyu", false);
    PacketBuilder cancel(3430, 26);
    // The answer holds two pairs of material type and amount, followed by the recipe id. The
    // amounts are new totals and not additions: material 1 goes from 5 to 40, not to 45.
    cancel.U32(6, 1).U32(10, 40).U32(14, 2).U32(18, 41).U32(22, 7);
    Deliver(cancel);
    // The same list pointer is used before and after the answers, because the open view is
    // refilled and not replaced.
    EXPECT_TRUE(Entries(list).empty());
    EXPECT_EQ(NodeText(m_root, "raid_material_1"), "40");
    EXPECT_EQ(NodeText(m_root, "raid_material_2"), "41");
    EXPECT_EQ(list->GetSelection(), -1) << "nothing left to select";

    // The making answer (3427) puts recipe 6 into production.
    PacketBuilder made(3427, 38);
    // The recipe id is at 30 and the end time at 34, given as a point on the game clock, here
    // 5100, and not as a duration.
    made.U32(30, 6).U32(34, kRaidClockSeconds + 100);
    Deliver(made);
    ASSERT_EQ(Entries(list).size(), 1u);
    EXPECT_EQ(NodeText(Entries(list)[0], "txt_made_item_name"), "Recipe 6");
}

} // namespace

} // namespace CostumeChatTests
