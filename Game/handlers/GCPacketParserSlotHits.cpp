// The stored hit entries of a prepared skill slot, applied when the skill's trigger fires.
#include <cstdint>
#include <vector>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/BattleTurnSupport.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayFacade.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

constexpr int kSlotHitsSpecialSlot = 999;
constexpr int kSlotHitsHealKind = 5;

// Effect kinds that revive; the caster's own pending revive keeps them (and what follows) back.
bool SlotHitsIsReviveKind(uint32_t kind) {
    return kind == 203 || kind == 464 || kind == 468;
}

bool SlotHitsItemRevivePending(const GPMoveObject* caster) {
    return caster->GetReviveCount() == 0 && caster->GetReviveHPPercent() > 0;
}

} // namespace

int GCPacketParser::ApplySlotHits(GPMoveObject* caster, int slot) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (caster == nullptr || user == nullptr || game == nullptr) {
        return 0;
    }
    // A copy: the effects applied below may change the caster's lists.
    std::vector<GPPacketDataSkillEffect> entries;
    if (slot == kSlotHitsSpecialSlot) {
        for (int i = 0; i < caster->GetPendingEffectCount(); ++i) {
            if (const GPPacketDataSkillEffect* e = caster->GetPendingEffectEntry(i)) {
                entries.push_back(*e);
            }
        }
    } else if (slot >= 1 && slot <= GPMoveObject::kSkillSlotCount) {
        for (int i = 0; i < caster->GetSkillEffectCount(slot); ++i) {
            if (const GPPacketDataSkillEffect* e = caster->GetSkillEffectEntry(slot, i)) {
                entries.push_back(*e);
            }
        }
    }
    if (entries.empty()) {
        return 0;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    bool applied = false;
    bool reviveUsed = false;
    for (const GPPacketDataSkillEffect& e : entries) {
        GPMoveObject* target = BattleTurn::FindUnit(e.GetObjectType(), e.GetUID());
        if (target == nullptr) {
            continue;
        }
        const uint32_t effectKind = e.GetCode();
        if ((SlotHitsItemRevivePending(caster) || caster->GetAbnormalCount(32) >= 1) &&
            SlotHitsIsReviveKind(effectKind)) {
            break;
        }
        applied = true;
        const uint32_t hitKind = e.GetEntryKind();
        const int32_t amount = static_cast<int32_t>(e.GetAmount());
        if (hitKind == kSlotHitsHealKind) {
            HealUnit(target, amount);
        } else if (hitKind != 0) {
            ApplyEntryDamage(caster, target, static_cast<int>(hitKind), amount, true);
            if (target->GetAbnormalCount(31) >= 1) {
                ShowAbnormalEffect(target, 0, 520);
                if (target->GetAbnormalCharges() == 0) {
                    RemoveAbnormalsOfKind(target, 469);
                }
            } else if (target->GetHP() == 1 && target->GetAbnormalCount(27) >= 1) {
                RemoveAbnormalsOfKind(target, 466);
            }
            if (target->GetTriggerSkillSlot(6) != 0) {
                GCSkillManager::GetInstance().FireSkillTriggers(user, game, target, caster, 6);
            }
            if (target->GetTriggerSkillSlot(5) != 0) {
                caster->SetTriggerFlag5(1);
            }
        }
        if (effectKind == 115 || effectKind == 116 || effectKind == 465) {
            ShowAbnormalEffect(target, static_cast<int>(effectKind), 0);
        }
        if (e.GetCancelByte() != 0) {
            game->RemoveReservedSkillsOf(target->GetUID());
        }
        if (e.GetModuleID() != 0) {
            if (const GPMDBSkillAbnormalTemplateS* module = master.FindSkillModule(e.GetModuleID())) {
                if (module->GetDuration() > 0) {
                    BattleTurn::AttachModule(target, module, effectKind);
                } else {
                    ShowAbnormalEffect(target, static_cast<int>(effectKind), 0);
                }
            }
        }
        ApplyAbnormalEffect(target, static_cast<int>(effectKind), static_cast<int>(e.GetValueX()),
                            static_cast<int>(e.GetValueY()), static_cast<int>(e.GetValueZ()));
        if (effectKind == 202 || effectKind == 203) {
            reviveUsed = true;
        }
    }
    if (applied) {
        Game::RefreshUIViewContents(false);
        if (reviveUsed && SlotHitsItemRevivePending(caster)) {
            caster->IncReviveCount();
        }
        if (slot != kSlotHitsSpecialSlot) {
            caster->ClearSkillEffectsOfSlot(slot);
        }
        caster->ClearPendingEffects();
        BattleUnit::ClearTriggerPending(caster);
        caster->SetTriggerFlag5(0);
    }
    return 0;
}

int GCPacketParser::ApplyTriggerSlotHits(GPMoveObject* caster, int triggerKind) {
    if (caster == nullptr) {
        return 0;
    }
    for (int slot = 1; slot <= GPMoveObject::kSkillSlotCount; ++slot) {
        if (caster->GetSkillSlotTrigger(slot) == triggerKind) {
            ApplySlotHits(caster, slot);
        }
    }
    return 0;
}
