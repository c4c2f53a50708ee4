#pragma once

#include "Game/plays/PlayModule.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/ListOf.h"
#include "engine/ui/GameMouseInput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class CharacterObject;
class EffectObject;
class GameManager;
class SceneCharacter;
class SceneEffect;
class UISceneView;

// The base of the plays: one game mode with its scene, its game objects (a node index is an object's
// handle), its clocks, input and the back key. One instance of each play lives for the whole run and is
// loaded, made current, unloaded and loaded again, so Finalize returns it to its constructed state and Load
// never assumes a fresh object. Main thread only.
class BaseGamePlay : public PlayModule {
public:
    using ObjectList = Engine::ListOf<Engine::PointerTo<GameObject>>;

    static constexpr float kDefaultZoom = 11.111111f;
    // The z range of the play camera, whatever the scene.

    explicit BaseGamePlay(PlayType type = PlayModuleManager::kPlayNone);
    // The base's own Finalize, then the members go.
    ~BaseGamePlay() override;
    BaseGamePlay(const BaseGamePlay&) = delete;
    BaseGamePlay& operator=(const BaseGamePlay&) = delete;

    PlayType GetType() const { return m_type; }

    // Game events the base handles itself.
    void SetLocalUser(GCLocalUser* user) override;

    // The battle characters of the object list. An index names a node of the list; an index that is 0,
    // out of the pool, free or empty makes an event do nothing, and a second index (target, attacker,
    // source) that is not valid gives the character an empty reference.
    void AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) override;
    void ReplaceCharacter(GCUser* owner, GPMoveObject* hero, int heroTemplateId, bool swapCostume,
                          bool wearCostume) override;
    void RemoveCharacter(uint32_t userIndex, uint64_t heroUid) override;
    void RemoveAllHeroCharacters(uint32_t userIndex) override;
    void AddUnitCharacter(GPMoveObject* unit, const Engine::Vector3<float>* position) override;
    void ReplaceUnitCharacter(GPMoveObject* unit, int templateId, bool swapCostume,
                              bool wearCostume) override;
    void RemoveUnitCharacter(uint64_t unitUid) override;
    void OnCharacterProjectile(GCProjectile* projectile, int kind,
                               const Engine::Vector3<float>* position) override;
    void OnCharacterHit(int projectileId) override;
    void HideCharacter(int index) override;
    void ShowCharacter(int index) override;
    void MoveCharacter(int index, const Engine::Vector3<float>& destination) override;
    void SetCharacterPosition(int index, const Engine::Vector3<float>& position) override;
    void OnCharacterMoveBegin(int index, int targetIndex, int kind) override;
    void OnCharacterNormalAttackBegin(int index, int targetIndex) override;
    void OnCharacterCriticalAttackBegin(int index, int targetIndex, bool withMove) override;
    void OnCharacterSkillPrepare(int index, int skillSlot, const Engine::ArrayOf<int>& targetIndexes, bool a,
                                 bool b, bool c) override;
    void OnCharacterSkillMoveBegin(int index) override;
    void OnCharacterSkillAttackBegin(int index) override;
    void OnCharacterDamaged(int index, int attackerIndex, int amount, int numberKind, bool noReaction,
                            int value) override;
    void OnCharacterHealed(int index, int sourceIndex, int amount) override;
    void OnCharacterLevelUp(int index) override;
    void ResetCharacterPosition(int index) override;
    void OnCharacterDead(int index, int) override;
    void OnCharacterRevive(int index) override;
    void OnBattleEnd(bool heroSideWins, bool unitSideWins, bool vibrate) override;
    void OnCharactersAppear(bool heroSide, bool unitSide) override;
    void PlayCharacterEvent(int index, const char* eventName) override;
    void OnCharacterStunBegin(int index, bool looping) override;
    void OnCharacterStunEnd(int index) override;
    void OnCharacterAddEffect(int index, int key, int effectNumber, const Engine::Vector3<float>& offset,
                              bool looping, int attachment, float scale) override;
    void OnCharacterRemoveEffect(int index, int key) override;
    void OnCharacterClearEffects(int index) override;
    void UpdateCharacterUI() override;
    void SetCharacterAlpha(int index, float alpha) override;
    void SetCharacterGaugesVisible(bool visible) override;
    void SetCharacterGaugeVisible(int index, bool visible) override;

    // The character at a valid index (Algorithm of the events), else null.
    CharacterObject* CharacterAt(int index);
    // The object at a valid index, else null.
    GameObject* ObjectAt(int index);
    uint64_t GetRepresentativeHeroUid() const { return m_representativeHeroUid; }
    const Engine::IndexTo<SceneCharacter>& GetLastHeroCharacter() const { return m_lastHeroCharacter; }
    const std::vector<std::string>& GetSoundQueue() const { return m_soundQueue; }
    const std::string& GetSavedBackground() const { return m_savedBackground; }

    const char* GetTypeName() const override { return "BaseGamePlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void Render() override;
    Engine::PointerTo<Scene>& GetScene() override { return m_scene; }
    void OnPlayModuleLoaded() override;
    void Unload() override;

    // The growth-result popups, shared by every play: a zero first argument (the raid item's second) is
    // the server's failure; otherwise the result shows after a delay on the game manager's task queue, in
    // whatever play is current then.
    void ShowEnchantResult(int heroTemplateId, int costumeId, bool levelUp, int percent,
                           float delay) override;
    // entries: five entries (any may be null); each queued step keeps its own copy of its entry.
    void ShowEnchantState(int heroTemplateId, int costumeId, GPPacketDataEnchantHero** entries) override;
    void ShowEnchantStateEffect(Engine::PointerTo<UINode> gauge, bool success, int enchantLevel,
                                int targetPercent, float delay) override;
    void ShowLevelUpResult(int heroTemplateId, int costumeId, int extraLevels) override;
    void ShowUpgradeResult(int heroTemplateId, int costumeId) override;
    void ShowItemEnchantResult(int itemTemplateId, int itemLevel, bool closeTwice) override;
    void ShowItemUpgradeResult(int value1, uint64_t value2, bool flag) override;
    void ShowRaidItemMadeResult(int value1, int value2) override;
    void ShowCombineResult(int heroTemplateId, long long heroUid) override;
    void ShowBreakLimitResult(int heroTemplateId, int costumeId) override;
    void ShowEvolutionResult(int heroTemplateId) override;

    void OnGameResumed() override {}
    void SaveEffectState() override;
    void RestoreEffectState() override;
    void SetCharactersVisible(bool visible) override;
    Engine::Vector3<float> GetCameraPosition() override { return m_savedCameraPosition; }
    float GetCameraZoom() override { return m_savedZoom; }
    double GetPlayTime() override { return m_playTime; }
    // An effect object of the file at the position carrying the anchor (a number popup), linked at the
    // tail; the object with its node index.
    Engine::IndexTo<GameObject> AddEffectObject(const char* effectFile,
                                                const Engine::Vector3<float>* position,
                                                const Engine::IndexTo<UINode>& anchor) override;
    // Queued once per path; played in order at the end of the frame.
    void QueueSound(const std::string& path) override;
    void PlayQueuedSounds() override;
    // Unlinks and releases the first node holding the object; nothing when it is not in the list.
    void RemoveGameObject(const Engine::PointerTo<GameObject>& object) override;
    void OnResize(int width, int height) override;
    void OnGraphicsReloaded() override;
    void OnMouseInput(const GameMouseInput& input) override;
    void OnKeyInput(const UIKeyInput* input) override;
    // Reacts to "BackButtonPressed" only.
    void OnBackButtonPressed(const char* key, const char* subKey, const char* value) override;
    // The node index of the first hero (unit) character of the uid, of the first projectile of the id; 0
    // when none.
    int FindHeroObject(long long uid) override;
    int FindUnitObject(long long uid) override;
    int FindObjectById(int id) override;
    void ShowAttackName(bool critical) override;
    void ShowSkillName(int skillId) override;
    void SetEffectNameText(const std::u32string& text) override;
    void SetCameraPosition(const Engine::Vector3<float>& position) override {
        m_savedCameraPosition = position;
    }
    void SetCameraZoom(float zoom) override { m_savedZoom = zoom; }
    void SetPlayTime(double seconds) override { m_playTime = seconds; }

    // Fields to their defaults (construction and Finalize).
    void Reset();
    // Installs the scene: the old UI tree hears it is unloaded; the new scene takes the stored size (resized
    // in full or only its viewport) and the play camera's height and depth range.
    void SetScene(const Engine::PointerTo<Scene>& scene, bool fullResize);
    // The scene goes and a fresh empty one with a reset camera takes its place.
    void ReleaseScene();
    // Finds "eff_scene" and "eff_name" under the UI root; the name node starts hidden and empty.
    void BindEffectNameNodes();
    // Places the attack-name text at the "num" point of the name effect's mesh.
    void UpdateEffectName();
    void SetCameraPositionXZ(bool setX, bool setZ, bool clamp, float x, float z);
    // Keeps the camera's view inside the background (+-1000 without one) and the fixed z range.
    void ClampCameraToScene();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    float GetAspect() const { return m_aspect; }
    uint32_t GetUserIndex() const { return m_userIndex; }
    ObjectList& GetObjects() { return m_objects; }
    double GetFrameTime() const { return m_frameTime; }
    double GetRealTimeInPlay() const { return m_realTimeInPlay; }
    double GetScaledFrameTime() const { return m_scaledFrameTime; }
    double GetGameTimeInPlay() const { return m_gameTimeInPlay; }
    const GameMouseInput& GetLastMouseInput() const { return m_lastMouseInput; }
    const Engine::PointerTo<UISceneView>& GetEffectSceneView() const { return m_effectSceneView; }
    const Engine::PointerTo<UINode>& GetEffectNameNode() const { return m_effectNameNode; }
    Engine::PointerTo<SceneEffect>& GetNameEffect() { return m_nameEffect; }

protected:
    GameManager* m_gameManager = nullptr;
    int m_width = 0;
    int m_height = 0;
    float m_aspect = 0;
    Engine::PointerTo<Scene> m_scene;
    Engine::IndexTo<SceneCharacter> m_lastHeroCharacter;
    uint32_t m_userIndex = 0;
    uint64_t m_representativeHeroUid = 0;
    ObjectList m_objects;
    std::vector<std::string> m_soundQueue;
    double m_frameTime = 0;
    double m_realTimeInPlay = 0;
    double m_playTime = 0;
    double m_scaledFrameTime = 0;
    double m_gameTimeInPlay = 0;
    GameMouseInput m_lastMouseInput;
    Engine::Vector3<float> m_savedCameraPosition{0, 0, 0};
    std::string m_savedBackground;
    float m_savedZoom = kDefaultZoom;
    Engine::PointerTo<UISceneView> m_effectSceneView;
    Engine::PointerTo<UINode> m_effectNameNode;
    Engine::PointerTo<SceneEffect> m_nameEffect;

private:
    // Removes the character of the node: unlinked, freed, out of the scene and destroyed.
    void DropCharacterNode(int index);
    // The first hero (unit) character holding a record of the uid, or 0.
    int FindCharacterOfKind(uint32_t kind, uint64_t uid);
    // The index of the character of a projectile end (type 1 hero, 2 unit, else 0).
    int FindProjectileEnd(int32_t type, uint64_t uid);
    Engine::PointerTo<CharacterObject> SharedCharacterAt(int index);
    // Finds the name nodes when neither is bound, sets the text, restarts the name effect, shows the node.
    void ShowEffectName(const std::u32string& text);
    // The living character of the chosen sides with the highest grade; ties go to a later one on an even
    // draw. 0 when none.
    int ChooseBestCharacter(bool heroes, bool units);
    static bool IsPoseCandidate(const CharacterObject& character, bool heroes, bool units);
    // The base's Finalize, also run by the destructor.
    void FinalizeBase();

    PlayType m_type;
};

} // namespace Game
