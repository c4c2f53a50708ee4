// Chat texts on a started game: the broadcast piece of acquisition lines by broadcast kind, and the
// client's own system lines (channel results and moves) posted through the chat line handler.
#include "tests/Game/social/ChatGame.h"

#include "Game/data/mdb/GPMDBManager.h"

namespace ChatTests {
namespace {

class ChatTextsTest : public ChatGame {
protected:
    void SetUp() override {
        ChatGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // These texts and the master rows below are written before StartWithData, the last step
        // here, so that they are in place when the game loads its data.
        WriteTexts("ux/message_text.txt", {{"eResult_SameChannel", "same"},
                                           {"eResult_ChannelFull", "full"},
                                           {"eResult_ServerFull", "server"},
                                           {"chat_system_channel_move_front", "to:"},
                                           {"chat_system_channel_move_back", ":now"},
                                           {"chat_system_channel_move_guild", "guild:now"}});
        // Stage 5001, random boxes 61 (named) and 62 (empty name), select box 71.
        m_master.Add(14).U32(0, 5001).Text(8, "Dark Wood");
        m_master.Add(17).U32(4, 61).Text(12, "Lucky");
        // Box 62 has a row but no name, unlike box 63, which has no row at all. The two give
        // different texts: " randombox_hero_item" for the first, an empty one for the second.
        m_master.Add(17).U32(4, 62);
        m_master.Add(23).U32(0, 71).Text(5, "Pick");
        StartWithData();
    }

    // The broadcast piece of an acquisition line: the fourth piece.
    NodePtr BroadcastPiece(int32_t kind, int32_t value, int32_t subKind) {
        // The record is of kind 3, the acquisition line, with item 706 as its link. The three
        // arguments go to route, routeSource and reasonCode, from which the broadcast text is
        // made.
        Game::stChatting record = Record(3, "amy", "");
        record.route = kind;
        record.routeSource = value;
        record.reasonCode = subKind;
        record.linkKind = 3;
        record.linkId = 706;
        const std::vector<NodePtr> pieces = Pieces(BuildLine(record));
        // A line with another number of pieces gives an empty pointer, so the caller's assertion
        // stops the test before a wrong piece is read.
        return pieces.size() == 6 ? pieces[3] : NodePtr();
    }

    // The last kept chat message, as "kind|sender|text".
    std::string LastMessage() {
        const auto& list = M().GetChatMessages();
        // The tail names an element only when the list has one, so the empty list is answered
        // first.
        if (list.count == 0) {
            return "(none)";
        }
        const Game::stChatting& last = list.Item(list.tail);
        return std::to_string(last.type) + "|" + Utf8(last.name) + "|" + Utf8(last.message);
    }
    size_t MessageCount() { return M().GetChatMessages().count; }
};

struct BroadcastCase {
    int32_t kind;
    int32_t value;
    int32_t subKind;
    std::string text;
};

// Texts come from the UI table, whose missing keys read as the key itself: the key shows through.
TEST_F(ChatTextsTest, TheBroadcastPieceReadsItsKindValueAndSubKind) {
    // Some kinds pick their key by subKind. Kind 108 maps 71 to 76 and 141 to 146 onto levels 1 to
    // 6 (76 - 70 = 6, 146 - 140 = 6), and the neighbours 77 and 140 fall back to "siege_box". Kind
    // 110 has keys of its own for 120 and 121, then ranks from 122 on (124 - 121 = 3), and 125
    // falls back to "raid_box". Kinds 100, 101, 116 and 117 look up value in the master data
    // instead; an unknown stage or random box gives an empty text.
    const std::vector<BroadcastCase> cases = {
        {1, 3, 0, "chat_buy_shop_3"},
        {1, 0, 0, "chat_buy_shop_0"},
        {2, 0, 0, "chat_buy_high_hero"},
        {7, 0, 0, "chat_buy_hero_10"},
        {8, 0, 0, "chat_buy_kelv_item"},
        {100, 5001, 0, "Dark Wood"},
        {101, 5001, 0, "Dark Wood"},
        {100, 5002, 0, ""},
        {102, 0, 0, "chat_evolution"},
        {104, 0, 0, "chat_luckybox"},
        {105, 0, 0, ""},
        {108, 0, 71, "siege_box_lv_1"},
        {108, 0, 76, "siege_box_lv_6"},
        {108, 0, 77, "siege_box"},
        {108, 0, 140, "siege_box"},
        {108, 0, 141, "siege_box_lv_1"},
        {108, 0, 146, "siege_box_lv_6"},
        {109, 0, 0, "siege_point"},
        {110, 0, 121, "raid_box_rank_play"},
        {110, 0, 120, "raid_box_rank_start"},
        {110, 0, 122, "raid_box_rank_1"},
        {110, 0, 124, "raid_box_rank_3"},
        {110, 0, 125, "raid_box"},
        {111, 0, 0, "chat_raid_make_1"},
        {115, 0, 0, "chat_raid_make_5"},
        {116, 61, 0, "Lucky randombox_hero_item"},
        {116, 62, 0, " randombox_hero_item"},
        {116, 63, 0, ""},
        {117, 71, 0, "Pick chat_selectbox"},
        {118, 0, 0, "chat_item_special_upgrade"},
        {119, 0, 0, "chat_item_evolution"},
        {0, 0, 0, ""},
        {9, 0, 0, ""},
        {99, 0, 0, ""},
        {120, 0, 0, ""},
        {-1, 0, 0, ""},
    };
    for (const BroadcastCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.value) + "/" +
                     std::to_string(c.subKind));
        const NodePtr piece = BroadcastPiece(c.kind, c.value, c.subKind);
        ASSERT_TRUE(piece);
        EXPECT_EQ(LayoutOf(piece), SegmentFile(473));
        EXPECT_EQ(NodeText(piece, "text"), c.text);
        const NodePtr image = Find(piece, "image");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetActionName(), "0");
        // The action text is the record's value even where the text does not depend on it: a kind
        // 108 piece carries "0" here.
        EXPECT_EQ(Utf8(image->GetActionText()), std::to_string(c.value));
        if (c.text.empty()) {
            // An empty text still gets the background of the least width.
            EXPECT_FLOAT_EQ(image->GetRect().width, 0.1f);
        } else {
            EXPECT_GT(image->GetRect().width, 0.1f);
        }
    }
}

// Codes 1 to 3 have a text in the message table. Others, including 0 and negative ones, show the
// number itself, so a new code still leaves a readable line.
TEST_F(ChatTextsTest, ChannelResultsPostSystemLinesByCode) {
    EXPECT_TRUE(M().CanSendChat());
    const std::vector<std::pair<int, std::string>> cases = {{1, "same"},          {2, "full"},
                                                            {3, "server"},        {0, "ErrorCode = 0"},
                                                            {4, "ErrorCode = 4"}, {-5, "ErrorCode = -5"}};
    for (const auto& [code, text] : cases) {
        M().ShowChatChannelError(code);
        EXPECT_EQ(LastMessage(), "5|System|" + text) << code;
    }
}

// The record's text holds 199 bytes: a longer notice is cut on a character boundary, an empty one is no
// line at all (never a blank line of kind 0).
TEST_F(ChatTextsTest, NoticeLengthsAreCutOnACharacterAndEmptyPostsNothing) {
    // This is one character of two UTF-8 bytes. After 198 letters it would end at byte 200, so
    // both bytes go and 198 remain; after 197 it ends exactly at 199 and is kept whole.
    const std::string accent = "\xC3\xA9";
    const struct {
        std::string text;
        size_t kept;
    } cases[] = {
        {std::string(199, 'a'), 199},
        {std::string(200, 'b'), 199},
        {std::string(198, 'c') + accent, 198},
        {std::string(197, 'd') + accent, 199},
    };
    for (const auto& c : cases) {
        M().PostChatSystemNotice(c.text);
        const auto& list = M().GetChatMessages();
        ASSERT_GT(list.count, 0u);
        const Game::stChatting& last = list.Item(list.tail);
        EXPECT_EQ(last.type, 5);
        // The limit counts bytes and not characters, so the message is turned back into UTF-8
        // before it is measured: 197 letters and the accent are 198 characters but 199 bytes.
        const auto bytes = Engine::U32StringToUTF8(last.message);
        EXPECT_EQ(bytes.size(), c.kept);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text.substr(0, c.kept));
    }
    const size_t before = MessageCount();
    M().PostChatSystemNotice("");
    EXPECT_EQ(MessageCount(), before);
}

TEST_F(ChatTextsTest, AChannelMoveLabelsTheChatBoxAndPostsTheNotice) {
    WriteSized("ui/chat_channel.vyu", {"chat_root",
                                       "",
                                       {-4, 3, 8, 6},
                                       {{"chat", "Chatting Box", {-2, 1.5f, 4, 3}, {}, false, true},
                                        {"txt_channel_name", "Textbox", {-2, 2.5f, 4, 0.5f}}}});
    GCClientManager& clients = GCClientManager::GetInstance();
    // The room kind must be set before the move is reported, because it decides between the
    // numbered texts and the guild texts.
    clients.SetChatRoomKind(GCClientManager::kChannelChat);

    // No chat box: only the notice.
    M().OnChatChannelMoved(12);
    // The notice is the front text, the channel number behind a colour tag, and the back text:
    // "to:" + "[#ffff00]12" + ":now".
    EXPECT_EQ(LastMessage(), "5|System|to:[#ffff00]12:now");

    const NodePtr screen = Game::Action::OpenUIFile("ui/chat_channel.vyu", false);
    Game::UIChattingBox* box = M().GetChattingBox().Get();
    ASSERT_NE(box, nullptr);
    const NodePtr label = screen->FindNode("txt_channel_name", false);
    // A known old text proves that the move itself writes the label.
    label->SetText(U32("old"));
    // The notice is in the box's lines before the call returns.
    const int lines = box->GetLineCount();
    M().OnChatChannelMoved(12);
    // Counting the box's lines checks the display, while LastMessage checks the kept list; one
    // move has to reach both.
    EXPECT_EQ(box->GetLineCount(), lines + 1);
    EXPECT_EQ(Utf8(label->GetText()), "[#ffff00]12 channel");
    EXPECT_EQ(LastMessage(), "5|System|to:[#ffff00]12:now");

    clients.SetChatRoomKind(GCClientManager::kGuildChat);
    // In a guild room the number passed in appears in neither the label nor the notice. The notice
    // is the single guild text, without the front and back parts.
    M().OnChatChannelMoved(0);
    EXPECT_EQ(Utf8(label->GetText()), "guild_channel");
    EXPECT_EQ(LastMessage(), "5|System|guild:now");
    EXPECT_EQ(box->GetLineCount(), lines + 2);
}

} // namespace
} // namespace ChatTests
