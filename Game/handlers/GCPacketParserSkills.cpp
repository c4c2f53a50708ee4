// A skill from its button to its last hit, and every hit that arrives by projectile: the skill button with
// its acceptance and refusal, the prepared modules, the skill result, the approach and strike, the skill
// hits and the projectile's landing.
#include <cstdint>
#include <vector>

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GPGameUtil.h"
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/handlers/BattleTurnSupport.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket470.h"
#include "Game/protocol/battle/GPPacket490.h"
#include "Game/protocol/battle/GPPacket580.h"
#include "Game/protocol/battle/GPPacket581.h"
#include "Game/protocol/battle/GPPacket582.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket611.h"
#include "Game/protocol/battle/GPPacket620.h"
#include "Game/protocol/battle/GPPacket630.h"
#include "Game/protocol/battle/GPPacket635.h"
#include "Game/protocol/battle/GPPacket640.h"
#include "Game/protocol/battle/GPPacket650.h"
#include "Game/protocol/battle/GPPacket660.h"
#include "Game/protocol/battle/GPPacket670.h"
#include "Game/protocol/battle/GPPacket680.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// Slot number under which OnPacket600 files entries in the caster's pending list instead of a
// numbered skill slot. It must equal kSpecialHitSlot in the slot-hit code, because OnPacket470
// passes it to ApplySlotHits to land that list.
constexpr int kSkillSpecialSlot = 999;
constexpr int kSkillGuardKind = 20;
constexpr uint32_t kSkillPreparedState = 10;
// Heroes of this group keep their trigger-3 entries stored instead of having them applied on
// arrival; see SkillAppliesAtOnce.
constexpr uint32_t kSkillHelperGroup = 70;
constexpr float kSkillFieldZ = -0.7f;
// Scale for the approach time in OnPacket620: distance divided by the move window, times 30. A
// distance of 6 over a window of 12 gives 15.
constexpr float kSkillFramesPerMove = 30.0f;

// The refusal code of a skill button for the hero's state; 0 lets it through.
uint32_t SkillRefusalCode(const GPMoveObject* hero) {
    // A fallen hero answers 2 whatever else it holds, so this test stays ahead of the abnormal
    // kinds.
    if (BattleTurn::IsFallen(hero)) {
        return 2;
    }
    // The first held kind of 9..13 answers, in that order.
    for (int kind = 9; kind <= 13; ++kind) {
        // Kinds 9 to 13 map to codes 3 to 7: a hero holding both 10 and 12 is refused with 4,
        // since 10 is met first. Kind 17 gives 8 and is reached when none of the five is held.
        if (hero->GetAbnormalCount(kind) >= 1) {
            return static_cast<uint32_t>(kind - 6);
        }
    }
    return hero->GetAbnormalCount(17) >= 1 ? 8 : 0;
}

// Posts the refusal as a 582 packet; OnPacket582 turns the code of such a packet into a tooltip.
// Code 1 comes from OnPacket580 when there is no running game, codes 2 to 8 from SkillRefusalCode.
void SkillPost582(uint32_t code) {
    GPPacket582 refusal;
    refusal.Set(code);
    BattleTurn::Post(refusal);
}

// Decides whether entries stored by OnPacket600 land on arrival or wait in their slot for a later
// ApplySlotHits. Trigger 4, for instance, waits: OnPacket470 releases it when the action's last
// projectile lands.
bool SkillAppliesAtOnce(int triggerKind, const GPMDBHeroTemplateS* heroTemplate) {
    switch (triggerKind) {
    case 1:
    case 6:
    case 10:
    case 11:
    case 12:
    case 13:
        return true;
    case 3:
        // A caster without a hero template counts as outside the helper group, so its trigger-3
        // entries apply at once.
        return heroTemplate == nullptr || heroTemplate->GetGroupID() != kSkillHelperGroup;
    default:
        return false;
    }
}

bool SkillPreviewActive(const GCLocalUser* user) {
    return user != nullptr && user->GetGuestHero() != nullptr;
}

float SkillCameraX() {
    Engine::PointerTo<Game::BaseGamePlay>& play = Game::PlayModuleManager::GetInstance().GetCurrentPlay();
    // With no current play the camera counts as standing at x 0, so the strike point is still
    // defined.
    return !play ? 0.0f : play->GetCameraPosition().x;
}

// Where the caster strikes from: the edge of the hit data's range around the target (mode 0), or the
// field's centre line (mode 1).
Engine::Vector3<float> SkillStrikePoint(const GPMoveObject* caster, const GPMoveObject* target,
                                        const GPMDBSkillHitData* hitData, const GPMDBSkillTemplate* skill,
                                        uint32_t mode) {
    // Mirrors the field offsets by side: type 1 casters get positive x, others negative.
    const float sign = caster->GetType() == 1 ? 1.0f : -1.0f;
    const uint32_t playType = Game::PlayModuleManager::GetInstance().GetCurrentPlayType();
    const bool narrowField = playType == 8 || playType == 11;
    const bool wideField = playType == 17;
    const Engine::Vector3<float> from(caster->GetPositionX(), caster->GetPositionY(), caster->GetPositionZ());
    // The centre-line mode ignores the target and the hit range and keeps the caster's own y. Any
    // mode other than 1 falls through to the range calculation below.
    if (mode == 1) {
        const float x = wideField ? sign * 7.0f : narrowField ? 0.0f : SkillCameraX();
        return Engine::Vector3<float>(x, caster->GetPositionY(), kSkillFieldZ);
    }
    Engine::Vector3<float> point(target->GetPositionX(), target->GetPositionY(), target->GetPositionZ());
    // The unit's own reach is in the hit data's range; a field point adds a step.
    float extra = 0.0f;
    const int targetKind = BattleRecord::GetTargetMode(skill);
    // Target modes 12 to 15 aim at a spot on the field, so the target's position is replaced by a
    // fixed point on the caster's sign. With the camera at x 10 and neither special field, a type
    // 1 caster gets 13.5 and any other caster 6.5; on the narrow field it is 3.7 or -3.7.
    if (targetKind >= 12 && targetKind <= 15) {
        const float x = narrowField ? sign * 3.7f : wideField ? sign * 7.0f : SkillCameraX() + sign * 3.5f;
        point = Engine::Vector3<float>(x, 0.0f, kSkillFieldZ);
        extra = 1.0f;
    }
    // x and z start at the caster's position and are handed to ClampToRange; what it leaves in
    // them becomes the strike point. The height is not part of this and stays the caster's.
    float x = from.x;
    float z = from.z;
    GPGameUtil::ClampToRange(x, z, from, point, hitData->GetRange(), extra);
    return Engine::Vector3<float>(x, caster->GetPositionY(), z);
}

} // namespace

// Answers a press of the skill button with 581 (accepted) or 582 (refused with a code). A missing
// user, hero UID or hero ends without an answer. The handlers here return false on success as well
// as on failure, so the return value says nothing about the outcome.
bool GCPacketParser::OnPacket580(const GPPacketView& packet) {
    const GPPacket580* p = packet.As<GPPacket580>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const GCGame* game = clients.GetStageState();
    // A game of type 0 is treated like no game at all. This comes before the hero lookup, so code
    // 1 wins over any refusal the hero's state would give.
    if (game == nullptr || game->GetGameType() == 0) {
        SkillPost582(1);
        return false;
    }
    if (p->GetHeroUID() == 0) {
        return false;
    }
    GCHero* hero = GCHeroPool::GetInstance().Find(p->GetHeroUID(), true);
    if (hero == nullptr) {
        return false;
    }
    if (const uint32_t code = SkillRefusalCode(hero); code != 0) {
        SkillPost582(code);
        return false;
    }
    // The press is accepted when hit data exists for this hero template together with this skill.
    // Without it neither 581 nor 582 is posted.
    if (GPMDBManager::GetInstance().FindSkillHitData(hero->GetTemplateID(),
                                                     static_cast<int32_t>(p->GetSkillID())) != nullptr) {
        GPPacket581 accepted;
        accepted.Set(p->GetHeroUID(), p->GetSkillID());
        BattleTurn::Post(accepted);
    }
    return false;
}

// Reserves an accepted skill for the hero. The reservation is later dropped by
// RemoveReservedSkillsOf, when a hit on the hero carries the remove flag.
bool GCPacketParser::OnPacket581(const GPPacketView& packet) {
    const GPPacket581* p = packet.As<GPPacket581>();
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    // A packet of the wrong shape leaves hero null, so the check below covers it too and p may be
    // read after that check.
    GCHero* hero = p != nullptr ? GCHeroPool::GetInstance().Find(p->GetHeroUID(), true) : nullptr;
    if (hero == nullptr || game == nullptr) {
        return false;
    }
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID());
    const uint32_t skillID = p->GetSkillID();
    // Checked again here because hit data alone lets 580 pass: the skill must also be one of the
    // template's two active skills, or nothing is reserved.
    if (heroTemplate == nullptr ||
        (skillID != heroTemplate->GetActiveSkillID1() && skillID != heroTemplate->GetActiveSkillID2())) {
        return false;
    }
    // The limit on reservations comes from the player's options and is passed along at each call,
    // so a changed option counts from the next reservation on.
    game->ReserveSkill(p->GetHeroUID(), static_cast<int32_t>(skillID),
                       Game::GameManager::GetInstance().GetOptionReserveSkillMaxCount());
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket582(const GPPacketView& packet) {
    if (const GPPacket582* p = packet.As<GPPacket582>()) {
        Game::GameManager::GetInstance().ShowSkillRefusalTooltip(static_cast<int>(p->GetCode()));
    }
    return false;
}

bool GCPacketParser::OnPacket600(const GPPacketView& packet) {
    const GPPacket600* p = packet.As<GPPacket600>();
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    GPMoveObject* caster =
        p != nullptr ? BattleTurn::FindHeroOrUnit(p->GetObjectType(), p->GetObjectUID()) : nullptr;
    if (caster == nullptr || game == nullptr) {
        return false;
    }
    const int slot = static_cast<int>(p->GetSkillSlot());
    // The record yields at most ten entries, however large its count.
    const int count = p->GetEntryCount();
    // The special list is emptied first, so it holds the entries of the latest packet. A numbered
    // slot is appended to instead; ApplySlotHits empties it after landing its hits.
    if (slot == kSkillSpecialSlot) {
        caster->ClearPendingEffects();
        for (int i = 0; i < count; ++i) {
            caster->AddPendingEffectEntry(p->GetEntry(i));
        }
    } else {
        for (int i = 0; i < count; ++i) {
            caster->AddSkillEffectEntry(slot, p->GetEntry(i));
        }
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    // Looked up after the entries are stored: an unknown skill leaves them in place and merely
    // skips the decision to apply them now.
    const GPMDBSkillTemplate* skill = master.FindSkillTemplate(p->GetSkillID());
    if (skill == nullptr) {
        return false;
    }
    if (SkillAppliesAtOnce(skill->GetTriggerKind(), master.FindHeroTemplate(caster->GetTemplateID()))) {
        GetInstance().ApplySlotHits(caster, slot);
    }
    return false;
}

// Starts a skill: records it on the caster, files its hit groups in the game, collects the
// distinct targets and starts the prepare animation. The filed hits are applied later, one group
// per hit packet.
bool GCPacketParser::OnPacket610(const GPPacketView& packet) {
    const GPPacket610* p = packet.As<GPPacket610>();
    if (p == nullptr) {
        return false;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    GCGame* game = clients.GetStageState();
    const GPMDBManager& master = GPMDBManager::GetInstance();
    GPMoveObject* caster = BattleTurn::FindHeroOrUnit(p->GetObjectType(), p->GetObjectUID());
    const GPMDBHeroTemplateS* heroTemplate =
        caster != nullptr ? master.FindHeroTemplate(caster->GetTemplateID()) : nullptr;
    const uint32_t skillID = p->GetSkillID();
    // Set before the game check below, so the caster remembers its skill even if the handler then
    // stops. OnPacket620 depends on this ID to find the hit data, so 610 has to come before 620.
    if (heroTemplate != nullptr) {
        caster->SetPendingHitKind(p->GetHitKind());
        caster->SetCurrentSkillID(skillID);
        // Slot 1 or 2 for the matching active skill; 0 marks a skill that is neither.
        caster->SetCurrentSkillSlot(skillID == heroTemplate->GetActiveSkillID1()   ? 1
                                    : skillID == heroTemplate->GetActiveSkillID2() ? 2
                                                                                   : 0);
    }
    if (caster == nullptr || game == nullptr) {
        return false;
    }
    if (SkillPreviewActive(clients.GetUser())) {
        Game::RefreshUIViewContents(false);
    }
    Engine::ArrayOf<Game::BattleActorRef> targets;
    // Lives outside the group loop so that a target struck by several groups is still recognised.
    std::vector<uint64_t> seen;
    const GPMDBSkillHitData* hitData =
        master.FindSkillHitData(caster->GetTemplateID(), static_cast<int32_t>(skillID));
    if (hitData != nullptr) {
        // Despite its name, the value is used as the number of entries to read in each group. The
        // same number applies to each group.
        const int count = p->GetEntryIndex();
        // The record holds five groups of fifteen; further groups and entries read as nothing.
        for (int g = 0; g < hitData->GetHitCount() && g < GPPacket610::kGroups; ++g) {
            game->ResetSkillEffectCount();
            for (int i = 0; i < count; ++i) {
                const GPPacketDataSkillEffect* entry = p->GetEntry(g, i);
                // A null entry means the group has no more to read, so the loop goes on to the
                // next group.
                if (entry == nullptr) {
                    break;
                }
                game->AddSkillEffect(entry, g);
                GPMoveObject* target = BattleTurn::FindHeroOrUnit(entry->GetObjectType(), entry->GetUID());
                // The death mark is taken from the record already at prepare time, ahead of the
                // hit packets that apply the damage. Entry kind 0 carries no hit and leaves the
                // target's mark alone.
                if (entry->GetEntryKind() != 0 && target != nullptr) {
                    target->SetDead(static_cast<uint8_t>(entry->GetDiedFlag()));
                }
                const uint32_t second = entry->GetValueX();
                // These are the two kinds that OnPacket470 turns into damage to the caster (100)
                // and healing of the caster (114). The caster's own death mark follows such an
                // entry, and with several of them the last one decides.
                if ((second == 100 || second == 114) && static_cast<int32_t>(entry->GetValueY()) > 0) {
                    caster->SetDead(entry->GetValueZ() == 1 ? 1 : 0);
                }
                if (target != nullptr) {
                    bool known = false;
                    for (uint64_t uid : seen) {
                        known = known || uid == target->GetUID();
                    }
                    // Each unit goes into the target list once: three groups striking the same
                    // unit give one reference, in order of first appearance.
                    if (!known) {
                        seen.push_back(target->GetUID());
                        targets.PushBack(BattleTurn::Ref(target));
                    }
                }
            }
        }
    }
    const Game::BattleActorRef ref = BattleTurn::Ref(caster);
    // A caster holding this abnormal kind is set to full alpha before its skill animation starts.
    if (caster->GetAbnormalCount(kSkillGuardKind) >= 1) {
        Game::PlaySetCharacterAlpha(&ref, 1.0f);
        Game::RefreshUIViewContents(false);
    }
    caster->SetActionState(kSkillPreparedState);
    // Missing hit data counts as no approach. Otherwise this is the same flag by which OnPacket620
    // chooses between striking on the spot and moving first.
    const bool noApproach = hitData == nullptr || hitData->GetApproachFlag() == 0;
    Game::PlayOnCharacterSkillPrepare(&ref, static_cast<int>(caster->GetCurrentSkillSlot()), targets,
                                      noApproach, p->GetHitFlag() != 0, p->GetCriticalFlag() != 0);
    Game::GameManager::GetInstance().NotifyBattleAttack(skillID);
    return false;
}

// The value is read and discarded; this packet changes no battle state.
bool GCPacketParser::OnPacket611(const GPPacketView& packet) {
    if (const GPPacket611* p = packet.As<GPPacket611>()) {
        (void)p->GetValue();
    }
    return false;
}

// Second step of a skill: works out where the caster strikes from and how long it takes to get
// there, then starts either the strike or the move. It needs the skill ID that OnPacket610 left on
// the caster.
bool GCPacketParser::OnPacket620(const GPPacketView& packet) {
    const GPPacket620* p = packet.As<GPPacket620>();
    if (p == nullptr) {
        return false;
    }
    GPMoveObject* caster = BattleTurn::FindHeroOrUnit(p->GetObjectType(), p->GetObjectUID());
    GPMoveObject* target = BattleTurn::FindHeroOrUnit(p->GetTargetType(), p->GetTargetUID());
    if (caster == nullptr || target == nullptr) {
        return false;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    const uint32_t skillID = caster->GetCurrentSkillID();
    const GPMDBSkillHitData* hitData =
        master.FindSkillHitData(caster->GetTemplateID(), static_cast<int32_t>(skillID));
    const GPMDBSkillTemplate* skill = master.FindSkillTemplate(skillID);
    if (hitData == nullptr || skill == nullptr) {
        return false;
    }
    // Subtracted as signed 64-bit values, so an end that lies before the start gives a negative
    // window instead of a huge one.
    const int64_t window = static_cast<int64_t>(hitData->GetMoveWindowEnd()) -
                           static_cast<int64_t>(hitData->GetMoveWindowStart());
    // Without a window of at least 1 the destination stays the caster's own position. The distance
    // is then 0 and the approach time is set to 0, which also keeps the division below away from
    // zero.
    Engine::Vector3<float> to(caster->GetPositionX(), caster->GetPositionY(), caster->GetPositionZ());
    if (window >= 1) {
        to = SkillStrikePoint(caster, target, hitData, skill, p->GetPlacementMode());
    }
    const float distance =
        BattleTurn::PlaneDistance(caster->GetPositionX(), caster->GetPositionZ(), to.x, to.z);
    caster->SetSkillApproachTime(window >= 1 ? distance / static_cast<float>(window) * kSkillFramesPerMove
                                             : 0.0f);
    const uint8_t approach = hitData->GetApproachFlag();
    // Target, start time and approach flag are stored together with the destination before the
    // animation call, so the battle state is complete when the animation begins.
    caster->SetSecondAttackState(p->GetTargetType(), p->GetTargetUID(),
                                 GCClientManager::GetInstance().GetGameTimeMs(), approach);
    caster->SetDestination(to.x, to.y, to.z);
    const Game::BattleActorRef ref = BattleTurn::Ref(caster);
    // Flag 0 strikes from where the caster stands. Any other value starts the move, and
    // OnPacket630 begins the strike afterwards.
    if (approach == 0) {
        Game::PlayOnCharacterSkillAttackBegin(&ref);
    } else {
        Game::PlayOnCharacterSkillMoveBegin(&ref);
    }
    return false;
}

bool GCPacketParser::OnPacket630(const GPPacketView& packet) {
    const GPPacket630* p = packet.As<GPPacket630>();
    if (p == nullptr) {
        return false;
    }
    GPMoveObject* caster = BattleTurn::FindHeroOrUnit(p->GetObjectType(), p->GetObjectUID());
    GPMoveObject* target = BattleTurn::FindHeroOrUnit(p->GetTargetType(), p->GetTargetUID());
    // The target has to be found as well, although the animation call takes just the caster; a
    // strike at a unit that is gone is not started.
    if (caster != nullptr && target != nullptr) {
        const Game::BattleActorRef ref = BattleTurn::Ref(caster);
        Game::PlayOnCharacterSkillAttackBegin(&ref);
    }
    return false;
}

bool GCPacketParser::OnPacket635(const GPPacketView& packet) {
    if (const GPPacket635* p = packet.As<GPPacket635>()) {
        // Takes the hit number from the packet, where 640 to 680 imply it by their type.
        Game::ApplySkillHitEntries(static_cast<int>(p->GetObjectType()), p->GetObjectUID(),
                                   static_cast<int>(p->GetHitNumber()));
    }
    return false;
}

namespace {

// Skill hit k applies the stored group k - 1.
template <class Packet> bool SkillApplyHit(const GPPacketView& packet, int hitNumber) {
    const Packet* p = packet.As<Packet>();
    GCClientManager& clients = GCClientManager::GetInstance();
    // The hits need a user and a game to act on; without either one the packet is dropped.
    if (p == nullptr || clients.GetUser() == nullptr || clients.GetStageState() == nullptr) {
        return false;
    }
    Game::ApplySkillHitEntries(static_cast<int>(p->GetObjectType()), p->GetObjectUID(), hitNumber);
    return false;
}

} // namespace

// Packets 640, 650, 660, 670 and 680 stand for hits 1 to 5, matching the five groups that
// OnPacket610 can store.
bool GCPacketParser::OnPacket640(const GPPacketView& packet) {
    return SkillApplyHit<GPPacket640>(packet, 1);
}
bool GCPacketParser::OnPacket650(const GPPacketView& packet) {
    return SkillApplyHit<GPPacket650>(packet, 2);
}
bool GCPacketParser::OnPacket660(const GPPacketView& packet) {
    return SkillApplyHit<GPPacket660>(packet, 3);
}
bool GCPacketParser::OnPacket670(const GPPacketView& packet) {
    return SkillApplyHit<GPPacket670>(packet, 4);
}
bool GCPacketParser::OnPacket680(const GPPacketView& packet) {
    return SkillApplyHit<GPPacket680>(packet, 5);
}

// Lands one projectile: retires it, applies its hit to the target, then the share that returns to
// the caster, and last the removal of reservations, the module and the effect on the target.
bool GCPacketParser::OnPacket470(const GPPacketView& packet) {
    const GPPacket470* p = packet.As<GPPacket470>();
    if (p == nullptr) {
        return false;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    GPMoveObject* caster = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    GPMoveObject* target = BattleTurn::FindUnit(p->GetTargetType(), p->GetTargetUID());
    if (caster == nullptr || target == nullptr || user == nullptr || game == nullptr) {
        return false;
    }
    GCProjectilePool& pool = GCProjectilePool::GetInstance();
    // The projectile is found by serial and released further down, so a second packet for the same
    // serial finds nothing and cannot apply its hit twice.
    GCProjectile* projectile = pool.Find(static_cast<int32_t>(p->GetProjectileSerial()), true);
    if (projectile == nullptr) {
        return false;
    }
    // The launch keeps the action's last projectile in its second hit byte and the last hit in flag 3.
    const bool actionEnd = projectile->GetHitByte2() != 0;
    const bool lastHit = projectile->GetHitFlag(3) != 0;
    const bool skipReactions = p->GetSkipReactions() != 0;
    if (actionEnd) {
        GPPacket490 finished;
        finished.Set(p->GetObjectType(), p->GetObjectUID(), 1);
        BattleTurn::Post(finished);
    }
    // Needs the projectile's ID, so it has to run before the release on the next line.
    Game::PlayOnCharacterHit(projectile->GetID());
    pool.RemoveAndRelease(projectile, true);

    GCPacketParser& parser = GetInstance();
    const int kind = static_cast<int>(p->GetHitKind());
    const int32_t amount = static_cast<int32_t>(p->GetAmount());
    if (kind != 0) {
        // Kind 0 carries no hit, 5 heals the target, and other kinds do damage. Barrier and
        // trigger reactions follow damage alone, and not when the packet asks to skip them.
        if (kind == 5) {
            parser.HealUnit(target, amount);
        } else {
            parser.ApplyEntryDamage(caster, target, kind, amount, lastHit);
            if (!skipReactions) {
                parser.ApplyHitBarrier(target);
                // The reactions are just marked here, on the target for trigger 6 and on the
                // attacker for the counter. ApplySlotHits fires trigger 6 directly instead.
                if (target->GetTriggerSkillSlot(6) != 0) {
                    target->SetTrigger6Pending(1);
                }
                if (target->GetTriggerSkillSlot(5) != 0) {
                    caster->SetCounterTriggerPending(1);
                }
                if (actionEnd && game->GetSkillEffectCount() < 1) {
                    // The item's special list must land before the trigger-4 slots: ApplySlotHits
                    // on a numbered slot also clears the pending list, so the reverse order could
                    // throw the item's hits away.
                    if (BattleUnit::GetItemSkillID(caster) >= 1) {
                        parser.ApplySlotHits(caster, kSkillSpecialSlot);
                    }
                    if (caster->GetTriggerSkillSlot(4) != 0) {
                        parser.ApplyTriggerSlotHits(caster, 4);
                    }
                }
            }
        }
    }
    const uint32_t secondKind = p->GetSecondEffectKind();
    const int32_t secondValue = static_cast<int32_t>(p->GetSecondValue());
    if (p->GetDrainFlag() != 0) {
        // A reflect amount already pending on the caster wins; the packet's second value stands in
        // when that is 0 and the kind is 100. With 40 pending and 100/90 in the packet the caster
        // takes 40; with 0 pending it takes 90.
        int32_t back = static_cast<int32_t>(caster->GetPendingReflectDamage());
        if (back == 0 && secondKind == 100 && secondValue >= 0) {
            back = secondValue;
        }
        parser.ApplyHitDamage(caster, kind, back, true);
        if (actionEnd && caster->GetTriggerSkillSlot(6) != 0) {
            caster->SetTrigger6Pending(1);
        }
    } else if (p->GetHealCasterFlag() != 0) {
        int32_t heal = caster->GetPendingHeal();
        if (heal == 0 && secondKind == 114 && secondValue > 0) {
            heal = secondValue;
        }
        parser.HealUnitWithNumber(caster, heal);
    }
    const bool removeReservations = p->GetRemoveReservations() != 0;
    if (removeReservations) {
        game->RemoveReservedSkillsOf(target->GetUID());
    }
    // The proc is read from the caster, but the effect is shown on the target.
    if (BattleUnit::GetIntelligenceProc(caster) != 0 || p->GetEffect3616Flag() != 0) {
        parser.ShowAbnormalEffect(target, 0, 3616);
    }
    if (p->GetEffect3626Flag() != 0) {
        parser.ShowAbnormalEffect(target, 0, 3626);
    }
    const uint32_t moduleID = p->GetModuleID();
    if (moduleID >= 1) {
        if (const GPMDBSkillAbnormalTemplateS* module =
                GPMDBManager::GetInstance().FindSkillModule(moduleID)) {
            BattleTurn::AttachModule(target, module, p->GetEffectKind());
        }
    }
    const uint32_t effectKind = p->GetEffectKind();
    if (effectKind != 0) {
        parser.ApplyAbnormalEffect(target, static_cast<int>(effectKind), static_cast<int>(secondKind),
                                   secondValue, static_cast<int>(p->GetEffectFlag()));
    }
    // The UI is refreshed when reservations, a module or an effect were in play. A module ID
    // counts even if no module was found for it; a plain hit returns here.
    if (!removeReservations && moduleID < 1 && effectKind == 0) {
        return false;
    }
    Game::RefreshUIViewContents(false);
    return false;
}
