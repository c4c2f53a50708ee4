/*
 * Reports a skill module's effect on a unit as record entries and, when the remove flag is set,
 * takes that effect off the unit. RunEffectModule looks up the effective effect and hands it to
 * ProcessEffect, which sorts it by kind: max HP, the stat kinds, two kinds with their own
 * counters, and the rest through the kStateEffects table. Without the remove flag the unit is left
 * unchanged and just the entry is written.
 */
#include "Game/battle/GCSkillManager.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/records/GCGame.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

using Zero = void (GPMoveObject::*)(int32_t);

// A state effect: what its removal lowers and clears. Counts are abnormal kinds, immunities immunity kinds,
// groups abnormal groups; 0 ends a list.
struct StateEffectRow {
    int kind;
    // Holds a single kind, so an effect that raised two abnormal counts would need a larger array
    // and a loop in ProcessEffect.
    int counts[1];
    int immunity;
    int groups[3];
    // Called with 0 on removal to clear the value stored with the effect; null when there is none
    // to clear.
    Zero zero;
};

// clang-format off
const StateEffectRow kStateEffects[] = {
    {11, {0}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalSlotValue1},
    {12, {0}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalSlotValue2},
    {13, {0}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalSlotValue3},
    {100, {1}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind1Value},
    {101, {2}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind2Value},
    {102, {3}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind3Value},
    {103, {4}, 0, {0, 0, 0}, &GPMoveObject::SetPhysicalDamageReduction},
    {104, {5}, 0, {0, 0, 0}, &GPMoveObject::SetMagicDamageReduction},
    {105, {6}, 0, {0, 0, 0}, &GPMoveObject::SetDamageReduction},
    {106, {0}, 1, {0, 0, 0}, nullptr},
    {107, {0}, 2, {0, 0, 0}, nullptr},
    {108, {0}, 3, {0, 0, 0}, nullptr},
    {109, {0}, 4, {0, 0, 0}, nullptr},
    {112, {7}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind7Charges},
    {113, {0}, 5, {0, 0, 0}, nullptr},
    {114, {8}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind8Value},
    {150, {9}, 0, {1, 3, 0}, nullptr},
    {151, {10}, 0, {1, 3, 0}, nullptr},
    {152, {11}, 0, {1, 3, 0}, nullptr},
    {153, {12}, 0, {1, 2, 3}, nullptr},
    {154, {13}, 0, {1, 2, 3}, nullptr},
    {155, {14}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind14Value},
    {156, {15}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind15Value},
    {157, {16}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind16Value},
    {158, {17}, 0, {4, 0, 0}, nullptr},
    {159, {18}, 0, {5, 3, 0}, nullptr},
    {170, {0}, 6, {0, 0, 0}, nullptr},
    {171, {0}, 7, {0, 0, 0}, nullptr},
    {172, {0}, 8, {0, 0, 0}, nullptr},
    {173, {0}, 9, {0, 0, 0}, nullptr},
    {174, {0}, 10, {0, 0, 0}, nullptr},
    {175, {0}, 11, {0, 0, 0}, nullptr},
    {176, {0}, 12, {0, 0, 0}, nullptr},
    {177, {0}, 13, {0, 0, 0}, nullptr},
    {178, {0}, 14, {0, 0, 0}, nullptr},
    {179, {0}, 15, {0, 0, 0}, nullptr},
    {180, {0}, 18, {0, 0, 0}, nullptr},
    {181, {0}, 19, {0, 0, 0}, nullptr},
    {197, {0}, 0, {0, 0, 0}, &GPMoveObject::SetEffectValue1},
    {198, {0}, 0, {0, 0, 0}, &GPMoveObject::SetEffectValue2},
    {204, {19}, 0, {0, 0, 0}, nullptr},
    {220, {20}, 0, {0, 0, 0}, nullptr},
    {453, {13}, 0, {1, 2, 3}, &GPMoveObject::SetAbnormalKind12Value},
    {454, {12}, 0, {1, 2, 3}, &GPMoveObject::SetAbnormalKind12Value},
    {455, {0}, 16, {0, 0, 0}, nullptr},
    {456, {23}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind23Value},
    {457, {24}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind24Value},
    {458, {0}, 0, {0, 0, 0}, &GPMoveObject::SetDamageTakenBonus},
    {459, {0}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalAttack2},
    {460, {25}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind25Value},
    {464, {0}, 0, {0, 0, 0}, nullptr},
    {466, {27}, 0, {0, 0, 0}, nullptr},
    {467, {0}, 0, {0, 0, 0}, nullptr},
    {468, {0}, 0, {0, 0, 0}, nullptr},
    {469, {31}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind31Charges},
    {470, {32}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind32Value},
    {471, {33}, 0, {0, 0, 0}, &GPMoveObject::SetAbnormalKind33Charges},
    {474, {0}, 20, {0, 0, 0}, nullptr},
    {475, {0}, 21, {0, 0, 0}, nullptr},
    {476, {0}, 22, {0, 0, 0}, nullptr},
    {477, {0}, 23, {0, 0, 0}, nullptr},
};
// clang-format on

const StateEffectRow* FindStateEffect(int kind) {
    // The first match wins, so a kind must appear once in the table. Kinds 21, 400 and 452 and the
    // stat kinds have no row because ProcessEffect deals with them earlier.
    for (const StateEffectRow& row : kStateEffects) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

int32_t Sub32(int64_t a, int64_t b) {
    // Wraps to 32 bits like the sums in the damage code, so extreme stats do not cause signed
    // overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(a - b)));
}

// value1 percent of a base, multiplied in the written order: value1, then 0.01, then the base.
int32_t PercentOfBase(uint32_t value1, int32_t base) {
    // The order matters because each float product is rounded; another order could change the last
    // digit and so the truncated amount. 50 percent of 1200 gives 600.
    const float factor = static_cast<float>(value1) * 0.01f;
    return GPMoveObject::Truncate(factor * static_cast<float>(base));
}

int32_t UnbuffedAttack(const GPMoveObject* u) {
    // Percentages are taken from attack without its buffs, so buffs do not compound: 1500 with
    // 200, 100 and 200 added counts as 1000. It also lets a removal work out the same amount
    // whatever other buffs came or went meanwhile.
    return Sub32(Sub32(Sub32(u->GetAttack(), u->GetAbnormalAttack()), u->GetAbnormalAttack2()),
                 u->GetPassiveAttack());
}

int32_t UnbuffedDefence(const GPMoveObject* u) {
    return Sub32(Sub32(u->GetDefence(), u->GetAbnormalDefence()), u->GetPassiveDefence());
}

// The stat kinds: the amount they report, and whether the unit qualifies at all.
bool StatAmount(int kind, const GPMoveObject* u, uint32_t value1, int32_t* amount) {
    // Kinds 23 and 53 need attack type 1, kinds 24 and 54 attack type 2. The amount is written
    // even when the unit does not qualify, so callers must check the result first. Other kinds
    // take value1 as a flat amount.
    switch (kind) {
    case 23:
    case 53:
        *amount = PercentOfBase(value1, UnbuffedAttack(u));
        return u->GetAttackType() == 1;
    case 24:
    case 54:
        *amount = PercentOfBase(value1, UnbuffedAttack(u));
        return u->GetAttackType() == 2;
    case 25:
    case 55:
        *amount = PercentOfBase(value1, UnbuffedDefence(u));
        return true;
    default:
        *amount = static_cast<int32_t>(value1);
        return true;
    }
}

void UndoStat(int kind, GPMoveObject* u, int32_t amount) {
    // The smaller stats take 16 bits, so an amount beyond that range wraps: 70000 would become
    // 4464.
    const int16_t small = static_cast<int16_t>(amount);
    switch (kind) {
    // Kinds 22 to 33 raised a stat, so undoing them subtracts. Each has a lowering partner 30
    // higher, such as 27 and 57 for critical, whose undo adds.
    case 22:
        u->SubAbnormalDamageBonus(amount);
        break;
    case 23:
    case 24:
        u->SubAbnormalAttack(amount);
        break;
    case 25:
        u->SubAbnormalDefence(amount);
        break;
    case 26:
        u->SubAbnormalSpareStat(small);
        break;
    case 27:
        u->SubAbnormalCritical(small);
        break;
    case 28:
        u->SubAbnormalBlock(small);
        break;
    case 29:
        u->SubAbnormalIntelligence(small);
        break;
    case 30:
        u->SubAbnormalCounterattack(small);
        break;
    case 33:
        u->SubAbnormalAttackSpeed(small);
        break;
    case 52:
        u->AddAbnormalDamageBonus(amount);
        break;
    case 53:
    case 54:
        u->AddAbnormalAttack(amount);
        break;
    case 55:
        u->AddAbnormalDefence(amount);
        break;
    case 56:
        u->AddAbnormalSpareStat(small);
        break;
    case 57:
        u->AddAbnormalCritical(small);
        break;
    case 58:
        u->AddAbnormalBlock(small);
        break;
    case 59:
        u->AddAbnormalIntelligence(small);
        break;
    case 60:
        u->AddAbnormalCounterattack(small);
        break;
    case 63:
        u->AddAbnormalAttackSpeed(small);
        break;
    default:
        break;
    }
}

bool IsStatKind(int kind) {
    // Must list the same kinds as UndoStat: one accepted here but absent there would be recorded
    // as removed while the stat stayed changed.
    return (kind >= 22 && kind <= 30) || kind == 33 || (kind >= 52 && kind <= 60) || kind == 63;
}

} // namespace

int GCSkillManager::RunEffectModule(GPMoveObject* unit, const GPMDBSkillAbnormalTemplateS* module,
                                    GPPacket710* record, uint8_t removeFlag, uint8_t secondFlag) {
    const GPMDBSkillEffectTemplate* effect = GetEffectiveEffect(module);
    if (unit == nullptr || effect == nullptr) {
        return 0;
    }
    return ProcessEffect(unit, module, effect, record, removeFlag, secondFlag);
}

// Returns 1 when an entry was written and 0 when nothing was done. The checks that lead to 0 come
// before any change to the unit, so a refused effect leaves no half-finished removal.
int GCSkillManager::ProcessEffect(GPMoveObject* unit, const GPMDBSkillAbnormalTemplateS* module,
                                  const GPMDBSkillEffectTemplate* effect, GPPacket710* record,
                                  uint8_t removeFlag, uint8_t secondFlag) {
    if (unit == nullptr || module == nullptr || effect == nullptr || record == nullptr) {
        return 0;
    }
    const int kind = effect->GetKind();
    const uint32_t moduleID = module->GetID();
    const uint32_t value1 = effect->GetValue1();
    const bool remove = removeFlag != 0;

    if (kind == 21) {
        if (value1 < 1) {
            return 0;
        }
        // The base is max HP without its abnormal part: 12000 with 2000 of it abnormal and value1
        // 25 gives 2500.
        const int32_t amount = PercentOfBase(value1, Sub32(unit->GetMaxHP(), unit->GetAbnormalMaxHP()));
        // Read before max HP drops, because the record needs the old value and the removal writes
        // it back.
        const int32_t hpBefore = unit->GetHP();
        if (remove) {
            unit->SubAbnormalMaxHP(amount);
            // The removal may leave HP above the new max HP; the battle logic settles it.
            unit->SetHP(hpBefore);
        }
        // Two entries belong to this kind: one with zeros after the kind, then one with the HP,
        // the amount and the flags.
        record->AddEntry(moduleID, 21, 0, 0, 0, 0, 0);
        record->AddEntry(moduleID, 21, static_cast<uint32_t>(hpBefore), static_cast<uint32_t>(amount), 0,
                         removeFlag, secondFlag);
        return 1;
    }
    if (IsStatKind(kind)) {
        int32_t amount = 0;
        // An attack effect on a unit of the other attack type ends here, with neither a stat
        // change nor an entry.
        if (value1 < 1 || !StatAmount(kind, unit, value1, &amount)) {
            return 0;
        }
        if (remove) {
            UndoStat(kind, unit, amount);
        }
        // The amount is reported as a positive size for raising and lowering kinds alike; the kind
        // gives the direction and the flag says whether it is a removal.
        record->AddEntry(moduleID, static_cast<uint32_t>(kind), static_cast<uint32_t>(amount), 0, 0,
                         removeFlag, secondFlag);
        return 1;
    }
    if (kind == 400 || kind == 452) {
        if (value1 < 1) {
            return 0;
        }
        if (remove) {
            // Kind 400 counts under abnormal 21 and has a value to clear, while 452 counts under
            // 22 and has none.
            unit->DecAbnormalCount(kind == 400 ? 21 : 22);
            if (kind == 400) {
                unit->SetAbnormalKind21Value(0);
            }
        }
        record->AddEntry(moduleID, static_cast<uint32_t>(kind), 0, 0, 0, removeFlag, secondFlag);
        return 1;
    }
    const StateEffectRow* row = FindStateEffect(kind);
    if (row == nullptr) {
        return 0;
    }
    if (remove) {
        // Zeros in a row are passed on, not skipped: kind 106 calls this with 0 and the group loop
        // three times with 0, so 0 has to mean no kind in these calls.
        unit->DecAbnormalCount(row->counts[0]);
        unit->DecImmunityCount(row->immunity);
        for (int group : row->groups) {
            unit->DecAbnormalGroupCount(group);
        }
        if (row->zero != nullptr) {
            (unit->*(row->zero))(0);
        }
        if (kind == 220) {
            // Full opacity is restored and the UI refreshed after the count has dropped, so the
            // refresh sees the unit without this effect.
            const Game::BattleActorRef ref{unit, nullptr};
            Game::PlaySetCharacterAlpha(&ref, 1.0f);
            Game::RefreshUIViewContents(false);
        } else if (kind == 464 || kind == 467) {
            // Kinds 464 and 467 have empty rows, so reverting the transform is what their removal
            // amounts to.
            GCPacketParser::GetInstance().RevertTransform(unit);
        } else if (kind == 468 && GCClientManager::GetInstance().GetUser() != nullptr &&
                   GCClientManager::GetInstance().GetStageState() != nullptr) {
            // Set when both a user and a stage state exist; without them the removal of kind 468
            // is recorded and the flag stays as it was.
            BattleUnit::SetAbnormalReviveFlag(unit);
        }
    }
    record->AddEntry(moduleID, static_cast<uint32_t>(kind), 0, 0, 0, removeFlag, secondFlag);
    return 1;
}
