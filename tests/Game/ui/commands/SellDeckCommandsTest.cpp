// Selling heroes and items and switching decks in a started game: the sell requests reach a kit peer on
// 127.0.0.1, the deck switches go through the real received-packet queue and its handlers. A chained
// "&Test code11." shows whether the chain ran.
#include "Game/data/records/GCItemPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "engine/ui/UIRadioButton.h"
#include "tests/Game/ui/triggers/TriggersGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
namespace SellDeckTests {

using DetailTests::NodeRef;
using ManagerViewsTests::ViewNode;

// Runs the sale and deck commands and compares the layouts closed and opened, the packets sent or
// queued, and whether the chain went on. A sale reads the hero or item selected in an open list
// view, then either sends a request with its UID or opens a second question. A deck switch does
// not change the user at once: it posts a local packet, which a later frame drains and hands to
// its handler. The tests therefore take sent requests from the server side and look at the queue
// before a frame runs. Open layouts, requests and queued packets carry over between table rows, so
// the loops clear them.
constexpr const char* kSellDeckProbe = "&Test code11.";

// StartSelling has to run first in each test. The helpers then open the list a sale reads from and
// add layouts whose closing can be counted.
class SellDeckCommandsTest : public TriggerTests::TriggersGame {
protected:
    void StartSelling() {
        for (uint32_t id = 4001; id <= 4006; ++id) {
            // One master row per hero: the id at byte 0 and the grade at byte 170. Hero 4005 gets
            // grade 4 and the others grade 3, on either side of the limit for the second question.
            m_master.Add(5).U32(0, id).U8(170, id == 4005 ? 4 : 3);
        }
        // The two items lie on either side of the item limit: grade 4 sells at once, grade 5 asks
        // again.
        AddItem({.id = 801, .name = "sword", .grade = 4, .type = 1});
        AddItem({.id = 802, .name = "staff", .grade = 5, .type = 2});
        StartConnected();
        // The layouts the commands can open: 246 is the sale question, 247 and 248 the second
        // question for a hero and an item, 249 to 251 the notices for a locked deck.
        for (uint32_t id : {246u, 247u, 248u, 249u, 250u, 251u}) {
            NameTree(id, {.name = "p" + std::to_string(id)});
        }
        TestSupport::ResetBridge();
    }

    // Here the probe is always chained after the text, or stands alone when the text is empty. The
    // result is true when at least one new probe call was recorded.
    bool Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        const size_t before = TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
        Handler().OnTriggerAction(
            Engine::WeakPointerTo<Game::UINode>(node), command,
            Engine::StringToU32String(text.empty() ? kSellDeckProbe : text + "\r\n" + kSellDeckProbe));
        return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size() > before;
    }

    // The command finds the selected hero through this view, so the layout has to stay open while
    // a sale runs.
    Game::UIHeroCardVerticalScrollView* OpenHeroList() {
        const NodeRef screen = OpenTree(
            "ui/heroes.vyu",
            {.name = "heroes", .children = {{.name = "list", .type = "Hero Card Vertical ScrollView"}}});
        return ViewAt<Game::UIHeroCardVerticalScrollView>(screen, "list");
    }

    // Layouts stacked on the screens, to count what the commands close.
    void StackLayouts(int count) {
        for (int i = 0; i < count; ++i) {
            OpenTree("ui/stack" + std::to_string(i) + ".vyu", {.name = "stack" + std::to_string(i)});
        }
    }

    // An empty result means that no message box is open.
    std::string MessageShown() {
        const NodeRef box = OpenRoot("ui/message_box.vyu");
        return box ? NodeText(box, "txt_error_msg") : std::string();
    }

    static uint64_t UidOf(const ShellTests::Bytes& packet) {
        // The UID travels as two 32-bit halves, the low one first, right after the 6-byte header.
        // 0x123456789 arrives as 0x23456789 and 1; the high half is widened before the shift so
        // that it is not lost.
        return U32At(packet, 6) | static_cast<uint64_t>(U32At(packet, 10)) << 32;
    }
};

TEST_F(SellDeckCommandsTest, TheSaleCheckProtectsTheFirstCopiesOfTheStarterPairUntilTheTutorialEnds) {
    StartSelling();
    // The oldest hero is a 4004: the player's pair is A.
    MakeHero(10, 4004);
    GCHero* firstA = MakeHero(20, 4001);
    GCHero* secondA = MakeHero(30, 4001);
    GCHero* otherPair = MakeHero(40, 4003);
    GCHero* newerA = MakeHero(15, 4004);
    Game::UIHeroCardVerticalScrollView* list = OpenHeroList();
    ASSERT_NE(list, nullptr);
    uint8_t* done = User().GetTutorialFlags();

    // Before tutorial 3 nothing is offered, even without a selected hero.
    done[3] = 0;
    EXPECT_TRUE(Run("Sell hero Check.", ""));
    EXPECT_EQ(MessageShown(), "new_tuto_ment_e_1");
    EXPECT_TRUE(OpenIds().empty());
    // Closes the message box, so the next check cannot read the old text.
    Game::Action::CloseTopUIFile();
    done[3] = 1;
    // After tutorials 6 and 10 anything is offered, even nothing.
    EXPECT_TRUE(Run("Sell hero Check.", ""));
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{246});
    Game::Action::CloseTopUIFile();

    // Clearing flag 10 alone brings the protection back, while flag 3 stays set so that the sale
    // is offered at all.
    done[10] = 0;
    struct Case {
        GCHero* hero;
        bool refused;
    };
    // The first 4001 is refused. The second 4001, a hero outside the pair and the second 4004 may
    // all be sold, because a first copy remains or none is needed.
    const Case cases[] = {{firstA, true}, {secondA, false}, {otherPair, false}, {newerA, false}};
    for (const Case& c : cases) {
        list->SetSelectedHero(c.hero, 0);
        EXPECT_TRUE(Run("Sell hero Check.", "")) << c.hero->GetUID();
        if (c.refused) {
            EXPECT_EQ(MessageShown(), "new_tuto_ment_e_4") << c.hero->GetUID();
            EXPECT_TRUE(OpenIds().empty()) << c.hero->GetUID();
        } else {
            EXPECT_EQ(OpenIds(), std::vector<uint32_t>{246}) << c.hero->GetUID();
        }
        Game::Action::CloseTopUIFile();
    }
    // The oldest 4004 is the first copy too.
    list->SetSelectedHero(GCHeroPool::GetInstance().Find(10, true), 0);
    EXPECT_TRUE(Run("Sell hero Check.", ""));
    EXPECT_EQ(MessageShown(), "new_tuto_ment_e_4");
}

TEST_F(SellDeckCommandsTest, SellingAHeroAsksAgainFromGradeFour) {
    StartSelling();
    // This UID needs more than 32 bits, so a request that dropped the high half would fail the
    // comparison.
    GCHero* low = MakeHero(0x123456789, 4001);
    GCHero* high = MakeHero(50, 4005);
    ASSERT_EQ(high->GetGrade(), 4);
    Game::UIHeroCardVerticalScrollView* list = OpenHeroList();
    // Counted before anything is stacked; each row is cleaned up down to this number.
    const size_t base = OpenLayouts().size();
    struct Case {
        GCHero* hero;
        const char* stage;
        int closed;
        bool sold;
        std::vector<uint32_t> opened;
    };
    // Stage "0" or an empty text sells the grade 3 hero at once and closes two layouts. For grade
    // 4 it closes one and opens 247; stage "1" is the confirmed sale. Stage "2", or no selected
    // hero, closes and sends nothing.
    const Case cases[] = {
        {low, "0", 2, true, {}},  {low, "", 2, true, {}},    {high, "0", 1, true, {247}},
        {high, "1", 2, true, {}}, {high, "2", 0, false, {}}, {nullptr, "1", 0, false, {}},
    };
    for (const Case& c : cases) {
        list->SetSelectedHero(c.hero, 0);
        StackLayouts(2);
        const size_t open = OpenLayouts().size();
        EXPECT_TRUE(Run("Sell hero.", c.stage)) << c.stage;
        const bool asked = !c.opened.empty();
        // For the grade 4 hero at stage "0" one layout closes and 247 opens, so the count ends
        // where it began.
        EXPECT_EQ(OpenLayouts().size(), open - static_cast<size_t>(c.closed) + (asked ? 1 : 0)) << c.stage;
        EXPECT_EQ(OpenIds(), c.opened) << c.stage;
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        // A row that opens the second question sends nothing yet, even with its sold column set.
        const bool sold = c.sold && !asked;
        ASSERT_EQ(sent.size(), sold ? 1u : 0u) << c.stage;
        if (sold) {
            EXPECT_EQ(Id(sent[0]), 2140);
            // 6 bytes of header and 8 of UID.
            EXPECT_EQ(sent[0].size(), 14u);
            EXPECT_EQ(UidOf(sent[0]), c.hero->GetUID());
        }
        // The rows leave different numbers of layouts open, so this closes down to the base and
        // not a fixed count; the hero list itself stays.
        while (OpenLayouts().size() > base) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(SellDeckCommandsTest, SellingAnItemClosesTheTopFirstAndAsksAgainFromGradeFive) {
    StartSelling();
    const NodeRef bag = OpenTree(
        "ui/bag.vyu", {.name = "bag", .children = {{.name = "items", .type = "Inventory Item ScrollView"}}});
    auto* items = ViewAt<Game::UIInventoryItemScrollView>(bag, "items");
    ASSERT_NE(items, nullptr);
    const size_t base = OpenLayouts().size();
    // Registers the item in the pool and puts it in the user's inventory, from which the list is
    // then filled.
    auto makeItem = [](uint64_t uid, uint32_t templateId) {
        GPItem* item = GCItemPool::GetInstance().Acquire(true);
        item->SetUID(uid);
        item->SetTemplateID(templateId);
        EXPECT_TRUE(GCItemPool::GetInstance().Add(item, true));
        EXPECT_EQ(GCClientManager::GetInstance().GetUser()->GetInventory()->AddItem(item),
                  GPInventory::kAddDone);
        return item;
    };
    GPItem* sword = makeItem(901, 801);
    GPItem* staff = makeItem(902, 802);
    // Template 899 has no record, so its grade cannot be looked up.
    GPItem* unknown = makeItem(903, 899);
    // The list shows the items it is given.
    items->Refresh();
    struct Case {
        GPItem* item;
        const char* stage;
        bool sold;
        std::vector<uint32_t> opened;
    };
    // At stage "0" the grade decides: the sword sells, the staff asks through 248, and the item
    // without a record does neither. A stage other than zero, even "-4", sells without asking, so
    // "1" sells the unknown item too.
    const Case cases[] = {
        {sword, "0", true, {}},    {staff, "0", false, {248}}, {staff, "1", true, {}},
        {staff, "-4", true, {}},   {unknown, "0", false, {}},  {unknown, "1", true, {}},
        {nullptr, "1", false, {}},
    };
    for (const Case& c : cases) {
        items->SetSelectedItem(c.item);
        StackLayouts(1);
        const size_t open = OpenLayouts().size();
        EXPECT_TRUE(Run("Sell item.", c.stage)) << c.stage;
        // The top layout closes in each row, also when nothing is sold; a second question adds one
        // back.
        EXPECT_EQ(OpenLayouts().size(), open - 1 + c.opened.size()) << c.stage;
        EXPECT_EQ(OpenIds(), c.opened) << c.stage;
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sold ? 1u : 0u) << c.stage;
        if (c.sold) {
            EXPECT_EQ(Id(sent[0]), 2150);
            EXPECT_EQ(sent[0].size(), 14u);
            EXPECT_EQ(UidOf(sent[0]), c.item->GetUID());
        }
        while (OpenLayouts().size() > base) {
            Game::Action::CloseTopUIFile();
        }
    }
    // With the inventory closed the top layout still goes.
    Game::Action::CloseTopUIFile();
    StackLayouts(1);
    const size_t open = OpenLayouts().size();
    EXPECT_TRUE(Run("Sell item.", "1"));
    EXPECT_EQ(OpenLayouts().size(), open - 1);
    EXPECT_TRUE(TakeRequests().empty());
}

// Adds the radio buttons of the deck screen and access to the local packet queue. Looking at the
// queue instead of running a frame shows what a command posted before a handler acts on it.
class DeckSelectCommandsTest : public SellDeckCommandsTest {
protected:
    void StartDecks() {
        StartSelling();
        m_radios =
            OpenTree("ui/decks.vyu", {.name = "decks",
                                      .children = {{.name = "img_deckgroup_01", .type = "RadioButton"},
                                                   {.name = "img_deckgroup_02", .type = "RadioButton"},
                                                   {.name = "img_deckgroup_03", .type = "RadioButton"},
                                                   {.name = "img_deckgroup_04", .type = "RadioButton"}}});
    }

    // The queued packets (id, deck byte of 3551), left in the queue.
    static std::vector<std::pair<int, int>> Queued() {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        std::vector<GCPacketBuffer*> buffers;
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            buffers.push_back(buffer);
        }
        std::vector<std::pair<int, int>> packets;
        for (GCPacketBuffer* buffer : buffers) {
            const GPPacketView view(buffer->bytes, buffer->length);
            const int id = view.GetPacketID();
            // A plain post is just the 6-byte header. 3551 has one more byte, the deck, at index
            // 6; for other ids -1 stands in its place.
            EXPECT_EQ(buffer->length, id == 3551 ? 7u : 6u) << id;
            packets.emplace_back(id, id == 3551 ? buffer->bytes[6] : -1);
            parser.GetReceivedQueue()->Push(buffer);
        }
        return packets;
    }
    // Returns the buffers to the free pool without running their handlers, so the user's deck
    // stays as the row set it.
    static void DropQueued() {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            parser.GetFreePool()->Push(buffer);
        }
    }
    bool Checked(const char* name) { return ViewAt<Game::UIRadioButton>(m_radios, name)->IsChecked(); }

    // Root of the layout opened by StartDecks, through which the tests reach the radio buttons.
    NodeRef m_radios;
};

TEST_F(DeckSelectCommandsTest, TheNeighbourDecksFollowTheUnlockLevels) {
    StartDecks();
    struct Case {
        const char* command;
        uint8_t deck;
        int16_t level;
        std::vector<std::pair<int, int>> posted;
        std::vector<uint32_t> opened;
        bool chain;
    };
    // The second deck opens at level 10 and the third at 20: levels 9 and 19 get a notice, 10 and
    // 20 post 3549. A locked neighbour still runs the chain. Stepping below deck 0 or on from deck
    // 2 posts nothing and stops it, whatever the level.
    const Case cases[] = {
        {"Select previous deck.", 0, 50, {}, {}, false},
        {"Select previous deck.", 3, 50, {{3550, -1}}, {}, true},
        {"Select next deck.", 0, 9, {}, {249}, true},
        {"Select next deck.", 0, 10, {{3549, -1}}, {}, true},
        {"Select next deck.", 1, 19, {}, {250}, true},
        {"Select next deck.", 1, 20, {{3549, -1}}, {}, true},
        {"Select next deck.", 2, 50, {}, {}, false},
    };
    for (const Case& c : cases) {
        User().SetCurrentDeckIndex(c.deck);
        User().SetLevel(c.level);
        EXPECT_EQ(Run(c.command, ""), c.chain) << c.command << int{c.deck};
        EXPECT_EQ(Queued(), c.posted) << c.command << int{c.deck};
        EXPECT_EQ(OpenIds(), c.opened) << c.command << int{c.deck};
        // Queued puts the packets back, so without this the next row would find them as well.
        DropQueued();
        if (!c.opened.empty()) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(DeckSelectCommandsTest, ANumberedDeckIsPostedWhenUnlockedElseTheRadioGoesBack) {
    StartDecks();
    struct Case {
        const char* number;
        uint8_t deck;
        int16_t level;
        std::vector<std::pair<int, int>> posted;
        std::vector<uint32_t> opened;
        const char* checked;
        bool chain;
    };
    // The last digit is the deck: "12" posts deck 2 and then 3558, and "-13" gives -3, which is
    // 253 in a byte. An empty text counts as 0. Asking for the current deck posts nothing and
    // stops the chain, as does a locked deck, unlike a locked neighbour. Decks 1 to 3 have their
    // level notices, while 4 and 7 are posted even at level 1.
    const Case cases[] = {
        {"2", 0, 25, {{3551, 2}}, {}, nullptr, true},
        {"2", 0, 15, {}, {250}, "img_deckgroup_01", false},
        {"2", 1, 15, {}, {250}, "img_deckgroup_02", false},
        {"3", 4, 39, {}, {251}, "img_deckgroup_02", false},
        {"1", 2, 9, {}, {249}, "img_deckgroup_01", false},
        {"12", 0, 25, {{3551, 2}, {3558, -1}}, {}, nullptr, true},
        {"0", 0, 1, {}, {}, nullptr, false},
        {"", 0, 1, {}, {}, nullptr, false},
        {"", 1, 1, {{3551, 0}}, {}, nullptr, true},
        {"4", 0, 1, {{3551, 4}}, {}, nullptr, true},
        {"7", 0, 1, {{3551, 7}}, {}, nullptr, true},
        {"-13", 0, 1, {{3551, 253}}, {}, nullptr, true},
    };
    for (const Case& c : cases) {
        User().SetCurrentDeckIndex(c.deck);
        User().SetLevel(c.level);
        for (const char* name : {"img_deckgroup_01", "img_deckgroup_02"}) {
            // Unchecked before each row, so a radio found checked was set by this command and not
            // by an earlier one.
            ViewAt<Game::UIRadioButton>(m_radios, name)->SetChecked(false);
        }
        EXPECT_EQ(Run("Select number deck.", c.number), c.chain) << c.number << " " << int{c.deck};
        EXPECT_EQ(Queued(), c.posted) << c.number << " " << int{c.deck};
        EXPECT_EQ(OpenIds(), c.opened) << c.number << " " << int{c.deck};
        // A null name means that the row makes no claim about the radios.
        if (c.checked != nullptr) {
            EXPECT_TRUE(Checked(c.checked)) << c.number << " " << int{c.deck};
        }
        DropQueued();
        if (!c.opened.empty()) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(DeckSelectCommandsTest, TheFramesDrainSelectsTheDeckThenRebuildsTheVillageDeck) {
    StartDecks();
    User().SetCurrentDeckIndex(0);
    User().SetLevel(25);
    EXPECT_TRUE(Run("Select number deck.", "12"));
    // Until the drain the deck in use is the old one.
    EXPECT_EQ(User().GetCurrentDeckIndex(), 0);
    // One frame handles both queued packets, 3551 with deck 2 and then 3558, which leaves the
    // queue empty.
    RunFrames(1);
    EXPECT_EQ(User().GetCurrentDeckIndex(), 2);
    EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), 0);
    // An index past the six decks is ignored by its handler.
    EXPECT_TRUE(Run("Select number deck.", "7"));
    RunFrames(1);
    EXPECT_EQ(User().GetCurrentDeckIndex(), 2);
    // Without the fourth radio nothing is posted, and the chain runs.
    Game::Action::CloseTopUIFile();
    OpenTree("ui/three.vyu", {.name = "three",
                              .children = {{.name = "img_deckgroup_01", .type = "RadioButton"},
                                           {.name = "img_deckgroup_02", .type = "RadioButton"},
                                           {.name = "img_deckgroup_03", .type = "RadioButton"}}});
    // Deck 1 is not the current one and is open at level 25, so the missing radio is the one thing
    // that holds the post back.
    EXPECT_TRUE(Run("Select number deck.", "1"));
    EXPECT_TRUE(Queued().empty());
}

} // namespace SellDeckTests
} // namespace
