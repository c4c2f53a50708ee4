/*
 * Declares the interface through which the rest of the game drives a play without knowing its
 * concrete type. PlayModuleManager calls it in a set order: Load with the surface size,
 * OnPlayModuleLoaded once the play is current, and Unload followed by Finalize when it goes. Size
 * changes and graphics reloads arrive outside that order. Apart from the destructor the methods
 * declared here are pure virtual, so a new one must be implemented below before a play can be
 * created.
 */
#pragma once

#include "Game/plays/MessageHandler.h"
#include "engine/core/IndexTo.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIEventHandler.h"

#include <cstdint>
#include <string>

// Declared outside the namespace because the type is global; inside Game the same line would name
// a different class.
class GPPacketDataEnchantHero;

namespace Game {

// Names are enough here: these types appear just behind references, pointers and engine handles,
// so this header need not pull in their definitions.
class GameObject;
class Scene;
class UINode;
struct GameMouseInput;
struct UIKeyInput;

// What every play offers beyond the game events: its life cycle, frame, input, the growth-result popups and
// the lookups of its battle objects. BaseGamePlay implements all of it; the plays override what their mode
// needs. Plays are destroyed through this class.
class PlayModule : public MessageHandler, public UIEventHandler {
public:
    ~PlayModule() override = default;

    virtual const char* GetTypeName() const = 0;
    // PlayModuleManager passes its stored surface size. A forced change with reload but without
    // unloadCurrent can call this again with no Unload in between.
    virtual void Load(int width, int height) = 0;
    // Follows Unload when a play is unloaded, but the shutdown also calls it on plays that are not
    // current, which may never have been loaded.
    virtual void Finalize() = 0;
    virtual void Update(double dt, double scaledDt, double realTotal, double gameTotal) = 0;
    virtual void Render() = 0;
    // Hands out a reference to the handle itself, which may be empty. RaidModel::ResetRaidCamera
    // copies the handle and tests it before use.
    virtual Engine::PointerTo<Scene>& GetScene() = 0;
    // Runs when the manager already reports this play as current, so an implementation may itself
    // ask for another switch.
    virtual void OnPlayModuleLoaded() = 0;
    virtual void Unload() = 0;

    // The growth-result popups.
    virtual void ShowEnchantResult(int heroTemplateId, int costumeId, bool levelUp, int percent,
                                   float delay) = 0;
    virtual void ShowEnchantState(int heroTemplateId, int count, GPPacketDataEnchantHero** entries) = 0;
    virtual void ShowEnchantStateEffect(Engine::PointerTo<UINode> node, bool levelUp, int from, int to,
                                        float delay) = 0;
    virtual void ShowLevelUpResult(int heroTemplateId, int costumeId, int extraLevels) = 0;
    virtual void ShowUpgradeResult(int heroTemplateId, int costumeId) = 0;
    virtual void ShowItemEnchantResult(int itemTemplateId, int itemLevel, bool flag) = 0;
    // The new item's template id and its 64-bit uid.
    virtual void ShowItemUpgradeResult(int first, uint64_t second, bool flag) = 0;
    virtual void ShowRaidItemMadeResult(int first, int second) = 0;
    virtual void ShowCombineResult(int heroTemplateId, long long heroUid) = 0;
    virtual void ShowBreakLimitResult(int heroTemplateId, int costumeId) = 0;
    virtual void ShowEvolutionResult(int heroTemplateId) = 0;

    virtual void OnGameResumed() = 0;
    virtual void SaveEffectState() = 0;
    virtual void RestoreEffectState() = 0;
    virtual void SetCharactersVisible(bool visible) = 0;
    virtual Engine::Vector3<float> GetCameraPosition() = 0;
    virtual float GetCameraZoom() = 0;
    virtual double GetPlayTime() = 0;
    virtual Engine::IndexTo<GameObject> AddEffectObject(const char* effectFile,
                                                        const Engine::Vector3<float>* position,
                                                        const Engine::IndexTo<UINode>& anchor) = 0;
    virtual void QueueSound(const std::string& path) = 0;
    virtual void PlayQueuedSounds() = 0;
    virtual void RemoveGameObject(const Engine::PointerTo<GameObject>& object) = 0;
    // Reaches plays that are not current or not loaded too, so an override can't rely on Load
    // having run.
    virtual void OnResize(int width, int height) = 0;
    virtual void OnGraphicsReloaded() = 0;
    virtual void OnMouseInput(const GameMouseInput& input) = 0;
    virtual void OnKeyInput(const UIKeyInput* input) = 0;
    virtual void OnBackButtonPressed(const char* key, const char* subKey, const char* value) = 0;
    virtual int FindHeroObject(long long uid) = 0;
    virtual int FindUnitObject(long long uid) = 0;
    virtual int FindObjectById(int id) = 0;
    virtual void ShowAttackName(bool critical) = 0;
    virtual void ShowSkillName(int skillId) = 0;
    virtual void SetEffectNameText(const std::u32string& text) = 0;
    virtual void SetCameraPosition(const Engine::Vector3<float>& position) = 0;
    virtual void SetCameraZoom(float zoom) = 0;
    virtual void SetPlayTime(double seconds) = 0;
};

} // namespace Game
