// The events of a unit's life beside its attacks: timed status effects ending, module damage, the fall,
// the end of the fall animation with substitution and revival, and the return after a revival.
#include <cstdint>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/BattleTurnSupport.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/protocol/battle/GPPacket720.h"
#include "Game/protocol/battle/GPPacket730.h"
#include "Game/protocol/battle/GPPacket740.h"
#include "Game/protocol/battle/GPPacket750.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// Applies received packets about a unit's statuses, damage, fall and revival to the local battle
// state and then to what is shown. Each handler finds its unit by type and uid, changes the unit,
// deck or game, and then calls the play functions; all of them return false. OnPacket730 strips
// the unit and starts the death display, OnPacket740 swaps substitutes and may revive, and
// OnPacket750 puts the unit back and undoes the marks of its death. They share state through the
// unit's own fields, such as the dead flag, the revive option, the trigger slots and the counts
// per abnormal kind. Shown effects are found through tags kept in the abnormal list, so they must
// end before that list is cleared.
constexpr int kFallGuardKind = 20;
constexpr int kFallReviveEffect = 202;
constexpr uint32_t kFallArenaPlayType = 11;
constexpr int16_t kFallPermanentDuration = 999;
// Compared with a module's kind, not with a duration, although both constants are 999.
constexpr int16_t kFallAlwaysFiringModule = 999;
constexpr uint32_t kFallHelperGroup = 70;

// The effect kind an abnormal stands for: its module's effect, followed through a linking module.
uint32_t FallEffectKindOf(const GPAbnormal& abnormal) {
    const GPMDBSkillAbnormalTemplateS* module =
        GPMDBManager::GetInstance().FindSkillModule(abnormal.GetAbnormalID());
    const GPMDBSkillEffectTemplate* effect = GCSkillManager::GetEffectiveEffect(module);
    // Kind 0 is the answer for an abnormal whose effect cannot be resolved, so callers need no
    // null check of their own.
    return effect != nullptr ? static_cast<uint32_t>(effect->GetKind()) : 0;
}

// Looks at the abnormal list as it stands now, so the caller must first remove the abnormal that
// is ending. Otherwise that one would be found as the other hold and the pose would never end. An
// empty list gives false.
bool FallHoldsAnother(const GPMoveObject* unit) {
    for (const GPAbnormal& abnormal : unit->GetAbnormalList()) {
        if (BattleTurn::IsHoldKind(FallEffectKindOf(abnormal))) {
            return true;
        }
    }
    return false;
}

// The hold pose ends and its end effect shows.
void FallEndHold(GPMoveObject* unit, uint32_t kind) {
    const Game::BattleActorRef ref = BattleTurn::Ref(unit);
    Game::PlayOnCharacterStunEnd(&ref);
    // A kind without an end effect yields 0; then the pose ends and nothing more is shown.
    if (const int effect = BattleTurn::HoldEndEffect(kind); effect != 0) {
        Game::PlayAddCharacterEffect(&ref, 0, effect, Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 1, 0, 1.0f);
    }
}

// The group belongs to the hero template, so a unit whose template ID finds no hero template is in
// no group, and even group 0 does not match it.
bool FallHasHeroGroup(const GPMoveObject* unit, uint32_t group) {
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(unit->GetTemplateID());
    return heroTemplate != nullptr && heroTemplate->GetGroupID() == group;
}

// Lists the hero groups that try to revive before their slot 2 trigger fires in OnPacket740. Group
// 70 is also kFallHelperGroup, so such a unit can revive here and can also respond when a unit of
// the opposing side falls.
bool FallRevivesByGroup(const GPMoveObject* unit) {
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(unit->GetTemplateID());
    if (heroTemplate == nullptr) {
        return false;
    }
    switch (heroTemplate->GetGroupID()) {
    case 68:
    case 156:
    case 28:
    case 169:
    case 70:
    case 202:
        return true;
    default:
        return false;
    }
}

// Revives once with a share of the max HP; false when it has revived already or has no share.
bool FallReviveOnce(GPMoveObject* unit, int32_t minimumPercent) {
    const int32_t percent = unit->GetReviveHPPercent();
    // Both calls pass a minimum of 1, so a share of 0 percent means the unit stays down. The
    // revive count is the other gate: once it is above 0, this returns false and the caller takes
    // its other path.
    if (percent < minimumPercent || unit->GetReviveCount() != 0) {
        return false;
    }
    // The effect's amount is a share of the max HP, not of the HP left: a unit with a share of 30
    // passes PercentOf its max HP and 30.
    GCPacketParser::GetInstance().ApplyAbnormalEffect(
        unit, kFallReviveEffect, GCSkillManager::PercentOf(unit->GetMaxHP(), percent), 0, 0);
    unit->IncReviveCount();
    return true;
}

// The substitute of slot s takes the place of the unit it replaced.
void FallSwapSubstitute(GCLocalUser* user, GCGame* game, GPMoveObject* unit) {
    // Team slots count from 1, while the replaced and substitute lookups count from 0. Slot 3
    // gives s = 2, and the deck's RemoveHero and SetHero are then called with s + 1 = 3.
    const int s = static_cast<int>(unit->GetTeamSlot()) - 1;
    const bool hero = unit->GetType() == 1;
    GPDeck* deck = BattleTurn::DeckOf(user, unit);
    GPMoveObject* replaced = hero ? user->GetAllyReplaced(s) : user->GetEnemyReplaced(s);
    GPMoveObject* substitute = hero ? user->GetAllySubstitute(s) : user->GetEnemySubstitute(s);
    if (deck == nullptr || s < 0 || s >= GPDeck::kSlotCount) {
        return;
    }
    if (replaced != nullptr) {
        // The uid is kept in a local because the steps below identify the unit by it, up to the
        // release of its record.
        const uint64_t uid = replaced->GetUID();
        deck->RemoveHero(s + 1);
        game->RemoveDeadAnimation(static_cast<int64_t>(uid));
        if (replaced->GetType() == 1) {
            Game::PlayRemoveCharacter(user->GetUserIndex(), uid);
            GCHero* record = GCHeroPool::GetInstance().Find(uid, true);
            // The user's guest pointer must be dropped before the pool releases the record, or it
            // would be left pointing at a released hero.
            if (record == user->GetGuestHero()) {
                user->SetGuestHero(nullptr);
            }
            (void)user->RemoveTemporaryHero(uid);
            GCHeroPool::GetInstance().RemoveAndRelease(record, true);
        } else {
            Game::PlayRemoveUnitCharacter(uid);
            GCUnitObjectPool::GetInstance().RemoveAndRelease(GCUnitObjectPool::GetInstance().Find(uid, true),
                                                             true);
        }
    }
    if (substitute != nullptr) {
        deck->SetHero(s + 1, substitute);
        const Engine::Vector3<float> home(substitute->GetHomePositionX(), substitute->GetHomePositionY(),
                                          substitute->GetHomePositionZ());
        if (substitute->GetType() == 1) {
            Game::PlayAddCharacter(user, substitute, &home);
        } else {
            Game::PlayAddUnitCharacter(substitute, &home);
        }
        // The unit put in the slot is shown as fallen at once, so it gets a death animation entry
        // just as OnPacket730 gives one to a unit that falls.
        game->AddSkillDeadAnimationEnd(static_cast<int64_t>(substitute->GetUID()), substitute->GetType());
        const Game::BattleActorRef ref = BattleTurn::Ref(substitute);
        Game::PlayOnCharacterDead(&ref, 0);
        Game::RefreshUIViewContents(false);
    }
    // The slot is cleared last, after both units have been read from it, and also when one or both
    // of them were null.
    if (hero) {
        user->ClearAllySlot(s);
    } else {
        user->ClearEnemySlot(s);
    }
}

// Steps of a fall: the end of the hold poses and the effects shown while the abnormals lasted.
void FallEndShownAbnormals(GPMoveObject* unit) {
    const Game::BattleActorRef ref = BattleTurn::Ref(unit);
    for (const GPAbnormal& abnormal : unit->GetAbnormalList()) {
        // The abnormal's value is the tag of its shown effect. A tag of 0 means nothing was shown,
        // so there is neither a pose nor an effect to end.
        const uint32_t tag = abnormal.GetValue();
        if (tag < 1) {
            continue;
        }
        const uint32_t kind = FallEffectKindOf(abnormal);
        // No search for another hold here, unlike in OnPacket710: the fall ends them all, so a
        // unit with two shown holds goes through FallEndHold twice.
        if (BattleTurn::IsHoldKind(kind)) {
            FallEndHold(unit, kind);
        }
        Game::PlayRemoveCharacterEffect(&ref, static_cast<int>(tag));
    }
}

// Walks skills 1 to 3 of the unit's hero template and picks the modules of kind 999 that carry an
// effect. The first value of that effect is the ID of a linked effect, and the side auras of the
// linked effect's kind are run again. A missing template, skill, module or link is passed over
// without stopping the rest.
void FallRerunAurasOfSkills(GPMoveObject* unit) {
    const GPMDBManager& master = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* heroTemplate = master.FindHeroTemplate(unit->GetTemplateID());
    for (int index = 1; heroTemplate != nullptr && index <= 3; ++index) {
        const GPMDBSkillTemplate* skill = master.FindSkillTemplate(heroTemplate->GetSkillIDByIndex(index));
        for (int m = 0; skill != nullptr && m < skill->GetModuleCount(); ++m) {
            const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(m);
            if (module == nullptr || module->GetKind() != kFallAlwaysFiringModule ||
                module->GetEffect() == nullptr) {
                continue;
            }
            if (const GPMDBSkillEffectTemplate* linked =
                    master.FindSkillEffect(module->GetEffect()->GetValue1())) {
                GCPacketParser::GetInstance().RerunSideAuras(unit, linked->GetKind());
            }
        }
    }
}

void FallTransformMarks(GPMoveObject* unit) {
    // The kinds are checked in order of precedence: 26 or 28 reverts the transform and leaves the
    // survive mark alone. A unit with both 30 and 29 gets neither step; OnPacket740 looks at kind
    // 30 later.
    if (unit->GetAbnormalCount(26) >= 1 || unit->GetAbnormalCount(28) >= 1) {
        GCPacketParser::GetInstance().RevertTransform(unit);
    } else if (unit->GetAbnormalCount(30) < 1 && unit->GetAbnormalCount(29) >= 1) {
        GCPacketParser::RemoveSurviveMark(unit);
    }
}

} // namespace

bool GCPacketParser::OnPacket710(const GPPacketView& packet) {
    const GPPacket710* p = packet.As<GPPacket710>();
    GPMoveObject* unit = p != nullptr ? BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID()) : nullptr;
    // A fallen unit is left out because OnPacket730 ends its shown effects and clears its abnormal
    // lists in one go.
    if (unit == nullptr || BattleTurn::IsFallen(unit)) {
        return false;
    }
    // The record yields the entries its count names, at most 99 and only as far as its bytes hold them.
    const int count = p->GetEntryCount();
    const Game::BattleActorRef ref = BattleTurn::Ref(unit);
    for (int i = 0; i < count; ++i) {
        const GPPacket710::Entry* entry = p->GetEntry(i);
        if (entry == nullptr) {
            break;
        }
        // Starts at 0 so that an entry whose abnormal sets no tag counts as not shown.
        uint32_t tag = 0;
        unit->RemoveAbnormal(entry->GetModuleID(), &tag);
        const uint32_t kind = entry->GetCode();
        // A remove flag of 0 takes the effect back with the entry's two values; any other flag
        // drops only the abnormal template of that module.
        if (entry->GetRemoveFlag() == 0) {
            RemoveAbnormalEffect(unit, static_cast<int>(kind), static_cast<int>(entry->GetValueA()),
                                 static_cast<int>(entry->GetValueB()));
        } else {
            unit->RemoveAbnormalTemplate(entry->GetModuleID());
        }
        // Without a tag the entry ends here, so the pose, the aura rerun and the effect removal
        // below are all passed over.
        if (tag < 1) {
            continue;
        }
        // With two holds on the unit, the entry that ends the first still finds the second in the
        // list and keeps the pose. The entry that ends the second finds none and ends it. This
        // relies on RemoveAbnormal having run above.
        if (BattleTurn::IsHoldKind(kind) && !FallHoldsAnother(unit)) {
            FallEndHold(unit, kind);
        }
        if (entry->GetSecondFlag() != 0) {
            GetInstance().RerunAuraPassives(unit, static_cast<int>(kind), 0);
        }
        Game::PlayRemoveCharacterEffect(&ref, static_cast<int>(tag));
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket720(const GPPacketView& packet) {
    const GPPacket720* p = packet.As<GPPacket720>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (p == nullptr || user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    GPMoveObject* unit = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    if (unit != nullptr) {
        const uint8_t mayFall = static_cast<uint8_t>(p->GetMayFall());
        // The dead flag is set before the triggers and OnUnitDied run, so they already see the
        // unit as dead. The same packet value is passed on to ApplyDirectDamage.
        if (mayFall != 0) {
            unit->SetDead(1);
        }
        GCSkillManager& skills = GCSkillManager::GetInstance();
        if (unit->GetTriggerSkillSlot(6) != 0) {
            skills.FireSkillTriggers(user, game, unit, nullptr, 6);
        }
        // A unit with a revive option skips OnUnitDied. OnPacket750 clears the option on the
        // unit's return, so its next death does not skip it.
        if (unit->HasReviveOption() == 0) {
            skills.OnUnitDied(user, game, unit);
        }
        GetInstance().ApplyDirectDamage(unit, static_cast<int32_t>(p->GetDamage()), mayFall);
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket730(const GPPacketView& packet) {
    const GPPacket730* p = packet.As<GPPacket730>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (p == nullptr || user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    GPMoveObject* unit = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    if (unit == nullptr) {
        return false;
    }
    const bool hero = unit->GetType() == 1;
    GetInstance().RemoveAurasOfFallenUnit(unit);
    // Heroes shed their transform or survive mark before the skill auras run again, other units
    // after it; the two checks of the type keep those orders apart.
    if (hero) {
        FallTransformMarks(unit);
    }
    if (unit->HasReviveOption() == 0) {
        FallRerunAurasOfSkills(unit);
    }
    if (!hero) {
        FallTransformMarks(unit);
    }
    const Game::BattleActorRef ref = BattleTurn::Ref(unit);
    // Must come before ClearAbnormalList, since the tags of the shown effects are read from that
    // list and would be lost with it.
    FallEndShownAbnormals(unit);
    // Only a hero's guard is ended here: one count goes and the character becomes fully opaque
    // again.
    if (hero && unit->GetAbnormalCount(kFallGuardKind) >= 1) {
        unit->DecAbnormalCount(kFallGuardKind);
        Game::PlaySetCharacterAlpha(&ref, 1.0f);
    }
    unit->ClearAbnormalList();
    unit->ClearAbnormalTemplateList();
    if (!hero) {
        Game::PlayClearCharacterEffects(&ref);
    }
    unit->ClearPendingAttack();
    unit->ClearProjectileFlags();
    // The fall ends the marks of the action the unit fell in, as the return to idle ends them for an action
    // that completes: its intelligence roll (a revived unit's hits would keep the bonus until it next went
    // home) and the counter it asked of the unit it struck.
    BattleUnit::SetIntelligenceProc(unit, 0);
    unit->SetCounterTriggerPending(0);
    game->AddSkillDeadAnimationEnd(static_cast<int64_t>(unit->GetUID()), hero ? 1 : 2);
    // Only a unit that is not a hero passes on the packet's drop value; a hero passes 0.
    Game::PlayOnCharacterDead(&ref, hero ? 0 : static_cast<int>(p->GetDropValue()));
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket740(const GPPacketView& packet) {
    const GPPacket740* p = packet.As<GPPacket740>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (p == nullptr || user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    GPMoveObject* unit = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    if (unit == nullptr) {
        return false;
    }
    // The flag marks the unit object as fallen except in play type 11; OnPacket750 sets it back to
    // 0 on revival.
    if (unit->GetType() == 2 &&
        Game::PlayModuleManager::GetInstance().GetCurrentPlayType() != kFallArenaPlayType) {
        static_cast<GCUnitObject*>(unit)->SetUnitFlag(1);
    }
    // There are two ways out of a substitution. A unit with stat scaling on goes through
    // FallSwapSubstitute for its slot, while one without it restores the substituted units only if
    // it holds kind 30.
    if (unit->GetStatScaleEnabled() == 0) {
        if (unit->GetAbnormalCount(30) >= 1) {
            GetInstance().RestoreSubstitutedUnits(user, game, unit);
        }
    } else {
        FallSwapSubstitute(user, game, unit);
    }
    // With slot 2 empty the unit just tries its single revival. With the slot armed, a unit of a
    // reviving group uses up its revival first and fires slot 2 only at a later fall, while any
    // other unit fires it at once.
    if (unit->GetTriggerSkillSlot(2) == 0) {
        FallReviveOnce(unit, 1);
    } else if (FallRevivesByGroup(unit)) {
        if (FallReviveOnce(unit, 1)) {
            // The marks of the action that felled it do not carry into the new life.
            unit->SetTriggerFlag5(0);
            unit->SetTriggerFlag6(0);
            unit->SetFinalHitPending(0);
            unit->ClearProjectileFlags();
        } else {
            GetInstance().ApplyTriggerSlotHits(unit, 2);
        }
    } else {
        GetInstance().ApplyTriggerSlotHits(unit, 2);
    }
    // The deck opposite the fallen unit: the enemy deck for a hero, the user's current deck
    // otherwise.
    GPDeck* other =
        unit->GetType() == 1 ? user->GetEnemyDeck() : static_cast<GPDeck*>(user->GetCurrentDeck());
    for (int i = 0; other != nullptr && i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* member = other->GetHero(i);
        // Each living member of group 70 with slot 3 armed fires it, so two such members both
        // respond to one fall.
        if (member != nullptr && BattleUnit::IsAlive(member) && FallHasHeroGroup(member, kFallHelperGroup) &&
            member->GetTriggerSkillSlot(3) != 0) {
            GetInstance().ApplyTriggerSlotHits(member, 3);
        }
    }
    return false;
}

bool GCPacketParser::OnPacket750(const GPPacketView& packet) {
    const GPPacket750* p = packet.As<GPPacket750>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (p == nullptr || user == nullptr || game == nullptr) {
        return false;
    }
    GPPacket700 armed;
    // One reading of the game time, taken up front and handed to DelayUnitSkills, which also gets
    // the packet that is posted right after.
    const uint32_t now = clients.GetGameTimeMs();
    GPMoveObject* unit = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    if (unit == nullptr) {
        return false;
    }
    const bool hero = unit->GetType() == 1;
    if (unit->HasReviveOption() != 0) {
        unit->SetReviveOption(0);
    }
    game->InsertActorAtCursor(unit);
    unit->SetDead(0);
    // Back in the battle: its next death is a new one, whose consequences run again.
    unit->SetDeathConsequencesRun(0);
    // Its fall was shown: a fell-by-hit mark left from it would show a fall again while it still stands.
    unit->ClearFellByHit();
    unit->SetTriggerFlag5(0);
    unit->SetTriggerFlag6(0);
    if (hero) {
        static_cast<GCHero*>(unit)->SetHeroState(1);
    } else {
        static_cast<GCUnitObject*>(unit)->SetUnitFlag(0);
    }
    // The revive effect that brought the unit back (464, 468, 203 with a survive charge) set the revived
    // flag; the revival mark of a kind-30 holder's death is the substitute end's and stays.
    if (BattleUnit::IsTransformOnRevive(unit) != 0) {
        // The first kind that matches wins, in the order 26, 30, 29. The flag is cleared
        // afterwards whichever matched, so a later return does not repeat the step.
        if (unit->GetAbnormalCount(26) >= 1) {
            TransformUnit(unit, 0, false);
        } else if (unit->GetAbnormalCount(30) >= 1) {
            SummonSubstitutes(user, game, unit);
        } else if (unit->GetAbnormalCount(29) >= 1) {
            ShowSurviveMark(unit);
        }
        BattleUnit::ClearTransformOnRevive(unit);
    }
    GCPacketParser& parser = GetInstance();
    if (hero) {
        parser.ApplyFormationBonus(user->GetCurrentDeck(), nullptr, 0, 0, unit->GetUID(), false);
    } else if (unit->GetSpecialMode() != 0) {
        GPDeck* enemy = user->GetEnemyDeck();
        // Formations count from 1 and the bonus index from 0, so formation 3 gives index 2, which
        // also picks the user's formation level.
        const int index = static_cast<int>(enemy->GetFormation()) - 1;
        parser.ApplyFormationBonus(nullptr, enemy, index, user->GetFormationLevel(index), unit->GetUID(),
                                   false);
    }
    // The entry skills run before DelayUnitSkills fills the packet, and the packet is posted
    // before the revival is shown.
    ApplyBattleEntrySkills(unit);
    game->DelayUnitSkills(unit, now, &armed);
    BattleTurn::Post(armed);
    const Game::BattleActorRef ref = BattleTurn::Ref(unit);
    Game::PlayOnCharacterRevive(&ref);
    Game::RefreshUIViewContents(false);
    // Only heroes count towards the game's revive total.
    if (hero) {
        game->SetHeroReviveCount(game->GetHeroReviveCount() + 1);
    }
    return false;
}
