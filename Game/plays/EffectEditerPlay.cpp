/*
 * Stages one hero and one opposing unit of the same template and lets the user move the camera
 * over them. Load takes the user from the client manager, then SetEditorHero and SetEditorUnit
 * enter their records in the user's decks, the pools and the play's characters. Finalize undoes
 * this through the same two methods, which need the user pointer until they are done. Mouse input
 * leaves a drag or a fling in m_dragging and m_fling, and Update turns the fling into camera
 * movement frame by frame.
 */
#include "Game/plays/EffectEditerPlay.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionCustomCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace Game {

namespace {

// The template's real values and attack speed, as a battle's records take them over.
void EditorTakeTemplate(GPMoveObject& record, const GPMDBHeroTemplateS& hero) {
    record.SetAttackRange(hero.GetAttackRange());
    record.SetSkillRange(hero.GetSkillRange());
    record.SetMoveSpeed(hero.GetMoveSpeed());
    // The record's second speed takes the template's body width, not a speed.
    record.SetSecondSpeed(hero.GetBodyWidth());
    // The value passes through an unsigned 16-bit type before the signed one, so 40000 would
    // arrive as -25536.
    record.SetBaseAttackSpeed(static_cast<int16_t>(static_cast<uint16_t>(hero.GetAttackSpeed())));
}

void EditorPlace(GPMoveObject& record, float x, float y, float z) {
    record.SetPosition(x, y, z);
    record.SetHomePosition(x, y, z);
}

Engine::Vector3<float> EditorPositionOf(const GPMoveObject& record) {
    return Engine::Vector3<float>(record.GetPositionX(), record.GetPositionY(), record.GetPositionZ());
}

} // namespace

EffectEditerPlay::EffectEditerPlay() : BaseGamePlay(kType) {
    Reset();
}

// After an earlier Finalize the user pointer is null, so both setters return at once and no record
// is handed back twice.
EffectEditerPlay::~EffectEditerPlay() {
    Finalize();
}

// Only forgets the pointers. The records go back to their pools in SetEditorHero and
// SetEditorUnit, so those must run with 0 before this does.
void EffectEditerPlay::Reset() {
    m_dragging = 0;
    m_fling = Engine::Vector3<float>(0, 0, 0);
    m_localUser = nullptr;
    m_hero = nullptr;
    m_unit = nullptr;
    m_scene.Release();
}

void EffectEditerPlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
    // A scene that does not load leaves the fresh one the base made.
    if (Engine::PointerTo<Scene> loaded = Scene::LoadById(kScene, -1)) {
        SetScene(loaded, true);
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.StartBattleSync();
    m_localUser = clients.GetUser();
    if (m_localUser != nullptr) {
        const GPUserName name("Hero", 0);
        m_localUser->SetName(&name);
        // The index has to be set before SetEditorHero runs: the hero takes it as its owner index,
        // and RemoveCharacter later looks the hero up with it.
        m_localUser->SetUserIndex(1);
    }
    SetLocalUser(m_localUser);
    SetEditorHero(kTemplate);
    SetEditorUnit(kTemplate);
    // Comes last because it does nothing until both records exist.
    CenterCamera();
}

// Takes the old hero out of the deck, the play, the user and the pool, then builds the new one.
// The removals read the UID from the record, so the release to the pool has to follow them.
void EffectEditerPlay::SetEditorHero(int templateId) {
    if (m_localUser == nullptr) {
        return;
    }
    GCDeck* deck = m_localUser->GetCurrentDeck();
    GCHeroPool& pool = GCHeroPool::GetInstance();
    if (m_hero != nullptr) {
        if (deck != nullptr) {
            deck->Reset();
        }
        RemoveCharacter(m_localUser->GetUserIndex(), m_hero->GetUID());
        m_localUser->RemoveHeroByUID(m_hero->GetUID());
        // Cleared before the release, so that the user does not go on naming a hero that is back
        // in the pool.
        m_localUser->SetRepresentativeHero(nullptr);
        pool.RemoveAndRelease(m_hero, true);
        m_hero = nullptr;
    }
    if (templateId == 0) {
        return;
    }
    m_hero = pool.Acquire(true);
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(templateId));
    if (m_hero == nullptr || hero == nullptr) {
        return;
    }
    // Hero and unit both carry UID 1. They do not clash because they sit in different pools and
    // are added and removed through different calls.
    m_hero->SetUID(1);
    m_hero->SetTemplateID(static_cast<uint32_t>(templateId));
    m_hero->SetModelID(static_cast<uint32_t>(hero->GetModelID()));
    m_hero->SetHeroState(1);
    m_hero->SetType(1);
    EditorTakeTemplate(*m_hero, *hero);
    m_hero->SetOwnerUserIndex(m_localUser->GetUserIndex());
    EditorPlace(*m_hero, 0, 0, -1);
    m_hero->SetSideFlag(1);
    m_localUser->AddHero(m_hero);
    m_localUser->SetRepresentativeHero(m_hero);
    if (deck != nullptr) {
        deck->AddHero(1, m_hero);
    }
    // The character is made only when the pool accepts the record, and it starts where EditorPlace
    // put the hero.
    if (pool.Add(m_hero, true)) {
        const Engine::Vector3<float> at = EditorPositionOf(*m_hero);
        AddCharacter(m_localUser, m_hero, &at);
    }
}

// Same sequence as for the hero, but with the enemy deck and the unit pool; the user's hero list
// is not involved.
void EffectEditerPlay::SetEditorUnit(int templateId) {
    if (m_localUser == nullptr) {
        return;
    }
    GCDeck* deck = m_localUser->GetEnemyDeck();
    GCUnitObjectPool& pool = GCUnitObjectPool::GetInstance();
    if (m_unit != nullptr) {
        deck->Reset();
        RemoveUnitCharacter(m_unit->GetUID());
        pool.RemoveAndRelease(m_unit, true);
        m_unit = nullptr;
    }
    if (templateId == 0) {
        return;
    }
    m_unit = pool.Acquire(true);
    if (m_unit == nullptr) {
        return;
    }
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(templateId));
    if (hero != nullptr) {
        m_unit->SetUID(1);
        m_unit->SetTemplateID(static_cast<uint32_t>(templateId));
        m_unit->SetType(2);
        m_unit->SetModelID(static_cast<uint32_t>(hero->GetModelID()));
        EditorTakeTemplate(*m_unit, *hero);
        EditorPlace(*m_unit, 5.5f, 0, -1);
        // The opposite of the hero's side flag, which is 1.
        m_unit->SetSideFlag(0);
        m_unit->SetHP(100);
        m_unit->SetModelScale(1.0f);
        deck->AddHero(1, m_unit);
        if (pool.Add(m_unit, true)) {
            const Engine::Vector3<float> at = EditorPositionOf(*m_unit);
            AddUnitCharacter(m_unit, &at);
        }
    }
    ResetCharacterPosition(FindUnitObject(static_cast<long long>(m_unit->GetUID())));
}

// With the hero at x 0 and the unit at x 5.5 the camera goes to x 2.75, at depth -1.
void EffectEditerPlay::CenterCamera() {
    if (m_hero == nullptr || m_unit == nullptr) {
        return;
    }
    SetCameraPositionXZ(true, true, true, (m_hero->GetPositionX() + m_unit->GetPositionX()) * 0.5f,
                        m_hero->GetPositionZ());
}

void EffectEditerPlay::Finalize() {
    // Template 0 makes each setter remove its record and stop. Both return early without a user,
    // so m_localUser may be cleared only after them.
    SetEditorHero(0);
    SetEditorUnit(0);
    m_localUser = nullptr;
    BaseGamePlay::Finalize();
    ReleaseScene();
    Reset();
}

void EffectEditerPlay::OnMouseInput(const GameMouseInput& input) {
    Scene* scene = m_scene.Get();
    // Input that the scene consumes starts no drag and moves no camera.
    if (scene == nullptr || scene->DispatchMouseInput(input)) {
        return;
    }
    if (input.began != 0 && input.button == 0) {
        m_dragging = 1;
        // A new press stops a glide that is still running.
        m_fling = Engine::Vector3<float>(0, 0, 0);
    }
    if (m_dragging != 0 && input.ended != 0 && input.button == 0) {
        // The signs match those of the drag below, so the camera glides on in the direction it was
        // being dragged.
        m_fling = Engine::Vector3<float>(-input.velocityX, 0, input.velocityY);
    }
    // A record without a position ends the drag, whichever button it reports. A fling set just
    // above survives this and starts to run in Update.
    if (input.hasPosition == 0) {
        m_dragging = 0;
    }
    Engine::Camera* camera = scene->GetCamera().Get();
    if (m_dragging != 0 && input.moved != 0 && camera != nullptr) {
        Engine::Vector3<float> p = camera->GetPosition();
        // A move of 50 pixels to the right shifts the camera 0.5 to the left.
        p.x -= static_cast<float>(input.deltaX) * kDragPerPixel;
        p.z += static_cast<float>(input.deltaY) * kDragPerPixel;
        camera->SetPosition(p);
        ClampCameraToScene();
    }
    // The shell's record carries the wheel flag in its second byte and the wheel delta after y.
    if (input.reserved0 != 0 && camera != nullptr) {
        // The factor is negative: a wheel delta of 120 lowers the zoom by 0.12.
        const float zoom = camera->GetCustomZoom() + static_cast<float>(input.reserved2) * kZoomPerWheel;
        camera->SetCustomZoom(zoom);
        Action::MoveCustomCamera(camera->GetPosition().x, camera->GetPosition().z, zoom, 0.0f);
    }
}

void EffectEditerPlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseGamePlay::Update(dt, scaledDt, realTotal, gameTotal);
    // While the drag lasts the fling neither moves the camera nor decays.
    if (m_dragging != 0) {
        return;
    }
    const float t = static_cast<float>(dt);
    Scene* scene = m_scene.Get();
    if (Engine::Camera* camera = scene != nullptr ? scene->GetCamera().Get() : nullptr) {
        Engine::Vector3<float> p = camera->GetPosition();
        p.x += m_fling.x * t;
        p.y += m_fling.y * t;
        p.z += m_fling.z * t;
        camera->SetPosition(p);
    }
    // Decays after the move, so the first frame still uses the full release velocity.
    m_fling = DecayFling(m_fling, t);
}

// Each component loses the share kFlingDecay * dt: a velocity of 10 with dt 0.02 becomes 9.4.
Engine::Vector3<float> EffectEditerPlay::DecayFling(const Engine::Vector3<float>& velocity, float dt) {
    Engine::Vector3<float> v = velocity;
    v.x += v.x * -kFlingDecay * dt;
    v.y += v.y * -kFlingDecay * dt;
    v.z += v.z * -kFlingDecay * dt;
    // Shrinking by a share alone would only creep towards zero, so anything below 0.1 in size is
    // set to 0 and the glide ends.
    if (std::fabs(v.x) < kFlingStop) {
        v.x = 0;
    }
    if (std::fabs(v.z) < kFlingStop) {
        v.z = 0;
    }
    return v;
}

} // namespace Game
