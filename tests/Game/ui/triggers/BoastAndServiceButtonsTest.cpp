// The tower boast, the market update popup, the storage notice and messenger A's VIP buttons of the third
// button chain, on a started game: layouts by UI id, friend records in the store, requests read at a kit
// peer on 127.0.0.1 and the shell's calls at the bridge recorder.
#include "Game/manager/FriendRecordStore.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/screens/ShelfoSaveUpdate.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using TriggerTests::NodeRef;
using TriggerTests::ViewNode;

// Friends exist here in two places: the messenger list, filled by shell messages, and the friend
// record store, filled from packet entries. The boast needs both, so AddMessengerFriend writes
// both under the same id.
class BoastAndServiceButtonsTest : public TriggerTests::TriggersGame {
protected:
    // Must run before AddMessengerFriend, because the Begin message goes ahead of the ItemBegin
    // and UserID messages of the friends. The three layouts share one tree, so the floor text can
    // be read from whichever of them opens.
    void StartBoast() {
        StartConnected();
        M().SetMessengerPlatform(0);
        for (const uint32_t id : {482u, 484u, 485u}) {
            NameTree(id, {.name = "id" + std::to_string(id),
                          .children = {{.name = "txt_floor"},
                                       {.name = "txt_boast_message"},
                                       {.name = "btn_friend_boast_ok", .type = "Button"}}});
        }
        Send("QuenmarFriendList", "Begin", "");
    }
    // A messenger friend, with a game record at that tower stage on each platform given.
    void AddMessengerFriend(const std::string& id, std::vector<std::pair<uint8_t, int32_t>> records) {
        // ItemBegin comes before UserID, one pair per friend. An empty record list leaves a
        // messenger friend without a game record.
        Send("QuenmarFriendList", "ItemBegin", "");
        Send("QuenmarFriendList", "UserID", id.c_str());
        for (const auto& [platform, stage] : records) {
            GPPacketDataFriend entry;
            // Zeroing first gives the id its terminator, since the copy below takes the characters
            // without one. The id starts at byte 36 and has to end before byte 100, where the
            // platform byte is written after it.
            std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
            std::memcpy(entry.GetBytes() + 36, id.data(), id.size());
            entry.GetBytes()[100] = platform;
            const int32_t state = 1;
            // The state at 101 and the stage at 131 are four-byte values at odd offsets, so they
            // are copied as bytes and not stored through an int pointer.
            std::memcpy(entry.GetBytes() + 101, &state, 4);
            std::memcpy(entry.GetBytes() + 131, &stage, 4);
            GCPacketDataFriend record;
            record.SetData(&entry);
            FriendRecordStore::GetInstance().Add(record);
        }
    }
    // A layout named by id opens from a path built from that id: 482 gives "ui/id482.vyu".
    NodeRef OpenRootOf(uint32_t id) { return OpenRoot("ui/id" + std::to_string(id) + ".vyu"); }
    // The node belongs to no layout. That is enough for a trigger, which goes by the node's name
    // and action text.
    static NodeRef Button(const std::string& name, const std::string& actionText) {
        NodeRef node;
        node.Create()->SetName(name);
        node->SetActionText(Engine::UTF8ToU32String(actionText));
        return node;
    }
};

TEST_F(BoastAndServiceButtonsTest, ThePopupCountsTheFriendsJustPassedOnEitherPlatform) {
    StartBoast();
    User().SetTowerRecordStage(10012);
    // At stage 10012 the friends just passed are the ones at 10011. Ann has such a record on both
    // platforms and counts twice, bob counts once, which makes 3. Cid at 10010 and dan without a
    // record add nothing.
    AddMessengerFriend("ann", {{1, 10011}, {0, 10011}});
    AddMessengerFriend("bob", {{1, 10011}});
    AddMessengerFriend("cid", {{1, 10010}});
    AddMessengerFriend("dan", {});

    Game::TowerBoast& boast = M().GetTowerBoast();
    boast.SetPending(true);
    boast.ShowPopup();
    EXPECT_FALSE(boast.IsPending());
    ASSERT_EQ(OpenIds(), std::vector<uint32_t>{482});
    const NodeRef popup = OpenRootOf(482);
    // The floor is the stage less 10000, so 10012 shows as 12. The message checked next is key 1,
    // the floor 12, key 2, the count 3 and key 3 run together, which is why "ment_1" is followed
    // by "12" and "ment_2" by "3".
    EXPECT_EQ(NodeText(popup, "txt_floor"), "12");
    // The UI table lacks the three texts, so their keys stand in.
    EXPECT_EQ(NodeText(popup, "txt_boast_message"),
              "boast_tower_ment_112boast_tower_ment_23boast_tower_ment_3");
}

// Three reasons for silence are set up one after another, with the state put back in between, so
// each ShowPopup call has a single reason to show nothing. Ann at 10011 would be a passed friend
// for stage 10012 in the first two.
TEST_F(BoastAndServiceButtonsTest, NoPopupForGuestsTheAlternateServerOrNobodyPassed) {
    StartBoast();
    User().SetTowerRecordStage(10012);
    AddMessengerFriend("ann", {{1, 10011}});
    Game::TowerBoast& boast = M().GetTowerBoast();

    M().SetMessengerPlatform(2);
    boast.SetPending(true);
    boast.ShowPopup();
    EXPECT_FALSE(boast.IsPending()) << "the mark is used up even when nothing shows";
    M().SetMessengerPlatform(0);
    M().SetAlternateServerMode(true);
    // The pending mark was used up by the first call and is not set again. ShowPopup itself does
    // not ask for it, as the popup at the end of this test shows.
    boast.ShowPopup();
    M().SetAlternateServerMode(false);
    // One floor higher, the friends just passed would be at 10012. Ann at 10011 is two below and
    // no longer counts.
    User().SetTowerRecordStage(10013);
    boast.ShowPopup();
    EXPECT_TRUE(OpenIds().empty());

    // Without a tower record the floor counts as 0: friends at stage 9999 were passed.
    User().SetTowerRecordStage(9000);
    // Stage 9000 lies below 10000 and is read as floor 0, so the one-below rule looks for 10000 -
    // 1 = 9999, which is eve's stage.
    AddMessengerFriend("eve", {{1, 9999}});
    boast.ShowPopup();
    ASSERT_EQ(OpenIds(), std::vector<uint32_t>{482});
    EXPECT_EQ(NodeText(OpenRootOf(482), "txt_floor"), "0");
}

TEST_F(BoastAndServiceButtonsTest, TheConfirmationHandsTheAccountOnAndTheBoastGoesThroughTheShell) {
    StartBoast();
    User().SetTowerRecordStage(10012);

    // The result is true because the button's name was recognised; it does not say that the body
    // found an account to work on.
    EXPECT_TRUE(Trigger(Button("btn_friend_boast", "")));
    EXPECT_TRUE(OpenIds().empty()) << "no account, no confirmation";

    // An account id holding '&' stays one text on the way through the confirmation's button.
    const std::string account = "a&b_1";
    // The escaped text is what a layout would carry. The confirmation's own button must receive it
    // still escaped, as "a%26b_1", and the '&' comes back when that button is pressed.
    EXPECT_TRUE(Trigger(Button(
        "btn_friend_boast",
        Engine::WStringToString(Game::TriggerText::EscapeActionName(Engine::UTF8ToU32String(account))))));
    ASSERT_EQ(OpenIds(), std::vector<uint32_t>{484});
    const NodeRef confirm = OpenRootOf(484);
    EXPECT_EQ(NodeText(confirm, "txt_floor"), "12");
    const NodeRef ok = NodeOf(confirm, "btn_friend_boast_ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(Engine::WStringToString(ok->GetActionText()), "a%26b_1");

    EXPECT_TRUE(Trigger(ok));
    const auto shares = BridgeCalls("NativeShareTowerRecord");
    ASSERT_EQ(shares.size(), 1u);
    // The account text "a&b_1" is split at the underscore into the id "a&b" and the platform "1";
    // the third argument is the floor, 10012 - 10000 = 12.
    EXPECT_EQ(shares[0].args, (std::vector<std::string>{"a&b", "1", "12"}));
    // The boast also leaves a share log behind: kind 2, one target, and the id without its
    // platform suffix.
    EXPECT_EQ(M().GetShareLogKind(), 2);
    EXPECT_EQ(M().GetShareLogCount(), 1);
    EXPECT_STREQ(M().GetShareLogTarget(), "a&b");
    EXPECT_EQ(TopId(), 485u);
    EXPECT_TRUE(TakeRequestIds().empty()) << "the boast goes to the messenger only";

    // Below any tower record the confirmation shows -1.
    User().SetTowerRecordStage(9000);
    // The confirmation and the popup differ below stage 10000: the popup shows 0 there, the
    // confirmation -1.
    EXPECT_TRUE(Trigger(Button("btn_friend_boast", "abc_1")));
    EXPECT_EQ(NodeText(OpenRootOf(484), "txt_floor"), "-1");
}

// The card takes its texts from two sources: the messenger name, picture and user id from the
// platform user, the game name and floor from the game's user. Stage 10040 shows as floor 40.
TEST_F(BoastAndServiceButtonsTest, TheOwnRecordCardShowsThePlayersNamesFloorAndPicture) {
    StartBoast();
    User().SetTowerRecordStage(10040);
    M().GetPlatformUser().nickname = "Mina";
    M().GetPlatformUser().userId = "u7";
    M().GetPlatformUser().profileImageUrl = "https://pics.example/u7.png";
    const NodeRef screen =
        OpenTree("ui/card.vyu",
                 {.name = "boast_screen",
                  .children = {{.name = "boast_tower_my_record",
                                .type = "Button",
                                .children = {{.name = "ondri_nickname"},
                                             {.name = "game_nickname"},
                                             {.name = "txt_floor"},
                                             {.name = "btn_friend_boast", .type = "Button"},
                                             {.name = "game_profile_icon", .type = "Ondri Profile Icon"}}}}});
    const NodeRef card = NodeOf(screen, "boast_tower_my_record");
    ASSERT_TRUE(card);
    // FillMyRecord takes the card's view and not its node, so the card has to be of a type that
    // has one, here a Button.
    ASSERT_TRUE(card->GetView());
    M().GetTowerBoast().FillMyRecord(card->GetView().Get());
    EXPECT_EQ(NodeText(card, "ondri_nickname"), "Mina");
    EXPECT_EQ(NodeText(card, "game_nickname"), User().GetName());
    EXPECT_EQ(NodeText(card, "txt_floor"), "40");
    EXPECT_TRUE(NodeOf(card, "btn_friend_boast")->HasFlag(Game::UINode::kFlagHidden));
    auto* icon = ViewAt<Game::UIOndriProfileIcon>(card, "game_profile_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetImageURL(), "https://pics.example/u7.png");
    EXPECT_EQ(icon->GetUserId(), "u7");
}

TEST_F(BoastAndServiceButtonsTest, TheMarketUpdatePopupShowsBothSizesOnceAndTheButtonsClearItsProgress) {
    StartConnected();
    NameTree(479, {.name = "id479",
                   .children = {{.name = "txt_update_msg"},
                                {.name = "txt_update1"},
                                {.name = "txt_update2"},
                                {.name = "patch_bar", .type = "BarGauge"},
                                {.name = "txt_update_gauge"}}});
    struct Case {
        int normal;
        int saving;
        const char* savingLine;
        const char* normalLine;
    };
    // Sizes are bytes shown in units of 1048576: 10485760 gives 10.0M and 3145728 gives 3.0M. A
    // saving size of 0 falls back to the normal size, so the second case shows 10.0M on both
    // lines.
    const Case cases[] = {
        {10485760, 3145728, "[#d0bf85]save_update(3.0M)", "[#d0bf85]common_update(10.0M)"},
        {10485760, 0, "[#d0bf85]save_update(10.0M)", "[#d0bf85]common_update(10.0M)"},
        {0, 0, "[#d0bf85]save_update(0.0M)", "[#d0bf85]common_update(0.0M)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normal);
        Game::ShelfoSaveUpdate::ShowPopup(c.normal, c.saving, Engine::UTF8ToU32String("update now"));
        EXPECT_TRUE(OpenIds().empty()) << "the popup waits for the task queue";
        GameFrame(0.0);
        ASSERT_EQ(OpenIds(), std::vector<uint32_t>{479});
        const NodeRef popup = OpenRootOf(479);
        EXPECT_EQ(NodeText(popup, "txt_update_msg"), "update now");
        EXPECT_EQ(NodeText(popup, "txt_update1"), c.savingLine);
        EXPECT_EQ(NodeText(popup, "txt_update2"), c.normalLine);
        // Text and gauge get visible values first, so that the empty text after the button press
        // can only come from the press.
        const NodeRef progress = NodeOf(popup, "txt_update_gauge");
        progress->SetText(Engine::UTF8ToU32String("42%"));
        auto* gauge = ViewAt<Game::UIBarGauge>(popup, "patch_bar");
        ASSERT_NE(gauge, nullptr);
        gauge->SetValue(0.5f);

        // A second message while it is open changes nothing on screen.
        Game::ShelfoSaveUpdate::ShowPopup(1, 1, Engine::UTF8ToU32String("other"));
        GameFrame(0.0);
        EXPECT_EQ(OpenIds().size(), 1u);
        EXPECT_EQ(NodeText(popup, "txt_update_msg"), "update now");

        // The zero-size case presses the saving button and the others the normal one, so both are
        // covered. The press empties the progress text and leaves the size lines alone.
        EXPECT_TRUE(TriggerName(c.normal == 0 ? "btn_saving_update" : "btn_normal_update"));
        EXPECT_EQ(NodeText(popup, "txt_update_gauge"), "");
        EXPECT_EQ(NodeText(popup, "txt_update1"), c.savingLine);
        // The popup has to be closed before the next case, since a message that arrives while it
        // is open is ignored.
        Game::Action::CloseUIFile(popup);
        ASSERT_TRUE(OpenIds().empty());
    }
    // With the popup closed the buttons find nothing to clear.
    EXPECT_TRUE(TriggerName("btn_normal_update"));
}

TEST_F(BoastAndServiceButtonsTest, TheVipButtonsAskTheShellByTheUsersVipKind) {
    StartConnected();
    // Drops what the connection itself sent, so the first case sees its own requests and nothing
    // else.
    TakeRequests();
    struct Case {
        const char* button;
        uint8_t vipKind;
        std::vector<std::string> kinds;
        std::vector<uint16_t> sent;
    };
    // The new SVIP button asks for kind 1 at VIP type 0, for kind 2 at type 1, and makes no shell
    // call at type 16. Among these cases the new VIP button alone also sends a request, 3545.
    const Case cases[] = {
        {"btn_pelta_vip_new", 0, {"0"}, {3545}}, {"btn_pelta_svip_new", 0, {"1"}, {}},
        {"btn_pelta_svip_new", 1, {"2"}, {}},    {"btn_pelta_svip_new", 16, {}, {}},
        {"btn_pelta_vip_old", 16, {"0"}, {}},    {"btn_pelta_svip_old", 1, {"1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.vipKind));
        // The recorder gathers calls until it is cleared; without this a case would also see the
        // calls of the cases before it.
        TestSupport::Bridge().calls.clear();
        User().SetPeltaVipType(c.vipKind);
        EXPECT_TRUE(TriggerName(c.button));
        std::vector<std::string> kinds;
        for (const auto& call : BridgeCalls("NativeOpenPeltaVip")) {
            kinds.push_back(call.args.at(0));
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(TakeRequestIds(), c.sent);
    }
}

} // namespace
