// The friend village panel, the friend hero deck's order and the friend battle start popup, on a started game
// with friend records in the record store.
#include "tests/Game/social/ChatGame.h"

#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/SystemMessage.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/social/Friend.h"

#include <cstring>

namespace ChatTests {
namespace {

// One hour on the client clock, in milliseconds. It is later than the longest offset the tests
// subtract, 45 minutes, so the unsigned start times of the cool-downs do not wrap below zero.
constexpr uint64_t kVillageNowMs = 60 * 60000;

// Fixture that writes its own small layouts before the game starts, then leaves each test to fill
// the record store, open the panel and look at the nodes. A node name used by a test has to be in
// the lists in SetUp, or FindNode has nothing to return.
class FriendVillageTest : public ChatGame {
protected:
    void SetUp() override {
        ChatGame::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a game that is half set up.
        if (HasFatalFailure()) {
            return;
        }
        std::vector<SizedNode> panel;
        for (const char* name : {"friend_vil_btn_fame_gift_friend_on", "friend_vil_btn_fame_gift_friend_off",
                                 "friend_vil_btn_fame_gift_friend_off1", "friend_game_battle"}) {
            panel.push_back({name, "Button", {0, 0, 1, 1}});
        }
        for (const char* name :
             {"friend_vil_ondri_fame_time", "friend_vil_game_nickname", "friend_vil_game_nickname_back",
              "friend_vil_ac_level", "friend_vil_ac_level_back", "friend_hero_fighting_power"}) {
            panel.push_back({name, "Textbox", {0, 0, 1, 1}});
        }
        // The layout shows the request button and the messenger mark only when the panel asks for them.
        panel.push_back({"friend_vil_ondri_check", "", {0, 0, 1, 1}, {}, true});
        // The trailing true makes the node start hidden, so a test that finds it visible knows the
        // panel refresh turned it on.
        panel.push_back({"friend_vil_btn_friend_request", "Button", {0, 0, 1, 1}, {}, true});
        WriteSized("ui/village.vyu", {"village", "", {-1, 1, 2, 2}, panel});
        WriteSized("ui/battle_start.vyu",
                   {"battle_start", "", {-1, 1, 2, 2}, {{"friend_battle_start", "Button", {0, 0, 1, 1}}}});
        StartWithData();
        // The clock is set after the start and before any panel opens, because the time left on a
        // cool-down is measured against it.
        GCClientManager::GetInstance().SetTimeMs(static_cast<uint32_t>(kVillageNowMs));
        // Messenger friends are kept only for a player on the messenger platform.
        M().GetPlatformUser().userId = "me";
    }

    Game::Friend& State() { return M().GetFriendState(); }

    // A record of the store: nickname, account id, platform 1, relation state, fame cool-down minutes
    // counted from the client time `since`.
    static void AddFriend(const char* nickname, const char* account, int32_t relation, uint32_t coolMinutes,
                          uint64_t since) {
        // The fields are written at fixed byte offsets: nickname at 0, account at 36, platform at
        // 100, relation at 101 and minutes at 109. The zero fill ends both texts, so a nickname
        // needs to stay under 36 bytes and an account under 64. The last two numbers sit at odd
        // offsets, which is why they are copied with memcpy instead of being stored through a
        // pointer.
        GPPacketDataFriend entry;
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes(), nickname, std::strlen(nickname));
        std::memcpy(entry.GetBytes() + 36, account, std::strlen(account));
        entry.GetBytes()[100] = 1;
        std::memcpy(entry.GetBytes() + 101, &relation, sizeof relation);
        std::memcpy(entry.GetBytes() + 109, &coolMinutes, sizeof coolMinutes);
        GCPacketDataFriend record;
        record.SetData(&entry);
        record.SetFirstTime(since);
        FriendRecordStore::GetInstance().Add(record);
    }

    // Opens the layout and names the visited player before the refresh, since the refresh fills
    // the panel from that state. The nickname is widened one char at a time, which is right for
    // ASCII only; a multi-byte UTF-8 letter would become several characters.
    NodePtr OpenPanel(const char* nickname) {
        NodePtr root = Game::Action::OpenUIFile("ui/village.vyu", false);
        State().visitedNickname = U"placeholder";
        State().visitedNickname.assign(nickname, nickname + std::strlen(nickname));
        State().visitedAccountKey = U"bram_1";
        State().RefreshVillageFamePanel();
        return root;
    }
    // False for a hidden node and also for one the layout lacks. Only the node's own flag is
    // looked at, not those of its parents.
    static bool Shown(const NodePtr& root, const char* name) {
        const NodePtr node = root->FindNode(name, false);
        return node && !node->HasFlag(Game::UINode::kFlagHidden);
    }
    // Builds the 44-byte view of a hero with the fields the sort tests vary: template id at 0,
    // level at 4, enchant at 8. The other bytes stay zero.
    static std::vector<uint8_t> HeroView(uint32_t templateId, int16_t level, int8_t enchant) {
        std::vector<uint8_t> view(44, 0);
        std::memcpy(view.data(), &templateId, sizeof templateId);
        std::memcpy(view.data() + 4, &level, sizeof level);
        view[8] = static_cast<uint8_t>(enchant);
        return view;
    }
};

TEST_F(FriendVillageTest, AFriendInFameCoolDownShowsTheTimeLeftOnTheOffButton) {
    // 40 minutes from 10 minutes before now: 30 left.
    AddFriend("Bram", "bram", 1, 40, kVillageNowMs - 10 * 60000);
    const NodePtr root = OpenPanel("Bram");
    // The expected text comes from the game's own formatter for 30 minutes, so the test checks the
    // number of minutes and not the wording.
    const std::string minutes = Utf8(M().MakeLastTimeText(30, false, 10));
    EXPECT_FALSE(Shown(root, "friend_vil_btn_fame_gift_friend_on"));
    EXPECT_TRUE(Shown(root, "friend_vil_btn_fame_gift_friend_off"));
    EXPECT_EQ(NodeText(root, "friend_vil_btn_fame_gift_friend_off"), minutes);
    EXPECT_TRUE(Shown(root, "friend_vil_ondri_fame_time"));
    EXPECT_EQ(NodeText(root, "friend_vil_ondri_fame_time"), minutes);
    EXPECT_TRUE(Shown(root, "friend_vil_btn_fame_gift_friend_off1"));
    EXPECT_FALSE(Shown(root, "friend_vil_btn_friend_request"));
    EXPECT_FALSE(Shown(root, "friend_vil_ondri_check")) << "a game friend";
    // The two buttons carry different keys: the fame button holds the visited account key, the
    // battle button the nickname.
    EXPECT_EQ(Utf8(root->FindNode("friend_vil_btn_fame_gift_friend_off", false)->GetActionText()), "bram_1");
    EXPECT_EQ(Utf8(root->FindNode("friend_game_battle", false)->GetActionText()), "Bram");
    EXPECT_EQ(NodeText(root, "friend_vil_game_nickname"), "Bram");
    EXPECT_EQ(NodeText(root, "friend_vil_game_nickname_back"), "Bram");
}

TEST_F(FriendVillageTest, AMessengerFriendWhoseCoolDownRanOutCanBeSentFame) {
    // The 40 minutes began 45 minutes ago, so they ended 5 minutes before now. Relation 0 marks a
    // messenger friend, where the test above uses 1 for a game friend.
    AddFriend("Bram", "bram", 0, 40, kVillageNowMs - 45 * 60000);
    // A messenger friend counts while the platform lists it.
    for (const char* subKey : {"ItemBegin", "UserID"}) {
        Game::SystemMessage message;
        message.key = "QuenmarFriendList";
        message.subKey = subKey;
        message.value = "bram";
        GamePushSystemMessage(&message);
    }
    const NodePtr root = OpenPanel("Bram");
    EXPECT_TRUE(Shown(root, "friend_vil_btn_fame_gift_friend_on"));
    EXPECT_EQ(Utf8(root->FindNode("friend_vil_btn_fame_gift_friend_on", false)->GetActionText()), "bram_1");
    EXPECT_FALSE(Shown(root, "friend_vil_btn_fame_gift_friend_off"));
    EXPECT_FALSE(Shown(root, "friend_vil_ondri_fame_time"));
    EXPECT_TRUE(Shown(root, "friend_vil_btn_fame_gift_friend_off1"));
    EXPECT_TRUE(Shown(root, "friend_vil_ondri_check"));
}

TEST_F(FriendVillageTest, APlayerWhoIsNoFriendGetsOnlyTheFriendRequestButton) {
    // The store holds a record of someone else, so the result shows that the visited player is
    // looked up and that having some friend is not enough.
    AddFriend("Other", "other", 1, 0, 0);
    const NodePtr root = OpenPanel("Bram");
    for (const char* name : {"friend_vil_btn_fame_gift_friend_on", "friend_vil_btn_fame_gift_friend_off",
                             "friend_vil_btn_fame_gift_friend_off1", "friend_vil_ondri_fame_time"}) {
        EXPECT_FALSE(Shown(root, name)) << name;
    }
    EXPECT_TRUE(Shown(root, "friend_vil_btn_friend_request"));
    const NodePtr request = root->FindNode("friend_vil_btn_friend_request", false);
    EXPECT_EQ(request->GetActionName(), "Friend Add Village.");
    EXPECT_EQ(Utf8(request->GetActionText()), "bram_1");
}

// One sort run: the mode, the views in their order before the sort, and the template ids expected
// from front to back.
struct DeckSortCase {
    int mode;
    std::vector<std::vector<uint8_t>> views;
    std::vector<uint32_t> order;
};

TEST_F(FriendVillageTest, TheHeroDeckSortsDescendingByTheKeysOfItsMode) {
    // In the first three cases the levels run against the ids: 41 has level 30 and 61 has level
    // 10. Modes 6 and 1 put 61 first, so they go by the template's grade, while mode 7 puts 41
    // first, by level.
    const std::vector<DeckSortCase> cases = {
        {6, {HeroView(41, 30, 0), HeroView(61, 10, 0), HeroView(51, 20, 0)}, {61, 51, 41}},
        {1, {HeroView(41, 30, 0), HeroView(61, 10, 0), HeroView(51, 20, 0)}, {61, 51, 41}},
        {7, {HeroView(61, 10, 0), HeroView(41, 30, 0), HeroView(51, 20, 0)}, {41, 51, 61}},
        // Equal level in mode 7: the higher grade first; equal grade in mode 6: the higher level first.
        {7, {HeroView(41, 10, 0), HeroView(61, 10, 0)}, {61, 41}},
        {6, {HeroView(42, 10, 0), HeroView(41, 20, 0)}, {41, 42}},
        // A hero whose template is unknown is not moved.
        {6, {HeroView(999, 1, 0), HeroView(61, 50, 0)}, {999, 61}},
        {6, {HeroView(41, 10, 1), HeroView(41, 10, 3)}, {41, 41}},
    };
    for (const DeckSortCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // The friend state outlives a case, so the views of the case before have to go first.
        State().heroViews.clear();
        for (const std::vector<uint8_t>& view : c.views) {
            std::array<uint8_t, 44> bytes{};
            std::memcpy(bytes.data(), view.data(), bytes.size());
            State().heroViews.push_back(bytes);
        }
        State().FillFriendHeroDeck(c.mode);
        std::vector<uint32_t> order;
        for (const std::array<uint8_t, 44>& view : State().heroViews) {
            uint32_t id = 0;
            std::memcpy(&id, view.data(), sizeof id);
            order.push_back(id);
        }
        EXPECT_EQ(order, c.order);
    }
    // Equal grade and level: the higher enchant first.
    EXPECT_EQ(static_cast<int8_t>(State().heroViews[0][8]), 3);
}

TEST_F(FriendVillageTest, TheFriendBattleStartTakesDeckModeFourAndTheEscapedNickname) {
    // The ampersand is the character under test: its code is 0x26, so it appears as %26 in the
    // button's action text.
    State().OpenFriendBattleStart("Bo&b");
    EXPECT_EQ(M().GetDeckEditMode(), 4);
    const NodePtr popup = OpenRoot("ui/battle_start.vyu");
    ASSERT_TRUE(popup);
    EXPECT_EQ(Utf8(popup->FindNode("friend_battle_start", false)->GetActionText()), "Bo%26b");
}

} // namespace
} // namespace ChatTests
