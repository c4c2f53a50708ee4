// The node-name dispatch and the account, arena, hero-book, mimic, mail, notice and VIP triggers, on a
// started game whose requests reach a kit peer on 127.0.0.1.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/ZelkitNotice.h"
#include "Game/plays/ArenaModel.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/DataPath.h"
#include "engine/core/KeyValueFile.h"
#include "engine/ui/UIButton.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

namespace {

using TriggerTests::NodeRef;
using TriggerTests::ViewNode;

// Fires triggers by node name or by node on a game connected to the kit peer, then checks what
// they leave behind: handler and manager state, open layouts, bridge calls and the bytes sent.
// TakeRequests empties what it returns, so a test that drains between steps sees just the requests
// of the last step. Master rows and the layout trees known by number are put in place before
// StartConnected. Several triggers hold a time slot after a tap, so those tests run frames before
// tapping again.
class NodeNameTriggersITest : public TriggerTests::TriggersGame {};

// The return value alone does not prove that a trigger acted: a name that matches nothing can
// still answer true. The requests counted at the end tell the two apart.
TEST_F(NodeNameTriggersITest, DispatchAnswersByPathAndOnlyWholeListedNamesAct) {
    StartConnected();
    struct Case {
        const char* name;
        bool result;
    };
    // The first names after the empty one miss log_out by a capital, a trailing space and a
    // missing last letter, so a lookup that ignores case, trims or matches prefixes would log the
    // player out here. The byte 0x80 is negative where char is signed, which must not upset a
    // lookup by first character.
    const Case cases[] = {
        {"", false},        {"Log_out", true}, {"log_out ", true}, {"log_ou", true},  {"chatting_test", true},
        {"w_button", true}, {"zeta", true},    {"9lives", true},   {"_hidden", true}, {"\x80x", true},
        {"jump", true},     {"kick", true},    {"open", true},     {"up", true},      {"b_unknown", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriggerName(c.name), c.result) << c.name;
    }
    // A node gone before the dispatch.
    Engine::WeakPointerTo<Game::UINode> gone;
    {
        NodeRef node;
        node.Create()->SetName("log_out");
        // Taken while the node still has an owner. The closing brace drops that owner, so the
        // dispatch gets an expired pointer and has to answer false, although the node was named
        // log_out.
        gone = Engine::WeakPointerTo<Game::UINode>(node);
    }
    EXPECT_FALSE(Handler().OnTriggerActionByNodeName(gone, "", {}));
    // None of them asked the server for anything; the real name does.
    EXPECT_TRUE(TriggerName("log_out"));
    // Nothing drains the requests before this point, so one sent by any of the earlier names would
    // show up as a second id.
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{3010});
}

TEST_F(NodeNameTriggersITest, LogOutMarksBothFlagsClearsTheNoticeMarkAndAsksEveryTime) {
    StartConnected();
    // Set to 1 beforehand so that the trigger's reset to 0 can be seen.
    M().GetZelkitNotice()->afterLoginNoticesShown = 1;
    // The second pass starts with both log-out flags already set and still expects a request: a
    // pending log-out does not hold back another.
    for (int tap = 0; tap < 2; ++tap) {
        EXPECT_TRUE(TriggerName("log_out"));
        EXPECT_EQ(Handler().logoutPending, 1);
        EXPECT_TRUE(M().IsLoggingOut());
        EXPECT_EQ(M().GetZelkitNotice()->afterLoginNoticesShown, 0);
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Id(sent[0]), 3010);
        // Other requests carry their first field at byte 6, so six bytes means a request without a
        // body.
        EXPECT_EQ(sent[0].size(), 6u);
    }
}

TEST_F(NodeNameTriggersITest, TheAccountCheckBoxMakesTheChangeButtonUsableOrInert) {
    StartConnected();
    NodeRef page =
        OpenTree("ui/account.vyu", {.name = "account",
                                    .children = {{.name = "account_change_checkbtn", .type = "Checkbox"},
                                                 {.name = "account_change_btn", .type = "Button"}}});
    NodeRef box = NodeOf(page, "account_change_checkbtn");
    NodeRef button = NodeOf(page, "account_change_btn");
    // A raw pointer borrowed from the button's view, used just while the page is open.
    auto* view = dynamic_cast<Game::UIButton*>(button->GetView().Get());
    ASSERT_NE(view, nullptr);
    // Going from unchecked to checked and back shows that the trigger also restores the inert
    // look: actions suppressed, no press effect and darkness 0.5.
    for (const bool checked : {false, true, false}) {
        // The test sets the flag itself because the trigger reads the box's state and does not
        // toggle it.
        box->SetFlag(Game::UINode::kFlagChecked, checked);
        EXPECT_TRUE(Trigger(box));
        EXPECT_EQ(button->HasFlag(Game::UINode::kFlagActionSuppressed), !checked);
        EXPECT_EQ(view->GetPressEffect(), checked);
        EXPECT_FLOAT_EQ(view->GetDarkness(), checked ? 0.0f : 0.5f);
    }
    // Without the button on screen the box changes nothing else.
    Game::Action::CloseUIFile(page);
    NodeRef lone;
    lone.Create()->SetName("account_change_checkbtn");
    EXPECT_TRUE(Trigger(lone));
    // Unregistering is the shell's; the game server hears nothing of it.
    EXPECT_TRUE(TriggerName("deactivate_account_done"));
    EXPECT_EQ(BridgeCalls("NativeUnregister").size(), 1u);
    EXPECT_TRUE(TakeRequestIds().empty());
}

TEST_F(NodeNameTriggersITest, DownloadAnswersWriteTheSettingsFileAndCloseOnlyTheirLayout) {
    StartConnected();
    NameLayout(10007, "patch_state.txt");
    struct Case {
        const char* button;
        int down;
    };
    for (const Case& c : {Case{"dtn_download_msg_ok", 1}, Case{"dtn_download_msg_cancel", 0}}) {
        OpenTree("ui/below.vyu", {.name = "below"});
        NodeRef question =
            OpenTree("ui/question.vyu", {.name = "question", .children = {{.name = c.button}}});
        EXPECT_TRUE(Trigger(NodeOf(question, c.button)));
        EXPECT_EQ(CountOpen("ui/question.vyu"), 0) << c.button;
        EXPECT_EQ(CountOpen("ui/below.vyu"), 1) << c.button;
        Game::Action::CloseUIFileById(0);
        Game::Action::CloseTopUIFile();
        Engine::KeyValueFile file;
        file.Open(Engine::DataPath("patch_state.txt").c_str(), false);
        // The default of -1 separates a missing key from the 0 that the cancel button writes.
        EXPECT_EQ(file.GetInt("Down", -1), c.down) << c.button;
    }
}

TEST_F(NodeNameTriggersITest, RankingPagesStayInRangeAndShareOneSecondSlot) {
    StartConnected();
    Game::ArenaModel& arena = M().GetArenaModel();
    struct Case {
        int page;
        const char* button;
        std::vector<uint16_t> sent;
        int8_t wanted;
    };
    // Pages run from 0 to 3. A step past either end sends nothing, while a step inside asks for
    // the neighbouring page, such as 2 from page 1. Where nothing is sent, the wanted value is not
    // read.
    const Case cases[] = {
        {3, "arena_rank_page_after", {}, 0},
        {0, "arena_rank_page_before", {}, 0},
        {1, "arena_rank_page_after", {1338}, 2},
        {2, "arena_rank_page_before", {1338}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        arena.SetRankingPage(c.page, nullptr, 0);
        RunFrames(11); // the slot of the tap before is free again
        EXPECT_TRUE(TriggerName(c.button));
        // Within the second every tap is ignored, also one that would have sent.
        EXPECT_TRUE(TriggerName("arena_rank_page_after"));
        // A first tap refused at a bound still takes the slot. From page 3 this tap would
        // otherwise ask for page 2, and from page 0 the one before it would ask for page 1.
        EXPECT_TRUE(TriggerName("arena_rank_page_before"));
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sent.size());
        if (!sent.empty()) {
            EXPECT_EQ(Id(sent[0]), 1338);
            ASSERT_EQ(sent[0].size(), 7u);
            EXPECT_EQ(static_cast<int8_t>(sent[0][6]), c.wanted);
        }
    }
}

// The standing the arena result answer saved from before the lost battle prices the annulment, and the
// ticket answer sends that same standing with the retry.
TEST_F(NodeNameTriggersITest, TheLossAnnulmentIsPricedAndSentWithTheStandingFromBeforeTheLostBattle) {
    // Before the battle: 100 points (kind-1 row 100..199, worth 7) and a streak of 2 (kind-2 row 1..5, worth
    // 3), price 10. After it: 80 points and no streak, in the rows worth 2 and 1, price 3; the short count
    // of 9 topaz lies between the two prices.
    m_master.Add(32).U32(0, 1).I16(4, 1).U32(6, 0).U32(10, 99).U32(14, 2);
    // The price adds the worth of the matching row of each kind, with both range ends included:
    // 100 points just reach this row for 7, and the streak of 2 adds 3, giving 10. The standing
    // after the battle would give 2 + 1 = 3.
    m_master.Add(32).U32(0, 2).I16(4, 1).U32(6, 100).U32(10, 199).U32(14, 7);
    m_master.Add(32).U32(0, 3).I16(4, 2).U32(6, 0).U32(10, 0).U32(14, 1);
    m_master.Add(32).U32(0, 4).I16(4, 2).U32(6, 1).U32(10, 5).U32(14, 3);
    StartConnected();
    // The arena answer: 100 points and a streak of 2; then the lost battle's result: 80 points, no streak.
    ASSERT_TRUE(Deliver(PacketBuilder(1336, 110).U16(11, 2).U32(13 + 65, 100)));
    // Has to follow the arena answer: it replaces the current standing with 80 points and no
    // streak, while the 100 and 2 saved from before must survive it.
    ASSERT_TRUE(Deliver(PacketBuilder(1348, 32).U8(6, 0).U32(7, 80).U16(15, 0)));
    TakeRequests();
    const uint32_t price = 10;
    // The paid pass comes last because its pending kind 6 is what the ticket answer after the loop
    // completes. It holds exactly 10 topaz, so a count equal to the price is enough.
    for (const bool enough : {false, true}) {
        SCOPED_TRACE(enough);
        User().GetInventory()->SetTopazCount(enough ? price : price - 1);
        NodeRef popup =
            OpenTree("ui/lose.vyu", {.name = "lose", .children = {{.name = "arena_nullity_lose"}}});
        EXPECT_TRUE(Trigger(NodeOf(popup, "arena_nullity_lose")));
        EXPECT_EQ(M().GetPendingTopazKind(), enough ? 6 : 0);
        EXPECT_EQ(TakeRequestIds(), enough ? std::vector<uint16_t>{3178} : std::vector<uint16_t>{});
        // Being short swaps the loss popup for the one that sells topaz. With enough, the loss
        // popup stays open while the ticket is asked for.
        EXPECT_EQ(CountOpen("ui/lose.vyu"), enough ? 1 : 0);
        EXPECT_EQ(CountOpen("ux/topaz/ui_popup_topaz_buy_arena_lose.vyu"), enough ? 0 : 1);
        Game::Action::CloseTopUIFile();
    }
    // Eight different bytes, so swapped halves or a lost half would show. The retry carries
    // 0x05060708 at byte 6 and 0x01020304 at byte 10.
    const uint64_t ticket = 0x0102030405060708ull;
    ASSERT_TRUE(Deliver(PacketBuilder(3179, 14).U64(6, ticket)));
    EXPECT_EQ(M().GetPendingTopazKind(), 0);
    const std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(Id(sent[0]), 1353);
    ASSERT_EQ(sent[0].size(), 21u);
    EXPECT_EQ(U32At(sent[0], 6) | static_cast<uint64_t>(U32At(sent[0], 10)) << 32, ticket);
    EXPECT_EQ(U32At(sent[0], 14), 100u);
    EXPECT_EQ(static_cast<int16_t>(sent[0][18] | sent[0][19] << 8), 2);
}

TEST_F(NodeNameTriggersITest, BookArrowsStepByTwoWithinTheirBoundsAndRefillEvenAtABound) {
    StartConnected();
    struct Case {
        int level;
        const char* arrow;
        int shown;
    };
    // A step that would overshoot is cut to the bound, not refused: 31 down gives 30 instead of
    // 29, and 39 up gives 40 instead of 41.
    const Case cases[] = {{30, "lvl_arrow_down", 30}, {31, "lvl_arrow_down", 30}, {30, "lvl_arrow_up", 32},
                          {39, "lvl_arrow_up", 40},   {40, "lvl_arrow_up", 40},   {40, "lvl_arrow_down", 38}};
    for (const Case& c : cases) {
        Handler().heroBookLevel = c.level;
        EXPECT_TRUE(TriggerName(c.arrow));
        EXPECT_EQ(Handler().heroBookLevel, c.shown) << c.arrow << " from " << c.level;
    }
}

TEST_F(NodeNameTriggersITest, TheLuckyMimicChecksRoomInOrderThenAsksForTheReward) {
    NameTree(108, {.name = "heroes_full"});
    NameTree(109, {.name = "items_full"});
    StartConnected();
    struct Case {
        int heroes;
        bool freeSlot;
        uint64_t gold;
        uint32_t ruby;
        int16_t fame;
        std::vector<uint32_t> layouts;
        int boxes;
        bool sent;
    };
    // The first row sits one below the refusing value of each count: 199 heroes, 99990000 gold,
    // 99999990 ruby and 290 fame. The later rows break one condition apiece. A full hero list or
    // inventory opens its own layout, while too much gold, ruby or fame brings a message box.
    const Case cases[] = {
        {198, true, 99989999, 99999989, 289, {}, 0, true},
        {198, false, 0, 0, 0, {109}, 0, false},
        {198, true, 99990000, 0, 0, {}, 1, false},
        {198, true, 0, 99999990, 0, {}, 1, false},
        {198, true, 0, 0, 290, {}, 1, false},
        {199, true, 0, 0, 0, {108}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroes);
        // Heroes are added and not removed, so the row with 199 has to stay last. Ids grow with
        // the count, which keeps them distinct.
        while (User().GetHeroCount() < c.heroes) {
            MakeHero(1000 + static_cast<uint64_t>(User().GetHeroCount()), 0);
        }
        GPInventory& inventory = *User().GetInventory();
        inventory.SetLimit(c.freeSlot ? 10 : 0);
        inventory.SetGold(c.gold);
        inventory.SetRuby(c.ruby);
        User().SetFame(c.fame);
        // Message boxes from earlier rows are not closed here, so the check compares the count
        // before and after the taps.
        const int boxes = CountOpen("ui/message_box.vyu");
        RunFrames(21); // the two-second slot is free again
        EXPECT_TRUE(TriggerName("lucky_mimic_reward_btn"));
        EXPECT_TRUE(TriggerName("lucky_mimic_reward_btn")); // within the slot: nothing
        EXPECT_EQ(OpenIds(), c.layouts);
        EXPECT_EQ(CountOpen("ui/message_box.vyu") - boxes, c.boxes);
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(Id(sent[0]), 3300);
            ASSERT_EQ(sent[0].size(), 10u);
            EXPECT_EQ(U32At(sent[0], 6), 0u);
            GCClientManager::GetInstance().SetPendingRequest(false, 0); // no answer comes from the peer
        }
        for (uint32_t id : c.layouts) {
            Game::Action::CloseUIFileById(id);
        }
    }
}

TEST_F(NodeNameTriggersITest, MailPopupShowsAWaitingAttendanceOnceAndNoticeTabsSetTheCategory) {
    StartConnected();
    OpenTree("ui/a.vyu", {.name = "a"});
    OpenTree("ui/b.vyu", {.name = "b"});
    M().SetPendingAttendancePopup(7);
    EXPECT_TRUE(TriggerName("mail_popup_btn"));
    EXPECT_FALSE(M().IsAttendancePopupPending());
    // The waiting type 7 moves from the pending popup to the pending quest type, which is why a
    // second tap finds nothing waiting.
    EXPECT_EQ(M().GetPendingAttendanceQuestType(), 7);
    EXPECT_EQ(CountOpen("ui/b.vyu"), 0);
    EXPECT_TRUE(TriggerName("mail_popup_btn"));
    // The first tap closed the top layout b, and this one, with no attendance waiting, closes a
    // beneath it.
    EXPECT_EQ(CountOpen("ui/a.vyu"), 0);

    struct Tab {
        const char* button;
        int32_t category;
    };
    // Tab 2 goes first so that tab 1 has to change the category back from 244 to 2.
    for (const Tab& tab : {Tab{"notice_Button_2", 244}, Tab{"notice_Button_1", 2}}) {
        EXPECT_TRUE(TriggerName(tab.button));
        EXPECT_EQ(M().GetZelkitNotice()->noticeCategory, tab.category);
    }
}

TEST_F(NodeNameTriggersITest, VipHelpOpensTheLayoutOfTheGrade) {
    for (uint32_t id = 511; id <= 520; ++id) {
        NameTree(id, {.name = "vip" + std::to_string(id)});
    }
    StartConnected();
    struct Case {
        uint8_t grade;
        uint32_t id;
    };
    // Grades 1 to 10 open layout 510 plus the grade, so 10 gives 520. Grade 0 and grade 11, just
    // outside that range, fall back to 511.
    for (const Case& c : {Case{0, 511}, Case{1, 511}, Case{2, 512}, Case{10, 520}, Case{11, 511}}) {
        User().SetVipGrade(c.grade);
        EXPECT_TRUE(TriggerName("vip_grade_help"));
        EXPECT_EQ(OpenIds(), std::vector<uint32_t>{c.id}) << static_cast<int>(c.grade);
        NodeRef top = OpenRoot("ui/id" + std::to_string(c.id) + ".vyu");
        ASSERT_TRUE(top);
        EXPECT_TRUE(top->HasFlag(Game::UINode::kFlagCovering));
        // Without this close, the next grade would find two ids open where one is expected.
        Game::Action::CloseTopUIFile();
    }
}

} // namespace
