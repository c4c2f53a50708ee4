// The wave packets the battle sync posts to itself: a wave's enemies spawned from the record the start
// answer kept, and a wave's end (the next wave readied, or the battle closed after the last one).
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"

namespace {

// Both sides look up their places under this kind: enemies read the coordinates from index 5 on,
// the player's heroes from index 0.
constexpr int kWaveFormationKind = 2;
// Added to X for enemies only; WaveRehomeHeroes puts the heroes at the wave offset without it.
constexpr float kWaveEnemyShift = 12.0f;
// The two game types this code sets: 4 once a wave's enemies are spawned, 16 as soon as a wave
// ends.
constexpr uint32_t kWaveFighting = 4;
constexpr uint32_t kWaveEnded = 16;
constexpr uint32_t kWaveSpawnAction = 1;
// Milliseconds on the game clock: a wave spawned at 50000 gives its units a ready time of 51000.
constexpr uint32_t kWaveReadyDelay = 1000;
constexpr uint32_t kWaveFallen = 11;
// Both ends belong to the range, so 10998 is still scaled and 10999 is not.
constexpr uint32_t kWaveTowerFirst = 10001;
constexpr uint32_t kWaveTowerLast = 10998;
constexpr uint32_t kWaveMarkFirst = 10095;
constexpr uint32_t kWaveMarkLast = 10100;
constexpr int kWaveMarkEffect = 526;
// One key per mark, counted up from here. With at most three marks the highest is 0x7FFFFFF2,
// which still fits a signed 32-bit int.
constexpr int kWaveMarkKey = 0x7FFFFFF0;

// Selects what the shared spawn and end templates do differently: scaling, skill triggers, drop
// kinds, how the wave index advances and whether the heroes are rehomed. WeekDungeon and Siege use
// the same record type, so the template argument alone could not tell them apart.
enum class WaveMode { Stage, Tower, WeekDungeon, Siege };

// Filled once per wave by WaveSpawn and applied alike to each of its units; the scale leaves 1
// only in tower mode.
struct WaveSpawnRules {
    float scale = 1.0f;
    bool registerTriggers = true;
    // 0 for every unit; the stage's last wave gives its carrier the boss drop kind.
    bool setDropKind = true;
};

Game::BattleActorRef WaveRef(GPMoveObject* unit) {
    return Game::BattleActorRef{unit, nullptr};
}

// The limitless tower weakens its floors for a player who has tried often: 5 % less per ten tries, no
// lower than just below 55 %.
float WaveTowerScale(uint32_t stageID, uint32_t tryCount) {
    if (stageID < kWaveTowerFirst || stageID > kWaveTowerLast) {
        return 1.0f;
    }
    // Widened to signed 64 bits so that a count of 0 gives -1, which divides to 0 and keeps full
    // strength, instead of wrapping to a huge number and the lowest scale. The division drops the
    // remainder: counts 1 to 10 give 1.0, 11 gives 0.95, 100 gives 0.55, and from 101 on the fixed
    // floor applies.
    const int64_t tries = static_cast<int64_t>(tryCount) - 1;
    if (tries > 99) {
        return 0.54999995f;
    }
    return static_cast<float>(1.0 - 0.05 * static_cast<double>(tries / 10));
}

// The conversion truncates, so adding 0.5 first rounds to the nearest integer: 7 at scale 0.95 is
// 6.65, which gives 6 unrounded and 7 rounded. The product is a float, so values above 16777216
// may lose their lowest digits even at scale 1.
int32_t WaveScaled(uint32_t value, float scale, bool rounded) {
    const float product = static_cast<float>(value) * scale + (rounded ? 0.5f : 0.0f);
    // A value beyond the unit's 32-bit stats is held at their limit rather than converted out of range.
    if (product >= 2147483647.0f) {
        // As a float the limit tested above is 2147483648, so each smaller float converts within
        // range.
        return INT32_MAX;
    }
    return static_cast<int32_t>(product);
}

// One enemy of a wave record made, placed and shown; null when it was skipped.
GCUnitObject* WaveSpawnUnit(const GPPacketDataSpawn* entry, GCGame* game, GPDeck* enemies,
                            const WaveSpawnRules& rules, uint32_t now) {
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(entry->GetHeroTemplateID());
    const int slot = static_cast<int>(entry->GetSlot());
    // A slot outside the deck would place the unit beyond the formation's ten coordinates.
    if (heroTemplate == nullptr || slot < 1 || slot > GPDeck::kSlotCount) {
        return nullptr;
    }
    GCUnitObjectPool& pool = GCUnitObjectPool::GetInstance();
    GCUnitObject* unit = pool.Acquire(true);
    if (unit == nullptr) {
        return nullptr;
    }
    unit->SetUID(GCClientManager::GetInstance().NextObjectSerial64());
    if (!pool.Add(unit, true)) {
        // The pool did not take the unit, so it is handed back here; otherwise nothing would hold
        // it after the return.
        pool.Release(unit, true);
        return nullptr;
    }
    const float f = rules.scale;
    unit->InitFromTemplate(static_cast<int16_t>(entry->GetLevel()), heroTemplate);
    // Attack, defence and HP are truncated after scaling, while the 16-bit stats below are
    // rounded.
    unit->SetItemAttack(WaveScaled(entry->GetItemAttack(), f, false));
    unit->SetItemDefence(WaveScaled(entry->GetItemDefence(), f, false));
    unit->SetItemMaxHP(WaveScaled(entry->GetItemMaxHP(), f, false));
    // Only the low 16 bits are scaled, read as unsigned; the mask does here what the uint16_t
    // casts do for the next stats.
    unit->SetItemAttackSpeed(
        static_cast<int16_t>(WaveScaled(entry->GetItemAttackSpeed() & 0xFFFFu, f, true)));
    unit->SetItemCritical(
        static_cast<int16_t>(WaveScaled(static_cast<uint16_t>(entry->GetItemCritical()), f, true)));
    unit->SetItemBlock(
        static_cast<int16_t>(WaveScaled(static_cast<uint16_t>(entry->GetItemBlock()), f, true)));
    unit->SetItemCounterattack(
        static_cast<int16_t>(WaveScaled(static_cast<uint16_t>(entry->GetItemCounterattack()), f, true)));
    unit->SetItemIntelligence(
        static_cast<int16_t>(WaveScaled(static_cast<uint16_t>(entry->GetItemIntelligence()), f, true)));
    unit->SetModelScale(entry->GetModelScale());
    unit->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    unit->InitStatsFromTemplate(heroTemplate, f);
    // Has to follow the item stats and the scaled template stats: the unit starts at full health
    // only if its maximum is final when it is read.
    unit->SetHP(unit->GetMaxHP());
    unit->SetActionState(kWaveSpawnAction);
    unit->SetReadyTime(now + kWaveReadyDelay);
    if (rules.registerTriggers) {
        GCSkillManager::GetInstance().RegisterSkillTriggers(unit, heroTemplate);
    }
    // The slot goes in as the record has it, counted from 1, while the loops over GetHero in this
    // code count from 0.
    enemies->AddHero(slot, unit);
    const GPFormationPosition* places = GPFormationPositionTable::GetInstance().GetPosition(
        kWaveFormationKind, static_cast<int>(entry->GetFormationNumber()));
    // Slots start at 1, so slot 1 reads index 5 and slot 5 index 9, the second half of the ten
    // coordinates. Without a formation entry the unit stands at the wave offset plus 12, with Z at
    // 0.
    const float x =
        game->GetWaveOffsetX() + kWaveEnemyShift + (places != nullptr ? places->GetXArray()[slot + 4] : 0.0f);
    const float z = places != nullptr ? places->GetZArray()[slot + 4] : 0.0f;
    unit->SetPosition(x, 0.0f, z);
    unit->SetIdleState();
    unit->SetUnitFlags(entry->GetUnitFlags().data());
    const Engine::Vector3<float> at(x, 0.0f, z);
    // The character is created here, before WaveSpawn sets its drop item or adds effects through a
    // reference to the same unit.
    Game::PlayAddUnitCharacter(unit, &at);
    // Reads the maximum HP after scaling. Entries that returned early never get here, so they are
    // not counted in the enemy totals.
    game->AddEnemyStats(static_cast<uint32_t>(unit->GetMaxHP()), GCPacketParser::IsBossTemplate(unit),
                        GCPacketParser::IsHeroGroup66(unit));
    return unit;
}

// The common spawn: the wave record of the current wave index, its units, then the decks armed.
template <typename Wave> bool WaveSpawn(Wave** (GCGame::*slotOf)(int), WaveMode mode) {
    // Each path of this function returns false, so the spawn handlers return false whether or not
    // anything was spawned.
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (user == nullptr) {
        return false;
    }
    GPDeck* deck = user->GetCurrentDeck();
    GPDeck* enemies = user->GetEnemyDeck();
    // Emptied before the new units are added, so the deck holds no slot of the previous wave, even
    // when the record is missing.
    enemies->Reset();
    const int w = static_cast<int>(game->GetWaveIndex());
    const uint32_t n = game->GetWaveCount();
    const uint32_t now = clients.GetGameTimeMs();
    // The getter returns the address of the pointer to the record, so two things can be null: the
    // slot and the record in it. In both cases no enemy is spawned, but the steps after the loop
    // still run.
    Wave** slot = (game->*slotOf)(w);
    const Wave* record = slot != nullptr ? *slot : nullptr;

    WaveSpawnRules rules;
    // Siege waves skip the skill triggers; week dungeon and siege units get no drop item call at
    // all.
    rules.registerTriggers = mode != WaveMode::Siege;
    rules.setDropKind = mode == WaveMode::Stage || mode == WaveMode::Tower;
    if (mode == WaveMode::Tower) {
        rules.scale = WaveTowerScale(clients.GetStageId(), user->GetTowerTryCount());
    }
    std::vector<GCUnitObject*> spawned;
    if (record != nullptr) {
        const int count = record->GetUsedSpawnCount();
        int carrier = -1;
        // The index counts from 0: of three waves, the one with index 2 is the last. The carrier
        // is an index into the record's entries and stays -1 when nobody carries the boss drop.
        if (mode == WaveMode::Stage && static_cast<uint32_t>(w) + 1 == n && count >= 1) {
            const uint8_t bossSlot = game->GetBossSlot();
            // A boss slot of 0 means a random carrier. Otherwise the first entry in that slot is
            // taken, and if none matches, all units get drop kind 0.
            if (bossSlot != 0) {
                for (int i = 0; i < count && carrier < 0; ++i) {
                    if (record->GetSpawn(i)->GetSlot() == bossSlot) {
                        carrier = i;
                    }
                }
            } else {
                // Skipped entries count: the draw is over the record's entries.
                carrier = GCRandom::Below(count);
            }
        }
        uint32_t formation = 0;
        for (int i = 0; i < count; ++i) {
            const GPPacketDataSpawn* entry = record->GetSpawn(i);
            GCUnitObject* unit = WaveSpawnUnit(entry, game, enemies, rules, now);
            // Taken before the null test, so a skipped entry counts too and the deck ends up with
            // the formation of the last entry.
            formation = entry->GetFormationNumber();
            if (unit == nullptr) {
                continue;
            }
            spawned.push_back(unit);
            // The index is compared with the record's entries, not with the spawned units. If the
            // carrier's entry was skipped, no unit of the wave gets the boss drop kind.
            if (rules.setDropKind) {
                const Game::BattleActorRef ref = WaveRef(unit);
                Game::PlaySetCharacterDropItem(&ref,
                                               i == carrier ? static_cast<int>(game->GetBossDropKind()) : 0);
            }
        }
        // An empty record leaves the formation as the reset above left it.
        if (count > 0) {
            enemies->SetFormation(formation);
        }
    }
    game->SetGameType(kWaveFighting);
    // Checked only now, so without a player deck the enemies are already spawned and the game type
    // is 4, but no skill slots or turn order are set up.
    if (deck == nullptr) {
        return false;
    }
    // The first wave sets up both decks and hands both over for battle. Later waves repeat this
    // for the enemies only, since the player's deck was handed over at wave 0.
    if (w == 0) {
        game->InitDeckSkillSlots(deck, enemies);
        GCPacketParser::RecalcDeckStats(user, game);
        user->SetDeckForBattle(deck);
        user->SetEnemyDeckForBattle(enemies);
    } else {
        // The enemies are new units, so the player's passives and the mode bonus are applied again
        // before the enemy deck is handed over.
        GCPacketParser::ApplyPlayerSkillPassives(1.0f, user, game, nullptr, true, false, 0);
        GCPacketParser::ApplyModeBonus(user, game, 0, 0);
        game->InitDeckSkillSlots(nullptr, enemies);
        game->SetDeckSkillStartTime(nullptr, enemies, now);
        user->SetEnemyDeckForBattle(enemies);
    }
    // Comes after both branches because it takes both decks, which by now hold the wave's final
    // units.
    game->BuildTurnOrder(deck, enemies);
    const uint32_t stageID = clients.GetStageId();
    if (mode == WaveMode::Tower && stageID >= kWaveMarkFirst && stageID <= kWaveMarkLast) {
        // The last floors mark their enemies with one more effect per wave.
        const int marks = w < 2 ? w + 1 : 3;
        // The wave with index 0 gets one mark, index 1 two, and from index 2 on it stays at three.
        // Only units that were really spawned are in the list.
        for (GCUnitObject* unit : spawned) {
            const Game::BattleActorRef ref = WaveRef(unit);
            for (int k = 0; k < marks; ++k) {
                // Each mark has its own key and effect: k = 2 uses key 0x7FFFFFF2 and effect 528.
                Game::PlayAddCharacterEffect(&ref, kWaveMarkKey + k, kWaveMarkEffect + k,
                                             Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 1, k == 0 ? 0 : 1,
                                             1.0f);
            }
        }
    }
    return false;
}

// The abnormal ends a hero's wave end runs: kind 26 ends effect 464; else kind 30 ends 468 with the
// substitutes (and, at the battle's end, kind 28 ends 467 before 30 is looked at).
void WaveEndHeroAbnormals(GPMoveObject* hero, bool withKind28) {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    if (hero->GetAbnormalCount(26) >= 1) {
        parser.RemoveAbnormalsOfKind(hero, 464);
    } else if (withKind28 && hero->GetAbnormalCount(28) >= 1) {
        parser.RemoveAbnormalsOfKind(hero, 467);
    } else if (hero->GetAbnormalCount(30) >= 1) {
        parser.RemoveAbnormalsOfKind(hero, 468);
        GCPacketParser::ProcessSubstituteEnds();
    }
}

// The heroes after the last wave: guards end, the abnormal ends run, every abnormal and effect goes.
void WaveCloseHeroes(GPDeck* deck, bool abnormalsOnly) {
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* hero = deck->GetHero(i);
        if (hero == nullptr) {
            continue;
        }
        const Game::BattleActorRef ref = WaveRef(hero);
        if (!abnormalsOnly && hero->GetAbnormalCount(20) >= 1) {
            hero->DecAbnormalCount(20);
            Game::PlaySetCharacterAlpha(&ref, 1.0f);
        }
        // Runs before the lists are emptied below, so the counts it tests and the abnormals it
        // removes are still there.
        WaveEndHeroAbnormals(hero, true);
        if (abnormalsOnly) {
            continue;
        }
        hero->ClearAbnormalList();
        hero->ClearAbnormalTemplateList();
        Game::PlayClearCharacterEffects(&ref);
    }
}

// The ally heroes take their places for the next wave; fallen ones are moved there at once.
void WaveRehomeHeroes(GPDeck* deck, float offset) {
    const GPFormationPosition* places = GPFormationPositionTable::GetInstance().GetPosition(
        kWaveFormationKind, static_cast<int>(deck->GetFormation()));
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* hero = deck->GetHero(i);
        if (hero == nullptr) {
            continue;
        }
        const float x = offset + (places != nullptr ? places->GetXArray()[i] : 0.0f);
        const float z = places != nullptr ? places->GetZArray()[i] : 0.0f;
        // Living heroes get only a new home and keep their present position. A fallen one has its
        // position and destination set as well.
        hero->SetHomePosition(x, 0.0f, z);
        if (hero->GetActionState() == kWaveFallen) {
            hero->SetPosition(x, 0.0f, z);
            hero->SetDestination(x, 0.0f, z);
        }
    }
}

// Every enemy back to the pool; the tower clears their abnormals and effects first, the arena removes
// their characters.
void WaveReleaseEnemies(GPDeck* enemies, WaveMode mode, bool removeCharacters) {
    GCUnitObjectPool& pool = GCUnitObjectPool::GetInstance();
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* unit = enemies->GetHero(i);
        if (unit == nullptr) {
            continue;
        }
        if (mode == WaveMode::Tower) {
            unit->ClearAbnormalList();
            unit->ClearAbnormalTemplateList();
            const Game::BattleActorRef ref = WaveRef(unit);
            Game::PlayClearCharacterEffects(&ref);
        }
        if (removeCharacters) {
            // The UID is read while the unit is still held, before the pool takes it back on the
            // next step.
            Game::PlayRemoveUnitCharacter(unit->GetUID());
        }
        pool.RemoveAndRelease(static_cast<GCUnitObject*>(unit), true);
    }
    // The units now belong to the pool, so the deck must drop its pointers to them.
    enemies->Reset();
}

// Delays in milliseconds until the phase deadline, after the last wave and between waves. The
// defaults serve the stage and the week dungeon; the tower and the siege change them.
struct WaveEndRules {
    uint32_t delayLast = 2000;
    uint32_t delayNext = 2000;
    bool finishedFlag = true;
    bool endEffect = true;
};

// Each path returns false here too. Once the user is known, both exits delete the ended wave's
// record, including the one without a player deck.
template <typename Wave>
bool WaveEnd(void (GCGame::*deleteOf)(int), Wave** (GCGame::*slotOf)(int), WaveMode mode,
             const WaveEndRules& rules) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (user == nullptr) {
        return false;
    }
    GCDeck* deck = user->GetCurrentDeck();
    GPDeck* enemies = user->GetEnemyDeck();
    // Index and last-wave test are fixed before the wave advances below, because the record to
    // delete at the end is that of the ended wave, not the next.
    const int w = static_cast<int>(game->GetWaveIndex());
    const bool last = static_cast<uint32_t>(w) + 1 == game->GetWaveCount();
    const uint32_t now = clients.GetGameTimeMs();
    game->SetGameType(kWaveEnded);
    clients.SetPhaseDeadline(now + (last ? rules.delayLast : rules.delayNext));
    uint32_t gold = 0;
    // Resolved at compile time, so the other record types need not have these two getters; their
    // gold stays 0.
    if constexpr (std::is_same_v<Wave, GPPacketDataWave>) {
        // A wave without its record pays nothing.
        Wave** slot = (game->*slotOf)(w);
        const Wave* record = slot != nullptr ? *slot : nullptr;
        GCPacketParser::GiveDeckExp(record != nullptr ? static_cast<int32_t>(record->GetWaveValue()) : 0);
        gold = record != nullptr ? record->GetStoredValue() : 0;
    }
    // Dropped before the enemies go back to the pool, so the game does not keep hold of units that
    // may be used again.
    game->ClearActorPair();
    game->SetThirdUnit(nullptr);
    if (deck == nullptr) {
        (game->*deleteOf)(w);
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    if (!last) {
        deck->ResetHeroValues();
        WaveReleaseEnemies(enemies, mode, false);
        // Each mode advances in its own way; the tower raises only the index, and its heroes are
        // not rehomed below.
        if (mode == WaveMode::Tower) {
            game->IncWaveIndex();
        } else if (mode == WaveMode::Siege) {
            game->AdvanceWaveLong();
        } else {
            game->AdvanceWave();
        }
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            if (GPMoveObject* hero = deck->GetHero(i)) {
                WaveEndHeroAbnormals(hero, false);
            }
        }
        if (mode != WaveMode::Tower) {
            // The offset is read after the advance, so the heroes get places for the coming wave.
            WaveRehomeHeroes(deck, game->GetWaveOffsetX());
        }
        GCPacketParser::ResetDeckTurnState(deck);
        GCPacketParser::CleanseDeck(deck);
    } else {
        GCPacketParser::ResetDeckTurnState(deck);
        GCPacketParser::CleanseDeck(deck);
        // The battle is marked finished before the effect and the closing of the heroes, but in
        // the tower only after the heroes are closed. Siege leaves the mark unset in both places.
        if (rules.finishedFlag && mode != WaveMode::Tower) {
            manager.SetBattleFinished(true);
        }
        if (rules.endEffect) {
            manager.PlayStartEffect();
        }
        WaveCloseHeroes(deck, false);
        if (rules.finishedFlag && mode == WaveMode::Tower) {
            manager.SetBattleFinished(true);
        }
    }
    // The gold was copied out of the record, which is deleted right after this call.
    Game::PlayShowHeroExpGauges(static_cast<int>(gold));
    (game->*deleteOf)(w);
    return false;
}

} // namespace

// Like the other handlers here, it takes nothing from the packet but its validity; the wave comes
// from the game's own state.
bool GCPacketParser::OnPacket270(const GPPacketView& packet) {
    return packet.IsValid() && WaveSpawn<GPPacketDataWave>(&GCGame::GetStageWaveSlot, WaveMode::Stage);
}

bool GCPacketParser::OnPacket320(const GPPacketView& packet) {
    return packet.IsValid() && WaveSpawn<GPTowerWaveData>(&GCGame::GetTowerWaveSlot, WaveMode::Tower);
}

bool GCPacketParser::OnPacket3073(const GPPacketView& packet) {
    return packet.IsValid() &&
           WaveSpawn<GPWeekDungeonWaveData>(&GCGame::GetWeekDungeonWaveSlot, WaveMode::WeekDungeon);
}

// Shares the week dungeon's record type but reads its own slots, and its mode turns the skill
// triggers off.
bool GCPacketParser::OnPacket360(const GPPacketView& packet) {
    return packet.IsValid() && WaveSpawn<GPWeekDungeonWaveData>(&GCGame::GetSiegeWaveSlot, WaveMode::Siege);
}

bool GCPacketParser::OnPacket280(const GPPacketView& packet) {
    // Only the stage's records carry experience and gold.
    return packet.IsValid() &&
           WaveEnd<GPPacketDataWave>(&GCGame::DeleteStageWaveData, &GCGame::GetStageWaveSlot, WaveMode::Stage,
                                     WaveEndRules{});
}

// The tower waits 1000 ms after its last wave but 3000 between waves, and plays no effect at the
// end.
bool GCPacketParser::OnPacket330(const GPPacketView& packet) {
    WaveEndRules rules;
    rules.delayLast = 1000;
    rules.delayNext = 3000;
    rules.endEffect = false;
    return packet.IsValid() && WaveEnd<GPTowerWaveData>(&GCGame::DeleteTowerWaveData,
                                                        &GCGame::GetTowerWaveSlot, WaveMode::Tower, rules);
}

bool GCPacketParser::OnPacket3074(const GPPacketView& packet) {
    return packet.IsValid() &&
           WaveEnd<GPWeekDungeonWaveData>(&GCGame::DeleteWeekDungeonWaveData, &GCGame::GetWeekDungeonWaveSlot,
                                          WaveMode::WeekDungeon, WaveEndRules{});
}

bool GCPacketParser::OnPacket370(const GPPacketView& packet) {
    WaveEndRules rules;
    rules.finishedFlag = false;
    rules.endEffect = false;
    return packet.IsValid() &&
           WaveEnd<GPWeekDungeonWaveData>(&GCGame::DeleteSiegeWaveData, &GCGame::GetSiegeWaveSlot,
                                          WaveMode::Siege, rules);
}

// Closes a battle without wave records: no index advances, nothing is deleted and no gold is
// shown.
bool GCPacketParser::OnPacket1356(const GPPacketView& packet) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    GCGame* game = clients.GetStageState();
    game->SetGameType(kWaveEnded);
    clients.SetPhaseDeadline(clients.GetGameTimeMs() + 2000);
    // Done before the deck is checked, so the enemies and their characters go even when the player
    // has no deck. Stage mode is passed because only Tower changes anything here.
    WaveReleaseEnemies(user->GetEnemyDeck(), WaveMode::Stage, true);
    GCDeck* deck = user->GetCurrentDeck();
    if (deck == nullptr) {
        return false;
    }
    // The abnormal ends run first, while the heroes still have their abnormals; the second call
    // below, after the turn state is reset, clears what is left.
    WaveCloseHeroes(deck, true);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.SetBattleFinished(true);
    manager.PlayStartEffect();
    GCPacketParser::ResetDeckTurnState(deck);
    GCPacketParser::CleanseDeck(deck);
    WaveCloseHeroes(deck, false);
    return false;
}
