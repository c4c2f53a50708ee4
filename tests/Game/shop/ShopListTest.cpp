// The shop list: its tab, the entries each tab's fill builds, and taps that select and start a purchase.
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/screens/UIIcon.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/shop/ShopGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace ShopTests;

// Each test writes its cash items, calls Start, sets the user data that the fill depends on, opens
// a shop screen by list name and reads the built entries back through Entries, Names and Child.
// The user data goes in before OpenShop, because the entries are built while the screen opens; a
// later change is followed by UpdateContent, which fills the same list again. Touch tests feed
// Press, Move and Release at the centre of an entry's screen rectangle. They then check the
// selection, the tap state and the layout that a purchase opens.
class ShopListTest : public ShopGame {
protected:
    // The help text is looked up by the item's kind: kind 5 finds "Help five", kind 6 finds an
    // empty text, and kind 7 has no row here. The tests use these three kinds to tell a shown help
    // button from a hidden one.
    void Start() {
        WriteTexts("ux/ui_text.txt", {{"shop_item_help_5", "Help five"}, {"shop_item_help_6", ""}});
        StartConnected();
    }
    static NodeRef Child(const NodeRef& entry, const char* name) { return entry->FindNode(name, false); }
};

TEST_F(ShopListTest, TheNodeNameChoosesTheTab) {
    // Tab 9 gets an item too, so the empty list expected for scrollview_display_9 comes from the
    // node name and not from missing goods.
    for (uint32_t tab = 1; tab <= 10; ++tab) {
        AddCash({.id = 100 + tab, .tab = tab, .name = "t" + std::to_string(tab)});
    }
    Start();
    struct Case {
        std::string name;
        int32_t tab;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"scrollview_display_1", 1, {"t1"}}, {"scrollview_display_5", 5, {"t5"}},
        {"scrollview_display_8", 8, {"t8"}}, {"scrollview_display_10", 10, {"t10"}},
        {"scrollview_display_9", 0, {}},     {"shop_list", 0, {}},
    };
    // The names ending in 1 and 10 are both opened, so a match that stops at the first digit would
    // show "t1" where "t10" is expected. A name that chooses no tab gives tab 0 and an empty list.
    for (const Case& c : cases) {
        OpenShop(c.name);
        Game::UIShopScrollView* list = Shop(c.name);
        ASSERT_NE(list, nullptr) << c.name;
        EXPECT_EQ(list->GetTab(), c.tab) << c.name;
        EXPECT_EQ(Names(*list), c.names) << c.name;
    }
}

TEST_F(ShopListTest, TheShopTutorialStartsAndEveryListShowsTabOne) {
    AddCash({.id = 1, .tab = 1, .name = "draw"});
    // This item belongs to the tab the node name asks for, so its absence below shows that the
    // tutorial replaced the tab.
    AddCash({.id = 2, .tab = 3, .name = "plain"});
    Start();
    // The flag is cleared before the screen opens, because opening the shop is what starts step 17
    // and turns the list to tab 1.
    User().GetTutorialFlags()[17] = 0;
    OpenShop("scrollview_display_3");
    EXPECT_EQ(M().GetTutorial().GetStep(), 17u);
    EXPECT_EQ(Shop("scrollview_display_3")->GetTab(), 1);
    EXPECT_EQ(Names(*Shop("scrollview_display_3")), std::vector<std::string>{"draw"});
}

// Prices are checked one currency at a time. With both ruby and dollars set, ruby wins: 40000 is
// shown and the 2 dollars are not. The values 40000 and 65536 do not fit in a signed and an
// unsigned 16-bit number, so a narrowed read would show. Dollars get two decimals, so 4.5 becomes
// "4.50". Tab 1 shows vip coins but no siege price, tab 10 shows siege, and tab 3 shows neither,
// leaving the price nodes as the layout wrote them.
TEST_F(ShopListTest, EntriesShowNamePriceSaleHelpAndIcon) {
    struct Case {
        CashItem item;
        std::string cut;   // price icon; "" when the layout's stays
        std::string value; // price text; "" when the layout's stays
    };
    // The same goods in the tabs that know fewer or more currencies.
    const std::vector<Case> cases = {
        {{.id = 1, .tab = 3, .name = "gem and cash", .ruby = 40000, .dollarFlag = 1, .dollars = 2},
         "icon_gem",
         "40000"},
        {{.id = 2, .tab = 3, .name = "big gem", .ruby = 65536}, "icon_gem", "65536"},
        {{.id = 3, .tab = 4, .name = "dollars", .dollarFlag = 1, .dollars = 4.5f}, "icon_dollar", "4.50"},
        {{.id = 4, .tab = 5, .name = "fame", .fame = 12}, "icon_fame", "12"},
        {{.id = 5, .tab = 3, .name = "vip in 3", .siege = 9, .vip = 7}, "", ""},
        {{.id = 6, .tab = 1, .name = "vip in 1", .siege = 9, .vip = 7}, "icon_VIP_coin", "7"},
        {{.id = 7, .tab = 6, .name = "vip in 6", .vip = 8}, "icon_VIP_coin", "8"},
        {{.id = 8, .tab = 10, .name = "siege in 10", .siege = 9}, "icon_siege", "9"},
        {{.id = 9, .tab = 1, .name = "siege in 1", .siege = 9}, "", ""},
    };
    for (const Case& c : cases) {
        AddCash(c.item);
    }
    // A list flag of 0 and one of -1 both keep an item out, so the flag has to be positive and not
    // merely nonzero.
    AddCash({.id = 20, .tab = 4, .name = "unlisted", .listFlag = 0});
    AddCash({.id = 21, .tab = 4, .name = "negative", .listFlag = -1});
    // The three items that follow differ in kind and sale to cover the help button and the sale
    // text, each in its shown and its hidden state.
    AddCash({.id = 22, .tab = 4, .name = "on sale", .kind = 5, .sale = 30, .icon = 10});
    AddCash({.id = 23, .tab = 4, .name = "empty help", .kind = 6, .sale = 0});
    AddCash({.id = 24, .tab = 4, .name = "no help", .kind = 7, .sale = 100});
    Start();
    // The entries of all six screens are gathered by item name and checked after the last screen
    // has opened. Item names must therefore be unique across the tabs, or a later entry would
    // replace an earlier one.
    std::map<std::string, NodeRef> entries;
    for (uint32_t tab : {1u, 3u, 4u, 5u, 6u, 10u}) {
        const std::string name = "scrollview_display_" + std::to_string(tab);
        OpenShop(name);
        for (const NodeRef& entry : Entries(*Shop(name))) {
            entries[TextOf(Child(entry, "txt_item_name"))] = entry;
        }
    }
    for (const Case& c : cases) {
        // The check comes before the lookup because operator[] on a map inserts an empty reference
        // for a missing name, which the next lines would then use.
        ASSERT_TRUE(entries.count(c.item.name)) << c.item.name;
        const NodeRef& entry = entries[c.item.name];
        EXPECT_EQ(CutOf(Child(entry, "img_price_icon")), c.cut) << c.item.name;
        EXPECT_EQ(TextOf(Child(entry, "txt_item_value")), c.value) << c.item.name;
    }
    EXPECT_FALSE(entries.count("unlisted"));
    EXPECT_FALSE(entries.count("negative"));

    const NodeRef sale = entries["on sale"];
    // The entry layout hides both the sale text and the help button, so finding them visible means
    // that the fill showed them.
    EXPECT_FALSE(Hidden(Child(sale, "txt_item_sale")));
    EXPECT_EQ(TextOf(Child(sale, "txt_item_sale")), "30%");
    EXPECT_FALSE(Hidden(Child(sale, "shop_item_help")));
    EXPECT_EQ(Utf8(Child(sale, "shop_item_help")->GetActionText()), "Help five");
    auto* icon = dynamic_cast<Game::UIIcon*>(Child(sale, "img_item_icon")->GetView().Get());
    ASSERT_NE(icon, nullptr);
    // Icon 10 comes out as cell 0 of the second sheet, which fits ten icons to a sheet counted
    // from zero.
    EXPECT_EQ(icon->GetSheetFile(), "ux/ux_icon_shop_02.png");
    EXPECT_EQ(icon->GetCell(), 0);
    // A bonus of 0 still sets a cut name: the layout gives this image none, so "bonus_0" was
    // written by the fill.
    EXPECT_EQ(CutOf(Child(sale, "shop_bonus_img")), "bonus_0");

    // A sale of 0 hides the sale text, while 100 is still shown as "100%". An empty help text and
    // a missing one both leave the button hidden.
    EXPECT_TRUE(Hidden(Child(entries["empty help"], "txt_item_sale")));
    EXPECT_TRUE(Hidden(Child(entries["empty help"], "shop_item_help")));
    EXPECT_TRUE(Hidden(Child(entries["no help"], "shop_item_help")));
    EXPECT_EQ(TextOf(Child(entries["no help"], "txt_item_sale")), "100%");
}

TEST_F(ShopListTest, TabTwoBonusImagesAndCashGifts) {
    AddCash({.id = 1, .tab = 2, .name = "first", .icon = 2, .bonus = 9});
    AddCash({.id = 2, .tab = 2, .name = "bought", .icon = 3, .bonus = 8});
    AddCash({.id = 3, .tab = 2, .name = "gift", .kind = 57, .icon = 0, .bonus = 5});
    AddCash({.id = 4, .tab = 2, .name = "gift end", .kind = 62, .icon = 9, .bonus = 5});
    Start();
    // The zero at index 1 belongs to the second item, "bought", which then shows its own bonus, 8,
    // as "bonus_8". The items whose flag is set show 40 plus their icon instead: icons 2, 0 and 9
    // give "bonus_42", "bonus_40" and "bonus_49", and their bonus fields 9 and 5 are not used.
    const uint8_t flags[10] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    User().SetShopFlags(flags);
    OpenShop("scrollview_display_2");
    Game::UIShopScrollView* list = Shop("scrollview_display_2");
    ASSERT_EQ(Names(*list), (std::vector<std::string>{"first", "bought", "gift", "gift end"}));
    const std::vector<NodeRef> e = Entries(*list);
    const std::vector<std::string> cuts = {"bonus_42", "bonus_8", "bonus_40", "bonus_49"};
    // The gift mark follows the kind: 57 and 62 get it, the default kind 0 does not.
    const std::vector<bool> marks = {false, false, true, true};
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(CutOf(Child(e[i], "shop_bonus_img")), cuts[i]) << i;
        EXPECT_EQ(!Hidden(Child(e[i], "cash_gift_mark")), marks[i]) << i;
    }
    // Hiding the cash event takes the gift items out of the list altogether at the next fill, not
    // just their marks.
    M().SetCashEventHidden(true);
    list->UpdateContent();
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"first", "bought"}));
}

TEST_F(ShopListTest, TabFiveNeverListsItsTwoReservedItems) {
    // 403 and 404 are left out by id although they are listed goods of this tab; 402 and 405 stand
    // on either side to check both edges.
    for (uint32_t id : {402u, 403u, 404u, 405u}) {
        AddCash({.id = id, .tab = 5, .name = std::to_string(id), .ruby = 1});
    }
    Start();
    OpenShop("scrollview_display_5");
    EXPECT_EQ(Names(*Shop("scrollview_display_5")), (std::vector<std::string>{"402", "405"}));
}

TEST_F(ShopListTest, TabsSixAndSevenCountPurchasesBySlot) {
    // One item more than the tab has counters, so the last entry shows what happens without a
    // slot: its count text is hidden.
    for (uint32_t i = 0; i < 8; ++i) {
        AddCash({.id = 600 + i, .tab = 6, .name = "six" + std::to_string(i)});
    }
    // Again one more than the counters: four entries have a count and the fifth has none.
    for (uint32_t i = 0; i < 5; ++i) {
        AddCash({.id = 700 + i, .tab = 7, .name = "seven" + std::to_string(i)});
    }
    Start();
    uint8_t bytes[20] = {};
    // Byte 0 is the first entry of tab 6, giving "1 / 3". Byte 10 is the fourth entry of tab 7,
    // giving "4 / 5". Tab 7's first entry stays at 0, so the two tabs do not share slot 0.
    bytes[0] = 1;
    bytes[10] = 4;
    User().SetShopBytes(bytes);
    OpenShop("scrollview_display_6");
    std::vector<std::string> six;
    for (const NodeRef& entry : Entries(*Shop("scrollview_display_6"))) {
        const NodeRef count = Child(entry, "txt_shop_current_cnt");
        // A dash stands for a hidden count. The layout leaves this node visible, so the fill
        // itself must hide it.
        six.push_back(Hidden(count) ? "-" : TextOf(count));
    }
    // Slots 0, 1, 2, 5, 6, 7, 8; the eighth entry has none.
    EXPECT_EQ(six, (std::vector<std::string>{"1 / 3", "0 / 5", "0 / 5", "0 / 3", "0 / 10", "0 / 10", "0 / 10",
                                             "-"}));
    OpenShop("scrollview_display_7");
    std::vector<std::string> seven;
    for (const NodeRef& entry : Entries(*Shop("scrollview_display_7"))) {
        const NodeRef count = Child(entry, "txt_shop_current_cnt");
        seven.push_back(Hidden(count) ? "-" : TextOf(count));
    }
    EXPECT_EQ(seven, (std::vector<std::string>{"0 / 30", "0 / 10", "0 / 10", "4 / 5", "-"}));
}

TEST_F(ShopListTest, TabEightLeavesOutBoughtItemsAndMapsPositions) {
    // Twelve items against a record of ten bytes: the last two have no byte of their own and must
    // stay listed.
    for (uint32_t i = 0; i < 12; ++i) {
        AddCash({.id = 800 + i, .tab = 8, .name = "once" + std::to_string(i)});
    }
    AddCash({.id = 899, .tab = 8, .name = "hidden", .listFlag = 0});
    Start();
    // A nonzero byte at an item's ordinal means bought. Only ordinals 1 and 2 are zero here, so
    // they remain together with 10 and 11, which lie past the end of the record.
    uint8_t record[10] = {1, 0, 0, 1, 1, 1, 1, 1, 1, 1};
    User().SetShopRecord(record);
    OpenShop("scrollview_display_8");
    Game::UIShopScrollView* list = Shop("scrollview_display_8");
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"once1", "once2", "once10", "once11"}));
    // The map leads from the position on screen to the ordinal in the tab, counted before bought
    // items are left out. Position 2 is ordinal 10, and so item 810.
    EXPECT_EQ(list->GetPositionMap(), (std::map<int, int>{{0, 1}, {1, 2}, {2, 10}, {3, 11}}));

    // A tap on the third entry selects ordinal 10, whose record is the eleventh.
    ASSERT_GE(Entries(*list).size(), 3u);
    const auto [x, y] = Centre(Entries(*list)[2]);
    list->OnMouseInput(Press(x, y), false);
    EXPECT_EQ(list->GetSelectedOrdinal(), 10);
    EXPECT_EQ(list->GetSelectedItemID(), 810u);
    // This refresh drops the selection: the entry goes back to 0, the value for none, and there is
    // no selected item. The tab 3 refresh in ARefreshKeepsTheSelectionAndTheOffset keeps its
    // selection.
    list->UpdateContent();
    EXPECT_EQ(list->GetSelectedEntry(), 0u);
    EXPECT_EQ(list->GetSelectedItem(), nullptr);
}

TEST_F(ShopListTest, ABoughtBonusItemIsMarkedAtItsOrdinalAndLeavesTheTab) {
    for (uint32_t i = 0; i < 4; ++i) {
        AddCash({.id = 800 + i, .tab = 8, .name = "once" + std::to_string(i)});
    }
    Start();
    OpenShop("scrollview_display_8");
    Game::UIShopScrollView* list = Shop("scrollview_display_8");
    ASSERT_NE(list, nullptr);
    // Builds the purchase answer for item 802, the third of the tab, and hands it straight to its
    // handler instead of going through Dispatch.
    const auto buy = [](uint64_t purchase) {
        PacketBuilder bought(2201, 517);
        bought.U32(6, 802).U64(485, purchase);
        GCPacketParser::OnPacket2201(GPPacketView(bought.Data(), bought.Size()));
    };
    const auto marks = [this] {
        return std::vector<uint8_t>(User().GetShopRecord(), User().GetShopRecord() + 10);
    };
    // No entry selected: the list names no ordinal, so nothing is marked and no mail is announced.
    User().GetMailBox()->SetNewMail(0);
    // The answer names item 802, yet no byte is set: the mark is taken from the list's selected
    // ordinal and not from the id in the packet.
    buy(71);
    EXPECT_EQ(marks(), std::vector<uint8_t>(10, 0));
    EXPECT_EQ(User().GetMailBox()->HasNewMail(), 0);

    ASSERT_GE(Entries(*list).size(), 3u);
    const auto [x, y] = Centre(Entries(*list)[2]);
    list->OnMouseInput(Press(x, y), false);
    // Checked first because this ordinal decides which byte the next purchase marks.
    ASSERT_EQ(list->GetSelectedOrdinal(), 2);
    buy(72);
    EXPECT_EQ(marks(), (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(User().GetMailBox()->HasNewMail(), 1) << "the bonus arrives as mail";
    // The entry leaves once the list is filled again, since the fill is what reads the record.
    list->UpdateContent();
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"once0", "once1", "once3"}));
}

TEST_F(ShopListTest, GachaDrawsCarryTheirNumber) {
    // Kinds 1 and 2 are gacha draws and their kind is the number they carry; kind 4 is not one.
    // The draws sit in tabs 1 and 10 to show that both fills set up the group.
    AddCash({.id = 1, .tab = 1, .name = "free one", .kind = 1});
    AddCash({.id = 2, .tab = 10, .name = "free two", .kind = 2});
    AddCash({.id = 3, .tab = 1, .name = "paid", .kind = 4});
    Start();
    const char* group[] = {"gacha_possibility", "gacha_reamin_gauge", "gacha_reamin_text",
                           "gacha_shop_card_btn"};
    struct Case {
        std::string list;
        std::string name;
        std::string n; // "" for no gacha group
    };
    for (const Case& c : std::vector<Case>{{"scrollview_display_1", "free one", "1"},
                                           {"scrollview_display_1", "paid", ""},
                                           {"scrollview_display_10", "free two", "2"}}) {
        OpenShop(c.list);
        NodeRef entry;
        for (const NodeRef& e : Entries(*Shop(c.list))) {
            if (TextOf(Child(e, "txt_item_name")) == c.name) {
                entry = e;
            }
        }
        // Stops the test here when the item was not found, because the lines below go through the
        // reference.
        ASSERT_TRUE(entry) << c.name;
        // Visibility is checked for the card alone, as it is the node of the group that the layout
        // starts hidden. The other four are told apart by their refresh flag and action text.
        EXPECT_EQ(!Hidden(Child(entry, "gacha_shop_card")), !c.n.empty()) << c.name;
        EXPECT_EQ(Utf8(Child(entry, "gacha_shop_card")->GetActionText()), c.n) << c.name;
        for (const char* name : group) {
            const NodeRef node = Child(entry, name);
            EXPECT_EQ(node->HasFlag(Game::UINode::kFlagRefreshEveryFrame), !c.n.empty()) << c.name << name;
            EXPECT_EQ(Utf8(node->GetActionText()), c.n) << c.name << name;
        }
    }
    // Without the card node the whole group is skipped, the rest of the entry is filled.
    OpenShop("scrollview_display_1", Entry(false));
    // The first entry is "free one", a draw that gets the whole group when the card node exists.
    // Bare nodes here therefore come from the missing card and not from the item's kind.
    ASSERT_FALSE(Entries(*Shop("scrollview_display_1")).empty());
    const NodeRef entry = Entries(*Shop("scrollview_display_1"))[0];
    EXPECT_EQ(TextOf(Child(entry, "txt_item_name")), "free one");
    for (const char* name : group) {
        EXPECT_FALSE(Child(entry, name)->HasFlag(Game::UINode::kFlagRefreshEveryFrame)) << name;
    }
}

TEST_F(ShopListTest, TapsSelectAndStartThePurchase) {
    for (uint32_t i = 0; i < 3; ++i) {
        AddCash({.id = 300 + i, .tab = 3, .name = "g" + std::to_string(i), .ruby = 100});
    }
    WriteNodes("ui/ruby_short.vyu", SNode("ruby_short"));
    Start();
    // The items cost 100 ruby and the test gives the user none, so a started purchase shows up as
    // this layout being opened.
    NameLayout(354, "ui/ruby_short.vyu");
    OpenShop("scrollview_display_3");
    Game::UIShopScrollView* list = Shop("scrollview_display_3");
    const std::vector<NodeRef> e = Entries(*list);
    ASSERT_EQ(e.size(), 3u);
    struct Case {
        std::vector<std::pair<int, int>> moves;
        bool purchase;
    };
    // 20 pixels summed over both axes are still a tap; one more makes a drag.
    for (const Case& c : std::vector<Case>{{{{10, 0}, {0, -10}}, true}, {{{10, 0}, {-11, 0}}, false}}) {
        // Closes what the previous case opened, so that the count below belongs to the current
        // case alone.
        while (CountOpen("ruby_short.vyu") > 0) {
            Game::Action::CloseUIFile(OpenRoot("ruby_short.vyu"));
        }
        static constexpr float kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        // After the tap case the child's colour is still 0.5. The 1.0 expected after the drag must
        // therefore have been written during the second case, as the drag puts the entry back to
        // full colour.
        e[1]->SetColor(kGrey, false);
        const auto [x, y] = Centre(e[1]);
        list->OnMouseInput(Press(x, y), false);
        // The distances are added without their signs: 10 and -10 on different axes make 20, still
        // a tap, while 10 and -11 on one axis make 21 and a drag, although the pointer ends only
        // one pixel from its start.
        for (const auto& [dx, dy] : c.moves) {
            list->OnMouseInput(Move(x, y, dx, dy), false);
        }
        list->OnMouseInput(Release(x, y), false);
        // Expected in both cases, because the press makes the selection. A drag cancels the
        // purchase but not the selection.
        EXPECT_EQ(list->GetSelectedItemID(), 301u);
        EXPECT_EQ(CountOpen("ruby_short.vyu"), c.purchase ? 1 : 0) << c.purchase;
        const float* colour = Child(e[1], "txt_item_name")->GetView()->GetColor();
        EXPECT_EQ(colour[0], c.purchase ? 0.5f : 1.0f);
    }
}

TEST_F(ShopListTest, PressesThatSelectNothing) {
    AddCash({.id = 1, .tab = 3, .name = "helped", .kind = 5, .ruby = 1});
    AddCash({.id = 2, .tab = 3, .name = "plain", .kind = 7, .ruby = 1});
    Start();
    OpenShop("scrollview_display_3");
    Game::UIShopScrollView* list = Shop("scrollview_display_3");
    const std::vector<NodeRef> e = Entries(*list);
    ASSERT_EQ(e.size(), 2u);
    const auto [x, y] = Centre(e[1]);

    // Still gliding: the press only drags.
    list->SetVelocity(1.0f, 0);
    // A speed of exactly 1.0 still counts as gliding, while 0.99 below does not. A selected entry
    // of 0 means that nothing is selected.
    list->OnMouseInput(Press(x, y), false);
    EXPECT_EQ(list->GetSelectedEntry(), 0u);
    EXPECT_FALSE(list->IsTapCandidate());
    list->OnMouseInput(Release(x, y), false);
    list->SetVelocity(0.99f, 0);
    list->OnMouseInput(Press(x, y), false);
    EXPECT_NE(list->GetSelectedEntry(), 0u);
    list->OnMouseInput(Release(x, y), false);

    // A visible help button takes the touch; hidden, the entry does.
    const NodeRef help = Child(e[0], "shop_item_help");
    // The first item has kind 5, whose help text shows the button. The second has kind 7 and no
    // visible button, so its centre could be used for the presses above.
    ASSERT_FALSE(Hidden(help));
    const auto [hx, hy] = Centre(help);
    const uint32_t before = list->GetSelectedEntry();
    // The list is brought to rest so that the help button is the one possible reason for the
    // refused press.
    list->SetVelocity(0, 0);
    list->OnMouseInput(Press(hx, hy), false);
    EXPECT_EQ(list->GetSelectedEntry(), before);
    EXPECT_FALSE(list->IsTapCandidate());
    list->OnMouseInput(Release(hx, hy), false);
    // The same point is pressed again with the button hidden, so the changed result depends on its
    // visibility alone.
    help->SetFlag(Game::UINode::kFlagHidden, true);
    list->OnMouseInput(Press(hx, hy), false);
    EXPECT_EQ(list->GetSelectedItemID(), 1u);
    list->OnMouseInput(Release(hx, hy), false);

    // Outside every entry nothing changes.
    const Game::UIRect last = e[1]->GetScreenRect();
    list->OnMouseInput(Press(last.x + last.width + 0.5f, y), false);
    // A press that hits no entry leaves the earlier selection in place instead of clearing it, but
    // it does not begin a tap.
    EXPECT_EQ(list->GetSelectedItemID(), 1u);
    EXPECT_FALSE(list->IsTapCandidate());
}

TEST_F(ShopListTest, ARefreshKeepsTheSelectionAndTheOffset) {
    for (uint32_t i = 0; i < 6; ++i) {
        AddCash({.id = 300 + i, .tab = 3, .name = "g" + std::to_string(i), .ruby = 1});
    }
    Start();
    OpenShop("scrollview_display_3");
    Game::UIShopScrollView* list = Shop("scrollview_display_3");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(Entries(*list).size(), 2u);
    const auto [x, y] = Centre(Entries(*list)[1]);
    list->OnMouseInput(Press(x, y), false);
    list->OnMouseInput(Release(x, y), false);
    list->SetScrollOffset(true, false, -2, 0);
    // The offset is read back after it was set, so the comparison does not rely on the list having
    // taken -2 unchanged.
    const float offset = list->GetScrollOffsetX();
    list->UpdateContent();
    EXPECT_EQ(list->GetScrollOffsetX(), offset);
    // The selection is compared by item id, which names the same goods whether or not the refresh
    // rebuilt the entry nodes.
    EXPECT_EQ(list->GetSelectedItemID(), 301u);
    EXPECT_EQ(Entries(*list).size(), 6u);
}

} // namespace
