/*
 * Shows what happens to a battle character: its level, status icons and name plate, its attached
 * effects, and its reactions to damage, healing, death, revival and victory. OnDead sets m_dead
 * and clears the action flags, so that the end of the fall is handled as a death, and Revive
 * clears m_dead again. The victory, end pose and random actions register named events with the
 * character as callback, and HandleEventEntry receives those that fall outside a critical or skill
 * attack. Keyed effects are held in m_effects until they are removed or cleared.
 */
#include "Game/battle/CharacterObject.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GPAbnormal.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/core/StringUtil.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/UIView.h"

namespace Game {

Engine::PointerTo<UITextbox> BattleTextViewOf(const Engine::PointerTo<UINode>& node);

namespace {

constexpr uint32_t kReviveEffect = 31015;
constexpr uint32_t kHeadEffect = 31016;
constexpr uint32_t kFootEffect = 31017;
constexpr const char* kSkillIconSheet = "ux/ux_icon_skill_m_";
constexpr int kSkillIconColumns = 8;
constexpr int kSkillIconRows = 8;

struct DropEffect {
    const char* file;
    const char* name;
};

// By drop type 0..4; any other type but -1 drops the coin.
constexpr DropEffect kDropEffects[] = {
    {"eff/3700.vym", "coin_effect"},  {"eff/3704.vym", "box2_effect"},  {"eff/3702.vym", "box1_effect"},
    {"eff/3708.vym", "card2_effect"}, {"eff/3706.vym", "card1_effect"},
};

UINode::UIString WideText(const std::string& text) {
    return Engine::StringToU32String(text);
}

} // namespace

// Rebuilds the display from m_record and can be called repeatedly, as icons are hidden before the
// current ones are shown. Without a record just the icon count is reset.
void CharacterObject::RefreshStatus() {
    m_statusIconCount = 0;
    if (m_record == nullptr) {
        return;
    }
    const int level = m_record->GetLevel();
    if (UITextbox* text = m_levelText.Get()) {
        // Levels from 100 up are shown without their hundred here, so 120 reads 20. The name plate
        // below gets the full number.
        text->SetNumber(level >= 100 ? level - 100 : level);
    }
    for (const Engine::PointerTo<UIIcon>& icon : m_statusIcons) {
        if (UIIcon* view = icon.Get()) {
            if (UINode* node = view->GetOwner().Get()) {
                node->SetFlag(UINode::kFlagHidden, true);
            }
        }
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    int i = 0;
    for (const GPAbnormal& abnormal : m_record->GetAbnormalList()) {
        const GPMDBSkillAbnormalTemplateS* module = mdb.FindSkillModule(abnormal.GetAbnormalID());
        const GPMDBSkillTemplate* skill =
            module != nullptr ? mdb.FindSkillTemplate(module->GetSkillID()) : nullptr;
        // An abnormal state with no matching skill still uses up its slot, which stays hidden, so
        // later icons do not move up.
        UIIcon* view = m_statusIcons[i].Get();
        if (skill != nullptr && view != nullptr) {
            if (UINode* node = view->GetOwner().Get()) {
                node->SetFlag(UINode::kFlagHidden, false);
            }
            view->SetIconSheet(kSkillIconSheet, kSkillIconColumns, kSkillIconRows);
            view->SetIcon(skill->GetIconID());
        }
        // Stops at the last slot, which keeps i below kStatusIconCount however long the list is.
        if (i == kStatusIconCount - 1) {
            break;
        }
        ++i;
        m_statusIconCount = i;
    }
    UINode* plate = m_namePlate.Get();
    // A hidden plate is not updated, so RefreshStatus has to run after it is shown.
    if (plate == nullptr || plate->HasFlag(UINode::kFlagHidden)) {
        return;
    }
    if (Engine::PointerTo<UITextbox> text = BattleTextViewOf(plate->FindNode("txt_level", false))) {
        text->SetNumber(level);
    }
    const std::string levelText = std::to_string(level);
    if (m_heroTemplate != nullptr) {
        const UINode::UIString name = Engine::UTF8ToU32String(m_heroTemplate->GetName());
        if (Engine::PointerTo<UINode> node = plate->FindNode("txt_hero_name", false)) {
            node->SetText(WideText("[@!level]Lv") + WideText(levelText) + WideText("[#] ") + name);
        }
        Engine::PointerTo<UINode> shades[4];
        bool all = true;
        for (int n = 0; n < 4; ++n) {
            shades[n] = plate->FindNode("txt_hero_name_shade_" + std::to_string(n + 1), false);
            all = all && shades[n];
        }
        // The shade texts are written just when the four nodes exist; with one missing, none of
        // them changes.
        if (all) {
            for (Engine::PointerTo<UINode>& shade : shades) {
                shade->SetText(WideText("Lv") + WideText(levelText) + WideText(" ") + name);
            }
        }
    }
    for (int n = 1; n <= 6; ++n) {
        if (Engine::PointerTo<UINode> star = plate->FindNode("img_grade_star_0" + std::to_string(n), false)) {
            // One star image stands for the whole grade: grade 4 shows img_grade_star_04 and hides
            // the other five. Without a hero template the six are hidden.
            const bool shown = m_heroTemplate != nullptr && m_heroTemplate->GetGrade() == n;
            star->SetFlag(UINode::kFlagHidden, !shown);
        }
    }
}

// Loads an effect by number, attaches it to the model if there is one, and stores it under key for
// RemoveEffect. An effectId of 0 means no effect.
void CharacterObject::AddEffect(int key, int effectId, const Vector3& offset, bool loop, int attach,
                                float scale) {
    if (effectId == 0) {
        return;
    }
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr) {
        return;
    }
    Engine::IndexTo<SceneEffect> effect;
    const std::string file = "eff/" + Engine::IntToString(effectId, 4) + ".vym";
    effect.Create()->LoadMesh(
        file.c_str(), Engine::PointerTo<Engine::MeshPool>(ResourceManager::GetInstance()->GetMeshPool()));
    SceneCharacter* model = Model();
    if (model != nullptr) {
        effect->AttachToCharacter(Engine::PointerTo<SceneCharacter>(m_sceneCharacter), attach, offset);
    }
    // The effect follows the model's size: size 1.5 with scale 2 gives 3. Without a model the size
    // comes from the character's own two scale factors.
    const float size = model != nullptr ? model->GetSize() : m_scale * m_configScale;
    effect->SetScale(size * scale, size * scale);
    effect->Play(loop, !loop);
    scene->AddEffect(effect);
    m_effects[key] = effect;
}

void CharacterObject::RemoveEffect(int key) {
    // Indexing creates an empty entry for an unknown key, so removing an effect that was not added
    // does no harm.
    Engine::IndexTo<SceneEffect>& entry = m_effects[key];
    if (SceneEffect* effect = entry.Get()) {
        effect->DeferedRemoveSelf();
    }
    entry = Engine::IndexTo<SceneEffect>();
}

void CharacterObject::ClearEffects() {
    for (auto& entry : m_effects) {
        if (SceneEffect* effect = entry.second.Get()) {
            effect->DeferedRemoveSelf();
        }
    }
    m_effects.clear();
}

// The slots and the number appear even when the hit animation is held back.
void CharacterObject::OnDamaged(CharacterObject*, int amount, int hitKind, bool noReaction, int extra) {
    // A character in a held pose keeps it when hit. Otherwise the hit animation is followed by the
    // pose or stand it came from.
    if (!noReaction && !(m_posed && m_poseHeld)) {
        PlayAnimation(kAnimHit, 0);
        PlayAnimation(m_posed ? kAnimPose : kAnimStand, 3);
    }
    PlayEventSlots("OnDamaged", Engine::PointerTo<CharacterObject>());
    ShowHitNumber(hitKind, amount, extra);
}

void CharacterObject::OnHealed(CharacterObject*, int amount) {
    ShowHealingNumber(amount);
}

// The fall, the slots and the drop happen once per death, guarded by m_dead. The flags at the end
// are cleared on every call.
void CharacterObject::OnDead() {
    if (!m_dead) {
        if (SceneCharacter* model = Model()) {
            const int item = PlayAnimation(kAnimDeath, 0);
            if (CanAnimate(item, kAnimDeath)) {
                model->SetAnimationCallback(
                    item, Engine::PointerTo<Engine::AnimationMeshCallback>(GetSelfPointer()));
            } else {
                // The fall is still reported, at the next frame.
                m_standInEvents.clear();
                // With the event list empty, CompleteStandInAnimation sends just the ending, which
                // posts the death packet.
                m_standInPending = 1;
            }
        }
        m_dead = 1;
        // Reset for each new death, since OnAnimationEnding posts the death packet while this is
        // 0.
        m_deathReported = 0;
        PlayEventSlots("OnDead", Engine::PointerTo<CharacterObject>());
        Scene* scene = m_scene.Get();
        if (m_unitRecord != nullptr && m_dropType != -1 && m_dropEnabled && scene != nullptr) {
            // Type 3 drops "card2_effect"; a type outside the table, such as 7, falls back to
            // entry 0.
            const DropEffect& drop =
                m_dropType >= 0 && m_dropType <= 4 ? kDropEffects[m_dropType] : kDropEffects[0];
            const Vector3 p = GetPosition();
            SceneCharacter* model = Model();
            Engine::IndexTo<SceneEffect> effect =
                scene->CreateEffect(drop.file, Vector3(p.x, p.z, p.z), 1.0f, 1.0f, 0,
                                    model != nullptr && model->IsFlipped(), false, false, false);
            if (effect) {
                effect->SetName(drop.name);
            }
        }
    }
    // OnAnimationEnding tests the critical and skill flags before m_dead, so one left set would
    // make the end of the fall close an attack instead of reporting the death.
    m_moving = m_approaching = m_facingTarget = 0;
    m_criticalAttack = m_skill1Active = m_skill2Active = 0;
    HideGauge();
}

// Does nothing for a living character. Brings back the gauge that OnDead hid, and clearing m_dead
// lets a later death play in full.
void CharacterObject::Revive() {
    if (!m_dead) {
        return;
    }
    PlayAnimation(kAnimStand, 5);
    if (Scene* scene = m_scene.Get()) {
        SceneCharacter* model = Model();
        const float s = model != nullptr ? model->GetSize() : 1.0f;
        scene->CreateEffectById(kReviveEffect, GetPosition(), s, s, 0, false, false, true, false);
    }
    m_dead = 0;
    SetGaugeVisible(true, true, false);
}

void CharacterObject::PlayHeadAndFootEffects() {
    Scene* scene = m_scene.Get();
    // A character without a record still gets both effects; just the one UID is left out.
    if (scene == nullptr || (m_record != nullptr && m_record->GetUID() == kNoVictoryUID)) {
        return;
    }
    SceneCharacter* model = Model();
    const float s = model != nullptr ? model->GetSize() : 1.0f;
    scene->CreateEffectById(kHeadEffect, GetHeadPosition(), s, s, 0, false, false, true, false);
    scene->CreateEffectById(kFootEffect, GetPosition(), s, s, 0, false, false, true, false);
}

// Plays once until OnAnimationEnding clears m_victoryPlayed. With done false, m_soundEnabled stays
// 0 until an animation ending sets it back to 1.
void CharacterObject::PlayVictory(bool done) {
    if (m_victoryPlayed) {
        return;
    }
    const int item = PlayAnimation(kAnimVictory, 0);
    if (SceneCharacter* model = Model()) {
        model->SetAnimationCallback(item, Engine::PointerTo<Engine::AnimationMeshCallback>(GetSelfPointer()));
        RegisterVictoryEvents(item);
    }
    m_victoryPlayed = 1;
    PlayAnimation(kAnimStand, 3);
    m_soundEnabled = done ? 1 : 0;
}

void CharacterObject::PlayVictoryIfReal() {
    if (m_record == nullptr || m_record->GetUID() != kNoVictoryUID) {
        PlayVictory(true);
    }
}

// Uses the OnAppear events, not a set of its own. A negative item means the animation could not be
// played, and the state is then left untouched.
void CharacterObject::PlayEndPose(bool done) {
    const int item = PlayAnimation(kAnimEndPose, 0);
    if (item < 0) {
        return;
    }
    if (SceneCharacter* model = Model()) {
        model->SetAnimationCallback(item, Engine::PointerTo<Engine::AnimationMeshCallback>(GetSelfPointer()));
        RegisterAppearEvents(item);
    }
    PlayAnimation(kAnimStand, 3);
    m_soundEnabled = done ? 1 : 0;
}

// Runs just from the idle state, so it does not break into another animation.
void CharacterObject::PlayRandomAction() {
    SceneCharacter* model = Model();
    if (model == nullptr || model->GetAnimationState() != SceneCharacter::kAnimationStateIdle) {
        return;
    }
    static constexpr int kCodes[4] = {kAnimNormalAttack, kAnimCriticalAttack, kAnimPose, kAnimVictory};
    const int code = kCodes[GCRandom::Below(4)];
    const int item = PlayAnimation(code, 0);
    model->SetAnimationCallback(item, Engine::PointerTo<Engine::AnimationMeshCallback>(GetSelfPointer()));
    // The attack flags are not set here, so a critical hit name from this animation plays its
    // entry and posts no blow. The pose has no events to register.
    RegisterAnimationEvents(code, item);
    PlayAnimation(kAnimStand, 3);
}

// Takes events outside a critical or skill attack while the character lives. The bare OnNormalHit
// posts the blow as packet 460; its slots and other names play their entry.
void CharacterObject::HandleEventEntry(const std::string& name) {
    if (name != "OnNormalHit") {
        PlayEventEntry(name, Engine::PointerTo<CharacterObject>());
        return;
    }
    // The target may be gone by the time the hit frame comes, and the blow is then dropped.
    CharacterObject* target = FirstTarget();
    if (target == nullptr) {
        return;
    }
    PostLocalPacket460(m_record, target->GetRecord(), BlowOffsetA(), BlowOffsetB(target));
}

} // namespace Game
