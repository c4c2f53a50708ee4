// The arena battle: both sides built from the player's deck and the opponent's record, and its end.
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCArenaOpponent.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket790.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {

constexpr int kArenaBattlePlayMode = 6;
constexpr int kArenaFormationKind = 2;
// The formation table keeps both sides in one array: entries 0 to 4 place the player's heroes and
// entries 5 to 9 the opponent's.
constexpr int kArenaSideSlots = 5;
constexpr int kArenaItemSlots = 6;
constexpr uint32_t kArenaIdleState = 2;
constexpr uint32_t kArenaPlayType = 11;
constexpr uint32_t kArenaDefeatInArena = 6;
constexpr int kArenaDeck = 3;
// Both sides start this far outside their formation place, the player's heroes at the lower x and
// the enemies at the higher: a home x of -4 starts at -19, a home x of 4 at 19.
constexpr float kArenaEntryOffset = 15.0f;
constexpr uint32_t kArenaStartPhase = 2;

// The enemy unit of one opponent entry, its stats from the entry's hero and items; null when the
// template is unknown or the pool has no unit to give.
GCUnitObject* ArenaBuildEnemy(const GCArenaOpponentHero& entry, uint32_t startTimeMs) {
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    // Looked up before a unit is taken from the pool, so an unknown template leaves nothing to
    // give back.
    const GPMDBHeroTemplateS* heroTemplate = mdb.FindHeroTemplate(entry.GetTemplateID());
    if (heroTemplate == nullptr) {
        return nullptr;
    }
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    GCUnitObject* unit = units.Acquire(true);
    if (unit == nullptr) {
        return nullptr;
    }
    unit->SetUID(GCClientManager::GetInstance().NextObjectSerial64());
    // A unit the pool will not add goes back through Release before the null return, so no failure
    // path keeps one acquired.
    if (!units.Add(unit, true)) {
        units.Release(unit, true);
        return nullptr;
    }
    // The entry's hero with its items, only to read the item parts of its stats.
    GCHero hero;
    hero.Init(entry.GetTemplateID(), 1, entry.GetValue1(), 0, entry.GetEnchant(), 0, 0, 0, heroTemplate);
    hero.SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    hero.SetCostumeID(entry.GetCostumeID());
    hero.InitStatsFromTemplate(heroTemplate, 1.0f);
    GPItem items[kArenaItemSlots];
    // Equip counts slots from 1 while the entry counts from 0: slot 3 takes its item from
    // GetValue(2) and its level from GetByte(2). An id without an item template leaves the slot
    // empty.
    for (int k = 1; k <= kArenaItemSlots; ++k) {
        if (const GPMDBItemTemplate* item = mdb.FindItemTemplate(entry.GetValue(k - 1))) {
            hero.Equip(k, &items[k - 1], item, heroTemplate, true, entry.GetByte(k - 1));
        }
    }
    // These repeat item data by slot: the item id of slot 3, the item id of slot 6, then the byte
    // that belongs to slot 3.
    unit->SetSpawnValue1(entry.GetValue(2));
    unit->SetSpawnValue2(entry.GetValue(5));
    unit->SetSpawnValue3(entry.GetByte(2));
    unit->SetEnchant(entry.GetEnchant());
    unit->InitFromTemplate(entry.GetValue1(), heroTemplate);
    // The hero and its items are locals that end with this function, so the unit takes over plain
    // numbers and no pointer to them.
    unit->SetItemAttack(hero.GetItemAttack());
    unit->SetItemDefence(hero.GetItemDefence());
    unit->SetItemMaxHP(hero.GetItemMaxHP());
    unit->SetItemAttackSpeed(hero.GetItemAttackSpeed());
    unit->SetItemCritical(hero.GetItemCritical());
    unit->SetItemBlock(hero.GetItemBlock());
    unit->SetItemCounterattack(hero.GetItemCounterattack());
    unit->SetItemIntelligence(hero.GetItemIntelligence());
    unit->SetModelScale(1.0f);
    unit->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    unit->SetCostumeID(hero.GetCostumeID());
    // The stats are built while the type is 1 and the unit leaves with type 2, so moving
    // InitStatsFromTemplate past the second SetType would run it under the other type.
    unit->SetType(1);
    unit->InitStatsFromTemplate(heroTemplate, 1.0f);
    unit->SetType(2);
    unit->SetActionState(kArenaIdleState);
    // One second after the battle's start: a start at 50000 ms gives 51000.
    unit->SetReadyTime(startTimeMs + 1000u);
    GCSkillManager::GetInstance().RegisterSkillTriggers(unit, heroTemplate);
    return unit;
}

} // namespace

// Places the player's deck, builds the enemy deck from the opponent's record, runs the stat passes
// over both and only then takes the snapshots and the turn order, which depend on the finished
// decks.
void GameManager::SetupArenaBattle(int playMode, uint32_t stageId, bool friendBattle) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCGame* game = clients.GetStageState();
    if (game != nullptr) {
        game->SetSpeedLocked(true);
    }
    // The speed is reset even when the user or the game is missing and the setup stops just below.
    Game::SetGameSpeed(1.0);
    GCLocalUser* user = clients.GetUser();
    if (user == nullptr || game == nullptr) {
        return;
    }
    // Off, then the posted toggle turns auto battle on once the queue handles it.
    user->SetAutoBattle(0);
    ToggleAutoBattle();
    clients.CleanupAfterBattle();
    // The leader's id and level feed the own side's leader bonus further down; both are 0 when no
    // hero represents the user.
    const GCHero* leader = user->GetRepresentativeHero();
    const uint32_t leaderId = leader != nullptr ? leader->GetTemplateID() : 0;
    const int leaderLevel = leader != nullptr ? leader->GetLevel() : 0;

    clients.SetStageId(stageId);
    GCDeck* deck = user->GetCurrentDeck();
    const GPFormationPositionTable& positions = GPFormationPositionTable::GetInstance();
    // Stays null without a deck or for a formation the table lacks; the heroes then all take 0 as
    // their home x and z.
    const GPFormationPosition* own =
        deck != nullptr ? positions.GetPosition(kArenaFormationKind, static_cast<int>(deck->GetFormation()))
                        : nullptr;
    // The start settings every battle start makes.
    game->SetWaveCount(1);
    game->SetGameType(kArenaStartPhase);
    game->SetLastWave(false);
    game->SetWaveOffsetX(0.0f);
    // Only play mode 6 enters the arena play; other modes share the rest of this setup.
    if (playMode == kArenaBattlePlayMode) {
        EnterArenaPlay(static_cast<int>(stageId));
    }
    user->ClearSnapshotExtra();

    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    // Without a deck the own side stays empty, yet the enemies are still built. A slot with no
    // hero or no known template is skipped and the others keep their places.
    for (int i = 0; deck != nullptr && i < kArenaSideSlots; ++i) {
        GPMoveObject* hero = deck->GetHero(i);
        const GPMDBHeroTemplateS* heroTemplate =
            hero != nullptr ? mdb.FindHeroTemplate(hero->GetTemplateID()) : nullptr;
        if (heroTemplate == nullptr) {
            continue;
        }
        const float x = own != nullptr ? own->GetXArray()[i] : 0.0f;
        const float z = own != nullptr ? own->GetZArray()[i] : 0.0f;
        hero->SetPosition(x - kArenaEntryOffset, 0.0f, z);
        hero->SetHomePosition(x, 0.0f, z);
        hero->InitStatsFromTemplate(heroTemplate, 1.0f);
        hero->SetActionState(kArenaIdleState);
        static_cast<GPHero*>(hero)->SetHeroState(1);
        hero->SetDead(0);
        hero->SetReviveOption(0);
        const Engine::Vector3<float> at(x - kArenaEntryOffset, 0.0f, z);
        Game::PlayAddCharacter(user, hero, &at);
    }

    // Read once, so every enemy's ready time and the skill start time count from the same moment.
    const uint32_t startTime = clients.GetGameTimeMs();
    GCArenaOpponent* opponent = user->GetArenaOpponent();
    GCDeck* enemies = user->GetEnemyDeck();
    // Emptied first, so that no unit of an earlier opponent stays in a slot that this one leaves
    // unfilled.
    enemies->Reset();
    const int formation = opponent->GetValue4();
    enemies->SetFormation(static_cast<uint32_t>(formation));
    const GPFormationPosition* theirs = positions.GetPosition(kArenaFormationKind, formation);
    const float offset = game->GetWaveOffsetX();
    for (int i = 0; i < GCArenaOpponent::kHeroCount; ++i) {
        GCUnitObject* unit = ArenaBuildEnemy(*opponent->GetHero(i), startTime);
        if (unit == nullptr) {
            continue;
        }
        // AddHero counts slots from 1. A unit that could not be built leaves its slot empty
        // instead of moving the later ones up.
        enemies->AddHero(i + 1, unit);
        // Enemy 2 reads table entry 7, past the five entries of the own side.
        const float x = (theirs != nullptr ? theirs->GetXArray()[i + kArenaSideSlots] : 0.0f) + offset;
        const float z = theirs != nullptr ? theirs->GetZArray()[i + kArenaSideSlots] : 0.0f;
        unit->SetPosition(x + kArenaEntryOffset, 0.0f, z);
        unit->SetHomePosition(x, 0.0f, z);
        // The destination is the entry point itself, not the home place, so the unit begins with
        // no distance to cover.
        unit->SetDestination(x + kArenaEntryOffset, 0.0f, z);
        const Engine::Vector3<float> at(x + kArenaEntryOffset, 0.0f, z);
        Game::PlayAddUnitCharacter(unit, &at);
    }
    user->SetPlayMode(static_cast<uint32_t>(playMode));

    // The stat passes, own side first where both take one.
    GCPacketParser::ApplyCostumeStats(user, game, true, false, 0);
    GCPacketParser::ApplyCostumeStats(user, game, false, true, 0);
    GCPacketParser::ApplyPlayerSkillPassives(1.0f, user, game, nullptr, false, false, 0);
    // Only a mode 6 battle against someone who is not a friend goes without this bonus.
    if (playMode != kArenaBattlePlayMode || friendBattle) {
        GCPacketParser::ApplyModeBonus(user, game, 0, 0);
    }
    GCPacketParser::ApplyItemOptions(user, game, true, false, 0, 0, 0);
    GCPacketParser::ApplyItemSkillOptions(user, game, true, false, 0, 0);
    GCPacketParser::ApplyLeaderBonus(deck, nullptr, leaderId, leaderLevel, 0);
    // The opponent's skill values come from its record, so they are copied into an array for the
    // second passive pass; the own side's pass gave null there.
    uint32_t skills[GCArenaOpponent::kValueCount];
    for (int k = 0; k < GCArenaOpponent::kValueCount; ++k) {
        skills[k] = opponent->GetValue(k);
    }
    GCPacketParser::ApplyPlayerSkillPassives(1.0f, user, game, skills, false, false, 0);
    GCPacketParser::ApplyItemOptions(user, game, false, true, 0, 0, 0);
    GCPacketParser::ApplyItemSkillOptions(user, game, false, true, 0, 0);
    GCPacketParser& parser = GCPacketParser::GetInstance();
    if (deck != nullptr) {
        parser.ApplyFormationBonus(deck, nullptr, 0, 0, 0, true);
    }
    // The bonus takes the formation less one, while the part is read with the number as it stands:
    // formation 3 passes 2 and GetPart(3).
    parser.ApplyFormationBonus(nullptr, enemies, formation - 1, opponent->GetPart(formation), 0, true);
    GCPacketParser::ApplyLeaderBonus(nullptr, enemies, opponent->GetLeaderTemplateId(), opponent->GetValue2(),
                                     0);

    // Taken after the last stat pass, so the snapshots include the bonuses.
    if (deck != nullptr) {
        user->TakeAllySnapshot(deck);
    }
    user->TakeEnemySnapshot(enemies);
    game->BuildTurnOrder(deck, enemies);
    // Past wave 0 only the enemies get new skill slots and a start time, which leaves the player's
    // slots as they were; wave 0 sets up both sides.
    if (game->GetWaveIndex() != 0) {
        game->InitDeckSkillSlots(nullptr, enemies);
        game->SetDeckSkillStartTime(nullptr, enemies, startTime);
    } else {
        game->InitDeckSkillSlots(deck, enemies);
    }
    m_battleFinished = 0;
}

// A win goes straight to the stage reward, while a defeat is handed to the packet parser as a
// locally made packet, so it takes the same path as other packets.
void GameManager::FinishArenaBattle(bool won) {
    GCClientManager::GetInstance().ClearBattleResults();
    if (won) {
        Game::PlayOnClearStageReward(1);
    } else {
        GPPacket790 packet;
        const bool inArena = PlayModuleManager::GetInstance().GetCurrentPlayType() == kArenaPlayType;
        // The defeat code is 6 when the current play type is 11 and 0 in any other play.
        packet.Set(inArena ? kArenaDefeatInArena : 0);
        GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), packet.GetSize(), GCPacketSource::Local);
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        if (GCDeck* deck = user->GetDeck(kArenaDeck)) {
            // These heroes belong to the user and outlast the battle, so the formation bonuses and
            // special mode are taken off them here.
            for (int i = 0; i < kArenaSideSlots; ++i) {
                if (GPMoveObject* hero = deck->GetHero(i)) {
                    hero->SetFormationAttack(0);
                    hero->SetFormationDefence(0);
                    hero->SetSpecialMode(0);
                }
            }
        }
    }
    // Runs last, so the views are refreshed after the heroes' values are cleared.
    RefreshUIViewContents(false);
}

} // namespace Game
