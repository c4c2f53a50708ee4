/*
 * Runs a battle character's attack and skill sequences by tying named events to moments in an
 * animation. Begin and Prepare calls set the state flags and play through PlayWithEvents, which
 * schedules names at times taken from frame numbers and config offsets. OnAnimationEvent then
 * routes arriving names by those flags: bare hit names become local packets, other names play
 * their event entry. OnAnimationEnding closes the action or leads a prepared skill on to its
 * attack. If the model cannot animate, the events are recorded and CompleteStandInAnimation
 * delivers them instead, so the battle still gets its hits and endings.
 */
#include "Game/battle/BattlePlay.h"
#include "Game/battle/CharacterObject.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SceneCharacter.h"
#include "platform/log/Log.h"

#include <algorithm>

#include <cstring>

namespace Game {

namespace {

// Nine names per event: the base name and its eight slots.
#define BATTLE_EVENT_NAMES(base)                                                                             \
    {                                                                                                        \
        base, base ".Slot1", base ".Slot2", base ".Slot3", base ".Slot4", base ".Slot5", base ".Slot6",      \
            base ".Slot7", base ".Slot8"                                                                     \
    }

using EventNames = const char* const[9];

EventNames kNormalHit = BATTLE_EVENT_NAMES("OnNormalHit");
EventNames kNormalProjectile = BATTLE_EVENT_NAMES("OnNormalProjectile");
EventNames kCriticalHit[2] = {BATTLE_EVENT_NAMES("OnCriticalHit1"), BATTLE_EVENT_NAMES("OnCriticalHit2")};
EventNames kCriticalProjectile[2] = {BATTLE_EVENT_NAMES("OnCriticalProjectile1"),
                                     BATTLE_EVENT_NAMES("OnCriticalProjectile2")};
EventNames kSkillHit[2][5] = {{BATTLE_EVENT_NAMES("OnSkill1Hit1"), BATTLE_EVENT_NAMES("OnSkill1Hit2"),
                               BATTLE_EVENT_NAMES("OnSkill1Hit3"), BATTLE_EVENT_NAMES("OnSkill1Hit4"),
                               BATTLE_EVENT_NAMES("OnSkill1Hit5")},
                              {BATTLE_EVENT_NAMES("OnSkill2Hit1"), BATTLE_EVENT_NAMES("OnSkill2Hit2"),
                               BATTLE_EVENT_NAMES("OnSkill2Hit3"), BATTLE_EVENT_NAMES("OnSkill2Hit4"),
                               BATTLE_EVENT_NAMES("OnSkill2Hit5")}};
EventNames kSkillProjectile[2][5] = {
    {BATTLE_EVENT_NAMES("OnSkill1Projectile1"), BATTLE_EVENT_NAMES("OnSkill1Projectile2"),
     BATTLE_EVENT_NAMES("OnSkill1Projectile3"), BATTLE_EVENT_NAMES("OnSkill1Projectile4"),
     BATTLE_EVENT_NAMES("OnSkill1Projectile5")},
    {BATTLE_EVENT_NAMES("OnSkill2Projectile1"), BATTLE_EVENT_NAMES("OnSkill2Projectile2"),
     BATTLE_EVENT_NAMES("OnSkill2Projectile3"), BATTLE_EVENT_NAMES("OnSkill2Projectile4"),
     BATTLE_EVENT_NAMES("OnSkill2Projectile5")}};
// Indexed by position: 0 and 1 are the skill preparations, 2 victory, 3 appear, 4 dead, 5 move.
// EventTable reaches the rows as kinds 4 to 9 and the Register methods use bare indices, so a
// change of order must be made in both.
EventNames kPlainEvents[6] = {BATTLE_EVENT_NAMES("OnSkill1Prepare"), BATTLE_EVENT_NAMES("OnSkill2Prepare"),
                              BATTLE_EVENT_NAMES("OnVictory"),       BATTLE_EVENT_NAMES("OnAppear"),
                              BATTLE_EVENT_NAMES("OnDead"),          BATTLE_EVENT_NAMES("OnMove")};

#undef BATTLE_EVENT_NAMES

// Frame numbers and TimeOffset values are divided by this to get seconds: frame 15 becomes 0.5.
constexpr double kFramesPerSecond = 30.0;

// Kind 0 is the normal attack and ignores hit, 1 is the critical attack with hits 1 to 2, 2 and 3
// are the skills with hits 1 to 5, and 4 to 9 are the plain events, which ignore both projectile
// and hit. Values outside these ranges give null, which the caller has to check.
const char* const* EventTable(int kind, int projectile, int hit) {
    switch (kind) {
    case 0:
        return projectile != 0 ? kNormalProjectile : kNormalHit;
    case 1:
        return hit >= 1 && hit <= 2 ? (projectile != 0 ? kCriticalProjectile : kCriticalHit)[hit - 1]
                                    : nullptr;
    case 2:
    case 3:
        // Kind 3 with projectile 1 and hit 2 gives kSkillProjectile[1][1], the names of
        // "OnSkill2Projectile2".
        return hit >= 1 && hit <= 5 ? (projectile != 0 ? kSkillProjectile : kSkillHit)[kind - 2][hit - 1]
                                    : nullptr;
    default:
        return kind >= 4 && kind <= 9 ? kPlainEvents[kind - 4] : nullptr;
    }
}

// "OnSkill1Hit1" .. "OnSkill2Hit5": the hit number, else 0.
int SkillHitNumber(const std::string& name) {
    // The exact length matters: "OnSkill1Hit3" has 12 characters and gives 3, while
    // "OnSkill1Hit3.Slot2" is longer and gives 0, so a slot name is not taken for a blow.
    if (name.size() != 12 || name.compare(0, 7, "OnSkill") != 0 || (name[7] != '1' && name[7] != '2') ||
        name.compare(8, 3, "Hit") != 0 || name[11] < '1' || name[11] > '5') {
        return 0;
    }
    return name[11] - '0';
}

} // namespace

// A bad kind, hit or slot gives an empty string, not null. Slot 0 is the bare name, so the
// arguments 0, 0, 0, 4 give "OnNormalHit.Slot4".
const char* CharacterObject::GetEventName(int kind, int projectile, int hit, int slot) {
    const char* const* table = EventTable(kind, projectile, hit);
    return table != nullptr && slot >= 0 && slot <= 8 ? table[slot] : "";
}

// Schedules the slots from first up to 8 of one event. The names must be a full nine-entry table,
// and base is in seconds from the start of the animation.
void CharacterObject::AddSlotEvents(int item, const char* const* names, int first, double base) {
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return;
    }
    for (int n = first; n <= 8; ++n) {
        // The offset is configured in frames and can move a slot to either side of base: with base
        // 0.5, a TimeOffset of 6 gives 0.7 s and -6 gives 0.3 s.
        const double offset = ConfigInt(std::string(names[n]) + ".TimeOffset", 0) / kFramesPerSecond;
        AddEvent(*model, item, names[n], static_cast<float>(base + offset));
    }
}

// The bare OnNormalHit is scheduled for projectile attacks too, because HandleEventEntry turns
// that name into the hit packet. The projectile choice changes just the slot names that follow it.
void CharacterObject::RegisterNormalAttackEvents(int item) {
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return;
    }
    const double base =
        (m_heroTemplate != nullptr ? m_heroTemplate->GetNormalHitFrame() : 0) / kFramesPerSecond;
    AddEvent(*model, item, kNormalHit[0], static_cast<float>(base));
    // An attack range of exactly 0 in the record also selects the projectile slots, even if the
    // hero template names no projectile.
    const bool projectile = (m_heroTemplate != nullptr && m_heroTemplate->GetNormalProjectileID() != 0) ||
                            (m_record != nullptr && m_record->GetAttackRange() == 0.0f);
    if (projectile) {
        AddSlotEvents(item, kNormalProjectile, 2, base);
    } else {
        AddSlotEvents(item, kNormalHit, 1, base);
    }
}

// Schedules one or two blows. Unlike in the normal attack, the projectile choice rests on the hero
// template alone; the attack range has no say.
void CharacterObject::RegisterCriticalAttackEvents(int item) {
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return;
    }
    const bool projectile = m_heroTemplate != nullptr && m_heroTemplate->GetNormalProjectileID() != 0;
    const int frames[2] = {m_heroTemplate != nullptr ? m_heroTemplate->GetCriticalHitFrame1() : 0,
                           m_heroTemplate != nullptr ? m_heroTemplate->GetCriticalHitFrame2() : 0};
    for (int blow = 0; blow < 2; ++blow) {
        // A second frame of 0 means a single blow. The first is scheduled even at frame 0, so a
        // character without a hero template still gets its OnCriticalHit1.
        if (blow == 1 && frames[1] == 0) {
            break;
        }
        const double base = frames[blow] / kFramesPerSecond;
        AddEvent(*model, item, kCriticalHit[blow][0], static_cast<float>(base));
        if (projectile) {
            AddSlotEvents(item, kCriticalProjectile[blow], 2, base);
        } else {
            AddSlotEvents(item, kCriticalHit[blow], 1, base);
        }
    }
}

// The names depend on m_skill1Active, so PrepareSkill has to set that flag before it plays the
// animation.
void CharacterObject::RegisterSkillPrepareEvents(int item) {
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return;
    }
    const char* const* names = kPlainEvents[m_skill1Active ? 0 : 1];
    AddEvent(*model, item, names[0], 0.0f);
    AddSlotEvents(item, names, 1, 0.0);
}

// Schedules up to five blows of m_currentSkill, which PrepareSkill looked up; without that data
// nothing is scheduled.
void CharacterObject::RegisterSkillAttackEvents(int item) {
    SceneCharacter* model = Model();
    if (model == nullptr || m_currentSkill == nullptr) {
        return;
    }
    const int k = m_skill1Active ? 0 : 1;
    for (int n = 1; n <= 5; ++n) {
        const int frame = m_currentSkill->GetHitValue(n - 1);
        // The first zero after blow 1 ends the list: frames 12, 20, 0, 30, 0 give two blows, at
        // 0.4 s and about 0.67 s. Blow 1 is kept even at 0.
        if (n > 1 && frame == 0) {
            break;
        }
        const double base = frame / kFramesPerSecond;
        AddEvent(*model, item, kSkillHit[k][n - 1][0], static_cast<float>(base));
        // Decided for each blow, so one skill can mix projectile and direct hits. The bare name
        // above comes from the hit table in both cases, since SkillHitNumber accepts no projectile
        // names.
        if (m_currentSkill->GetProjectileID() != 0 && m_currentSkill->GetHitValue2(n - 1) != 0) {
            AddSlotEvents(item, kSkillProjectile[k][n - 1], 2, base);
        } else {
            AddSlotEvents(item, kSkillHit[k][n - 1], 1, base);
        }
    }
}

void CharacterObject::RegisterVictoryEvents(int item) {
    if (SceneCharacter* model = Model()) {
        AddEvent(*model, item, kPlainEvents[2][0], 0.0f);
        AddSlotEvents(item, kPlainEvents[2], 1, 0.0);
    }
}

void CharacterObject::RegisterAppearEvents(int item) {
    if (SceneCharacter* model = Model()) {
        AddEvent(*model, item, kPlainEvents[3][0], 0.0f);
        AddSlotEvents(item, kPlainEvents[3], 1, 0.0);
    }
}

void CharacterObject::RegisterAnimationEvents(int code, int item) {
    switch (code) {
    case kAnimNormalAttack:
        RegisterNormalAttackEvents(item);
        break;
    case kAnimCriticalAttack:
        RegisterCriticalAttackEvents(item);
        break;
    case kAnimSkillPrepare:
        RegisterSkillPrepareEvents(item);
        break;
    case kAnimSkill1Attack:
    // One method serves both codes, as it tells the skills apart by m_skill1Active and not by the
    // code.
    case kAnimSkill2Attack:
        RegisterSkillAttackEvents(item);
        break;
    case kAnimVictory:
        RegisterVictoryEvents(item);
        break;
    default:
        break;
    }
}

int CharacterObject::PlayWithEvents(int code) {
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return 0;
    }
    const int item = PlayAnimation(code, 0);
    if (!CanAnimate(item, code)) {
        // The battle waits on these events: they come at the next frame instead, in their order.
        m_standInEvents.clear();
        // While this is set, AddEvent stores names and times instead of passing them to the model,
        // so the same Register methods serve both paths. Left set, it would also swallow the
        // events of a later animation that does work.
        m_recordingStandIn = 1;
        RegisterAnimationEvents(code, item);
        m_recordingStandIn = 0;
        m_standInPending = 1;
        return item;
    }
    // The callback brings events and the ending back to OnAnimationEvent and OnAnimationEnding;
    // without it the sequence would not advance.
    model->SetAnimationCallback(item, Engine::PointerTo<Engine::AnimationMeshCallback>(GetSelfPointer()));
    RegisterAnimationEvents(code, item);
    return item;
}

void CharacterObject::AddEvent(SceneCharacter& model, int item, const char* name, float time) {
    if (m_recordingStandIn != 0) {
        m_standInEvents.push_back({name, time});
    } else {
        model.AddAnimationEvent(item, name, time);
    }
}

// True when the mesh node exists and the item is not negative. Loading is forced first, so that a
// mesh still waiting to load is not taken for a missing one.
bool CharacterObject::CanAnimate(int item, int code) {
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return false;
    }
    model->EnsureLoaded();
    std::string missing;
    if (!model->GetMeshNode()) {
        missing = GetMeshFileName();
    } else if (item < 0) {
        missing = ResourceManager::GetInstance()->GetAnimationFileName(ModelId(), code, CostumeId());
    } else {
        return true;
    }
    // Limits the log to one warning, whichever part was found missing first.
    if (m_standInWarned == 0) {
        m_standInWarned = 1;
        Platform::Log(Platform::LogLevel::Warning, "Battle",
                      "model %d cannot animate (%s missing or unreadable): its actions complete without it",
                      ModelId(), missing.c_str());
    }
    return false;
}

void CharacterObject::CompleteStandInAnimation() {
    if (m_standInPending == 0) {
        return;
    }
    m_standInPending = 0;
    std::vector<Engine::AnimationMesh::AnimationEvent> events;
    for (const StandInEvent& recorded : m_standInEvents) {
        Engine::AnimationMesh::AnimationEvent event;
        event.name = recorded.name;
        event.time = recorded.time;
        events.push_back(std::move(event));
    }
    m_standInEvents.clear();
    // Stability keeps events of equal time in the order they were registered, so a bare hit at 0.5
    // s comes before its slots that have no offset.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    // Held: an event may end the battle and with it the play's hold on this character.
    const Engine::PointerTo<CharacterObject> self = GetSelfPointer();
    for (const Engine::AnimationMesh::AnimationEvent& event : events) {
        OnAnimationEvent(-1, event, event.time);
    }
    // No animation ran, hence the item -1; both handlers ignore that argument.
    OnAnimationEnding(-1, false);
}

// m_facingTarget marks an action in progress. While it is set, another call does not restart the
// animation and just replaces the target list.
void CharacterObject::BeginNormalAttack(const Engine::PointerTo<CharacterObject>& target) {
    if (!m_facingTarget) {
        PlayWithEvents(kAnimNormalAttack);
        m_facingTarget = 1;
        m_criticalAttack = 0;
        m_skill1Active = m_skill2Active = 0;
        PlayEventSlots("OnNormalAttackBegin", Engine::PointerTo<CharacterObject>());
    }
    m_targets.ClearIntern();
    m_targets.PushBack(WeakCharacter(target));
}

// Follows the same rule for calls during an action as the normal attack. m_criticalAttack sends
// the coming events to HandleCriticalEvent, and m_criticalStep goes from 1 here to 2 after the
// first blow and 3 after the second.
void CharacterObject::BeginCriticalAttack(const Engine::PointerTo<CharacterObject>& target,
                                          bool withApproach) {
    if (!m_facingTarget) {
        m_facingTarget = 1;
        m_criticalAttack = 1;
        m_criticalMove = 0;
        m_skill1Active = m_skill2Active = 0;
        PlayWithEvents(kAnimCriticalAttack);
        if (withApproach) {
            m_approaching = 1;
            m_approachTarget = target;
            PlayEventSlots("OnCriticalMoveBegin", Engine::PointerTo<CharacterObject>());
        }
        PlayEventSlots("OnCriticalAttackBegin", Engine::PointerTo<CharacterObject>());
        m_criticalStep = 1;
    }
    m_targets.ClearIntern();
    m_targets.PushBack(WeakCharacter(target));
}

// First stage of a skill, ignored while another action is in progress. m_skillStep runs from 1 for
// the preparation to 2 for the move and 3 for the attack, then becomes 3 plus the hit number as
// blows land.
void CharacterObject::PrepareSkill(int skill, const TargetList& targets, bool option1, bool option2,
                                   bool option3) {
    if (m_facingTarget) {
        return;
    }
    m_skill1Active = skill == 1 ? 1 : 0;
    m_skill2Active = skill == 2 ? 1 : 0;
    m_skillOption1 = option1 ? 1 : 0;
    m_skillOption2 = option2 ? 1 : 0;
    m_skillOption3 = option3 ? 1 : 0;
    m_skillAttackCenter = ConfigInt("OnSkill" + std::to_string(skill) + "Prepare.EnableAttackCenter", 0) != 0;
    uint32_t skillId = 0;
    if (m_heroTemplate != nullptr) {
        skillId = skill == 1   ? m_heroTemplate->GetActiveSkillID1()
                  : skill == 2 ? m_heroTemplate->GetActiveSkillID2()
                               : 0;
    }
    m_currentSkill =
        GPMDBManager::GetInstance().FindSkillHitData(TemplateId(), static_cast<int32_t>(skillId));
    // Without hit data the skill ends here with the same packet 690 that closes a finished one.
    // m_facingTarget is still 0, so another action can begin.
    if (m_currentSkill == nullptr) {
        PostLocalPacket690(m_record);
        m_skillStep = 0;
        m_skill1Active = m_skill2Active = 0;
        return;
    }
    // The critical flag is cleared first: the preparation's events take the plain path.
    m_criticalAttack = 0;
    PlayWithEvents(kAnimSkillPrepare);
    m_skillStep = 1;
    m_targets = targets;
    m_facingTarget = 1;
}

// Second stage, aimed at the first target. If that is the character itself, the move animation and
// the trail are left out, but the step still advances. An empty target list leaves the approach
// target empty.
void CharacterObject::BeginSkillMove() {
    m_moving = 1;
    CharacterObject* first = m_targets.count > 0 ? m_targets.elements[0].Get() : nullptr;
    m_approachTarget = m_targets.count > 0 ? m_targets.elements[0] : WeakCharacter();
    if (ModelAlive() && first != this) {
        PlayAnimation(kAnimSkillMove, 0);
    }
    m_approaching = 1;
    m_trailTimer = 0;
    m_trailEnabled = first != this ? 1 : 0;
    m_skillStep = 2;
    if (m_skill1Active) {
        PlayEventSlots("OnSkill1MoveBegin", Engine::PointerTo<CharacterObject>());
    } else if (m_skill2Active) {
        PlayEventSlots("OnSkill2MoveBegin", Engine::PointerTo<CharacterObject>());
    }
}

void CharacterObject::BeginSkillAttack() {
    // Skill 2's animation needs its flag set alone; in other cases skill 1's is played.
    PlayWithEvents(m_skill2Active && !m_skill1Active ? kAnimSkill2Attack : kAnimSkill1Attack);
    // With this option the character approaches during the attack itself, so the move slots start
    // here.
    if (m_skillOption1) {
        m_approaching = 1;
        m_approachTarget = m_targets.count > 0 ? m_targets.elements[0] : WeakCharacter();
        PlayEventSlots(m_skill1Active ? "OnSkill1MoveBegin" : "OnSkill2MoveBegin",
                       Engine::PointerTo<CharacterObject>());
    }
    PlayEventSlots(m_skill1Active ? "OnSkill1AttackBegin" : "OnSkill2AttackBegin",
                   Engine::PointerTo<CharacterObject>());
    // From step 3 on, OnAnimationEvent sends names to HandleSkillEvent. At a lower step a hit name
    // would play as a plain entry and post no packet.
    m_skillStep = 3;
}

// Routes by state in a fixed order: critical, skill attack, then the rest. A skill in preparation
// has step 1, so its events take the last branch. OnDead clears the critical and skill flags, so
// late events of an attack cut short by death are dropped.
void CharacterObject::OnAnimationEvent(int, const Engine::AnimationMesh::AnimationEvent& event, float) {
    if (m_criticalAttack) {
        HandleCriticalEvent(event.name);
    } else if ((m_skill1Active || m_skill2Active) && m_skillStep >= 3) {
        HandleSkillEvent(event.name);
    } else if (!m_dead) {
        HandleEventEntry(event.name);
    }
}

CharacterObject::Vector3 CharacterObject::BlowOffsetA() {
    return m_castingPoint - GetPosition();
}

// Runs from the target's position to its body point. The target must not be null.
CharacterObject::Vector3 CharacterObject::BlowOffsetB(CharacterObject* target) {
    return target->GetBodyPosition() - target->GetPosition();
}

void CharacterObject::HandleCriticalEvent(const std::string& name) {
    const int blow = name == "OnCriticalHit1" ? 1 : (name == "OnCriticalHit2" ? 2 : 0);
    if (blow == 0) {
        PlayEventEntry(name, Engine::PointerTo<CharacterObject>());
        return;
    }
    // Without a target no packet goes out, but the step still advances.
    if (CharacterObject* target = FirstTarget()) {
        PostLocalPacket550(blow, m_record, target->GetRecord(), BlowOffsetA(), BlowOffsetB(target));
    }
    m_criticalStep = blow + 1;
}

void CharacterObject::HandleSkillEvent(const std::string& name) {
    const int hit = SkillHitNumber(name);
    if (hit == 0) {
        PlayEventEntry(name, Engine::PointerTo<CharacterObject>());
        return;
    }
    // Both offsets are flattened to y 0, unlike those of normal and critical blows.
    const Vector3 foot = GetPosition();
    const Vector3 a(m_castingPoint.x - foot.x, 0, m_castingPoint.z - foot.z);
    Vector3 b(0, 0, 0);
    // A skill blow is posted even without a target; b then stays zero.
    if (CharacterObject* target = FirstTarget()) {
        b = BlowOffsetB(target);
        b.y = 0;
    }
    PostLocalPacket635(hit, m_record, a, b);
    // Hit 2 gives step 5. Staying at 3 or above keeps later blows on this path, and
    // OnAnimationEnding reads step 1 as the end of the preparation.
    m_skillStep = 3 + hit;
}

void CharacterObject::RestorePlayEffectState() {
    if (BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get()) {
        play->RestoreEffectState();
    }
}

// Finishes the action that the flags name. The critical and skill flags are tested before m_dead,
// so a death is reported here because OnDead has cleared them.
void CharacterObject::OnAnimationEnding(int, bool) {
    if (m_criticalAttack) {
        m_criticalAttack = 0;
        m_criticalStep = 0;
        PostLocalPacket560(m_record);
        RestorePlayEffectState();
    } else if (m_skill1Active || m_skill2Active) {
        CharacterObject* target = FirstTarget();
        // Step 1 means the preparation has just ended. The skill flags stay set, so the ending of
        // the attack animation returns to this branch with a higher step and closes the skill.
        if (m_skillStep == 1 && target != nullptr) {
            if (!m_skillOption2) {
                PostLocalPacket620(m_record, target->GetRecord(), m_skillAttackCenter);
            } else {
                PlayOnCharacterSkillAttackBegin(m_record);
            }
        } else {
            // Also reached when the target is gone after the preparation, which ends the skill
            // without an attack. The flags are reset before the packet is posted, so whatever it
            // sets off finds the character free.
            m_skillStep = 0;
            m_skill1Active = m_skill2Active = 0;
            m_facingTarget = 0;
            PostLocalPacket690(m_record);
            RestorePlayEffectState();
        }
    } else if (m_dead && !m_deathReported) {
        PostLocalPacket740(m_record);
        m_deathReported = 1;
    } else if (m_facingTarget) {
        // With the critical and skill flags clear, m_facingTarget stands for a normal attack.
        PostLocalPacket480(m_record);
        RestorePlayEffectState();
    } else {
        // An ending outside an attack, skill or death report lets PlayVictory run again.
        m_victoryPlayed = 0;
    }
    // Undoes the 0 that PlayVictory and PlayEndPose leave when called with done false.
    m_soundEnabled = 1;
}

} // namespace Game
