// The wave battles from their start answers through their wave spawns and ends, seen by recording battle
// plays that the real loading play hands the new battle to; master data from a written file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseBattlePlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/DataPath.h"
#include "engine/resources/ResourceManager.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/support/GLTest.h"
#include "devworld/GameServerPeer.h"
#include "devworld/TempDir.h"

namespace {

// These ids tie the written master data to the messages: a hero or stage id missing from them,
// such as template 4242 or stage 7777, is how a test asks for an unknown record.
constexpr uint32_t kWaveHero = 1001;
constexpr uint32_t kWaveEnemy = 1002;
constexpr uint32_t kWaveBoss = 1003;
constexpr uint32_t kWaveGroup66 = 1004;
constexpr uint32_t kWaveStage = 2001;
constexpr uint32_t kWaveTowerStage = 10050;
constexpr uint32_t kWaveMarkedTowerStage = 10096;
constexpr uint32_t kWaveDungeonStage = 5001;
constexpr uint64_t kWaveHeroUID = 901;
// The hero pool is given no hero with this uid; it appears only in a saved team snapshot and on a
// local hero in the first test.
constexpr uint64_t kStaleMemberUID = 902;
constexpr Game::PlayType kWaveBattlefield = 7;
constexpr Game::PlayType kWaveTower = 8;
constexpr Game::PlayType kWaveSiege = 9;
constexpr Game::PlayType kWaveDungeon = 16;

// A battle play that notes the events it is sent; characters are known by their uid.
class WaveRecordingPlay : public Game::BaseBattlePlay {
public:
    explicit WaveRecordingPlay(Game::PlayType type) : BaseBattlePlay(type) {}

    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}

    // Handing the uid back as the object index makes later drop and effect events carry the uid,
    // so a test can match them to the unit it reads from the enemy deck.
    int FindHeroObject(long long uid) override { return static_cast<int>(uid); }
    int FindUnitObject(long long uid) override { return static_cast<int>(uid); }
    // Heroes are noted by template id and units by uid, because a unit gets its uid at spawn and
    // the tests have to read it from the enemy deck before they can compare.
    void AddCharacter(GCUser*, GPMoveObject* hero, const Engine::Vector3<float>* at) override {
        Note("hero " + std::to_string(hero->GetTemplateID()) + Where(at));
    }
    void AddUnitCharacter(GPMoveObject* unit, const Engine::Vector3<float>* at) override {
        Note("unit " + std::to_string(unit->GetUID()) + Where(at));
    }
    void RemoveUnitCharacter(uint64_t uid) override { Note("remove " + std::to_string(uid)); }
    void SetCharacterDropItem(int index, int drop) override {
        Note("drop " + std::to_string(index) + " " + std::to_string(drop));
    }
    void OnCharacterAddEffect(int index, int key, int effect, const Engine::Vector3<float>&, bool looping,
                              int attachment, float) override {
        // The looping flag and the attachment are joined without a space, so a looping effect at
        // attachment 1 ends in "11" and one at attachment 0 in "10".
        Note("effect " + std::to_string(index) + " " + std::to_string(key) + " " + std::to_string(effect) +
             " " + std::to_string(looping ? 1 : 0) + std::to_string(attachment));
    }
    void ShowHeroExpGauges(int gold) override { Note("gold " + std::to_string(gold)); }

    std::vector<std::string> events;

private:
    void Note(const std::string& event) { events.push_back(event); }
    // A null position is written as (-1, -1), so a missing place shows up as a failed comparison
    // instead of a crash. %g drops trailing zeros, which is why expected texts say "(32, 11)" and
    // not "(32.000000, 11.000000)".
    static std::string Where(const Engine::Vector3<float>* at) {
        char text[64];
        std::snprintf(text, sizeof text, " at (%g, %g)", at != nullptr ? at->x : -1.0f,
                      at != nullptr ? at->z : -1.0f);
        return text;
    }
};

// The play type becomes a template argument so that the class has a constructor without
// parameters, which the argument-free Create() in WaveInstallPlay needs.
template <Game::PlayType kType> class WaveRecordingPlayOf : public WaveRecordingPlay {
public:
    WaveRecordingPlayOf() : WaveRecordingPlay(kType) {}
};

template <Game::PlayType kType> void WaveInstallPlay() {
    Engine::PointerTo<WaveRecordingPlayOf<kType>> play;
    play.Create();
    Game::PlayModuleManager::GetInstance().SetPlay(kType, play);
}

// One enemy entry of a wave record at `at`: template, level 3, the item parts, scale 1, formation 1, slot.
void WaveEntry(PacketBuilder& p, size_t at, uint32_t templateID, uint8_t slot, uint32_t maxHP = 100) {
    // The values at 7 and 15 come back as the unit's item attack and item max HP, which is how the
    // tower test can check 40 and 1000 against its factor.
    p.U32(at, templateID).U16(at + 5, 3).U32(at + 7, 40).U32(at + 11, 20).U32(at + 15, maxHP);
    // The low half of 0x00030064 is 100, the item attack speed the tests read back; the 11 at 23
    // comes back as the item critical value.
    p.U32(at + 19, 0x00030064).U16(at + 23, 11).U16(at + 25, 13).U16(at + 27, 15).U16(at + 29, 17);
    // 0x3F800000 is the bit pattern of the float 1.0. The slot counts from 1, so slot 1 ends up at
    // index 0 of the enemy deck.
    p.U32(at + 31, 0x3F800000).U8(at + 35, 1).U8(at + 36, slot);
}

// A stage start: stage, two waves of the given entries, deck 0, boss (value 9, drop kind 3, slot), stamina.
PacketBuilder WaveStageStart(uint32_t stage, uint32_t waves, uint8_t bossSlot, int16_t stamina,
                             int16_t seconds) {
    // The size follows from the layout: the eight-byte serial at 1024 ends exactly at 1032.
    PacketBuilder p(261, 1032);
    p.U32(6, stage).U32(10, waves).U8(14, 0).U32(15, 9).U32(19, 3).U8(23, bossSlot);
    p.U16(24, static_cast<uint16_t>(stamina)).U16(26, static_cast<uint16_t>(seconds)).U64(1024, 0xABCDEF01);
    // Wave records are 332 bytes from offset 28 on, so three of them end at 28 + 3 * 332 = 1024,
    // where the serial begins. The cap at three lets a caller put a larger count in the header
    // without writing over the serial.
    for (uint32_t w = 0; w < waves && w < 3; ++w) {
        const size_t at = 28 + 332 * w;
        // The 5 is the wave's gold, so a start with two waves totals 10. The 3 is the number of
        // entries, which a test with another wave size has to overwrite.
        p.U32(at, 50 + w).U32(at + 4, 5).U32(at + 8, 3);
        // Entries are 64 bytes apart after a 12-byte wave head, so one record has room for (332 -
        // 12) / 64 = 5 of them.
        WaveEntry(p, at + 12, kWaveEnemy, 1, 12000);
        WaveEntry(p, at + 12 + 64, 4242, 2); // a template the master data lacks
        WaveEntry(p, at + 12 + 128, kWaveEnemy, 3, 12000);
    }
    return p;
}

// The fixture works on the game's own singletons, so whatever a test leaves in the stage state,
// the decks or the random source is seen by the next step. Tests that loop over cases therefore
// clean up at the end or start of each round.
class BattleStartWavesTest : public TestSupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this one has to
        // check for it and stop, or it would go on without the base setup.
        if (HasFatalFailure()) {
            return;
        }
        // The data directory and the resource folder have to be set before the load below, which
        // finds "waves.mdb" by name although it was written to res/ in the temporary directory.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", m_data.Path().c_str());
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
        // The pools the battle plays switch to strong caching when they load.
        Game::ResourceManager::GetInstance()->Initialize();
        MasterData::MasterDataWriter writer;
        MasterData::AddHero(writer, kWaveHero);
        MasterData::AddHero(writer, kWaveEnemy);
        // The byte at 171 is what sets this template apart from the ordinary enemy; the statistics
        // test expects its units to be counted as bosses.
        MasterData::AddHero(writer, kWaveBoss).U8(171, 1);
        MasterData::AddHero(writer, kWaveGroup66, 66);
        for (uint32_t stage : {kWaveStage, kWaveTowerStage, kWaveMarkedTowerStage, kWaveDungeonStage}) {
            MasterData::AddStage(writer, stage, 0, 1);
        }
        MasterData::AddFormationPosition(writer, 1, 2, 0.0f);
        ASSERT_TRUE(writer.Write(m_data.File("res/waves.mdb")));
        ASSERT_TRUE(GPMDBManager::GetInstance().Load("waves.mdb"));
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        m_user = GCClientManager::GetInstance().GetUser();
        ASSERT_NE(m_user, nullptr);
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        Engine::PointerTo<Game::LoadingPlay> loading;
        loading.Create();
        plays.SetPlay(Game::LoadingPlay::kType, loading);
        WaveInstallPlay<kWaveBattlefield>();
        WaveInstallPlay<kWaveTower>();
        WaveInstallPlay<kWaveSiege>();
        WaveInstallPlay<kWaveDungeon>();
        // One hero in slot 1 of deck 0, formation 1.
        PacketBuilder heroes(250, 10 + 31);
        // One record of 31 bytes follows the ten-byte head: uid at 10, template at 18, level 3 at
        // 23, and the last four bytes at 37 end the message at 41.
        heroes.U32(6, 1).U64(10, kWaveHeroUID).U32(18, kWaveHero).U16(23, 3).U32(37, 1);
        ASSERT_TRUE(Deliver(heroes));
        GCHero* hero = GCHeroPool::GetInstance().Find(kWaveHeroUID, true);
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(m_user->GetDeck(0)->AddHero(1, hero), 1);
        m_user->GetDeck(0)->SetFormation(1);
        // The two clocks get different values so that a result shows which one it came from:
        // stamina charge times build on 50000, ready times and phase deadlines on 70000.
        GCClientManager::GetInstance().SetTimeMs(50000);
        GCClientManager::GetInstance().SetGameTimeMs(70000);
    }

    void TearDown() override {
        // A test that fails inside its loop returns before it can reset the source, so the fixed
        // draw is removed here as well.
        GCRandom::SetSource(nullptr);
        // The process reset puts the wait back after the game's objects are gone.
        GLTest::TearDown();
    }

    // Queues a message and processes the queue at once, so its effects can be checked right after
    // the call. The result only says that the message was queued, not that its handler accepted
    // the contents.
    bool Deliver(const PacketBuilder& packet, GCPacketSource source = GCPacketSource::GameServer) {
        const bool queued =
            GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()), source);
        m_manager.ProcessReceivedPackets();
        return queued;
    }
    // Sends a message of six bytes, just the header since fields start at offset 6, marked as
    // coming from the game itself. The tests drive wave spawns and wave ends this way.
    bool Post(uint16_t id) { return Deliver(PacketBuilder(id, 6), GCPacketSource::Local); }

    // The cast gives null when the play registered for the type is not a recorder.
    static WaveRecordingPlay* Recorder(Game::PlayType type) {
        return dynamic_cast<WaveRecordingPlay*>(Game::PlayModuleManager::GetInstance().GetPlay(type).Get());
    }
    // A start leaves the loading play current, so tests call this to bring in the battle play
    // before they post a spawn whose events they want to record.
    static void MakeCurrent(Game::PlayType type) {
        Game::PlayModuleManager::GetInstance().ChangePlay(type, false, false, true);
    }
    GCGame* Stage() { return GCClientManager::GetInstance().GetStageState(); }

    TestSupport::TempDir m_data;
    Game::GameManager& m_manager = Game::GameManager::GetInstance();
    GCLocalUser* m_user = nullptr;
};

TEST_F(BattleStartWavesTest, AStageStartKeepsItsBattleAndEntersTheBattlefieldThroughTheLoadingPlay) {
    // Battle speed 3 should come out as game speed 4. The finished mark is set beforehand so that
    // finding it cleared below proves the start did it.
    m_user->SetBattleSpeed(3);
    m_manager.SetBattleFinished(true);
    // A member left from an earlier stage in slot 1, which this start finds empty.
    GCClientManager::GetInstance().SaveTeamSnapshot(1, kStaleMemberUID, 1, 1);
    const GCHero* entering = GCHeroPool::GetInstance().Find(kWaveHeroUID, true);
    // Level and experience are read before the start, since the snapshot taken there is compared
    // with them after both have been changed.
    const int16_t startLevel = entering->GetLevel();
    const auto startExp = entering->GetExp();
    ASSERT_TRUE(Deliver(WaveStageStart(kWaveStage, 2, 3, 6, 40)));
    EXPECT_EQ(m_user->GetLastStageID(), kWaveStage);
    EXPECT_EQ(m_manager.GetBattleSerial(), 0xABCDEF01u);
    // The loading play is still current here, yet the battlefield has already recorded its hero:
    // the hand-over happens before the battle play itself becomes current.
    EXPECT_EQ(Game::PlayModuleManager::GetInstance().GetCurrentPlayType(), Game::LoadingPlay::kType);
    // Formation 1's slot 0 stands at (0, 1): the hero starts 10 behind it and walks to 10 beyond.
    EXPECT_EQ(Recorder(kWaveBattlefield)->events, std::vector<std::string>{"hero 1001 at (-10, 1)"});
    GCHero* hero = GCHeroPool::GetInstance().Find(kWaveHeroUID, true);
    EXPECT_FLOAT_EQ(hero->GetHomePositionX(), 10.0f);
    // The start kept the team as it entered: leaving the battle gives the hero its level and experience
    // back, and the emptied slot 1 no longer matches the earlier member.
    GCHero stale;
    stale.SetUID(kStaleMemberUID);
    stale.SetLevel(20);
    stale.SetExp(300);
    // Place 2 here belongs to index 1 of the snapshot saved above. Had the start not emptied that
    // entry, the restore would find the matching uid and overwrite level 20 and experience 300.
    m_user->GetCurrentDeck()->SetHero(2, &stale);
    hero->SetLevel(static_cast<int16_t>(startLevel + 4));
    hero->SetExp(999);
    GCClientManager::GetInstance().RestoreTeamSnapshotA();
    EXPECT_EQ(hero->GetLevel(), startLevel);
    EXPECT_EQ(hero->GetExp(), startExp);
    EXPECT_EQ(stale.GetLevel(), 20);
    EXPECT_EQ(stale.GetExp(), 300);
    // The deck holds a pointer to a local object, so it has to be taken out before the test
    // returns and the object is gone.
    m_user->GetCurrentDeck()->SetHero(2, nullptr);
    EXPECT_EQ(Stage()->GetGameType(), 2u);
    EXPECT_FLOAT_EQ(Stage()->GetWaveOffsetX(), 10.0f);
    EXPECT_EQ(Stage()->GetBossSlot(), 3);
    EXPECT_EQ(Stage()->GetWaveGoldTotal(), 10u);
    EXPECT_EQ(m_user->GetPlayMode(), 2u);
    EXPECT_FALSE(m_manager.IsBattleFinished());
    EXPECT_DOUBLE_EQ(m_manager.GetGameSpeed(), 4.0);
    EXPECT_EQ(m_user->IsStaminaCharging(), 1);
    // Forty seconds are added to the client time in milliseconds: 50000 + 40000 = 90000.
    EXPECT_EQ(m_user->GetStaminaChargeTime(), 50000u + 40u * 1000u);
}

// The three start messages share one rule with different limits: stamina recharges below 7 for 261
// and 3071 and below 5 for 311, which keeps its own tower stamina. Each limit is tested from both
// sides.
TEST_F(BattleStartWavesTest, StaminaAndSpeedOfTheThreeStarts) {
    struct Case {
        uint16_t id;
        int16_t stamina;
        uint8_t speed;
        uint8_t charging;
        double gameSpeed;
        uint32_t playMode;
    };
    // Battle speeds 1, 2 and 3 give game speeds 1, 2 and 4, except that 3071 with speed 3 leaves
    // the game speed as it was.
    const Case cases[] = {
        {261, 6, 3, 1, 4.0, 2}, {261, 7, 1, 0, 1.0, 2},  {261, 8, 2, 0, 2.0, 2},  {311, 4, 3, 1, 4.0, 3},
        {311, 5, 1, 0, 1.0, 3}, {3071, 6, 3, 1, 0.5, 7}, {3071, 7, 2, 0, 2.0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " stamina " + std::to_string(c.stamina));
        m_user->SetBattleSpeed(c.speed);
        // No battle speed maps to 0.5, so a case that still reads 0.5 after the start shows that
        // the start did not set a speed.
        m_manager.SetGameSpeed(0.5);
        PacketBuilder p(c.id, c.id == 261 ? 1032 : c.id == 311 ? 1063 : 1003);
        if (c.id == 261) {
            p = WaveStageStart(kWaveStage, 1, 0, c.stamina, 30);
        } else {
            // These two messages put stamina at 15 and seconds at 17, unlike 261, which has them
            // at 24 and 26. Their wave records are not filled in, as only the header fields matter
            // here.
            p.U32(6, c.id == 311 ? kWaveTowerStage : kWaveDungeonStage)
                .U32(10, 1)
                .U16(15, c.stamina)
                .U16(17, 30);
        }
        ASSERT_TRUE(Deliver(p));
        const bool tower = c.id == 311;
        EXPECT_EQ(tower ? m_user->GetTowerStamina() : m_user->GetStamina(), c.stamina);
        EXPECT_EQ(tower ? m_user->IsTowerStaminaCharging() : m_user->IsStaminaCharging(), c.charging);
        // The charge time is 50000 + 30 * 1000 = 80000 while charging. With stamina at the limit
        // it has to be 0, even though the message still carries 30 seconds.
        EXPECT_EQ(tower ? m_user->GetTowerStaminaChargeTime() : m_user->GetStaminaChargeTime(),
                  c.charging != 0 ? 80000u : 0u);
        EXPECT_DOUBLE_EQ(m_manager.GetGameSpeed(), c.gameSpeed);
        EXPECT_EQ(m_user->GetPlayMode(), c.playMode);
        // Wave slots that still hold records would be kept by the next start, so the stage state
        // is emptied between cases.
        Stage()->Reset();
    }
}

TEST_F(BattleStartWavesTest, AWeekDungeonStartMarksTheChosenLevelWhereTheDeckHeaderReadsIt) {
    // The bytes start so that a change in each direction can be seen: with level 2 chosen, byte 0
    // goes from 1 to 0 and byte 2 from 0 to 1, while the last two keep their 0 and 1.
    const uint8_t before[GPUserInfo::kWildCardByteCount] = {1, 1, 0, 0, 1};
    m_user->SetWildCardBytes(before);
    m_manager.SetOptionWeekDungeonLevel(2);
    ASSERT_TRUE(Deliver(
        PacketBuilder(3071, 1003).U32(6, kWaveDungeonStage).U32(10, 1).U16(15, 7).U16(17, 30).U32(991, 1)));
    const uint8_t* levels = m_user->GetWildCardBytes();
    EXPECT_EQ(std::vector<uint8_t>(levels, levels + GPUserInfo::kWildCardByteCount),
              (std::vector<uint8_t>{0, 1, 1, 0, 1}));
}

TEST_F(BattleStartWavesTest, AWaveSlotStillHoldingARecordKeepsItAndItsGoldIsNotAddedAgain) {
    // Once stored in the slot the record belongs to the stage state, so the test does not delete
    // it.
    GPPacketDataWave* old = new GPPacketDataWave();
    old->SetStoredValue(77);
    *Stage()->GetStageWaveSlot(0) = old;
    ASSERT_TRUE(Deliver(WaveStageStart(kWaveStage, 2, 0, 9, 0)));
    EXPECT_EQ(*Stage()->GetStageWaveSlot(0), old);
    ASSERT_NE(*Stage()->GetStageWaveSlot(1), nullptr);
    // Only the second wave's 5 is counted. The total would be 10 if the kept slot were added from
    // the message, and 82 if its stored 77 were.
    EXPECT_EQ(Stage()->GetWaveGoldTotal(), 5u);
    // A wave count beyond the three records reads as three.
    Stage()->Reset();
    ASSERT_TRUE(Deliver(WaveStageStart(kWaveStage, 9, 0, 9, 0)));
    EXPECT_EQ(Stage()->GetWaveCount(), 3u);
}

// The stage id and battle serial are taken over before the stage is looked up; the wave records,
// play mode and stamina come after it and stay untouched when the lookup fails.
TEST_F(BattleStartWavesTest, AStartForAnUnknownStageKeepsTheDeckAndSerialOnly) {
    ASSERT_TRUE(Deliver(WaveStageStart(7777, 2, 0, 3, 0)));
    EXPECT_EQ(m_user->GetLastStageID(), 7777u);
    EXPECT_EQ(m_manager.GetBattleSerial(), 0xABCDEF01u);
    EXPECT_EQ(*Stage()->GetStageWaveSlot(0), nullptr);
    EXPECT_EQ(m_user->GetPlayMode(), 0u);
    EXPECT_NE(m_user->GetStamina(), 3);
}

TEST_F(BattleStartWavesTest, TheLastWaveDropCarrierIsTheBossSlotOrADrawOverEveryEntry) {
    struct Case {
        uint8_t bossSlot;
        int draw;
        // Entry index that carries the boss drop kind 3 (entry 1 was skipped: unknown template).
        int carrier;
    };
    // With no boss slot the draw is taken modulo the three entries: 2 picks entry 2, 3 wraps round
    // to entry 0, and 1 hits the skipped entry, so nobody carries the drop. A given boss slot is
    // final: slot 5 matches no entry, and the draw of 0 does not step in to pick entry 0.
    const Case cases[] = {{3, 0, 2}, {0, 2, 2}, {0, 3, 0}, {0, 1, -1}, {5, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("boss slot " + std::to_string(c.bossSlot) + " draw " + std::to_string(c.draw));
        GCRandom::SetSource([draw = c.draw] { return draw; });
        ASSERT_TRUE(Deliver(WaveStageStart(kWaveStage, 1, c.bossSlot, 9, 0)));
        MakeCurrent(kWaveBattlefield);
        WaveRecordingPlay* play = Recorder(kWaveBattlefield);
        // The loading play has already noted the hero's placement on this recorder, so the list is
        // cleared to leave only what the spawn sends.
        play->events.clear();
        ASSERT_TRUE(Post(270));
        std::vector<std::string> drops;
        std::vector<uint64_t> uids;
        for (const std::string& e : play->events) {
            // Searching backwards from position 0 can only match at the beginning, which makes
            // this a prefix test.
            if (e.rfind("drop ", 0) == 0) {
                drops.push_back(e);
            }
        }
        GPDeck* enemies = m_user->GetEnemyDeck();
        ASSERT_NE(enemies->GetHero(0), nullptr);
        ASSERT_NE(enemies->GetHero(2), nullptr);
        // A skipped entry leaves a gap at its own place; the entries behind it do not move up.
        EXPECT_EQ(enemies->GetHero(1), nullptr);
        const std::string first = std::to_string(enemies->GetHero(0)->GetUID());
        const std::string third = std::to_string(enemies->GetHero(2)->GetUID());
        // Units that carry nothing still get a drop event, with kind 0, so two events are expected
        // in every case.
        EXPECT_EQ(drops, (std::vector<std::string>{"drop " + first + (c.carrier == 0 ? " 3" : " 0"),
                                                   "drop " + third + (c.carrier == 2 ? " 3" : " 0")}));
        EXPECT_EQ(Stage()->GetGameType(), 4u);
        GCRandom::SetSource(nullptr);
        // The wave is ended before the stage state is reset, so that its enemies leave the deck
        // and go back to the pool before the next round.
        ASSERT_TRUE(Post(280));
        Stage()->Reset();
        MakeCurrent(Game::LoadingPlay::kType);
    }
}

TEST_F(BattleStartWavesTest, TheSpawnedEnemiesStatisticsGoOutInTheStageReport) {
    TestSupport::GameServerPeer peer;
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    GCClientManager::GetInstance().SetGameSendMode(0);
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    struct Enemy {
        uint32_t templateID;
        uint32_t maxHP;
    };
    struct Case {
        const char* name;
        std::vector<Enemy> wave;
        // Report words 2, 4, 5, 11, 14, 16, 17, 21, 24.
        std::vector<uint32_t> words;
        // The statistics record in the same order: enemy count, highest, lowest and summed max HP, boss
        // count, highest, lowest and summed boss max HP, group-66 count.
        std::vector<uint32_t> record;
    };
    // In the first case the sum is 3000 + 7000 + 2000 + 5000 + 9000 = 26000, bosses included, and
    // the bosses alone give 12000. In the second the smallest enemy has 11000, but the lowest
    // value starts at 10000 and only goes down, so it stays 10000.
    const Case cases[] = {
        {"two bosses among the enemies",
         {{kWaveEnemy, 3000}, {kWaveBoss, 7000}, {kWaveGroup66, 2000}, {kWaveBoss, 5000}, {kWaveEnemy, 9000}},
         {5, 9000, 2000, 26000, 2, 7000, 5000, 12000, 1},
         {5, 9000, 2000, 26000, 2, 7000, 5000, 12000, 1}},
        // Without a boss the report sends no lowest boss value; the record keeps its start of 10000.
        {"no boss, enemies above the lowest start",
         {{kWaveGroup66, 12000}, {kWaveEnemy, 15000}, {kWaveGroup66, 11000}},
         {3, 15000, 10000, 38000, 0, 0, 0, 0, 2},
         {3, 15000, 10000, 38000, 0, 0, 10000, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacketBuilder start = WaveStageStart(kWaveStage, 1, 0, 9, 0);
        // The builder wrote three entries, so the count at offset 8 of the first wave is replaced
        // and the loop writes over them. Five entries fill the record completely.
        start.U32(28 + 8, static_cast<uint32_t>(c.wave.size()));
        for (size_t i = 0; i < c.wave.size(); ++i) {
            WaveEntry(start, 28 + 12 + 64 * i, c.wave[i].templateID, static_cast<uint8_t>(i + 1),
                      c.wave[i].maxHP);
        }
        ASSERT_TRUE(Deliver(start));
        MakeCurrent(kWaveBattlefield);
        ASSERT_TRUE(Post(270));
        // The statistics record reads the stage state's words, which the report sends.
        const GCGame::BattleStats stats = Stage()->GetBattleStats();
        EXPECT_EQ((std::vector<uint32_t>{stats.GetEnemyCount(), stats.GetHighestMaxHP(),
                                         stats.GetLowestMaxHP(), stats.GetMaxHPSum(), stats.GetBossCount(),
                                         stats.GetHighestBossMaxHP(), stats.GetLowestBossMaxHP(),
                                         stats.GetBossMaxHPSum(), stats.GetGroup66Count()}),
                  c.record);
        // Earlier cases have already sent a report, so the count taken here lets the wait skip
        // those and return the new one.
        const size_t before = peer.Count(290);
        ASSERT_TRUE(GameNetClient::GetInstance().SendRequest290(Stage(), 3, 95, -1));
        TestSupport::GameServerPeer::Packet report;
        ASSERT_TRUE(peer.WaitForPacket(290, &report, before));
        ASSERT_EQ(report.bytes.size(), 4282u);
        // The summary of the body (at 163) holds word k at 40 + 4k for k = 1..5, at 32 + 4k from 10 on.
        std::vector<uint32_t> sent;
        for (const int k : {2, 4, 5, 11, 14, 16, 17, 21, 24}) {
            uint32_t value = 0;
            // Word 2 lies at 163 + 40 + 8 = 211 and word 11 at 163 + 32 + 44 = 239. The offsets
            // are odd, so the value is copied out instead of read through a pointer.
            std::memcpy(&value, report.bytes.data() + 163 + (k <= 5 ? 40 : 32) + 4 * k, sizeof value);
            sent.push_back(value);
        }
        EXPECT_EQ(sent, c.words);
        ASSERT_TRUE(Post(280));
        Stage()->Reset();
        MakeCurrent(Game::LoadingPlay::kType);
    }
}

TEST_F(BattleStartWavesTest, SpawnedUnitsArePlacedByTheWaveOffsetAndReadyASecondLater) {
    ASSERT_TRUE(Deliver(WaveStageStart(kWaveStage, 2, 0, 9, 0)));
    MakeCurrent(kWaveBattlefield);
    WaveRecordingPlay* play = Recorder(kWaveBattlefield);
    play->events.clear();
    ASSERT_TRUE(Post(270));
    GPMoveObject* unit = m_user->GetEnemyDeck()->GetHero(0);
    ASSERT_NE(unit, nullptr);
    // Slot 1 takes formation place 5 at (10, 11): offset 10 + 12 + 10.
    ASSERT_FALSE(play->events.empty());
    EXPECT_EQ(play->events.front(), "unit " + std::to_string(unit->GetUID()) + " at (32, 11)");
    // One second after the game time of 70000.
    EXPECT_EQ(static_cast<GCUnitObject*>(unit)->GetReadyTime(), 71000u);
    EXPECT_EQ(unit->GetItemAttackSpeed(), 100);
    EXPECT_EQ(GCUnitObjectPool::GetInstance().Find(unit->GetUID(), true), unit);
    // The first wave arms both decks for the battle: uids by slot, the ally side marked taken.
    EXPECT_EQ(m_user->IsSnapshotTaken(), 1u);
    EXPECT_EQ(m_user->GetEnemySnapshotUID(0), unit->GetUID());
    EXPECT_EQ(unit->GetTeamSlot(), 1u);
    // The test only asks that the hero is somewhere in the ally snapshot, so it looks through the
    // slots without relying on a particular one.
    bool allyKept = false;
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        allyKept = allyKept || m_user->GetAllySnapshotUID(i) == kWaveHeroUID;
    }
    EXPECT_TRUE(allyKept);

    // The first wave ends: its enemies go back to the pool, the next wave stands 10 further on.
    const uint64_t uid = unit->GetUID();
    // The uid was copied first because the unit goes back to the pool here and its pointer must
    // not be used afterwards.
    ASSERT_TRUE(Post(280));
    EXPECT_EQ(GCUnitObjectPool::GetInstance().Find(uid, true), nullptr);
    EXPECT_EQ(Stage()->GetWaveIndex(), 1u);
    EXPECT_FLOAT_EQ(Stage()->GetWaveOffsetX(), 20.0f);
    // The game type follows the phase: 2 after the start, 4 after a spawn and 16 between two
    // waves. The deadline for the next phase is 70000 + 2000.
    EXPECT_EQ(Stage()->GetGameType(), 16u);
    EXPECT_EQ(GCClientManager::GetInstance().GetPhaseDeadline(), 72000u);
    EXPECT_EQ(*Stage()->GetStageWaveSlot(0), nullptr);
    EXPECT_FALSE(m_manager.IsBattleFinished());
    ASSERT_FALSE(play->events.empty());
    EXPECT_EQ(play->events.back(), "gold 5");
    GCHero* hero = GCHeroPool::GetInstance().Find(kWaveHeroUID, true);
    EXPECT_FLOAT_EQ(hero->GetHomePositionX(), 20.0f);

    play->events.clear();
    ASSERT_TRUE(Post(270));
    ASSERT_FALSE(play->events.empty());
    // The same place as in the first wave, moved by the new offset: 20 + 12 + 10 = 42.
    EXPECT_EQ(play->events.front(),
              "unit " + std::to_string(m_user->GetEnemyDeck()->GetHero(0)->GetUID()) + " at (42, 11)");
    // A later wave renews the enemy side only.
    EXPECT_EQ(m_user->GetEnemySnapshotUID(0), m_user->GetEnemyDeck()->GetHero(0)->GetUID());
    EXPECT_EQ(m_user->IsSnapshotTaken(), 1u);
    // This was the last of two waves, so the same message that only advanced the wave index before
    // now finishes the battle.
    ASSERT_TRUE(Post(280));
    EXPECT_TRUE(m_manager.IsBattleFinished());
    EXPECT_EQ(*Stage()->GetStageWaveSlot(1), nullptr);
}

TEST_F(BattleStartWavesTest, WaveOffsetsAndEndMarksPerMode) {
    struct Case {
        uint16_t spawn;
        uint16_t end;
        Game::PlayType play;
        float offsets[3];
        uint32_t nextDelay;
        uint32_t lastDelay;
        bool clockStops; // the last wave's end stops the play clock: the battle's outcome is known
    };
    // The tower fights its waves on one spot, the week dungeon moves on by 10 each time, and the
    // siege by 30 and then 34. Only the tower has a shorter delay after the last wave than between
    // waves.
    const Case cases[] = {
        {320, 330, kWaveTower, {10, 10, 10}, 3000, 1000, true},
        {3073, 3074, kWaveDungeon, {10, 20, 30}, 2000, 2000, true},
        {360, 370, kWaveSiege, {10, 40, 74}, 2000, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawn);
        GCGame* game = Stage();
        game->Reset();
        game->SetWaveCount(3);
        game->SetWaveOffsetX(10.0f);
        m_manager.SetBattleFinished(false);
        MakeCurrent(c.play);
        for (int w = 0; w < 3; ++w) {
            GPWeekDungeonWaveData* wave = new GPWeekDungeonWaveData();
            // With no entries a wave spawns nothing, which leaves just the phase changes and
            // offsets to check.
            wave->SetSpawnCount(0);
            if (c.spawn == 320) {
                *game->GetTowerWaveSlot(w) = new GPTowerWaveData();
            } else if (c.spawn == 3073) {
                *game->GetWeekDungeonWaveSlot(w) = wave;
                // The slot now holds the record, so the local pointer is cleared and the delete
                // below does nothing. In the tower case the record was not handed over and is
                // deleted there.
                wave = nullptr;
            } else {
                *game->GetSiegeWaveSlot(w) = wave;
                wave = nullptr;
            }
            delete wave;
        }
        for (int w = 0; w < 3; ++w) {
            // Checked before the spawn, so each value is the offset the wave is placed with, and
            // from the second wave on it is the work of the previous end message.
            EXPECT_FLOAT_EQ(game->GetWaveOffsetX(), c.offsets[w]) << "wave " << w;
            ASSERT_TRUE(Post(c.spawn));
            EXPECT_EQ(game->GetGameType(), 4u);
            ASSERT_TRUE(Post(c.end));
            EXPECT_EQ(GCClientManager::GetInstance().GetPhaseDeadline(),
                      70000u + (w == 2 ? c.lastDelay : c.nextDelay));
        }
        WaveRecordingPlay* play = Recorder(c.play);
        ASSERT_NE(play, nullptr);
        const double before = play->GetPlayTime();
        // The recorder overrides Update with an empty body, so the base version is named
        // explicitly to make the play clock run.
        play->BaseGamePlay::Update(0.25, 0.25, 0, 0);
        EXPECT_DOUBLE_EQ(play->GetPlayTime() - before, c.clockStops ? 0.0 : 0.25);
        EXPECT_EQ(*game->GetTowerWaveSlot(2), nullptr);
        EXPECT_EQ(*game->GetWeekDungeonWaveSlot(2), nullptr);
        EXPECT_EQ(*game->GetSiegeWaveSlot(2), nullptr);
    }
}

TEST_F(BattleStartWavesTest, TheTowerWeakensItsEnemiesByTryCount) {
    struct Case {
        uint32_t stage;
        uint32_t tries;
        float factor;
    };
    // Each full ten tries after the first ten take off 0.05: try 11 gives 0.95, and try 91 is the
    // ninth step with 0.55. From 101 on the factor stays at 0.54999995. Stages 10000 and 10999 and
    // a try count of 0 keep full strength.
    const Case cases[] = {
        {10050, 1, 1.0f},   {10050, 10, 1.0f},   {10050, 11, 0.95f},        {10050, 20, 0.95f},
        {10050, 91, 0.55f}, {10050, 100, 0.55f}, {10050, 101, 0.54999995f}, {10050, 500, 0.54999995f},
        {10000, 101, 1.0f}, {10999, 101, 1.0f},  {10050, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " tries " + std::to_string(c.tries));
        GCGame* game = Stage();
        game->Reset();
        GCClientManager::GetInstance().SetStageId(c.stage);
        m_user->SetTowerTryCount(c.tries);
        game->SetWaveCount(1);
        PacketBuilder wave(0, 344);
        GPTowerWaveData* record = new GPTowerWaveData();
        PacketBuilder entry(0, 68);
        WaveEntry(entry, 0, kWaveEnemy, 1, 1000);
        record->SetSpawnCount(1);
        // Entries begin four bytes into the record. Tower entries take 68 bytes instead of 64, but
        // the fields WaveEntry writes are at the same offsets.
        std::memcpy(record->GetBytes() + 4, entry.Data(), 68);
        *game->GetTowerWaveSlot(0) = record;
        ASSERT_TRUE(Post(320));
        GPMoveObject* unit = m_user->GetEnemyDeck()->GetHero(0);
        ASSERT_NE(unit, nullptr);
        // Attack and max HP are cut off while critical and attack speed are rounded, so the last
        // float digit matters: 0.55 gives 22 attack and 550 HP, 0.54999995 gives 21 and 549.
        EXPECT_EQ(unit->GetItemAttack(), static_cast<int32_t>(40.0f * c.factor));
        EXPECT_EQ(unit->GetItemMaxHP(), static_cast<int32_t>(1000.0f * c.factor));
        EXPECT_EQ(unit->GetItemCritical(), static_cast<int16_t>(11.0f * c.factor + 0.5f));
        EXPECT_EQ(unit->GetItemAttackSpeed(), static_cast<int16_t>(100.0f * c.factor + 0.5f));
        // No wave end is posted here, so the test returns the unit to the pool itself and then
        // empties the deck, which would otherwise keep a pointer to a released unit.
        GCUnitObjectPool::GetInstance().RemoveAndRelease(static_cast<GCUnitObject*>(unit), true);
        m_user->GetEnemyDeck()->Reset();
    }
}

TEST_F(BattleStartWavesTest, TheLastTowerFloorsMarkTheirEnemiesByWave) {
    MakeCurrent(kWaveTower);
    WaveRecordingPlay* play = Recorder(kWaveTower);
    // Both stages run the same three waves, so the marks can only depend on the stage id.
    for (uint32_t stage : {kWaveMarkedTowerStage, kWaveTowerStage}) {
        GCGame* game = Stage();
        game->Reset();
        GCClientManager::GetInstance().SetStageId(stage);
        game->SetWaveCount(3);
        for (int w = 0; w < 3; ++w) {
            GPTowerWaveData* record = new GPTowerWaveData();
            PacketBuilder entry(0, 68);
            WaveEntry(entry, 0, kWaveEnemy, 1);
            record->SetSpawnCount(1);
            std::memcpy(record->GetBytes() + 4, entry.Data(), 68);
            *game->GetTowerWaveSlot(w) = record;
        }
        std::vector<std::vector<std::string>> marks;
        for (int w = 0; w < 3; ++w) {
            play->events.clear();
            ASSERT_TRUE(Post(320));
            const std::string uid = std::to_string(m_user->GetEnemyDeck()->GetHero(0)->GetUID());
            std::vector<std::string> seen;
            for (const std::string& e : play->events) {
                if (e.rfind("effect ", 0) == 0) {
                    // Cuts off "effect ", the uid and the space after it, because the uid differs
                    // from spawn to spawn while key, effect and flags can be compared with fixed
                    // texts.
                    seen.push_back(e.substr(7 + uid.size() + 1));
                }
            }
            marks.push_back(seen);
            ASSERT_TRUE(Post(330));
        }
        if (stage == kWaveTowerStage) {
            // Three waves were played, so an unmarked stage gives three empty lists, not an empty
            // outer list.
            EXPECT_EQ(marks, std::vector<std::vector<std::string>>(3));
            continue;
        }
        // Each wave adds one mark to those of the wave before: keys and effects count up by one,
        // and the third mark shares attachment 1 with the second.
        const std::vector<std::vector<std::string>> expected = {
            {"2147483632 526 10"},
            {"2147483632 526 10", "2147483633 527 11"},
            {"2147483632 526 10", "2147483633 527 11", "2147483634 528 11"},
        };
        EXPECT_EQ(marks, expected);
    }
}

TEST_F(BattleStartWavesTest, AnArenaEndRemovesTheEnemiesAndClosesTheBattle) {
    ASSERT_TRUE(Deliver(WaveStageStart(kWaveStage, 1, 0, 9, 0)));
    MakeCurrent(kWaveBattlefield);
    ASSERT_TRUE(Post(270));
    const uint64_t uid = m_user->GetEnemyDeck()->GetHero(0)->GetUID();
    WaveRecordingPlay* play = Recorder(kWaveBattlefield);
    play->events.clear();
    // The arena end is sent during an ordinary stage battle. Unlike the stage end, it takes the
    // enemies out of the play first, which is why the removal is the first event.
    ASSERT_TRUE(Post(1356));
    ASSERT_FALSE(play->events.empty());
    EXPECT_EQ(play->events.front(), "remove " + std::to_string(uid));
    EXPECT_EQ(GCUnitObjectPool::GetInstance().Find(uid, true), nullptr);
    EXPECT_EQ(m_user->GetEnemyDeck()->GetHeroCount(), 0);
    EXPECT_TRUE(m_manager.IsBattleFinished());
    // The arena end leaves the wave record alone.
    EXPECT_NE(*Stage()->GetStageWaveSlot(0), nullptr);
}

TEST_F(BattleStartWavesTest, AStageEndWithoutItsRecordPaysNothing) {
    ASSERT_TRUE(Deliver(WaveStageStart(kWaveStage, 2, 0, 9, 0)));
    MakeCurrent(kWaveBattlefield);
    // Emptying the slot after the start leaves wave 0 without a record. The spawn still moves to
    // game type 4 but adds no enemies, and the end pays 0, not the 5 announced by the start, and
    // goes on to the next wave.
    Stage()->DeleteStageWaveData(0);
    WaveRecordingPlay* play = Recorder(kWaveBattlefield);
    play->events.clear();
    ASSERT_TRUE(Post(270));
    EXPECT_EQ(m_user->GetEnemyDeck()->GetHeroCount(), 0);
    EXPECT_EQ(Stage()->GetGameType(), 4u);
    ASSERT_TRUE(Post(280));
    ASSERT_FALSE(play->events.empty());
    EXPECT_EQ(play->events.back(), "gold 0");
    EXPECT_EQ(Stage()->GetWaveIndex(), 1u);
}

} // namespace

namespace {

TEST_F(BattleStartWavesTest, AnEntrySlotOutsideTheDeckIsSkippedAndTakesNoUnit) {
    // Entry slots count from 1 to 5, so 0, 6 and 255 lie outside. The accepted 5 comes last, so
    // the unit it leaves in the deck cannot be counted in one of the refused cases.
    for (uint8_t slot : {uint8_t{0}, uint8_t{6}, uint8_t{255}, uint8_t{5}}) {
        // Converted to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(slot));
        GCGame* game = Stage();
        game->Reset();
        game->SetWaveCount(1);
        GPWeekDungeonWaveData* record = new GPWeekDungeonWaveData();
        PacketBuilder entry(0, 64);
        WaveEntry(entry, 0, kWaveEnemy, slot);
        record->SetSpawnCount(1);
        std::memcpy(record->GetBytes() + 4, entry.Data(), 64);
        *game->GetWeekDungeonWaveSlot(0) = record;
        // Comparing the free count before and after shows that a refused entry does not take a
        // unit from the pool, which the deck count alone would not reveal.
        const int freeBefore = GCUnitObjectPool::GetInstance().GetFreeCount();
        ASSERT_TRUE(Post(3073));
        const bool inDeck = slot >= 1 && slot <= 5;
        EXPECT_EQ(m_user->GetEnemyDeck()->GetHeroCount(), inDeck ? 1 : 0);
        EXPECT_EQ(GCUnitObjectPool::GetInstance().GetFreeCount(), freeBefore - (inDeck ? 1 : 0));
        EXPECT_EQ(game->GetGameType(), 4u);
    }
}

} // namespace
