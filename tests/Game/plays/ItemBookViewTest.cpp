// The item book on a started game: a full 20 x 54 page filled from the master data's item-book section,
// the zone titles, the detail actions of the item buttons, the item count and the scroll clamp; and the
// same-costume hero card, which fills only through its list.
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardSameCostume.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/Clock.h"
#include "engine/ui/GameMouseInput.h"
#include "Game/screens/UIItemEncyclopediaScrollView.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/plays/ArenaRaidGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace ArenaRaidTests {

namespace {

// Writes a small item-book table and a matching layout of 20 zones to disk, starts the game on
// them and checks what the views put into the nodes. A table row names a zone and a slot, and the
// tests find the same place again as a node name built with zero-padded numbers. The master data
// has to be complete before the start, and a layout has to be on disk before it is opened. The
// hero-card tests write their own layouts on top of the same set-up; the long-press one also moves
// the test clock by hand and watches the selection kept in the game manager.
std::string BookName(const char* prefix, int number, int digits) {
    char text[32];
    // The star takes the width from digits: ("item_zone", 3, 2) gives "item_zone03" and ("", 10,
    // 3) gives "010". A number with more digits is printed whole, and snprintf cuts the text at 31
    // characters.
    std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, number);
    return text;
}

class ItemBookViewTest : public ArenaRaidGame {
protected:
    void SetUp() override {
        ArenaRaidGame::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the code below would go on with a game that is not set up.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::MasterDataWriter data;
        // Items: id, type, icon, grade.
        const std::vector<std::array<uint32_t, 4>> items = {
            {501, 5, 31, 4}, {502, 8, 32, 2}, {503, 1, 33, 3}, {504, 1, 34, 5}};
        for (const auto& item : items) {
            // The grade is one byte at 84 and the type two bytes at 85, directly behind it, so the
            // widths matter: item 501 gets grade 4, type 5 and icon 31.
            MasterData::AddItem(data, item[0])
                .U8(84, static_cast<uint8_t>(item[3]))
                .I16(85, static_cast<int16_t>(item[1]))
                .I16(115, static_cast<int16_t>(item[2]));
        }
        // Item book: zone, slot (1-based), item id, values.
        data.Add(7).U32(0, 2).U32(4, 10).U32(8, 501).U32(12, 4).U32(16, 0).U32(20, 2);
        // The values are left out here because the expected action text of this item is its id
        // alone.
        data.Add(7).U32(0, 2).U32(4, 11).U32(8, 502);
        data.Add(7).U32(0, 7).U32(4, 1).U32(8, 503).U32(12, 1).U32(16, 2).U32(20, 3);
        // Same type and values as the row above, but in zone 8 instead of 7: the expected text
        // then ends in 0 instead of the item id.
        data.Add(7).U32(0, 8).U32(4, 1).U32(8, 504).U32(12, 1).U32(16, 2).U32(20, 3);
        // No template for this id: the slot keeps its layout state and is not counted.
        data.Add(7).U32(0, 3).U32(4, 5).U32(8, 999);
        Start(data);
        if (HasFatalFailure()) {
            return;
        }
        std::vector<LayoutWriter::Node> zones;
        for (int zone = 1; zone <= 20; ++zone) {
            std::vector<LayoutWriter::Node> children;
            // Each zone carries all 20 titles, so the test can see that one is shown and the other
            // 19 are hidden.
            for (int title = 1; title <= 20; ++title) {
                children.push_back(Node(BookName("txt_zone", title, 2), "Textbox"));
            }
            for (int slot = 1; slot <= 54; ++slot) {
                LayoutWriter::Node icon =
                    Node(BookName("", slot, 3), "Item Icon", {Node("btn_itembook", "Button")});
                // Slots start hidden, so a visible one proves that the view filled it.
                icon.flags |= UINode::kFlagHidden;
                children.push_back(icon);
            }
            zones.push_back(Node(BookName("item_zone", zone, 2), "", children));
        }
        LayoutWriter::Node page = Node("page", "", zones);
        // The page gets 100 here against 10 for the book below, which leaves something to scroll.
        page.rect[3] = 100;
        WriteNodes("ui/book_page.vyu", page);
        LayoutWriter::Node book = Node("book", "Item Encyclopedia ScrollView");
        book.flags = UINode::kFlagScrollY;
        book.rect[3] = 10;
        book.include = "ui/book_page.vyu";
        WriteNodes("ui/book.vyu", Node("book_screen", "", {book, Node("all_item_num", "Textbox")}));
    }
};

} // namespace

TEST_F(ItemBookViewTest, ThePageIsFilledFromTheItemBookTable) {
    const PointerTo<UINode> screen = Game::Action::OpenUIFile("ui/book.vyu", false);
    ASSERT_TRUE(screen);
    // Five rows were written, and the one for item 999 does not count.
    EXPECT_EQ(TextOf(screen, "all_item_num"), "4");

    // Zone 3 shows only its own title.
    const PointerTo<UINode> zone3 = screen->FindNode("item_zone03", false);
    ASSERT_TRUE(zone3);
    for (int title = 1; title <= 20; ++title) {
        EXPECT_EQ(HiddenIn(zone3, BookName("txt_zone", title, 2)), title != 3) << title;
    }

    // The expected state of one slot. An icon of -1 marks a slot that must stay unfilled.
    struct Case {
        const char* zone;
        const char* slot;
        const char* command;
        const char* text;
        int icon;
        int grade;
    };
    const std::vector<Case> cases = {
        {"item_zone02", "010", "Show gem detail.", "501\r\n4\r\n0\r\n2", 31, 4},
        {"item_zone02", "011", "Show accessory detail.", "502", 32, 2},
        {"item_zone07", "001", "Show item detail.", "1\r\n2\r\n3\r\n503", 33, 3},
        {"item_zone08", "001", "Show item detail.", "1\r\n2\r\n3\r\n0", 34, 5},
        {"item_zone03", "005", "", "", -1, 0},
    };
    for (const Case& c : cases) {
        const PointerTo<UINode> slot = screen->FindNode(c.zone, false)->FindNode(c.slot, false);
        ASSERT_TRUE(slot) << c.zone << c.slot;
        const PointerTo<UINode> button = slot->FindNode("btn_itembook", false);
        EXPECT_EQ(button->GetActionName(), c.command) << c.zone << c.slot;
        EXPECT_EQ(Narrow(button->GetActionText()), c.text) << c.zone << c.slot;
        auto* icon = dynamic_cast<Game::UIItemIcon*>(slot->GetView().Get());
        ASSERT_NE(icon, nullptr);
        // An unfilled slot is expected to report icon 0, so -1 is raised to 0 here and keeps its
        // meaning for the hidden check below.
        EXPECT_EQ(icon->GetIcon(), std::max(c.icon, 0)) << c.zone << c.slot;
        EXPECT_EQ(icon->GetGrade(), c.grade) << c.zone << c.slot;
        EXPECT_EQ(slot->HasFlag(UINode::kFlagHidden), c.icon < 0) << c.zone << c.slot;
    }

    // After the build, and after a drag past either end, the offset lies within the clamp.
    auto* book =
        dynamic_cast<Game::UIItemEncyclopediaScrollView*>(screen->FindNode("book", false)->GetView().Get());
    ASSERT_NE(book, nullptr);
    // ClampScrollY returns the correction still to be added to the offset, so zero means that the
    // offset is already within range.
    EXPECT_NEAR(book->ClampScrollY(), 0.0f, 1e-4);
    for (float offset : {-500.0f, 500.0f}) {
        book->SetScrollOffset(false, true, 0, offset);
        // Applies the correction the way a caller has to: the offset of the drag plus what the
        // clamp returns. A second call must then find nothing left to correct.
        book->SetScrollOffset(false, true, 0, book->GetScrollOffsetY() + book->ClampScrollY());
        EXPECT_NEAR(book->ClampScrollY(), 0.0f, 1e-4) << offset;
    }
}

TEST_F(ItemBookViewTest, TheSameCostumeCardFillsOnlyThroughItsList) {
    LayoutWriter::Node card = Node("hero_card", "Hero Card Same Costume", {Node("card_select", "ImageView")});
    card.flags |= UINode::kFlagContent;
    WriteNodes("ui/same_card.vyu", Node("same", "", {card}));
    const PointerTo<UINode> screen = Game::Action::OpenUIFile("ui/same_card.vyu", false);
    ASSERT_TRUE(screen);
    auto* view =
        dynamic_cast<Game::UIHeroCardSameCostume*>(screen->FindNode("hero_card", false)->GetView().Get());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetTypeName(), "UIHeroCardSameCostume");
    EXPECT_EQ(view->heroUID, 0u);
    // A general content refresh must leave the hero id at 0; SetHeroUID below is what changes it.
    Game::Action::UpdateUIViewContents(false);
    EXPECT_EQ(view->heroUID, 0u);
    // Its frame update does nothing: the selection mark stays as it is.
    const bool markHidden = HiddenIn(screen, "card_select");
    view->Update(1.0, 1.0);
    EXPECT_EQ(HiddenIn(screen, "card_select"), markHidden);
    view->SetHeroUID(42);
    EXPECT_EQ(view->heroUID, 42u);
}

TEST_F(ItemBookViewTest, OnlyThePlainCardSelectsOnALongPress) {
    std::vector<LayoutWriter::Node> cards;
    for (const char* type : {"Hero Card", "Hero Card Same Costume"}) {
        // The view type doubles as the node name, which is how each case finds its card later.
        LayoutWriter::Node card = Node(type, type, {Node("card_select", "ImageView")});
        card.flags = 0;
        cards.push_back(card);
    }
    WriteNodes("ui/cards.vyu", Node("cards", "", cards));
    const PointerTo<UINode> screen = Game::Action::OpenUIFile("ui/cards.vyu", false);
    ASSERT_TRUE(screen);
    GameManager& manager = GameManager::GetInstance();

    // Sends one touch to the middle of a node, a begin with a position or an end without one, and
    // returns the view's answer.
    auto press = [](const PointerTo<UINode>& node, bool down) {
        Game::GameMouseInput input;
        input.began = down ? 1 : 0;
        input.ended = down ? 0 : 1;
        input.hasPosition = down ? 1 : 0;
        const Game::UIRect rect = node->GetScreenRect(nullptr, true);
        input.screenX = rect.x + rect.width * 0.5f;
        // The height is subtracted, so the middle lies below rect.y: with y 40 and height 20 the
        // touch lands at 30.
        input.screenY = rect.y - rect.height * 0.5f;
        return node->GetView()->OnMouseInput(input, false);
    };
    // The mark and the selection expected after the touch begins and after it has been held for a
    // full second.
    struct Case {
        const char* type;
        bool enabled;
        bool markAfterDown;
        uint64_t selectedAfterDown;
        bool markAfterHold;
        uint64_t selectedAfterHold;
    };
    const std::vector<Case> cases = {
        // Switched off: touches change neither the mark nor the selection.
        {"Hero Card Same Costume", false, true, 99, true, 99},
        {"Hero Card", false, true, 99, true, 99},
        {"Hero Card Same Costume", true, false, 0, false, 0},
        {"Hero Card", true, false, 0, true, 7},
    };
    for (const Case& c : cases) {
        const PointerTo<UINode> node = screen->FindNode(c.type, false);
        auto* card = dynamic_cast<Game::UIHeroCard*>(node->GetView().Get());
        ASSERT_NE(card, nullptr);
        const PointerTo<UINode> mark = node->FindNode("card_select", false);
        // Every case starts with the mark shown and 99 selected. As 99 is neither 0 nor the card's
        // own id 7, an untouched, a cleared and a newly made selection can be told apart.
        mark->SetFlag(UINode::kFlagHidden, false);
        card->heroUID = 7;
        card->longPressEnabled = c.enabled ? 1 : 0;
        manager.selectedCardUID = 99;
        Engine::Clock::SetTestTime(1.0);
        EXPECT_FALSE(press(node, true)) << c.type;
        EXPECT_EQ(!mark->HasFlag(UINode::kFlagHidden), c.markAfterDown) << c.type << c.enabled;
        EXPECT_EQ(manager.selectedCardUID, c.selectedAfterDown) << c.type << c.enabled;
        // The touch began at 1.0, so this update sees a hold of 500 ms, which must not select yet.
        // The one at 2.0 sees 1000 ms, and there the enabled plain card shows its mark and selects
        // 7.
        Engine::Clock::SetTestTime(1.5);
        card->Update(0.5, 0);
        EXPECT_EQ(!mark->HasFlag(UINode::kFlagHidden), c.markAfterDown) << c.type << " at 500 ms";
        Engine::Clock::SetTestTime(2.0);
        card->Update(0.5, 0);
        EXPECT_EQ(!mark->HasFlag(UINode::kFlagHidden), c.markAfterHold) << c.type << c.enabled;
        EXPECT_EQ(manager.selectedCardUID, c.selectedAfterHold) << c.type << c.enabled;
        // Ends the touch, because the same node is used again by a later case and must not carry a
        // running hold into it.
        press(node, false);
        card->longPressEnabled = 0;
    }
}

} // namespace ArenaRaidTests
