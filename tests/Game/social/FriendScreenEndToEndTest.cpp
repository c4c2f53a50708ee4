// The friend screen end to end: opened by its UI id, filled by the friend list and fame answers through the
// packet parser, and a touch on a friend's fame button sends the fame request at the next frame.
#include "tests/Game/social/FriendScreenGame.h"

#include "Game/handlers/GCGameFriendMaps.h"
#include "Game/handlers/GCPacketParser.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/handlers/PacketBuilder.h"

#include <gtest/gtest.h>

namespace FriendScreenTests {

namespace {

constexpr uint32_t kFriendScreenUIId = 430;

class FriendScreenEndToEndTest : public FriendScreenGame {
protected:
    void SetUp() override {
        FriendScreenGame::SetUp();
        if (!HasFatalFailure()) {
            Start();
        }
    }

    static void Deliver(const PacketBuilder& packet) {
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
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
    static Game::GameManager& M() { return Game::GameManager::GetInstance(); }
};

TEST_F(FriendScreenEndToEndTest, AnswersFillTheGameFriendsAndAFameTouchSendsTheGift) {
    UseScreenPlay();
    // The screen's layout by id: the game-friend tab with its row layout and the shared scroll bar.
    LayoutWriter::Node list = List("friend_game", "Friend ScrollView", kRowFile);
    list.rect[0] = -4;
    list.rect[2] = 8;
    WriteNodes("ui/friend_e2e.vyu",
               LNode("friend_e2e", "", {Bar("scrollbar_item", "hide_scroll_bar"), list}));
    NameLayout(kFriendScreenUIId, "ui/friend_e2e.vyu");
    const NodeRef screen = Game::Action::OpenUIFileById(kFriendScreenUIId, false);
    Game::UIFriendScrollView* view = ListOf(screen, "friend_game");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetRowCount(), 0);

    // The game friend list (kind 7) with two friends.
    PacketBuilder friends(2901, 14 + 2 * 142);
    friends.U32(6, 7).U8(10, 1).U16(12, 2);
    const FriendFields fields[] = {{.nick = "Ann", .id = "ann", .state = 1},
                                   {.nick = "Bob", .id = "bob", .state = 1}};
    for (size_t i = 0; i < 2; ++i) {
        const GCPacketDataFriend record = FriendRecord(fields[i]);
        for (size_t b = 0; b < GPPacketDataFriend::kSize; ++b) {
            friends.U8(14 + i * 142 + b, record.GetBytes()[b]);
        }
    }
    Deliver(friends);
    ASSERT_EQ(FriendRecordStore::GetInstance().GetMap().size(), 2u);

    // Fame given to Ann: her button waits 60 minutes and the tab is refilled.
    PacketBuilder fame(27, 95);
    fame.Text(6, "ann").U8(70, 0).U32(71, 2).U32(87, 60).U32(91, 12);
    Deliver(fame);
    ASSERT_EQ(view->GetRowCount(), 2);
    EXPECT_EQ(RowTexts(*view, "game_nickname"), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(Hidden(view->GetRow(0)->FindNode("ondri_fame_on", false)));
    EXPECT_EQ(TextOf(view->GetRow(0)->FindNode("ondri_fame_time", false)), " 1h");
    const NodeRef bobFame = view->GetRow(1)->FindNode("ondri_fame_on", false);
    ASSERT_FALSE(Hidden(bobFame));
    EXPECT_EQ(ActionOf(bobFame), "bob_0");

    // The layout gives the button its command; a touch on it sends the gift at the next frame.
    bobFame->SetActionName("Ondri Fame Send.");
    TakeRequests();
    // Rows the refill made new stand where the row layout does until a frame moves the list.
    GameFrame(1.0 / 30);
    const Game::UIRect rect = bobFame->GetScreenRect(nullptr, true);
    const float x = rect.x + rect.width / 2;
    const float y = rect.y - rect.height / 2;
    Game::TouchInput press = TouchAt(x, y, true);
    GameTouch(&press);
    Game::TouchInput release = TouchAt(x, y, false);
    GameTouch(&release);
    GameFrame(1.0 / 30);
    const Bytes gift = SentOne();
    EXPECT_EQ(I16At(gift, 2), 26);
    EXPECT_EQ(SizeOf(gift), 75);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(gift.data() + 10)), "bob");
    EXPECT_EQ(U8At(gift, 74), 0);
}

// A friend request to the player a search found is recorded, as sent, from what the search answer showed.
TEST_F(FriendScreenEndToEndTest, ARequestToTheSearchedPlayerIsRecordedFromTheSearch) {
    UseScreenPlay();
    PacketBuilder search(2901, 14 + 142);
    search.U32(6, 6).U8(10, 1).U16(12, 1);
    GCPacketDataFriend found = FriendRecord(
        {.nick = "Cid", .id = "cid", .state = 1, .lastConnection = 5, .hero = 7, .messengerFlags = 1});
    GPWire::StoreU32(found.GetBytes() + 105, 33);
    GPWire::StoreU32(found.GetBytes() + 117, 4);
    for (size_t b = 0; b < GPPacketDataFriend::kSize; ++b) {
        search.U8(14 + b, found.GetBytes()[b]);
    }
    Deliver(search);
    PacketBuilder sent(2921, 42);
    sent.Text(6, "cid");
    Deliver(sent);
    const auto& requests = GCGameFriendMaps::GetInstance().sentRequests;
    const auto it = requests.find("cid");
    ASSERT_NE(it, requests.end());
    const GCPacketDataFriend& record = it->second;
    EXPECT_EQ(std::string(record.GetNickname()), "Cid");
    EXPECT_EQ(record.GetLevel(), 33u);
    EXPECT_EQ(record.GetPictureFlags(), 1);
    EXPECT_EQ(record.GetArenaGrade(), 4);
    EXPECT_EQ(record.GetHeroTemplateID(), 7u);
    EXPECT_EQ(record.GetLastConnection(), 5);

    // A search that found nobody forgets the player: a request answer for them records nothing.
    GCGameFriendMaps::GetInstance().sentRequests.clear();
    PacketBuilder none(2901, 14);
    none.U32(6, 5).U8(10, 1).U16(12, 0);
    Deliver(none);
    Deliver(sent);
    EXPECT_TRUE(GCGameFriendMaps::GetInstance().sentRequests.empty());
}

} // namespace

} // namespace FriendScreenTests
