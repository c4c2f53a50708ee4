/*
 * Keeps the m_objects list in step with the heroes and units in battle, and passes battle events
 * on to the CharacterObject at a given list index. Adding builds an object from a data record and
 * appends it; replacing drops the old object, rewrites the record and appends a new one, so an
 * index held from before must be looked up again. Hero changes also maintain m_lastHeroCharacter
 * and m_representativeHeroUid, which unit changes leave alone. The event methods do nothing when
 * the index yields no character.
 */
#include "Game/battle/CharacterObject.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCUser.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/plays/BaseGamePlay.h"
#include "engine/core/ArrayOf.h"
#include "engine/scene/SceneCharacter.h"

#include <cstring>

namespace Game {

namespace {

// Compares the text of the play's type name. The same answer serves two ends: heroes get their
// gauges switched on, while units, whose gauges are shown anyway, get SetDropEnabled(false).
bool ShowsGaugesOnAdd(const char* typeName) {
    return std::strcmp(typeName, "LimitlessTowerPlay") == 0 || std::strcmp(typeName, "SkillPreviewPlay") == 0;
}

// Moves the id between the worn and stored fields and clears the one it left. From worn 0 and
// stored 7, putting it on gives 7 and 0, and taking it off gives 0 and 7 again. Calls must
// alternate: putting it on twice copies the cleared stored 0 over the 7, and the id is lost.
void SwapCostume(GPMoveObject& record, bool wearCostume) {
    if (wearCostume) {
        record.SetCostumeID(record.GetStoredCostumeID());
        record.SetStoredCostumeID(0);
    } else {
        record.SetStoredCostumeID(record.GetCostumeID());
        record.SetCostumeID(0);
    }
}

// Compares object identity, not uids, so a copy of the representative hero's record does not
// match. A null owner or hero gives false.
bool IsRepresentativeHero(GCUser* owner, const GPMoveObject* hero) {
    return owner != nullptr && hero != nullptr &&
           static_cast<const GPMoveObject*>(owner->GetRepresentativeHero()) == hero;
}

} // namespace

// The index must belong to a character, because the downcast below is unchecked; callers look it
// up as a hero or unit first. After the call the index must not be used, as its node may be
// reused.
void BaseGamePlay::DropCharacterNode(int index) {
    // Copied out before the node is freed, since the object is still needed for leaving the scene
    // and being destroyed.
    Engine::PointerTo<GameObject> held = m_objects.Item(index);
    m_objects.UnLink(index);
    m_objects.FreeItem(index);
    if (GameObject* object = held.Get()) {
        // By now the object is out of the list, so a search of m_objects started from here cannot
        // find it.
        static_cast<CharacterObject*>(object)->RemoveFromScene();
    }
    held.Destroy();
}

// The owner may be null, in which case the hero is simply not treated as representative. A null
// position places the character at the origin.
void BaseGamePlay::AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) {
    if (hero == nullptr) {
        return;
    }
    Engine::PointerTo<CharacterObject> character;
    character.Create()->InitHero(owner, hero,
                                 position != nullptr ? *position : Engine::Vector3<float>(0, 0, 0));
    if (ShowsGaugesOnAdd(GetTypeName())) {
        character->SetGaugeVisible(true, true, false);
    }
    m_objects.InsertTail(Engine::PointerTo<GameObject>(character));
    m_lastHeroCharacter = character->GetSceneCharacterRef();
    if (IsRepresentativeHero(owner, hero)) {
        // Remembered by uid so that RemoveCharacter can tell when the representative hero leaves.
        m_representativeHeroUid = hero->GetUID();
    }
}

void BaseGamePlay::AddUnitCharacter(GPMoveObject* unit, const Engine::Vector3<float>* position) {
    if (unit == nullptr) {
        return;
    }
    Engine::PointerTo<CharacterObject> character;
    // The cast is unchecked, so callers must pass a record that really is a GPUnitObject.
    character.Create()->InitUnit(static_cast<GPUnitObject*>(unit),
                                 position != nullptr ? *position : Engine::Vector3<float>(0, 0, 0));
    character->SetGaugeVisible(true, true, false);
    if (ShowsGaugesOnAdd(GetTypeName())) {
        character->SetDropEnabled(false);
    }
    m_objects.InsertTail(Engine::PointerTo<GameObject>(character));
}

// Rebuilds the character around the same hero record at the same spot. The new object goes to the
// tail of the list, so both its index and its place in the order can change.
void BaseGamePlay::ReplaceCharacter(GCUser* owner, GPMoveObject* hero, int heroTemplateId, bool swapCostume,
                                    bool wearCostume) {
    // Looked up before anything goes, so a bad template or a missing character changes nothing.
    const GPMDBHeroTemplateS* entry = GPMDBManager::GetInstance().FindHeroTemplate(heroTemplateId);
    // A null hero is folded into index 0, letting one test below cover both a missing record and a
    // hero not in the list.
    const int index = hero != nullptr ? FindHeroObject(static_cast<long long>(hero->GetUID())) : 0;
    if (entry == nullptr || index == 0) {
        return;
    }
    // Copied by value before the drop, because the old object that supplies it is destroyed there.
    const Engine::Vector3<float> position = m_objects.Item(index)->GetPosition();
    DropCharacterNode(index);
    if (swapCostume) {
        SwapCostume(*hero, wearCostume);
    }
    // The record gets its new model and template before InitHero receives it, so the new object
    // starts from the updated data.
    hero->SetModelID(static_cast<uint32_t>(entry->GetModelID()));
    hero->SetTemplateID(static_cast<uint32_t>(heroTemplateId));
    Engine::PointerTo<CharacterObject> character;
    character.Create()->InitHero(owner, hero, position);
    character->SetGaugeVisible(true, true, false);
    m_objects.InsertTail(Engine::PointerTo<GameObject>(character));
    m_lastHeroCharacter = character->GetSceneCharacterRef();
    if (IsRepresentativeHero(owner, hero)) {
        m_representativeHeroUid = hero->GetUID();
    }
}

// Follows the same steps as ReplaceCharacter, without the bookkeeping for the last and the
// representative hero.
void BaseGamePlay::ReplaceUnitCharacter(GPMoveObject* unit, int templateId, bool swapCostume,
                                        bool wearCostume) {
    // Units take their replacement template from the hero table too, so templateId must be a hero
    // template id.
    const GPMDBHeroTemplateS* entry = GPMDBManager::GetInstance().FindHeroTemplate(templateId);
    const int index = unit != nullptr ? FindUnitObject(static_cast<long long>(unit->GetUID())) : 0;
    if (entry == nullptr || index == 0) {
        return;
    }
    const Engine::Vector3<float> position = m_objects.Item(index)->GetPosition();
    DropCharacterNode(index);
    if (swapCostume) {
        SwapCostume(*unit, wearCostume);
    }
    unit->SetModelID(static_cast<uint32_t>(entry->GetModelID()));
    unit->SetTemplateID(static_cast<uint32_t>(templateId));
    Engine::PointerTo<CharacterObject> character;
    character.Create()->InitUnit(static_cast<GPUnitObject*>(unit), position);
    character->SetGaugeVisible(true, true, false);
    m_objects.InsertTail(Engine::PointerTo<GameObject>(character));
    // The flip belongs to the newly built model, so it has to be applied after InitUnit; the check
    // covers a character without a model.
    if (SceneCharacter* model = character->GetSceneCharacterRef().Get()) {
        model->SetFlipped(true);
    }
}

void BaseGamePlay::RemoveCharacter(uint32_t userIndex, uint64_t heroUid) {
    const int index = FindHeroObject(static_cast<long long>(heroUid));
    if (CharacterAt(index) == nullptr) {
        return;
    }
    DropCharacterNode(index);
    // Both values must match: removing a hero for another user index leaves the remembered uid in
    // place, even if the uid is the same.
    if (userIndex == m_userIndex && heroUid == m_representativeHeroUid) {
        m_representativeHeroUid = 0;
    }
}

void BaseGamePlay::RemoveUnitCharacter(uint64_t unitUid) {
    const int index = FindUnitObject(static_cast<long long>(unitUid));
    if (CharacterAt(index) != nullptr) {
        DropCharacterNode(index);
    }
}

// Takes every hero in the list, whoever owns it; userIndex only decides whether RemoveCharacter
// may clear the representative uid.
void BaseGamePlay::RemoveAllHeroCharacters(uint32_t userIndex) {
    // Indexes are gathered first because RemoveCharacter frees nodes, and stepping on from a freed
    // node would break the walk.
    Engine::ArrayOf<int> heroes;
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        GameObject* object = m_objects.Item(index).Get();
        if (object != nullptr && object->GetKind() == CharacterObject::kKindHero) {
            heroes.PushBack(index);
        }
    }
    for (uint32_t i = 0; i < heroes.count; ++i) {
        // An earlier removal may have freed or reused the node: read the uid only from a live hero.
        CharacterObject* character = CharacterAt(heroes.elements[i]);
        if (character != nullptr && character->GetKind() == CharacterObject::kKindHero &&
            character->GetRecord() != nullptr) {
            RemoveCharacter(userIndex, character->GetRecord()->GetUID());
        }
    }
}

void BaseGamePlay::HideCharacter(int index) {
    if (CharacterObject* character = CharacterAt(index)) {
        character->HideModel();
    }
}

void BaseGamePlay::ShowCharacter(int index) {
    if (CharacterObject* character = CharacterAt(index)) {
        character->ShowModel();
    }
}

void BaseGamePlay::MoveCharacter(int index, const Engine::Vector3<float>& destination) {
    if (CharacterObject* character = CharacterAt(index)) {
        character->MoveTo(destination);
    }
}

// Goes through ObjectAt rather than CharacterAt, so unlike MoveCharacter it is not limited to
// characters.
void BaseGamePlay::SetCharacterPosition(int index, const Engine::Vector3<float>& position) {
    if (GameObject* object = ObjectAt(index)) {
        object->SetPosition(position);
    }
}

void BaseGamePlay::OnCharacterMoveBegin(int index, int targetIndex, int kind) {
    Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index);
    // An approach needs somewhere to go, so target index 0 is ignored here. The attack methods
    // below have no such test and pass on whatever handle the lookup gives.
    if (character && targetIndex != 0) {
        character->BeginApproach(SharedCharacterAt(targetIndex), kind);
    }
}

void BaseGamePlay::OnCharacterNormalAttackBegin(int index, int targetIndex) {
    // The handle declared in the condition lives until the end of the block, so the character is
    // held for the whole call. The event methods below rely on the same pattern.
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->BeginNormalAttack(SharedCharacterAt(targetIndex));
    }
}

void BaseGamePlay::OnCharacterCriticalAttackBegin(int index, int targetIndex, bool withMove) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->BeginCriticalAttack(SharedCharacterAt(targetIndex), withMove);
    }
}

// Turns list indexes into weak handles, so the stored targets are not tied to nodes that may be
// reused and are not kept alive by the skill.
void BaseGamePlay::OnCharacterSkillPrepare(int index, int skillSlot,
                                           const Engine::ArrayOf<int>& targetIndexes, bool a, bool b,
                                           bool c) {
    Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index);
    if (!character) {
        return;
    }
    CharacterObject::TargetList targets;
    for (uint32_t i = 0; i < targetIndexes.count; ++i) {
        // One entry is added per index, even if the lookup finds no character, so count and order
        // match the input: for indexes 4 and 9, entry 1 stands for 9 whether or not it still
        // exists.
        targets.PushBack(CharacterObject::WeakCharacter(SharedCharacterAt(targetIndexes.elements[i])));
    }
    character->PrepareSkill(skillSlot, targets, a, b, c);
}

// Neither this nor the attack step takes targets; they are handed over beforehand through
// OnCharacterSkillPrepare.
void BaseGamePlay::OnCharacterSkillMoveBegin(int index) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->BeginSkillMove();
    }
}

void BaseGamePlay::OnCharacterSkillAttackBegin(int index) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->BeginSkillAttack();
    }
}

void BaseGamePlay::OnCharacterDamaged(int index, int attackerIndex, int amount, int numberKind,
                                      bool noReaction, int value) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        // The attacker may have left the list already; the damage is still delivered, with
        // whatever this lookup gives. The named handle also keeps the raw pointer valid during the
        // call.
        Engine::PointerTo<CharacterObject> attacker = SharedCharacterAt(attackerIndex);
        character->OnDamaged(attacker.Get(), amount, numberKind, noReaction, value);
    }
}

void BaseGamePlay::OnCharacterHealed(int index, int sourceIndex, int amount) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        Engine::PointerTo<CharacterObject> source = SharedCharacterAt(sourceIndex);
        character->OnHealed(source.Get(), amount);
    }
}

void BaseGamePlay::OnCharacterLevelUp(int index) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->PlayHeadAndFootEffects();
    }
}

// No position is written here; the whole effect comes from StopAction.
void BaseGamePlay::ResetCharacterPosition(int index) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->StopAction();
    }
}

// The second argument is accepted but unused, so it has no influence on the death handling.
void BaseGamePlay::OnCharacterDead(int index, int) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->OnDead();
    }
}

void BaseGamePlay::OnCharacterRevive(int index) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->Revive();
    }
}

void BaseGamePlay::PlayCharacterEvent(int index, const char* eventName) {
    Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index);
    if (character && eventName != nullptr) {
        // The empty handle means the event plays without a target character.
        character->PlayEventSlots(eventName, Engine::PointerTo<CharacterObject>());
    }
}

// Stun is shown as a pose that lasts until OnCharacterStunEnd ends it, so the two calls belong
// together.
void BaseGamePlay::OnCharacterStunBegin(int index, bool looping) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->BeginPose(looping);
    }
}

void BaseGamePlay::OnCharacterStunEnd(int index) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->EndPose();
    }
}

// The key is the caller's name for the effect: OnCharacterRemoveEffect must be given the same key
// to take this one away, while OnCharacterClearEffects needs none.
void BaseGamePlay::OnCharacterAddEffect(int index, int key, int effectNumber,
                                        const Engine::Vector3<float>& offset, bool looping, int attachment,
                                        float scale) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->AddEffect(key, effectNumber, offset, looping, attachment, scale);
    }
}

void BaseGamePlay::OnCharacterRemoveEffect(int index, int key) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->RemoveEffect(key);
    }
}

void BaseGamePlay::OnCharacterClearEffects(int index) {
    if (Engine::PointerTo<CharacterObject> character = SharedCharacterAt(index)) {
        character->ClearEffects();
    }
}

// Visits every object in the list, projectiles included, not just characters.
void BaseGamePlay::UpdateCharacterUI() {
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        if (GameObject* object = m_objects.Item(index).Get()) {
            object->UpdateHUD();
        }
    }
}

void BaseGamePlay::SetCharacterAlpha(int index, float alpha) {
    if (CharacterObject* character = CharacterAt(index)) {
        character->SetAlpha(alpha);
    }
}

// Only the first flag varies; the other two repeat the values used when characters are added, so
// hiding and showing again restores the same gauge setup.
void BaseGamePlay::SetCharacterGaugesVisible(bool visible) {
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        if (CharacterObject* character = CharacterAt(index)) {
            character->SetGaugeVisible(visible, true, false);
        }
    }
}

void BaseGamePlay::SetCharacterGaugeVisible(int index, bool visible) {
    if (CharacterObject* character = CharacterAt(index)) {
        character->SetGaugeVisible(visible, true, false);
    }
}

} // namespace Game
