// The friend screen's tab lists on a started game: tabs by node name, the row layout and scroll bar, the
// fills of every tab and the row fill, the list requests and one step of the automatic fame run.
#include "tests/Game/social/FriendScreenGame.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UITextbox.h"

#include <gtest/gtest.h>

namespace FriendScreenTests {

namespace {

// Starts the game and leaves the friend records and screens to the tests, since what a list shows
// depends on the records in the store when it is filled. Most tests therefore add their records
// first and open the screen afterwards.
class FriendListTest : public FriendScreenGame {
protected:
    void SetUp() override {
        FriendScreenGame::SetUp();
        if (!HasFatalFailure()) {
            Start();
        }
    }
};

// The order carries meaning: a tab's number is its index here plus 1, so friend_game at index 2 is
// tab 3. The same numbers go to SetFriendListSort and RefreshFriendListView.
const std::vector<std::string> kAllTabs = {
    "friend_ondri",       "friend_ondri_invite",       "friend_game",
    "friend_game_accept", "friend_game_requestcancel", "friend_game_find"};

TEST_F(FriendListTest, TabsByNodeNameAndTheirScrollBars) {
    const NodeRef screen = OpenFriendScreen(kAllTabs);
    for (size_t i = 0; i < kAllTabs.size(); ++i) {
        Game::UIFriendScrollView* list = ListOf(screen, kAllTabs[i]);
        ASSERT_NE(list, nullptr) << kAllTabs[i];
        EXPECT_EQ(list->tab, static_cast<int>(i) + 1);
        // The find tab takes its own bar, missing here, and so has none.
        EXPECT_EQ(static_cast<bool>(list->scrollBarNode), kAllTabs[i] != "friend_game_find") << kAllTabs[i];
    }
    EXPECT_EQ(std::string(ListOf(screen, "friend_game")->GetTypeName()), "UIFriendScrollView");

    const NodeRef withSearchBar =
        OpenFriendScreen({"friend_game_find"}, {Bar("scrollbar_item_search", "hide_scroll_bar_search")});
    Game::UIFriendScrollView* find = ListOf(withSearchBar, "friend_game_find");
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->scrollBarNode->GetName(), "scrollbar_item_search");
    ASSERT_TRUE(find->scrollThumbNode);
    EXPECT_EQ(find->scrollThumbNode->GetName(), "hide_scroll_bar_search");
}

TEST_F(FriendListTest, TheSentAndFindListsAreAskedForOncePerSession) {
    OpenFriendScreen(kAllTabs);
    std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 2u);
    // Six tabs are opened but two of them send a list request. Sorting by byte 6 takes the sending
    // order out of the test: 4, the sent requests, comes first, then 5, the found players.
    std::sort(sent.begin(), sent.end(), [](const Bytes& a, const Bytes& b) { return a[6] < b[6]; });
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(SizeOf(sent[i]), 12);
        EXPECT_EQ(I16At(sent[i], 2), 2900);
        EXPECT_EQ(U8At(sent[i], 6), i == 0 ? 4 : 5);
        EXPECT_EQ(I16At(sent[i], 10), 0);
    }
    // The flags are kept in the store and not in the view, so they outlast the screen and a second
    // opening of the two tabs stays quiet.
    EXPECT_TRUE(FriendRecordStore::GetInstance().IsKind4ListRequested());
    EXPECT_TRUE(FriendRecordStore::GetInstance().IsKind5ListRequested());
    OpenFriendScreen({"friend_game_requestcancel", "friend_game_find"});
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(FriendListTest, RowsStandByThePitchAndTheBarFollows) {
    for (const char* nick : {"a", "b", "c"}) {
        AddFriend({.nick = nick, .id = nick});
    }
    const NodeRef screen = OpenFriendScreen({"friend_game"});
    Game::UIFriendScrollView* list = ListOf(screen, "friend_game");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    list->SetScrollOffset(false, true, 0, 2.5f);
    const std::vector<NodeRef> rows = Rows(*list);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first row stands at the offset plus half its height, and y falls by one item height
        // per index: row 2 is at 2.5 minus two item heights plus that half.
        EXPECT_FLOAT_EQ(rows[i]->GetRect().y,
                        2.5f - static_cast<float>(i) * list->GetItemHeight() + rows[i]->GetRect().height / 2);
        EXPECT_FLOAT_EQ(rows[i]->GetRect().x, 0);
    }
    // No vertical part: nothing moves.
    list->SetScrollOffset(true, false, 5, 9);
    // The vertical flag was off in that call, so its 9 is ignored and the offset stays at 2.5.
    EXPECT_FLOAT_EQ(list->GetScrollOffsetY(), 2.5f);

    // Shown by the offset change (here at the top, where nothing springs back), up for 0.3 s, fading, hidden
    // at 0.6 s.
    list->Refresh(true);
    ASSERT_TRUE(list->IsScrollBarVisible());
    // The updates add up to 0.25, 0.35, 0.36 and 0.66 s. The one that crosses 0.3 does not start
    // the fading yet, the next one does, which is why a step as small as 0.01 is enough there.
    list->Update(0.25, 0);
    EXPECT_TRUE(list->IsScrollBarVisible());
    EXPECT_FALSE(list->scrollBarFading);
    list->Update(0.1, 0);
    EXPECT_FALSE(list->scrollBarFading);
    list->Update(0.01, 0);
    EXPECT_TRUE(list->scrollBarFading);
    EXPECT_TRUE(list->IsScrollBarVisible());
    list->Update(0.3, 0);
    EXPECT_FALSE(list->IsScrollBarVisible());
}

TEST_F(FriendListTest, TheThumbShrinksWithTheRowsButNotBelowItsMinimum) {
    // Without rows the thumb has its full 3.0. Five rows give 3.0 / 5 = 0.6; ten would give 0.3,
    // which is below the minimum, so 0.4 is expected.
    struct Case {
        int rows;
        float thumb;
    };
    for (const Case c : {Case{0, 3.0f}, Case{5, 0.6f}, Case{10, 0.4f}}) {
        // The store keeps its friends from one round to the next, so without this the rows would
        // pile up.
        FriendRecordStore::GetInstance().ClearFriends();
        for (int i = 0; i < c.rows; ++i) {
            AddFriend({.nick = "n" + std::to_string(i), .id = "id" + std::to_string(i)});
        }
        const NodeRef screen = OpenFriendScreen({"friend_game"});
        Game::UIFriendScrollView* list = ListOf(screen, "friend_game");
        ASSERT_NE(list, nullptr);
        EXPECT_NEAR(list->scrollThumbNode->GetRect().height, c.thumb, 1e-5f) << c.rows;
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(FriendListTest, NicknameOrderGroupsSignsLettersThenDigits) {
    // Both ends of each group, and the signs just outside them ('/' ':' '@' '[' '`' '{').
    for (const char* nick : {"zx", "9x", "{x", "ax", "0x", "`x", "Zx", ":x", "Ax", "[x", "/x", "@x"}) {
        AddFriend({.nick = nick, .id = std::string("id-") + nick});
    }
    const NodeRef screen = OpenFriendScreen({"friend_game"});
    Game::UIFriendScrollView* list = ListOf(screen, "friend_game");
    ASSERT_NE(list, nullptr);
    // In plain character order the digits would come between '/' and ':', and '[' after 'Z'. Here
    // the six signs lead, capitals stand before small letters, and the digits close the list.
    EXPECT_EQ(
        RowTexts(*list, "game_nickname"),
        (std::vector<std::string>{"/x", ":x", "@x", "[x", "`x", "{x", "Ax", "Zx", "ax", "zx", "0x", "9x"}));

    // Fighting power, largest first; then last connection, most recent first, then oldest first.
    FriendRecordStore::GetInstance().ClearFriends();
    // lastConnection counts minutes back from now, so weak was seen 5 minutes ago and strong 50.
    // The stronger friend is the one seen longer ago, so sorting by power and by most recent
    // connection gives opposite orders.
    AddFriend({.nick = "weak", .id = "w", .lastConnection = -5, .power = 10});
    AddFriend({.nick = "strong", .id = "s", .lastConnection = -50, .power = 99});
    // Setting the sort also fills the open list again, so the new records show without a refresh
    // call.
    M().GetFriendState().SetFriendListSort(3, 2, true);
    EXPECT_EQ(RowTexts(*list, "game_nickname"), (std::vector<std::string>{"strong", "weak"}));
    M().GetFriendState().SetFriendListSort(3, 1, true);
    EXPECT_EQ(RowTexts(*list, "game_nickname"), (std::vector<std::string>{"weak", "strong"}));
    M().GetFriendState().SetFriendListSort(3, 1, false);
    EXPECT_EQ(RowTexts(*list, "game_nickname"), (std::vector<std::string>{"strong", "weak"}));
    // Tabs not on screen take nothing.
    M().GetFriendState().SetFriendListSort(7, 2, true);
    M().GetFriendState().SetFriendListSort(1, 2, true);
    // There are six tabs, so 7 names none, and tab 1 is not on this screen. Mode 2 from either
    // call would show here as a change from 1.
    EXPECT_EQ(list->sortMode, 1);
}

TEST_F(FriendListTest, MessengerFriendsListBothPlatformsAndCutTheirNames) {
    // MessengerFriend adds to the list that Begin starts. The two names lie on either side of the
    // cut: abcdefghi has 9 characters and is cut to 5 plus dots, while abcdefgh with 8 stays
    // whole.
    Messenger("QuenmarFriendList", "Begin");
    MessengerFriend("QuenmarFriendList", "abc", "abcdefghi");
    MessengerFriend("QuenmarFriendList", "solo", "abcdefgh");
    AddFriend({.nick = "Zero", .id = "abc", .platform = 0, .state = 0});
    AddFriend({.nick = "One", .id = "abc", .platform = 1, .state = 0});
    AddFriend({.nick = "abcdef", .id = "solo", .platform = 1, .state = 2, .messengerFlags = 1});
    // A game friend of a messenger friend is not a messenger friend.
    AddFriend({.nick = "Game", .id = "solo", .platform = 0, .state = 1});

    const NodeRef screen = OpenFriendScreen({"friend_ondri"});
    Game::UIFriendScrollView* list = ListOf(screen, "friend_ondri");
    ASSERT_NE(list, nullptr);
    // Equal messenger names: the platform-1 record first; the longer name sorts after.
    EXPECT_EQ(RowTexts(*list, "game_nickname"), (std::vector<std::string>{"abcdef", "One", "Zero"}));
    EXPECT_EQ(RowTexts(*list, "ondri_nickname"),
              (std::vector<std::string>{"abcdefgh (abcdef)", "abcde...... (One)", "abcde...... (Zero)"}));
    const std::vector<NodeRef> rows = Rows(*list);
    ASSERT_EQ(rows.size(), 3u);
    // The picture may show for the first only; the hero icon stands in for the others.
    EXPECT_FALSE(Hidden(rows[0]->FindNode("ondri_profile_icon", false)));
    EXPECT_TRUE(Hidden(rows[0]->FindNode("hero_icon", false)));
    EXPECT_TRUE(Hidden(rows[1]->FindNode("ondri_profile_icon", false)));
    EXPECT_FALSE(Hidden(rows[1]->FindNode("hero_icon", false)));
    EXPECT_EQ(TextOf(M().FindUINode("user_count")), "3");

    // A game nickname of 7 characters is cut to 4.
    FriendRecordStore::GetInstance().Erase("abc_1");
    // The record is replaced under the same key, id and platform joined as abc_1, so it keeps its
    // place ahead of Zero and row 1 shows the new name.
    AddFriend({.nick = "abcdefg", .id = "abc", .platform = 1, .state = 0});
    M().GetFriendState().RefreshFriendListView(1, 0);
    const std::vector<std::string> shown = RowTexts(*list, "ondri_nickname");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], "abcde...... (abcd......)");
}

TEST_F(FriendListTest, WithoutAPlatformUserTheMessengerTabsOpenTheirNotice) {
    // An empty userId stands for having no platform user. It has to be cleared before the screen
    // opens, because opening the messenger tabs is what brings up the notice.
    M().GetPlatformUser().userId.clear();
    const NodeRef screen = OpenFriendScreen({"friend_ondri", "friend_ondri_invite"});
    EXPECT_TRUE(PopupOpen(33));
    EXPECT_EQ(ListOf(screen, "friend_ondri")->GetRowCount(), 0);
}

TEST_F(FriendListTest, FriendRowsShowFameTimesAndConnections) {
    struct Case {
        int32_t cooldown;
        bool fameShown;
        std::string fameTime;
    };
    // A cool-down of 0 shows the fame button and no time. 90 minutes read as 1h, with the 30 left
    // over not shown, and 1400 minutes read as 1d although a full day has 1440.
    const Case cases[] = {{0, true, ""}, {90, false, " 1h"}, {1400, false, " 1d"}};
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    for (const Case& c : cases) {
        FriendRecordStore::GetInstance().ClearFriends();
        AddFriend({.nick = "Pal",
                   .id = "pal",
                   .state = 1,
                   .lastConnection = -1500,
                   .power = 777,
                   .vip = 4,
                   .platformVip = 1});
        GCPacketDataFriend* record = FriendRecordStore::GetInstance().Find("pal", 0);
        // The cool-down counts from this base time on the client clock, so a base of now leaves
        // the whole span still to run.
        record->SetFameBaseTime(now);
        record->SetFameCooldownMinutes(c.cooldown);
        const NodeRef screen = OpenFriendScreen({"friend_game"});
        const NodeRef row = ListOf(screen, "friend_game")->GetRow(0);
        ASSERT_TRUE(row);
        const NodeRef fame = row->FindNode("ondri_fame_on", false);
        EXPECT_EQ(!Hidden(fame), c.fameShown) << c.cooldown;
        // Hiding the button goes together with suppressing its action. Its text stays filled in
        // either case, as the pal_0 check below shows.
        EXPECT_EQ(fame->HasFlag(Game::UINode::kFlagActionSuppressed), !c.fameShown) << c.cooldown;
        EXPECT_EQ(TextOf(row->FindNode("ondri_fame_time", false)), c.fameTime);
        EXPECT_EQ(Hidden(row->FindNode("ondri_fame_time", false)), c.fameTime.empty());
        EXPECT_EQ(ActionOf(fame), "pal_0");
        EXPECT_EQ(ActionOf(row->FindNode("frined_game_accept", false)), "pal_0");
        EXPECT_EQ(ActionOf(row->FindNode("friend_game_battle", false)), "Pal");
        // 1500 minutes are 1440 + 60, one day and one hour.
        EXPECT_EQ(TextOf(row->FindNode("last_connection_time", false)), "Last 1d1hago");
        EXPECT_EQ(TextOf(row->FindNode("friend_hero_fighting_power", false)), "777");
        EXPECT_EQ(TextOf(row->FindNode("friend_vip_grade_txt_0", false)), "4");
        EXPECT_FALSE(Hidden(row->FindNode("img_pelta_vip", false)));
        EXPECT_TRUE(Hidden(row->FindNode("img_pelta_svip", false)));
        Game::Action::CloseUIFile(screen);
    }
    // The fame cool-down runs out with the client clock.
    PassSeconds(1400 * 60);
    // The last case left a cool-down of 1400 minutes, and exactly that time has now passed, so the
    // end point itself counts as run out. No server answer is needed for it.
    const NodeRef screen = OpenFriendScreen({"friend_game"});
    EXPECT_FALSE(Hidden(ListOf(screen, "friend_game")->GetRow(0)->FindNode("ondri_fame_on", false)));

    // In the review environment no VIP mark shows.
    M().SetAlternateServerMode(true);
    // The open list keeps its marks until its rows are filled again, hence the refresh after the
    // mode change.
    M().GetFriendState().RefreshFriendListView(3, 0);
    EXPECT_TRUE(Hidden(ListOf(screen, "friend_game")->GetRow(0)->FindNode("img_pelta_vip", false)));
}

TEST_F(FriendListTest, ARequestRowShowsOnlyTheDayAndTheNewMarkShowsOnce) {
    AddFriend({.nick = "Asker", .id = "ask", .state = 3, .lastConnection = -1500});
    const NodeRef screen = OpenFriendScreen({"friend_game_accept"});
    Game::UIFriendScrollView* list = ListOf(screen, "friend_game_accept");
    ASSERT_EQ(list->GetRowCount(), 1);
    EXPECT_EQ(TextOf(list->GetRow(0)->FindNode("last_connection_time", false)), "Last 1dago");

    // Accepting turns the request into a friend: the row leaves the open list without a refresh
    // call, the count of waiting requests falls to 0, and a popup names the player.
    M().GetFriendState().OnAcceptResult(true, FriendRecordStore::GetInstance().Find("ask", 0));
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_TRUE(PopupOpen(433));
    EXPECT_EQ(TextOf(M().FindUINode("p433")->FindNode("game_nickname", false)), "Asker");
    EXPECT_EQ(FriendRecordStore::GetInstance().GetRelationThreeCount(), 0u);

    const NodeRef game = OpenFriendScreen({"friend_game"});
    const NodeRef row = ListOf(game, "friend_game")->GetRow(0);
    EXPECT_FALSE(Hidden(row->FindNode("ondri_friend_list_new", false)));
    EXPECT_EQ(TextOf(row->FindNode("last_connection_time", false)), "Last 1d1hago");
    // This is the second fill of the row. The first one used the mark up, so the same node now
    // hides it.
    M().GetFriendState().RefreshFriendListView(3, 0);
    EXPECT_TRUE(Hidden(row->FindNode("ondri_friend_list_new", false)));
}

TEST_F(FriendListTest, CountersOfReceivedRequestsAndGameFriends) {
    for (int i = 0; i < 12; ++i) {
        AddFriend({.nick = "r" + std::to_string(i), .id = "r" + std::to_string(i), .state = 3});
    }
    const NodeRef accept = OpenFriendScreen({"friend_game_accept"});
    EXPECT_EQ(TextOf(M().FindUINode("user_count")), "12");
    EXPECT_EQ(TextOf(M().FindUINode("textbox_friend_t2")), "30");
    // user_count is looked up by name with no screen given, so this screen is closed before the
    // next one brings nodes of the same names.
    Game::Action::CloseUIFile(accept);

    User().SetVipGrade(5);
    AddFriend({.nick = "g", .id = "g"});
    OpenFriendScreen({"friend_game"});
    EXPECT_EQ(TextOf(M().FindUINode("user_count")), "1");
    EXPECT_EQ(TextOf(M().FindUINode("textbox_friend_t2")), "50");
    // The texts stand side by side from the count's left edge.
    const NodeRef count = M().FindUINode("user_count");
    const NodeRef t1 = M().FindUINode("textbox_friend_t1");
    const NodeRef t2 = M().FindUINode("textbox_friend_t2");
    // The spacing comes from the width of the text and not of the node's rect, so the view has to
    // be cast to the text box to ask for it.
    const float countWidth = dynamic_cast<Game::UITextbox*>(count->GetView().Get())->GetTextWidth();
    const float t1Width = dynamic_cast<Game::UITextbox*>(t1->GetView().Get())->GetTextWidth();
    // A width of 0 would let the next check pass with both texts on the same spot.
    EXPECT_GT(countWidth, 0.0f);
    EXPECT_FLOAT_EQ(t1->GetRect().x, count->GetRect().x + countWidth);
    EXPECT_FLOAT_EQ(t2->GetRect().x, t1->GetRect().x + t1Width);
}

TEST_F(FriendListTest, SentAndFoundPlayersKeepOneRowPerNickname) {
    auto& sentRequests = FriendRecordStore::GetInstance().GetKind4Entries();
    // The entries are written straight into the store's map, in place of a list answer from the
    // server. a1 and a2 share a nickname, and the one row left for them is a1's, as its cancel
    // text a1_0 shows.
    sentRequests["a1"] = *FriendRecord({.nick = "Same", .id = "a1", .lastConnection = -30}).GetData();
    sentRequests["a2"] = *FriendRecord({.nick = "Same", .id = "a2"}).GetData();
    sentRequests["b"] = *FriendRecord({.nick = "Other", .id = "b", .platform = 1}).GetData();
    FriendRecordStore::GetInstance().GetKind5Entries()["c"] =
        *FriendRecord({.nick = "Found", .id = "c"}).GetData();
    const NodeRef screen = OpenFriendScreen({"friend_game_requestcancel", "friend_game_find"});
    Game::UIFriendScrollView* sent = ListOf(screen, "friend_game_requestcancel");
    EXPECT_EQ(RowTexts(*sent, "game_nickname"), (std::vector<std::string>{"Other", "Same"}));
    EXPECT_EQ(ActionOf(sent->GetRow(0)->FindNode("friend_game_request_cancel", false)), "b_1");
    EXPECT_EQ(ActionOf(sent->GetRow(1)->FindNode("friend_game_request_cancel", false)), "a1_0");
    EXPECT_EQ(TextOf(sent->GetRow(1)->FindNode("last_connection_time", false)), "Last 30mago");
    // The count follows the rows: 3 entries but 2 nicknames.
    EXPECT_EQ(TextOf(M().FindUINode("user_count")), "2");
    Game::UIFriendScrollView* find = ListOf(screen, "friend_game_find");
    EXPECT_EQ(RowTexts(*find, "game_nickname"), (std::vector<std::string>{"Found"}));
    EXPECT_EQ(ActionOf(find->GetRow(0)->FindNode("friend_add", false)), "c_0");
    EXPECT_EQ(ActionOf(find->GetRow(0)->FindNode("friend_game_request_cancel", false)), "");
}

TEST_F(FriendListTest, InviteRowsTurnBlockedFriendsOffAndMilestonesFollowTheCount) {
    Messenger("OndriFriendList", "Begin");
    MessengerFriend("OndriFriendList", "m1", "Blocked", "true");
    MessengerFriend("OndriFriendList", "m2", "Open", "false");
    Messenger("QuenmarFriendList", "Begin");
    // 25 friends lie between two thresholds: 20 is reached, so its button is on, while 40, 60 and
    // 80 stay disabled.
    for (int i = 0; i < 25; ++i) {
        const std::string id = "q" + std::to_string(i);
        MessengerFriend("QuenmarFriendList", id, id);
        AddFriend({.nick = id, .id = id, .state = 0});
    }
    uint8_t* flags = User().GetInviteRewardFlags();
    // Index 0 belongs to the first threshold, 10, whose reward thus counts as taken.
    flags[0] = 1;
    std::vector<LayoutWriter::Node> milestones;
    for (const char* threshold : {"10", "20", "40", "60", "80"}) {
        milestones.push_back(LNode(std::string("btn_friend_") + threshold, "Button"));
        // The complete marks start hidden, so one that is visible later was shown by the fill.
        milestones.push_back(LHidden(LNode(std::string(threshold) + "_reward_complete", "ImageView")));
    }
    const NodeRef screen = OpenFriendScreen({"friend_ondri_invite"}, milestones);
    Game::UIFriendScrollView* list = ListOf(screen, "friend_ondri_invite");
    ASSERT_EQ(list->GetRowCount(), 2);
    const NodeRef blocked = list->GetRow(0)->FindNode("ondri_invite", false);
    const NodeRef open = list->GetRow(1)->FindNode("ondri_invite", false);
    EXPECT_EQ(ActionOf(blocked), "m1");
    // A blocked friend's button keeps its text, m1, but is turned off in three ways: the action is
    // suppressed, the press effect is gone and the button is darkened.
    EXPECT_TRUE(blocked->HasFlag(Game::UINode::kFlagActionSuppressed));
    EXPECT_FALSE(open->HasFlag(Game::UINode::kFlagActionSuppressed));
    auto* button = dynamic_cast<Game::UIButton*>(blocked->GetView().Get());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetPressEffect());
    EXPECT_FLOAT_EQ(button->GetDarkness(), 0.25f);

    EXPECT_FALSE(Hidden(M().FindUINode("10_reward_complete")));
    EXPECT_FALSE(Flag(M().FindUINode("btn_friend_20"), Game::UINode::kFlagDisabled));
    for (const char* name : {"btn_friend_40", "btn_friend_60", "btn_friend_80"}) {
        EXPECT_TRUE(Flag(M().FindUINode(name), Game::UINode::kFlagDisabled)) << name;
    }

    // The friend may be asked again: the reused row's button is on again.
    Messenger("OndriFriendList", "Begin");
    // Begin empties the list, so m2 alone is left and moves into the first row. That row's node
    // still carries what m1 set, so the fill has to restore the action, the press effect and the
    // darkness, not merely change them for blocked friends.
    MessengerFriend("OndriFriendList", "m2", "Open", "false");
    M().GetFriendState().RefreshFriendListView(2, 0);
    ASSERT_EQ(list->GetRowCount(), 1);
    // Comparing the node addresses proves the reuse; with a fresh node the checks below would say
    // nothing about restoring.
    EXPECT_EQ(list->GetRow(0)->FindNode("ondri_invite", false).Get(), blocked.Get());
    EXPECT_FALSE(blocked->HasFlag(Game::UINode::kFlagActionSuppressed));
    EXPECT_TRUE(button->GetPressEffect());
    EXPECT_FLOAT_EQ(button->GetDarkness(), 0.0f);
}

TEST_F(FriendListTest, AnAutomaticFameStepSendsToTheFirstSendableFriend) {
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    // Aa sorts first but has 30 minutes of cool-down left, so the search has to pass over it and
    // return the second item.
    AddFriend({.nick = "Aa", .id = "waiting"});
    FriendRecordStore::GetInstance().Find("waiting", 0)->SetFameBaseTime(now);
    FriendRecordStore::GetInstance().Find("waiting", 0)->SetFameCooldownMinutes(30);
    AddFriend({.nick = "Bb", .id = "ready", .platform = 1});
    const NodeRef screen = OpenFriendScreen({"friend_game"});
    Game::UIFriendScrollView* list = ListOf(screen, "friend_game");
    // Drops whatever opening the screen sent, so the checks below see the fame request alone.
    TakeRequests();
    EXPECT_EQ(list->FindFameSendableRow(), list->GetItems().Next(list->GetItems().head));

    // Not running: nothing is sent.
    EXPECT_FALSE(list->SendNextAutoFame());
    EXPECT_TRUE(TakeRequests().empty());

    // The flag is set by hand here, in place of the command that starts a run; the step above sent
    // nothing without it.
    list->autoSendRunning = 1;
    ASSERT_TRUE(list->SendNextAutoFame());
    const Bytes fame = SentOne();
    EXPECT_EQ(SizeOf(fame), 75);
    EXPECT_EQ(I16At(fame, 2), 26);
    EXPECT_EQ(U8At(fame, 6), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fame.data() + 10)), "ready");
    // The byte at 74 is the last of the 75 and holds 1, like the platform of Bb.
    EXPECT_EQ(U8At(fame, 74), 1);
    ASSERT_TRUE(PopupOpen(34));
    EXPECT_EQ(TextOf(M().FindUINode("p34")->FindNode("game_nickname", false)), "Bb");

    // A button text that names nobody sends nothing and ends the run.
    list->GetRow(1)->FindNode("ondri_fame_on", false)->SetActionText(TriggersII::U("nobody"));
    // No answer has come for ready, so it has no cool-down and its row is chosen again. The step
    // takes the receiver from the text of the fame button; as no record matches nobody, it ends
    // the run, clears both flags and closes popup 34.
    list->fameOverflowAccepted = 1;
    EXPECT_FALSE(list->SendNextAutoFame());
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(list->autoSendRunning, 0);
    EXPECT_EQ(list->fameOverflowAccepted, 0);
    EXPECT_FALSE(PopupOpen(34));
}

} // namespace

} // namespace FriendScreenTests
