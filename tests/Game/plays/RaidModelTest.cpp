// The raid model on a started game: taking and sorting list answers, the screens after them, selection and
// its deadline, my damage, the popups and error tables, and the list, detail and mail requests as a
// game-server peer on 127.0.0.1 receives them.
#include "Game/data/records/GPMailBox.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIRaidListScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UIView.h"
#include "tests/Game/plays/ArenaRaidGame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ArenaRaidTests {

namespace {

// Drives the raid model from both ends. Short rows become raid or participant records that are
// handed to it directly, while whole answers are written as bytes and sent through the packet
// parser and the game manager. Results are read back from the model's getters, from the layout on
// top of the screen, or from the packets the peer received. The model belongs to the game manager
// and keeps its state within a test, so later parts of a test build on the lists, flags and
// selection left by earlier ones.
struct RaidRow {
    uint32_t index;
    uint32_t type;
    uint32_t hp;
    // The user's own name, so a row that doesn't care about its finder isn't dropped as a
    // stranger's raid while accept-all is off.
    const char* finder = "Me";
    uint32_t seconds = 0;
};

// The 9001 is the stage that SetUp writes into the master data, so each raid refers to a stage
// that exists.
GPPacketDataRaidClient Raid(const RaidRow& row) {
    GPPacketDataRaidClient raid;
    raid.Set(row.index, 0, row.finder, 9001, 0, 0, row.type, row.hp, row.seconds, 0);
    return raid;
}

std::vector<GPPacketDataRaidClient> Raids(const std::vector<RaidRow>& rows) {
    std::vector<GPPacketDataRaidClient> raids;
    for (const RaidRow& row : rows) {
        raids.push_back(Raid(row));
    }
    return raids;
}

// Writes the record by offset: raid index at 0, name in the 36 bytes from 4, damage at 40 and
// plays at 44. The cast of plays keeps the bit pattern of a negative count.
GPPacketDataRaidPlayUserClient Participant(uint32_t raid, const char* name, uint32_t damage,
                                           int16_t plays = 0) {
    GPPacketDataRaidPlayUserClient p;
    uint8_t* b = p.GetBytes();
    GPWire::StoreU32(b, raid);
    GPWire::CopyText(b + 4, 36, name);
    GPWire::StoreU32(b + 40, damage);
    GPWire::StoreU16(b + 44, static_cast<uint16_t>(plays));
    return p;
}

class RaidModelTest : public ArenaRaidGame {
protected:
    void SetUp() override {
        ArenaRaidGame::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so without this
        // check the set-up would go on with a game that isn't ready.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::MasterDataWriter data;
        // The stage has to be in the writer before Start, which takes the data.
        MasterData::AddStage(data, 9001, 0, 1);
        Start(data);
        const GPUserName me("Me", 1);
        // My raids and my damage are found by name, so this must equal the default finder of
        // RaidRow and the "Me" of the participants.
        User().SetName(&me);
    }

    Game::RaidModel& Model() { return GameManager::GetInstance().GetRaidModel(); }

    std::vector<std::pair<uint32_t, uint32_t>> IndexAndHp() {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (int i = 0; i < Model().GetRaidCount(); ++i) {
            out.emplace_back(Model().GetRaidAt(i)->GetRaidIndex(), Model().GetRaidAt(i)->GetBossHP());
        }
        return out;
    }

    // A server answer through the received queue and the game manager's drain.
    static void Deliver(const std::vector<uint8_t>& bytes) {
        // Pushing only queues the packet; the model sees nothing until ProcessReceivedPackets
        // drains the queue.
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(bytes.data(), static_cast<int>(bytes.size()),
                                                             GCPacketSource::GameServer));
        GameManager::GetInstance().ProcessReceivedPackets();
    }
    // A list answer 3401 of two raids of mine, with the clear flag and the found flag given.
    static void DeliverRaidList(uint8_t found) {
        // A head of 10 bytes and 75 for each raid, 160 in all. The count stands at offset 8 and
        // the records follow from 10.
        std::vector<uint8_t> bytes(10 + 75 * 2, 0);
        GPWire::StoreU16(bytes.data(), static_cast<uint16_t>(bytes.size()));
        GPWire::StoreU16(bytes.data() + 2, 3401);
        bytes[6] = found;
        bytes[7] = 1;
        GPWire::StoreU16(bytes.data() + 8, 2);
        for (uint32_t i = 0; i < 2; ++i) {
            // Gives raid 20 with 50 hit points and raid 21 with 49.
            const GPPacketDataRaidClient raid = Raid({20 + i, 1, 50 - i});
            std::memcpy(bytes.data() + 10 + 75 * i, raid.GetBytes(), 75);
        }
        Deliver(bytes);
    }

    // The name goes into both 36-byte text fields and the relation to offset 101. Being in the
    // store is not enough to count as a friend: the filter test keeps relation 1 and drops 3.
    static void AddFriend(const char* name, int32_t relation) {
        GCPacketDataFriend record;
        GPWire::CopyText(record.GetBytes(), 36, name);
        GPWire::CopyText(record.GetBytes() + 36, 36, name);
        record.GetBytes()[100] = 1;
        GPWire::StoreU32(record.GetBytes() + 101, static_cast<uint32_t>(relation));
        FriendRecordStore::GetInstance().Add(record);
    }
};

TEST_F(RaidModelTest, AListAnswerPutsType2FirstAndSortsEachRunByBossHp) {
    const std::vector<GPPacketDataRaidClient> answer =
        Raids({{1, 1, 300}, {2, 2, 900}, {3, 2, 100}, {4, 1, 200}});
    Model().SetRaids(answer.data(), static_cast<int>(answer.size()), true);
    Model().SortRaids();
    using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
    // SetRaids moves raids 2 and 3, both of type 2, to the front, and SortRaids then orders each
    // run upwards: 100 before 900, then 200 before 300.
    EXPECT_EQ(IndexAndHp(), (Pairs{{3, 100}, {2, 900}, {4, 200}, {1, 300}}));
    EXPECT_TRUE(Model().HasRaidOfType2());

    // Appended without grouping: no raid moves across a raid of another type.
    const std::vector<GPPacketDataRaidClient> mixed = Raids({{5, 1, 300}, {6, 2, 100}, {7, 1, 200}});
    // No records together with the clear flag simply empties the list.
    Model().SetRaids(nullptr, 0, true);
    for (const GPPacketDataRaidClient& raid : mixed) {
        Model().AddRaid(&raid);
    }
    Model().SortRaids();
    // Types 1, 2, 1 make three runs of one raid each, so 300 stays ahead of 200 although both are
    // of type 1.
    EXPECT_EQ(IndexAndHp(), (Pairs{{5, 300}, {6, 100}, {7, 200}}));

    // Without the clear flag an answer appends, duplicates included; a negative count reads nothing.
    Model().SetRaids(mixed.data(), 1, false);
    Model().SetRaids(mixed.data(), -4, false);
    EXPECT_EQ(Model().GetRaidCount(), 4);
    // Raid 5 is now in the list twice, at 0 and 3, and the search returns the first.
    EXPECT_EQ(Model().FindRaid(5), Model().GetRaidAt(0));
    EXPECT_EQ(Model().FindRaid(99), nullptr);
    EXPECT_EQ(Model().GetRaidAt(4), nullptr);
    EXPECT_EQ(Model().GetRaidAt(-1), nullptr);
}

TEST_F(RaidModelTest, StrangersRaidsAreDroppedOnlyWhileAcceptAllIsOff) {
    AddFriend("Pal", 1);
    AddFriend("Blocked", 3);
    const std::vector<GPPacketDataRaidClient> answer =
        Raids({{1, 1, 10, "Me"}, {2, 1, 10, "Pal"}, {3, 1, 10, "Stranger"}, {4, 1, 10, "Blocked"}});
    struct Case {
        bool acceptAll;
        std::vector<uint32_t> kept;
    };
    for (const Case& c : {Case{false, {1, 2}}, Case{true, {1, 2, 3, 4}}}) {
        // Must be set before SetRaids, because the filter acts while the answer is taken in. The
        // clear flag then removes what the previous case kept.
        Model().SetAcceptAllRaids(c.acceptAll);
        Model().SetRaids(answer.data(), static_cast<int>(answer.size()), true);
        std::vector<uint32_t> kept;
        for (int i = 0; i < Model().GetRaidCount(); ++i) {
            kept.push_back(Model().GetRaidAt(i)->GetRaidIndex());
        }
        EXPECT_EQ(kept, c.kept) << c.acceptAll;
    }
}

TEST_F(RaidModelTest, ParticipantsSortByDamageKeepingTiesAndMyDamageFollowsTheSelection) {
    Model().ClearParticipants();
    for (const GPPacketDataRaidPlayUserClient& p :
         {Participant(5, "A", 10), Participant(5, "B", 30), Participant(5, "Me", 20),
          Participant(6, "Me", 99), Participant(5, "C", 30)}) {
        Model().AddParticipant(p);
    }
    Model().SortParticipants();
    std::string order;
    for (int i = 0; i < Model().GetParticipantCount(); ++i) {
        order += std::string(Model().GetParticipantAt(i)->GetUserName());
    }
    // Damage falls from 99 through 30, 30 and 20 to 10. B and C tie at 30 and keep the order in
    // which they were added. The first Me belongs to raid 6 and the second to raid 5.
    EXPECT_EQ(order, "MeBCMeA");
    struct Case {
        uint32_t selected;
        uint32_t damage;
        int index;
    };
    // Raid 5 finds my record at 3; raid 7 has none and falls back to the remembered index.
    for (const Case& c : {Case{5, 20, 3}, Case{6, 99, 0}, Case{7, 99, 0}}) {
        // The order of the cases matters: raid 6 leaves index 0 behind, and raid 7, which has no
        // record of mine, then reports that record's 99.
        Model().SetSelectedRaidId(c.selected);
        EXPECT_EQ(Model().GetMyDamage(), c.damage) << c.selected;
        EXPECT_EQ(Model().GetMyParticipantIndex(), c.index) << c.selected;
    }
    // Raid 7 is still selected, so with the remembered index gone as well there is no record left
    // to read and the damage is 0.
    Model().SetMyParticipantIndex(-1);
    EXPECT_EQ(Model().GetMyDamage(), 0u);
    EXPECT_NE(Model().FindParticipant("C"), nullptr);
    EXPECT_EQ(Model().FindParticipant("D"), nullptr);
}

TEST_F(RaidModelTest, TheSelectedRaidCountsDownOnTheFrameClock) {
    GCClientManager& clients = GCClientManager::GetInstance();
    // This is 4096 ms before the 32-bit clock wraps. Twelve seconds later the deadline is 7904, a
    // smaller number than the start, so the remaining time has to come from a wrapping difference.
    clients.SetTimeMs(0xFFFFF000u);
    const std::vector<GPPacketDataRaidClient> answer = Raids({{8, 1, 10, "Me", 12}});
    Model().SetRaids(answer.data(), 1, true);
    Model().SetSelectedRaidId(3);
    Model().SelectRaid(8);
    EXPECT_EQ(Model().GetSelectedRaidId(), 3u) << "selection only starts the deadline";
    const uint32_t deadline = 0xFFFFF000u + 12000u;
    struct Case {
        uint32_t now;
        int seconds;
    };
    // Parts of a second are cut off: 11500 ms left gives 11 and 10999 gives 10. At the deadline
    // and after it the answer is 0, not a negative or huge number.
    for (const Case& c : {Case{deadline - 12000, 12}, Case{deadline - 11500, 11}, Case{deadline - 10999, 10},
                          Case{deadline, 0}, Case{deadline + 5000, 0}}) {
        clients.SetTimeMs(c.now);
        EXPECT_EQ(Model().GetSelectedRaidRemainSeconds(), c.seconds) << c.now;
    }
    Model().SelectRaid(99);
    EXPECT_EQ(Model().GetSelectedRaidDeadline(), deadline) << "an unknown raid keeps the deadline";
}

TEST_F(RaidModelTest, TheListRequestsAndTheScreensAfterAnAnswer) {
    Model().RequestRaidList();
    Model().RequestRaidListAll();
    GameServerPeer::Packet first;
    GameServerPeer::Packet second;
    ASSERT_TRUE(m_peer.WaitForPacket(3400, &first));
    // The last argument picks among packets of the same number, counted from 0, so this waits for
    // the second 3400.
    ASSERT_TRUE(m_peer.WaitForPacket(3400, &second, 1));
    // The field read below covers bytes 6 to 9, so at least 10 bytes must have arrived.
    ASSERT_GE(first.bytes.size(), 10u);
    ASSERT_GE(second.bytes.size(), 10u);
    EXPECT_EQ(GPWire::LoadU32(first.bytes.data() + 6), 100u);
    EXPECT_EQ(GPWire::LoadU32(second.bytes.data() + 6), 1u);
    // Asking for all raids also turns accept-all on, which is why the next part turns it off
    // again.
    EXPECT_TRUE(Model().IsAcceptAllRaids());

    // The raid screens' answer opens the list on tab 0 and, asked to, reselects with a detail request.
    const std::vector<GPPacketDataRaidClient> answer = Raids({{8, 1, 10, "Me", 30}});
    Model().SetAcceptAllRaids(false);
    Model().SetRaids(answer.data(), 1, true);
    // Tab 2 here and index 4 below are values the answer has to change, so the checks for 0 and -1
    // can't pass by default.
    Model().SetListTab(2);
    Model().SetSelectedRaidId(8);
    Model().SetReopenSelectedRaid(true);
    Model().SetMyParticipantIndex(4);
    Model().OnRaidListReceived();
    ASSERT_TRUE(TopLayout());
    EXPECT_EQ(TopLayout()->GetName(), LayoutFile(321));
    EXPECT_EQ(Model().GetListTab(), 0);
    EXPECT_EQ(Model().GetMyParticipantIndex(), -1);
    EXPECT_FALSE(Model().IsReopenSelectedRaid());
    // The 30 seconds come from the raid's own record, which shows that the reselection also
    // started the deadline.
    EXPECT_EQ(Model().GetSelectedRaidRemainSeconds(), 30);
    GameServerPeer::Packet detail;
    ASSERT_TRUE(m_peer.WaitForPacket(3403, &detail));
    ASSERT_GE(detail.bytes.size(), 10u);
    EXPECT_EQ(GPWire::LoadU32(detail.bytes.data() + 6), 8u);

    // In place: the open list's rows are rebuilt and the gate closes.
    Engine::PointerTo<UINode> listNode = TopLayout()->FindNode("raid_list_view", false);
    ASSERT_TRUE(listNode);
    // Taken before the second answer, so the rebuild count proves that this open list was refilled
    // and not replaced by a new layout.
    auto* list = static_cast<Game::UIRaidListScrollView*>(listNode->GetView().Get());
    Model().SetRefreshInPlace(true);
    Model().OnRaidListReceived();
    EXPECT_EQ(list->GetRebuildCount(), 1);
    EXPECT_FALSE(Model().IsListRefreshAllowed());
    // The in-place flag outlives the answer, unlike the reopen flag, which the first answer
    // cleared.
    EXPECT_TRUE(Model().IsRefreshInPlace());
}

TEST_F(RaidModelTest, AfterARewardTheNextListRefreshesInPlaceAndClosesTheGate) {
    Model().RequestRaidList();
    DeliverRaidList(/*found*/ 0);
    ASSERT_TRUE(TopLayout());
    ASSERT_EQ(TopLayout()->GetName(), LayoutFile(321));
    // The reward answer asks for the list again; its answer rebuilds the open list in place.
    std::vector<uint8_t> reward(14, 0);
    // Fourteen bytes in all: the length first, then 3420 with its low byte first, and the reward
    // code at offset 6. Code 122 shows the third reward line.
    reward[0] = 14;
    reward[2] = 3420 & 0xFF;
    reward[3] = 3420 >> 8;
    GPWire::StoreU32(reward.data() + 6, 122);
    Deliver(reward);
    EXPECT_FALSE(HiddenIn(TopLayout(), "txt_raid_reward_1_3"));
    // Takes the reward popup away so that the list is on top again when its answer arrives.
    Game::Action::CloseTopUIFile();
    DeliverRaidList(/*found*/ 1);
    EXPECT_TRUE(Model().IsRefreshInPlace());
    EXPECT_FALSE(Model().IsListRefreshAllowed());
    // The answer carries the clear flag, so its two raids replace the first two instead of making
    // four.
    EXPECT_EQ(Model().GetRaidCount(), 2);
}

TEST_F(RaidModelTest, RewardLinesAndAppearanceLevelsFollowTheirCodes) {
    struct RewardCase {
        int code;
        int line; // 0: none shown
    };
    for (const RewardCase& c : {RewardCase{120, 1}, RewardCase{122, 3}, RewardCase{127, 3},
                                RewardCase{129, 5}, RewardCase{119, 0}, RewardCase{130, 0}}) {
        Model().ShowRaidReward(c.code);
        const PointerTo<UINode> layout = TopLayout();
        ASSERT_TRUE(layout);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(HiddenIn(layout, "txt_raid_reward_1_" + std::to_string(n)), n != c.line)
                << c.code << "/" << n;
        }
        Game::Action::CloseTopUIFile();
    }
    struct LevelCase {
        uint32_t value;
        int level;
    };
    // The level is the value divided by 5, plus 1, held at 99: 489 gives 97 + 1 = 98, 490 reaches
    // 99, and 1000 stays there.
    for (const LevelCase& c : {LevelCase{0, 1}, LevelCase{4, 1}, LevelCase{5, 2}, LevelCase{489, 98},
                               LevelCase{490, 99}, LevelCase{1000, 99}}) {
        EXPECT_EQ(Game::RaidModel::AppearLevel(c.value), c.level) << c.value;
    }
}

TEST_F(RaidModelTest, TheThreeErrorTablesNameTheirKeys) {
    struct Case {
        int code;
        const char* move;
        const char* clear; // null: the layout keeps its text
        const char* reward;
    };
    // The same code means different things in the three tables: 5 is about rubies for a move,
    // friends for a clear and an invalid request for a reward. Codes a table doesn't know, such as
    // 14 or -2, fall back to its invalid-request key.
    const Case cases[] = {
        {1, "move_raid_nak_invalid_request", "clear_raid_invalid_request",
         "raid_reward_nak_not_reward_state"},
        {5, "move_raid_nak_not_ruby", "move_raid_nak_not_friend", "raid_reward_nak_invalid_request"},
        {6, "move_raid_nak_invalid_invalidDeck", nullptr, "raid_reward_nak_invalid_request"},
        {8, "move_raid_nak_empty_deck", "clear_raid_invalid_request", "raid_packet_nak_cant_connect"},
        {9, "move_raid_nak_db_write_error", "clear_raid_not_raid_01", "raid_reward_nak_invalid_request"},
        {13, "move_raid_nak_max_player_3", "clear_raid_invalid_request", "raid_reward_nak_invalid_request"},
        {14, "move_raid_nak_invalid_request", "clear_raid_invalid_request",
         "raid_reward_nak_invalid_request"},
        {16, "raid_packet_nak_cant_connect", "clear_raid_invalid_request", "raid_reward_nak_invalid_request"},
        {-2, "move_raid_nak_invalid_request", "clear_raid_invalid_request",
         "raid_reward_nak_invalid_request"},
    };
    for (const Case& c : cases) {
        Model().ShowMoveError(c.code);
        EXPECT_EQ(BoxMessage(), c.move) << c.code;
        Model().ShowRewardError(c.code);
        EXPECT_EQ(BoxMessage(), c.reward) << c.code;
        const char* clear = Game::RaidModel::ClearErrorKey(c.code);
        EXPECT_STREQ(clear == nullptr ? "(none)" : clear, c.clear == nullptr ? "(none)" : c.clear) << c.code;
    }
    // The clear error shows the text of its key; code 6 leaves the layout's own.
    Model().ShowClearError(4);
    EXPECT_EQ(TextOf(TopLayout(), "txt_raid_clear_error"), "No points");
    Model().ShowClearError(6);
    EXPECT_EQ(TextOf(TopLayout(), "txt_raid_clear_error"), "");
}

TEST_F(RaidModelTest, AReceivedRaidMailShowsItsItemAndAsksForTheMailPageAgain) {
    struct Case {
        uint32_t total;
        int32_t pageBefore;
        int32_t pageAfter;
        uint32_t requested;
    };
    // 101 on page 1 would ask for page -1 if the page were lowered to 0.
    const Case cases[] = {{101, 3, 2, 1}, {151, 4, 3, 2}, {120, 3, 3, 2},
                          {51, 3, 1, 0},  {0, 2, 1, 0},   {101, 1, 1, 0}};
    GameManager& manager = GameManager::GetInstance();
    manager.SetMailTab(2);
    // Counts the 2500 packets already matched, so each case waits for its own request and not for
    // an earlier one.
    size_t seen = 0;
    for (const Case& c : cases) {
        User().GetMailBox()->SetTotalMailCount(c.total);
        manager.SetMailPage(c.pageBefore);
        Model().ShowRaidMail(7, 1);
        EXPECT_EQ(manager.GetMailPage(), c.pageAfter) << c.total << "/" << c.pageBefore;
        GameServerPeer::Packet request;
        ASSERT_TRUE(m_peer.WaitForPacket(2500, &request, seen++)) << c.total;
        ASSERT_GE(request.bytes.size(), 14u);
        EXPECT_EQ(GPWire::LoadU32(request.bytes.data() + 6), 2u);
        EXPECT_EQ(GPWire::LoadU32(request.bytes.data() + 10), c.requested) << c.total << "/" << c.pageBefore;
    }
    EXPECT_EQ(TextOf(TopLayout(), "txt_raid_mail_receive"), "<b>Horn 7~got");
}

TEST_F(RaidModelTest, MissingNodesAbortTheMailAndItemPopups) {
    // The item layout lacks five of its six nodes: nothing is filled and no chat notice goes out.
    Model().ShowItemMadeResult(1, 5001);
    ASSERT_TRUE(TopLayout());
    EXPECT_EQ(TopLayout()->GetName(), LayoutFile(327));
    // A mail layout that is not there: no request either.
    WriteNodes("ui/l326.vyu", Node("raid_mail", "", {Node("txt_raid_mail_receive", "Textbox")}));
    // Sets a normal mail count, so the missing node is what stops the request.
    User().GetMailBox()->SetTotalMailCount(10);
    Model().ShowRaidMail(1, 1);
    EXPECT_EQ(TextOf(TopLayout(), "txt_raid_mail_receive"), "");
    // The marker request shows that no 2500 went before it.
    Model().RequestRaidListAll();
    ASSERT_TRUE(m_peer.WaitForPacket(3400));
    EXPECT_EQ(m_peer.Count(2500), 0u);
}

TEST_F(RaidModelTest, SettingsReadAsIntegers) {
    EXPECT_FLOAT_EQ(Model().GetHeroPointX(), 16.0f);
    EXPECT_FLOAT_EQ(Model().GetHeroPointZ(), -3.0f);
    EXPECT_EQ(Model().GetNpcSpawnAnimationTick(), 1002);
    GCClientManager::GetInstance().SetTimeMs(50000);
    User().SetItemMakingEndTime(45);
    // The clock stands at 50 s and the end time at 45, so the difference is -5.
    EXPECT_EQ(Model().GetItemMakingRemainSeconds(), -5) << "not clamped";
}

} // namespace

} // namespace ArenaRaidTests
