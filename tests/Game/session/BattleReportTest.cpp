// The battle-result reports gathered from a stage state filled through its accessors, a deck of real heroes
// and master data written to a file, sent through the send path and read at the game-server peer on
// 127.0.0.1.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/BattleTally.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/protocol/PacketBytes.h"
#include "devworld/GameServerPeer.h"

namespace {

using MasterData::MasterDataWriter;
using TestSupport::GameServerPeer;
using ReportBytes = std::vector<uint8_t>;

// Where the statistics start inside the 4111-byte report body. Plain offsets into what
// SendDungeonReport returns count from the start of that body, while offsets into a packet's bytes
// also include the request's own fields in front of it.
constexpr size_t kStats = 136;
// The stage the fixture makes current. It is also the template of the plain tower floor, and
// kStage + 1 is the floor with a select box.
constexpr uint32_t kStage = 19005;

// Builds a little-endian number from its highest byte down: bytes 34 12 with width 2 give 0x12,
// then 0x1234. The checked at() throws on an offset past the end, so a short packet fails the test
// instead of reading stray memory. Width may be at most 8.
uint64_t ReportLe(const ReportBytes& bytes, size_t at, int width) {
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | bytes.at(at + static_cast<size_t>(i));
    }
    return value;
}
uint32_t ReportU32(const ReportBytes& bytes, size_t at) {
    return static_cast<uint32_t>(ReportLe(bytes, at, 4));
}
// Reads a text field of 64 bytes and stops at its first zero byte. Without a terminator it returns
// 64 characters. The offset is not checked, so the caller must leave 64 bytes behind it.
std::string ReportText(const ReportBytes& bytes, size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at),
                       strnlen(reinterpret_cast<const char*>(bytes.data() + at), 64));
}

// One deck hero: its template, stats, current HP and whether it has fallen.
struct HeroSetup {
    uint32_t templateID = 0;
    int32_t attack = 0;
    int32_t defence = 0;
    int32_t maxHP = 0;
    int16_t speed = 0;
    int16_t critical = 0;
    int16_t criticalDamage = 0;
    int32_t hp = 0;
    // Independent of hp: SetDeck turns it into action state 11, so a hero can be dead with HP
    // left, or alive at 0.
    bool dead = false;
};

// Loads the master data, then prepares the user, stage state and send mode in the process-wide
// singletons that the send path reads. Tests fill the deck with SetDeck, set counters on m_game,
// send, and compare the bytes the peer received. Sending a report resets the statistics, which
// lets one test send several cases in a row.
class BattleReportTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        MasterDataWriter w;
        // Active skills and their cool-downs: hero 501 (12, 5), 502 (7, none), 503 (3), 509 (9); hero 504
        // names a skill that is missing.
        MasterData::AddHero(w, 501).U32(269, 701).U32(273, 702);
        MasterData::AddHero(w, 502).U32(269, 703);
        MasterData::AddHero(w, 503).U32(269, 704);
        MasterData::AddHero(w, 504).U32(269, 799);
        MasterData::AddHero(w, 509).U32(269, 709);
        MasterData::AddHero(w, 505).U32(269, 705);
        // Cool-down 0x80000000 of skill 705 is printed as the signed -2147483648, the longest text
        // a 32-bit number can have. Hero 505 uses it to overfill a text row.
        const std::pair<uint32_t, uint32_t> cooldowns[] = {{701, 12}, {702, 5}, {703, 7},
                                                           {704, 3},  {709, 9}, {705, 0x80000000u}};
        for (const auto& [skill, cooldown] : cooldowns) {
            MasterData::AddSkill(w, skill).U32(91, cooldown);
        }
        // Formation 2 at level 3 (key 43): first values 2.9, -1.5; second values 0, -2, 4.5. Formation 3 at
        // level 3 (key 83): nothing above 0. Formation 4 has no template.
        w.Add(21).U32(0, 43).F32(8, 2.9f).F32(20, -1.5f).F32(24, -2.0f).F32(36, 4.5f);
        w.Add(21).U32(0, 83).F32(8, -1.0f).F32(12, 0.0f).F32(20, 0.0f);
        // Tower floors: a plain one and one that rewards select box 9.
        w.Add(2).U32(4, kStage);
        w.Add(2).U32(4, kStage + 1).U32(28, 9);
        // The writer's records must be complete before this call. A fatal failure here ends SetUp,
        // and the test body is then not run.
        ASSERT_TRUE(Load(w));

        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.SetGameSendMode(2);
        // The user has to be created before its pointer and that of the stage state are fetched
        // below.
        clients.CreateUser();
        clients.SetStageId(kStage);
        m_user = clients.GetUser();
        m_game = clients.GetStageState();
        m_user->SetCurrentDeckIndex(0);
        m_user->SetAutoBattle(1);
        m_user->SetBattleSpeed(2);
        // The index is the formation number less one, so these four cover formations 1 to 4.
        // Formation 4 therefore has a level although it has no template.
        for (int index = 0; index < 4; ++index) {
            m_user->SetFormationLevel(index, 3);
        }
        // Brings the report words to their start values, which are not all 0: words 5, 17, 19, 43
        // and 47 start at 10000.
        m_game->ResetReport();
        // Eight different bytes, so a wrong byte order or a shifted field shows up where the
        // reports carry this number in their last eight bytes.
        Game::GameManager::GetInstance().SetBattleSerial(0x1122334455667788ull);
        GCPacketParser::GetInstance().AllocateBuffers(8);
    }

    // Kept out of SetUp because the reconnect test needs its first send to happen without a
    // connection.
    void Connect() { ASSERT_TRUE(m_peer.Connect(GameNetClient::GetInstance())); }

    // Puts the heroes into slots 1.. of the current deck.
    void SetDeck(const std::vector<HeroSetup>& heroes, uint32_t formation) {
        // The heroes live in m_heroes, so the addresses handed to the deck stay valid after this
        // method returns. The array has six places and is not range-checked here; a longer list
        // would write past it.
        GCDeck* deck = m_user->GetCurrentDeck();
        deck->Reset();
        deck->SetFormation(formation);
        for (size_t i = 0; i < heroes.size(); ++i) {
            GCHero& hero = m_heroes[i];
            const HeroSetup& s = heroes[i];
            hero.Reset();
            hero.SetUID(1000 + i);
            hero.SetTemplateID(s.templateID);
            hero.SetBaseAttack(s.attack);
            hero.SetBaseDefence(s.defence);
            hero.SetBaseMaxHP(s.maxHP);
            hero.SetBaseAttackSpeed(s.speed);
            hero.SetBaseCritical(s.critical);
            hero.SetPassiveCriticalDamage(s.criticalDamage);
            hero.SetHP(s.hp);
            // State 11 is what takes a hero out of the living count. HP does not decide it: the
            // fallen hero of the statistics test has 7 HP and is still not counted.
            hero.SetActionState(s.dead ? 11 : 0);
            // Deck slots are numbered from 1, while the list and m_heroes start at 0. A failed
            // assertion leaves only this helper, and the calling test goes on.
            ASSERT_EQ(deck->AddHero(static_cast<int>(i) + 1, &hero), 1);
        }
    }

    // Sends the week-dungeon report (body at 18) and hands back the body as the server read it.
    ReportBytes SendDungeonReport(uint32_t seconds = 77) {
        // Counted before sending, so that the wait below is for this report and not for one from
        // an earlier call in the same test.
        const size_t before = m_peer.Count(3090);
        EXPECT_TRUE(GameNetClient::GetInstance().SendRequest3090(seconds));
        GameServerPeer::Packet got;
        EXPECT_TRUE(m_peer.WaitForPacket(3090, &got, before));
        // The body starts at 18 and has 4111 bytes, 4129 together. A method that returns a value
        // cannot use ASSERT, so a wrong size is recorded as a failure and a body of zeros is
        // returned, which callers can still index.
        EXPECT_EQ(got.bytes.size(), 4129u);
        return got.bytes.size() == 4129u ? ReportBytes(got.bytes.begin() + 18, got.bytes.begin() + 18 + 4111)
                                         : ReportBytes(4111, 0);
    }

    GameServerPeer m_peer;
    // This pointer and m_game refer to objects reached through the client manager; the fixture
    // does not own them.
    GCLocalUser* m_user = nullptr;
    GCGame* m_game = nullptr;
    std::array<GCHero, 6> m_heroes;
};

// Sends one dungeon report per deck and checks sums, largest values and cool-down rows. Dead
// heroes drop out of the living count but stay in the sums and largest values: with 502 dead,
// attack is still 100 + 300 + 200 = 600 and the largest is its 300.
TEST_F(BattleReportTest, TheDecksStatisticsAndTextRows) {
    Connect();
    struct Case {
        const char* name;
        std::vector<HeroSetup> deck;
        int reinforcement; // template of the reinforcement hero, 0 for none
        uint32_t living;
        std::array<uint32_t, 7> sums;    // attack, defence, max HP, speed, critical, critical damage, HP
        // The largest values never go below 1 in these cases, even when the heroes' stats are 0 or
        // negative.
        std::array<uint32_t, 6> largest; // attack .. critical damage
        // Holds the cool-down of each column's first active skill; the second row holds that of
        // the second skill. Hero 501 gives 12 here and 5 there, and a column without a hero or
        // skill gives 0.
        const char* cooldownRow1;
        const char* cooldownRow2;
    };
    const HeroSetup dead = {503, 0, 0, 0, 0, 0, 0, 0, true};
    HeroSetup fallen = dead;
    // A negative attack is added as it is, so the sum wraps to 0xFFFFFFFB, while the largest
    // attack stays 1.
    fallen.attack = -5;
    fallen.hp = 7;
    const Case cases[] = {
        {"five dead heroes",
         {dead, dead, fallen, dead, dead},
         0,
         0,
         {0xFFFFFFFBu, 0, 0, 0, 0, 0, 7},
         {1, 1, 1, 1, 1, 1},
         "3,3,3,3,3,0",
         "0,0,0,0,0,0"},
        {"three heroes",
         {{501, 100, 50, 900, 10, 20, 150, 800, false},
          {502, 300, 40, 700, 12, 5, 100, 0, true},
          {503, 200, 60, 800, 11, 30, 0, 500, false}},
         0,
         2,
         {600, 150, 2400, 33, 55, 250, 1300},
         {300, 60, 900, 12, 30, 150},
         "12,7,3,0,0,0",
         "5,0,0,0,0,0"},
        {"a reinforcement hero fills the sixth column only",
         {{501, 100, 50, 900, 10, 20, 150, 800, false},
          {502, 300, 40, 700, 12, 5, 100, 0, true},
          {503, 200, 60, 800, 11, 30, 0, 500, false}},
         509,
         2,
         {600, 150, 2400, 33, 55, 250, 1300},
         {300, 60, 900, 12, 30, 150},
         "12,7,3,0,0,9",
         "5,0,0,0,0,0"},
        {"templates or skills missing give 0",
         {{504, 1, 1, 1, 1, 1, 1, 1, false}, {999, 2, 2, 2, 2, 2, 2, 2}},
         0,
         2,
         {3, 3, 3, 3, 3, 3, 3},
         {2, 2, 2, 2, 2, 2},
         "0,0,0,0,0,0",
         "0,0,0,0,0,0"},
    };
    // Six numbers of eleven characters would need 71: the row is cut at 63 and its field keeps a terminator.
    const std::string widest = "-2147483648";
    // Five numbers with their commas take 60 characters, so the cut at 63 leaves "-21" of the
    // sixth. The string must outlive the case list, because Case keeps only a pointer to its
    // characters.
    const std::string cut =
        (widest + "," + widest + "," + widest + "," + widest + "," + widest + "," + widest).substr(0, 63);
    const HeroSetup wide = {505, 1, 1, 1, 1, 1, 1, 1, false};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Five deck heroes fill five columns and the reinforcement hero, also 505, fills the sixth.
    all.push_back({"six cool-downs of eleven characters",
                   {wide, wide, wide, wide, wide},
                   505,
                   5,
                   {5, 5, 5, 5, 5, 5, 5},
                   {1, 1, 1, 1, 1, 1},
                   cut.c_str(),
                   "0,0,0,0,0,0"});
    for (const Case& c : all) {
        SetDeck(c.deck, 2);
        GCHero reinforcement;
        reinforcement.SetTemplateID(static_cast<uint32_t>(c.reinforcement));
        // Large enough to show at once if the reinforcement hero were counted: the expected attack
        // sums and largest values stay the same with and without it.
        reinforcement.SetBaseAttack(100000);
        m_user->SetWildCardHero(c.reinforcement != 0 ? &reinforcement : nullptr);
        const ReportBytes body = SendDungeonReport();
        // The user holds a pointer to a hero that ends with this loop pass, so it must be cleared
        // before then. The report has already arrived by this point.
        m_user->SetWildCardHero(nullptr);
        EXPECT_EQ(ReportU32(body, kStats + 16), c.living) << c.name;
        // Six sums run from 20 to 40 and the six largest values follow from 44 to 64. The seventh
        // sum, current HP, lies apart from them and is sent twice.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(ReportU32(body, kStats + 20 + 4 * k), c.sums[k]) << c.name << " sum " << k;
            EXPECT_EQ(ReportU32(body, kStats + 44 + 4 * k), c.largest[k]) << c.name << " largest " << k;
        }
        EXPECT_EQ(ReportU32(body, kStats + 84), c.sums[6]) << c.name << ": current HP";
        EXPECT_EQ(ReportU32(body, kStats + 132), c.sums[6]) << c.name << ": current HP again";
        for (const size_t at : {176u, 240u, 304u, 504u}) {
            EXPECT_EQ(ReportText(body, kStats + at), "0,0,0,0,0,0") << c.name << " at " << at;
        }
        EXPECT_EQ(ReportText(body, kStats + 376), c.cooldownRow1) << c.name;
        // Byte 63 is the last of the 64-byte field; the second row begins right after it, at 440.
        EXPECT_EQ(body[kStats + 376 + 63], 0) << c.name << ": the field keeps its terminator";
        EXPECT_EQ(ReportText(body, kStats + 440), c.cooldownRow2) << c.name;
        EXPECT_EQ(ReportU32(body, kStats + 144), 1u) << c.name;
        EXPECT_EQ(ReportU32(body, 4107), 0xFFFFFFFFu) << c.name << ": the result marker";
    }
}

// Bonuses are cut to whole numbers, not rounded: 2.9 gives 2 and 4.5 gives 4. Negative values do
// not reduce them, since 2.9 - 1.5 would give 1. Without a template the formation and level are
// still sent, with both bonuses 0; without a formation the level is 0 too.
TEST_F(BattleReportTest, FormationBonusesFromTheTemplateOfTheDecksFormationAndLevel) {
    Connect();
    struct Case {
        const char* name;
        uint32_t formation;
        uint32_t level;
        // Listed in the order of the body: B is at 76 and A after it at 80.
        uint32_t bonusB;
        uint32_t bonusA;
    };
    const Case cases[] = {
        {"2.9 and -1.5 give A 2; B is the first second value above 0", 2, 3, 4, 2},
        {"nothing above 0", 3, 3, 0, 0},
        {"no template", 4, 3, 0, 0},
        {"no formation", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetDeck({{501, 1, 1, 1, 1, 1, 1, 1, false}}, c.formation);
        const ReportBytes body = SendDungeonReport();
        EXPECT_EQ(ReportU32(body, kStats + 68), c.formation) << c.name;
        EXPECT_EQ(ReportU32(body, kStats + 72), c.level) << c.name;
        EXPECT_EQ(ReportU32(body, kStats + 76), c.bonusB) << c.name;
        EXPECT_EQ(ReportU32(body, kStats + 80), c.bonusA) << c.name;
    }
}

// Each send puts the words back to their start values, so a case sets only the words it is about.
// This is why 17, 19, 43 and 47 read 10000 when the counter they depend on is not 0.
TEST_F(BattleReportTest, CountersAtTheirPlacesAndDependentCountersZeroed) {
    Connect();
    SetDeck({{501, 1, 1, 1, 1, 1, 1, 1, false}}, 2);
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint32_t>> words; // set after the reset (17, 19, 43, 47 start at 10000)
        std::vector<std::pair<size_t, uint32_t>> expected; // body offset, value
    };
    // Word numbers do not map to offsets at one fixed distance. Words 1 and 5 lie at 40 + 4k, 7
    // and 8 at 36 + 4k, and 10, 14, 17, 19 and 25 at 32 + 4k, because words 6 and 9 are sent near
    // the end of the body, at 4087 and 4083. The 77 at 20, 36 and 40 is the number of seconds
    // passed to the send.
    const Case cases[] = {
        {"counter 14 at 0 zeroes 17 and 19", {{14, 0}}, {{100, 0}, {108, 0}, {88, 0}}},
        {"counter 14 set keeps them", {{14, 4}}, {{88, 4}, {100, 10000}, {108, 10000}}},
        {"counter 49 at 0 zeroes 47", {{49, 0}}, {{kStats + 112, 0}, {kStats + 120, 0}}},
        {"counter 49 set keeps 47", {{49, 2}}, {{kStats + 112, 10000}, {kStats + 120, 2}}},
        {"counter 41 at 0 zeroes 43", {{41, 0}}, {{kStats + 96, 0}}},
        {"counter 41 set keeps 43", {{41, 1}}, {{kStats + 88, 1}, {kStats + 96, 10000}}},
        {"summary and statistics places",
         {{0, 90},   {1, 91},   {5, 95},   {7, 97},   {8, 98},   {10, 100}, {25, 125}, {26, 126}, {28, 128},
          {52, 152}, {53, 153}, {54, 154}, {60, 160}, {61, 161}, {62, 162}, {63, 163}, {64, 164}, {65, 165},
          {87, 187}, {88, 188}, {89, 189}, {91, 191}, {97, 197}, {9, 109},  {6, 106}},
         {{0, 0},
          {20, 77},
          {24, 0},
          {28, 0},
          {32, 90},
          {36, 77},
          {40, 77},
          {44, 91},
          {60, 95},
          {64, 97},
          {68, 98},
          {72, 100},
          {132, 125},
          {kStats + 4, 126},
          {kStats + 12, 128},
          {kStats + 136, 152},
          {kStats + 140, 153},
          {kStats + 148, 154},
          {kStats + 172, 160},
          {kStats + 368, 161},
          {kStats + 372, 162},
          {kStats + 568, 163},
          {kStats + 572, 164},
          {kStats + 576, 165},
          {kStats + 664, 187},
          {kStats + 668, 188},
          {kStats + 672, 189},
          {kStats + 676, 191},
          {kStats + 700, 197},
          {4083, 109},
          {4087, 106}}},
    };
    for (const Case& c : cases) {
        for (const auto& [k, value] : c.words) {
            m_game->SetReportWord(k, value);
        }
        const ReportBytes body = SendDungeonReport(77);
        for (const auto& [at, value] : c.expected) {
            EXPECT_EQ(ReportU32(body, at), value) << c.name << " at " << at;
        }
    }
}

// The revived-hero count the revive handler keeps is report word 27: the statistics carry it after word 26,
// and the report sent clears it with the other words.
TEST_F(BattleReportTest, RevivedHeroCountGoesWithTheStatistics) {
    Connect();
    SetDeck({{501, 1, 1, 1, 1, 1, 1, 1, false}}, 2);
    m_game->SetReportWord(26, 126);
    // Adds to the current count, as repeated revives would. The expected 2 below also shows that
    // the count starts at 0.
    m_game->SetHeroReviveCount(m_game->GetHeroReviveCount() + 2);
    const ReportBytes body = SendDungeonReport(77);
    EXPECT_EQ(ReportU32(body, kStats + 4), 126u);
    EXPECT_EQ(ReportU32(body, kStats + 8), 2u);
    EXPECT_EQ(m_game->GetHeroReviveCount(), 0u);
}

// Checks the 163 bytes in front of the body, the body's own fields, the eight bytes after it, and
// what the send clears. When the damage total is negative or larger than the number of entries,
// the first attack sample's damage is sent as 0xFFFFFFFF instead of 55.
TEST_F(BattleReportTest, StageReportHeaderTallyMarkAndResetAfterSending) {
    Connect();
    SetDeck({{501, 1, 1, 1, 1, 1, 1, 1, false}}, 2);
    struct Case {
        const char* name;
        std::function<void()> tally;
        // A step of -1 stands for none and is sent as 0.
        int32_t tutorialStep;
        bool marked;
    };
    const Case cases[] = {
        {"tally adds up", [] {}, -1, false},
        {"more damage than entries", [] { BattleTally::AddDamage(5); }, 3, true},
        {"entries cover the damage",
         [] {
             // Leaves a total of 1, which the entries cover. In the case before, a single call
             // adds 5, more than its one entry, and the report is marked.
             BattleTally::AddDamage(2);
             BattleTally::SubtractDamage(1);
         },
         -1, false},
        {"negative total", [] { BattleTally::AddDamage(-3); }, -1, true},
    };
    for (const Case& c : cases) {
        // Nothing is cleared between cases here: each starts from a total and count of 0 because
        // the previous send reset them, as the last checks of the loop confirm.
        c.tally();
        m_game->SetSideSlot(1, 2, 0xA1A2A3A4A5A6A7A8ull, 1);
        m_game->GetAttackSamples()[0].SetFinalDamage(55);
        m_game->SetDeckVerificationSum(0x0F0E0D0C0B0A0908ull);
        m_game->SetReportWord(0, 4);
        const size_t before = m_peer.Count(290);
        ASSERT_TRUE(GameNetClient::GetInstance().SendRequest290(m_game, 3, 95, c.tutorialStep)) << c.name;
        GameServerPeer::Packet got;
        ASSERT_TRUE(m_peer.WaitForPacket(290, &got, before)) << c.name;
        const ReportBytes& p = got.bytes;
        ASSERT_EQ(p.size(), 4282u) << c.name;
        EXPECT_TRUE(got.compressed) << c.name << ": reports are compressed in send mode 2";
        EXPECT_EQ(ReportU32(p, 6), kStage) << c.name;
        EXPECT_EQ(p[10], 0) << c.name;
        EXPECT_EQ(p[11], 1) << c.name;
        EXPECT_EQ(p[12], 2) << c.name;
        // A slot takes 9 bytes, an eight-byte number and one more byte, and a wave has five slots,
        // 45 bytes. Wave 1, slot 2 is thus at 13 + 45 + 18 = 76. Three waves end at 148, where the
        // tutorial step follows.
        EXPECT_EQ(ReportLe(p, 13 + 45 + 18, 8), 0xA1A2A3A4A5A6A7A8ull) << c.name << ": wave 1, slot 2";
        EXPECT_EQ(p[13 + 45 + 18 + 8], 1) << c.name;
        EXPECT_EQ(ReportU32(p, 148), c.tutorialStep == -1 ? 0u : 3u) << c.name;
        EXPECT_EQ(p[152], 1) << c.name;
        EXPECT_EQ(p[153], 3) << c.name;
        EXPECT_EQ(ReportU32(p, 154), 95u) << c.name;
        EXPECT_EQ(ReportU32(p, 158), 95u) << c.name;
        EXPECT_EQ(p[162], 0) << c.name;
        EXPECT_EQ(ReportU32(p, 163 + 20), 95u) << c.name << ": V is the play time";
        EXPECT_EQ(ReportU32(p, 163 + 24), 3u) << c.name << ": A the stars";
        // The date comes from the running clock, so only a lower limit for the year can be
        // checked.
        EXPECT_GE(ReportLe(p, 163 + 4, 2), 2020u) << c.name << ": the local date-time";
        EXPECT_EQ(ReportU32(p, 163 + 840 + 139), c.marked ? 0xFFFFFFFFu : 55u) << c.name;
        EXPECT_EQ(ReportLe(p, 163 + 4091, 8), 0x0F0E0D0C0B0A0908ull) << c.name;
        EXPECT_EQ(ReportU32(p, 163 + 4107), 0xFFFFFFFFu) << c.name;
        EXPECT_EQ(ReportLe(p, 4274, 8), 0x1122334455667788ull) << c.name;
        // The statistics start again for the next battle.
        EXPECT_EQ(m_game->GetReportWord(0), 0u) << c.name;
        // A reset is not a plain zero fill: this word goes back to 10000.
        EXPECT_EQ(m_game->GetReportWord(5), 10000u) << c.name;
        EXPECT_EQ(m_game->GetDeckVerificationSum(), 0u) << c.name;
        EXPECT_EQ(m_game->GetAttackSamples()[0].GetFinalDamage(), 0u) << c.name;
        EXPECT_EQ(BattleTally::GetDamageTotal(), 0) << c.name;
        EXPECT_EQ(BattleTally::GetCount(), 0u) << c.name;
    }
}

TEST_F(BattleReportTest, SiegeWavesKeepTheVerificationOnlyAfterAWonWave) {
    Connect();
    SetDeck({{501, 1, 1, 1, 1, 1, 1, 1, false}}, 2);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.SetSiegeValue(0x31323334);
    struct Case {
        uint8_t won;
        uint64_t after;
    };
    for (const Case& c : {Case{1, 0x5555666677778888ull}, Case{0, 0}}) {
        // Set again in each pass. Both passes start from the same sum, so the difference
        // afterwards comes from the won flag alone.
        m_game->SetDeckVerificationSum(0x5555666677778888ull);
        const size_t before = m_peer.Count(1375);
        ASSERT_TRUE(GameNetClient::GetInstance().SendRequest1375(2, c.won, 4321, 20110, 1, 40));
        GameServerPeer::Packet got;
        ASSERT_TRUE(m_peer.WaitForPacket(1375, &got, before));
        ReportBytes expected = PacketBytes::Header(4137, 1375);
        // The numbers are little-endian: 4321 is 0x10E1, sent as E1 10 00 00, and 20110 is 0x4E8E,
        // sent as 8E 4E 00 00.
        PacketBytes::Poke(expected, 6, {2, c.won, 0xE1, 0x10, 0, 0, 0x8E, 0x4E, 0, 0, 1, 40, 0, 0, 0, 0});
        PacketBytes::Poke(expected, 22, {0x34, 0x33, 0x32, 0x31});
        // Only the 26 bytes before the report body are compared, and bytes 4 and 5 are blanked so
        // they take no part.
        got.bytes.resize(26);
        got.bytes[4] = got.bytes[5] = 0;
        expected.resize(26);
        EXPECT_EQ(got.bytes, expected) << "won " << int(c.won);
        EXPECT_EQ(manager.GetSiegeDamage(), 4321u);
        EXPECT_EQ(m_game->GetDeckVerificationSum(), c.after) << "won " << int(c.won);
    }
}

TEST_F(BattleReportTest, ArenaReportWinBitPlayTimeAndResultState) {
    Connect();
    SetDeck({{501, 1, 1, 1, 1, 1, 1, 1, false}}, 2);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Only the lowest bit of the win value is sent: 2 gives 0 and 3 gives 1.
    for (const auto& [win, sent] : {std::pair<uint32_t, uint8_t>{2, 0}, {3, 1}, {1, 1}, {0, 0}}) {
        // Put back to 1 in each pass, so the 3 checked at the end is known to come from this send.
        manager.battleResultState = 1;
        const size_t before = m_peer.Count(1347);
        ASSERT_TRUE(GameNetClient::GetInstance().SendRequest1347(win, -2));
        GameServerPeer::Packet got;
        ASSERT_TRUE(m_peer.WaitForPacket(1347, &got, before));
        ASSERT_EQ(got.bytes.size(), 4133u);
        EXPECT_EQ(got.bytes[6], sent) << "win " << win;
        // -2 as a single byte in two's complement.
        EXPECT_EQ(got.bytes[7], 0xFE);
        EXPECT_EQ(ReportU32(got.bytes, 8), 0u) << "no current play: play time 0";
        EXPECT_EQ(ReportLe(got.bytes, 4125, 8), 0x1122334455667788ull);
        EXPECT_EQ(manager.battleResultState, 3u);
    }
}

TEST_F(BattleReportTest, TowerReportNeedsAPlainFloor) {
    Connect();
    SetDeck({{501, 1, 1, 1, 1, 1, 1, 1, false}}, 2);
    struct Case {
        const char* name;
        uint32_t stage;
        bool sent;
    };
    // The two refused floors come first and the plain floor last, so the one 340 counted after the
    // loop can only be from the plain floor.
    const Case cases[] = {{"no floor", 12345, false},
                          {"a floor with a select box", kStage + 1, false},
                          {"a plain floor", kStage, true}};
    for (const Case& c : cases) {
        GCClientManager::GetInstance().SetStageId(c.stage);
        m_game->SetReportWord(0, 6);
        EXPECT_EQ(GameNetClient::GetInstance().SendRequest340_2(50, 8), c.sent) << c.name;
        EXPECT_EQ(m_game->GetReportWord(0), c.sent ? 0u : 6u) << c.name << ": nothing reset unless sent";
    }
    GameServerPeer::Packet got;
    ASSERT_TRUE(m_peer.WaitForPacket(340, &got));
    EXPECT_EQ(m_peer.Count(340), 1u);
    // 31 bytes of request fields, the 4111-byte body and the eight-byte battle serial.
    ASSERT_EQ(got.bytes.size(), 4150u);
    EXPECT_EQ(ReportU32(got.bytes, 13), 8u);
    EXPECT_EQ(got.bytes[17], 1);
    EXPECT_EQ(ReportU32(got.bytes, 22), 0u);
    EXPECT_EQ(ReportU32(got.bytes, 26), 50u);
    EXPECT_EQ(ReportU32(got.bytes, 31 + 20), 50u);
    EXPECT_EQ(ReportLe(got.bytes, 31 + 4, 2), 0u) << "no date-time";
    EXPECT_EQ(ReportLe(got.bytes, 4142, 8), 0x1122334455667788ull);
}

TEST_F(BattleReportTest, AReportRefusedWhileDisconnectedGoesAgainAfterTheReconnect) {
    // No Connect before this, so the first send in each pass is refused and its packet is kept by
    // the client.
    SetDeck({{501, 1, 1, 1, 1, 1, 1, 1, false}}, 2);
    GameNetClient& client = GameNetClient::GetInstance();
    struct Case {
        uint32_t gameType;
        bool resent;
    };
    for (const Case& c : {Case{7, false}, Case{19, true}}) {
        m_game->SetReportWord(0, 8);
        m_game->SetGameType(c.gameType);
        ASSERT_FALSE(client.SendRequest290(m_game, 2, 60, -1));
        EXPECT_EQ(m_game->GetReportWord(0), 0u) << "a refused report resets the statistics too";
        ASSERT_EQ(client.GetSavedRequestLength(), 4282u);
        // An own copy, taken before the reconnect, to compare with what is sent again later.
        ReportBytes saved(client.GetSavedRequest(), client.GetSavedRequest() + 4282);
        m_game->SetGameType(c.gameType);
        // A new peer for each pass, so its packet counts start at 0 and a 290 from another pass
        // cannot be mistaken for this one.
        GameServerPeer peer;
        ASSERT_TRUE(peer.Connect(client));
        const ReportBytes answer = GameServerPeer::ZeroRecord(200);
        GCPacketParser::GetInstance().OnPacket200(GPPacketView(answer.data(), answer.size()));
        if (!c.resent) {
            // A missing packet cannot be waited for. The heartbeat is sent after the answer was
            // handled, so once it has arrived, a 290 sent before it would have been counted too.
            ASSERT_TRUE(client.SendHeartbeat());
            ASSERT_TRUE(peer.WaitForPacket(10));
            EXPECT_EQ(peer.Count(290), 0u) << "game type " << c.gameType;
        } else {
            GameServerPeer::Packet got;
            ASSERT_TRUE(peer.WaitForPacket(290, &got));
            EXPECT_TRUE(got.compressed);
            ASSERT_EQ(got.bytes.size(), 4282u);
            EXPECT_EQ(got.bytes[162], 1) << "marked as a repeat";
            // The repeat mark is the one intended difference, so it is undone before comparing.
            // Bytes 4 and 5 are left out on both sides.
            got.bytes[162] = 0;
            got.bytes[4] = got.bytes[5] = 0;
            saved[4] = saved[5] = 0;
            EXPECT_TRUE(got.bytes == saved) << "the retained copy opens to the same bytes";
        }
        // The client is shared by the whole process. The next pass needs it disconnected and
        // without a kept request, or its first send would not start from the same state.
        client.Disconnect(true);
        client.ClearSavedRequest();
    }
}

} // namespace
