// The hubs and the growth results: the village's background, return screens and shortcuts, the world map's
// zones, markers, swipes and camera, the friend village's hours, the effect editor's glide, and the
// growth popups' deferred tasks on the game manager's real task queue.
#include "Game/plays/EffectEditerPlay.h"
#include "Game/plays/FriendPlay.h"
#include "Game/plays/VillagePlay.h"
#include "Game/plays/WorldMapPlay.h"
#include "Game/protocol/heroes/GPPacketDataEnchantHero.h"
#include "engine/core/Clock.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "tests/Game/handlers/OperationFixture.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace HubPlaysTests {

using Game::VillagePlay;
using Game::WorldMapPlay;
using Operations::OperationTest;

TEST(VillageBackgroundTest, TheHourTheStageOrTheCustomEntryChooseTheBackground) {
    struct Case {
        // custom is the number of the chosen entry, 0 for none, and entry its text: a file, with
        // an optional name after a comma. A number from 2 up to count wins over the stage. Number
        // 4 of 3 is out of range and ignored. Entry 1 with main_00 follows the hour again, so 19
        // gives main_02 in spite of stage 3921.
        int custom;
        int count;
        const char* entry;
        uint32_t latest;
        int hour;
        const char* background;
    };
    // Without a custom entry or a late stage the hour decides: 20 and 3 share main_03, 4 and 8
    // give main_00, 17 main_01 and 19 main_02. The stage takes over above 3800. The pairs
    // 3800/3801, 3910/3911 and 3920/3921 pin the exact steps, so an off-by-one in a comparison
    // fails here.
    const Case cases[] = {
        {0, 0, "", 0, 3, "bg/main_03.vys"},
        {0, 0, "", 0, 4, "bg/main_00.vys"},
        {0, 0, "", 0, 8, "bg/main_00.vys"},
        {0, 0, "", 0, 17, "bg/main_01.vys"},
        {0, 0, "", 0, 19, "bg/main_02.vys"},
        {0, 0, "", 0, 20, "bg/main_03.vys"},
        {0, 0, "", 3800, 10, "bg/main_01.vys"},
        {0, 0, "", 3801, 10, "bg/8_main_01.vys"},
        {0, 0, "", 3900, 10, "bg/8_main_01.vys"},
        {0, 0, "", 3910, 10, "bg/9_main_01.vys"},
        {0, 0, "", 3911, 10, "bg/9_main_02.vys"},
        {0, 0, "", 3920, 10, "bg/9_main_02.vys"},
        {0, 0, "", 3921, 10, "bg/10_main_01.vys"},
        {2, 3, "bg/custom_2.vys,Harbour", 3921, 10, "bg/custom_2.vys"},
        {3, 3, "bg/custom_3.vys", 0, 10, "bg/custom_3.vys"},
        {1, 3, "bg/main_00.vys,Morning", 3921, 19, "bg/main_02.vys"},
        {4, 3, "bg/custom_4.vys", 3921, 10, "bg/10_main_01.vys"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VillagePlay::ChooseBackground(c.custom, c.count, c.entry, c.latest, c.hour), c.background)
            << c.custom << "/" << c.latest << " at " << c.hour;
    }
}

TEST(VillageBackgroundTest, TheHourComesFromTheClockInTheLocalZone) {
    const char* old = std::getenv("TZ");
    // The old value is copied, because setenv may change the memory that getenv points to.
    // Afterwards the pointer serves only to tell whether TZ was set at all.
    const std::string saved = old != nullptr ? old : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    struct Case {
        double seconds;
        int hour;
        int friendScene;
    };
    // A whole number of days after the epoch is midnight in UTC, so the offsets below are plain
    // times of day. 3 * 3600 + 59 * 60 is 03:59 and must still count as hour 3.
    const double day = 20000 * 86400.0;
    const Case cases[] = {
        {day + 3 * 3600 + 59 * 60, 3, 10032},
        {day + 4 * 3600, 4, 10029},
        {day + 18 * 3600, 18, 10031},
        {day + 17 * 3600 + 59 * 60, 17, 10030},
    };
    for (const Case& c : cases) {
        // The clock is pinned before both checks, since CurrentHour() reads it anew for each of
        // them.
        Engine::Clock::SetTestTime(c.seconds);
        EXPECT_EQ(VillagePlay::CurrentHour(), c.hour);
        EXPECT_EQ(Game::FriendPlay::BackgroundByHour(VillagePlay::CurrentHour()),
                  static_cast<uint32_t>(c.friendScene));
    }
    // The clock and the zone belong to the whole process, so later tests would inherit them. The
    // checks above do not return on failure, so this part is reached even after a failed case. A
    // zone that was not set before is removed, because an empty TZ is not the same as none.
    Engine::Clock::UseSystemTime();
    if (old != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(VillageShortcutTest, TheSecretDungeonStageFollowsTheTowerProgress) {
    struct Case {
        int progress;
        int lastFloor;
        uint32_t stage;
    };
    // Every five floors above 10000 lead to the next stage: 19001 + (10099 - 10000) / 5 = 19020,
    // with the division rounded down. Progress equal to the last floor gives 19 instead of 19021.
    const Case cases[] = {{10000, 10100, 19001},
                          {10004, 10100, 19001},
                          {10005, 10100, 19002},
                          {10100, 10100, 19},
                          {10099, 10100, 19020}};
    for (const Case& c : cases) {
        EXPECT_EQ(VillagePlay::SecretDungeonStage(c.progress, c.lastFloor), c.stage) << c.progress;
    }
}

TEST(WorldMapRulesTest, ZonesBossesPosesSwipesAndTheCameraClamp) {
    struct ZoneCase {
        uint32_t stage;
        uint32_t zone;
    };
    for (const ZoneCase& c :
         {ZoneCase{120345, 0}, ZoneCase{3801, 3}, ZoneCase{1110, 1}, ZoneCase{103006, 3}}) {
        // In these cases the zone is the thousands digit of the stage: 3801 and 103006 both give
        // 3, and 120345 gives 0.
        EXPECT_EQ(WorldMapPlay::ZoneOfStage(c.stage), c.zone) << c.stage;
    }
    struct BossCase {
        uint32_t latest;
        uint32_t boss;
    };
    for (const BossCase& c : {BossCase{1110, 1115}, BossCase{1114, 1115}, BossCase{1115, 1120}}) {
        // The result is the next multiple of five strictly above the latest stage, so 1115 itself
        // moves on to 1120.
        EXPECT_EQ(WorldMapPlay::BossStageAfter(c.latest), c.boss) << c.latest;
    }
    struct PoseCase {
        uint32_t n;
        float dx;
        float dy;
        int animation;
        float degrees;
    };
    const PoseCase poses[] = {
        {110, 5, 0, 109, 45},  // a multiple of 10 stands still
        {115, 5, 0, 109, 45},  // 15 divides 15
        {111, 5, 0, 19, -225}, // walks towards the next node at the same height
        {111, -5, 0, 19, -45}, // the next node to the left
        {111, 0, -5, 19, 45},  // straight up: a zero dx counts as a tiny positive one
    };
    for (const PoseCase& c : poses) {
        // Both outputs start at 0, a value that no case expects, so a pose that leaves one of them
        // unwritten fails.
        int animation = 0;
        float degrees = 0;
        WorldMapPlay::FocusPose(c.n, c.dx, c.dy, animation, degrees);
        EXPECT_EQ(animation, c.animation) << c.n;
        EXPECT_NEAR(degrees, c.degrees, 0.01f) << c.n << " " << c.dx << "," << c.dy;
    }
    struct SwipeCase {
        float d;
        int direction;
    };
    for (const SwipeCase& c :
         {SwipeCase{1.0f, 0}, SwipeCase{-1.0f, 0}, SwipeCase{1.01f, -1}, SwipeCase{-1.5f, 1}}) {
        // A move of exactly 1.0 either way is not yet a swipe. Beyond that the sign turns round: a
        // positive distance gives -1 and a negative one 1.
        EXPECT_EQ(WorldMapPlay::SwipeDirection(c.d), c.direction) << c.d;
    }
    struct ClampCase {
        float value;
        float low;
        float high;
        float visible;
        float result;
    };
    // The visible extent is centred on the value, so half of it must fit inside each edge: 10 - 4
    // / 2 = 8. Where the range is no wider than the view, as with -1 to 1 or -2 to 2 against 4,
    // the result is the middle of the range.
    const ClampCase clamps[] = {
        {0, -10, 10, 4, 0}, {9, -10, 10, 4, 8}, {-9, -10, 10, 4, -8}, {5, -1, 1, 4, 0}, {3, -2, 2, 4, 0}};
    for (const ClampCase& c : clamps) {
        EXPECT_FLOAT_EQ(WorldMapPlay::ClampAxis(c.value, c.low, c.high, c.visible), c.result) << c.value;
    }
}

TEST(EffectEditorGlideTest, TheFlingDecaysEachFrameAndSmallComponentsStop) {
    struct Case {
        Engine::Vector3<float> velocity;
        float dt;
        Engine::Vector3<float> after;
    };
    // The cases follow a factor of 1 - 3 * dt: 0.7 after 0.1 s and 0.4 after 0.2 s. Of the small
    // components, 0.15 decays to 0.105 and goes on, while 0.14 would reach 0.098 and becomes 0.
    // Each axis stops by itself, so in the last case z still moves.
    const Case cases[] = {
        {{1, 0, -1}, 0.1f, {0.7f, 0, -0.7f}},
        {{1, 0, -1}, 0.2f, {0.4f, 0, -0.4f}},
        {{0.15f, 0, 0.05f}, 0.1f, {0.105f, 0, 0}},
        {{0.14f, 0, 0.5f}, 0.1f, {0, 0, 0.35f}},
    };
    for (const Case& c : cases) {
        const Engine::Vector3<float> v = Game::EffectEditerPlay::DecayFling(c.velocity, c.dt);
        EXPECT_NEAR(v.x, c.after.x, 1e-5f);
        // The glide stays in the ground plane, so y is compared without a tolerance.
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_NEAR(v.z, c.after.z, 1e-5f);
    }
}

class GrowthPopupTest : public OperationTest {
protected:
    void SetUp() override {
        OperationTest::SetUp();
        m_play.Create();
        // Drops whatever the base set-up queued, so the tests count only the tasks of their own
        // calls.
        Queue().Clear();
    }
    Engine::TaskQueue& Queue() { return *m_manager.GetTaskQueue(); }
    // (type name, delay) of every queued task, in order.
    std::vector<std::pair<std::string, float>> Queued() {
        // Names and delays are copied out, so the list can still be read after the queue has run
        // or been cleared.
        std::vector<std::pair<std::string, float>> out;
        for (const Engine::PointerTo<Engine::Task>& task : Queue().GetTasks()) {
            out.emplace_back(task->GetTypeName(), task->delay);
        }
        return out;
    }
    Engine::PointerTo<VillagePlay> m_play;
};

TEST_F(GrowthPopupTest, FailuresQueueNothingAndSuccessesQueueTheirTasks) {
    using Calls = void (*)(Game::BaseGamePlay&, int);
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing. The int is
        // there for the signature alone and no lambda reads it.
        Calls call;
        const char* task; // null: nothing queued
        float delay;
    };
    // A zero id in the first argument queues nothing, except for the raid item, where the second
    // argument decides: (5, 0) queues nothing and (0, 5) does. The enchant delay is the gauge time
    // from the call plus 0.6 s, so 1.0 gives 1.6.
    const Case cases[] = {
        {"enchant failed", [](Game::BaseGamePlay& p, int) { p.ShowEnchantResult(0, 7, true, 5, 1.0f); },
         nullptr, 0},
        {"enchant", [](Game::BaseGamePlay& p, int) { p.ShowEnchantResult(4001, 7, false, 5, 1.0f); },
         "ShowEnchantResultTask", 1.6f},
        {"upgrade failed", [](Game::BaseGamePlay& p, int) { p.ShowUpgradeResult(0, 1); }, nullptr, 0},
        {"upgrade", [](Game::BaseGamePlay& p, int) { p.ShowUpgradeResult(4001, 1); }, "ShowUpgradeResultTask",
         3},
        {"combine", [](Game::BaseGamePlay& p, int) { p.ShowCombineResult(4001, 0x100000005ll); },
         "ShowCombineResultTask", 3},
        {"limit break", [](Game::BaseGamePlay& p, int) { p.ShowBreakLimitResult(4001, 0); },
         "ShowBreakLimitResultTask", 3},
        {"evolution failed", [](Game::BaseGamePlay& p, int) { p.ShowEvolutionResult(0); }, nullptr, 0},
        {"evolution", [](Game::BaseGamePlay& p, int) { p.ShowEvolutionResult(4001); },
         "ShowEvolutionResultTask", 3},
        {"item enchant failed", [](Game::BaseGamePlay& p, int) { p.ShowItemEnchantResult(0, 1, true); },
         nullptr, 0},
        {"item enchant", [](Game::BaseGamePlay& p, int) { p.ShowItemEnchantResult(5001, 1, true); },
         "ShowItemEnchantResultTask", 3},
        {"item upgrade", [](Game::BaseGamePlay& p, int) { p.ShowItemUpgradeResult(5001, 9, false); },
         "ShowItemUpgradeResultTask", 3},
        {"raid item (5, 0)", [](Game::BaseGamePlay& p, int) { p.ShowRaidItemMadeResult(5, 0); }, nullptr, 0},
        {"raid item (0, 5)", [](Game::BaseGamePlay& p, int) { p.ShowRaidItemMadeResult(0, 5); },
         "ShowRaidItemMadeResultTask", 3},
        {"effect without a gauge",
         [](Game::BaseGamePlay& p, int) {
             // An empty root has no gauge to animate, so the call must return without queueing a
             // step or a result.
             p.ShowEnchantStateEffect(Engine::PointerTo<Game::UINode>(), true, 1, 100, 2);
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        Queue().Clear();
        c.call(*m_play, 0);
        const auto queued = Queued();
        if (c.task == nullptr) {
            EXPECT_TRUE(queued.empty()) << c.what;
            continue;
        }
        // The size is asserted first, because the next lines read the first element.
        ASSERT_EQ(queued.size(), 1u) << c.what;
        EXPECT_EQ(queued[0].first, c.task) << c.what;
        EXPECT_FLOAT_EQ(queued[0].second, c.delay) << c.what;
    }
}

TEST_F(GrowthPopupTest, EnchantStepsAreSpacedByTheirEntryIndexAndKeepTheirOwnEntries) {
    // Entries 0 and 3 succeed; 1 failed, 2 and 4 are missing. Held in a buffer that is gone before the tasks
    // run, as the received packet's buffer is reused.
    auto buffer = std::make_unique<GPPacketDataEnchantHero[]>(5);
    buffer[0].Set(71, 40, 0, 1, 0);
    buffer[1].Set(72, 40, 0, 0, 0);
    buffer[3].Set(73, 80, 0, 1, 1);
    // The position in this array sets the delay, so missing entries are passed as null and not
    // closed up.
    GPPacketDataEnchantHero* entries[5] = {&buffer[0], &buffer[1], nullptr, &buffer[3], nullptr};
    m_play->ShowEnchantState(4001, 0, entries);
    const auto queued = Queued();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].first, "ShowEnchantStateTask");
    EXPECT_FLOAT_EQ(queued[0].second, 0.0f);
    // Entry 3 is the second success but keeps its own slot, 3 * 1.4 = 4.2 s.
    EXPECT_FLOAT_EQ(queued[1].second, 3 * (1.0f + 0.4f)) << "no gauge-speed node: one second per fill";
    buffer.reset();
    // 5 s covers the last step at 4.2 s. The buffer is already gone, so the steps must work from
    // copies made when they were queued. The queue ends empty, so the steps leave no further task
    // behind when there is no gauge.
    Queue().Run(5.0f);
    EXPECT_TRUE(Queued().empty());

    Queue().Clear();
    m_play->ShowEnchantState(0, 0, entries);
    EXPECT_TRUE(Queued().empty()) << "template 0 opens the error layout only";
}

// The siege packet in the tower test names this stage, so AddMasterData() below puts it into the
// game data.
constexpr uint32_t kReturnSiegeStage = 20103;

class VillageReturnTest : public OperationTest {
protected:
    void SetUp() override {
        OperationTest::SetUp();
        m_village.Create();
        m_manager.GetTaskQueue()->Clear();
    }
    void AddMasterData(MasterData::MasterDataWriter& writer) override {
        MasterData::AddStage(writer, kReturnSiegeStage, 0, 1);
    }
    Engine::PointerTo<VillagePlay> m_village;
};

TEST_F(VillageReturnTest, OnlyTheFirstReturnScreenOpensAndTheFlagsClearButThree) {
    struct Case {
        const char* what;
        bool rankUp;
        // set lists the flags raised before the arrival, and kept those that must still be up
        // after it. A flag missing from kept must read 0.
        std::vector<VillagePlay::ReturnTarget> set;
        std::vector<VillagePlay::ReturnTarget> kept;
        bool rankUpTask;
    };
    using V = VillagePlay;
    // Arena main is cleared along with the world map, but stays up when the visit arena is raised
    // with it. Deck, shop and siege outlive an arrival, even one that opens the rank-up screen.
    const Case cases[] = {
        {"world map and arena main", false, {V::kReturnWorldMap, V::kReturnArenaMain}, {}, false},
        {"visit arena keeps arena main",
         false,
         {V::kReturnVisitArena, V::kReturnArenaMain},
         {V::kReturnArenaMain},
         false},
        {"deck, shop and siege stay",
         false,
         {V::kReturnArenaDeck, V::kReturnArenaShop, V::kReturnSiege},
         {V::kReturnArenaDeck, V::kReturnArenaShop, V::kReturnSiege},
         false},
        {"rank-up first", true, {V::kReturnWorldMap, V::kReturnSiege}, {V::kReturnSiege}, true},
    };
    for (const Case& c : cases) {
        // One play object serves all cases. Without the reset, flags that survive an arrival, such
        // as the siege's, would leak into the next case.
        m_village->Reset();
        m_manager.GetTaskQueue()->Clear();
        if (c.rankUp) {
            m_village->OnRankUp();
        }
        m_village->SetReturnPopup(2);
        for (V::ReturnTarget t : c.set) {
            // The flags are raised through their public setters. A target used in the table
            // without a branch here would fall to the default and not be raised.
            switch (t) {
            case V::kReturnWorldMap:
                m_village->SetReturnToWorldMap();
                break;
            case V::kReturnArenaMain:
                m_village->SetReturnToArenaMain();
                break;
            case V::kReturnVisitArena:
                m_village->SetReturnToVisitArena();
                break;
            case V::kReturnArenaDeck:
                m_village->SetReturnToArenaDeck();
                break;
            case V::kReturnArenaShop:
                m_village->SetReturnToArenaShop();
                break;
            case V::kReturnSiege:
                m_village->SetReturnToSiege();
                break;
            default:
                break;
            }
        }
        m_village->OnPlayModuleLoaded();
        // All targets are checked and not just those that were raised, so a flag set by mistake
        // fails as well.
        for (int i = 0; i < V::kReturnTargetCount; ++i) {
            const auto target = static_cast<V::ReturnTarget>(i);
            const bool kept = std::find(c.kept.begin(), c.kept.end(), target) != c.kept.end();
            EXPECT_EQ(m_village->GetReturnFlag(target), kept ? 1 : 0) << c.what << " flag " << i;
        }
        bool rankUpTask = false;
        for (const Engine::PointerTo<Engine::Task>& task : m_manager.GetTaskQueue()->GetTasks()) {
            // Other queued tasks do not matter; one match is enough. Comparing with == works
            // because 0.5 has an exact float value.
            rankUpTask =
                rankUpTask || (std::string(task->GetTypeName()) == "OpenRankUpTask" && task->delay == 0.5f);
        }
        EXPECT_EQ(rankUpTask, c.rankUpTask) << c.what;
        // The rank-up screen goes first: the return popup waits for a later arrival.
        EXPECT_EQ(m_village->GetReturnPopup(), c.rankUp ? 2u : 0u) << c.what;
        // The pending mark must be gone in the rank-up case too, as the arrival has used it up.
        EXPECT_EQ(m_village->IsRankUpPending(), 0) << c.what;
        EXPECT_EQ(m_village->GetRefreshFlag(), 0) << c.what << ": the refresh requests went out";
    }
}

TEST_F(VillageReturnTest, AnArrivalWithNothingToReopenAsksForTheTutorialCheck) {
    struct Case {
        bool flag;
        int level;
        uint8_t byte24;
        uint8_t check;
    };
    // Without a return flag the check is requested. With one it is requested only in the case of
    // level 3 with byte 24 at 0; level 1 or a set byte 24 leaves it at 0.
    const Case cases[] = {{false, 1, 1, 1}, {true, 1, 1, 0}, {true, 3, 0, 1}, {true, 3, 1, 0}};
    for (const Case& c : cases) {
        m_village->Reset();
        m_user->SetLevel(static_cast<int16_t>(c.level));
        m_user->GetTutorialFlags()[24] = c.byte24;
        // Byte 25 is the same in every case, so differences come from the flag, the level and byte
        // 24 alone.
        m_user->GetTutorialFlags()[25] = 1;
        if (c.flag) {
            m_village->SetReturnToArenaMain();
        }
        m_village->OnPlayModuleLoaded();
        EXPECT_EQ(m_manager.GetVillageTutorialCheck(), c.check) << c.flag << "/" << c.level;
    }
}

TEST_F(VillageReturnTest, TheTowerShortcutsSetTheBattleModeThatTheDeckAndShopReturnsRead) {
    struct Case {
        const char* shortcut;
        int mode;
        // mode is what the shortcut must leave behind, read before any siege entry changes it.
        bool siegeBetween; // a siege battle is entered before the return
        const char* back;
        bool towerList;
    };
    // The deck return asks for the tower list after mode 3 and mode 8, the shop return after 3 but
    // not after 8. After the siege's 4 the deck return does not ask for it either.
    const Case cases[] = {
        {"Go to limitless tower floor.", 3, false, "Go to battlefield Shop.", true},
        {"Go to limitless tower floor.", 3, false, "Go to battlefield Hero Deck.", true},
        // The secret dungeon's 8 replaces the 3 its tower view writes first.
        {"Go to secret dungeon.", 8, false, "Go to battlefield Hero Deck.", true},
        {"Go to secret dungeon.", 8, false, "Go to battlefield Shop.", false},
        // The siege entry's 4 replaces the tower's.
        {"Go to limitless tower floor.", 3, true, "Go to battlefield Hero Deck.", false},
    };
    for (const Case& c : cases) {
        // Mode 0 wipes the previous case, so the value read next was written by this shortcut.
        m_manager.SetBattleMode(0);
        m_village->OnTriggerAction({}, c.shortcut, {});
        EXPECT_EQ(m_manager.GetBattleMode(), c.mode) << c.shortcut;
        if (c.siegeBetween) {
            // The siege entry arrives as a packet, the way it does in play. If it is not accepted
            // the test ends here, since the mode would still be the tower's.
            ASSERT_TRUE(Deliver(PacketBuilder(1373, 29).U8(6, 2).U32(7, kReturnSiegeStage).U8(15, 1)));
        }
        // Cleared after the shortcut, so that a scroll request made by the shortcut cannot pass
        // for one made by the return.
        m_manager.SetTowerListScrollRequest(0, 0);
        m_village->OnTriggerAction({}, c.back, {});
        EXPECT_EQ(m_manager.GetTowerListScrollFlag(), c.towerList ? 1 : 0)
            << c.shortcut << " then " << c.back;
    }
}

} // namespace HubPlaysTests
