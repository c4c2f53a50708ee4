// The chat box on a started game: lines of the kept messages, bottom-aligned at their pitch, the oldest
// dropped at the limit, the scroll clamps, the live line and the chat-wanted flag; and a chat line from a
// kit chat peer whose name, tapped, asks the game server for that user.
#include "tests/Game/social/ChatGame.h"

#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/session/ChatNetClient.h"
#include "engine/scene/Scene.h"
#include "tests/support/MainQueuePump.h"
#include "engine/ui/GameMouseInput.h"

#include <cstring>

namespace ChatTests {
namespace {

class ChatBoxTest : public ChatGame {
protected:
    void SetUp() override {
        ChatGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        StartWithData();
    }
    Game::UIChattingBox* OpenBox() {
        m_root = Game::Action::OpenUIFile("ui/chat.vyu", false);
        return M().GetChattingBox().Get();
    }
    void Say(const std::string& text, int kind = 1) {
        M().AddChatMessage(kind, "amy", text.c_str(), 0, 0, 0, 0, 0);
    }
    static std::vector<NodePtr> Lines(Game::UIChattingBox& box) {
        std::vector<NodePtr> lines;
        for (const Engine::IndexTo<Game::UINode>& item : box.GetItems()) {
            lines.push_back(item);
        }
        return lines;
    }
    // The last piece's text of a line: the message part.
    static std::string MessageOf(const NodePtr& line) {
        const Game::UINode::ChildList& pieces = line->GetChildren();
        return pieces.count == 0 ? std::string() : Utf8(pieces.Item(pieces.tail)->GetText());
    }
    // Where the newest line's visible bottom lies against the box's bottom edge (0: on it).
    static float BottomGap(Game::UIChattingBox& box) {
        const Game::UIRect b = box.GetOwner()->GetScreenRect();
        const Game::UIRect l = Lines(box).back()->GetScreenRectUnscaled();
        return (l.y - 0.17f * l.height - l.height) - (b.y - b.height);
    }

    NodePtr m_root;
};

TEST_F(ChatBoxTest, KeptMessagesLoadBottomAlignedAtTheirPitch) {
    Say("one");
    Say("two");
    Say("three");
    Game::UIChattingBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    const std::vector<NodePtr> lines = Lines(*box);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(MessageOf(lines[0]), "N1 : one");
    EXPECT_EQ(MessageOf(lines[2]), "N1 : three");
    EXPECT_TRUE(box->GetOwner()->HasFlag(Game::UINode::kFlagScrollY));
    EXPECT_NEAR(BottomGap(*box), 0.0f, 1e-4);
    const float h = lines[0]->GetRect().height;
    EXPECT_GT(h, 0.0f);
    EXPECT_FLOAT_EQ(lines[0]->GetFontScale(), 0.25f);
    EXPECT_NEAR(lines[0]->GetRect().y - lines[1]->GetRect().y, 1.3f * h, 1e-4);
    EXPECT_NEAR(lines[1]->GetRect().y - lines[2]->GetRect().y, 1.3f * h, 1e-4);
    EXPECT_NEAR(box->GetContentHeight(), 3 * 1.3f * h, 1e-4);
    // Built before any render, at the current viewport's ratio.
    EXPECT_GT(box->GetPixelsPerUnit(), 0.0f);
}

TEST_F(ChatBoxTest, TheFiftiethMessageDropsTheOldestLineAndTheNewestStaysAtTheBottom) {
    Game::UIChattingBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    for (int i = 1; i <= 50; ++i) {
        Say(std::to_string(i));
    }
    const std::vector<NodePtr> lines = Lines(*box);
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(MessageOf(lines.front()), "N1 : 2");
    EXPECT_EQ(MessageOf(lines.back()), "N1 : 50");
    EXPECT_NEAR(BottomGap(*box), 0.0f, 1e-4);
    // The line nodes under the box are exactly the kept ones.
    EXPECT_EQ(box->GetOwner()->GetChildren().count, 49u);
    box->RemoveOldestLine();
    EXPECT_EQ(box->GetLineCount(), 48);
}

TEST_F(ChatBoxTest, ClampKeepsShortContentOnTheBottomAndLongContentWithinTheTop) {
    Game::UIChattingBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    Say("a");
    const float rest = box->GetScrollOffsetY();
    // Short content: dragged up it springs down, dragged down it springs up.
    box->SetScrollOffset(false, true, 0.0f, rest + 0.5f);
    EXPECT_NEAR(box->ClampScrollY(), -0.5f, 1e-4);
    box->SetScrollOffset(false, true, 0.0f, rest - 0.5f);
    EXPECT_NEAR(box->ClampScrollY(), 0.5f, 1e-4);

    for (int i = 0; i < 40; ++i) {
        Say("more");
    }
    const float bottom = box->GetScrollOffsetY();
    ASSERT_GT(box->GetContentHeight(), box->GetOwner()->GetScreenRect().height);
    // Long content: older lines may be looked at, a gap under the newest line closes.
    box->SetScrollOffset(false, true, 0.0f, bottom - 1.0f);
    EXPECT_FLOAT_EQ(box->ClampScrollY(), 0.0f);
    box->SetScrollOffset(false, true, 0.0f, bottom + 0.25f);
    EXPECT_NEAR(box->ClampScrollY(), -0.25f, 1e-4);
    // The oldest line's top is not let drop below the box's top edge.
    box->SetScrollOffset(false, true, 0.0f, bottom - 1000.0f);
    const Game::UIRect b = box->GetOwner()->GetScreenRect();
    const Game::UIRect f = Lines(*box).front()->GetScreenRectUnscaled();
    EXPECT_NEAR(box->ClampScrollY(), b.y - (f.y - 0.17f * f.height), 1e-3);
    EXPECT_GT(box->ClampScrollY(), 0.0f);
}

TEST_F(ChatBoxTest, TheBoxHidesTheLiveLineAndItsResetEndsTheChatWish) {
    Game::Action::OpenUIFile("ui/live.vyu", false);
    Game::UIChattingBox_Live* live = M().GetChattingBoxLive().Get();
    ASSERT_NE(live, nullptr);
    GCClientManager::GetInstance().SetTimeMs(1000);
    Say("hello");
    EXPECT_FALSE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_FALSE(GCClientManager::GetInstance().IsChatViewOpen());

    Game::UIChattingBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_TRUE(GCClientManager::GetInstance().IsChatViewOpen());
    Say("again");
    EXPECT_TRUE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_EQ(box->GetLineCount(), 2);
    box->Reset();
    EXPECT_FALSE(GCClientManager::GetInstance().IsChatViewOpen());
}

Game::GameMouseInput ChatTouch(float x, float y, bool ended) {
    Game::GameMouseInput input;
    input.began = ended ? 0 : 1;
    input.ended = ended ? 1 : 0;
    input.hasPosition = ended ? 0 : 1;
    input.screenX = x;
    input.screenY = y;
    return input;
}

TEST_F(ChatBoxTest, AChatLineFromTheChatServerAddsTheBottomLineAndItsNameAsksForTheUser) {
    ConnectToPeer();
    ConnectChat();
    Game::UIChattingBox* box = OpenBox();
    ASSERT_NE(box, nullptr);

    const GPUserName sender("Mira", 0);
    GPPacket2001 packet;
    packet.Set(1, &sender, 5, "hello", 0);
    ShellTests::Bytes message(1 + packet.GetSize());
    message[0] = 2;
    std::memcpy(message.data() + 1, packet.GetBytes(), packet.GetSize());
    m_chatPeer->SendKitMessage(0, message);
    GCPacketParser& parser = GCPacketParser::GetInstance();
    ASSERT_TRUE(PumpUntil([&] {
        ChatNetClient::GetInstance().FrameMove();
        return parser.GetQueuedCount() > 0;
    }));
    M().ProcessReceivedPackets();
    ASSERT_EQ(box->GetLineCount(), 1);
    const NodePtr line = Lines(*box).back();
    EXPECT_EQ(MessageOf(line), "N1 : hello");
    EXPECT_NEAR(BottomGap(*box), 0.0f, 1e-4);

    // The name's background runs "Open User link." with the sender: the next frame asks for that user.
    const NodePtr image = Find(line, "image");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetActionName(), "Open User link.");
    // The user-information request waits a second of the client's clock after the last one.
    for (int frame = 0; frame < 12; ++frame) {
        GameFrame(0.1);
    }
    TakeRequests();
    const Game::UIRect r = image->GetScreenRect(nullptr, true);
    Game::Scene& scene = *M().GetScene();
    scene.DispatchMouseInput(ChatTouch(r.x + r.width * 0.5f, r.y - r.height * 0.5f, false));
    scene.DispatchMouseInput(ChatTouch(r.x + r.width * 0.5f, r.y - r.height * 0.5f, true));
    // The tap queues the action; the main queue runs it.
    GameFrame(0.1);
    GameFrame(0.1);
    const std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 2950);
    EXPECT_EQ(TextAt(sent[0], 6, 36), "Mira");
}

} // namespace
} // namespace ChatTests
