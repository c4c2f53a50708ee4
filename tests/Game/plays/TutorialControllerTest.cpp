// The tutorial step machine over a started client with master data: starting, processing, ending and
// skipping steps, the due-step rules, the starter heroes, and step reports leaving through the real
// connection to a game-server peer on 127.0.0.1.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/KeyValueFile.h"
#include "tests/Game/handlers/OperationFixture.h"
#include "devworld/GameServerPeer.h"

#include <cstring>
#include <vector>

namespace TutorialControllerTests {

using Game::Tutorial;
using Operations::OperationTest;
using TestSupport::GameServerPeer;

// Doubles as a wildcard: a test that passes it to Process with sub-step -1 drives whichever step
// is running, without naming it.
constexpr uint32_t kNone = Tutorial::kNoStep;

// The tests share one Tutorial owned by the client manager and one array of done bytes owned by
// the user. Neither is cleared between the rows of a table, so the loops call Reset, and where
// needed refill the bytes, before each row. SetStep places a step directly, even one whose done
// byte is set, while Start checks the range and the byte first.
class TutorialControllerTest : public OperationTest {
protected:
    // AddHero in the tests below can use these templates: the two starter pairs (4001, 4004) and
    // (4003, 4006), and 1103, which belongs to neither pair.
    void AddMasterData(MasterData::MasterDataWriter& writer) override {
        for (uint32_t hero : {4001u, 4003u, 4004u, 4006u, 1103u}) {
            MasterData::AddHero(writer, hero);
        }
    }
    Tutorial& T() { return m_manager.GetTutorial(); }
    // One byte per step, indexed by the step number; the tests treat the array as 100 bytes long,
    // so 99 is the last valid index.
    uint8_t* Flags() { return m_user->GetTutorialFlags(); }
    // With every byte set no step is due. Tests call this first and then clear a single byte, so
    // that only the step under test is open.
    void MarkAllDone() { std::memset(Flags(), 1, 100); }
};

// A started step has its handler run inside Start itself, so the sub-step can already have moved
// when Start returns. Step 24 goes from 0 to 1 this way, while 20 and 99 are accepted but stay
// where they began. A refused start leaves no step running.
TEST_F(TutorialControllerTest, StartRefusesStepsOutsideTheRangeOrDoneAndRunsTheHandlerOtherwise) {
    struct Case {
        uint32_t step;
        uint8_t doneByte;
        uint32_t result;
        uint32_t subStepAfter;
    };
    const Case cases[] = {
        {0, 0, kNone, 0}, {100, 0, kNone, 0},
        {3, 1, kNone, 0}, {24, 0, 24, 1}, // the guide opened and moved on
        {20, 0, 20, 1},   {99, 0, 99, 0}, // in range, no handler: starts and stays
    };
    for (const Case& c : cases) {
        T().Reset();
        std::memset(Flags(), 0, 100);
        // Step 100 is one of the refused cases and has no byte of its own; writing it would land
        // past the end of the array.
        if (c.step < 100) {
            Flags()[c.step] = c.doneByte;
        }
        EXPECT_EQ(T().Start(c.step, 0), c.result) << c.step;
        EXPECT_EQ(T().GetStep(), c.result) << c.step;
        EXPECT_EQ(T().GetSubStep(), c.subStepAfter) << c.step;
    }
}

// With step 20 at sub-step 1, a request for 20/0 is behind and refused, 20/1 and 20/5 are
// accepted, and 21/9 names another step. Under kNone neither number is compared, which is why
// kNone/0 is handled although 20/0 is not.
TEST_F(TutorialControllerTest, ProcessMatchesTheRunningStepAndASubStepNotBehind) {
    struct Case {
        bool running;
        uint32_t step;
        // Signed, so that -1 can be passed along with kNone.
        int32_t subStep;
        bool handled;
    };
    // Step 20 at sub-step 1 answers "done" without moving, so each call sees the same state.
    const Case cases[] = {
        {false, kNone, -1, false}, {true, 20, 0, false},    {true, 20, 1, true},    {true, 20, 5, true},
        {true, 21, 9, false},      {true, kNone, -1, true}, {true, kNone, 0, true},
    };
    for (const Case& c : cases) {
        T().Reset();
        if (c.running) {
            T().SetStep(20, 1);
        }
        EXPECT_EQ(T().Process(c.step, c.subStep), c.handled) << c.step << "/" << c.subStep;
        // Handled or refused, the call must leave the sub-step alone; otherwise a refusal could
        // still have advanced the step.
        EXPECT_EQ(T().GetSubStep(), c.running ? 1u : 0u);
    }
}

// Starts from a sub-step other than zero, so that a value left behind by End would show.
TEST_F(TutorialControllerTest, EndLeavesNoStepAtSubStepZero) {
    T().SetStep(35, 2);
    T().End();
    EXPECT_EQ(T().GetStep(), kNone);
    EXPECT_EQ(T().GetSubStep(), 0u);
    EXPECT_FALSE(T().IsRunning());
}

// Several rules can hold at once and the earliest one wins. With nothing done, level 3 gives 24
// although step 1 is open too; the same user at level 1 gets 1. Rows that differ in a single field
// mark where a rule stops, such as two heroes against three, or tower record 10000 against 10001.
TEST_F(TutorialControllerTest, TheDueStepFollowsTheRulesInOrder) {
    struct Case {
        const char* what;
        // Numbers of the finished steps; each becomes a set byte in the flags built for the row.
        std::vector<int> done;
        int level;
        bool hero30;
        bool evolve;
        int heroes;
        bool items;
        uint32_t tower;
        uint32_t latest;
        uint32_t due;
    };
    // Finishing these steps takes the level, hero, first battle and inventory rules out of the
    // way, so the later tower and stage rules can be reached. For example, stage 3911 then gives
    // 33, and with 33 also done stage 3916 gives 34.
    const std::vector<int> early = {1, 3, 6, 14, 15, 24, 25};
    // Takes the base list by value, so extending it for one row does not change the list that the
    // other rows use.
    auto with = [](std::vector<int> base, std::initializer_list<int> more) {
        base.insert(base.end(), more);
        return base;
    };
    const Case cases[] = {
        {"level 3 comes before the first battle", {}, 3, false, false, 0, false, 10000, 0, 24},
        {"level 6 with 24 done", {24}, 6, false, false, 0, false, 10000, 0, 25},
        {"a level-30 hero", {24, 25}, 6, true, false, 0, false, 10000, 0, 14},
        {"a hero ready to evolve", {14, 24, 25}, 6, true, true, 0, false, 10000, 0, 15},
        {"nothing done at level 1", {}, 1, false, false, 0, false, 10000, 0, 1},
        {"three heroes", {1}, 1, false, false, 3, false, 10000, 0, 3},
        {"two heroes are not enough", {1}, 1, false, false, 2, false, 10000, 0, kNone},
        {"an unequipped weapon", {1, 3}, 1, false, false, 0, true, 10000, 0, 6},
        {"step 5 done", {1, 3, 5}, 1, false, false, 0, false, 10000, 0, 6},
        {"the tower before any floor", with(early, {5}), 1, false, false, 0, false, 10000, 0, 7},
        {"the tower after a floor", with(early, {5}), 1, false, false, 0, false, 10001, 0, kNone},
        {"after step 9", with(early, {5, 7, 9}), 1, false, false, 0, false, 10001, 0, 10},
        {"after step 16", with(early, {5, 7, 16}), 1, false, false, 0, false, 10001, 0, 17},
        {"after step 19", with(early, {5, 7, 19}), 1, false, false, 0, false, 10001, 0, 20},
        {"stage 3801", early, 1, false, false, 0, false, 10001, 3801, 30},
        {"stage 3820 is past the map step", early, 1, false, false, 0, false, 10001, 3820, kNone},
        {"stage 3821", early, 1, false, false, 0, false, 10001, 3821, 32},
        {"stage 3911", early, 1, false, false, 0, false, 10001, 3911, 33},
        {"stage 3914 keeps 33 first", early, 1, false, false, 0, false, 10001, 3914, 33},
        {"stage 3916 gives 34 before 35", with(early, {33}), 1, false, false, 0, false, 10001, 3916, 34},
        {"stage 3916 with 34 done", with(early, {33, 34}), 1, false, false, 0, false, 10001, 3916, 35},
        {"stage 103006", with(early, {33, 34, 35}), 1, false, false, 0, false, 10001, 103006, 36},
        {"stage 103011", with(early, {33, 34, 35}), 1, false, false, 0, false, 10001, 103011, kNone},
    };
    for (const Case& c : cases) {
        // Built afresh for each row, so no done byte carries over. The array has to outlive both
        // FindDueStep calls, since the progress record is pointed at it.
        uint8_t flags[100] = {};
        for (int d : c.done) {
            flags[d] = 1;
        }
        // FindDueStep is static and works from this record alone, so the rules are tested here
        // without touching the user. The next test covers how the record is filled from the user.
        Tutorial::Progress p;
        p.flags = flags;
        p.level = c.level;
        p.heroAtLevel30 = c.hero30;
        p.heroReadyToEvolve = c.evolve;
        p.heroCount = c.heroes;
        p.inventoryQualifies = c.items;
        p.towerRecord = c.tower;
        p.latestStage = c.latest;
        EXPECT_EQ(Tutorial::FindDueStep(p, false), c.due) << c.what;
        // The second argument says whether a step is running. Each row is repeated with it set, to
        // show that this check comes before all the rules.
        EXPECT_EQ(Tutorial::FindDueStep(p, true), kNone) << c.what << ": a running step hides every rule";
    }
}

// Clearing the flags and setting level 3 reproduces the first row of the rule table, this time
// through the live user, so 24 is expected again.
TEST_F(TutorialControllerTest, TheDueStepIsReadFromTheUserRecords) {
    std::memset(Flags(), 0, 100);
    m_user->SetLevel(3);
    EXPECT_EQ(T().FindNextStep(), 24u);
    EXPECT_TRUE(T().StartNextStep());
    EXPECT_EQ(T().GetStep(), 24u);
    EXPECT_EQ(T().FindNextStep(), kNone) << "a step runs";

    // Step 24 is still running and would by itself hide any due step. Without this reset, the
    // refusals below would not prove that the done bytes are what prevents a start.
    T().Reset();
    MarkAllDone();
    EXPECT_FALSE(T().StartNextStep());
    EXPECT_FALSE(T().HasNextStep());
    EXPECT_EQ(T().GetStep(), kNone);
}

// Stages 1101 and 1103 are claimed only while their own step, 1 or 4, is running, and that step
// stays. Stage 1105 works the other way round: with no step running and byte 5 clear, the event
// itself starts step 5. An event that is not claimed leaves the step as it was.
TEST_F(TutorialControllerTest, StageEventsClaimTheTutorialBattles) {
    MarkAllDone();
    // Step 5 is the only one left open, so a step started by an event can be no other.
    Flags()[5] = 0;
    struct Case {
        uint32_t running;
        int stage;
        bool claimed;
        uint32_t stepAfter;
    };
    const Case cases[] = {
        {1, 1101, true, 1},     {kNone, 1101, false, kNone}, {4, 1103, true, 4},          {1, 1103, false, 1},
        {kNone, 1105, true, 5}, {kNone, 1201, false, kNone}, {kNone, 1102, false, kNone},
    };
    for (const Case& c : cases) {
        T().Reset();
        if (c.running != kNone) {
            T().SetStep(c.running, 99);
        }
        EXPECT_EQ(T().OnGameEvent(c.stage), c.claimed) << c.stage;
        EXPECT_EQ(T().GetStep(), c.stepAfter) << c.stage;
    }
    // Same event and same idle state as the claimed 1105 row; only the done byte differs.
    Flags()[5] = 1;
    T().Reset();
    EXPECT_FALSE(T().OnGameEvent(1105)) << "once byte 5 is set";
}

TEST_F(TutorialControllerTest, FinishSkipEndsTheStepAndGoesBackToTheVillage) {
    EXPECT_FALSE(T().FinishSkip()) << "no step runs";
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The parser is a shared singleton and its queue may already hold packets, so the test
    // compares against this count and not against zero.
    const int queued = parser.GetQueuedCount();
    T().SetStep(4, 10);
    // Paused beforehand, so that the cleared flag afterwards must come from FinishSkip.
    GCClientManager::GetInstance().SetBattleSyncPaused(true);
    EXPECT_TRUE(T().FinishSkip());
    EXPECT_FALSE(T().IsRunning());
    EXPECT_FALSE(GCClientManager::GetInstance().IsBattleSyncPaused()) << "the game resumed";
    EXPECT_EQ(parser.GetQueuedCount(), queued + 1) << "the mode change to the village is posted";
}

// Age goes by uid and not by the order of adding: uid 5 is added fourth yet counts as the oldest.
// The oldest hero decides which template pair holds, and within that pair only the lowest uid of
// each template is a starter.
TEST_F(TutorialControllerTest, OnlyTheOldestHeroOfEachStarterTemplateIsAStarter) {
    GCHero* a1 = AddHero(10, 4001);
    GCHero* b1 = AddHero(11, 4004);
    GCHero* a2 = AddHero(12, 4001);
    GCHero* other = AddHero(5, 1103);
    GCHero* pairB = AddHero(13, 4003);
    ASSERT_TRUE(a1 && b1 && a2 && other && pairB);
    struct Case {
        const GCHero* hero;
        bool starter;
    };
    // The oldest hero (uid 5) is of neither pair, so the second pair (4003, 4006) holds.
    const Case pairBCases[] = {{a1, false}, {pairB, true}, {other, false}, {nullptr, false}};
    // The null row must answer false, so the failure message cannot read a uid from it and prints
    // 0 instead.
    for (const Case& c : pairBCases) {
        EXPECT_EQ(T().IsStarterHero(c.hero), c.starter) << (c.hero ? c.hero->GetUID() : 0);
    }
    // Uid 10 with template 4001 is now the oldest, which switches to the pair (4001, 4004). Uids
    // 10 and 11 become starters, uid 12 is a second 4001, and uid 13 loses the status it had a
    // moment ago.
    m_user->RemoveHeroByUID(5);
    const Case pairACases[] = {{a1, true}, {b1, true}, {a2, false}, {pairB, false}};
    for (const Case& c : pairACases) {
        EXPECT_EQ(T().IsStarterHero(c.hero), c.starter) << c.hero->GetUID();
    }
}

// The handler for each sub-step names the next one, and that can be a lower number: 20 leads to
// 17, then 18, 21 and 22. Code that adds one to a sub-step, or takes a larger number as further
// along, would break this order.
TEST_F(TutorialControllerTest, StepSubStepsAreLabelsNotACount) {
    T().SetStep(1, 20);
    std::vector<uint32_t> seen;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(T().Process(kNone, -1));
        seen.push_back(T().GetSubStep());
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{17, 18, 21, 22}));
    EXPECT_EQ(GCClientManager::GetInstance().GetStageState()->GetGameType(), 32u)
        << "sub-step 20 set phase 32";
    // The fifth call jumps from 22 to 29 and changes the game type from 32 to 11, so the type is
    // tied to particular labels and must be checked at this point of the walk.
    ASSERT_TRUE(T().Process(kNone, -1));
    EXPECT_EQ(T().GetSubStep(), 29u);
    EXPECT_EQ(GCClientManager::GetInstance().GetStageState()->GetGameType(), 11u);
    T().SetSubStep(15);
    EXPECT_FALSE(T().Process(kNone, -1)) << "an unlisted sub-step is not handled";
}

// The battle steps walk their whole chain of sub-step labels, one label per handled call, to the end label
// that no handler answers.
TEST_F(TutorialControllerTest, BattleStepsWalkTheirWholeSubStepChain) {
    struct Case {
        uint32_t step;
        std::vector<uint32_t> chain;
    };
    const Case cases[] = {
        {4, {3, 10, 12, 20, 21, 22, 29, 30, 32, 40, 41, 52, 90, 91}},
        {5, {10, 11, 12, 13, 20, 21, 29, 32, 40, 41, 52, 90, 91}},
        {18, {10, 11, 12, 13, 20, 21, 22, 29, 30, 32, 40, 41, 52, 90, 91}},
    };
    for (const Case& c : cases) {
        // Starts at 0, which is not part of the expected chain: the list holds the label found
        // after each call, so step 4 needs fourteen calls to reach 91.
        T().SetStep(c.step, 0);
        std::vector<uint32_t> seen;
        // The size test comes first, so a chain that runs in a circle ends the loop instead of
        // hanging the test, and Process is not called again once the expected length is reached. A
        // refusal midway leaves a shorter list, which the comparison below reports.
        while (seen.size() < c.chain.size() && T().Process(kNone, -1)) {
            seen.push_back(T().GetSubStep());
        }
        EXPECT_EQ(seen, c.chain) << c.step;
        // Reaching 91 does not finish the chain's check: the label itself must also be refused,
        // which shows that nothing follows it.
        EXPECT_FALSE(T().Process(kNone, -1)) << c.step;
    }
}

// The enchant step opens the enchant screen with the hero list in descending order of mode 6, kept as the
// user's saved order.
TEST_F(TutorialControllerTest, TheEnchantStepSortsTheHeroesDescendingByModeSix) {
    // Begins with a different order and mode, so that both values read back below must have been
    // written by the step.
    m_user->SetHeroSort(0, 2);
    T().SetStep(10, 3);
    ASSERT_TRUE(T().Process(kNone, -1));
    EXPECT_EQ(T().GetSubStep(), 4u);
    EXPECT_EQ(m_user->GetHeroSortOrder(), 1);
    EXPECT_EQ(m_user->GetHeroSortMode(), 6u);
}

// Process answers true even when the report cannot leave, so its result does not tell whether
// anything was sent. Steps 32, 33 and 34 hold their sub-step, which lets a later call try again,
// while 35 and 36 move from 1 to 2 regardless.
TEST_F(TutorialControllerTest, RefusedReportsKeepTheTalkStepsButNotTheScenarioEnds) {
    // Not connected: every 2020 is refused.
    struct Case {
        uint32_t step;
        uint32_t subStepAfter;
        bool running;
    };
    const Case cases[] = {{32, 3, true}, {33, 1, true}, {34, 1, true}, {35, 2, true}, {36, 2, true}};
    for (const Case& c : cases) {
        // Step 32 is entered at sub-step 3, the others at 1; the expected column shows 32, 33 and
        // 34 unchanged from these values.
        T().SetStep(c.step, c.step == 32 ? 3 : 1);
        EXPECT_TRUE(T().Process(kNone, -1)) << c.step;
        EXPECT_EQ(T().GetSubStep(), c.subStepAfter) << c.step;
        EXPECT_EQ(T().IsRunning(), c.running) << c.step;
    }
    // Still without a connection: ending the step at this point does not depend on a report
    // getting through.
    T().SetStep(35, 2);
    EXPECT_TRUE(T().Process(kNone, -1));
    EXPECT_FALSE(T().IsRunning()) << "sub-step 2 ends the step";
}

TEST_F(TutorialControllerTest, TheConfigFileKeyHidesStep34) {
    MarkAllDone();
    // Left open on purpose, so the refusal below comes from the config key and not from a finished
    // step.
    Flags()[34] = 0;
    {
        Engine::KeyValueFile config;
        config.SetString("Skip_Tutorial_9_14Stage", "1");
        ASSERT_TRUE(config.SaveAs(m_data.File("config.txt").c_str(), false));
    }
    T().SetStep(34, 0);
    EXPECT_FALSE(T().Process(kNone, -1));
    EXPECT_EQ(T().GetSubStep(), 0u);
    // Byte 33 is set, yet Process handles the step: it goes by the running step and does not look
    // at the done byte as Start does.
    T().SetStep(33, 0);
    EXPECT_TRUE(T().Process(kNone, -1)) << "only step 34 is hidden";
}

TEST_F(TutorialControllerTest, TheShopStepEndsWithoutAFreeDraw) {
    T().SetStep(17, 3);
    // A call that ends the step still counts as handled, so true can come back with no step
    // running afterwards.
    EXPECT_TRUE(T().Process(kNone, -1));
    EXPECT_FALSE(T().IsRunning());
}

TEST_F(TutorialControllerTest, ReportsOutsideTheStepRangeAreNotSent) {
    for (uint32_t step : {0u, 100u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(T().SendStepDone(step, 1, 0)) << step;
    }
}

// Adds a live connection to the base fixture, so that reports really leave and their bytes can be
// read on the peer's side. The base SetUp has to run first, because it prepares the client that is
// connected here.
class TutorialReportTest : public TutorialControllerTest {
protected:
    void SetUp() override {
        TutorialControllerTest::SetUp();
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.SetGameSendMode(0);
        // A failed connection is fatal in SetUp, and GoogleTest then skips the test body, so no
        // test goes on to wait for a packet that cannot come.
        ASSERT_TRUE(m_peer.Connect(GameNetClient::GetInstance()));
        m_peer.SetStep(2020, GameServerPeer::Step::Silent);
    }
    // Passes over the first skip packets with id 2020 and returns the next; 0 gives the first one.
    // The client is pumped until the peer has counted enough of them, and only then is the packet
    // fetched. Since the function returns a value it can only use EXPECT, so a timeout does not
    // stop the caller: callers must check the size before indexing the bytes.
    GameServerPeer::Packet WaitFor2020(size_t skip) {
        GameServerPeer::Packet packet;
        EXPECT_TRUE(GameServerPeer::PumpUntil(GameNetClient::GetInstance(),
                                              [&] { return m_peer.Count(2020) > skip; }));
        EXPECT_TRUE(m_peer.WaitForPacket(2020, &packet, skip));
        return packet;
    }
    GameServerPeer m_peer;
};

// The layout is little-endian: 0D 00 is the length 13, E4 07 is the id 2020 (0x07E4), then two
// bytes of sequence, and 23 00 00 00 is step 35. Byte 10 is 1, and byte 11, which marks a skipped
// step, is 0 here.
TEST_F(TutorialReportTest, AFinishedScenarioStepLeavesAsThirteenBytes) {
    T().SetStep(35, 1);
    ASSERT_TRUE(T().Process(kNone, -1));
    const GameServerPeer::Packet packet = WaitFor2020(0);
    // Has to be fatal, because the expected list below reads bytes 4 and 5 of the packet.
    ASSERT_EQ(packet.bytes.size(), 13u);
    const std::vector<uint8_t> expected = {
        0x0D, 0x00, 0xE4, 0x07, packet.bytes[4], packet.bytes[5], 0x23, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
    EXPECT_EQ(packet.bytes, expected);
    // The sequence varies, so the expected list copied it from the packet itself and proved
    // nothing about it; this line is its real check.
    EXPECT_EQ(GPWire::LoadU16(packet.bytes.data() + 4), packet.sequence);
}

TEST_F(TutorialReportTest, ThreeStarterHeroesSkipTheDeckStepWithoutAGuide) {
    MarkAllDone();
    // Start refuses a step whose byte is set, so step 3 must be reopened.
    Flags()[3] = 0;
    AddHero(1, 4001);
    AddHero(2, 4004);
    AddHero(3, 4001);
    // Start runs the handler at once, so this one call both moves the sub-step to 1 and queues the
    // report that is awaited below.
    ASSERT_EQ(T().Start(3, 0), 3u);
    EXPECT_EQ(T().GetSubStep(), 1u);
    EXPECT_FALSE(T().GetGuide()) << "nothing opened";
    const GameServerPeer::Packet packet = WaitFor2020(0);
    ASSERT_EQ(packet.bytes.size(), 13u);
    // The step number follows the length, id and sequence, two bytes each, and so begins at offset
    // 6.
    EXPECT_EQ(GPWire::LoadU32(packet.bytes.data() + 6), 3u);
    EXPECT_EQ(packet.bytes[10], 1);
    EXPECT_EQ(packet.bytes[11], 1) << "skipped";
}

} // namespace TutorialControllerTests
