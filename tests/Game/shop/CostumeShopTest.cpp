// The costume shop on a started game: the cards' states, prices and pictures for the shop's hero, taps on
// the selected card that put costumes on, take them off or open the purchase popups, the popup's buy button,
// and costume changes and purchases arriving through the real parser while the shop is open or not.
#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GPInventory.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GameNetClient.h"
#include "Game/shop/UICostumeCard.h"
#include "Game/shop/UICostumeShop.h"
#include "engine/resources/GameDataNameTable.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/CostumeChatGame.h"

#include <string>
#include <vector>

namespace CostumeChatTests {

namespace {

// Both of the user's heroes are made from this one line, and the shop is opened for it, so either
// of them can be the selected hero.
constexpr uint32_t kShopLine = 4001;
constexpr uint64_t kHeroX = 71;
constexpr uint64_t kHeroY = 72;

// One costume of the master data; SetUp writes each as a record of table 25. A price of 0 means
// that currency is not asked for, and the price group on the card follows from which of the two
// are set.
struct PricedCostume {
    uint32_t id;
    int8_t saleType;
    uint32_t ruby;
    uint32_t topaz;
    int16_t picture;
    uint32_t eventImage;
};

// A started game with six priced costumes, a shop layout and two heroes of the same line, X and Y.
// SetUp does not open the shop: each test calls OpenShop itself, so it can first set what the
// heroes wear. Wearing is recorded twice, as the hero's costume id and as the hero's uid in the
// costume list entry, and tests that set it by hand keep both in step where the code under test
// reads both.
class CostumeShopTest : public CostumeChatGame {
protected:
    void SetUp() override {
        CostumeChatGame::SetUp();
        // A fatal failure in the base only leaves the base's SetUp, so it has to be checked here
        // before building on a game that is not there.
        if (HasFatalFailure()) {
            return;
        }
        AddLineHero(kShopLine, 10, 6, "Aria");
        // Ids by state: 3 new, 5 owned, 7 limited, 9 and 11 sale ended (11 owned), 13 plain on sale.
        const std::vector<PricedCostume> costumes = {
            {3, 1, 100, 0, 12, 0}, {5, 0, 0, 40, 5, 0},   {7, 4, 50, 20, 7, 77},
            {9, 2, 10, 0, 9, 0},   {11, 3, 10, 0, 11, 0}, {13, 0, 0, 30, 13, 0},
        };
        // The tests read these columns back from the cards: picture 12 becomes the icon file
        // ending in 0012, and event image 77 becomes the cut name "77".
        for (const PricedCostume& c : costumes) {
            m_master.Add(25)
                .U32(0, c.id)
                .Text(4, "costume" + std::to_string(c.id))
                .U32(84, 10)
                .U32(100, c.ruby)
                .I16(104, c.picture)
                .U8(106, static_cast<uint8_t>(c.saleType))
                .U32(111, c.eventImage)
                .U32(115, c.topaz);
        }
        // The base card has no master record to take a name from; its "Basic" comes from this
        // text.
        WriteTexts("ux/ui_text.txt", {{"costume_base", "Basic"}});
        std::vector<LayoutWriter::Node> parts = {HiddenNode(Layout("card_select_1", "ImageView")),
                                                 Layout("txt_costume_name", "Textbox"),
                                                 HiddenNode(Layout("img_costume", "Icon"))};
        // One "empty" node, as the game's card layout has: labels and images both reach it.
        for (const char* name : kMarks) {
            parts.push_back(Layout(name, "ImageView"));
        }
        for (LayoutWriter::Node& group : PriceGroups()) {
            parts.push_back(group);
        }
        // The strip includes this file for its cards, so the node name "costume_card" is what
        // CardNode and PositionOf look for in each item.
        WriteNodes(
            "ui/costume_row.vyu",
            Layout("row", "", {Layout("costume_card", "Costume Card", parts, {-0.8f, 0.5f, 1.6f, 1})}));
        LayoutWriter::Node strip = Layout("scr_costume_list", "Costume ScrollView", {}, {-4, 1, 8, 2});
        strip.flags |= Game::UINode::kFlagScrollX;
        strip.include = "ui/costume_row.vyu";
        // The shop finds its strip, hero detail, hero list and close button by these node names
        // when it loads.
        WriteNodes(
            "ui/costume_shop.vyu",
            Layout("costume_shop", "",
                   {Layout("Costume Shop", "Costume Shop"), strip, Layout("btn_close_herocontrol"),
                    Layout("costume_hero_detail", "ImageView"), Layout("scr_same_hero_list", "ImageView")},
                   {-4, 3, 8, 6}));
        // The three popups have the same nodes and differ only by file, so a test tells which one
        // opened by the file name.
        for (const auto& [id, file] : kPopups) {
            std::vector<LayoutWriter::Node> popup = {Layout("txt_costume_name_buy", "Textbox"),
                                                     Layout("img_costume_buy", "Icon"), Layout("Button_Buy")};
            for (LayoutWriter::Node& group : PriceGroups()) {
                popup.push_back(group);
            }
            WriteNodes(file, Layout("popup", "", popup));
        }
        // Costumes 5 and 11 are owned from the start; the value 0 says that no hero wears them.
        GCCostumeList::GetInstance().Add(5, 0);
        GCCostumeList::GetInstance().Add(11, 0);
        StartWithData();
        // Connects the popups' ids to the files written above; without these entries a tap would
        // have no file to open.
        for (const auto& [id, file] : kPopups) {
            Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, id, file);
        }
        m_x = AddUserHero(kHeroX, 0);
        m_y = AddUserHero(kHeroY, 0);
    }

    // Builds the three price groups, all hidden, so a group is visible only when the code under
    // test shows it. The ruby and topaz text names occur in two groups each, so a price has to be
    // looked up inside its group, not from the card.
    static std::vector<LayoutWriter::Node> PriceGroups() {
        std::vector<LayoutWriter::Node> groups;
        for (const char* name : {"cost_ruby_topaz", "cost_ruby", "cost_topaz"}) {
            std::vector<LayoutWriter::Node> texts;
            if (std::string(name) != "cost_topaz") {
                texts.push_back(Layout("txt_costume_cost_ruby", "Textbox"));
            }
            if (std::string(name) != "cost_ruby") {
                texts.push_back(Layout("txt_costume_cost_topaz", "Textbox"));
            }
            groups.push_back(HiddenNode(Layout(name, "", texts)));
        }
        return groups;
    }

    GCHero* AddUserHero(uint64_t uid, uint32_t costume) {
        GCHero* hero = MakeHero(uid, kShopLine, costume);
        // EXPECT is used because an ASSERT cannot return from a function with a result.
        EXPECT_TRUE(User().AddHero(hero));
        return hero;
    }

    // Opens the shop with `hero` selected (null: none).
    void OpenShop(GCHero* hero) {
        // The line is set before the file opens, and the hero after it, since the selection
        // belongs to the shop view that opening creates. The refresh comes last so the cards are
        // built for that hero.
        M().SetCostumeShopHero(kShopLine);
        m_root = Game::Action::OpenUIFile("ui/costume_shop.vyu", false);
        m_strip = ViewOf<Game::UICostumeScrollView>(m_root, "scr_costume_list");
        m_shop = ViewOf<Game::UICostumeShop>(m_root, "Costume Shop");
        ASSERT_NE(m_strip, nullptr);
        ASSERT_NE(m_shop, nullptr);
        m_shop->SetSelectedHero(hero);
        M().RefreshCostumeScrollView();
    }

    NodePtr CardNode(uint32_t costume) {
        const auto& items = m_strip->GetItems();
        // The items form a list linked by index in which 0 marks the end. The base look has a card
        // too, with costume id 0, and an item without a costume card is passed over.
        for (int i = items.head; i != 0; i = items.Next(i)) {
            const NodePtr node = items.Item(i)->FindNode("costume_card", true);
            const auto* card = node ? dynamic_cast<Game::UICostumeCard*>(node->GetView().Get()) : nullptr;
            if (card != nullptr && card->GetCostumeID() == costume) {
                return node;
            }
        }
        return {};
    }
    // Null when no card has the costume. A refresh of the strip replaces the cards, so the pointer
    // has to be fetched again after one.
    Game::UICostumeCard* Card(uint32_t costume) {
        const NodePtr node = CardNode(costume);
        return node ? dynamic_cast<Game::UICostumeCard*>(node->GetView().Get()) : nullptr;
    }
    // The costume's place in the strip.
    int PositionOf(uint32_t costume) {
        const auto& items = m_strip->GetItems();
        int position = 0;
        // Items without a card still count, so the result is the index SelectCard expects; the
        // base card is at 0.
        for (int i = items.head; i != 0; i = items.Next(i), ++position) {
            const auto* card = ViewOf<Game::UICostumeCard>(items.Item(i), "costume_card");
            if (card != nullptr && card->GetCostumeID() == costume) {
                return position;
            }
        }
        return -1;
    }
    // The shown one of the names, "" for none, "+" joined for several.
    static std::string Shown(const NodePtr& card, const std::vector<const char*>& names) {
        // The result follows the order of the names given, not the order in the layout. Only the
        // node's own hidden flag is looked at, so a visible text inside a hidden group would still
        // be listed.
        std::string shown;
        for (const char* name : names) {
            const NodePtr node = card->FindNode(name, true);
            if (node && !node->HasFlag(Game::UINode::kFlagHidden)) {
                shown += (shown.empty() ? "" : "+") + std::string(name);
            }
        }
        return shown;
    }
    // A tap on the card with its highlight as given.
    void TapCard(uint32_t costume, bool selected, int pixels = 0) {
        const NodePtr node = CardNode(costume);
        ASSERT_TRUE(node);
        // This sets the card's highlight only; the strip's own selection is separate and changes
        // through SelectCard.
        Card(costume)->SetSelected(selected);
        const Game::UIRect rect = node->GetScreenRect();
        const float x = rect.x + rect.width / 2;
        // The rect's y is its top edge and y grows upwards, so the centre lies half a height below
        // it.
        const float y = rect.y - rect.height / 2;
        Game::UICostumeCard* card = Card(costume);
        EXPECT_FALSE(card->OnMouseInput(Down(x, y), false));
        // The movement arrives in steps of at most 7 pixels while the position stays the same: 21
        // becomes 7, 7, 7 and 20 becomes 7, 7, 6. No single step is large, so a card has to add
        // them up to tell a drag from a tap.
        for (int moved = 0; moved < pixels; moved += 7) {
            card->OnMouseInput(Move(std::min(7, pixels - moved), 0, x, y), false);
        }
        EXPECT_FALSE(card->OnMouseInput(Up(x, y), false)) << "the strip always sees the touch too";
    }

    // The bytes include the 6-byte header, so offsets in the checks count from the start of the
    // packet.
    struct Sent {
        uint16_t id;
        std::vector<uint8_t> bytes;
    };
    // Hands over what was sent since the last call and empties it, which is why a test can expect
    // nothing right after a request it has already taken.
    std::vector<Sent> TakeSent() {
        std::vector<Sent> sent;
        for (const ShellTests::Bytes& packet : TakeRequests()) {
            sent.push_back({Id(packet), packet});
        }
        return sent;
    }
    void Deliver(const PacketBuilder& packet) {
        // Pushing only queues the packet; the manager applies it when it processes the received
        // packets.
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
    }
    static PacketBuilder Change(uint32_t costume, uint64_t newWearer, uint64_t previousWearer) {
        // 26 bytes: the 6-byte header, the costume in 4, and the new and previous wearer in 8
        // each. A uid of 0 means no hero.
        PacketBuilder p(3154, 26);
        p.U32(6, costume).U64(10, newWearer).U64(18, previousWearer);
        return p;
    }
    size_t OpenCount(const std::string& file) { return static_cast<size_t>(CountOpen(file)); }

    // Shown joins names in this order, so the expected marks in the state cases have to be written
    // in it too.
    static constexpr const char* kMarks[9] = {"label_equip",          "label_limit",       "label_new",
                                              "label_sell_end",       "img_equip_costume", "img_cos_event",
                                              "img_cant_buy_costume", "img_have_costume",  "empty"};
    const std::vector<std::pair<uint32_t, std::string>> kPopups = {
        {28, "ui/popup_ruby_short.vyu"}, {558, "ui/popup_topaz_short.vyu"}, {29, "ui/popup_buy.vyu"}};

    NodePtr m_root;
    // Set by OpenShop and null before it. Both views belong to the opened file, so they must not
    // be used once m_root is closed.
    Game::UICostumeScrollView* m_strip = nullptr;
    Game::UICostumeShop* m_shop = nullptr;
    GCHero* m_x = nullptr;
    GCHero* m_y = nullptr;
};

// A hero costume of 0 is a bare hero and card 0 the base look; an empty price means that no price
// group is visible.
struct StateCase {
    uint32_t heroCostume;
    uint32_t card;
    std::string marks;
    std::string price;
};

TEST_F(CostumeShopTest, CardsShowTheStateOfTheirCostumeForTheSelectedHero) {
    const std::vector<const char*> marks(std::begin(kMarks), std::end(kMarks));
    // Owning a costume goes before its sale state: 9 and 11 are both past their sale, but the
    // owned 11 shows neither the ended mark nor a price. 9 still shows its price beside the mark.
    const std::vector<StateCase> cases = {
        // A bare hero: the base card is worn.
        {0, 0, "label_equip+img_equip_costume", ""},
        {0, 3, "label_new+empty", "cost_ruby"},
        {0, 5, "img_have_costume", ""},
        {0, 7, "label_limit+img_cos_event", "cost_ruby_topaz"},
        {0, 9, "label_sell_end+img_cant_buy_costume", "cost_ruby"},
        {0, 11, "img_have_costume", ""},
        {0, 13, "empty", "cost_topaz"},
        // A hero in costume 5: the base card shows it has a look to go back to.
        {5, 0, "img_have_costume", ""},
        {5, 5, "label_equip+img_equip_costume", ""},
    };
    OpenShop(m_x);
    for (const StateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero in " << c.heroCostume << ", card " << c.card);
        m_x->SetCostumeID(c.heroCostume);
        // Changing the hero's costume does not redraw by itself. The card is looked up after the
        // refresh because the refresh may replace it.
        m_shop->RefreshLists();
        const NodePtr card = CardNode(c.card);
        ASSERT_TRUE(card);
        EXPECT_EQ(Shown(card, marks), c.marks);
        EXPECT_EQ(Shown(card, {"cost_ruby_topaz", "cost_ruby", "cost_topaz"}), c.price);
    }
    // Numbers and pictures.
    const NodePtr limited = CardNode(7);
    EXPECT_EQ(NodeText(limited->FindNode("cost_ruby_topaz", true), "txt_costume_cost_ruby"), "50");
    EXPECT_EQ(NodeText(limited->FindNode("cost_ruby_topaz", true), "txt_costume_cost_topaz"), "20");
    EXPECT_EQ(limited->FindNode("img_cos_event", true)->GetView()->GetCutName(), "77");
    EXPECT_EQ(NodeText(CardNode(13)->FindNode("cost_topaz", true), "txt_costume_cost_topaz"), "30");
    const auto* picture = ViewOf<Game::UIIcon>(CardNode(3), "img_costume");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSheetFile(), "ux/img_costumeicon/ux_icon_costume_0012.png");
    EXPECT_FALSE(Hidden(CardNode(3), "img_costume"));
    EXPECT_EQ(ViewOf<Game::UIIcon>(CardNode(0), "img_costume")->GetSheetFile(),
              "ux/img_costumeicon/ux_icon_costume_1000.png");
    EXPECT_EQ(NodeText(CardNode(0), "txt_costume_name"), "Basic");
    EXPECT_EQ(NodeText(CardNode(3), "txt_costume_name"), "costume3");
}

TEST_F(CostumeShopTest, TapsOnTheSelectedCardPutOnAndTakeOffWithinTheRepeatGuard) {
    ConnectToPeer();
    OpenShop(m_x);
    // The clock is set by hand so the repeat guard can be measured to the millisecond.
    GCClientManager::GetInstance().SetTimeMs(100000);

    // Bare hero: the selected base card sends nothing; unselected cards do nothing.
    TapCard(0, true);
    TapCard(5, false);
    EXPECT_TRUE(TakeSent().empty());

    // Owned costume 5 worn by another hero: it is owned, and a tap puts it on the selected hero.
    m_y->SetCostumeID(5);
    // The list entry names Y as the wearer, yet the card must still read as owned for X, and the
    // tap must not be refused.
    GCCostumeList::GetInstance().Find(5)->SetValue(kHeroY);
    m_shop->RefreshLists();
    EXPECT_EQ(Shown(CardNode(5), {"img_have_costume"}), "img_have_costume");
    TapCard(5, true);
    std::vector<Sent> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 3153);
    // 6 bytes of header, 4 of costume and 8 of hero uid. Only the uid's low half is compared here,
    // which is enough for 71.
    ASSERT_EQ(sent[0].bytes.size(), 18u);
    EXPECT_EQ(U32At(sent[0].bytes, 6), 5u);
    EXPECT_EQ(U32At(sent[0].bytes, 10), static_cast<uint32_t>(kHeroX));

    // Hero wearing 5: the base card takes it off, but not twice within a second.
    m_x->SetCostumeID(5);
    // The last request went out at 100000, so 100999 is 999 ms later and refused, while 101000 is
    // a full second later and allowed.
    GCClientManager::GetInstance().SetTimeMs(100999);
    TapCard(0, true);
    EXPECT_TRUE(TakeSent().empty()) << "inside the guard";
    GCClientManager::GetInstance().SetTimeMs(101000);
    TapCard(0, true);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 3153);
    ASSERT_EQ(sent[0].bytes.size(), 18u);
    // Taking off names the costume being worn, 5, with a wearer of 0; it does not send costume 0
    // for the hero.
    EXPECT_EQ(U32At(sent[0].bytes, 6), 5u);
    EXPECT_EQ(U32At(sent[0].bytes, 10), 0u);
    EXPECT_EQ(U32At(sent[0].bytes, 14), 0u);

    // 21 pixels of movement is no tap.
    GCClientManager::GetInstance().SetTimeMs(110000);
    // The limit is 20 pixels, still a tap. The second tap comes at the same clock time and is
    // sent, so a refused drag must not start the repeat guard.
    TapCard(0, true, 21);
    EXPECT_TRUE(TakeSent().empty());
    TapCard(0, true, 20);
    EXPECT_EQ(TakeSent().size(), 1u);
}

struct PurchaseCase {
    uint32_t card;
    uint32_t rubies;
    uint32_t topaz;
    std::string popup;
};

TEST_F(CostumeShopTest, TapsOnUnownedCostumesOpenThePopupThePlayerCanAfford) {
    ConnectToPeer();
    OpenShop(m_x);
    // Costume 7 costs 50 rubies and 20 topaz. Rubies are compared first, so 49 and 0 report
    // rubies; 50 and 19 get past them and report topaz; 50 and 20 can buy.
    const std::vector<PurchaseCase> cases = {
        {9, 1000, 1000, "ui/message_box.vyu"}, // sale ended, whatever the wallet
        {7, 49, 0, "ui/popup_ruby_short.vyu"}, // rubies short although topaz is short too
        {7, 50, 19, "ui/popup_topaz_short.vyu"}, {7, 50, 20, "ui/popup_buy.vyu"}, // equal amounts are enough
        {13, 0, 30, "ui/popup_buy.vyu"},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "card " << c.card << ", " << c.rubies << "/" << c.topaz);
        User().GetInventory()->SetRuby(c.rubies);
        User().GetInventory()->SetTopazCount(c.topaz);
        // Counted before the tap, so the check sees this tap's popup and not one that was open
        // already.
        const size_t before = OpenCount(c.popup);
        TapCard(c.card, true);
        EXPECT_EQ(OpenCount(c.popup), before + 1);
        const NodePtr popup = OpenRoot(c.popup);
        ASSERT_TRUE(popup);
        if (c.popup == "ui/message_box.vyu") {
            EXPECT_NE(NodeText(popup, "txt_error_msg").find("cash_error_do_not"), std::string::npos);
        } else {
            EXPECT_EQ(NodeText(popup, "txt_costume_name_buy"), "costume" + std::to_string(c.card));
            EXPECT_EQ(Shown(popup, {"cost_ruby_topaz", "cost_ruby", "cost_topaz"}),
                      c.card == 7 ? "cost_ruby_topaz" : "cost_topaz");
            EXPECT_EQ(ViewOf<Game::UIIcon>(popup, "img_costume_buy")->GetIcon(), static_cast<int>(c.card));
            // The card that opened the popup handles its buy button, so a press there comes back
            // to that card.
            EXPECT_EQ(popup->FindNode("Button_Buy", true)->GetEventHandler(),
                      static_cast<Game::UIEventHandler*>(Card(c.card)));
        }
        // Closed so that the next row finds its own popup under the same file name.
        Game::Action::CloseUIFile(popup);
    }
    EXPECT_TRUE(TakeSent().empty()) << "opening a popup sends nothing";
}

TEST_F(CostumeShopTest, TheBuyButtonBuysTheSelectedCostumeOnlyAndAlwaysCloses) {
    ConnectToPeer();
    OpenShop(m_x);
    User().GetInventory()->SetRuby(500);
    User().GetInventory()->SetTopazCount(500);
    auto press = [&](const std::string& action) {
        // The popup is always opened from card 7; what is bought depends on the strip's selection,
        // which each case sets beforehand.
        TapCard(7, true);
        const NodePtr button = OpenRoot("ui/popup_buy.vyu")->FindNode("Button_Buy", true);
        M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), action, {}, 0.0f);
        // The popup is checked after a frame, and it has to be gone whether or not anything was
        // bought.
        GameFrame(0.1);
        EXPECT_EQ(OpenCount("ui/popup_buy.vyu"), 0u) << action;
    };
    struct BuyCase {
        int selection;
        std::string action;
        uint32_t bought; // 0: nothing sent
    };
    // The positions are asked for here because the strip has its cards only once the shop is open.
    const std::vector<BuyCase> cases = {
        {PositionOf(7), "Buy costume.", 7},
        {PositionOf(7), "Close.", 0},
        {0, "Buy costume.", 0},  // the base look is never bought
        {-1, "Buy costume.", 0}, // nothing selected
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selection << " " << c.action);
        m_strip->SelectCard(c.selection);
        press(c.action);
        const std::vector<Sent> sent = TakeSent();
        if (c.bought == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 2203);
        ASSERT_EQ(sent[0].bytes.size(), 16u);
        // The purchase request carries the costume id at offset 10, after the header and four
        // other bytes.
        EXPECT_EQ(U32At(sent[0].bytes, 10), c.bought);
    }
}

TEST_F(CostumeShopTest, AStripRebuiltUnderTheBuyPopupLeavesTheButtonToTheGame) {
    ConnectToPeer();
    OpenShop(m_x);
    User().GetInventory()->SetRuby(500);
    User().GetInventory()->SetTopazCount(500);
    TapCard(7, true);
    const NodePtr button = OpenRoot("ui/popup_buy.vyu")->FindNode("Button_Buy", true);
    ASSERT_NE(button->GetEventHandler(), nullptr);
    // The cards are replaced while the popup is open: the old card lets go of the button.
    M().RefreshCostumeScrollView();
    // The handler is checked after a frame has run on the rebuilt strip. It has to be null by
    // then, or the press below would reach a card that is no longer in the strip.
    GameFrame(0.1);
    EXPECT_EQ(button->GetEventHandler(), nullptr);
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), "Buy costume.", {}, 0.0f);
    GameFrame(0.1);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CostumeShopTest, LoadLinksTheViewsTheCloseButtonAndTheHeroScreensHero) {
    // Opened without a hero, so the links must be made by loading alone.
    OpenShop(nullptr);
    EXPECT_EQ(m_shop->GetCostumeList().Get(), m_strip);
    EXPECT_EQ(m_shop->GetHeroDetail().Get(), m_root->FindNode("costume_hero_detail", true)->GetView().Get());
    EXPECT_EQ(m_shop->GetSameHeroList().Get(), m_root->FindNode("scr_same_hero_list", true)->GetView().Get());
    EXPECT_EQ(NodeText(m_root, "btn_close_herocontrol"), "");
    // The close button shows no text, but its action text tells the game what to refresh.
    EXPECT_EQ(Utf8(m_root->FindNode("btn_close_herocontrol", true)->GetActionText()),
              "update_contents_buy_costume");
    // The strip's selection is the shop's.
    m_strip->SelectCard(PositionOf(11));
    EXPECT_EQ(m_shop->GetSelectedCostumeID(), 11u);
    // -1 clears the selection, and the shop then reports kNoCostume.
    m_strip->SelectCard(-1);
    EXPECT_EQ(m_shop->GetSelectedCostumeID(), Game::UICostumeShop::kNoCostume);
}

TEST_F(CostumeShopTest, ACostumeChangeMovesTheWearerAndRedrawsAnOpenShop) {
    GCCostumeList& costumes = GCCostumeList::GetInstance();
    // Y wears 11; costume 5 moves from X to Y.
    m_x->SetCostumeID(5);
    costumes.Find(5)->SetValue(kHeroX);
    m_y->SetCostumeID(11);
    costumes.Find(11)->SetValue(kHeroY);
    OpenShop(m_y);
    EXPECT_EQ(Shown(CardNode(11), {"label_equip"}), "label_equip");
    // One packet has to settle three things: X goes bare, Y changes from 11 to 5, and the entry of
    // 11, which Y leaves, is cleared as well.
    Deliver(Change(5, kHeroY, kHeroX));
    EXPECT_EQ(m_x->GetCostumeID(), 0u);
    EXPECT_EQ(m_y->GetCostumeID(), 5u);
    EXPECT_EQ(costumes.Find(5)->GetValue(), kHeroY);
    EXPECT_EQ(costumes.Find(11)->GetValue(), 0u);
    // The open shop redrew: costume 5 is now worn by the selected hero.
    EXPECT_EQ(Shown(CardNode(5), {"label_equip"}), "label_equip");
    EXPECT_EQ(Shown(CardNode(11), {"label_equip"}), "");

    // A previous wearer in another costume: that costume's entry is cleared, the hero goes bare.
    costumes.Find(11)->SetValue(kHeroX);
    m_x->SetCostumeID(11);
    // The packet names 5, but X is wearing 11. The entry cleared has to be the one for what X
    // really wears, and 5 stays with Y because Y is not the hero named.
    Deliver(Change(5, 0, kHeroX));
    EXPECT_EQ(m_x->GetCostumeID(), 0u);
    EXPECT_EQ(costumes.Find(11)->GetValue(), 0u);
    EXPECT_EQ(costumes.Find(5)->GetValue(), kHeroY) << "its own wearer stays";

    // An unknown costume leaves the model, the open shop still redraws.
    m_y->SetCostumeID(0);
    // 77 is not in the costume list, so X must not put it on. Y was made bare without a redraw, so
    // the base card's mark below appears only if the packet refreshed the shop.
    Deliver(Change(77, kHeroX, kHeroY));
    EXPECT_EQ(m_x->GetCostumeID(), 0u);
    EXPECT_EQ(Shown(CardNode(0), {"label_equip"}), "label_equip");

    // Without an open shop only the model changes.
    Game::Action::CloseUIFile(m_root);
    // The cards are gone with the closed file, so from here only the hero and the list entry can
    // be checked.
    Deliver(Change(5, kHeroX, 0));
    EXPECT_EQ(m_x->GetCostumeID(), 5u);
    EXPECT_EQ(costumes.Find(5)->GetValue(), kHeroX);
}

TEST_F(CostumeShopTest, APurchaseAnswerWithACostumeRedrawsTheOpenShopAsOwned) {
    OpenShop(m_x);
    auto purchase = [&](uint32_t costume, uint64_t serial) {
        // The answer is 517 bytes long; the test fills only the costume at 386 and its serial at
        // 485.
        PacketBuilder p(2201, 517);
        p.U32(386, costume).U64(485, serial);
        Deliver(p);
    };
    // Costume 0 adds nothing.
    purchase(0, 1);
    // The two are costumes 5 and 11 from SetUp, and 13 still shows its price.
    EXPECT_EQ(GCCostumeList::GetInstance().GetCount(), 2);
    EXPECT_EQ(Shown(CardNode(13), {"cost_topaz", "img_have_costume"}), "cost_topaz");
    purchase(13, 2);
    EXPECT_TRUE(GCCostumeList::GetInstance().Contains(13));
    // No refresh is called here, so the owned mark can come only from the redraw that the purchase
    // answer causes.
    EXPECT_EQ(Shown(CardNode(13), {"img_have_costume"}), "img_have_costume");
}

} // namespace

} // namespace CostumeChatTests
