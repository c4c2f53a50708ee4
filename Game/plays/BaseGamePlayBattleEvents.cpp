/*
 * Turns battle events into effects, sounds, name banners and poses for the objects held in the
 * m_objects list. A launch makes the caster play an effect and appends a ProjectileObject that
 * remembers its attack kind; the later hit finds that object by projectile id, plays the matching
 * hit slots and removes it. Attack and skill names both end in ShowEffectName, which looks up its
 * UI nodes on demand and keeps them. The end-of-battle methods pick one best living character of
 * the chosen sides and pose the others around it. List positions are plain integers, with 0
 * meaning no object.
 */
#include "Game/battle/CharacterObject.h"
#include "Game/battle/ProjectileObject.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"

#include <cstring>

namespace Game {

namespace {

// Bounds both the table below and the range checks on incoming kinds, so a new kind needs the
// count and a row together: 1 normal + 2 critical + 5 + 5 skill rows = 13.
constexpr int kAttackKindCount = 13;
constexpr float kProjectileHeightOffset = -1.0f;
constexpr uint32_t kAttackNameEffect = 31027;
constexpr const char* kVictoryMusic = "snd/bgm_03_victory.mp3";

// Per attack kind: the entry whose effect flies, and the event whose slots play at the hit.
struct AttackKindEvents {
    const char* projectile;
    const char* hit;
};
// The attack kind is the row number, so the order of rows matters: 0 is normal, 1-2 critical, 3-7
// skill 1 and 8-12 skill 2. Kind 4, for instance, flies OnSkill1Projectile2.Slot1 and lands with
// OnSkill1Hit2.
constexpr AttackKindEvents kAttackKindEvents[kAttackKindCount] = {
    {"OnNormalProjectile.Slot1", "OnNormalHit"},       {"OnCriticalProjectile1.Slot1", "OnCriticalHit1"},
    {"OnCriticalProjectile2.Slot1", "OnCriticalHit2"}, {"OnSkill1Projectile1.Slot1", "OnSkill1Hit1"},
    {"OnSkill1Projectile2.Slot1", "OnSkill1Hit2"},     {"OnSkill1Projectile3.Slot1", "OnSkill1Hit3"},
    {"OnSkill1Projectile4.Slot1", "OnSkill1Hit4"},     {"OnSkill1Projectile5.Slot1", "OnSkill1Hit5"},
    {"OnSkill2Projectile1.Slot1", "OnSkill2Hit1"},     {"OnSkill2Projectile2.Slot1", "OnSkill2Hit2"},
    {"OnSkill2Projectile3.Slot1", "OnSkill2Hit3"},     {"OnSkill2Projectile4.Slot1", "OnSkill2Hit4"},
    {"OnSkill2Projectile5.Slot1", "OnSkill2Hit5"},
};

// A missing record counts as not living, which lets code that has passed this test use the record
// without another null check.
bool IsLivingPoseRecord(const GPMoveObject* record) {
    return record != nullptr && record->GetActionState() != GPMoveObject::kDeadState;
}

} // namespace

// Type 1 searches the heroes and type 2 the units; another type yields 0, the same value that
// marks the end of the list.
int BaseGamePlay::FindProjectileEnd(int32_t type, uint64_t uid) {
    if (type == 1) {
        return FindHeroObject(static_cast<long long>(uid));
    }
    if (type == 2) {
        return FindUnitObject(static_cast<long long>(uid));
    }
    return 0;
}

// Matches the id of the projectile record but returns the list index. With duplicate ids the one
// nearest the head wins, and 0 means no match.
int BaseGamePlay::FindObjectById(int id) {
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        GameObject* object = m_objects.Item(index).Get();
        if (object == nullptr || object->GetKind() != ProjectileObject::kKindProjectile) {
            continue;
        }
        // The kind test above is what makes this downcast valid, since the list mixes projectiles
        // with characters.
        const GCProjectile* record = static_cast<ProjectileObject*>(object)->GetProjectileRecord();
        if (record != nullptr && record->GetID() == id) {
            return index;
        }
    }
    return 0;
}

// The object joins the list even when the record or caster is missing or the kind is out of range;
// the flying effect handle then just stays empty. A missing position becomes the origin.
void BaseGamePlay::OnCharacterProjectile(GCProjectile* projectile, int kind,
                                         const Engine::Vector3<float>* position) {
    Engine::IndexTo<SceneEffect> flying;
    if (projectile != nullptr) {
        Engine::PointerTo<CharacterObject> source =
            SharedCharacterAt(FindProjectileEnd(projectile->GetCasterType(), projectile->GetCasterUID()));
        if (source && kind >= 0 && kind < kAttackKindCount) {
            Engine::PointerTo<CharacterObject> target =
                SharedCharacterAt(FindProjectileEnd(projectile->GetTargetType(), projectile->GetTargetUID()));
            flying = source->PlayEventEntry(kAttackKindEvents[kind].projectile, target);
        }
    }
    Engine::PointerTo<ProjectileObject> object;
    object.Create()->Init(kProjectileHeightOffset, flying, projectile,
                          position != nullptr ? *position : Engine::Vector3<float>(0, 0, 0));
    // Stored unchecked, which is why OnCharacterHit tests the range again before indexing the
    // table.
    object->projectileKind = kind;
    m_objects.InsertTail(Engine::PointerTo<GameObject>(object));
}

void BaseGamePlay::OnCharacterHit(int projectileId) {
    const int index = FindObjectById(projectileId);
    if (ObjectAt(index) == nullptr) {
        return;
    }
    // Taking a handle of our own lets the object be compared and destroyed below, after its list
    // node may have gone.
    Engine::PointerTo<GameObject> held = m_objects.Item(index);
    ProjectileObject* object = static_cast<ProjectileObject*>(held.Get());
    if (const GCProjectile* record = object->GetProjectileRecord()) {
        const int kind = object->projectileKind;
        Engine::PointerTo<CharacterObject> source =
            SharedCharacterAt(FindProjectileEnd(record->GetCasterType(), record->GetCasterUID()));
        if (source && kind >= 0 && kind < kAttackKindCount) {
            Engine::PointerTo<CharacterObject> target =
                SharedCharacterAt(FindProjectileEnd(record->GetTargetType(), record->GetTargetUID()));
            source->PlayEventSlots(kAttackKindEvents[kind].hit, target);
        }
    }
    // The hit entries may have changed the list: find the node again before it goes.
    const int now = FindObjectById(projectileId);
    // Matching the id is not enough, as another projectile could carry the same one; the pointer
    // comparison ensures that the node freed is the one holding this object.
    if (now != 0 && m_objects.Item(now).Get() == held.Get()) {
        m_objects.UnLink(now);
        m_objects.FreeItem(now);
    } else {
        RemoveGameObject(held);
    }
    held.Destroy();
}

void BaseGamePlay::ShowAttackName(bool critical) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return;
    }
    const UINode::UIString text = resources->GetUITextU32(critical ? "attack_critical" : "attack_normal");
    ShowEffectName(std::u32string(text.begin(), text.end()));
}

void BaseGamePlay::ShowSkillName(int skillId) {
    const GPMDBSkillTemplate* entry =
        GPMDBManager::GetInstance().FindSkillTemplate(static_cast<uint32_t>(skillId));
    // An unknown skill shows nothing and leaves the previous banner alone, whereas a known skill
    // without a name goes on with an empty text.
    if (entry == nullptr) {
        return;
    }
    const char* name = entry->GetName();
    const std::basic_string<unsigned int> text = Engine::UTF8ToU32String(name != nullptr ? name : "");
    // The two string types differ in character type and do not convert, so the code points are
    // copied one by one.
    ShowEffectName(std::u32string(text.begin(), text.end()));
}

void BaseGamePlay::ShowEffectName(const std::u32string& text) {
    // The lookup repeats on later calls only while both handles are empty. Without a scene or UI
    // root it is tried again next time; once either handle is set, it is not.
    if (!m_effectNameNode && !m_effectSceneView) {
        Scene* scene = m_scene.Get();
        UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
        if (root != nullptr) {
            Engine::PointerTo<UINode> sceneNode = root->FindNode("eff_scene", false);
            m_effectNameNode = root->FindNode("eff_name", false);
            if (UINode* node = sceneNode.Get()) {
                const Engine::PointerTo<UIView>& view = node->GetView();
                // FindNode gives a general node, so the view's type name is compared before the
                // downcast to UISceneView.
                if (view && std::strcmp(view->GetTypeName(), "UISceneView") == 0) {
                    m_effectSceneView = Engine::PointerTo<UISceneView>(static_cast<UISceneView*>(view.Get()));
                }
            }
        }
    }
    // Set before the node is unhidden, so a hidden banner does not appear with the previous text.
    SetEffectNameText(text);
    m_nameEffect =
        Action::PlaySceneViewEffectById(m_effectSceneView, kAttackNameEffect, Engine::Vector3<float>(0, 0, 0),
                                        false, false, true, false, 1.0f);
    if (UINode* node = m_effectNameNode.Get()) {
        node->SetFlag(UINode::kFlagHidden, false);
    }
}

void BaseGamePlay::SetEffectNameText(const std::u32string& text) {
    if (UINode* node = m_effectNameNode.Get()) {
        node->SetText(UINode::UIString(text.begin(), text.end()));
    }
}

// Keeps the highest grade seen and lets a coin flip settle each tie, so later entries are
// favoured: of three equal characters the first two win 1 time in 4 each and the last 1 in 2.
// Returns 0 if nobody qualifies.
int BaseGamePlay::ChooseBestCharacter(bool heroes, bool units) {
    int best = 0;
    int bestGrade = 0;
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        CharacterObject* character = CharacterAt(index);
        if (character == nullptr || !IsPoseCandidate(*character, heroes, units)) {
            continue;
        }
        // GetRecord can be used directly here because IsPoseCandidate has already rejected null
        // records.
        const int grade = character->GetRecord()->GetGrade();
        if (grade > bestGrade) {
            best = index;
            bestGrade = grade;
        } else if (grade == bestGrade && (GCRandom::Next() & 1) == 0) {
            best = index;
        }
    }
    return best;
}

bool BaseGamePlay::IsPoseCandidate(const CharacterObject& character, bool heroes, bool units) {
    const uint32_t kind = character.GetKind();
    const bool side =
        (heroes && kind == CharacterObject::kKindHero) || (units && kind == CharacterObject::kKindUnit);
    return side && IsLivingPoseRecord(character.GetRecord());
}

// Survivors of the winning side all play their victory, and one of them is flagged as best. The
// music depends on the hero side alone.
void BaseGamePlay::OnBattleEnd(bool heroSideWins, bool unitSideWins, bool vibrate) {
    if (heroSideWins) {
        Action::PlayBGM(kVictoryMusic, false);
    }
    // Chosen once before the loop: ties are random, so asking again for each character could flag
    // several or none. A result of 0 flags nobody, as no visited index is 0.
    const int best = ChooseBestCharacter(heroSideWins, unitSideWins);
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index);
        if (character && IsPoseCandidate(*character, heroSideWins, unitSideWins)) {
            character->PlayVictory(index == best);
        }
    }
    // Needs both the caller's request and the player's option; OnCharactersAppear checks the
    // option alone.
    if (vibrate && GameManager::GetInstance().GetOptionVibrateAfterBattleEnd()) {
        NativeVibrate();
    }
}

// Selects characters just as OnBattleEnd does, but plays the end pose and starts no music.
void BaseGamePlay::OnCharactersAppear(bool heroSide, bool unitSide) {
    const int best = ChooseBestCharacter(heroSide, unitSide);
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index);
        if (character && IsPoseCandidate(*character, heroSide, unitSide)) {
            character->PlayEndPose(index == best);
        }
    }
    if (GameManager::GetInstance().GetOptionVibrateAfterBattleEnd()) {
        NativeVibrate();
    }
}

} // namespace Game
