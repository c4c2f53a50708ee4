// The friend screen end to end: opened by its UI id, filled by the friend list and fame answers through the
// packet parser, and a touch on a friend's fame button sends the fame request at the next frame.
#include "tests/Game/social/FriendScreenGame.h"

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
    // A friend-list answer of that kind with the records.
    static PacketBuilder FriendList(uint32_t kind, const std::vector<FriendFields>& friends) {
        PacketBuilder list(2901, 14 + friends.size() * GPPacketDataFriend::kSize);
        list.U32(6, kind).U8(10, 1).U16(12, static_cast<uint16_t>(friends.size()));
        for (size_t i = 0; i < friends.size(); ++i) {
            const GCPacketDataFriend record = FriendRecord(friends[i]);
            for (size_t b = 0; b < GPPacketDataFriend::kSize; ++b) {
                list.U8(14 + i * GPPacketDataFriend::kSize + b, record.GetBytes()[b]);
            }
        }
        return list;
    }
    // An answer naming a friend by user id and platform: 2932 and 2942 (result at 6, id at 10, platform
    // at 74), 2941 (id at 6, platform at 70) or 28 (id at 6, platform at 70, result at 71).
    static PacketBuilder FriendAnswer(uint16_t id, uint32_t result, const std::string& userId,
                                      uint8_t platform) {
        PacketBuilder p(id, 80);
        if (id == 2941) {
            p.Text(6, userId).U8(70, platform);
        } else if (id == 28) {
            p.Text(6, userId).U8(70, platform).U32(71, result);
        } else {
            p.U32(6, result).Text(10, userId).U8(74, platform);
        }
        return p;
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
    Deliver(
        FriendList(7, {{.nick = "Ann", .id = "ann", .state = 1}, {.nick = "Bob", .id = "bob", .state = 1}}));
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

// A search answer offers players in the find tab; a request to one of them moves it to the sent tab with
// the offered record, and a refused request leaves the sent tab.
TEST_F(FriendScreenEndToEndTest, AnOfferedPlayerMovesToTheSentTabAndARefusedRequestLeavesIt) {
    UseScreenPlay();
    const NodeRef screen = OpenFriendScreen({"friend_game_requestcancel", "friend_game_find"});
    Game::UIFriendScrollView* sent = ListOf(screen, "friend_game_requestcancel");
    Game::UIFriendScrollView* find = ListOf(screen, "friend_game_find");
    ASSERT_TRUE(sent != nullptr && find != nullptr);
    Deliver(FriendList(6, {{.nick = "Cid", .id = "cid", .lastConnection = 5, .hero = 7},
                           {.nick = "Dee", .id = "dee", .platform = 1}}));
    Deliver(FriendList(4, {{.nick = "Eve", .id = "eve"}}));
    ASSERT_EQ(RowTexts(*find, "game_nickname"), (std::vector<std::string>{"Cid", "Dee"}));
    EXPECT_EQ(ActionOf(find->GetRow(0)->FindNode("friend_add", false)), "cid_0");
    EXPECT_EQ(RowTexts(*sent, "game_nickname"), std::vector<std::string>{"Eve"});

    PacketBuilder request(2921, 42);
    request.Text(6, "cid");
    Deliver(request);
    EXPECT_EQ(RowTexts(*find, "game_nickname"), std::vector<std::string>{"Dee"});
    ASSERT_EQ(RowTexts(*sent, "game_nickname"), (std::vector<std::string>{"Cid", "Eve"}));
    EXPECT_EQ(ActionOf(sent->GetRow(0)->FindNode("friend_game_request_cancel", false)), "cid_0");
    const GPPacketDataFriend* moved = FriendRecordStore::GetInstance().FindKind4Entry("cid");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetU32At121(), 7u);
    EXPECT_EQ(moved->GetU32At127(), 5u);

    // Refused: Eve's request leaves the sent tab; Cid, another player, stays.
    Deliver(FriendAnswer(2932, 3, "eve", 0));
    EXPECT_EQ(RowTexts(*sent, "game_nickname"), std::vector<std::string>{"Cid"});
    // A refusal for the right id on another platform leaves the request.
    Deliver(FriendAnswer(2932, 3, "cid", 1));
    EXPECT_EQ(RowTexts(*sent, "game_nickname"), std::vector<std::string>{"Cid"});
}

// Each list answer replaces its list whole: a second search offers only its own players, a search that
// found nobody offers none, and a sent list answered empty leaves nothing pending.
TEST_F(FriendScreenEndToEndTest, EachListAnswerReplacesItsListWhole) {
    UseScreenPlay();
    const NodeRef screen = OpenFriendScreen({"friend_game_requestcancel", "friend_game_find"});
    Game::UIFriendScrollView* sent = ListOf(screen, "friend_game_requestcancel");
    Game::UIFriendScrollView* find = ListOf(screen, "friend_game_find");
    ASSERT_TRUE(sent != nullptr && find != nullptr);
    struct Step {
        uint32_t kind;
        std::vector<std::string> players;
        std::vector<std::string> offered;
        std::vector<std::string> pending;
    };
    const Step steps[] = {
        {6, {"Cid", "Dee"}, {"Cid", "Dee"}, {}}, {6, {"Eve"}, {"Eve"}, {}}, {5, {}, {}, {}},
        {4, {"Fay", "Gus"}, {}, {"Fay", "Gus"}}, {4, {"Hal"}, {}, {"Hal"}}, {4, {}, {}, {}},
    };
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    for (const Step& step : steps) {
        std::vector<FriendFields> players;
        std::string trace = std::to_string(step.kind);
        for (const std::string& nick : step.players) {
            players.push_back({.nick = nick, .id = nick});
            trace += " " + nick;
        }
        SCOPED_TRACE(trace);
        Deliver(FriendList(step.kind, players));
        EXPECT_EQ(store.GetKind5Entries().size(), step.offered.size());
        EXPECT_EQ(RowTexts(*find, "game_nickname"), step.offered);
        EXPECT_EQ(store.GetKind4Entries().size(), step.pending.size());
        EXPECT_EQ(RowTexts(*sent, "game_nickname"), step.pending);
    }
}

// A request to the player the search showed, who is not among the offered players, is recorded from what
// the search answer showed; after a search that found nobody a request records nothing.
TEST_F(FriendScreenEndToEndTest, ARequestToTheSearchedPlayerIsRecordedFromTheSearch) {
    UseScreenPlay();
    PacketBuilder search = FriendList(
        6, {{.nick = "Cid", .id = "cid", .state = 1, .lastConnection = 5, .hero = 7, .messengerFlags = 1}});
    search.U32(14 + 105, 33).U32(14 + 117, 4);
    Deliver(search);
    // The offered entry is gone (its find-tab row refused elsewhere): the search's record still serves.
    FriendRecordStore::GetInstance().EraseKind5Entry("cid");
    PacketBuilder sent(2921, 42);
    sent.Text(6, "cid");
    Deliver(sent);
    const GPPacketDataFriend* entry = FriendRecordStore::GetInstance().FindKind4Entry("cid");
    ASSERT_NE(entry, nullptr);
    GCPacketDataFriend record;
    record.SetData(entry);
    EXPECT_EQ(std::string(record.GetNickname()), "Cid");
    EXPECT_EQ(record.GetLevel(), 33u);
    EXPECT_EQ(record.GetPictureFlags(), 1);
    EXPECT_EQ(record.GetArenaGrade(), 4);
    EXPECT_EQ(record.GetHeroTemplateID(), 7u);
    EXPECT_EQ(record.GetLastConnection(), 5);

    FriendRecordStore::GetInstance().EraseKind4Entry("cid");
    Deliver(FriendList(5, {}));
    Deliver(sent);
    EXPECT_TRUE(FriendRecordStore::GetInstance().GetKind4Entries().empty());
}

// The answers that tell of a friend gone on the server's side: which remove the friend and the pending
// request, which tabs they refill and whether they show the error.
TEST_F(FriendScreenEndToEndTest, RemovalsRefillTheirTabsAndShowTheirErrors) {
    struct Case {
        uint16_t id;
        uint32_t result;
        bool removed;
        bool requestErased;
        std::vector<int> tabs;
        int errors;
    };
    const Case cases[] = {
        {2932, 3, true, true, {4, 5}, 1},
        {2941, 0, true, true, {3, 5}, 0},
        {2942, 115, true, true, {1, 3, 4, 5, 6}, 1},
        {2942, 114, false, false, {}, 1},
        {28, 101, true, false, {1, 3, 4, 5, 6}, 1},
        {28, 7, false, false, {}, 1},
    };
    Game::Friend& state = M().GetFriendState();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " result " + std::to_string(c.result));
        // Pal is a messenger friend of the store, with a pending request.
        Deliver(FriendList(1, {{.nick = "Pal", .id = "pal", .platform = 1, .state = 2}}));
        Deliver(FriendList(4, {{.nick = "Pal", .id = "pal", .platform = 1}}));
        ASSERT_NE(FriendRecordStore::GetInstance().Find("pal", 1), nullptr);
        const NodeRef screen = OpenStagedTabs();
        state.resultCount = 0;
        Deliver(FriendAnswer(c.id, c.result, "pal", 1));
        EXPECT_EQ(FriendRecordStore::GetInstance().Find("pal", 1) == nullptr, c.removed);
        EXPECT_EQ(FriendRecordStore::GetInstance().FindKind4Entry("pal") == nullptr, c.requestErased);
        EXPECT_EQ(RefilledTabs(screen), c.tabs);
        EXPECT_EQ(state.resultCount, c.errors);
        Game::Action::CloseUIFile(screen);
        ClosePopups();
        FriendRecordStore::GetInstance().Remove("pal", 1);
    }
}

} // namespace

} // namespace FriendScreenTests
