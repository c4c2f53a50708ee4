// The triggers of the season arena, the tower friend panel, the friend lists, the option volume, the siege
// hero list, the costume shop, the raid screens, the slot purchases, the event box, the inventory tabs, the
// hero book and the invite icons, in a started game talking to a game-server peer on loopback.
#include "Game/screens/UISiegeScrollView.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/screens/UIRaidShopScrollView.h"
#include "Game/social/UIFriendScrollView.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using DetailTests::NodeRef;
using DetailTests::ViewNode;

// Every screen under test opens under this one id. StartScreens binds it to ui/screen.vyu and
// OpenScreen rewrites that file before each open, so one id serves many different trees.
constexpr uint32_t kScreenUIId = 670;
constexpr uint32_t kArenaReadyUIId = 115;
constexpr uint32_t kMessageBoxUIId = 403;

// The order of calls matters. A test adds its master records first, then calls StartScreens, then
// ConnectToPeer if it reads requests, and OpenScreen once the layouts it needs are written. Taps
// go straight to the UI handler, and their effects are read from open layouts, node flags and
// texts, the game manager's state and the packets at the peer.
class ScreenTriggersTest : public DetailTests::DetailGame {
protected:
    void StartScreens() {
        // These texts are written before the game starts. The season arena test sees them put
        // together as prefix, value and suffix, for example "Def 12%".
        WriteTexts("ux/ui_text.txt", {{"fomation_enchant_defense", "Def "},
                                      {"fomation_enchant_attack", "Atk "},
                                      {"fomation_enchant_back", "%"}});
        StartWithData();
        NameLayout(kScreenUIId, "ui/screen.vyu");
        // The message box gets a layout with only a title and a message node, which is what
        // MessageBoxKey needs to read the message back.
        NameLayout(kMessageBoxUIId, "ui/box403.vyu");
        WriteViewTree("ui/box403.vyu",
                      {.name = "box", .children = {{.name = "txt_error_title"}, {.name = "txt_error_msg"}}});
    }

    // The tree has to be on disk before the open, because the id only leads to a file. Opening
    // again does not end the earlier screen: the siege test goes on tapping a button of its first
    // root after it has opened a second one. Callers check the returned root, since a failed open
    // gives a null one.
    NodeRef OpenScreen(const ViewNode& tree) {
        WriteViewTree("ui/screen.vyu", tree);
        return Game::Action::OpenUIFileById(kScreenUIId, false);
    }
    // A layout file under res/ holding one node, so that opening it can be seen.
    void WriteEmptyLayouts(std::initializer_list<const char*> files) {
        for (const char* file : files) {
            WriteViewTree(file, {.name = "popup"});
        }
    }

    // Passes an empty command and an empty text, so a trigger has to take its name and its action
    // text from the node itself. A true result means that the name was handled, not that anything
    // changed: taps that find no list, or that fail a check, return true as well.
    static bool Tap(const NodeRef& node) {
        Game::UIHandler& handler = *Game::GameManager::GetInstance().GetUIHandler();
        return handler.OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(node), "",
                                                 std::basic_string<unsigned int>());
    }
    // Looks at the node's own flag only. A node inside a hidden panel still counts as shown here
    // unless it is hidden itself.
    static bool IsHidden(const NodeRef& node) { return node->HasFlag(Game::UINode::kFlagHidden); }
    static void SetActionText(const NodeRef& node, const std::string& text) {
        node->SetActionText(Engine::UTF8ToU32String(text));
    }
    // The last layout opened, or "" when none was opened after `before` layouts.
    std::string OpenedAfter(size_t before) {
        // Compares the number of open layouts, not their names. A tap that closes one layout and
        // opens another leaves the number equal and gives "", so this suits taps that only open.
        const std::vector<std::string> open = OpenLayouts();
        return open.size() > before ? open.back() : std::string();
    }
    // The message text key the plain message box shows (the key itself: the message table lacks it).
    std::string MessageBoxKey() {
        // Gives "" when no box is open, which lets a test prove that no message was shown by
        // expecting an empty key.
        const NodeRef box = OpenRoot("ui/box403.vyu");
        return box ? NodeText(box, "txt_error_msg") : std::string();
    }

    // Writes the record's raw bytes by offset. In the tower tests relation 1 is a game friend, 0
    // and 2 are messenger friends and 3 is a received request, while bit 0 of the flags decides
    // whether a linked friend's picture may show.
    static void AddFriend(const std::string& id, int32_t relation, int32_t stage, uint32_t hero,
                          uint8_t flags) {
        GPPacketDataFriend entry;
        // Clearing the record first ends the id with a zero and leaves the fields not written here
        // at 0. The id starts at 36 and the next field written is at 101, so an id has to stay
        // below 65 bytes to keep its end.
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes() + 36, id.data(), id.size());
        // The fields are copied bytewise because offsets such as 101 and 113 are not multiples of
        // four, so an int32_t must not be read or written there through a pointer.
        std::memcpy(entry.GetBytes() + 101, &relation, 4);
        // The grade the server sends beside the points; the ranking edge frames by the points.
        const int32_t points = 650;
        // It differs from the points on purpose: the slot test expects a ranking edge of 650, and
        // a panel that took the grade would give 3.
        const int32_t grade = 3;
        std::memcpy(entry.GetBytes() + 113, &points, 4);
        std::memcpy(entry.GetBytes() + 117, &grade, 4);
        std::memcpy(entry.GetBytes() + 121, &hero, 4);
        std::memcpy(entry.GetBytes() + 131, &stage, 4);
        entry.GetBytes()[135] = flags;
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().Add(record);
    }

    // Sent game packets, each as id and the bytes after the header, cut to `keep` (the raid item requests end
    // in a request serial of their own).
    struct Sent {
        uint16_t id;
        std::vector<uint8_t> body;
        // Lets EXPECT_EQ compare whole lists, so a test checks the ids, the bodies, the order and
        // the number of requests in one step.
        bool operator==(const Sent&) const = default;
    };
    // Takes the requests away as it reads them, so a second call sees only what was sent in
    // between. Tests also call it just to drop earlier traffic before the tap they measure.
    std::vector<Sent> TakeSent(size_t keep = SIZE_MAX) {
        std::vector<Sent> sent;
        for (const ShellTests::Bytes& packet : TakeRequests()) {
            // The first two bytes hold the packet's whole length, low byte first, and it has to
            // match the bytes received. The body starts after a header of 6 bytes.
            EXPECT_EQ(packet.size(), static_cast<size_t>(packet[0] | packet[1] << 8));
            // The inner min keeps the sum from overflowing: with the default keep, 6 + SIZE_MAX
            // would wrap round to 5 and end the body before it begins. With keep 4 and a longer
            // packet the end is 10, so the body is bytes 6 to 9.
            const size_t end = std::min(packet.size(), 6 + std::min(keep, packet.size()));
            sent.push_back(
                {Id(packet), std::vector<uint8_t>(packet.begin() + 6,
                                                  packet.begin() + static_cast<std::ptrdiff_t>(end))});
        }
        return sent;
    }
    // Low byte first, as the requests carry it: 100 becomes 100, 0, 0, 0.
    static std::vector<uint8_t> U32Body(uint32_t value) {
        return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    }
};

// --- Season arena ---

TEST_F(ScreenTriggersTest, SeasonArenaOpensTheReadyScreenWithTheFormationValues) {
    // Formation records by key: index 0 level 0 (key 0), index 1 level 2 (key 42).
    m_master.Add(21).U32(0, 0).F32(12, 12.0f).F32(56, 12.5f);
    // The values are picked for their formatting. 12.34 keeps both decimals and 0.999 rounds to
    // "1.00", while the record above shows 12.0 as "12" and 12.5 as "12.5".
    m_master.Add(21).U32(0, 42).F32(12, 12.34f).F32(56, 0.999f);
    StartScreens();
    // Index 0 is left at its starting level. Index 2 gets level 3, for which no record exists, and
    // index 3 gets level 1, whose panel row is incomplete. The four suffixes 23, 32, 14 and 41
    // stand for the indexes 0 to 3 in that order.
    User().SetFormationLevel(1, 2);
    User().SetFormationLevel(2, 3);
    User().SetFormationLevel(3, 1);
    ViewNode panel{.name = "arena_fomation"};
    for (const char* suffix : {"23", "32", "14", "41"}) {
        for (const char* kind : {"level", "attack", "defense"}) {
            // The last formation lacks its attack node.
            if (std::string(suffix) != "41" || std::string(kind) != "attack") {
                panel.children.push_back({.name = std::string("fomation_") + kind + "_" + suffix});
            }
        }
    }
    NameLayout(kArenaReadyUIId, "ui/arena_ready.vyu");
    WriteViewTree("ui/arena_ready.vyu",
                  {.name = "arena_ready", .children = {{.name = "formation_arena_limit"}, panel}});
    const NodeRef button = OpenScreen({.name = "arena", .children = {{.name = "season_arena_ready"}}});
    ASSERT_TRUE(button);

    // Any byte other than 0 hides the notice, so 7 is tried beside 1 to rule out a comparison with
    // 1.
    struct Case {
        uint8_t tutorialByte;
        bool noticeHidden;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{7, true}}) {
        SCOPED_TRACE(int(c.tutorialByte));
        User().SetTutorialFlag(20, c.tutorialByte);
        // Reset before each tap so that the 4 expected afterwards can only come from this press.
        M().SetDeckEditMode(0);
        const size_t before = OpenLayouts().size();
        EXPECT_TRUE(Tap(NodeOf(button, "season_arena_ready")));
        EXPECT_EQ(M().GetDeckEditMode(), 4);
        ASSERT_EQ(OpenLayouts().size(), before + 1) << "every press opens one more screen";
        const NodeRef root = OpenRoot("ui/arena_ready.vyu");
        EXPECT_EQ(Hidden(root, "formation_arena_limit"), c.noticeHidden);
        // Row 14 shows its level "3" but no values, because its record is missing. Row 41 shows
        // nothing at all, not even its level 1, because one of its nodes is missing. A missing
        // record therefore costs only the values, a missing node the whole row.
        const std::pair<const char*, const char*> texts[] = {
            {"fomation_level_23", "0"},
            {"fomation_defense_23", "Def 12%"},
            {"fomation_attack_23", "Atk 12.5%"},
            {"fomation_level_32", "2"},
            {"fomation_defense_32", "Def 12.34%"},
            {"fomation_attack_32", "Atk 1.00%"},
            {"fomation_level_14", "3"},
            {"fomation_defense_14", ""},
            {"fomation_level_41", ""},
            {"fomation_defense_41", ""},
        };
        for (const auto& [name, text] : texts) {
            EXPECT_EQ(NodeText(root, name), text) << name;
        }
    }
    // Without the screen the deck-edit mode is set all the same.
    NameLayout(kArenaReadyUIId, "ui/missing.vyu");
    // The id now leads to a file that was never written, so the open fails. The mode starts from 0
    // again to show that this press still sets it.
    M().SetDeckEditMode(0);
    EXPECT_TRUE(Tap(NodeOf(button, "season_arena_ready")));
    EXPECT_EQ(M().GetDeckEditMode(), 4);
}

// --- Tower friend panel ---

ViewNode TowerTree(int slots, bool withPlaceholder = true) {
    // The panel is a sibling of the show and hide buttons and of the placeholder, so hiding it
    // leaves the buttons visible.
    ViewNode panel{.name = "tower_friend_list_add"};
    for (int n = 1; n <= slots; ++n) {
        // Slot numbers start at 01 and always have two digits: 9 gives friend_list_add_09 and 10
        // gives friend_list_add_10. Every slot starts hidden, so one found visible was shown by
        // the panel.
        panel.children.push_back(
            {.name = std::string("friend_list_add_") + (n < 10 ? "0" : "") + std::to_string(n),
             .children = {{.name = "limit_tower_game_icon", .type = Game::UIHeroIcon::kLayoutTypeName},
                          {.name = "limit_tower_ondri_icon",
                           .type = Game::UIOndriProfileIcon::kLayoutTypeName}},
             .hidden = true});
    }
    ViewNode buttons{.name = "buttons",
                     .children = {{.name = "friend_list_show"}, {.name = "friend_list_hide"}, panel}};
    // The last part of the slot test leaves the placeholder out to see that the show button then
    // changes no node.
    if (withPlaceholder) {
        buttons.children.push_back({.name = "limit_tower_friendmember_dummy"});
    }
    return {.name = "tower", .children = {buttons}};
}

TEST_F(ScreenTriggersTest, TheTowerFriendPanelListsTheFriendsOnTheShownFloor) {
    m_master.Add(2).U32(4, 10005);
    m_master.Add(5).U32(0, 1001).I16(283, 17);
    StartScreens();
    // The record is stage 10004, and the panel works on the stage after it: 10005, the only one
    // with a stage record here. Friends have to stand on 10005 to be listed.
    User().SetTowerRecordStage(10004);

    // The two big cases leave shownSlots empty, and the loop fills in all 25 numbers for them
    // below.
    struct Case {
        const char* what;
        int friendsOnFloor;
        std::vector<int> shownSlots;
    };
    // 25 friends fill the panel exactly. With 26 the last friend finds no slot, and the same 25
    // slots are shown.
    const Case cases[] = {
        {"none", 0, {}},
        {"three", 3, {1, 2, 3}},
        {"twenty-five", 25, {}},
        {"twenty-six", 26, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is shared by the whole process, so friends of the previous case would
        // otherwise be counted again.
        FriendRecordStore::GetInstance().Clear();
        for (int i = 0; i < c.friendsOnFloor; ++i) {
            AddFriend("f" + std::string(i < 10 ? "0" : "") + std::to_string(i), 1, 10005, 1001, 0);
        }
        // Not listed: another floor, a received request.
        AddFriend("g_other_floor", 1, 10004, 1001, 0);
        // In the "none" case either of these two extra records would show up as slot 1 if the
        // panel did not filter by floor and relation.
        AddFriend("a_request", 3, 10005, 1001, 0);
        const NodeRef root = OpenScreen(TowerTree(25));
        ASSERT_TRUE(root);
        // This call works out the floor's stage id, which the panel uses to choose its friends, so
        // it has to come before the tap.
        M().UpdateLimitlessTowerView(true);
        ASSERT_EQ(M().GetTowerFloorStageId(), 10005);
        // Starts from closed so that the 1 read after the tap was written by it.
        M().SetTowerFriendPanelOpen(0);
        EXPECT_TRUE(Tap(NodeOf(root, "friend_list_show")));
        EXPECT_EQ(M().GetTowerFriendPanelOpen(), 1);
        EXPECT_FALSE(Hidden(root, "tower_friend_list_add"));
        EXPECT_FALSE(Hidden(root, "friend_list_hide"));
        EXPECT_TRUE(Hidden(root, "friend_list_show"));
        EXPECT_TRUE(Hidden(root, "limit_tower_friendmember_dummy"));
        std::vector<int> shown;
        for (int n = 1; n <= 25; ++n) {
            if (!Hidden(root, std::string("friend_list_add_") + (n < 10 ? "0" : "") + std::to_string(n))) {
                shown.push_back(n);
            }
        }
        // The slots are compared as a list of numbers, so a gap or a wrong first slot fails as
        // well as a wrong count.
        std::vector<int> expected = c.shownSlots;
        if (c.friendsOnFloor >= 25) {
            for (int n = 1; n <= 25; ++n) {
                expected.push_back(n);
            }
        }
        EXPECT_EQ(shown, expected);
        // Hide: the panel closes, the slots stay as they were.
        EXPECT_TRUE(Tap(NodeOf(root, "friend_list_hide")));
        EXPECT_EQ(M().GetTowerFriendPanelOpen(), 0);
        EXPECT_TRUE(Hidden(root, "tower_friend_list_add"));
        EXPECT_FALSE(Hidden(root, "friend_list_show"));
        EXPECT_FALSE(Hidden(root, "limit_tower_friendmember_dummy"));
        // Each case builds its own tree with all slots hidden again. The old screen is closed so
        // that only one tower screen is open when the next case begins.
        Game::Action::CloseUIFile(root);
    }
}

TEST_F(ScreenTriggersTest, TowerFriendSlotsShowTheMessengerPictureOnlyForLinkedFriends) {
    m_master.Add(2).U32(4, 10005);
    m_master.Add(5).U32(0, 1001).I16(283, 17);
    StartScreens();
    User().SetTowerRecordStage(10004);
    // The platform friend list as the shell reports it: the game friend's id too, which must not count.
    // The invitable list holds the unlinked record's id, which the panel must not read.
    Send("QuenmarFriendList", "Begin");
    // "ItemBegin" starts an entry and the two values after it belong to that entry, so the three
    // rounds give a count of 3. The names match friend ids on purpose.
    for (const char* id : {"a_game", "b_linked", "d_linked"}) {
        Send("QuenmarFriendList", "ItemBegin");
        Send("QuenmarFriendList", "UserID", id);
        Send("QuenmarFriendList", "ProfileImageUrl",
             (std::string("http://127.0.0.1:9/") + id + ".png").c_str());
    }
    ASSERT_EQ(M().GetQuenmarFriends().count, 3u);
    Send("OndriFriendList", "Begin");
    Send("OndriFriendList", "ItemBegin");
    Send("OndriFriendList", "user_id", "c_unlinked");
    Send("OndriFriendList", "profile_image_url", "http://127.0.0.1:9/c.png");
    ASSERT_EQ(M().GetOndriFriends().count, 1u);
    // Messenger-linked records are kept only for a player logged in through the messenger.
    M().GetPlatformUser().userId = "me";
    // Keys in order: a (game friend, bit 0), b (messenger friend, bit 0), c (messenger, no entry), d (bit 0
    // clear).
    AddFriend("a_game", 1, 10005, 1001, 1);
    // Relations 0 and 2 are both messenger friends. The user id above has to be set before these
    // records are added, or they would not be kept and the slot numbers would shift.
    AddFriend("b_linked", 0, 10005, 1001, 1);
    AddFriend("c_unlinked", 2, 10005, 1001, 1);
    AddFriend("d_linked", 2, 10005, 1001, 0);

    const NodeRef root = OpenScreen(TowerTree(25));
    ASSERT_TRUE(root);
    M().UpdateLimitlessTowerView(true);
    EXPECT_TRUE(Tap(NodeOf(root, "friend_list_show")));
    struct Case {
        const char* slot;
        bool picture;
        const char* userId;
    };
    // A picture needs three things together: a messenger relation, bit 0 and an entry in the
    // friend list. Slot 1 fails on the relation, slot 3 has its id only in the invitable list, and
    // slot 4 has an entry but a clear bit. Only slot 2 passes.
    const Case cases[] = {{"friend_list_add_01", false, nullptr},
                          {"friend_list_add_02", true, "b_linked"},
                          {"friend_list_add_03", false, nullptr},
                          {"friend_list_add_04", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const NodeRef slot = NodeOf(root, c.slot);
        EXPECT_FALSE(IsHidden(slot));
        // The two icons exclude each other: a slot without a picture shows the hero icon in its
        // place.
        EXPECT_EQ(Hidden(slot, "limit_tower_ondri_icon"), !c.picture);
        EXPECT_EQ(Hidden(slot, "limit_tower_game_icon"), c.picture);
        auto* profile = ViewAt<Game::UIOndriProfileIcon>(slot, "limit_tower_ondri_icon");
        ASSERT_NE(profile, nullptr);
        if (c.userId != nullptr) {
            EXPECT_EQ(profile->GetUserId(), c.userId);
        } else {
            auto* hero = ViewAt<Game::UIHeroIcon>(slot, "limit_tower_game_icon");
            ASSERT_NE(hero, nullptr);
            // 650 is the points value AddFriend writes, not the grade of 3 written beside it.
            EXPECT_EQ(hero->GetRankingEdge(), 650);
        }
    }
    // Four friends take four slots, so the fifth stays as the layout made it.
    EXPECT_TRUE(Hidden(root, "friend_list_add_05"));

    // Without a floor record: the panel opens, the slots keep what they showed.
    User().SetTowerRecordStage(10100);
    // The record is now 10100, and no stage record follows it. Slot 2 was shown by the previous
    // tap and slot 25 never was, so the checks below tell an untouched panel from a cleared or
    // refilled one.
    M().UpdateLimitlessTowerView(true);
    EXPECT_TRUE(Tap(NodeOf(root, "friend_list_show")));
    EXPECT_FALSE(Hidden(root, "tower_friend_list_add"));
    EXPECT_FALSE(Hidden(root, "friend_list_add_02"));
    EXPECT_TRUE(Hidden(root, "friend_list_add_25"));

    // A panel without its placeholder: the flag is written, nothing else changes.
    const NodeRef bare = OpenScreen(TowerTree(2, false));
    M().SetTowerFriendPanelOpen(0);
    EXPECT_TRUE(Tap(NodeOf(bare, "friend_list_show")));
    EXPECT_EQ(M().GetTowerFriendPanelOpen(), 1);
    // Without the placeholder the button does not swap with its counterpart, and the slot keeps
    // the hidden state the layout gave it.
    EXPECT_FALSE(Hidden(bare, "friend_list_show"));
    EXPECT_TRUE(Hidden(bare, "friend_list_add_01"));
}

// --- Friend lists ---

TEST_F(ScreenTriggersTest, FriendOrderButtonsOrderBothListsAndFameIsExchanged) {
    StartScreens();
    ConnectToPeer();
    const NodeRef root = OpenScreen({.name = "friends",
                                     .children = {{.name = "friend_ondri", .type = "Friend ScrollView"},
                                                  {.name = "friend_game", .type = "Friend ScrollView"},
                                                  {.name = "friend_arrange_name"},
                                                  {.name = "friend_arrange_time"},
                                                  {.name = "friend_arrange_point"},
                                                  {.name = "friend_take_send"}}});
    ASSERT_TRUE(root);
    // The kinds are 1 for time, 2 for point and 0 for name.
    struct Case {
        const char* button;
        bool checked;
        int kind;
        bool descending;
    };
    // Time and point take the checked flag as the direction: checked is descending, unchecked
    // ascending. Name is descending either way. The name cases follow a point case, so their kind
    // 0 is a real change from 2.
    const Case cases[] = {
        {"friend_arrange_time", true, 1, true},  {"friend_arrange_time", false, 1, false},
        {"friend_arrange_point", true, 2, true}, {"friend_arrange_point", false, 2, false},
        {"friend_arrange_name", false, 0, true}, {"friend_arrange_name", true, 0, true},
    };
    // The lists take the order they are refilled in.
    auto list = [&](const char* name) {
        // The cast gives null if the node's view is of another type. The loop asserts on that
        // before it reads the sort fields.
        return dynamic_cast<Game::UIFriendScrollView*>(NodeOf(root, name)->GetView().Get());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " checked " << c.checked);
        const NodeRef button = NodeOf(root, c.button);
        // The handler reads the flag as it finds it, so it is set before the tap.
        button->SetFlag(Game::UINode::kFlagChecked, c.checked);
        EXPECT_TRUE(Tap(button));
        for (const char* name : {"friend_ondri", "friend_game"}) {
            ASSERT_NE(list(name), nullptr) << name;
            EXPECT_EQ(list(name)->sortMode, c.kind) << name;
            EXPECT_EQ(list(name)->sortDescending != 0, c.descending) << name;
        }
    }
    // Ordering is done on the lists themselves and asks the server for nothing.
    EXPECT_TRUE(TakeSent().empty());

    // Fame: one bare request, and the button's layout closes.
    const size_t before = OpenLayouts().size();
    // The expected body is empty, meaning a packet with a header only. The count falls by one
    // because the button's own screen closes, so nothing below may rely on root being open.
    EXPECT_TRUE(Tap(NodeOf(root, "friend_take_send")));
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2963, {}}}));
    EXPECT_EQ(OpenLayouts().size(), before - 1);

    // The friend screen closed: the order buttons find no list to order (and send nothing), the fame
    // request still goes.
    const NodeRef other = OpenScreen(
        {.name = "elsewhere", .children = {{.name = "friend_arrange_point"}, {.name = "friend_take_send"}}});
    NodeOf(other, "friend_arrange_point")->SetFlag(Game::UINode::kFlagChecked, true);
    EXPECT_TRUE(Tap(NodeOf(other, "friend_arrange_point")));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(Tap(NodeOf(other, "friend_take_send")));
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2963, {}}}));
}

// --- Volume, siege hero list, costume shop ---

TEST_F(ScreenTriggersTest, EffectVolumeStepsByTenthsAndMutesAtZero) {
    StartScreens();
    const NodeRef root =
        OpenScreen({.name = "options", .children = {{.name = "fx_sound_-"}, {.name = "fx_sound_+"}}});
    ASSERT_TRUE(root);
    // Full volume gives a known start for counting the steps.
    M().SetOptionFXVolume(1.0f, true);
    // Nine steps of 0.1 from 1.0 do not land exactly on 0.1, because float rounding leaves the
    // result slightly below it. The bounds after the loop accept that remainder, and the sound
    // must not be muted yet.
    for (int press = 1; press <= 9; ++press) {
        EXPECT_TRUE(Tap(NodeOf(root, "fx_sound_-")));
    }
    EXPECT_GT(M().GetOptionFXVolume(), 0.09f);
    EXPECT_LT(M().GetOptionFXVolume(), 0.1f);
    EXPECT_FALSE(M().GetOptionFXMute());
    // The tenth step would pass slightly below zero, so the test asks for exactly 0 and for the
    // mute that goes with it. A further press stays at 0.
    EXPECT_TRUE(Tap(NodeOf(root, "fx_sound_-")));
    EXPECT_EQ(M().GetOptionFXVolume(), 0.0f);
    EXPECT_TRUE(M().GetOptionFXMute());
    EXPECT_TRUE(Tap(NodeOf(root, "fx_sound_-")));
    EXPECT_EQ(M().GetOptionFXVolume(), 0.0f);
    // The first step up takes the mute away again.
    EXPECT_TRUE(Tap(NodeOf(root, "fx_sound_+")));
    EXPECT_NEAR(M().GetOptionFXVolume(), 0.1f, 1e-6f);
    EXPECT_FALSE(M().GetOptionFXMute());
    // Nine of these steps reach about 1.0 and the tenth goes beyond it, so the result has to be
    // cut to exactly 1.
    for (int press = 1; press <= 10; ++press) {
        EXPECT_TRUE(Tap(NodeOf(root, "fx_sound_+")));
    }
    EXPECT_EQ(M().GetOptionFXVolume(), 1.0f);
}

TEST_F(ScreenTriggersTest, SiegeSoldierButtonsToggleTheirEntry) {
    StartScreens();
    const NodeRef root = OpenScreen({.name = "siege", .children = {{.name = "soldier_npc_btn"}}});
    ASSERT_TRUE(root);
    const NodeRef button = NodeOf(root, "soldier_npc_btn");
    // No hero list in the scene: nothing.
    SetActionText(button, "3");
    EXPECT_TRUE(Tap(button));
    // The list opens in a second screen while the button stays in the first one, so the trigger
    // has to look for the list across the open screens rather than beside the button.
    const NodeRef list = OpenScreen(
        {.name = "list", .children = {{.name = "guild_scroll_siege_hero", .type = "Siege ScrollView"}}});
    auto* heroes =
        dynamic_cast<Game::UISiegeScrollView*>(NodeOf(list, "guild_scroll_siege_hero")->GetView().Get());
    ASSERT_NE(heroes, nullptr);
    // -1 means that no entry is selected.
    EXPECT_EQ(heroes->selectedIndex, -1);
    // The same number twice selects and then deselects, 3 to -1, while another number moves the
    // selection directly from 3 to 5. Text that is no number reads as 0, and a 0x prefix is read
    // as hexadecimal.
    const std::pair<const char*, int> presses[] = {{"3", 3}, {"3", -1},  {"3", 3},
                                                   {"5", 5}, {"abc", 0}, {"0x2", 2}};
    for (const auto& [text, selected] : presses) {
        SCOPED_TRACE(text);
        SetActionText(button, text);
        EXPECT_TRUE(Tap(button));
        EXPECT_EQ(heroes->selectedIndex, selected);
    }
}

// The trigger goes from the selected hero to its line, requires a costume for that line, and takes
// the line's hero of the highest grade as the one the shop opens for. A missing link in this chain
// sends nothing and leaves the shop state alone.
TEST_F(ScreenTriggersTest, TheCostumeShopOpensForTheTopGradeHeroOfTheLine) {
    // Line 7: grades 3, 5, 5; line 8: no costume; line 9: a costume but no hero of grade 1 or more.
    m_master.Add(5).U32(0, 2001).U32(4, 7).U8(170, 3);
    m_master.Add(5).U32(0, 2002).U32(4, 7).U8(170, 5);
    // The same grade as 2002, to settle the tie: the expected hero is 2002, the earlier record.
    m_master.Add(5).U32(0, 2003).U32(4, 7).U8(170, 5);
    m_master.Add(5).U32(0, 2004).U32(4, 8).U8(170, 4);
    m_master.Add(5).U32(0, 2005).U32(4, 9).U8(170, 0);
    m_master.Add(25).U32(0, 31).U32(84, 7);
    m_master.Add(25).U32(0, 30).U32(84, 7);
    m_master.Add(25).U32(0, 40).U32(84, 9);
    StartScreens();
    ConnectToPeer();
    const NodeRef root = OpenScreen(
        {.name = "card",
         .children = {{.name = "hero_list", .type = Game::UIHeroCardVerticalScrollView::kLayoutTypeName},
                      {.name = "show_costume_shop"}}});
    ASSERT_TRUE(root);
    auto* list = ViewAt<Game::UIHeroCardVerticalScrollView>(root, "hero_list");
    struct Case {
        uint32_t hero;     // 0: none selected
        uint32_t shopHero; // 0: nothing sent
    };
    const Case cases[] = {{0, 0}, {2004, 0}, {2005, 0}, {2001, 2002}};
    uint64_t uid = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        // Each hero made gets a fresh uid. Hero 0 clears the selection.
        list->SetSelectedHero(c.hero != 0 ? MakeHero(uid++, c.hero) : nullptr, 0);
        // Both values are cleared before each tap, so a failing case has to leave 0 in them.
        M().SetCostumeListMode(0);
        M().SetCostumeShopHero(0);
        EXPECT_TRUE(Tap(NodeOf(root, "show_costume_shop")));
        EXPECT_EQ(M().GetCostumeShopHero(), c.shopHero);
        EXPECT_EQ(M().GetCostumeListMode(), c.shopHero != 0 ? 1 : 0);
        EXPECT_EQ(TakeSent(), (c.shopHero != 0 ? std::vector<Sent>{{3150, {}}} : std::vector<Sent>{}));
    }
}

// --- Raid ---

TEST_F(ScreenTriggersTest, RaidListAndHeroControlButtons) {
    StartScreens();
    ConnectToPeer();
    // The files must exist for the opens to succeed. Their content does not matter here, since
    // only their names and the covering flag are checked.
    WriteEmptyLayouts({"ux/ui_herocontrol.vyu", "ux/mode_raid/ui_raid_selectdeck_herocontrl_1.vyu",
                       "ux/mode_raid/ui_raid_selectdeck_herocontrl_2.vyu",
                       "ux/mode_arena/ui_arena_selectdeck_herocontrl.vyu"});
    ViewNode tree{.name = "raid"};
    for (const char* name : {"raid_btn_vil_go_to", "raid_rare_btn_vil_go_to", "raid_btn_herocontrol",
                             "raid_btn_herocontrol1", "raid_btn_herocontrol2", "raid_btn_herocontrol3"}) {
        tree.children.push_back({.name = name});
    }
    const NodeRef root = OpenScreen(tree);
    ASSERT_TRUE(root);
    // The normal and the rare button send the same request with the same value.
    for (const char* name : {"raid_btn_vil_go_to", "raid_rare_btn_vil_go_to"}) {
        SCOPED_TRACE(name);
        M().GetRaidModel().SetReopenSelectedRaid(true);
        const size_t before = OpenLayouts().size();
        EXPECT_TRUE(Tap(NodeOf(root, name)));
        EXPECT_EQ(TakeSent(), (std::vector<Sent>{{3400, U32Body(100)}}));
        EXPECT_EQ(OpenLayouts().size(), before) << "the raid screen opens on the answer";
    }
    struct Case {
        const char* name;
        int mode;
        const char* layout;
        bool fullScreen;
    };
    // The number in a button's name is not always its mode: button 3 opens the arena's hero
    // control and sets mode 4. Only the first layout covers the whole screen.
    const Case cases[] = {
        {"raid_btn_herocontrol", 0, "ux/ui_herocontrol.vyu", true},
        {"raid_btn_herocontrol1", 1, "ui_raid_selectdeck_herocontrl_1.vyu", false},
        {"raid_btn_herocontrol2", 2, "ui_raid_selectdeck_herocontrl_2.vyu", false},
        {"raid_btn_herocontrol3", 4, "ui_arena_selectdeck_herocontrl.vyu", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 3 is a mode that none of the cases expects, so every case has to write its own.
        M().SetDeckEditMode(3);
        const size_t before = OpenLayouts().size();
        EXPECT_TRUE(Tap(NodeOf(root, c.name)));
        EXPECT_EQ(M().GetDeckEditMode(), c.mode);
        const std::string opened = OpenedAfter(before);
        EXPECT_NE(opened.find(c.layout), std::string::npos) << opened;
        const NodeRef layout = OpenRoot(c.layout);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->HasFlag(Game::UINode::kFlagCovering), c.fullScreen);
        // Closes the layout again so that the next case counts from the same stack.
        Game::Action::CloseTopUIFile();
    }
}

// One deck mode for every deck screen: the arena hero control opened after a raid deck's works on the arena
// deck.
TEST_F(ScreenTriggersTest, TheArenaHeroControlAfterARaidDeckWorksOnTheArenaDeck) {
    StartScreens();
    ConnectToPeer();
    WriteEmptyLayouts({"ux/mode_raid/ui_raid_selectdeck_herocontrl_1.vyu",
                       "ux/mode_arena/ui_arena_selectdeck_herocontrl.vyu"});
    const NodeRef root =
        OpenScreen({.name = "decks",
                    .children = {{.name = "raid_btn_herocontrol1"}, {.name = "btn_herocontrol_arena"}}});
    ASSERT_TRUE(root);
    // All six decks start with the same formation, so the request shows exactly which deck the
    // command changed.
    for (int deck = 0; deck < 6; ++deck) {
        User().GetDeck(deck)->SetFormation(1);
    }
    // Leaves mode 1 behind. The arena button then has to overwrite it, or the formation below
    // would go to the raid deck.
    EXPECT_TRUE(Tap(NodeOf(root, "raid_btn_herocontrol1")));
    EXPECT_EQ(M().GetDeckEditMode(), 1);
    EXPECT_TRUE(Tap(NodeOf(root, "btn_herocontrol_arena")));
    EXPECT_EQ(M().GetDeckEditMode(), 4);
    // Drops what opening the two screens may have sent, so the next take holds the formation
    // request only.
    TakeSent();
    // The text is the formation to set, and the deck comes from the edit mode: mode 4 changes the
    // deck at index 3. That both numbers are 3 here is a coincidence of the values.
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Update Fomation Send.",
                        Engine::UTF8ToU32String("3"), -1.0f);
    // The formation request holds the six decks' formations; only the arena deck (3) changes.
    const std::vector<Sent> sent = TakeSent(24);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 820);
    std::vector<uint8_t> expected;
    // Six values of 4 bytes make the 24 bytes kept above. The fourth one, index 3 counted from 0,
    // is the only one that differs from 1.
    for (uint32_t formation : {1u, 1u, 1u, 3u, 1u, 1u}) {
        const std::vector<uint8_t> bytes = U32Body(formation);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(sent[0].body, expected);
}

TEST_F(ScreenTriggersTest, RaidItemCancelFinishAndReceive) {
    StartScreens();
    ConnectToPeer();
    WriteEmptyLayouts({"ux/item_enchant/ui_item_upgrade_loading.vyu",
                       "ux/mode_raid/ui_popup_immediate_commit_fail.vyu",
                       "ux/mode_raid/ui_popup_creat_item_fail_inven_full.vyu", "ui/confirm.vyu"});
    const NodeRef root = OpenScreen({.name = "raid",
                                     .children = {{.name = "raid_decide_item_made_cancel"},
                                                  {.name = "raid_decide_item_made_immediately"},
                                                  {.name = "raid_decide_item_receive"}}});
    ASSERT_TRUE(root);
    const NodeRef cancel = NodeOf(root, "raid_decide_item_made_cancel");
    // The item's number is read from the button's action text. Hexadecimal works, reading stops at
    // a line break, and a word gives 0, which is still sent. An empty text and one that begins
    // with "&" send nothing.
    const std::pair<const char*, std::vector<Sent>> cancels[] = {{"15", {{3429, U32Body(15)}}},
                                                                 {"0x1F", {{3429, U32Body(31)}}},
                                                                 {"abc", {{3429, U32Body(0)}}},
                                                                 {"7\r\n8", {{3429, U32Body(7)}}},
                                                                 {"", {}},
                                                                 {"&x", {}}};
    for (const auto& [text, sent] : cancels) {
        SCOPED_TRACE(text);
        SetActionText(cancel, text);
        EXPECT_TRUE(Tap(cancel));
        // Keeps the 4 bytes of the number and cuts off the serial, which differs from request to
        // request.
        EXPECT_EQ(TakeSent(4), sent);
    }

    // Finish now: 10 topaz per started 7200 s; the confirmation closes first.
    User().SetItemMakingValue(77);
    // All remaining times are set against this one reading of the client clock. Running frames
    // inside the loop would shift the exact bounds tested below.
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs() / 1000;
    struct Case {
        int remain;
        uint32_t topaz;
        bool sent;
    };
    // 7200 s is one unit and costs 10, and one second more starts a second unit and costs 20.
    // 14400 s is exactly two units, also 20. At 0 s or past the end the price is 0, so no topaz is
    // enough. The 9 and the 19 each miss by one.
    const Case cases[] = {{7200, 10, true},  {7200, 9, false}, {7201, 20, true}, {7201, 19, false},
                          {14400, 20, true}, {0, 0, true},     {-30, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.remain << " s, " << c.topaz << " topaz");
        // The sum is taken in 64 bits so that a negative remainder plainly gives an end time
        // before now.
        User().SetItemMakingEndTime(static_cast<uint32_t>(static_cast<int64_t>(now) + c.remain));
        User().GetInventory()->SetTopazCount(c.topaz);
        Game::Action::OpenUIFile("ui/confirm.vyu", false);
        EXPECT_TRUE(Tap(NodeOf(root, "raid_decide_item_made_immediately")));
        // The confirmation closes whether or not the topaz suffices. The receive button below
        // differs: it leaves the confirmation open.
        EXPECT_EQ(CountOpen("ui/confirm.vyu"), 0);
        // The making value 77 as 4 bytes, then 1 for finishing at once. Receiving sends the same
        // request with 0 in the last byte.
        const std::vector<uint8_t> body = {77, 0, 0, 0, 1};
        EXPECT_EQ(TakeSent(5), (c.sent ? std::vector<Sent>{{3422, body}} : std::vector<Sent>{}));
        const char* shown = c.sent ? "ui_item_upgrade_loading.vyu" : "ui_popup_immediate_commit_fail.vyu";
        const NodeRef popup = OpenRoot(shown);
        ASSERT_TRUE(popup);
        // Closed so that the next case cannot find this case's popup.
        Game::Action::CloseUIFile(popup);
    }

    // Receive: one free slot is enough; none opens the full-inventory popup over the confirmation.
    GPInventory& inventory = *User().GetInventory();
    // The inventory holds nothing here, so a limit of 1 leaves one free slot and a limit of 0
    // leaves none.
    for (const auto& [limit, sent] : {std::pair{1, true}, std::pair{0, false}}) {
        SCOPED_TRACE(limit);
        inventory.SetLimit(limit);
        Game::Action::OpenUIFile("ui/confirm.vyu", false);
        EXPECT_TRUE(Tap(NodeOf(root, "raid_decide_item_receive")));
        EXPECT_EQ(CountOpen("ui/confirm.vyu"), 1);
        const std::vector<uint8_t> body = {77, 0, 0, 0, 0};
        EXPECT_EQ(TakeSent(5), (sent ? std::vector<Sent>{{3422, body}} : std::vector<Sent>{}));
        EXPECT_TRUE(
            OpenRoot(sent ? "ui_item_upgrade_loading.vyu" : "ui_popup_creat_item_fail_inven_full.vyu"));
        // Two closes are needed: the first takes the popup or loading screen on top, the second
        // the confirmation that stayed open below it.
        Game::Action::CloseTopUIFile();
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(ScreenTriggersTest, RaidFinishKeepsADefaultUnitAndOpensLoadingOnlyForASentRequest) {
    // The game constant of the unit says 0: the price still divides by 7200.
    m_master.Add(35).U32(0, 7).U32(4, 0).I16(8, 1).Text(10, "0");
    StartScreens();
    ConnectToPeer();
    WriteEmptyLayouts(
        {"ux/item_enchant/ui_item_upgrade_loading.vyu", "ux/mode_raid/ui_popup_immediate_commit_fail.vyu"});
    const NodeRef root = OpenScreen(
        {.name = "raid",
         .children = {{.name = "raid_decide_item_made_immediately"}, {.name = "raid_decide_item_receive"}}});
    ASSERT_TRUE(root);
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs() / 1000;
    // 7201 s is two started units, so the price is 20 and the topaz set next is just enough.
    User().SetItemMakingEndTime(now + 7201);
    User().GetInventory()->SetTopazCount(20);
    User().GetInventory()->SetLimit(5);
    // The send path refuses the request (network off): nothing waits for an answer.
    GCClientManager::GetInstance().SetNetworkEnabled(false);
    // Both buttons pass their own checks here, so only the refused send can keep the loading
    // screen from opening.
    for (const char* name : {"raid_decide_item_made_immediately", "raid_decide_item_receive"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Tap(NodeOf(root, name)));
        EXPECT_EQ(CountOpen("ui_item_upgrade_loading.vyu"), 0);
    }
    // Nothing sent while the network was off may reach the peer after it is switched on again.
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    EXPECT_TRUE(TakeSent().empty());
    // One topaz short of 20 gives the failure popup, which shows that the unit fell back to 7200 s
    // and that the price did not become 0.
    User().GetInventory()->SetTopazCount(19);
    EXPECT_TRUE(Tap(NodeOf(root, "raid_decide_item_made_immediately")));
    EXPECT_EQ(CountOpen("ui_popup_immediate_commit_fail.vyu"), 1);
    EXPECT_TRUE(TakeSent().empty());
    User().GetInventory()->SetTopazCount(20);
    EXPECT_TRUE(Tap(NodeOf(root, "raid_decide_item_made_immediately")));
    EXPECT_EQ(CountOpen("ui_item_upgrade_loading.vyu"), 1);
    EXPECT_EQ(TakeSent(5).size(), 1u);
}

TEST_F(ScreenTriggersTest, RaidResultCloseRefreshesTheCraftingList) {
    StartScreens();
    WriteEmptyLayouts({"ui/result.vyu"});
    const NodeRef root =
        OpenScreen({.name = "raid_shop",
                    .children = {{.name = "list", .type = Game::UIRaidShopScrollView::kLayoutTypeName},
                                 {.name = "raid_material_1", .type = "Textbox"},
                                 {.name = "raid_result_close_refresh"}}});
    ASSERT_TRUE(root);
    // The counter is filled from the wallet when the screen opens, and the wallet is still empty.
    EXPECT_EQ(NodeText(root, "raid_material_1"), "0");
    // Changing the wallet does not touch the text by itself, so the 7 read later proves that the
    // tap rebuilt the list.
    User().GetInventory()->SetCurrency(1, 7);
    Game::Action::OpenUIFile("ui/result.vyu", false);
    EXPECT_TRUE(Tap(NodeOf(root, "raid_result_close_refresh")));
    EXPECT_EQ(CountOpen("ui/result.vyu"), 0);
    // The list was rebuilt: its material counters follow the wallet again.
    EXPECT_EQ(NodeText(root, "raid_material_1"), "7");
    // Without the list: the top layout still closes.
    Game::Action::CloseUIFile(root);
    // This screen has the button but no list, so only the closing of the top layout is left to
    // check.
    const NodeRef bare = OpenScreen({.name = "bare", .children = {{.name = "raid_result_close_refresh"}}});
    Game::Action::OpenUIFile("ui/result.vyu", false);
    EXPECT_TRUE(Tap(NodeOf(bare, "raid_result_close_refresh")));
    EXPECT_EQ(CountOpen("ui/result.vyu"), 0);
}

// --- Slot purchases and hero-list buttons ---

TEST_F(ScreenTriggersTest, SlotPurchasePopupsShowNowNextAndPrice) {
    StartScreens();
    // The hero and item popups use the same node names apart from the family word, so one loop
    // builds both layouts and one table serves both.
    for (const char* family : {"hero", "item"}) {
        const std::string f = family;
        WriteViewTree("ux/extra_slot/ui_popup_extra_" + f + "_slot.vyu",
                      {.name = "popup",
                       .children = {{.name = "num_now_" + f + "_slot_count"},
                                    {.name = "num_next_" + f + "_slot_count"},
                                    {.name = "txt_extra_" + f + "_slot_buy"}}});
    }
    const NodeRef root = OpenScreen(
        {.name = "lists", .children = {{.name = "hero_inven_add_btn"}, {.name = "item_inven_add_btn"}}});
    ASSERT_TRUE(root);
    const GPGameRule& rule = GPGameRule::GetInstance();
    struct Case {
        const char* family;
        uint8_t steps;
        int now, next, price;
    };
    // Each bought step adds 5 slots, to 99 for heroes and 50 for items: 19 hero steps give 99 + 95
    // = 194 now and 199 next. The price is that of the step to come. At the maximum, 20 steps for
    // heroes and 10 for items, the popup still shows a next count, with a price of 100000000.
    const Case cases[] = {
        {"hero", 0, 99, 104, rule.GetExtraHeroSlotPrice(1)},
        {"hero", 19, 194, 199, rule.GetExtraHeroSlotPrice(20)},
        {"hero", 20, 199, 204, 100000000},
        {"item", 3, 65, 70, rule.GetExtraItemSlotPrice(4)},
        {"item", 10, 100, 105, 100000000},
        {"item", 0, 50, 55, rule.GetExtraItemSlotPrice(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.family << " " << int(c.steps));
        const std::string f = c.family;
        if (f == "hero") {
            User().SetExtraHeroSlotCount(c.steps);
        } else {
            User().SetExtraItemSlotCount(c.steps);
        }
        EXPECT_TRUE(Tap(NodeOf(root, f + "_inven_add_btn")));
        const NodeRef popup = OpenRoot("ui_popup_extra_" + f + "_slot.vyu");
        ASSERT_TRUE(popup);
        EXPECT_EQ(NodeText(popup, "num_now_" + f + "_slot_count"), std::to_string(c.now));
        EXPECT_EQ(NodeText(popup, "num_next_" + f + "_slot_count"), std::to_string(c.next));
        EXPECT_EQ(NodeText(popup, "txt_extra_" + f + "_slot_buy"), std::to_string(c.price));
        Game::Action::CloseUIFile(popup);
    }
}

TEST_F(ScreenTriggersTest, SlotPurchaseConfirmationsTestTheMaximumAndTheRuby) {
    StartScreens();
    ConnectToPeer();
    WriteEmptyLayouts({"ui/purchase.vyu", "ux/extra_slot/ui_popup_extra_hero_slot_fail_no_ruby.vyu",
                       "ux/extra_slot/ui_popup_extra_item_slot_fail_no_ruby.vyu"});
    const NodeRef root = OpenScreen(
        {.name = "lists", .children = {{.name = "hero_inven_add_req"}, {.name = "item_inven_add_req"}}});
    ASSERT_TRUE(root);
    const GPGameRule& rule = GPGameRule::GetInstance();
    // The ruby is given relative to the price, so the cases hold whatever the price table says.
    struct Case {
        const char* family;
        uint8_t steps;
        int rubyMinusPrice;
        uint16_t request; // 0: nothing sent
        bool noRubyPopup;
    };
    // Ruby equal to the price is enough, and one less opens the no-ruby popup. At 20 hero steps or
    // 10 item steps nothing is sent and no popup opens, so the maximum is a refusal of its own and
    // not a shortage of ruby.
    const Case cases[] = {
        {"hero", 0, 0, 3438, false},  {"hero", 0, -1, 0, true},    {"hero", 19, 0, 3438, false},
        {"hero", 20, 1000, 0, false}, {"item", 3, 5, 3435, false}, {"item", 9, -1, 0, true},
        {"item", 10, 1000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.family << " " << int(c.steps) << " " << c.rubyMinusPrice);
        const std::string f = c.family;
        const bool heroes = f == "hero";
        if (heroes) {
            User().SetExtraHeroSlotCount(c.steps);
        } else {
            User().SetExtraItemSlotCount(c.steps);
        }
        // Prices are looked up by the number of the step being bought, which is one more than the
        // steps owned.
        const int price =
            heroes ? rule.GetExtraHeroSlotPrice(c.steps + 1) : rule.GetExtraItemSlotPrice(c.steps + 1);
        // The price is capped before the difference is added. If the table gives a huge price for
        // a step beyond the maximum, the player still gets a moderate amount of ruby.
        User().GetInventory()->SetRuby(static_cast<uint32_t>(std::min(price, 100000) + c.rubyMinusPrice));
        Game::Action::OpenUIFile("ui/purchase.vyu", false);
        EXPECT_TRUE(Tap(NodeOf(root, f + "_inven_add_req")));
        EXPECT_EQ(TakeSent(), (c.request != 0 ? std::vector<Sent>{{c.request, {}}} : std::vector<Sent>{}));
        // The purchase layout closes only when a request went out. A refused purchase leaves it
        // open beneath whatever popup appears.
        EXPECT_EQ(CountOpen("ui/purchase.vyu"), c.request != 0 ? 0 : 1);
        EXPECT_EQ(CountOpen("fail_no_ruby"), c.noRubyPopup ? 1 : 0);
        // What is left open depends on the case, so everything above the test's own screen is
        // closed. The check for an empty stack ends the loop if that screen is gone.
        while (!OpenLayouts().empty() && OpenLayouts().back().find("screen.vyu") == std::string::npos) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(ScreenTriggersTest, HeroListButtons) {
    StartScreens();
    WriteEmptyLayouts({"ui/hero_popup.vyu", "ui/remain.vyu"});
    // All three ids lead to one layout, so opening any of them counts as the same result.
    for (uint32_t id : {501u, 502u, 503u}) {
        NameLayout(id, "ui/remain.vyu");
    }
    const NodeRef root = OpenScreen(
        {.name = "heroes",
         .children = {{.name = "hero_list", .type = Game::UIHeroCardVerticalScrollView::kLayoutTypeName},
                      {.name = "hero_close_btn"},
                      {.name = "hero_remove_all"},
                      {.name = "random_level_btn"}}});
    ASSERT_TRUE(root);
    // Closing a hero popup: the pending attendance event is filled once.
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending);
        // Both rounds set the mark with type 4, and the second clears it again before the tap, to
        // cover a close with nothing pending.
        M().SetPendingAttendancePopup(4);
        if (!pending) {
            M().ClearPendingAttendancePopup();
        }
        Game::Action::OpenUIFile("ui/hero_popup.vyu", false);
        EXPECT_TRUE(Tap(NodeOf(root, "hero_close_btn")));
        EXPECT_EQ(CountOpen("ui/hero_popup.vyu"), 0);
        EXPECT_FALSE(M().IsAttendancePopupPending());
        // Only the pending mark is dropped. The quest type stays 4 in both rounds, so it must not
        // be read as a sign that something is pending.
        EXPECT_EQ(M().GetPendingAttendanceQuestType(), 4);
    }
    // The remaining random entries need a selected hero.
    auto* list = ViewAt<Game::UIHeroCardVerticalScrollView>(root, "hero_list");
    // Nothing is selected yet, so the button is handled but opens no layout.
    EXPECT_TRUE(Tap(NodeOf(root, "random_level_btn")));
    EXPECT_EQ(CountOpen("ui/remain.vyu"), 0);
    list->SetSelectedHero(MakeHero(60, 0), 0);
    EXPECT_TRUE(Tap(NodeOf(root, "random_level_btn")));
    EXPECT_EQ(CountOpen("ui/remain.vyu"), 1);
    // The deck-slot choice ends.
    list->UpdateReplaceableDeckSlots(1);
    EXPECT_TRUE(Tap(NodeOf(root, "hero_remove_all")));
    EXPECT_FALSE(list->IsMarkingSlots());
}

// --- Event box, inventory tabs, enchant arrows, invites ---

TEST_F(ScreenTriggersTest, TheEventBoxRewardTestsTheBoxAndThePlayersRoomFirst) {
    // Box 5: one hero-choice row (and rows that do not count); box 6: two.
    m_master.Add(34).U32(0, 5).I16(4, 8).U32(10, 100000000);
    // A row counts as a hero choice only with both 8 and 100000000. This row fails on the second
    // value and the next one on the first, so box 5 counts one row. With exactly one the selection
    // opens, while box 6 with two sends the request directly.
    m_master.Add(34).U32(0, 5).I16(4, 8).U32(10, 1);
    m_master.Add(34).U32(0, 5).I16(4, 7).U32(10, 100000000);
    m_master.Add(34).U32(0, 6).I16(4, 8).U32(10, 100000000);
    m_master.Add(34).U32(0, 6).I16(4, 8).U32(10, 100000000);
    StartScreens();
    ConnectToPeer();
    WriteEmptyLayouts({"ux/ui_popup_limittower_hero.vyu", "ux/ui_popup_limittower_item.vyu",
                       "ux/enchant/ui_herocontrol_select.vyu"});
    // Replaces the empty version of the same file written above, because the selection case reads
    // the action text of this button.
    WriteViewTree("ux/enchant/ui_herocontrol_select.vyu",
                  {.name = "select", .children = {{.name = "btn_select_hero"}}});
    const NodeRef root = OpenScreen({.name = "box", .children = {{.name = "event_mimic_reward_btn"}}});
    ASSERT_TRUE(root);
    GCClientManager& client = GCClientManager::GetInstance();
    GPInventory& inventory = *User().GetInventory();
    // The defaults sit just inside each limit, so they all pass together. A case overrides the
    // members it names and leaves the rest passing, which shows that the named one caused the
    // refusal.
    struct State {
        uint32_t boxAfter = 0; // seconds after the game clock's current second
        int16_t stamina = 949;
        int heroes = 0; // heroes held beyond none
        int32_t limit = 10;
        uint64_t gold = 99989999;
        uint32_t ruby = 99999989;
        int16_t fame = 289;
        uint32_t box = 6;
    };
    struct Case {
        const char* what;
        State state;
        const char* message; // message box key
        const char* layout;  // layout opened
        bool request;
    };
    // Each refusal is one step over a passing default: stamina 949 passes and 950 fails, fame 289
    // passes and 290 fails. The two last cases fix the order of the checks: full stamina is
    // reported before a full hero list, and a full hero list before a full inventory.
    const Case cases[] = {
        {"all pass at the bounds", {}, nullptr, nullptr, true},
        {"box time later", {.boxAfter = 1}, "eResult_NotEventBoxTime", nullptr, false},
        {"stamina 950", {.stamina = 950}, "eResult_FullStamina", nullptr, false},
        {"no item slot", {.limit = 0}, nullptr, "ux/ui_popup_limittower_item.vyu", false},
        {"gold", {.gold = 99990000}, "eResult_FullMoney", nullptr, false},
        {"ruby", {.ruby = 99999990}, "eResult_FullCrystal", nullptr, false},
        {"fame", {.fame = 290}, "eResult_FullFame", nullptr, false},
        {"no box", {.box = 0}, nullptr, nullptr, false},
        {"one hero-choice row", {.box = 5}, nullptr, "ux/enchant/ui_herocontrol_select.vyu", false},
        // Heroes are only ever added: the cases with a full hero list come last.
        {"stamina before heroes", {.stamina = 950, .heroes = 99}, "eResult_FullStamina", nullptr, false},
        {"heroes at capacity", {.heroes = 99, .limit = 0}, nullptr, "ux/ui_popup_limittower_hero.vyu", false},
    };
    int heroesHeld = 0;
    uint64_t uid = 100;
    // The clock is set by hand and moves 3000 ms per case, which is more than the two seconds
    // during which a repeated press is ignored.
    uint32_t clockMs = 1000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clockMs += 3000;
        client.SetTimeMs(clockMs);
        // The box time is set on the game manager's clock, not on the client clock set above. A
        // box time equal to the current second passes, and one second later is refused.
        User().SetEventBoxTime(static_cast<uint32_t>(M().GetGameClock()) + c.state.boxAfter);
        User().SetStamina(c.state.stamina);
        while (heroesHeld < c.state.heroes) {
            MakeHero(uid++, 0);
            ++heroesHeld;
        }
        ASSERT_EQ(heroesHeld, c.state.heroes) << "the cases add heroes only";
        inventory.SetLimit(c.state.limit);
        inventory.SetGold(c.state.gold);
        inventory.SetRuby(c.state.ruby);
        User().SetFame(c.state.fame);
        User().SetEventBoxId(c.state.box);
        const size_t before = OpenLayouts().size();
        EXPECT_TRUE(Tap(NodeOf(root, "event_mimic_reward_btn")));
        const std::string opened = OpenedAfter(before);
        if (c.message != nullptr) {
            EXPECT_EQ(MessageBoxKey(), c.message);
        } else if (c.layout != nullptr) {
            EXPECT_NE(opened.find(c.layout), std::string::npos) << opened;
            if (const NodeRef select = OpenRoot("ui_herocontrol_select.vyu")) {
                // The selection screen serves several purposes, so its button has to be given the
                // box's own confirmation name when the screen opens.
                EXPECT_EQ(NodeOf(select, "btn_select_hero")->GetActionText(),
                          Engine::UTF8ToU32String("btn_select_hero_eventbox_req"));
            }
        } else {
            // Covers both the sent request and the missing box, neither of which may open a
            // layout.
            EXPECT_EQ(opened, "");
        }
        EXPECT_EQ(TakeSent(), (c.request ? std::vector<Sent>{{3303, U32Body(0)}} : std::vector<Sent>{}));
        // Closes whatever this case opened, so that the next one reads its own message box.
        while (OpenLayouts().size() > before) {
            Game::Action::CloseTopUIFile();
        }
    }
    EXPECT_EQ(M().GetSelectBoxId(), 13);

    // Two presses within two seconds: the second does nothing, even after a failed test.
    User().SetStamina(950);
    clockMs += 3000;
    client.SetTimeMs(clockMs);
    EXPECT_TRUE(Tap(NodeOf(root, "event_mimic_reward_btn")));
    EXPECT_EQ(MessageBoxKey(), "eResult_FullStamina");
    Game::Action::CloseTopUIFile();
    User().SetStamina(0);
    // 99 heroes are held by now, which fills the basic capacity. One bought step raises it to 104,
    // so the hero check passes again and only the repeat guard is left to stop the press.
    User().SetExtraHeroSlotCount(1);
    inventory.SetLimit(10);
    User().SetEventBoxId(6);
    // 1999 ms after the failed press the tap is ignored, and at 2000 ms it is accepted. The
    // ignored press does not restart the wait, or the one a millisecond later would be ignored
    // too.
    client.SetTimeMs(clockMs + 1999);
    EXPECT_TRUE(Tap(NodeOf(root, "event_mimic_reward_btn")));
    EXPECT_TRUE(TakeSent().empty());
    client.SetTimeMs(clockMs + 2000);
    EXPECT_TRUE(Tap(NodeOf(root, "event_mimic_reward_btn")));
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{3303, U32Body(0)}}));
}

// The login answer's mimic charge end lies on the game manager's clock, which the countdown and the reward
// button both read: a long frame moves that clock on by the whole charge while the frame clock, which grows
// by at most a fifth of a second a frame, hardly moves.
TEST_F(ScreenTriggersTest, TheMimicChargeEndsOnTheGameClockForTheCountdownAndTheRewardButton) {
    StartScreens();
    ConnectToPeer();
    const char* const rows[] = {"event_mimic_ready_mode", "event_mimic_charge_timer",
                                "event_mimic_total_count"};
    ViewNode tree{.name = "box", .children = {{.name = "event_mimic_reward_btn"}}};
    for (const char* row : rows) {
        tree.children.push_back({.name = row, .type = "Textbox"});
    }
    const NodeRef root = OpenScreen(tree);
    ASSERT_TRUE(root);
    // Asks the handler to fill each row by hand, so the texts and flags are current when they are
    // read. A failed assertion leaves only this lambda, not the test.
    const auto fillRows = [&] {
        for (const char* row : rows) {
            const NodeRef node = NodeOf(root, row);
            ASSERT_TRUE(node && node->GetView()) << row;
            Handler().OnUIViewContentUpdateNeeded(node->GetView()->GetWeakPointer(), false);
        }
    };
    // The reward's request guard counts on the frame clock from its start.
    GCClientManager& clients = GCClientManager::GetInstance();
    // Each frame asks for 0.2 s, so about ten are needed to reach 2000 ms. The limit of 20 ends
    // the loop if the clock does not move, and the assertion below then reports it.
    for (int i = 0; i < 20 && clients.GetTimeMs() < 2000; ++i) {
        GameFrame(0.2);
    }
    ASSERT_GE(clients.GetTimeMs(), 2000u);

    PacketBuilder snapshot(81, 2744);
    // A charge of 600 seconds and a count of 2.
    snapshot.U32(2719, 600).U32(2723, 2);
    // Read before the delivery, because the charge end is reckoned from the game clock at that
    // moment.
    const double start = M().GetGameClock();
    ASSERT_TRUE(Deliver(snapshot));
    fillRows();
    EXPECT_FALSE(IsHidden(NodeOf(root, "event_mimic_ready_mode"))) << "charging";
    EXPECT_TRUE(IsHidden(NodeOf(root, "event_mimic_total_count")));
    // The end falls on a whole second. From a start of 5.0 the full 600 s remain and show as
    // "10:00", but from 5.3 the end is 605, which leaves 599.7 s and shows "09:59".
    EXPECT_EQ(NodeText(root, "event_mimic_charge_timer"), start == std::floor(start) ? "10:00" : "09:59");

    const uint32_t frameSeconds = clients.GetTimeSec();
    // One long frame, half a second more than the charge, so that the game clock is past the end
    // even after the cut to whole seconds.
    GameFrame(600.5);
    ASSERT_GE(M().GetGameClock(), start + 600.5);
    // If the countdown or the button read the frame clock, the charge would still be running at
    // this point.
    ASSERT_LT(clients.GetTimeSec() - frameSeconds, 600u) << "the frame clock ran slower";
    fillRows();
    EXPECT_TRUE(IsHidden(NodeOf(root, "event_mimic_ready_mode")));
    EXPECT_FALSE(IsHidden(NodeOf(root, "event_mimic_total_count"))) << "ready";
    // Drops anything the long frame sent, so that only the reward request is compared.
    TakeSent();
    EXPECT_TRUE(Tap(NodeOf(root, "event_mimic_reward_btn")));
    // An empty key means that no refusal was shown, the one for a box that is not ready included.
    EXPECT_EQ(MessageBoxKey(), "");
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{3303, U32Body(0)}}));
}

TEST_F(ScreenTriggersTest, InventoryTabsEnchantArrowsAndInvites) {
    StartScreens();
    const NodeRef root = OpenScreen({.name = "screens",
                                     .children = {{.name = "rbtn_item_tab"},
                                                  {.name = "rbtn_jewel_tab"},
                                                  {.name = "enchant_arrow_up"},
                                                  {.name = "enchant_arrow_down"},
                                                  {.name = "invite_icon_ondri_1"},
                                                  {.name = "invite_icon_ondri_2"}}});
    ASSERT_TRUE(root);
    // Tabs: stored only with the list open.
    EXPECT_TRUE(Tap(NodeOf(root, "rbtn_jewel_tab")));
    // With no inventory list open the press is handled but the stored tab stays at 0.
    EXPECT_EQ(M().GetInventoryTab(), 0);
    const NodeRef list = OpenScreen(
        {.name = "inventory",
         .children = {{.name = "items", .type = Game::UIInventoryItemScrollView::kLayoutTypeName}}});
    GPInventory& inventory = *User().GetInventory();
    uint64_t uid = 200;
    // The seven kinds split into 4 rows on the jewel tab and 3 on the item tab, so each item
    // appears on exactly one of the two.
    for (int16_t kind : {1, 2, 5, 6, 7, 8, 9}) {
        GPItem* item = GCItemPool::GetInstance().Acquire(true);
        // The uid and the type are set before the item goes into the pool, and the pool takes it
        // before the inventory does.
        item->SetUID(uid++);
        item->SetItemType(kind);
        ASSERT_TRUE(GCItemPool::GetInstance().Add(item, true));
        ASSERT_EQ(inventory.AddItem(item), GPInventory::kAddDone);
    }
    auto* items = ViewAt<Game::UIInventoryItemScrollView>(list, "items");
    EXPECT_TRUE(Tap(NodeOf(root, "rbtn_jewel_tab")));
    EXPECT_EQ(M().GetInventoryTab(), 1);
    // The items were added after the list had opened, so this count also shows that the press
    // filled the list again.
    EXPECT_EQ(items->GetRowCount(), 4);
    EXPECT_TRUE(Tap(NodeOf(root, "rbtn_item_tab")));
    EXPECT_EQ(M().GetInventoryTab(), 0);
    EXPECT_EQ(items->GetRowCount(), 3);

    // Enchant arrows: clamped to 0..5, the book filled at every press.
    Game::UIHandler& handler = Handler();
    handler.heroBookEnchant = 0;
    std::vector<int> levels;
    // Six presses are one more than the range allows: the fifth reaches 5 and the sixth has to
    // stay there.
    for (int press = 0; press < 6; ++press) {
        EXPECT_TRUE(Tap(NodeOf(root, "enchant_arrow_up")));
        levels.push_back(handler.heroBookEnchant);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 5}));
    handler.heroBookEnchant = 0;
    EXPECT_TRUE(Tap(NodeOf(root, "enchant_arrow_down")));
    EXPECT_EQ(handler.heroBookEnchant, 0);

    // Invites: the share report is prepared and the shell asked to share; the shell's answer sends it.
    ConnectToPeer();
    for (const char* name : {"invite_icon_ondri_1", "invite_icon_ondri_2"}) {
        SCOPED_TRACE(name);
        // Leaves old values behind, so that a report which was not prepared afresh would send 7 or
        // "old text".
        M().SetShareLog(7, 7, "old text");
        // The recorder keeps earlier calls, so the test compares with the number before the tap.
        const size_t calls = TestSupport::Bridge().CallsNamed("NativeShareInvite").size();
        EXPECT_TRUE(Tap(NodeOf(root, name)));
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeShareInvite").size(), calls + 1);
        // Plays the shell's answer. The report goes out only now, and the taps alone send nothing
        // before it.
        SendValues("SnsInfoForWyrd", {"1", "Bob"});
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Id(sent[0]), 3510);
        EXPECT_EQ(U32At(sent[0], 6), 3u);
        EXPECT_EQ(U32At(sent[0], 10), 1u);
        bool zeros = false;
        // Besides reading as empty, the text field has to be zero throughout, so no part of the
        // old text travels with the report.
        EXPECT_EQ(TextAt(sent[0], 14, 64, &zeros), "");
        EXPECT_TRUE(zeros);
        // The name comes from the second value of the shell's answer.
        EXPECT_EQ(TextAt(sent[0], 79, 128), "Bob");
    }
}

} // namespace
