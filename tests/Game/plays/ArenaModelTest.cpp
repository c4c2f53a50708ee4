// The arena model on a started game: ranking pages and their requests, the information panel, the match
// request's gates, the result messages, the topaz table and the local result, with the requests read back
// at a game-server peer on 127.0.0.1.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCHero.h"
#include "Game/plays/ArenaModel.h"
#include "Game/protocol/arena/GPPacketDataArenaRankInfo.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIArenaScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/plays/ArenaRaidGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <climits>

namespace ArenaRaidTests {

namespace {

// Writes the values at their byte offsets in the record's own buffer, the layout a server answer
// carries, so the model reads them as it would read a received record. The casts to unsigned keep
// the bit pattern, so a negative value survives the trip.
GPPacketDataArenaUserInfo ArenaRecord(int32_t points, int32_t rank, int16_t wins, int16_t losses,
                                      int32_t ranked) {
    GPPacketDataArenaUserInfo record;
    uint8_t* b = record.GetBytes();
    GPWire::StoreU32(b + 65, static_cast<uint32_t>(points));
    GPWire::StoreU32(b + 69, static_cast<uint32_t>(rank));
    GPWire::StoreU16(b + 77, static_cast<uint16_t>(wins));
    GPWire::StoreU16(b + 79, static_cast<uint16_t>(losses));
    GPWire::StoreU32(b + 86, static_cast<uint32_t>(ranked));
    return record;
}

// Makes one entry per value and stores only the points, at byte 101 of each entry. An empty list
// gives an empty page, for which the caller hands over a null pointer with a count of 0.
std::vector<GPPacketDataArenaRankInfo> RankPage(const std::vector<int32_t>& points) {
    std::vector<GPPacketDataArenaRankInfo> page(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        GPWire::StoreU32(page[i].GetBytes() + 101, static_cast<uint32_t>(points[i]));
    }
    return page;
}

// Adds the master data rows the arena model looks up and a hero for the arena deck to the started
// game. The tests change the user, the clock and the season timer through the helpers, then call
// the model and look at the open layout, the user or the packets at the peer.
class ArenaModelTest : public ArenaRaidGame {
protected:
    void SetUp() override {
        ArenaRaidGame::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the game would be started on half-written files.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, 1001).I16(281, 3);
        // Topaz ranges, bounds as u32: points 0x80000000..0xFFFFFFFF → 2 (no int reaches it), 0..99 → 3,
        // 100..199 → 5, 200..0xFFFFFFFF → 7 (group 1); streak 1..2 → 11, 3..0xFFFFFFFF → 13 (group 2).
        data.Add(32).U32(0, 1).I16(4, 1).U32(6, 0x80000000u).U32(10, 0xFFFFFFFFu).U32(14, 2);
        // A row holds its own number at 0, the group at 4, the lower and upper bound at 6 and 10
        // and the topaz amount at 14. Both bounds belong to the range, so 99 gives 3 and 100 gives
        // 5.
        data.Add(32).U32(0, 2).I16(4, 1).U32(6, 0).U32(10, 99).U32(14, 3);
        data.Add(32).U32(0, 3).I16(4, 1).U32(6, 100).U32(10, 199).U32(14, 5);
        data.Add(32).U32(0, 4).I16(4, 1).U32(6, 200).U32(10, 0xFFFFFFFFu).U32(14, 7);
        data.Add(32).U32(0, 5).I16(4, 2).U32(6, 1).U32(10, 2).U32(14, 11);
        data.Add(32).U32(0, 6).I16(4, 2).U32(6, 3).U32(10, 0xFFFFFFFFu).U32(14, 13);
        // VIP value kind 3: 4 entries at grade 2.
        data.Add(30).U32(0, 3).U32(8, 4);
        // Comes last because the game is started with the rows collected so far.
        Start(data);
    }

    Game::ArenaModel& Arena() { return GameManager::GetInstance().GetArenaModel(); }

    // A user that passes every gate of the match request: level 6, time left in the season, a hero in deck 3.
    void ReadyForMatch(int16_t stamina) {
        // Sets all gates to passing at once. A test that wants one gate closed calls this first
        // and then undoes that single value, as calling it afterwards would open the gate again.
        User().SetLevel(6);
        GameManager::GetInstance().SetTimerRemaining(Game::ArenaModel::kSeasonTimer, 600);
        m_hero.SetType(1);
        m_hero.SetUID(77);
        m_hero.SetTemplateID(1001);
        User().GetDeck(3)->AddHero(1, &m_hero);
        User().SetArenaStamina(stamina);
    }

    void Later(uint32_t ms) {
        // Moves the client's clock forward without sleeping, so the waiting times between requests
        // can be crossed in no real time and to the exact millisecond.
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetTimeMs(clients.GetTimeMs() + ms);
    }

    // A member and not a local of ReadyForMatch, because the deck is given its address and the
    // match request runs after that function has returned.
    GCHero m_hero;
};

// Top points start at 999999 and change only with a page 0 that has entries: 40, 90, 90, 10 gives
// 90, and the 500 on page 1 leaves it there. The stored count is held between 0 and 50, so a count
// of -3 stores none and 60 stores 50.
TEST_F(ArenaModelTest, RankingPagesKeepTopPointsFromPageZeroOnly) {
    struct Case {
        const char* name;
        int page;
        std::vector<int32_t> points;
        int count;
        int32_t top;
        int stored;
    };
    // Each case follows the one before: the model is not reset between them.
    const Case cases[] = {
        {"before any page", -1, {}, 0, 999999, 0},
        {"page 0, the largest wins, the first of a tie", 0, {40, 90, 90, 10}, 4, 90, 4},
        {"page 1 never moves top points", 1, {500, 400}, 2, 90, 2},
        {"page 0 without entries keeps the value", 0, {}, 0, 90, 0},
        {"a negative count copies nothing", 0, {700}, -3, 90, 0},
        {"more than a page stores fifty", 2, std::vector<int32_t>(60, 5), 60, 90, 50},
    };
    for (const Case& c : cases) {
        // Page -1 marks the first case, which reads the model's starting values before any page
        // has been set.
        if (c.page >= 0) {
            const std::vector<GPPacketDataArenaRankInfo> page = RankPage(c.points);
            Arena().SetRankingPage(c.page, page.empty() ? nullptr : page.data(), c.count);
            // The page number is taken over even when the count is zero or negative and no entry
            // is stored.
            EXPECT_EQ(Arena().GetRankingPage(), c.page) << c.name;
        }
        EXPECT_EQ(Arena().GetTopPoints(), c.top) << c.name;
        EXPECT_EQ(Arena().GetRankingEntryCount(), c.stored) << c.name;
    }
}

// Page 3 has no next page and page 0 no previous one, so both calls return false however much time
// has passed. The guard is seen in the last three cases: a request goes out, one 500 ms later is
// refused, and after another 1000 ms, 1500 ms from the sent one, the next goes through.
TEST_F(ArenaModelTest, RankingPageRequestsStopAtTheEndsAndInsideTheGuard) {
    struct Case {
        const char* name;
        int page;
        bool next;
        uint32_t laterMs;
        bool sent;
        int requested;
    };
    const Case cases[] = {{"next from page 3", 3, true, 2000, false, 0},
                          {"previous from page 0", 0, false, 2000, false, 0},
                          {"next from page 1", 1, true, 2000, true, 2},
                          {"previous inside the guard", 1, false, 500, false, 0},
                          {"previous after the guard", 1, false, 1000, true, 0}};
    size_t seen = 0;
    for (const Case& c : cases) {
        // Sets the page the request starts from. Every case does this anew, so none depends on an
        // answer to the request before it.
        Arena().SetRankingPage(c.page, nullptr, 0);
        Later(c.laterMs);
        const bool sent = c.next ? Arena().RequestNextRankingPage() : Arena().RequestPreviousRankingPage();
        EXPECT_EQ(sent, c.sent) << c.name;
        if (c.sent) {
            GameServerPeer::Packet request;
            // The index picks the packet that belongs to this case, counted over the 1338 packets
            // sent so far, and moves on only when one was expected.
            ASSERT_TRUE(m_peer.WaitForPacket(1338, &request, seen++)) << c.name;
            ASSERT_GE(request.bytes.size(), 7u);
            // The requested page is the byte at 6, read as signed: 2 when going on from page 1, 0
            // when going back from it.
            EXPECT_EQ(static_cast<int8_t>(request.bytes[6]), c.requested) << c.name;
        }
    }
    // The total equals the number of expected requests, so a refused call has left no packet at
    // the peer.
    EXPECT_EQ(m_peer.Count(1338), seen);
}

// The share is rank * 100 / ranked, so 40 of 200 gives 20. It falls back to 0 when there are no
// ranked players or the rank exceeds them, as with 300 of 200. Whether it is shown depends on the
// rank alone: 0 and 30 hide it, 40 and 300 show it, with the setting arena_rank_percent_count at
// 30. The placement marker follows the number of games: 0, 7 and 9 show it, 10 hide it.
TEST_F(ArenaModelTest, TheInfoPanelShowsRankShareWinShareAndThePlacementMarker) {
    struct Case {
        const char* name;
        int32_t rank;
        int32_t ranked;
        int16_t wins;
        int16_t losses;
        const char* percentText;
        bool percentShown;
        const char* winPercent;
        bool placementShown;
    };
    // With no games at all the win share is 0, so 0 wins and 0 losses must not end in a division
    // by zero. 9 wins and 0 losses give 100, 6 and 4 give 60.
    const Case cases[] = {{"rank 0", 0, 200, 0, 0, "(0%)", false, "0", true},
                          {"no ranked players", 40, 0, 9, 0, "(0%)", true, "100", true},
                          {"40 of 200", 40, 200, 7, 0, "(20%)", true, "100", true},
                          {"30 of 200", 30, 200, 5, 5, "(15%)", false, "50", false},
                          {"rank beyond the players", 300, 200, 6, 4, "(0%)", true, "60", false}};
    Arena().OpenInfoPanel();
    const PointerTo<UINode> panel = TopLayout();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->GetName(), LayoutFile(463));
    for (const Case& c : cases) {
        // The record is only stored here; the nodes change with the UpdateInfoPanel call that
        // follows.
        Arena().SetMyRecord(ArenaRecord(1234, c.rank, c.wins, c.losses, c.ranked));
        Arena().UpdateInfoPanel();
        EXPECT_EQ(TextOf(panel, "rnak_num"), std::to_string(c.rank)) << c.name;
        EXPECT_EQ(TextOf(panel, "rank_percent_num"), c.percentText) << c.name;
        EXPECT_EQ(!HiddenIn(panel, "rank_percent_num"), c.percentShown) << c.name;
        EXPECT_EQ(TextOf(panel, "win_percent_num"), c.winPercent) << c.name;
        EXPECT_EQ(!HiddenIn(panel, "arena_disposition_img"), c.placementShown) << c.name;
        EXPECT_EQ(TextOf(panel, "rk_point_num"), "1234") << c.name;
    }
    // The season countdown: ten minutes of a 1000-second season, refreshed every frame.
    Arena().SetSeasonState(true, 600);
    Arena().UpdateInfoPanel();
    // 600 seconds are 10 minutes; the letter and the ending come from the keys minute and remain
    // in the fixture's UI text.
    EXPECT_EQ(TextOf(panel, "season_reset_day"), "10m~left");
    // A running season shows the text under the key season_end, a resting one would use
    // season_start.
    EXPECT_EQ(TextOf(panel, "arena_season_state_text"), "running");
    const PointerTo<UINode> gauge = panel->FindNode("season_reset_day_gague", false);
    ASSERT_TRUE(gauge);
    EXPECT_TRUE(gauge->HasFlag(UINode::kFlagRefreshEveryFrame));
    // The gauge holds the remaining part of the season: 600 of the 1000 seconds in
    // arena_season_timer is 0.6. The cast relies on the layout giving this node the type BarGauge.
    EXPECT_FLOAT_EQ(static_cast<Game::UIBarGauge*>(gauge->GetView().Get())->GetValue(), 0.6f);
}

// The arena answer's own record comes from the server: a rank below zero shows no share (its quotient
// would leave int's range) and hides the share as a rank of zero does.
TEST_F(ArenaModelTest, AnArenaAnswerWithANegativeOwnRankShowsNoShare) {
    Arena().OpenInfoPanel();
    const PointerTo<UINode> panel = TopLayout();
    ASSERT_TRUE(panel);
    // The player's own record starts at byte 13 of the answer, so its rank at 69 lies at byte 82
    // of the packet.
    const size_t record = 13;
    PacketBuilder info(1336, 110);
    // With one ranked player the quotient would be -2000000000 * 100 / 1, far below the smallest
    // int, so the rank has to be checked before the share is worked out.
    info.U32(record + 69, static_cast<uint32_t>(-2000000000)).U32(record + 86, 1);
    m_peer.Send(info.Bytes());
    GCPacketParser& parser = GCPacketParser::GetInstance();
    ASSERT_TRUE(
        GameServerPeer::PumpUntil(GameNetClient::GetInstance(), [&] { return parser.GetQueuedCount() > 0; }));
    // Pumping only brings the packet into the parser's queue. The handler that fills the panel
    // runs here, so the panel must be read after this call.
    GameManager::GetInstance().ProcessReceivedPackets();
    EXPECT_EQ(TextOf(panel, "rnak_num"), "-2000000000");
    EXPECT_EQ(TextOf(panel, "rank_percent_num"), "(0%)");
    EXPECT_TRUE(HiddenIn(panel, "rank_percent_num"));
}

// The arena answer of the arena tutorial opens the information panel itself, fills it and asks for the
// first ranking page.
TEST_F(ArenaModelTest, AnArenaAnswerForTheTutorialOpensTheFilledPanelAndAsksForPageZero) {
    PacketBuilder info(1336, 110);
    // Rank 40 and 200 ranked players go into the own record; byte 109, the last of the packet,
    // marks the answer as one for the tutorial.
    info.U32(13 + 69, 40).U32(13 + 86, 200).U8(109, 1);
    m_peer.Send(info.Bytes());
    GCPacketParser& parser = GCPacketParser::GetInstance();
    ASSERT_TRUE(
        GameServerPeer::PumpUntil(GameNetClient::GetInstance(), [&] { return parser.GetQueuedCount() > 0; }));
    GameManager::GetInstance().ProcessReceivedPackets();
    // The test never opens the panel itself, so a layout 463 on top can only come from the
    // handler.
    const PointerTo<UINode> panel = TopLayout();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetName(), LayoutFile(463));
    EXPECT_EQ(TextOf(panel, "rnak_num"), "40");
    EXPECT_EQ(TextOf(panel, "rank_percent_num"), "(20%)");
    GameServerPeer::Packet request;
    ASSERT_TRUE(m_peer.WaitForPacket(1338, &request));
    ASSERT_GE(request.bytes.size(), 7u);
    EXPECT_EQ(request.bytes[6], 0);
}

// Kind 1 refills the season list, kind 2 the friend list, and a kind that is neither, here 7,
// leaves both as they are.
TEST_F(ArenaModelTest, RankingListsRefillByKind) {
    Arena().OpenInfoPanel();
    const PointerTo<UINode> panel = TopLayout();
    ASSERT_TRUE(panel);
    // A refill first empties the list's node: a marker child left there shows whether that list was refilled.
    auto mark = [&](const char* name) {
        PointerTo<UINode> marker;
        marker.Create()->SetName("marker");
        panel->FindNode(name, false)->AddChild(marker, true);
    };
    auto marked = [&](const char* name) {
        return static_cast<bool>(panel->FindNode(name, false)->FindNode("marker", false));
    };
    struct Case {
        int kind;
        bool season;
        bool friends;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{7, false, false}}) {
        // Both markers are set again in every round, because the round before has removed one of
        // them by its refill.
        mark("arena_season");
        mark("arena_friend");
        Arena().RefreshRankingList(c.kind, false);
        EXPECT_EQ(marked("arena_season"), !c.season) << c.kind;
        EXPECT_EQ(marked("arena_friend"), !c.friends) << c.kind;
    }
}

// Each of the first three cases closes a single gate and expects its layout in place of a packet,
// with the friend battle flag left set. Only the request that goes out clears the flag.
TEST_F(ArenaModelTest, AMatchRequestPassesEachGateInOrder) {
    struct Case {
        const char* name;
        int16_t level;
        int seasonSeconds;
        bool deckHero;
        std::string layout; // opened instead of a request; empty when 1344 goes out
    };
    const Case cases[] = {{"level 5", 5, 600, true, LayoutFile(464)},
                          {"season over", 6, 0, true, LayoutFile(465)},
                          {"empty arena deck", 6, 600, false, LayoutFile(466)},
                          {"all gates passed", 6, 600, true, ""}};
    size_t sent = 0;
    for (const Case& c : cases) {
        // Restores all gates first, including the deck hero that the case before may have removed;
        // the lines after it close the one under test.
        ReadyForMatch(3);
        User().SetLevel(c.level);
        GameManager::GetInstance().SetTimerRemaining(Game::ArenaModel::kSeasonTimer, c.seasonSeconds);
        if (!c.deckHero) {
            User().GetDeck(3)->Reset();
        }
        Arena().SetFriendBattle(true);
        // Steps past the one-second hold, so a refusal in this case comes from its gate and not
        // from the time.
        Later(2000);
        Arena().RequestMatch();
        if (!c.layout.empty()) {
            ASSERT_TRUE(TopLayout()) << c.name;
            // The three refusals open different layouts, so one left over from an earlier case
            // cannot pass for the expected one.
            EXPECT_EQ(TopLayout()->GetName(), c.layout) << c.name;
            EXPECT_TRUE(Arena().IsFriendBattle()) << c.name;
        } else {
            GameServerPeer::Packet request;
            ASSERT_TRUE(m_peer.WaitForPacket(1344, &request, sent++)) << c.name;
            ASSERT_EQ(request.bytes.size(), 61u);
            EXPECT_EQ(request.bytes[6], 0) << c.name;
            EXPECT_FALSE(Arena().IsFriendBattle()) << "a normal match clears the friend battle";
        }
    }
    // Stamina above 0: a second request inside the second is held back; with stamina 0 it goes.
    Arena().RequestMatch();
    // The clock has not moved since the last request of the loop. The call with stamina 3 is
    // therefore held back, and this change alone lets the next one through.
    User().SetArenaStamina(0);
    Arena().RequestMatch();
    ASSERT_TRUE(m_peer.WaitForPacket(1344, nullptr, 1));
    // One packet from the loop and one sent with stamina 0; a third would mean that the held
    // request went out too.
    EXPECT_EQ(m_peer.Count(1344), 2u);
}

// The check adds the 10 of arena_enter_fame to the user's fame. 91 + 10 is 101 and passes the
// limit of 100, so layout 200 opens; 90 + 10 is exactly 100 and the request is sent.
TEST_F(ArenaModelTest, TheFameCheckOpensTheLimitLayoutPastTheLimit) {
    ReadyForMatch(3);
    User().SetFameLimit(100);
    User().SetFame(91);
    Arena().RequestMatchCheckingFame();
    ASSERT_TRUE(TopLayout());
    EXPECT_EQ(TopLayout()->GetName(), LayoutFile(200));
    User().SetFame(90);
    Later(2000);
    Arena().RequestMatchCheckingFame();
    EXPECT_TRUE(m_peer.WaitForPacket(1344));
}

// The fixture's message table has none of these keys, so the box shows the key itself and the test
// can compare it. Code 303 opens no box, and 805, which has no key of its own, shows its number.
TEST_F(ArenaModelTest, ResultMessagesFollowTheCodeTable) {
    struct Case {
        int code;
        int paymentCode;     // -1: no payment answer
        const char* message; // empty: no box opens
    };
    const Case cases[] = {
        {302, -1, "err_msg_arena_NotExistRankingInfo"}, {303, -1, ""},
        {316, -1, "err_msg_arena_StartReqLv6"},         {320, -1, "err_msg_arena_AlreadyReward_noscore"},
        {800, -1, "err_msg_arena_corra_error"},         {800, 2, "err_msg_arena_corra_err_NotEnoughCrystal"},
        {800, 7, "err_msg_arena_corra_err_7"},          {805, -1, "805"}};
    for (const Case& c : cases) {
        // A plain layout on top first, so a box that does not open leaves it there.
        Game::Action::OpenUIFileById(464, false);
        // The payment code is a u32 in the last four bytes, 10 to 13. It matters only for code
        // 800: 2 has a message of its own, while 7 is appended to the general key.
        uint8_t answer[14] = {};
        GPWire::StoreU32(answer + 10, static_cast<uint32_t>(c.paymentCode));
        Arena().ShowResultMessage(c.code, c.paymentCode >= 0 ? answer : nullptr);
        EXPECT_EQ(BoxMessage(), c.message) << c.code << "/" << c.paymentCode;
    }
    // 319: the arena entries by the VIP grade.
    User().SetVipGrade(2);
    Arena().ShowResultMessage(319, nullptr);
    // The 4 is the value in the VIP row of kind 3 that SetUp wrote for grade 2.
    EXPECT_EQ(User().GetDailyCount(1), 4);
}

TEST_F(ArenaModelTest, TheRestrictionNoticePausesAndExitsThroughTheNativeAlert) {
    // Emptied first, so the count of 1 below stands for the box of code 901 alone.
    TestSupport::Bridge().messageBoxes.clear();
    Arena().ShowResultMessage(901, nullptr);
    ASSERT_EQ(TestSupport::Bridge().messageBoxes.size(), 1u);
    EXPECT_TRUE(TestSupport::Bridge().messageBoxes[0].exitAfter);
}

// Every u32 bound holds as written, the ends of each range included; a negative value lies below them all.
TEST_F(ArenaModelTest, TopazRewardRangesHoldEveryU32BoundAndNoNegativeValue) {
    struct Case {
        int points;
        int streak;
        uint32_t topaz;
    };
    // The amounts of both groups are added: 100 points and a streak of 1 give 5 + 11 = 16, 200 and
    // 3 give 7 + 13 = 20, and a streak of 0 adds nothing. Cast to u32, -1 would fall into the
    // ranges that end at 0xFFFFFFFF, and INT_MIN would be exactly the 0x80000000 of the first row,
    // so negative values have to be sorted out before the bounds are compared.
    const Case cases[] = {{0, 0, 3},    {99, 0, 3},   {100, 1, 16},
                          {199, 2, 16}, {200, 3, 20}, {INT_MAX, INT_MAX, 20},
                          {150, 0, 5},  {-1, -1, 0},  {INT_MIN, INT_MIN, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game::ArenaModel::GetTopazReward(c.points, c.streak), c.topaz)
            << c.points << "/" << c.streak;
    }
}

// The model builds a result packet itself and puts it where received packets wait, so a local
// result takes the same way through the game as one from the server.
TEST_F(ArenaModelTest, ALocalResultGoesIntoTheReceivedQueue) {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    const int before = parser.GetQueuedCount();
    Arena().PushLocalResult(true);
    EXPECT_EQ(GameManager::GetInstance().battleResultState, 3u);
    ASSERT_EQ(parser.GetQueuedCount(), before + 1);
    // The queue is read whole and put back in its order.
    std::vector<GCPacketBuffer*> buffers;
    while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
        buffers.push_back(buffer);
    }
    for (GCPacketBuffer* buffer : buffers) {
        parser.GetReceivedQueue()->Push(buffer);
    }
    ASSERT_FALSE(buffers.empty());
    // The newest packet is the last one popped. The check before this line is needed because
    // back() on an empty vector is undefined.
    const GCPacketBuffer* queued = buffers.back();
    EXPECT_EQ(queued->source, GCPacketSource::Local);
    const GPPacketView view(queued->bytes, queued->length);
    ASSERT_TRUE(view.IsValid());
    EXPECT_EQ(view.GetPacketID(), 1348);
    EXPECT_EQ(view.GetLength(), 32);
    // Byte 6 carries the outcome passed in, 1 for true; the rest of the 32 bytes stays zero.
    EXPECT_EQ(view.GetData()[6], 1);
    for (int i = 7; i < 32; ++i) {
        EXPECT_EQ(view.GetData()[i], 0) << i;
    }
}

// Settings 1 and 2 give speeds 1 and 2, while 3 and the unset value 0 both give 4. Going on after
// the introduction changes only game type 28, to 9; the type 4 left by StartFight stays.
TEST_F(ArenaModelTest, FightStartAndIntroductionSetSpeedAndGameType) {
    struct Case {
        uint8_t setting;
        double speed;
    };
    GCGame& state = *GCClientManager::GetInstance().GetStageState();
    for (const Case& c : {Case{1, 1.0}, Case{2, 2.0}, Case{3, 4.0}, Case{0, 4.0}}) {
        // Locked before every start, so the check below proves that StartFight itself releases the
        // lock.
        state.SetSpeedLocked(true);
        User().SetBattleSpeed(c.setting);
        Arena().StartFight();
        EXPECT_FALSE(state.IsSpeedLocked());
        // The setting is cast to int for the message, since a uint8_t would be printed as a
        // character.
        EXPECT_DOUBLE_EQ(GameManager::GetInstance().GetGameSpeed(), c.speed) << int(c.setting);
        EXPECT_EQ(state.GetGameType(), 4u);
    }
    Arena().ContinueAfterIntro();
    EXPECT_EQ(state.GetGameType(), 4u) << "only the introduction's type moves on";
    state.SetGameType(28);
    Arena().ContinueAfterIntro();
    EXPECT_EQ(state.GetGameType(), 9u);
}

} // namespace

} // namespace ArenaRaidTests
