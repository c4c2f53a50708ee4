/*
 * Acts out a character's movement on its model. MoveTo and BeginApproach start a move by choosing
 * the animation and setting m_moving, m_approaching and the trail state; the distance itself is
 * covered by the battle record, whose position FollowWalk or FollowApproach copies to the model on
 * each call. The flags stay set on arrival, until StopAction ends the facing and snaps position
 * and direction to the record. While an attack sequence holds the animation, these steps leave the
 * pose alone, but BeginApproach first cancels such a sequence.
 */
#include "Game/battle/CharacterObject.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/units/GPMoveObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"

#include <cmath>

namespace Game {

namespace {

constexpr float kStillDistance = 0.001f;
constexpr float kArrivalDistance = 0.0001f;
constexpr float kPassedDistance = 1.0f;
constexpr uint32_t kStateDead = 11;
constexpr uint32_t kStateNoWalk = 12;

// A missing record counts as state 0, so a character without one may walk.
bool WalkAllowed(const GPMoveObject* record) {
    const uint32_t state = record != nullptr ? record->GetActionState() : 0;
    return state != kStateDead && state != kStateNoWalk;
}

// The record's facing: 1 faces +x (an unmirrored model), 0 -x.
uint8_t RecordFacing(const GPMoveObject* record) {
    return record != nullptr ? record->GetFacing() : 0;
}

} // namespace

// The active flag alone is not enough: with its step still at 0 a sequence does not yet hold the
// animation.
bool CharacterObject::SequenceHoldsAnimation() const {
    return (m_criticalAttack && m_criticalStep != 0) ||
           ((m_skill1Active || m_skill2Active) && m_skillStep != 0);
}

CharacterObject::Vector3 CharacterObject::RecordPosition() const {
    if (m_record == nullptr) {
        return m_position;
    }
    return Vector3(m_record->GetPositionX(), m_record->GetPositionY(), m_record->GetPositionZ());
}

void CharacterObject::MoveTo(const Vector3& target) {
    m_moveTarget = target;
    m_moveStart = m_position;
    // Only x and z count here, so a target that differs in height alone is still and starts
    // neither walk nor trail.
    const bool still = std::fabs(m_moveStart.x - target.x) < kStillDistance &&
                       std::fabs(m_moveStart.z - target.z) < kStillDistance;
    const bool held = SequenceHoldsAnimation();
    if (!held && WalkAllowed(m_record) && !still && ModelAlive()) {
        // This reads m_facingTarget, so it has to come before the flag is cleared below.
        PlayAnimation(kAnimWalk, m_facingTarget ? 5 : 1);
    }
    m_moving = 1;
    m_approaching = 0;
    if (!held) {
        m_facingTarget = 0;
    }
    // From x 10 to x 4, d is -6 and the model is mirrored; a move straight along z keeps the old
    // direction.
    const float d = target.x - m_moveStart.x;
    if (SceneCharacter* model = Model(); model != nullptr && d != 0) {
        model->SetFlipped(d < 0);
    }
    if (!still) {
        m_trailTimer = 0;
        m_trailEnabled = 1;
    } else {
        m_trailEnabled = 0;
    }
}

void CharacterObject::BeginApproach(const Engine::PointerTo<CharacterObject>& target, int kind) {
    // Approaching oneself sets the same state but starts no run animation and no trail.
    const bool fresh = target.Get() != this;
    if (ModelAlive() && fresh) {
        PlayAnimation(kAnimRun, m_facingTarget ? 5 : 1);
    }
    m_moving = 1;
    m_approachTarget = target;
    m_targets.ClearIntern();
    m_approaching = 1;
    m_facingTarget = 0;
    // Clearing these makes SequenceHoldsAnimation false, so a later StopAction is free to play the
    // stand animation.
    m_criticalAttack = m_skill1Active = m_skill2Active = 0;
    m_trailTimer = 0;
    m_trailEnabled = fresh ? 1 : 0;
    if (kind == 0) {
        PlayEventSlots("OnNormalMoveBegin", Engine::PointerTo<CharacterObject>());
    } else if (kind == 1) {
        m_criticalMove = 1;
        PlayEventSlots("OnCriticalMoveBegin", Engine::PointerTo<CharacterObject>());
    }
}

void CharacterObject::FollowWalk() {
    m_position = RecordPosition();
    const float dx = m_moveTarget.x - m_position.x;
    const float dy = m_moveTarget.y - m_position.y;
    const float dz = m_moveTarget.z - m_position.z;
    // Removes the last rounding difference, so the model rests exactly on the target.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < kArrivalDistance) {
        m_position = m_moveTarget;
    }
    SetPosition(m_position);
}

void CharacterObject::FollowApproach() {
    CharacterObject* target = m_approachTarget.Get();
    const float x0 = target != nullptr && target->ModelAlive() ? target->GetPosition().x : m_position.x;
    m_position = RecordPosition();
    SetPosition(m_position);
    // Turns back only after running past the target by more than 1: with the target at x 10, 10.5
    // changes nothing and 11.5 mirrors the model.
    if (SceneCharacter* model = Model(); model != nullptr && m_position.x - x0 > kPassedDistance) {
        model->SetFlipped(true);
    }
}

void CharacterObject::FaceFirstTarget() {
    if (m_criticalAttack || m_skill1Active || m_skill2Active) {
        return;
    }
    CharacterObject* target = FirstTarget();
    // Without a living target the aim is the character's own position, which makes d zero and
    // keeps the direction.
    const Vector3 aim = target != nullptr && target->ModelAlive() ? target->GetPosition() : m_position;
    const float d = aim.x - m_position.x;
    if (SceneCharacter* model = Model(); model != nullptr && d != 0) {
        model->SetFlipped(d < 0);
    }
}

void CharacterObject::EndFacing() {
    if (m_facingTarget && !SequenceHoldsAnimation()) {
        PlayAnimation(kAnimStand, 3);
        m_facingTarget = 0;
        m_criticalAttack = 0;
    }
    m_targets.ClearIntern();
}

void CharacterObject::SnapToRecord() {
    m_position = RecordPosition();
    m_moveStart = m_moveTarget = m_position;
    const uint8_t facing = RecordFacing(m_record);
    SceneCharacter* model = Model();
    // The test needs the old m_moving and the old mirroring, so both are changed only after it.
    // With facing 0 and a model already mirrored the mode is 1; if the model has to turn, it is 5.
    if ((m_moving || m_skillOption2) && !SequenceHoldsAnimation() && model != nullptr &&
        WalkAllowed(m_record)) {
        PlayAnimation(kAnimStand, model->IsFlipped() == (facing == 0) ? 1 : 5);
    }
    m_moving = m_approaching = 0;
    if (model != nullptr) {
        model->SetFlipped(facing == 0);
    }
    SetPosition(m_position);
    m_approachTarget = Engine::null;
}

void CharacterObject::StopAction() {
    EndFacing();
    SnapToRecord();
}

void CharacterObject::UpdateMoveTrail(double dt) {
    if ((!m_moving && !m_approaching) || m_facingTarget || !m_trailEnabled) {
        if (SceneEffect* trail = m_trailEffect.Get()) {
            trail->DeferedRemoveSelf();
        }
        m_trailEffect = Engine::IndexTo<SceneEffect>();
        return;
    }
    // MoveTo and BeginApproach set the timer to 0, so the first trail effect comes with the next
    // update, not after a full interval.
    m_trailTimer = static_cast<float>(m_trailTimer - dt);
    if (m_trailTimer > 0) {
        return;
    }
    if (m_heroTemplate == nullptr) {
        return;
    }
    m_trailTimer = m_heroTemplate->GetTrailInterval();
    Scene* scene = m_scene.Get();
    SceneCharacter* model = Model();
    const uint32_t kind = m_heroTemplate->GetTrailKind();
    if (scene == nullptr || (kind != 1 && kind != 2)) {
        return;
    }
    const Vector3 point(m_position.x, m_position.z, m_position.z);
    const bool mirrored = model != nullptr && model->IsFlipped();
    const char* file = m_heroTemplate->GetTrailFile();
    // Kind 1 leaves a new effect behind at each interval and keeps no handle to it; kind 2 keeps
    // one effect and moves it along.
    if (kind == 1) {
        scene->CreateEffect(file, point, 1.0f, 1.0f, 0, mirrored, false, true, false);
        return;
    }
    if (!m_trailEffect) {
        m_trailEffect = scene->CreateEffect(file, point, 1.0f, 1.0f, 0, mirrored, false, true, false);
    }
    if (SceneEffect* trail = m_trailEffect.Get()) {
        trail->SetPosition(point);
    }
}

} // namespace Game
