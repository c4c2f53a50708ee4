// The battle-result reports: the stage, tower, week-dungeon, arena and siege reports gather the battle's
// statistics into one report body; the tower's hero selection and the raid send the header alone.
//
// The report body's 64-bit value at 4099 is the FNV-1a hash (64-bit) of the body's first 4099 bytes, so
// the server can tell a report that was changed on the way from one that was not.
#include <cmath>
#include <cstdio>
#include <limits>

#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/arena/GPPacket1347.h"
#include "Game/protocol/battle/GPPacket290.h"
#include "Game/protocol/battle/GPPacket3090.h"
#include "Game/protocol/battle/GPPacket340.h"
#include "Game/protocol/core/GPBattleReport.h"
#include "Game/protocol/raid/GPPacket3411.h"
#include "Game/protocol/siege/GPPacket1375.h"
#include "Game/protocol/siege/GPPacket380.h"
#include "Game/session/BattleTally.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"

namespace {

// A deck hero in this action state is left out of the living count, but its stats and HP still go
// into the sums.
constexpr uint32_t kReportDeadState = 11;
constexpr int kReportHeroes = 6;
constexpr int kReportRows = 3;
// Formation records are keyed as one run of numbers: index times 40 plus level, with the index
// counted from 0.
constexpr int kFormationLevelsPerFormation = 40;
constexpr int kFormationSlots = 5;
// Stored in the manager's battleResultState once SendRequest1347 has tried to send, whatever the
// send returned.
constexpr int kArenaReportedState = 3;
constexpr uint32_t kReportNoTutorialStep = 0xFFFFFFFFu;

// What differs between the senders of a filled report: the play time V, A, and whether the summary
// carries the local date-time.
struct ReportSender {
    // Written three times into the summary, at value indexes 0, 4 and 5.
    uint32_t v = 0;
    // Goes to summary index 1. The stage report puts its stars here; the other senders pass 0.
    uint32_t a = 0;
    // Set by the stage and arena reports. With false, SetStartTime is not called and the field
    // stays as the summary's constructor left it.
    bool localTime = false;
    // The stage report marks its first turn sample when the battle's damage tally does not add up.
    bool markTally = false;
};

// Shorthand for the stage state's numbered counters. The numbers fix which counter lands in which
// report field, so they must match the ones the battle code writes.
uint32_t ReportWord(const GCGame& game, int k) {
    return game.GetReportWord(k);
}

// Float to int toward zero; values beyond the int range are held at its ends (NaN as 0).
int32_t ReportTruncate(float value) {
    // NaN is the one value that does not equal itself, so this test catches it before the cast,
    // which would be undefined for it.
    if (!(value == value)) {
        return 0;
    }
    // The literal rounds to 2147483648.0f, since float cannot hold 2147483647. With >= the test
    // therefore stops the first value that would overflow the cast; the next float below it,
    // 2147483520, still fits.
    if (value >= 2147483647.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    // In range, the fraction is dropped: 7.9 gives 7 and -7.9 gives -7.
    return static_cast<int32_t>(value);
}

// The cool-down of a skill template, 0 when it is missing.
int32_t ReportSkillCooldown(const GPMDBManager& mdb, uint32_t skillID) {
    // A skill ID without a template is not an error here; the column simply reports a cool-down of
    // 0.
    const GPMDBSkillTemplate* skill = mdb.FindSkillTemplate(skillID);
    return skill != nullptr ? static_cast<int32_t>(skill->GetCooldown()) : 0;
}

// Column `column` of the value and cool-down tables from one report hero.
void ReportHeroColumn(const GPMoveObject* hero, int column, int32_t values[kReportRows][kReportHeroes],
                      int32_t cooldowns[kReportRows][kReportHeroes]) {
    // The column must lie in 0 to 5. Deck slots are used directly as columns, so
    // GPDeck::kSlotCount must not exceed kReportHeroes.
    values[0][column] = static_cast<int32_t>(hero->GetResultValue1());
    values[1][column] = static_cast<int32_t>(hero->GetResultValue2());
    values[2][column] = static_cast<int32_t>(hero->GetResultValue3());
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    // Only rows 0 and 1 of the cool-down table are filled, from the two active skills; row 2 keeps
    // its 0. If the hero template is missing, the column's cool-downs stay as they were before the
    // call.
    if (const GPMDBHeroTemplateS* hero_template = mdb.FindHeroTemplate(hero->GetTemplateID())) {
        cooldowns[0][column] = ReportSkillCooldown(mdb, hero_template->GetActiveSkillID1());
        cooldowns[1][column] = ReportSkillCooldown(mdb, hero_template->GetActiveSkillID2());
    }
}

// One text row, bounded by its 64-byte field: at most 63 characters and the terminator.
void ReportRowText(GPBattleReportStats& stats, int group, int row, const int32_t values[kReportHeroes]) {
    char text[GPBattleReportStats::kStatusWidth];
    // Six int32 values can need 71 characters (six times 11 plus five commas). snprintf then cuts
    // the tail and still writes the terminator, so the text never runs past the buffer.
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d", values[0], values[1], values[2], values[3],
                  values[4], values[5]);
    stats.SetHeroStatus(group, row, text);
}

// The formation bonuses: the first value above 0 among the template's five slots, A from the first of each
// slot's values and B from the second.
void ReportFormationBonuses(const GPMDBFormationTemplate* formation, float* bonusA, float* bonusB) {
    *bonusA = 0.0f;
    *bonusB = 0.0f;
    // A missing formation record leaves both bonuses at 0, which the caller reports as such.
    if (formation == nullptr) {
        return;
    }
    // Slots count from 1. The loop condition ends the search once a positive value is stored:
    // bonuses of 0, 0, 12.5, 20 and 0 give 12.5, not the largest or the sum.
    for (int slot = 1; slot <= kFormationSlots && *bonusA <= 0.0f; ++slot) {
        const float value = formation->GetAttackBonus(slot);
        if (value > 0.0f) {
            *bonusA = value;
        }
    }
    // This is a search of its own, so B may come from a different slot than A.
    for (int slot = 1; slot <= kFormationSlots && *bonusB <= 0.0f; ++slot) {
        const float value = formation->GetDefenseBonus(slot);
        if (value > 0.0f) {
            *bonusB = value;
        }
    }
}

// The byte is mixed in before the multiplication, which is what makes this FNV-1a and not FNV-1.
// The product wraps modulo 2^64 by design. With n of 0 the starting value comes back unchanged.
uint64_t ReportHash(const uint8_t* bytes, size_t n) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < n; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    }
    return hash;
}

// Writes 29 values, indexes 0 to 28, with one running index, so the order of the three loops is
// the record's layout. Adding, removing or moving an entry shifts each value after it.
void FillReportSummary(const GCGame& game, const ReportSender& sender, GPBattleReportSummary& head) {
    head.SetFirstValue(0);
    if (sender.localTime) {
        GPDateTime now;
        now.SetNow();
        head.SetStartTime(now);
    }
    int i = 0;
    // Indexes 0 to 5: V, A, a fixed 0, word 0, then V twice more.
    for (const uint32_t value : {sender.v, sender.a, 0u, ReportWord(game, 0), sender.v, sender.v}) {
        head.SetValue(i++, value);
    }
    // Word 6 is skipped here, and word 9 between this loop and the next. GatherReport passes those
    // two to the report body itself.
    for (const int k : {1, 2, 3, 4, 5, 7, 8}) {
        head.SetValue(i++, ReportWord(game, k));
    }
    // Words 10 to 25 land at indexes 13 to 28, so word 14 is at 17 and the words that depend on
    // it, 17 and 19, are at 20 and 22.
    for (int k = 10; k <= 25; ++k) {
        head.SetValue(i++, ReportWord(game, k));
    }
}

// Walks the current deck once to build totals, maxima and the per-hero tables, then writes them
// together with the stage counters. It also changes the stage state: word 43 may be zeroed, and
// the wild card report is cleared at the end.
void FillReportStatistics(GCGame& game, GCLocalUser& user, GPBattleReportStats& stats) {
    int32_t values[kReportRows][kReportHeroes] = {};
    int32_t cooldowns[kReportRows][kReportHeroes] = {};
    uint32_t living = 0;
    // Entries 0 to 5 follow the order of the stat array below; entry 6 adds up the current HP.
    uint32_t sums[7] = {};
    // The maxima start at 1, so an empty or missing deck reports 1 for each of them while its sums
    // are 0.
    int32_t largest[6] = {1, 1, 1, 1, 1, 1};
    const GCDeck* deck = user.GetCurrentDeck();
    for (int s = 0; deck != nullptr && s < GPDeck::kSlotCount; ++s) {
        const GPMoveObject* hero = deck->GetHero(s);
        // An empty slot adds nothing, and its column in both tables stays 0. Later heroes keep
        // their own slot number as column; they do not move up.
        if (hero == nullptr) {
            continue;
        }
        // This order decides the order of both the sums and the maxima in the report.
        const int32_t stat[6] = {hero->GetAttack(),      hero->GetDefence(),  hero->GetMaxHP(),
                                 hero->GetAttackSpeed(), hero->GetCritical(), hero->GetCriticalDamage()};
        for (int k = 0; k < 6; ++k) {
            // Adding as unsigned makes an overflowing total wrap, where a signed sum would be
            // undefined.
            sums[k] += static_cast<uint32_t>(stat[k]);
            if (stat[k] > largest[k]) {
                largest[k] = stat[k];
            }
        }
        sums[6] += static_cast<uint32_t>(hero->GetHP());
        if (hero->GetActionState() != kReportDeadState) {
            ++living;
        }
        ReportHeroColumn(hero, s, values, cooldowns);
    }
    // The wild card hero takes the last column, 5, and is written after the deck loop. It counts
    // in the tables alone, not in the living count, the sums or the maxima.
    if (const GPMoveObject* reinforcement = user.GetWildCardHero()) {
        ReportHeroColumn(reinforcement, kReportHeroes - 1, values, cooldowns);
    }

    // Without a current deck the formation fields stay 0.
    uint32_t formation = 0;
    // The level is reported even when no formation record is found for it; only the bonuses fall
    // back to 0.
    int32_t formationLevel = 0;
    float bonusA = 0.0f;
    float bonusB = 0.0f;
    // Formation numbers start at 1, and 0 means none is set, so the index for the level and the
    // key is one less.
    if (deck != nullptr && deck->GetFormation() >= 1) {
        formation = deck->GetFormation();
        const int index = static_cast<int>(formation) - 1;
        formationLevel = user.GetFormationLevel(index);
        // Formation 3 at level 7 gives 2 * 40 + 7 = 87. The 64-bit type keeps the product from
        // overflowing and lets a negative key show up as negative.
        const int64_t key = static_cast<int64_t>(index) * kFormationLevelsPerFormation + formationLevel;
        // The lookup takes an unsigned key. A key outside that range is treated as not found, so
        // it cannot turn into another record's number through the cast: formation 1 at level -1
        // gives key -1 and no record.
        const GPMDBFormationTemplate* found =
            key >= 0 && key <= std::numeric_limits<uint32_t>::max()
                ? GPMDBManager::GetInstance().FindFormationTemplate(static_cast<uint32_t>(key))
                : nullptr;
        ReportFormationBonuses(found, &bonusA, &bonusB);
    }

    // Word 43 has no meaning while word 41 is 0. This must run before the loop over words 41 to 51
    // copies both into the report.
    if (game.GetReportWord(41) == 0) {
        game.SetReportWord(43, 0);
    }
    // From here one running index fills values 0 to 42. The sequence of the SetValue calls is the
    // layout, so their order must not change.
    int i = 0;
    for (const int k : {26, 27, 28}) {
        stats.SetValue(i++, ReportWord(game, k));
    }
    stats.SetValue(i++, living);
    for (int k = 0; k < 6; ++k) {
        stats.SetValue(i++, sums[k]);
    }
    for (int k = 0; k < 6; ++k) {
        stats.SetValue(i++, static_cast<uint32_t>(largest[k]));
    }
    stats.SetValue(i++, formation);
    stats.SetValue(i++, static_cast<uint32_t>(formationLevel));
    // B goes before A, the reverse of the order in which they are searched. Fractions are dropped:
    // a bonus of 12.7 is reported as 12.
    stats.SetValue(i++, static_cast<uint32_t>(ReportTruncate(bonusB)));
    stats.SetValue(i++, static_cast<uint32_t>(ReportTruncate(bonusA)));
    stats.SetValue(i++, sums[6]);
    // Words 41 to 51 take indexes 21 to 31.
    for (int k = 41; k <= 51; ++k) {
        stats.SetValue(i++, ReportWord(game, k));
    }
    // The HP sum is sent a second time, at index 32; its first copy is at index 20.
    stats.SetValue(i++, sums[6]);
    stats.SetValue(i++, ReportWord(game, 52));
    stats.SetValue(i++, ReportWord(game, 53));
    // A fixed 1 at index 35 holds the place between words 53 and 54.
    stats.SetValue(i++, 1);
    for (int k = 54; k <= 60; ++k) {
        stats.SetValue(i++, ReportWord(game, k));
    }
    stats.SetGroupValue(0, 0, ReportWord(game, 61));
    stats.SetGroupValue(0, 1, ReportWord(game, 62));
    stats.SetGroupValue(1, 0, ReportWord(game, 63));
    stats.SetGroupValue(1, 1, ReportWord(game, 64));
    // Group 0 holds the heroes' result values and group 1 their cool-downs, three rows each with
    // one number per hero column.
    for (int row = 0; row < kReportRows; ++row) {
        ReportRowText(stats, 0, row, values[row]);
        ReportRowText(stats, 1, row, cooldowns[row]);
    }
    for (int kind = 0; kind < GPBattleReportStats::kCountCount; ++kind) {
        stats.SetCount(kind, game.GetCountByKind(kind));
    }
    stats.SetClosingValue(0, ReportWord(game, 88));
    stats.SetClosingValue(1, ReportWord(game, 89));
    // Word 90 is not reported. The offset of 89 closes the gap: word 91 goes to closing value 2
    // and word 97 to closing value 8.
    for (int k = 91; k <= 97; ++k) {
        stats.SetClosingValue(k - 89, ReportWord(game, k));
    }
    // The wild card counts for this report only.
    game.ClearWildCardReport();
}

// Gathers the report body of a filled report from the stage state and the user.
void GatherReport(GCGame& game, GCLocalUser& user, const ReportSender& sender, GPBattleReport& report) {
    // Dependent counters mean nothing while the counter they depend on is 0; the stage state keeps the zeros.
    if (game.GetReportWord(14) == 0) {
        // Both zeros must be in place before FillReportSummary reads words 17 and 19.
        game.SetReportWord(17, 0);
        game.SetReportWord(19, 0);
    }
    // The same rule for word 47, which FillReportStatistics reads later as part of the run from 41
    // to 51.
    if (game.GetReportWord(49) == 0) {
        game.SetReportWord(47, 0);
    }
    GPBattleReportSummary head;
    FillReportSummary(game, sender, head);
    GPBattleReportStats stats;
    FillReportStatistics(game, user, stats);

    if (sender.markTally) {
        // The tally does not add up when the total is negative or larger than the count. A count
        // of 900 with a total of 1000 marks the sample; 1000 with 1000 does not. The count is
        // widened to 64 bits so that the comparison is signed.
        const int32_t total = BattleTally::GetDamageTotal();
        if (total < 0 || static_cast<int64_t>(BattleTally::GetCount()) < total) {
            // The mark goes into the stage state's own first sample, so it has to be set before
            // the samples are handed to the report below.
            game.GetAttackSamples()[0].SetFinalDamage(0xFFFFFFFFu);
        }
    }

    // The first Set supplies the blocks with 0 in the hash's place. The casts copy nothing and
    // check nothing: the stage state's arrays must have exactly the memory layout of the report's
    // types.
    report.Set(
        &head, &stats, reinterpret_cast<const GPBattleReport::AttackSamples*>(game.GetAttackSamples()),
        reinterpret_cast<const GPBattleReport::DamageSamples*>(game.GetDamageSamples()),
        reinterpret_cast<const GPBattleReport::HealSamples*>(game.GetHealSamples()), game.GetRateStats(),
        reinterpret_cast<const GPBattleReport::TimedEntries*>(game.GetTimedEntries()),
        reinterpret_cast<const GPBattleReport::ActionEntries*>(game.GetActionEntries()), ReportWord(game, 9),
        ReportWord(game, 6), game.GetDeckVerificationSum(), 0, static_cast<uint32_t>(game.GetResultMarker()));
    // The hash can be taken only after the first Set, because it covers the filled bytes. It ends
    // right before its own field, so storing it does not change what was hashed.
    const uint64_t hash = ReportHash(report.GetBytes(), 4099);
    // The second Set repeats the same scalar values and differs in the hash and in passing no
    // blocks. A scalar changed in one call must be changed in the other too.
    report.Set(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ReportWord(game, 9),
               ReportWord(game, 6), game.GetDeckVerificationSum(), hash,
               static_cast<uint32_t>(game.GetResultMarker()));
}

// The next battle starts from the reset statistics, whether or not the report went out.
void ResetAfterReport(GCGame& game) {
    // The stage state and the battle tally are separate stores and must be reset together, or the
    // next report would mix two battles. Callers do this after sending.
    game.ResetReport();
    BattleTally::Reset();
}

uint32_t ReportTutorialStep(int32_t step) {
    // A step of -1 becomes 0, and 5 stays 5. The comparison is made on the unsigned form, in which
    // -1 is 0xFFFFFFFF.
    return static_cast<uint32_t>(step) == kReportNoTutorialStep ? 0 : static_cast<uint32_t>(step);
}

// A template because the size comes from the concrete packet type. Any non-zero result of
// SendPacket counts as sent.
template <class Packet> bool SendReportRecord(GameNetClient& client, Packet& packet) {
    return client.SendPacket(&packet, packet.GetSize()) != 0;
}

} // namespace

// Works on the stage state it is given, while the other filled reports take theirs from the client
// manager. If it returns early, nothing is gathered and the statistics are not reset.
bool GameNetClient::SendRequest290(GCGame* stageState, uint32_t stars, uint32_t playSeconds,
                                   int32_t tutorialStep) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (stageState == nullptr || user == nullptr) {
        return false;
    }
    GPBattleReport report;
    // Play time is V and the stars are A. This is the one sender that asks for the tally mark.
    GatherReport(*stageState, *user, {playSeconds, stars, true, true}, report);
    GPPacket290 packet;
    packet.Set(stageState->GetStageID(), user->GetCurrentDeckIndex(), user->GetAutoBattle(),
               user->GetBattleSpeed(), static_cast<int32_t>(ReportTutorialStep(tutorialStep)), &report,
               Game::GameManager::GetInstance().GetBattleSerial());
    for (int w = 0; w < GPPacket290::kGroups; ++w) {
        for (int s = 0; s < GPPacket290::kSlots; ++s) {
            // Side slots the stage state does not have are skipped, and the packet's entry stays
            // as constructed.
            if (const GCGame::SideSlot* slot = stageState->GetSideSlot(w, s)) {
                packet.SetSideSlot(w, s, slot->value, slot->flag);
            }
        }
    }
    // The stars travel here as 8 bits, while the report's summary carries the full 32-bit value.
    packet.SetEntryValues(static_cast<uint8_t>(stars), playSeconds);
    const bool sent = SendReportRecord(*this, packet);
    ResetAfterReport(*stageState);
    return sent;
}

// Sends the tower result with a filled report. It uses the same packet type as SendRequest340,
// which sends an empty body.
bool GameNetClient::SendRequest340_2(uint32_t playSeconds, int32_t tutorialStep) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (user == nullptr || game == nullptr) {
        return false;
    }
    const GPMDBLimitlessTowerFloor* floor =
        GPMDBManager::GetInstance().FindLimitlessTowerFloor(game->GetStageID());
    if (floor == nullptr) {
        return false;
    }
    // False here does not mean that a send failed. Nothing has been gathered or reset yet, so the
    // battle's statistics are still there for a later report.
    if (floor->GetSelectBoxID() >= 1) {
        // The floor's reward is chosen first; the report waits for that choice.
        Game::GameManager::GetInstance().OpenSelectBoxPopup(static_cast<int>(floor->GetSelectBoxID()));
        return false;
    }
    GPBattleReport report;
    GatherReport(*game, *user, {playSeconds, 0, false, false}, report);
    GPPacket340 packet;
    // The 0 and the play time fill the two places that SendRequest340 uses for value1 and value2.
    packet.Set(game->GetStageID(), user->GetCurrentDeckIndex(), user->GetAutoBattle(), user->GetBattleSpeed(),
               ReportTutorialStep(tutorialStep), 0, playSeconds, &report,
               Game::GameManager::GetInstance().GetBattleSerial());
    const bool sent = SendReportRecord(*this, packet);
    ResetAfterReport(*game);
    return sent;
}

// Needs neither a user nor a stage state: without a user the deck index, auto-battle and speed go
// out as 0. The statistics are not read or reset.
bool GameNetClient::SendRequest340(uint32_t value1, uint32_t value2) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    const GPBattleReport empty;
    GPPacket340 packet;
    packet.Set(clients.GetStageId(), user != nullptr ? user->GetCurrentDeckIndex() : 0,
               user != nullptr ? user->GetAutoBattle() : 0, user != nullptr ? user->GetBattleSpeed() : 0, 0,
               value1, value2, &empty, Game::GameManager::GetInstance().GetBattleSerial());
    return SendReportRecord(*this, packet);
}

// Follows the same gather, send and reset order as the other filled reports, but its packet takes
// no tutorial step and no battle serial.
bool GameNetClient::SendRequest3090(uint32_t playSeconds) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (user == nullptr || game == nullptr) {
        return false;
    }
    GPBattleReport report;
    GatherReport(*game, *user, {playSeconds, 0, false, false}, report);
    GPPacket3090 packet;
    packet.Set(game->GetStageID(), user->GetCurrentDeckIndex(), user->GetAutoBattle(), user->GetBattleSpeed(),
               playSeconds, &report);
    const bool sent = SendReportRecord(*this, packet);
    ResetAfterReport(*game);
    return sent;
}

bool GameNetClient::SendRequest1347(uint32_t win, int8_t resultValue) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (user == nullptr || game == nullptr) {
        return false;
    }
    // Without a current play there is no play time: 0 goes out.
    uint32_t playSeconds = 0;
    // The reference itself is valid even with no play running; it is the pointer inside that may
    // be null.
    Engine::PointerTo<Game::BaseGamePlay>& play = Game::PlayModuleManager::GetInstance().GetCurrentPlay();
    if (play.Get() != nullptr) {
        const double seconds = play->GetPlayTime();
        // Converting a double outside the uint32 range is undefined, so such values become 0. NaN
        // fails both comparisons and gives 0 as well; 93.8 gives 93.
        playSeconds = seconds > 0.0 && seconds < 4294967295.0 ? static_cast<uint32_t>(seconds) : 0;
    }
    GPBattleReport report;
    GatherReport(*game, *user, {playSeconds, 0, true, false}, report);
    GPPacket1347 packet;
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Only the lowest bit of win counts: 1 and 3 are sent as 1, 0 and 2 as 0.
    packet.Set(static_cast<uint8_t>(win & 1u), static_cast<uint8_t>(resultValue), playSeconds,
               user->GetCurrentDeckIndex(), &report, manager.GetBattleSerial());
    const bool sent = SendReportRecord(*this, packet);
    // Set even when the send failed, but not when the method returned early for lack of a user or
    // stage state.
    manager.battleResultState = kArenaReportedState;
    ResetAfterReport(*game);
    return sent;
}

bool GameNetClient::SendRequest1375(int8_t waveIndex, uint8_t won, uint32_t damage, uint32_t stageId,
                                    int8_t deckIndex, uint32_t playSeconds) {
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Stored before the checks, so the manager keeps the damage even if no report can be made.
    manager.SetSiegeDamage(damage);
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (user == nullptr || game == nullptr) {
        return false;
    }
    GPBattleReport report;
    GatherReport(*game, *user, {playSeconds, 0, false, false}, report);
    GPPacket1375 packet;
    packet.Set(static_cast<uint8_t>(waveIndex), won, damage, stageId, static_cast<uint8_t>(deckIndex),
               playSeconds, manager.GetSiegeValue(), &report);
    const bool sent = SendReportRecord(*this, packet);
    // Read before the reset so that it can be written back after a won wave. After a lost wave it
    // is not restored.
    const uint64_t verification = game->GetDeckVerificationSum();
    ResetAfterReport(*game);
    // The next wave fights with the same deck, so its report carries the same verification value.
    if (won != 0) {
        game->SetDeckVerificationSum(verification);
    }
    return sent;
}

// Takes its data from the raid state, the manager and the tally, and sends an empty report body.
// It does not reset the tally, and a missing user gives zeros, not a failure.
bool GameNetClient::SendRequest3411() {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    const GCPacketParser::RaidBattleState& raid = GCPacketParser::GetInstance().GetRaidBattle();
    const GPBattleReport empty;
    GPPacket3411 packet;
    const Game::GameManager& manager = Game::GameManager::GetInstance();
    packet.Set(raid.raidID, manager.GetRaidTargetKey(), manager.GetBattleSerial(), clients.GetStageId(),
               user != nullptr ? user->GetCurrentDeckIndex() : 0, user != nullptr ? user->GetAutoBattle() : 0,
               user != nullptr ? user->GetBattleSpeed() : 0,
               static_cast<uint32_t>(BattleTally::GetDamageTotal()), &empty);
    return SendReportRecord(*this, packet);
}

bool GameNetClient::SendRequest380() {
    // The siege results went out wave by wave with 1375; this record is made and dropped.
    GPPacket380 packet;
    (void)packet;
    // The result is false on each call, so a caller cannot take it as the sign of a connection
    // problem.
    return false;
}
