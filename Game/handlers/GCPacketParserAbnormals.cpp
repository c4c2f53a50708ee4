// Status effects on battle units: what each effect kind changes when it starts and ends, ending them early
// (dispel, count-down, cleanse, removal by kind or source), transforms and how effects are shown.
#include "Game/handlers/GCPacketParser.h"

#include <vector>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/protocol/battle/GPPacket730.h"
#include "Game/protocol/battle/GPPacket750.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// Shared by ShowSurviveMark, ReshowAbnormalEffects and RemoveSurviveMark. The removal finds the
// mark only by this key, so the three must keep using the same value.
constexpr int kSurviveMarkKey = 0x7FFFFFF4;
// Key of the lasting effect that TransformUnit adds for a group 68 target. RevertTransform removes
// it again by the same key.
constexpr int kTransformMarkKey = 0x7FFFFFF5;
// The critical and intelligence boost of a transform into a template of the boosted group.
constexpr uint32_t kBoostedTransformGroup = 53;
// Given to both stats in TransformUnit and taken back by ClearBoost in RevertTransform.
constexpr int32_t kTransformBoost = 90;

// Can be null, and so can the user below. The callers here test the game before touching counters
// or the turn list.
GCGame* AbnormalGame() {
    return GCClientManager::GetInstance().GetStageState();
}

GCLocalUser* AbnormalUser() {
    return GCClientManager::GetInstance().GetUser();
}

// Type 1 means the user's current deck, and every other type falls to the enemy deck. The result
// is null without a user, while the unit itself must not be null.
GPDeck* DeckOfUnit(const GPMoveObject* unit) {
    GCLocalUser* user = AbnormalUser();
    if (user == nullptr) {
        return nullptr;
    }
    return unit->GetType() == 1 ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
}

// Play-state counter k + 1 when the unit is on the side named (1 own heroes, 2 enemy units).
void CountFor(const GPMoveObject* unit, uint32_t side, int k) {
    GCGame* game = AbnormalGame();
    if (game != nullptr && unit->GetType() == side) {
        game->SetCountByKind(k, game->GetCountByKind(k) + 1);
    }
}

// Only own heroes count. firstCounter tells the kinds apart (14 for effects 106 to 108, 17 for
// 109), while 15 counts them together. Amounts of 300 and then 200 add 500 to the sum but leave a
// maximum of at least 300.
void CountImmunity(const GPMoveObject* unit, int firstCounter, int p1) {
    GCGame* game = AbnormalGame();
    if (game == nullptr || unit->GetType() != 1) {
        return;
    }
    game->SetCountByKind(firstCounter, game->GetCountByKind(firstCounter) + 1);
    game->SetCountByKind(15, game->GetCountByKind(15) + 1);
    BattleState::AddWord(game, BattleState::kImmunitySum, static_cast<uint32_t>(p1));
    if (static_cast<uint32_t>(p1) >= game->GetReportWord(BattleState::kImmunityMax)) {
        game->SetReportWord(BattleState::kImmunityMax, static_cast<uint32_t>(p1));
    }
}

// Packets built here enter through the parser's PushPacket, marked Local to tell them from other
// sources.
void PostLocal(const void* bytes, int size) {
    GCPacketParser::GetInstance().PushPacket(bytes, size, GCPacketSource::Local);
}

void PostFall(const GPMoveObject* unit, uint64_t value) {
    GPPacket730 fall;
    fall.Set(unit->GetType(), unit->GetUID(), value);
    PostLocal(fall.GetBytes(), fall.GetSize());
}

void PostRevive(const GPMoveObject* unit) {
    GPPacket750 revive;
    revive.Set(unit->GetType(), unit->GetUID());
    PostLocal(revive.GetBytes(), revive.GetSize());
}

// The unit falls at once: HP 0, fallen flag, out of the turn list and a fall packet.
void AbnormalFallNow(GPMoveObject* unit) {
    unit->SetHP(0);
    unit->SetDead(1);
    GCGame* game = AbnormalGame();
    if (game != nullptr && BattleUnit::IsAlive(unit)) {
        game->RemoveDeadObject(DeckOfUnit(unit), unit);
        PostFall(unit, 0);
    }
}

// An ended survive effect lets the unit fall.
void FallAfterSurvival(GPMoveObject* unit) {
    // The survive charges and the kind 29 count go first, so that OnUnitDied below already sees a
    // unit without the survive state, at HP 0 and without its mark.
    unit->SetAbnormalKind29Charges(0);
    unit->DecAbnormalCount(29);
    unit->SetHP(0);
    unit->SetDead(1);
    GCPacketParser::RemoveSurviveMark(unit);
    GCSkillManager::GetInstance().OnUnitDied(AbnormalUser(), AbnormalGame(), unit);
    GCGame* game = AbnormalGame();
    if (game != nullptr && BattleUnit::IsAlive(unit)) {
        game->RemoveDeadObject(DeckOfUnit(unit), unit);
        PostFall(unit, 0);
    }
}

void AbnormalReviveTo(GPMoveObject* unit, int hp) {
    unit->SetHP(hp);
    unit->SetIdleState();
}

const Game::BattleActorRef AbnormalRef(GPMoveObject* unit) {
    return Game::BattleActorRef{unit, nullptr};
}

// Effect 220 sets 0.5 when it starts. Both of its ends, RemoveAbnormalEffect and EndGuard, must
// put back 1.0.
void SetAbnormalAlpha(GPMoveObject* unit, float alpha) {
    const Game::BattleActorRef ref = AbnormalRef(unit);
    Game::PlaySetCharacterAlpha(&ref, alpha);
}

// A nonzero key lets the effect be removed later through PlayRemoveCharacterEffect. Callers pass
// key 0 for effects that they never take away by key.
void AddEffectOnce(GPMoveObject* unit, int key, int number, int displayClass) {
    const Game::BattleActorRef ref = AbnormalRef(unit);
    Game::PlayAddCharacterEffect(&ref, key, number, Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 0, displayClass,
                                 1.0f);
}

// The simple rows: abnormal kind, groups, immunity, the stored amount and a counter on one side.
struct SimpleRow {
    // The search key. FindSimpleRow takes the first match, so a second row with the same number
    // would never be reached.
    int effectKind;
    // The abnormal count raised at the start and lowered at the end. Several effects may share
    // one: 153 and 454 both use 12, and 154 and 453 both use 13.
    int kind;
    // Up to three group counts, padded with 0. The padding is passed on to the group calls as
    // well, so index 0 has to stay acceptable there.
    int groups[3];
    int immunity;
    // Setter that receives p1 at the start and 0 at the end, or null when the effect stores no
    // amount. It replaces and does not add: a second start overwrites the first amount, and the
    // first end clears it.
    void (GPMoveObject::*amount)(int32_t);
    // Counter index, with -1 for none. Index 0 is a real counter, used by effect 150, which is why
    // ApplySimple tests for >= 0.
    int counter;
    // Unit type that the counter applies to. It is read only when counter is not negative.
    uint32_t counterSide;
};

// clang-format off
const SimpleRow kSimpleRows[] = {
    {11, 0, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalSlotValue1, -1, 0},
    {12, 0, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalSlotValue2, -1, 0},
    {13, 0, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalSlotValue3, -1, 0},
    {100, 1, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind1Value, -1, 0},
    {101, 2, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind2Value, -1, 0},
    {102, 3, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind3Value, -1, 0},
    {103, 4, {0, 0, 0}, 0, &GPMoveObject::SetPhysicalDamageReduction, -1, 0},
    {104, 5, {0, 0, 0}, 0, &GPMoveObject::SetMagicDamageReduction, -1, 0},
    {105, 6, {0, 0, 0}, 0, &GPMoveObject::SetDamageReduction, -1, 0},
    {113, 0, {0, 0, 0}, 5, nullptr, -1, 0},
    {114, 8, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind8Value, -1, 0},
    {150, 9, {1, 3, 0}, 0, nullptr, 0, 2},
    {151, 10, {1, 3, 0}, 0, nullptr, 9, 2},
    {152, 11, {1, 3, 0}, 0, nullptr, 8, 2},
    {153, 12, {1, 2, 3}, 0, nullptr, -1, 0},
    {154, 13, {1, 2, 3}, 0, nullptr, 10, 2},
    {155, 14, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind14Value, 3, 2},
    {156, 15, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind15Value, 6, 2},
    {157, 16, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind16Value, 7, 2},
    {158, 17, {4, 0, 0}, 0, nullptr, 1, 2},
    {159, 18, {5, 3, 0}, 0, nullptr, 2, 2},
    {170, 0, {0, 0, 0}, 6, nullptr, -1, 0},
    {171, 0, {0, 0, 0}, 7, nullptr, -1, 0},
    {172, 0, {0, 0, 0}, 8, nullptr, -1, 0},
    {173, 0, {0, 0, 0}, 9, nullptr, -1, 0},
    {174, 0, {0, 0, 0}, 10, nullptr, -1, 0},
    {175, 0, {0, 0, 0}, 11, nullptr, -1, 0},
    {176, 0, {0, 0, 0}, 12, nullptr, -1, 0},
    {177, 0, {0, 0, 0}, 13, nullptr, -1, 0},
    {178, 0, {0, 0, 0}, 14, nullptr, -1, 0},
    {179, 0, {0, 0, 0}, 15, nullptr, -1, 0},
    {180, 0, {0, 0, 0}, 18, nullptr, -1, 0},
    {181, 0, {0, 0, 0}, 19, nullptr, -1, 0},
    {197, 0, {0, 0, 0}, 0, &GPMoveObject::SetEffectValue1, -1, 0},
    {198, 0, {0, 0, 0}, 0, &GPMoveObject::SetEffectValue2, -1, 0},
    {204, 19, {0, 0, 0}, 0, nullptr, -1, 0},
    {400, 21, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind21Value, -1, 0},
    {453, 13, {1, 2, 3}, 0, &GPMoveObject::SetAbnormalKind12Value, 10, 2},
    {454, 12, {1, 2, 3}, 0, &GPMoveObject::SetAbnormalKind12Value, -1, 0},
    {455, 0, {0, 0, 0}, 16, nullptr, -1, 0},
    {456, 23, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind23Value, -1, 0},
    {457, 24, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind24Value, -1, 0},
    {458, 0, {0, 0, 0}, 0, &GPMoveObject::SetDamageTakenBonus, -1, 0},
    {459, 0, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalAttack2, -1, 0},
    {460, 25, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind25Value, -1, 0},
    {466, 27, {0, 0, 0}, 0, nullptr, -1, 0},
    {469, 31, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind31Charges, -1, 0},
    {470, 32, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind32Value, -1, 0},
    {471, 33, {0, 0, 0}, 0, &GPMoveObject::SetAbnormalKind33Charges, -1, 0},
    {474, 0, {0, 0, 0}, 20, nullptr, -1, 0},
    {475, 0, {0, 0, 0}, 21, nullptr, -1, 0},
    {476, 0, {0, 0, 0}, 22, nullptr, -1, 0},
    {477, 0, {0, 0, 0}, 23, nullptr, -1, 0},
};
// clang-format on

const SimpleRow* FindSimpleRow(int effectKind) {
    // A null result is normal: it sends the caller on to the stat rows and then to its switch.
    for (const SimpleRow& row : kSimpleRows) {
        if (row.effectKind == effectKind) {
            return &row;
        }
    }
    return nullptr;
}

// Effect 150 starting on an enemy raises count 9, groups 1 and 3, and play-state counter 0. Its
// end lowers the count and the groups, but the play-state counter stays, because it tallies
// starts.
void ApplySimple(GPMoveObject* unit, const SimpleRow& row, int p1, bool start) {
    if (start) {
        unit->IncAbnormalCount(row.kind);
        unit->IncImmunityCount(row.immunity);
        for (int g : row.groups) {
            unit->IncAbnormalGroupCount(g);
        }
    } else {
        unit->DecAbnormalCount(row.kind);
        unit->DecImmunityCount(row.immunity);
        for (int g : row.groups) {
            unit->DecAbnormalGroupCount(g);
        }
    }
    if (row.amount != nullptr) {
        (unit->*(row.amount))(start ? p1 : 0);
    }
    if (start && row.counter >= 0) {
        CountFor(unit, row.counterSide, row.counter);
    }
}

// The stat rows: the part and the direction of the start; the end goes the other way.
bool AdjustStat(GPMoveObject* unit, int effectKind, int p1, bool start) {
    // The end passes the negated amount to the same method. Kind 52 with p1 = 30 subtracts 30 at
    // the start and -30 at the end, which gives the 30 back.
    const int32_t v = start ? p1 : -p1;
    // Several stats take 16-bit amounts, so for those rows p1 has to fit that range or it is cut.
    const int16_t s = static_cast<int16_t>(v);
    switch (effectKind) {
    // Kinds 22 to 33 raise a stat, and the kind 30 higher lowers the same one: 25 adds defence and
    // 55 subtracts it. A new stat needs both cases.
    case 22:
        unit->AddAbnormalDamageBonus(v);
        return true;
    // Both kinds change the same attack value. They differ only in the number that
    // ShowAbnormalEffect displays for them.
    case 23:
    case 24:
        unit->AddAbnormalAttack(v);
        return true;
    case 25:
        unit->AddAbnormalDefence(v);
        return true;
    case 26:
        unit->AddAbnormalSpareStat(s);
        return true;
    case 27:
        unit->AddAbnormalCritical(s);
        return true;
    case 28:
        unit->AddAbnormalBlock(s);
        return true;
    case 29:
        unit->AddAbnormalIntelligence(s);
        return true;
    case 30:
        unit->AddAbnormalCounterattack(s);
        return true;
    case 33:
        unit->AddAbnormalAttackSpeed(s);
        return true;
    case 52:
        unit->SubAbnormalDamageBonus(v);
        return true;
    case 53:
    case 54:
        unit->SubAbnormalAttack(v);
        return true;
    case 55:
        unit->SubAbnormalDefence(v);
        return true;
    case 56:
        unit->SubAbnormalSpareStat(s);
        return true;
    case 57:
        unit->SubAbnormalCritical(s);
        return true;
    case 58:
        unit->SubAbnormalBlock(s);
        return true;
    case 59:
        unit->SubAbnormalIntelligence(s);
        return true;
    case 60:
        unit->SubAbnormalCounterattack(s);
        return true;
    case 63:
        unit->SubAbnormalAttackSpeed(s);
        return true;
    default:
        return false;
    }
}

// Called only when an effect starts, so an end never lowers these tallies. Raised stats are
// counted on own heroes, lowered ones on enemy units.
void StatCounters(const GPMoveObject* unit, int effectKind) {
    switch (effectKind) {
    case 25:
        CountFor(unit, 1, 12);
        break;
    case 30:
        CountFor(unit, 1, 16);
        break;
    case 53:
    case 54:
        CountFor(unit, 2, 5);
        break;
    case 55:
        CountFor(unit, 2, 4);
        break;
    default:
        break;
    }
}

// Both cooldowns of a living unit pushed back by p1 seconds; a user hero reports them.
void DelayCoolTimes(GPMoveObject* unit, int p1) {
    if (!BattleUnit::IsAlive(unit)) {
        return;
    }
    const uint32_t now = GCClientManager::GetInstance().GetGameTimeMs();
    const uint32_t delay = static_cast<uint32_t>(p1) * 1000u;
    GPPacket700 report;
    for (int i = 0; i < 2; ++i) {
        GPSkillCoolTime* entry = unit->GetSkillCoolTime()->GetEntry(i);
        if (entry == nullptr) {
            continue;
        }
        // The comparison comes before the subtraction because both times are unsigned: an entry
        // that is already ready would otherwise wrap to a huge remainder.
        const uint32_t remaining = entry->GetReadyTime() > now ? entry->GetReadyTime() - now : 0;
        // With now = 10000, a ready time of 14000 and p1 = 3, 4000 ms remain, so the entry is
        // ready at 17000 with a cooldown of 7000. An entry that was already ready gets 13000 and
        // 3000.
        entry->SetReadyTime(now + delay + remaining);
        entry->SetCoolTime(remaining + delay);
        report.AddEntry(unit->GetUID(), entry->GetSkillID(), entry->GetCoolTime());
    }
    // Enemy entries are changed just the same; only the report is left out for them.
    if (unit->GetType() == 1) {
        PostLocal(report.GetBytes(), report.GetSize());
    }
}

// These kinds hold the character in a pose, so removing one by dispel, cleanse, kind or source
// calls EndStunHold before the entry goes.
bool IsStunEffectKind(int kind) {
    return (kind >= 150 && kind <= 154) || kind == 453 || kind == 454;
}

// The effect kind of an abnormal's module, through the type-500 indirection.
const GPMDBSkillAbnormalTemplateS* AbnormalModuleOf(const GPAbnormal& abnormal) {
    // The result can be null, and the callers that read the module's fields test for it.
    return GPMDBManager::GetInstance().FindSkillModule(abnormal.GetAbnormalID());
}

// Returns 0 when no effect is found. That is neither a stun kind nor any kind handled in the
// switches, so such an entry is passed through without special treatment.
int EffectKindOf(const GPAbnormal& abnormal) {
    const GPMDBSkillEffectTemplate* effect = GCSkillManager::GetEffectiveEffect(AbnormalModuleOf(abnormal));
    return effect != nullptr ? effect->GetKind() : 0;
}

// The stun pose ends, with its closing effect when asked.
void EndStunHold(GPMoveObject* unit, int effectKind, bool showEffect) {
    const Game::BattleActorRef ref = AbnormalRef(unit);
    Game::PlayOnCharacterStunEnd(&ref);
    if (showEffect && (effectKind == 153 || effectKind == 454)) {
        GCPacketParser::GetInstance().ShowAbnormalEffect(unit, 0, 530);
    } else if (showEffect && (effectKind == 154 || effectKind == 453)) {
        GCPacketParser::GetInstance().ShowAbnormalEffect(unit, 0, 529);
    }
}

// Ends the abnormal at index i: its end effect, its template, its kept character effect and the entry.
void EndAbnormalAt(GPMoveObject* unit, size_t i) {
    // This is the unit's own list, not a copy. The index must be valid, and the entry is erased
    // last because the steps before it still read it.
    std::vector<GPAbnormal>& list = unit->GetAbnormalList();
    const GPMDBSkillAbnormalTemplateS* module = AbnormalModuleOf(list[i]);
    GPPacket710 undo;
    undo.Reset();
    if (module != nullptr) {
        // The end effect runs while the entry and its template are still on the unit; both are
        // removed only afterwards.
        GCSkillManager::GetInstance().RunEffectModule(unit, module, &undo, 1, 0);
        unit->RemoveAbnormalTemplate(module->GetID());
    }
    // The entry's value doubles as the key of its lasting character effect, the same key under
    // which ReshowAbnormalEffects adds it. Below 1 there is nothing to remove.
    if (list[i].GetValue() >= 1) {
        const Game::BattleActorRef ref = AbnormalRef(unit);
        Game::PlayRemoveCharacterEffect(&ref, static_cast<int>(list[i].GetValue()));
    }
    // The next entry slides into index i, so the calling loops must not advance after this call.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// A quarter of the HP as the bomb's blast, with the damage statistics.
void Detonate(GPMoveObject* unit) {
    // Integer division drops the remainder: 1003 HP gives 250 damage, and 3 HP or less gives 0.
    int32_t damage = unit->GetHP() / 4;
    // Abnormal kinds 31 and 33, started by effects 469 and 471, cancel the damage. The blast is
    // still shown and the statistics still run, with an amount of 0.
    if (unit->GetAbnormalCount(31) >= 1 || unit->GetAbnormalCount(33) >= 1) {
        damage = 0;
    }
    GCPacketParser::GetInstance().ApplyDirectDamage(unit, damage, 1);
    GCGame* game = AbnormalGame();
    if (game != nullptr) {
        const uint32_t d = static_cast<uint32_t>(damage);
        // Damage to an enemy unit goes to the dealt figures, and a boss also gets its own highest
        // and lowest. Damage to any other type goes to the taken figures and counts as one hit.
        if (unit->GetType() == 2) {
            BattleState::RaiseWord(game, BattleState::kHighestDealt, d);
            BattleState::LowerWord(game, BattleState::kLowestDealt, d);
            if (GCPacketParser::IsBossTemplate(unit)) {
                BattleState::RaiseWord(game, BattleState::kBossHighest, d);
                BattleState::LowerWord(game, BattleState::kBossLowest, d);
            }
            BattleState::AddWord(game, BattleState::kEffectiveDamage, d);
            BattleState::AddWord(game, BattleState::kTotalDealt, d);
        } else {
            BattleState::RaiseWord(game, BattleState::kTakenHighest, d);
            BattleState::LowerWord(game, BattleState::kTakenLowest, d);
            BattleState::AddWord(game, BattleState::kTakenTotal, d);
            BattleState::AddWord(game, BattleState::kHitsTaken, 1);
        }
    }
    GCPacketParser::GetInstance().ShowAbnormalEffect(unit, 0, 534);
}

// The template's transform target, or the template the unit came from.
const GPMDBHeroTemplateS* HeroTemplateOf(uint32_t id) {
    return GPMDBManager::GetInstance().FindHeroTemplate(id);
}

// With armNow the skill slots are set up from the current time. Otherwise the old waiting time
// carries over, so that a change of template does not make skills ready early.
void RearmSlots(GPMoveObject* unit, bool armNow) {
    GCGame* game = AbnormalGame();
    if (game == nullptr) {
        return;
    }
    const uint32_t now = GCClientManager::GetInstance().GetGameTimeMs();
    if (armNow) {
        game->InitHeroSkillSlots(unit, now);
    } else {
        const GPSkillCoolTime* first = unit->GetSkillCoolTime()->GetEntry(0);
        // The ready time of the first entry is passed for both slots. It must be read before the
        // slots are set up again; without an entry the current time stands in.
        const uint32_t keep = first != nullptr ? first->GetReadyTime() : now;
        game->InitHeroSkillSlotsKeepDelay(unit, keep, keep);
    }
}

// The character takes the model of the template.
void ChangeModel(GPMoveObject* unit, uint32_t templateID, bool modelFlag) {
    // Own heroes are replaced through the user, other units directly. Only the shown character
    // changes here, and the callers set the template ID afterwards.
    if (unit->GetType() == 1) {
        Game::PlayReplaceCharacter(AbnormalUser(), unit, static_cast<int>(templateID), modelFlag, modelFlag);
    } else {
        Game::PlayReplaceUnitCharacter(unit, static_cast<int>(templateID), modelFlag, modelFlag);
    }
}

} // namespace

int GCPacketParser::ApplyAbnormalEffect(GPMoveObject* unit, int effectKind, int p1, int p2, int p3) {
    if (unit == nullptr) {
        return 0;
    }
    // The lookup order matters: simple rows first, then stat rows, then the switch. A kind listed
    // in either of the first two never reaches its case below.
    if (const SimpleRow* row = FindSimpleRow(effectKind)) {
        ApplySimple(unit, *row, p1, true);
        return 0;
    }
    if (AdjustStat(unit, effectKind, p1, true)) {
        StatCounters(unit, effectKind);
        return 0;
    }
    // Set to 1 by the dispel or count-down when a survive effect ran out. Those methods never
    // clear it, so it has to start at 0.
    uint8_t ended = 0;
    switch (effectKind) {
    // p1 is the resulting HP, not a change to it, while p2 is the change in maximum HP.
    // RemoveAbnormalEffect reads the two the same way.
    case 21:
        unit->SetAbnormalMaxHP(p2);
        unit->SetHP(p1);
        break;
    case 106:
    case 107:
    case 108:
        // Maps effects 106, 107 and 108 to immunities 1, 2 and 3. Effect 109 takes immunity 4 in
        // its own case.
        unit->IncImmunityCount(effectKind - 105);
        CountImmunity(unit, 14, p1);
        break;
    case 109:
        unit->IncImmunityCount(4);
        CountImmunity(unit, 17, p1);
        break;
    case 110:
    case 465:
        if (effectKind == 110) {
            DispelAbnormals(unit, 110, &ended);
        } else {
            CountDownAbnormals(unit, p1, &ended);
        }
        // The fall waits until the walk over the abnormal list has finished, as it changes the
        // unit's state and the turn list.
        if (ended != 0) {
            FallAfterSurvival(unit);
        }
        break;
    case 111:
        DispelAbnormals(unit, 111, &ended);
        break;
    case 112:
        // The first bomb arms the unit with p1 charges. A further one neither raises the count nor
        // changes the charges. Both cases are counted when the unit is an enemy.
        if (unit->GetAbnormalCount(7) < 1) {
            unit->IncAbnormalCount(7);
            unit->SetAbnormalKind7Charges(p1);
        } else {
            // A second bomb on a ticking one goes off at once.
            ShowAbnormalEffect(unit, 0, 536);
            if (BattleUnit::IsAlive(unit)) {
                AbnormalFallNow(unit);
            }
        }
        CountFor(unit, 2, 11);
        break;
    case 115:
        DelayCoolTimes(unit, p1);
        break;
    case 202:
        AbnormalReviveTo(unit, p1);
        PostRevive(unit);
        break;
    case 203:
        AbnormalReviveTo(unit, p2);
        // A revive to 2 HP or more is a plain revive. Below that the unit enters the survive
        // state: p1 = 3 and p2 = 1 give 1 HP, the revived flag, one more on count 29 and 3
        // charges.
        if (p2 < 2) {
            BattleUnit::SetRevivedFlag(unit, 1);
            unit->IncAbnormalCount(29);
            unit->SetAbnormalKind29Charges(p1);
        }
        PostRevive(unit);
        break;
    case 220:
        unit->IncAbnormalCount(20);
        CountFor(unit, 1, 18);
        SetAbnormalAlpha(unit, 0.5f);
        Game::RefreshUIViewContents(false);
        break;
    case 452:
        if (unit->IsDead() == 0) {
            // A unit already changed by effect 464 or 467 is turned back first. Otherwise
            // TransformUnit would store the changed template as the one to return to.
            if (unit->GetAbnormalCount(26) >= 1 || unit->GetAbnormalCount(28) >= 1) {
                GetInstance().RevertTransform(unit);
            }
            // RevertTransform lowers this count again when it finds a stored template ID.
            unit->IncAbnormalCount(22);
            const Game::BattleActorRef ref = AbnormalRef(unit);
            Game::PlayClearCharacterEffects(&ref);
            TransformUnit(unit, static_cast<uint32_t>(p1), false);
        }
        break;
    // Revives the unit and sets the flags and count 26, but does not change the model: that is
    // done by TransformUnit when called without a target. Effect 467 does the same with count 28
    // and no revive.
    case 464:
        PostRevive(unit);
        AbnormalReviveTo(unit, p1);
        BattleUnit::SetRevivedFlag(unit, 1);
        unit->SetTripleFlags(1, p2 != 0 ? 1 : 0, p3 != 0 ? 1 : 0);
        unit->IncAbnormalCount(26);
        break;
    case 467:
        BattleUnit::SetTransformedFlag(unit, 1);
        unit->SetTripleFlags(p1 != 0 ? 1 : 0, p2 != 0 ? 1 : 0, p3 != 0 ? 1 : 0);
        unit->IncAbnormalCount(28);
        break;
    case 468:
        // The revive and the scaling happen only while no scaling is active. A repeated effect 468
        // just raises count 30.
        if (unit->GetStatScaleEnabled() == 0) {
            PostRevive(unit);
            AbnormalReviveTo(unit, p1);
            BattleUnit::SetRevivedFlag(unit, 1);
            unit->SetStatScalePercent(p2);
        }
        unit->IncAbnormalCount(30);
        break;
    case 472:
        Game::MoveUnitToFormationSlot(unit, effectKind, p1, p2, p3);
        break;
    case 473:
        Game::ChangeDeckFormation(unit, effectKind, p1, p2, p3);
        break;
    default:
        break;
    }
    return 0;
}

// The stat amounts are not remembered here, so the caller must pass the p1 of the start; with
// another value a remainder would stay on the unit. Simple rows ignore p1 and store 0.
int GCPacketParser::RemoveAbnormalEffect(GPMoveObject* unit, int effectKind, int p1, int p2) {
    if (unit == nullptr) {
        return 0;
    }
    if (const SimpleRow* row = FindSimpleRow(effectKind)) {
        ApplySimple(unit, *row, p1, false);
        return 0;
    }
    if (AdjustStat(unit, effectKind, p1, false)) {
        return 0;
    }
    switch (effectKind) {
    case 21:
        unit->SubAbnormalMaxHP(p2);
        unit->SetHP(p1);
        break;
    case 106:
    case 107:
    case 108:
        unit->DecImmunityCount(effectKind - 105);
        break;
    case 109:
        unit->DecImmunityCount(4);
        break;
    case 112:
        unit->DecAbnormalCount(7);
        unit->SetAbnormalKind7Charges(0);
        break;
    case 203:
        // Count 29 may already be down when this runs, so it is lowered only while it is still up.
        if (unit->GetAbnormalCount(29) >= 1) {
            unit->DecAbnormalCount(29);
        }
        break;
    case 220:
        unit->DecAbnormalCount(20);
        SetAbnormalAlpha(unit, 1.0f);
        Game::RefreshUIViewContents(false);
        break;
    // One call serves all three kinds: RevertTransform works out from the stored template ID and
    // the current group which count to lower.
    case 452:
    case 464:
    case 467:
        GetInstance().RevertTransform(unit);
        break;
    case 468:
        // The substitutes leave (or the unit falls) when the turn ends.
        BattleUnit::SetSubstitutePending(unit);
        break;
    default:
        // 110, 111, 115, 202, 465, 472 and 473 have nothing to undo.
        break;
    }
    return 0;
}

int GCPacketParser::DispelAbnormals(GPMoveObject* unit, int mode, uint8_t* survivalEnded) {
    if (unit == nullptr || !BattleUnit::IsAlive(unit) || unit->GetAbnormalList().empty()) {
        return 0;
    }
    std::vector<GPAbnormal>& list = unit->GetAbnormalList();
    for (size_t i = 0; i < list.size();) {
        const int kind = list[i].GetKind();
        // This is the entry's own kind, not its effect kind. Mode 110 takes kinds 2, 6 and 7, mode
        // 111 takes kind 3, and any other mode matches nothing.
        const bool match = mode == 110 ? (kind == 2 || kind == 6 || kind == 7) : (mode == 111 && kind == 3);
        if (!match) {
            ++i;
            continue;
        }
        // Both values are copied out now because EndAbnormalAt erases the entry, and the steps
        // after it still need them.
        const int effectKind = EffectKindOf(list[i]);
        const uint32_t abnormalID = list[i].GetAbnormalID();
        if (IsStunEffectKind(effectKind)) {
            EndStunHold(unit, effectKind, true);
        }
        const bool bomb = effectKind == 112;
        EndAbnormalAt(unit, i);
        // The bomb's entry is ended before the blast, so the damage falls on a unit that no longer
        // carries it.
        if (bomb) {
            Detonate(unit);
        }
        GetInstance().RerunAuraPassives(unit, effectKind, abnormalID);
        // The unit is not felled here. The flag leaves that to the caller, which may pass null if
        // it does not care.
        if (effectKind == 203 && survivalEnded != nullptr) {
            *survivalEnded = 1;
        }
    }
    Game::RefreshUIViewContents(false);
    return 0;
}

int GCPacketParser::CountDownAbnormals(GPMoveObject* unit, int turns, uint8_t* survivalEnded) {
    if (unit == nullptr || !BattleUnit::IsAlive(unit) || unit->GetAbnormalList().empty()) {
        return 0;
    }
    std::vector<GPAbnormal>& list = unit->GetAbnormalList();
    for (size_t i = 0; i < list.size();) {
        const GPMDBSkillAbnormalTemplateS* module = AbnormalModuleOf(list[i]);
        const int moduleKind = module != nullptr ? module->GetKind() : 0;
        // The module's kind decides here, and kind 100 is included, unlike in DispelAbnormals. An
        // entry without a module counts as kind 0 and is left alone.
        if (moduleKind != 2 && moduleKind != 6 && moduleKind != 7 && moduleKind != 100) {
            ++i;
            continue;
        }
        const int effectKind = EffectKindOf(list[i]);
        // With 3 left, turns = 2 leaves 1 and the entry stays; turns = 3 leaves 0 and it ends
        // below.
        list[i].SubRemainCount(static_cast<int16_t>(turns));
        // The survive charges are kept on the unit as well as in the entry, so both are reduced by
        // the same number of turns.
        if (effectKind == 203 && unit->GetAbnormalKind29Charges() > 0) {
            unit->SubAbnormalKind29Charges(turns);
        }
        if (list[i].GetRemainCount() > 0) {
            ++i;
            continue;
        }
        const uint32_t abnormalID = list[i].GetAbnormalID();
        EndAbnormalAt(unit, i);
        GetInstance().RerunAuraPassives(unit, effectKind, abnormalID);
        // The end of the entry alone is not enough: survival is reported as over only when the
        // unit's charges are used up too.
        if (effectKind == 203 && unit->GetAbnormalKind29Charges() < 1 && survivalEnded != nullptr) {
            *survivalEnded = 1;
        }
    }
    Game::RefreshUIViewContents(false);
    return 0;
}

void GCPacketParser::RemoveAbnormalsOfKind(GPMoveObject* unit, int effectKind) {
    if (unit == nullptr || !BattleUnit::IsAlive(unit) || unit->GetAbnormalList().empty()) {
        return;
    }
    std::vector<GPAbnormal>& list = unit->GetAbnormalList();
    for (size_t i = 0; i < list.size();) {
        // Compares effect kinds, such as 220 or 452, whereas the dispel and cleanse loops compare
        // the entry's own kind. No passives are run again after a removal here.
        if (EffectKindOf(list[i]) != effectKind) {
            ++i;
            continue;
        }
        if (IsStunEffectKind(effectKind)) {
            EndStunHold(unit, effectKind, false);
        }
        EndAbnormalAt(unit, i);
    }
    Game::RefreshUIViewContents(false);
}

int GCPacketParser::RemoveAbnormalsFromSource(GPMoveObject* unit, uint32_t sourceID) {
    if (unit == nullptr || !BattleUnit::IsAlive(unit) || unit->GetAbnormalList().empty()) {
        return 0;
    }
    std::vector<GPAbnormal>& list = unit->GetAbnormalList();
    for (size_t i = 0; i < list.size();) {
        // The source is matched against the entry's template value, so one call can end several
        // effects of different kinds.
        if (list[i].GetTemplateValue() != sourceID) {
            ++i;
            continue;
        }
        const int effectKind = EffectKindOf(list[i]);
        if (IsStunEffectKind(effectKind)) {
            EndStunHold(unit, effectKind, false);
        }
        EndAbnormalAt(unit, i);
    }
    Game::RefreshUIViewContents(false);
    return 0;
}

int GCPacketParser::CleanseAbnormals(GPMoveObject* unit) {
    if (unit == nullptr || !BattleUnit::IsAlive(unit) || unit->GetAbnormalList().empty()) {
        return 0;
    }
    std::vector<GPAbnormal>& list = unit->GetAbnormalList();
    for (size_t i = 0; i < list.size();) {
        // Selects the same entries as dispel mode 111, but without detonating bombs, running
        // passives again or reporting an ended survive effect.
        if (list[i].GetKind() != 3) {
            ++i;
            continue;
        }
        const int effectKind = EffectKindOf(list[i]);
        if (IsStunEffectKind(effectKind)) {
            EndStunHold(unit, effectKind, true);
        }
        EndAbnormalAt(unit, i);
    }
    Game::RefreshUIViewContents(false);
    return 0;
}

bool GCPacketParser::CleanseDeck(GPDeck* deck) {
    if (deck == nullptr) {
        return false;
    }
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        // Null, fallen and effect-free heroes are turned away inside CleanseAbnormals, so the
        // slots need no test here. The result is true even when nothing was removed.
        CleanseAbnormals(deck->GetHero(slot));
    }
    Game::RefreshUIViewContents(false);
    return true;
}

bool GCPacketParser::EndGuard(GPMoveObject* unit) {
    if (unit == nullptr || unit->GetAbnormalList().empty()) {
        return false;
    }
    std::vector<GPAbnormal>& list = unit->GetAbnormalList();
    for (const GPAbnormal& abnormal : list) {
        // Ends the first 220 entry by hand, without going through EndAbnormalAt, so count 20 and
        // the transparency have to be restored below.
        if (EffectKindOf(abnormal) != 220) {
            continue;
        }
        // The ID is copied because the reference into the list must not be used once
        // RemoveAbnormal has run. For the same reason the loop stops after this entry.
        const uint32_t id = abnormal.GetAbnormalID();
        uint32_t kept = 0;
        unit->RemoveAbnormal(id, &kept);
        unit->RemoveAbnormalTemplate(id);
        if (kept >= 1) {
            const Game::BattleActorRef ref = AbnormalRef(unit);
            Game::PlayRemoveCharacterEffect(&ref, static_cast<int>(kept));
        }
        unit->DecAbnormalCount(20);
        SetAbnormalAlpha(unit, 1.0f);
        Game::RefreshUIViewContents(false);
        break;
    }
    return true;
}

bool GCPacketParser::TransformUnit(GPMoveObject* unit, uint32_t targetTemplateID, bool armNow) {
    if (unit == nullptr) {
        return false;
    }
    const GPMDBHeroTemplateS* own = HeroTemplateOf(unit->GetTemplateID());
    // A given target is a forced change, as effect 452 makes it. With 0 the unit's own record
    // names the target, and battle flags 3 to 5 control the cleansing, the model flag and the
    // slots.
    const bool given = targetTemplateID >= 1;
    const uint32_t targetID =
        given ? targetTemplateID : (own != nullptr ? BattleRecord::GetTransformTargetID(own) : 0);
    const GPMDBHeroTemplateS* target = HeroTemplateOf(targetID);
    // Nothing on the unit has been changed up to this point, so an unknown template leaves it as
    // it was.
    if (target == nullptr || own == nullptr) {
        return false;
    }
    bool modelFlag = true;
    bool arm = armNow;
    if (!given) {
        if (unit->GetBattleFlag3() != 0) {
            CleanseAbnormals(unit);
        }
        modelFlag = unit->GetBattleFlag4() != 0;
        arm = unit->GetBattleFlag5() != 0;
    } else {
        // Must happen before SetTemplateID below. A stored ID is also what tells RevertTransform
        // that the change was a forced one.
        unit->SetStoredTemplateID(unit->GetTemplateID());
    }
    ChangeModel(unit, targetID, modelFlag);
    unit->SetTemplateID(targetID);
    if (GCGame* game = AbnormalGame()) {
        // Skills reserved before the change are dropped, so that none carries over from the old
        // template.
        game->RemoveReservedSkillsOf(unit->GetUID());
    }
    RearmSlots(unit, arm);
    ReshowAbnormalEffects(unit);
    if (!given) {
        // These extras depend on the target's group and apply only to a unit's own transform.
        // RevertTransform undoes them by looking at the group of the template then worn.
        if (target->GetGroupID() == 68) {
            AddEffectOnce(unit, kTransformMarkKey, 538, 1);
        } else if (target->GetGroupID() == kBoostedTransformGroup) {
            unit->SetBoostCritical(kTransformBoost);
            unit->SetBoostIntelligence(kTransformBoost);
            GetInstance().ShowAbnormalEffect(unit, 27, 0);
        }
        GetInstance().ShowAbnormalEffect(unit, 0, 537);
    }
    Game::RefreshUIViewContents(false);
    return true;
}

bool GCPacketParser::RevertTransform(GPMoveObject* unit) {
    if (unit == nullptr) {
        return false;
    }
    const Game::BattleActorRef ref = AbnormalRef(unit);
    Game::PlayClearCharacterEffects(&ref);
    // A stored ID of 1 or more marks a forced change: it is cleared and count 22 goes down.
    // Otherwise the way back is read from the record of the current template.
    uint32_t backID = unit->GetStoredTemplateID();
    bool modelFlag = true;
    if (backID >= 1) {
        unit->SetStoredTemplateID(0);
        unit->DecAbnormalCount(22);
    } else {
        const GPMDBHeroTemplateS* own = HeroTemplateOf(unit->GetTemplateID());
        backID = own != nullptr ? BattleRecord::GetTransformTargetID(own) : 0;
        modelFlag = unit->GetBattleFlag4() != 0;
        // The group tested is that of the transformed template, as the ID has not been changed
        // back yet. Group 68 belongs to count 26, any other group to count 28.
        if (own != nullptr && own->GetGroupID() == 68) {
            unit->DecAbnormalCount(26);
            Game::PlayRemoveCharacterEffect(&ref, kTransformMarkKey);
        } else {
            unit->DecAbnormalCount(28);
            BattleUnit::SetTransformedFlag(unit, 0);
            if (own != nullptr && own->GetGroupID() == kBoostedTransformGroup) {
                unit->ClearBoost();
            }
        }
    }
    // If the template to return to is unknown, the model and the ID stay, but the slots, effects
    // and triggers below are still handled.
    if (HeroTemplateOf(backID) != nullptr) {
        ChangeModel(unit, backID, modelFlag);
        unit->SetTemplateID(backID);
    }
    GCGame* game = AbnormalGame();
    if (game != nullptr) {
        game->RemoveReservedSkillsOf(unit->GetUID());
    }
    RearmSlots(unit, unit->GetBattleFlag5() != 0);
    ReshowAbnormalEffects(unit);
    GCSkillManager& manager = GCSkillManager::GetInstance();
    // Trigger kinds 1 and 10 fire only after the template, slots and effects are in place, so
    // their skills act on the restored unit.
    for (int kind : {1, 10}) {
        if (unit->GetTriggerSkillSlot(kind) != 0) {
            manager.FireSkillTriggers(AbnormalUser(), game, unit, nullptr, kind);
        }
    }
    unit->SetTripleFlags(0, 0, 0);
    return true;
}

void GCPacketParser::ShowAbnormalEffect(GPMoveObject* unit, int effectKind, int textID) {
    if (unit == nullptr) {
        return;
    }
    int number = textID;
    // A given textID wins and skips the table. Callers that want a fixed number pass effect kind 0
    // with it.
    if (effectKind != 0 && textID == 0) {
        struct Shown {
            int from, to, number;
        };
        // Both ends of a range are included and the first match wins: 175 falls in 170 to 180 and
        // shows 3622, while 181 has its own row with 3633.
        static const Shown kShown[] = {
            {150, 150, 3601}, {151, 151, 3602}, {153, 153, 3603}, {454, 454, 3603}, {154, 154, 3604},
            {453, 453, 3604}, {152, 152, 3605}, {155, 155, 3606}, {156, 156, 3607}, {157, 157, 3608},
            {158, 158, 3609}, {159, 159, 3610}, {112, 112, 3611}, {204, 204, 3612}, {2, 2, 3616},
            {115, 115, 3617}, {465, 465, 3618}, {109, 109, 3622}, {113, 113, 3622}, {170, 180, 3622},
            {106, 108, 3623}, {466, 466, 3623}, {21, 21, 3624},   {25, 25, 3627},   {23, 23, 3628},
            {24, 24, 3629},   {22, 22, 3630},   {26, 26, 3631},   {27, 27, 3632},   {28, 28, 3633},
            {181, 181, 3633}, {30, 30, 3634},   {29, 29, 3635},   {55, 55, 3636},   {53, 53, 3637},
            {54, 54, 3638},   {52, 52, 3639},   {56, 56, 3640},   {57, 57, 3641},   {58, 58, 3642},
            {60, 60, 3643},   {59, 59, 3644},   {116, 116, 3649}};
        // A kind without a row keeps 0 and shows nothing; that is also why it is not counted as a
        // shown effect below.
        number = 0;
        for (const Shown& s : kShown) {
            if (effectKind >= s.from && effectKind <= s.to) {
                number = s.number;
                break;
            }
        }
    }
    if (number < 1) {
        return;
    }
    GCGame* game = AbnormalGame();
    int displayClass = 1;
    if (game != nullptr) {
        // Must be read before AddShownEffect, or the first effect would already count itself.
        const bool before = game->GetShownEffectCount() > 0;
        game->AddShownEffect();
        if (before && !unit->GetAbnormalList().empty()) {
            bool same = false;
            for (const GPAbnormal& abnormal : unit->GetAbnormalList()) {
                same = same || EffectKindOf(abnormal) == effectKind;
            }
            // The first effect shown uses class 1. Later ones use class 3 if the unit has
            // abnormals but none of this effect kind; a unit without abnormals stays at class 1.
            displayClass = same ? 1 : 3;
        }
    }
    AddEffectOnce(unit, 0, number, displayClass);
}

int GCPacketParser::ReshowAbnormalEffects(GPMoveObject* unit) {
    if (unit == nullptr) {
        return 0;
    }
    // A copy: showing may not change the list, but the walk must not depend on it.
    const std::vector<GPAbnormal> list = unit->GetAbnormalList();
    for (const GPAbnormal& abnormal : list) {
        const int effectKind = EffectKindOf(abnormal);
        GetInstance().ShowAbnormalEffect(unit, effectKind, 0);
        const GPMDBSkillAbnormalTemplateS* module = AbnormalModuleOf(abnormal);
        // Beside the short display above, entries with an effect number get their lasting effect
        // back under their own key, so that EndAbnormalAt can still remove it.
        if (module != nullptr && BattleRecord::GetEffectNumber(module) >= 1) {
            // Stun kinds keep the held pose (class 2); every other kept effect loops (class 0).
            AddEffectOnce(unit, static_cast<int>(abnormal.GetValue()),
                          static_cast<int>(BattleRecord::GetEffectNumber(module)),
                          IsStunEffectKind(effectKind) ? 2 : 0);
        }
    }
    // The survive mark hangs on count 29 and not on a list entry, so it has to be added back
    // separately.
    if (unit->GetAbnormalCount(29) >= 1) {
        AddEffectOnce(unit, kSurviveMarkKey, 543, 0);
    }
    return 0;
}

bool GCPacketParser::ShowSurviveMark(GPMoveObject* unit) {
    if (unit == nullptr) {
        return false;
    }
    // Two effects: the lasting mark under its key, and a second one with key 0 that
    // RemoveSurviveMark does not touch.
    AddEffectOnce(unit, kSurviveMarkKey, 543, 0);
    AddEffectOnce(unit, 0, 542, 1);
    return true;
}

bool GCPacketParser::RemoveSurviveMark(GPMoveObject* unit) {
    if (unit == nullptr) {
        return false;
    }
    const Game::BattleActorRef ref = AbnormalRef(unit);
    Game::PlayRemoveCharacterEffect(&ref, kSurviveMarkKey);
    return true;
}
