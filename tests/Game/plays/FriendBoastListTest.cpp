// The friend boast list on a started game: the friends one tower stage below the player, one row per
// qualifying record, filled from the messenger friend list and the friend records.
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/SystemMessage.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIFriendBoastScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/plays/ArenaRaidGame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ArenaRaidTests {

namespace {

// Feeds the friend boast list from its two sources and reads back the rows of the opened screen.
// Messenger entries arrive as system messages, while friend records are built as packet bytes and
// added to the record store; the two meet on the user id. SetUp starts the game and writes the
// layouts. A test then sends its messages, adds its records and sets the player's stage before
// opening the screen, because the list is filled on opening and not by a later refresh.
GCPacketDataFriend BoastFriend(const char* nick, const char* userId, int kind, int32_t stage) {
    GPPacketDataFriend data;
    const GPUserName name(nick, 0);
    std::memcpy(data.GetBytes(), &name, sizeof name);
    std::memcpy(data.GetBytes() + 36, userId, std::strlen(userId));
    data.GetBytes()[100] = static_cast<uint8_t>(kind);
    GPWire::StoreU32(data.GetBytes() + 101, 1);
    GPWire::StoreU32(data.GetBytes() + 131, static_cast<uint32_t>(stage));
    GCPacketDataFriend record;
    record.SetData(&data);
    return record;
}

// ItemBegin opens a messenger entry, and the UserID and NickName sent after it belong to that
// entry. Begin and ItemBegin carry no value, hence the empty default.
void SendBoastFriend(const char* subKey, const char* value = "") {
    Game::SystemMessage message;
    message.key = "QuenmarFriendList";
    message.subKey = subKey;
    message.value = value;
    GamePushSystemMessage(&message);
}

class FriendBoastListTest : public ArenaRaidGame {
protected:
    void SetUp() override {
        ArenaRaidGame::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so this one has to
        // check and stop by itself.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::MasterDataWriter data;
        Start(data);
        if (HasFatalFailure()) {
            return;
        }
        // The tests find the filled texts and the button by these node names, so a rename here
        // must be repeated there.
        LayoutWriter::Node row = Node("row", "",
                                      {Node("btn_friend_boast", "Button"), Node("ondri_nickname", "Textbox"),
                                       Node("game_nickname", "Textbox"), Node("txt_floor", "Textbox"),
                                       Node("game_profile_icon", "Ondri Profile Icon")});
        WriteNodes("ui/boast_row.vyu", row);
        LayoutWriter::Node list = Node("boast_list", "Friend Boast ScrollView");
        list.rect[3] = 4;
        list.flags |= UINode::kFlagScrollY;
        // The list builds its rows from this included layout, so the path must be the one the row
        // was written to above.
        list.include = "ui/boast_row.vyu";
        WriteNodes("ui/boast.vyu", Node("boast", "", {list}));
    }

    // Collects the rows by following the item links from the head; index 0 ends the chain. A null
    // screen, a missing node or a view of another type gives an empty vector, so a screen that
    // failed to open shows up in the caller's size check.
    static std::vector<PointerTo<UINode>> BoastRows(const PointerTo<UINode>& screen) {
        std::vector<PointerTo<UINode>> rows;
        PointerTo<UINode> node = screen ? screen->FindNode("boast_list", false) : PointerTo<UINode>();
        auto* list = node ? dynamic_cast<Game::UIFriendBoastScrollView*>(node->GetView().Get()) : nullptr;
        if (list == nullptr) {
            return rows;
        }
        const auto& items = list->GetItems();
        for (int index = items.head; index != 0; index = items.Next(index)) {
            rows.push_back(items.Item(index));
        }
        return rows;
    }
};

} // namespace

TEST_F(FriendBoastListTest, ListsTheFriendsOneStageBelow) {
    SendBoastFriend("Begin");
    for (const char* id : {"abc", "low", "same", "nobody"}) {
        SendBoastFriend("ItemBegin");
        SendBoastFriend("UserID", id);
        SendBoastFriend("NickName", (std::string("m-") + id).c_str());
    }
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    // Two records share the user id abc and differ in the kind byte. They are added with 0 first,
    // so the expected order of 1 before 0 cannot come from the order of adding.
    store.Add(BoastFriend("Zero", "abc", 0, 10012));
    store.Add(BoastFriend("One", "abc", 1, 10012));
    store.Add(BoastFriend("Low", "low", 1, 10011));
    store.Add(BoastFriend("Same", "same", 1, 10013));
    // With the player on 10013 the wanted stage is 10012. That leaves out low on 10011 and same on
    // 10013, and nobody has no record at all.
    User().SetTowerRecordStage(10013);

    const PointerTo<UINode> screen = Game::Action::OpenUIFile("ui/boast.vyu", false);
    const std::vector<PointerTo<UINode>> rows = BoastRows(screen);
    // Fatal on a mismatch, because the checks below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    // Platform code 1 before code 0, both of the one messenger entry.
    EXPECT_EQ(TextOf(rows[0], "game_nickname"), "One");
    EXPECT_EQ(TextOf(rows[1], "game_nickname"), "Zero");
    for (const PointerTo<UINode>& row : rows) {
        EXPECT_EQ(TextOf(row, "ondri_nickname"), "m-abc");
        // Stage 10012 is shown as floor 12, the part above 10000.
        EXPECT_EQ(TextOf(row, "txt_floor"), "12");
    }
    // The action text joins the user id and the kind byte, which keeps the two rows of one friend
    // apart.
    EXPECT_EQ(Narrow(rows[0]->FindNode("btn_friend_boast", false)->GetActionText()), "abc_1");
    EXPECT_EQ(Narrow(rows[1]->FindNode("btn_friend_boast", false)->GetActionText()), "abc_0");
    // Laid out right after the fill: the rows stand one pitch apart, plus what the profile picture's
    // placeholder (2 texture pixels at 115.2 a unit) reaches past the row.
    EXPECT_NEAR(rows[0]->GetRect().y - rows[1]->GetRect().y, 1.0f, 2.0f / 115.2f + 1e-4f);

    // A refresh of the open views does not refill the list.
    store.Add(BoastFriend("Late", "low", 0, 10012));
    SendBoastFriend("ItemBegin");
    SendBoastFriend("UserID", "late");
    Game::Action::UpdateUIViewContents(false);
    // The friend low is already a messenger entry and now has a record on stage 10012, so a refill
    // would have changed the count.
    EXPECT_EQ(BoastRows(screen).size(), 2u);
}

// Stage 9000 is one below the player's 9001, so the friend still gets a row; only the floor text
// falls back to -1, as the stage lies under 10000.
TEST_F(FriendBoastListTest, AStageBelowTheTowerShowsMinusOne) {
    SendBoastFriend("Begin");
    SendBoastFriend("ItemBegin");
    // No NickName follows, and the row is expected all the same: the user id is enough to match
    // the record.
    SendBoastFriend("UserID", "x");
    FriendRecordStore::GetInstance().Add(BoastFriend("X", "x", 1, 9000));
    User().SetTowerRecordStage(9001);
    const std::vector<PointerTo<UINode>> rows = BoastRows(Game::Action::OpenUIFile("ui/boast.vyu", false));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextOf(rows[0], "txt_floor"), "-1");
}

} // namespace ArenaRaidTests
