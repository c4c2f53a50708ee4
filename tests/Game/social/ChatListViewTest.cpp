// The chat list view on a started game: its layout and row layout written with the layout writer, built by
// the view factory at load, and tapped through the game's touch entry.
#include "tests/Game/social/FriendScreenGame.h"

#include "Game/social/UIChattingListScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "engine/ui/GameMouseInput.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace FriendScreenTests {
namespace {

class ChatListViewTest : public FriendScreenGame {
protected:
    void SetUp() override {
        FriendScreenGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Start();
        UseScreenPlay();
        WriteNodes(
            "ui/chat_list_row.vyu",
            LNode("chat_list_row", "",
                  {LHidden(LNode("img_itemselection", "ImageView")),
                   LNode("icon_chatting_list_hero", "Hero Icon", {LNode("icon", "Icon")}),
                   LNode("txt_chatting_list_level", "Textbox"), LNode("txt_chatting_list_id", "Textbox"),
                   LNode("txt_chatting_list_msg", "Textbox")}));
        LayoutWriter::Node list = List("chat_list", "Chatting List ScrollView", "ui/chat_list_row.vyu");
        list.rect[1] = 3;
        list.rect[3] = 6;
        WriteNodes("ui/chat_list.vyu", LNode("chat_list_screen", "",
                                             {list, LHidden(LNode("btn_sell", "Button")),
                                              LHidden(LNode("btn_equip", "Button"))}));
        m_screen = Game::Action::OpenUIFile("ui/chat_list.vyu", false);
        ASSERT_TRUE(m_screen);
        m_view = ViewAt<Game::UIChattingListScrollView>(m_screen, "chat_list");
        ASSERT_NE(m_view, nullptr);
        GameFrame(1.0 / 30);
    }

    // A touch at a UI point, in the pixels of the 1136 x 640 surface.
    static Game::TouchInput TouchAt(float uiX, float uiY, bool began) {
        const float width = 6.25f * 1136.0f / 640.0f;
        Game::TouchInput touch;
        touch.began = began ? 1 : 0;
        touch.ended = began ? 0 : 1;
        touch.hasPosition = began ? 1 : 0;
        touch.x = static_cast<int>((uiX + width / 2) / width * 1136.0f);
        touch.y = static_cast<int>((3.125f - uiY) / 6.25f * 640.0f);
        return touch;
    }
    static void Tap(float x, float y, int dragPixels = 0) {
        Game::TouchInput press = TouchAt(x, y, true);
        GameTouch(&press);
        if (dragPixels != 0) {
            Game::TouchInput move = press;
            move.began = 0;
            move.moved = 1;
            move.button = 255;
            move.x += dragPixels;
            move.deltaX = dragPixels;
            GameTouch(&move);
        }
        Game::TouchInput release = TouchAt(x, y, false);
        GameTouch(&release);
        GameFrame(1.0 / 30);
    }
    // Rows are drawn wider than the list: a tap goes where the row and the list overlap.
    float TapX(const Game::UIRect& row) {
        const Game::UIRect list = m_view->GetOwner()->GetScreenRect();
        return (std::max(row.x, list.x) + std::min(row.x + row.width, list.x + list.width)) / 2;
    }
    void TapRow(int row, int dragPixels = 0) {
        const Game::UIRect rect = m_view->GetRow(row)->GetScreenRect();
        Tap(TapX(rect), rect.y - rect.height / 2, dragPixels);
    }
    bool FrameShown(int row) { return !Hidden(m_view->GetRow(row)->FindNode("img_itemselection", false)); }
    bool ButtonsShown() {
        return !Hidden(Node(m_screen, "btn_sell")) && !Hidden(Node(m_screen, "btn_equip"));
    }
    bool ButtonsHidden() { return Hidden(Node(m_screen, "btn_sell")) && Hidden(Node(m_screen, "btn_equip")); }

    NodeRef m_screen;
    Game::UIChattingListScrollView* m_view = nullptr;
};

TEST_F(ChatListViewTest, TheLoadShowsFiveSampleRowsWithTheFirstSelected) {
    EXPECT_STREQ(m_view->GetTypeName(), "UIChattingListScrollView");
    ASSERT_EQ(m_view->GetRowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const NodeRef row = m_view->GetRow(i);
        EXPECT_EQ(TextOf(row->FindNode("txt_chatting_list_level", false)), "30") << i;
        EXPECT_EQ(TextOf(row->FindNode("txt_chatting_list_id", false)), "ID") << i;
        EXPECT_EQ(TextOf(row->FindNode("txt_chatting_list_msg", false)), "MSG") << i;
        EXPECT_NE(
            dynamic_cast<Game::UIHeroIcon*>(row->FindNode("icon_chatting_list_hero", false)->GetView().Get()),
            nullptr);
        // Rows follow one another at the pitch.
        if (i > 0) {
            EXPECT_FLOAT_EQ(m_view->GetRow(i - 1)->GetRect().y - row->GetRect().y, m_view->GetItemHeight());
        }
    }
    EXPECT_EQ(m_view->GetSelectedIndex(), 0);
    EXPECT_TRUE(FrameShown(0));
    EXPECT_FALSE(FrameShown(1));
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(ChatListViewTest, TapsMoveTheFrameAndAReleaseBelowTheRowsClearsIt) {
    TapRow(3);
    EXPECT_EQ(m_view->GetSelectedIndex(), 3);
    EXPECT_FALSE(FrameShown(0));
    EXPECT_TRUE(FrameShown(3));
    EXPECT_TRUE(ButtonsShown());

    // A drag of more than 20 pixels is no tap.
    TapRow(1, 30);
    EXPECT_EQ(m_view->GetSelectedIndex(), 3);

    // Below the last row, still inside the list.
    const Game::UIRect last = m_view->GetRow(4)->GetScreenRect();
    const Game::UIRect list = m_view->GetOwner()->GetScreenRect();
    ASSERT_GT(last.y - last.height, list.y - list.height);
    Tap(TapX(last), (last.y - last.height + list.y - list.height) / 2);
    EXPECT_EQ(m_view->GetSelectedIndex(), -1);
    EXPECT_FALSE(FrameShown(3));
    EXPECT_TRUE(ButtonsHidden());
}

TEST_F(ChatListViewTest, AContentUpdateKeepsTheSelectionAndTheOffset) {
    m_view->SelectEntry(4);
    // Settled first: the clamp reads the rows where the last frame drew them.
    m_view->UpdateContent();
    for (int frame = 0; frame < 30; ++frame) {
        GameFrame(1.0 / 30);
    }
    const float offset = m_view->GetScrollOffsetY();
    m_view->UpdateContent();
    ASSERT_EQ(m_view->GetRowCount(), 5);
    EXPECT_EQ(m_view->GetSelectedIndex(), 4);
    EXPECT_TRUE(FrameShown(4));
    EXPECT_NEAR(m_view->GetScrollOffsetY(), offset, 1e-4);
    // A selection past the rows is clamped to the last one.
    m_view->SelectEntry(9);
    EXPECT_EQ(m_view->GetSelectedIndex(), 4);
}

} // namespace
} // namespace FriendScreenTests
