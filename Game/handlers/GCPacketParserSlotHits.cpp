// The hits a unit keeps per skill slot (and in its special list) until its animation lands them, and the
// permanent auras that must follow a unit's fall or an ended effect.
#include "Game/handlers/GCPacketParser.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// Must match the special slot number used by the packet handlers. It shares its value with
// kPermanentDuration below, but one is a slot and the other a duration.
constexpr int kSpecialHitSlot = 999;
constexpr int kHealHitKind = 5;
constexpr int kReviveBlockAbnormalKind = 32;
constexpr int16_t kPermanentDuration = 999;

// Type 1 is looked up among the heroes, type 2 among the units; any other type gives null, and
// ApplySlotHits skips that entry.
GPMoveObject* FindSlotHitTarget(uint32_t type, uint64_t uid) {
    if (type == 1) {
        return GCHeroPool::GetInstance().Find(uid, true);
    }
    return type == 2 ? GCUnitObjectPool::GetInstance().Find(uid, true) : nullptr;
}

// Kinds that trip the revive guard in ApplySlotHits. Kind 202 is absent: it passes the guard, yet
// counts as a used revive at the end of that loop.
bool IsReviveEffectKind(uint32_t kind) {
    return kind == 203 || kind == 464 || kind == 468;
}

// The stun kinds hold their pose while the module lasts; -1 for the others.
int SlotHitStunPose(uint32_t effectKind) {
    // The result picks the flag of the stun animation: kind 150 gives 0 (false), kind 151 gives 1
    // (true), and -1 starts no stun.
    switch (effectKind) {
    case 150:
    case 152:
        return 0;
    case 151:
    case 153:
    case 154:
    case 453:
    case 454:
        return 1;
    default:
        return -1;
    }
}

// The deck holding the unit (a hero of the user's current deck, or a member of the enemy deck) and the
// opposing one. False when the unit is in neither.
bool SidesOfUnit(GCLocalUser* user, const GPMoveObject* unit, GPDeck** own, GPDeck** other) {
    if (user == nullptr || unit == nullptr) {
        return false;
    }
    GPDeck* current = user->GetCurrentDeck();
    GPDeck* enemy = user->GetEnemyDeck();
    // The user's deck is tried first and accepts heroes of type 1; the enemy deck goes by UID
    // alone. The opposing deck is handed back as it is and may be null, so callers have to check
    // it.
    if (current != nullptr && current->HasHero(unit->GetUID()) && unit->GetType() == 1) {
        *own = current;
        *other = enemy;
        return true;
    }
    if (enemy != nullptr && enemy->HasHero(unit->GetUID())) {
        *own = enemy;
        *other = current;
        return true;
    }
    return false;
}

bool HasPermanentModule(const GPMDBSkillTemplate* skill) {
    // The null test sits in the loop condition, so an unknown skill simply has no permanent
    // module.
    for (int i = 0; skill != nullptr && i < skill->GetModuleCount(); ++i) {
        const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(i);
        if (module != nullptr && module->GetDuration() == kPermanentDuration) {
            return true;
        }
    }
    return false;
}

} // namespace

// Lands the hits stored for one slot, or the special list for slot 999, then clears them so they
// cannot land twice. It returns 0 on each path, so the result does not tell whether anything was
// applied.
int GCPacketParser::ApplySlotHits(GPMoveObject* caster, int slot) {
    GCClientManager& client = GCClientManager::GetInstance();
    GCLocalUser* user = client.GetUser();
    GCGame* game = client.GetStageState();
    if (caster == nullptr || user == nullptr || game == nullptr) {
        return 0;
    }
    const bool special = slot == kSpecialHitSlot;
    if (!special && (slot < 1 || slot > GPMoveObject::kSkillSlotCount)) {
        return 0;
    }
    const int count = special ? caster->GetPendingEffectCount() : caster->GetSkillEffectCount(slot);
    if (count < 1) {
        return 0;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    GCSkillManager& skills = GCSkillManager::GetInstance();
    bool applied = false;
    bool reviveUsed = false;
    bool reviveGuard = false;
    for (int i = 0; i < count; ++i) {
        const GPPacketDataSkillEffect* entry =
            special ? caster->GetPendingEffectEntry(i) : caster->GetSkillEffectEntry(slot, i);
        if (entry == nullptr) {
            // A missing entry is stepped over and the later ones still apply, unlike in
            // OnPacket610, where it ends the group.
            continue;
        }
        GPMoveObject* target = FindSlotHitTarget(entry->GetObjectType(), entry->GetUID());
        if (target == nullptr) {
            continue;
        }
        const uint32_t effectKind = entry->GetCode();
        // Once the caster's own item revive is pending (or revives are blocked on it), a revive entry and
        // everything after it would revive twice.
        if (!reviveGuard && IsReviveEffectKind(effectKind) &&
            ((caster->GetReviveCount() == 0 && caster->GetReviveHPPercent() > 0) ||
             caster->GetAbnormalCount(kReviveBlockAbnormalKind) >= 1)) {
            reviveGuard = true;
        }
        // Entries before the revive have already been applied and stay so. For example, with a
        // revive count of 0 and a revive percentage of 30, a 203 entry in third place lets the
        // first two land and stops there.
        if (reviveGuard) {
            break;
        }
        applied = true;
        const int hitKind = static_cast<int>(entry->GetEntryKind());
        const int32_t amount = static_cast<int32_t>(entry->GetAmount());
        if (hitKind == kHealHitKind) {
            HealUnit(target, amount);
        } else if (hitKind != 0) {
            // A stored entry is a complete hit in itself, so it is passed as the last hit.
            ApplyEntryDamage(caster, target, hitKind, amount, true);
            ApplyHitBarrier(target);
            if (target->GetTriggerSkillSlot(6) != 0) {
                skills.FireSkillTriggers(user, game, target, caster, 6);
            }
            if (target->GetTriggerSkillSlot(5) != 0) {
                caster->SetCounterTriggerPending(1);
            }
        }
        if (effectKind == 115 || effectKind == 116 || effectKind == 465) {
            ShowAbnormalEffect(target, static_cast<int>(effectKind), 0);
        }
        if (entry->GetCancelByte() != 0) {
            game->RemoveReservedSkillsOf(target->GetUID());
        }
        const uint32_t moduleID = entry->GetModuleID();
        const GPMDBSkillAbnormalTemplateS* module =
            moduleID != 0 ? master.FindSkillModule(moduleID) : nullptr;
        if (module != nullptr) {
            ShowAbnormalEffect(target, static_cast<int>(effectKind), 0);
            // A module with a duration stays on the unit under a new serial, and the same serial
            // goes to the visual effect so the two belong together. With duration 0 or less the
            // effect is shown but nothing is attached.
            if (module->GetDuration() > 0) {
                const uint32_t serial = client.NextObjectSerial();
                target->AddAbnormal(module, serial);
                const uint32_t shown = BattleRecord::GetEffectNumber(module);
                // An effect number of 0 has no visual, and the stun animation is skipped along
                // with it.
                if (shown != 0) {
                    const Game::BattleActorRef ref{target, nullptr};
                    const int pose = SlotHitStunPose(effectKind);
                    if (pose >= 0) {
                        Game::PlayOnCharacterStunBegin(&ref, pose == 1);
                    }
                    Game::PlayAddCharacterEffect(&ref, static_cast<int>(serial), static_cast<int>(shown),
                                                 Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 1, 1, 1.0f);
                }
            }
        }
        // Runs for each landed entry, also when it has no hit, no module or an unknown module ID.
        ApplyAbnormalEffect(target, static_cast<int>(effectKind), static_cast<int>(entry->GetValueX()),
                            static_cast<int>(entry->GetValueY()), static_cast<int>(entry->GetValueZ()));
        if (effectKind == 202 || effectKind == 203) {
            reviveUsed = true;
        }
    }
    // Nothing landed when the targets are gone or the guard stopped at the first revive entry. The
    // stored hits and the trigger marks are then left as they are.
    if (!applied) {
        return 0;
    }
    Game::RefreshUIViewContents(false);
    // Uses up the caster's own item revive once a revive entry has landed, so the two do not both
    // take effect.
    if (reviveUsed && caster->GetReviveCount() == 0 && caster->GetReviveHPPercent() > 0) {
        caster->IncReviveCount();
    }
    if (special) {
        caster->ClearPendingEffects();
    } else {
        // Landing a numbered slot also empties the special list, so a caller wanting both has to
        // land the special list first, as OnPacket470 does.
        caster->ClearSkillEffectsOfSlot(slot);
        caster->ClearPendingEffects();
    }
    // The death-trigger and counter-trigger marks are spent; a trigger-6 reaction still pending from a hit in
    // this action fires at the action's end.
    BattleUnit::ClearTriggerPending(caster);
    caster->SetCounterTriggerPending(0);
    return 0;
}

int GCPacketParser::ApplyTriggerSlotHits(GPMoveObject* caster, int triggerKind) {
    if (caster == nullptr) {
        return 0;
    }
    // Several slots may share a trigger, so the search goes on after a match, and each matching
    // slot lands its own hits.
    for (int slot = 1; slot <= GPMoveObject::kSkillSlotCount; ++slot) {
        if (caster->GetSkillSlotTrigger(slot) == triggerKind) {
            ApplySlotHits(caster, slot);
        }
    }
    return 0;
}

// Takes the permanent effects of a fallen unit's skills off the living members they reach. The
// result tells whether the hero has a skill with a permanent module, not whether anything was
// removed.
bool GCPacketParser::RemoveAurasOfFallenUnit(GPMoveObject* unit) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GPDeck* own = nullptr;
    GPDeck* other = nullptr;
    if (unit == nullptr || !SidesOfUnit(user, unit, &own, &other)) {
        return false;
    }
    // A living mate of the same hero keeps the same auras up.
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        const GPMoveObject* mate = own->GetHero(i);
        // With two living copies of a hero, the fall of the first removes nothing; the fall of the
        // second takes the auras down. The unit itself is left out, so it cannot hold up its own
        // auras.
        if (mate != nullptr && mate != unit && BattleUnit::IsAlive(mate) &&
            mate->GetTemplateID() == unit->GetTemplateID()) {
            return false;
        }
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(unit->GetTemplateID());
    bool any = false;
    for (int index = 1; hero != nullptr && index <= 3; ++index) {
        const GPMDBSkillTemplate* skill = master.FindSkillTemplate(hero->GetSkillIDByIndex(index));
        if (!HasPermanentModule(skill)) {
            continue;
        }
        any = true;
        const int kind = BattleRecord::GetTargetMode(skill);
        // Target mode 3 clears the unit's own deck and 15 the opposing one. Other modes leave the
        // deck null, so nothing is removed for that skill.
        GPDeck* deck = kind == 3 ? own : (kind == 15 ? other : nullptr);
        for (int i = 0; deck != nullptr && i < GPDeck::kSlotCount; ++i) {
            GPMoveObject* member = deck->GetHero(i);
            if (member != nullptr && BattleUnit::IsAlive(member)) {
                RemoveAbnormalsFromSource(member, skill->GetID());
            }
        }
    }
    return any;
}

// Runs the auras of the unit's side again when they carry the given effect kind, so that an ended
// effect can be put back. The unit itself is included if it is alive.
bool GCPacketParser::RerunSideAuras(GPMoveObject* unit, int effectKind) {
    GCClientManager& client = GCClientManager::GetInstance();
    GCLocalUser* user = client.GetUser();
    GCGame* game = client.GetStageState();
    GPDeck* own = nullptr;
    GPDeck* other = nullptr;
    if (unit == nullptr || game == nullptr || !SidesOfUnit(user, unit, &own, &other)) {
        return false;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    GCSkillManager& skills = GCSkillManager::GetInstance();
    bool any = false;
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* mate = own->GetHero(i);
        // Mates without a skill on trigger 1 or 10 are passed over early, as those are the two
        // triggers tested below.
        if (mate == nullptr || !BattleUnit::IsAlive(mate) ||
            (mate->GetTriggerSkillSlot(1) == 0 && mate->GetTriggerSkillSlot(10) == 0)) {
            continue;
        }
        const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(mate->GetTemplateID());
        for (int slot = 1; hero != nullptr && slot <= 3; ++slot) {
            const GPMDBSkillTemplate* skill = master.FindSkillTemplate(hero->GetSkillIDByIndex(slot));
            if (skill == nullptr) {
                continue;
            }
            const int kind = BattleRecord::GetTargetMode(skill);
            for (int trigger : {1, 10}) {
                if (!Game::SkillCarriesEffectKind(skill, hero, trigger, effectKind)) {
                    continue;
                }
                any = true;
                // Target modes 1, 3 and 15 are run again. A matching skill with another mode still
                // makes the result true, so true means a match was found, not that something ran.
                if (kind == 1 || kind == 3 || kind == 15) {
                    skills.RunSlotSkillModules(user, game, mate, nullptr, slot, 0);
                }
            }
        }
    }
    return any;
}
