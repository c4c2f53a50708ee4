// The friend-search check in a started game: which searches go out and which message box (UI 403) tells
// the player why not, on the friend records the friend answers leave in the store.
#include <cctype>
#include <cstring>
#include <string>

#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/SystemMessage.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/ShellGameFixture.h"

namespace {

// Builds a friend record by byte offset: the name at 0, the account id from 36 and the relation as
// four little-endian bytes from 101.
GPPacketDataFriend FriendEntry(const char* nickname, int32_t relation) {
    GPPacketDataFriend entry;
    const GPUserName name(nickname, 0);
    std::memcpy(entry.GetBytes(), name.GetBytes(), GPUserName::kSize);
    // Made unsigned before the shifts, so the bytes of a negative relation are well defined too.
    const uint32_t state = static_cast<uint32_t>(relation);
    for (int i = 0; i < 4; ++i) {
        entry.GetBytes()[101 + i] = static_cast<uint8_t>(state >> (8 * i));
    }
    // The account id is the nickname, lower case.
    for (size_t i = 0; nickname[i] != '\0' && i < 63; ++i) {
        // At most 63 characters are written, ending at offset 98, so a long nickname cannot run
        // into the relation at 101. The cast to unsigned char is needed because tolower is
        // undefined for negative values other than EOF.
        entry.GetBytes()[36 + i] =
            static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(nickname[i])));
    }
    return entry;
}

class FriendSearchCheckTest : public ShellTests::ShellGame {
protected:
    // Puts the record straight into the store, without a packet. The map key carries a prefix, so
    // a search for the bare nickname has to match on the record's contents, not on the key.
    void AddFriend(const char* nickname, int32_t relation) {
        const GPPacketDataFriend entry = FriendEntry(nickname, relation);
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().GetMap()[std::string("key-") + nickname] = record;
    }
    // A friend-list answer of that kind with one entry, handled as the server's.
    void ReceiveList(uint32_t kind, const char* nickname) {
        // The packet has 14 bytes before its entries: the kind at 6 and the entry count, here 1,
        // at 12. Pushing only queues it; processing the queue right after runs the handler, so the
        // store is up to date when this returns.
        const GPPacketDataFriend entry = FriendEntry(nickname, 0);
        PacketBuilder list(2901, 14 + GPPacketDataFriend::kSize);
        list.U32(6, kind).U16(12, 1);
        for (size_t i = 0; i < GPPacketDataFriend::kSize; ++i) {
            list.U8(14 + i, entry.GetBytes()[i]);
        }
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(list.Data(), static_cast<int>(list.Size()),
                                                             GCPacketSource::GameServer));
        Manager().ProcessReceivedPackets();
    }
};

TEST_F(FriendSearchCheckTest, OwnNameFriendsAndPendingRequestsInOrder) {
    // Box titles are message-table texts.
    WriteTexts("ux/message_text.txt",
               {{"search_fail", "search_fail"}, {"friend_accept_fail", "friend_accept_fail"}});
    // The texts above map each title key to itself, so a box title can be compared with its key.
    StartGame();
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.CreateUser();
    const GPUserName me("Myself", 0);
    clients.GetUser()->SetName(&me);
    // The player's own name is also stored as a friend with relation 1. The expected message is
    // still the one about searching oneself, which shows that this check comes before the friend
    // check.
    AddFriend("Myself", 1);
    AddFriend("Gamer", 1);
    AddFriend("Ondri", 0);
    AddFriend("Ondri2", 2);
    AddFriend("Asked", 3);
    AddFriend("Odd", 7);
    AddFriend("Stray", 0);
    // Messenger friends count as friends while the platform lists them.
    for (const char* id : {"ondri", "ondri2"}) {
        // Each friend takes two messages, ItemBegin and then UserID. The ids are lower case to
        // match the account ids FriendEntry writes; Stray has the same relation 0 as Ondri but is
        // not listed here, so its search goes out.
        for (const char* subKey : {"ItemBegin", "UserID"}) {
            Game::SystemMessage message;
            message.key = "QuenmarFriendList";
            message.subKey = subKey;
            message.value = id;
            GamePushSystemMessage(&message);
        }
    }
    // A request the player sent waits; a player the search offered is no request.
    ReceiveList(4, "Waiting");
    ReceiveList(6, "Offered");

    struct Case {
        const char* text;
        bool refused;
        const char* title; // null: no box
        const char* message;
    };
    // Relation 1 is refused as a friend and 3 as a request waiting for an answer, while 0 and 7
    // alone refuse nothing. Myselff is one letter longer than the player's name and passes, so
    // names are compared whole. An empty text is refused without a box.
    const Case cases[] = {
        {"Myself", true, "search_fail", "err_msg_friend_CannotSearchMySelf"},
        {"Waiting", true, "search_fail", "err_msg_friend_search_requestwait_on"},
        {"Gamer", true, "search_fail", "err_msg_friend_search_gamefriend_on"},
        {"Ondri", true, "search_fail", "err_msg_friend_search_ondrifriend_on"},
        {"Ondri2", true, "search_fail", "err_msg_friend_search_ondrifriend_on"},
        {"Asked", true, "friend_accept_fail", "err_msg_friend_search_gamefriend_wating"},
        {"Odd", false, nullptr, nullptr},
        {"Stray", false, nullptr, nullptr},
        {"Offered", false, nullptr, nullptr},
        {"Stranger", false, nullptr, nullptr},
        {"Myselff", false, nullptr, nullptr},
        {"", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Boxes from earlier rows may still be open, so the count is compared with the one before
        // the call instead of with 0 or 1.
        const int before = CountOpen("ui/message_box.vyu");
        EXPECT_EQ(GameNetClient::GetInstance().CheckFriendSearchTarget(c.text), c.refused) << c.text;
        if (c.title == nullptr) {
            EXPECT_EQ(CountOpen("ui/message_box.vyu"), before) << c.text << ": no box";
            continue;
        }
        ASSERT_EQ(CountOpen("ui/message_box.vyu"), before + 1) << c.text;
        Engine::PointerTo<Game::UINode> box = OpenRoot("ui/message_box.vyu");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->FindNode("txt_error_title", true)->GetText(), Engine::UTF8ToU32String(c.title))
            << c.text;
        EXPECT_EQ(box->FindNode("txt_error_msg", true)->GetText(), Engine::UTF8ToU32String(c.message))
            << c.text;
    }
}

} // namespace
