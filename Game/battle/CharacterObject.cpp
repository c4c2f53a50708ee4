/*
 * Ties a battle record to what the player sees of it: a model, gauges, a name plate and attached
 * effects. InitHero or InitUnit stores the record and its template, then InitModel builds the
 * model from them and places everything. From then on Update runs once per frame, first advancing
 * the movement, then bringing the HP bars, trail and tint up to date from the result. Most methods
 * look the model up through its handle and do less, or nothing, without one, so a character with
 * no scene or record can still be called. Release takes the attached nodes out of the scene before
 * Reset clears the handles to them.
 */
#include "Game/battle/CharacterObject.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/core/StringUtil.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

CharacterObject::CharacterObject() {
    // With a load factor of 1 and at least 193 buckets, the map takes 193 effects before it has to
    // rehash.
    m_effects.max_load_factor(1.0f);
    m_effects.rehash(kEffectBuckets);
    Reset();
}

CharacterObject::~CharacterObject() {
    Release();
}

void CharacterObject::Reset() {
    m_soundEnabled = 1;
    m_gaugeWanted = 1;
    m_isHero = 0;
    m_moving = m_approaching = m_facingTarget = 0;
    m_criticalAttack = m_criticalMove = m_skill1Active = m_skill2Active = 0;
    m_skillOption1 = m_skillOption2 = m_skillOption3 = m_skillAttackCenter = 0;
    m_currentSkill = nullptr;
    m_dead = m_deathReported = 0;
    m_criticalStep = m_skillStep = 0;
    m_posed = m_poseHeld = 0;
    m_trailTimer = 0;
    m_trailEnabled = 0;
    m_colorTimer = 0;
    m_victoryPlayed = 0;
    // The model's scene index stays: the play may still take it out of the scene by it.
    m_sceneCharacter.Release();
    m_approachTarget = Engine::null;
    m_targets.ClearIntern();
    m_gauge = Engine::IndexTo<UINode>();
    m_namePlate = Engine::IndexTo<UINode>();
    m_hpBar.Release();
    m_hpDelayBar.Release();
    m_expNode.Release();
    m_expBar.Release();
    m_expDelayBar.Release();
    m_levelText.Release();
    for (Engine::PointerTo<UIIcon>& icon : m_statusIcons) {
        icon.Release();
    }
    m_castingNode.Release();
    m_trailEffect = Engine::IndexTo<SceneEffect>();
    m_scene = Engine::null;
    m_owner = nullptr;
    m_heroRecord = nullptr;
    m_unitRecord = nullptr;
    m_record = nullptr;
    m_moveStart = m_position = m_moveTarget = m_castingPoint = Vector3(0, 0, 0);
    m_configScale = 1.0f;
    m_dropEnabled = 1;
    m_dropType = -1;
    ClearEffects();
}

// The order matters: Reset clears m_scene and the handles, and after that the gauge and plate
// could no longer be found in the UI root.
void CharacterObject::Release() {
    if (SceneEffect* trail = m_trailEffect.Get()) {
        trail->DeferedRemoveSelf();
    }
    m_trailEffect = Engine::IndexTo<SceneEffect>();
    Scene* scene = m_scene.Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root != nullptr && m_gauge) {
        root->RemoveChildAt(m_gauge.index);
    }
    if (root != nullptr && m_namePlate) {
        root->RemoveChildAt(m_namePlate.index);
    }
    Reset();
}

// Needs m_scene, so it does nothing once Reset or Release has run.
void CharacterObject::RemoveFromScene() {
    if (Scene* scene = m_scene.Get()) {
        scene->RemoveCharacter(m_sceneCharacter);
    }
}

Engine::PointerTo<CharacterObject> CharacterObject::GetSelfPointer() {
    return Engine::PointerTo<CharacterObject>(this);
}

SceneCharacter* CharacterObject::Model() const {
    return m_sceneCharacter.Get();
}

bool CharacterObject::ModelAlive() const {
    return m_sceneCharacter.Get() != nullptr;
}

int CharacterObject::ModelId() const {
    return m_record != nullptr ? static_cast<int>(m_record->GetModelID()) : 0;
}

int CharacterObject::CostumeId() const {
    return m_record != nullptr ? static_cast<int>(m_record->GetCostumeID()) : 0;
}

uint32_t CharacterObject::TemplateId() const {
    return m_record != nullptr ? m_record->GetTemplateID() : 0;
}

// Height and width are 0 without a template; InitModel replaces that by 1 for units.
float CharacterObject::TemplateHeight() const {
    return m_heroTemplate != nullptr ? m_heroTemplate->GetBodyHeight() : 0.0f;
}

float CharacterObject::TemplateWidth() const {
    return m_heroTemplate != nullptr ? m_heroTemplate->GetBodyWidth() : 0.0f;
}

bool CharacterObject::IsRaidBossTemplate() const {
    const uint32_t id = TemplateId();
    return id == kRaidBossA || id == kRaidBossB;
}

std::string CharacterObject::GetMeshFileName() const {
    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    // The costume is read from the record that matches the kind. Costume 0, or a missing record,
    // falls back to the mesh of the plain model.
    const GPMoveObject* costumed = m_kind == kKindUnit   ? static_cast<const GPMoveObject*>(m_unitRecord)
                                   : m_kind == kKindHero ? m_heroRecord
                                                         : nullptr;
    if (costumed != nullptr && costumed->GetCostumeID() >= 1) {
        return resources->GetCostumeMeshFileName(static_cast<int>(costumed->GetCostumeID()));
    }
    return resources->GetHeroMeshFileName(ModelId());
}

void CharacterObject::InitHero(GCUser* owner, GPMoveObject* heroRecord, const Vector3& position) {
    m_scene = GameManager::GetInstance().GetScene();
    m_kind = kKindHero;
    m_isHero = 1;
    m_owner = owner;
    // m_record has to be set before the template lookup, because TemplateId reads it and gives 0
    // without it.
    m_heroRecord = m_record = heroRecord;
    m_heroTemplate =
        heroRecord != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(TemplateId()) : nullptr;
    // Start, current and target position are the same, so the character begins at rest.
    m_moveTarget = m_position = m_moveStart = position;
    m_displayName = Engine::UTF8ToU32String(GetMyNickname());
    InitModel(position);
}

void CharacterObject::InitUnit(GPUnitObject* unitRecord, const Vector3& position) {
    m_scene = GameManager::GetInstance().GetScene();
    m_kind = kKindUnit;
    m_unitRecord = unitRecord;
    m_record = unitRecord;
    m_heroTemplate =
        unitRecord != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(TemplateId()) : nullptr;
    m_moveTarget = m_position = m_moveStart = position;
    // A unit is named after its template, and has an empty name if the template is unknown.
    m_displayName = m_heroTemplate != nullptr ? Engine::UTF8ToU32String(m_heroTemplate->GetName())
                                              : std::basic_string<unsigned int>();
    InitModel(position);
}

void CharacterObject::InitModel(const Vector3& position) {
    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    // The template's model ID has priority over the record's when the configured scale is looked
    // up.
    const int configId = m_heroTemplate != nullptr ? m_heroTemplate->GetModelID() : ModelId();
    m_configScale = resources->GetModelConfigFloat(configId, "Character.Scale", CostumeId(), 1.0f);
    m_castingPoint = position;
    Scene* scene = m_scene.Get();
    if (scene != nullptr && m_record != nullptr) {
        // A fresh handle comes first, since Reset leaves the old model's index in this one.
        m_sceneCharacter = Engine::IndexTo<SceneCharacter>();
        SceneCharacter* model = m_sceneCharacter.Create();
        model->LoadMesh(GetMeshFileName().c_str(),
                        Engine::PointerTo<Engine::MeshPool>(resources->GetMeshPool()));
        PlayAnimation(kAnimStand, 1);
        // A unit scales by its model scale; an unknown template counts as size 1.
        const float unitScale = m_unitRecord != nullptr ? m_unitRecord->GetModelScale() : 1.0f;
        float height = TemplateHeight();
        float width = TemplateWidth();
        if (m_kind == kKindUnit && m_heroTemplate == nullptr) {
            height = width = 1.0f;
        }
        // For example, unit scale 1.5 and object scale 2 give s = 3, so a template height of 2
        // becomes a body height of 6, and a configured scale of 0.5 gives a model scale of 1.5.
        // The configured scale affects the mesh but not the body size.
        const float s = unitScale * m_scale;
        model->SetBodyParameters(height * s, width * s,
                                 m_heroTemplate ? m_heroTemplate->GetShadowScale() : 1.0f,
                                 m_heroTemplate ? m_heroTemplate->GetShadowOffsetX() : 0.0f,
                                 m_heroTemplate ? m_heroTemplate->GetShadowOffsetY() : 0.0f);
        model->SetScale(m_configScale * s);
        scene->AddCharacter(m_sceneCharacter);
        Engine::PointerTo<Engine::MeshNode> root = model->GetMeshNode();
        // Searched once here and kept, so that OnMeshAnimated need not walk the node tree after
        // each pose. A mesh without this node leaves it null.
        m_castingNode = root ? root->FindNode("fx_casting") : Engine::PointerTo<Engine::MeshNode>();
        model->SetMeshCallback(Engine::PointerTo<Engine::AnimationMeshCallback>(GetSelfPointer()));
        if (m_kind == kKindUnit) {
            model->SetNoShadow(IsRaidBossTemplate());
        }
    }
    // The gauges have to exist before SetPosition, which places them together with the model. Both
    // calls are made even when no model was created.
    CreateGauges();
    SetPosition(position);
}

int CharacterObject::PlayAnimation(int code, int mode) {
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return 0;
    }
    return model->PlayModelAnimation(GameManager::GetInstance().GetScene(), ModelId(), CostumeId(), code,
                                     mode);
}

// Whatever animation follows, sound is enabled again and the victory counts as not yet played.
void CharacterObject::OnAnimationReplaced(int, bool, int, const std::string&) {
    m_soundEnabled = 1;
    m_victoryPlayed = 0;
}

void CharacterObject::OnMeshAnimated(Engine::PointerTo<Engine::MeshNode>&) {
    if (m_castingNode) {
        const Engine::Matrix4<float> world = m_castingNode->GetWorldMatrix();
        // Elements 12 to 14 hold the translation of the world matrix, which is the node's position
        // in the scene.
        m_castingPoint = Vector3(world.m[12], world.m[13], world.m[14]);
    } else {
        m_castingPoint = GetBodyPosition();
    }
}

// The logical y is dropped: (3, 1, 7) puts the model at (3, 7, 7). m_position is not written here,
// so callers that move the character set it themselves.
void CharacterObject::SetPosition(const Vector3& position) {
    if (SceneCharacter* model = Model()) {
        model->SetPosition(Vector3(position.x, position.z, position.z));
    }
    PlaceGaugeAndPlate(position);
}

// This is the model's scene position, not m_position. The movement code compares the two by x,
// which SetPosition passes on unchanged.
CharacterObject::Vector3 CharacterObject::GetPosition() {
    SceneCharacter* model = Model();
    return model != nullptr ? model->GetPosition() : Vector3(0, 0, 0);
}

CharacterObject::Vector3 CharacterObject::GetBodyPosition() {
    SceneCharacter* model = Model();
    if (model == nullptr || !model->IsBodyValid()) {
        return GetPosition();
    }
    return model->GetBodyPosition();
}

CharacterObject::Vector3 CharacterObject::GetHeadPosition() {
    SceneCharacter* model = Model();
    return model != nullptr ? model->GetTopPosition() : GetPosition();
}

// The box is centred on x and y and rises from z. Width 2 and height 3 at (5, 7, 7) give (4, 6, 7)
// to (6, 8, 10); without a template it shrinks to a point.
Engine::AxisAlignedBoundingBox<float> CharacterObject::GetBoundingBox() {
    const Vector3 p = GetPosition();
    const float w = TemplateWidth();
    const float h = TemplateHeight();
    return Engine::AxisAlignedBoundingBox<float>(Vector3(p.x - w / 2, p.y - w / 2, p.z),
                                                 Vector3(p.x + w / 2, p.y + w / 2, p.z + h));
}

void CharacterObject::SetScale(float scale) {
    GameObject::SetScale(scale);
    const float u = m_unitRecord != nullptr ? m_unitRecord->GetModelScale() : 1.0f;
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return;
    }
    // Without a template the body size stays as it was set before, and only the mesh is scaled.
    if (m_heroTemplate != nullptr) {
        model->SetBodyParameters(u * TemplateHeight() * scale, u * TemplateWidth() * scale,
                                 m_heroTemplate->GetShadowScale(), m_heroTemplate->GetShadowOffsetX(),
                                 m_heroTemplate->GetShadowOffsetY());
    }
    model->SetScale(u * m_configScale * scale);
}

void CharacterObject::SetRotation(float rotation) {
    GameObject::SetRotation(rotation);
    if (SceneCharacter* model = Model()) {
        model->SetRotation(rotation);
    }
}

float CharacterObject::GetModelScale() {
    SceneCharacter* model = Model();
    return model != nullptr ? model->GetScale() : m_scale;
}

float CharacterObject::HpFraction() const {
    if (m_record == nullptr) {
        return 1.0f;
    }
    const int32_t maxHp = m_record->GetMaxHP();
    // A maximum of 0 counts as full, which avoids the division. The casts keep the fraction: 30 of
    // 120 gives 0.25, not 0.
    return maxHp == 0 ? 1.0f : static_cast<float>(m_record->GetHP()) / static_cast<float>(maxHp);
}

void CharacterObject::Update(double frameTime, double) {
    CompleteStandInAnimation();
    if (m_facingTarget) {
        FaceFirstTarget();
    }
    // BeginApproach sets m_moving as well, so the approach has to be tested first or it would be
    // followed as a walk.
    if (m_approaching) {
        FollowApproach();
    } else if (m_moving) {
        FollowWalk();
    }
    const float f = HpFraction();
    // Compared with the bar's target, so the delayed animation starts once per HP change and is
    // not restarted in each frame.
    if (UIBarGauge* bar = m_hpBar.Get(); bar != nullptr && f != bar->GetTargetValue()) {
        bar->SetValue(f);
        if (UIBarGauge* delayed = m_hpDelayBar.Get()) {
            // Drains from where it was heading to f in one second, after a fifth of a second.
            const float from = delayed->GetTargetValue();
            // From 0.8 to 0.5 the third argument is 0.3, the size of the change; it is positive
            // for healing too.
            delayed->StartValueAnimation(f, 0.2f, from > f ? from - f : f - from, true);
        }
    }
    // Waits for the delayed bar rather than the HP itself, so the player sees the last hit drain
    // before the gauge goes away.
    if (UIBarGauge* delayed = m_hpDelayBar.Get(); delayed != nullptr && delayed->GetValue() == 0.0f) {
        SetGaugeVisible(false, true, false);
    }
    // Repeated in each update, so a raid boss's gauge is hidden again even if something else has
    // shown it.
    if (IsRaidBossTemplate()) {
        SetGaugeVisible(false, true, false);
    }
    // Runs after the follow steps, so the trail is placed at this frame's position.
    UpdateMoveTrail(frameTime);
    if (m_colorTimer > 0) {
        m_colorTimer = static_cast<float>(m_colorTimer - frameTime);
        if (m_colorTimer < 0) {
            m_colorTimer = 0;
            if (SceneCharacter* model = Model()) {
                // White and a blend colour with alpha 0 are the neutral pair that
                // SetCharacterColor also uses for the half it does not tint.
                model->SetColor(Engine::Color(1, 1, 1, 1));
                model->SetBlendColor(Engine::Color(1, 1, 1, 0));
            }
        }
    }
}

void CharacterObject::SetCharacterColor(const float colour[4], int blending, float interval) {
    // Update counts down only a positive timer, so an interval of 0 keeps the colour until the
    // next call.
    m_colorTimer = interval;
    SceneCharacter* model = Model();
    if (model == nullptr) {
        return;
    }
    const Engine::Color c(colour[0], colour[1], colour[2], colour[3]);
    if (blending != 0) {
        model->SetColor(Engine::Color(1, 1, 1, 1));
        model->SetBlendColor(c);
    } else {
        model->SetColor(c);
        model->SetBlendColor(Engine::Color(1, 1, 1, 0));
    }
}

void CharacterObject::SetVisible(bool visible) {
    // Showing the character brings the gauge back only if it is wanted; hiding it hides the gauge
    // in either case.
    SetGaugeVisible(visible && m_gaugeWanted != 0, false, true);
    if (SceneCharacter* model = Model()) {
        model->SetVisible(visible);
    }
    for (auto& entry : m_effects) {
        // An effect may have ended while its entry is still in the map, hence the check.
        if (SceneEffect* effect = entry.second.Get()) {
            effect->SetVisible(visible);
        }
    }
}

// Unlike SetVisible, this leaves the gauge and the attached effects as they are.
void CharacterObject::HideModel() {
    if (SceneCharacter* model = Model()) {
        model->SetVisible(false);
    }
}

void CharacterObject::ShowModel() {
    if (SceneCharacter* model = Model()) {
        model->SetVisible(true);
    }
}

void CharacterObject::SetAlpha(float alpha) {
    if (SceneCharacter* model = Model()) {
        model->SetAlphaFactor(alpha);
    }
}

void CharacterObject::SetNamePlateVisible(bool visible) {
    if (UINode* plate = m_namePlate.Get()) {
        // The flag means hidden, so the argument is inverted.
        plate->SetFlag(UINode::kFlagHidden, !visible);
    }
}

void CharacterObject::BeginPose(bool hold) {
    if (SceneCharacter* model = Model()) {
        // Holding drops the other animations first (mode 4) and then pauses the new one, so the
        // model freezes in the pose; otherwise the pose loops.
        const int item = PlayAnimation(kAnimPose, hold ? 4 : 1);
        if (hold) {
            model->PauseAnimation(item);
        }
    }
    // The flags are set even without a model, so IsPosed tells what was asked for, not what is
    // visible.
    m_posed = 1;
    m_poseHeld = hold ? 1 : 0;
}

void CharacterObject::EndPose() {
    if (ModelAlive()) {
        // Starts the looping stand animation again, after a held pose as well as a running one.
        PlayAnimation(kAnimStand, 1);
    }
    m_posed = 0;
    m_poseHeld = 0;
}

} // namespace Game
