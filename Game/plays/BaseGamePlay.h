#pragma once

#include "Game/plays/PlayModule.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/ListOf.h"
#include "engine/ui/GameMouseInput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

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
    static constexpr float kCameraMinZ = -3.1249998f;
    static constexpr float kCameraMaxZ = 4.6875f;

    explicit BaseGamePlay(PlayType type = PlayModuleManager::kPlayNone);
    // The base's own Finalize, then the members go.
    ~BaseGamePlay() override;
    BaseGamePlay(const BaseGamePlay&) = delete;
    BaseGamePlay& operator=(const BaseGamePlay&) = delete;

    PlayType GetType() const { return m_type; }

    // Game events the base handles itself.
    void SetLocalUser(GCLocalUser* user) override;

    const char* GetTypeName() const override { return "BaseGamePlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void Render() override;
    Engine::PointerTo<Scene>& GetScene() override { return m_scene; }
    void OnPlayModuleLoaded() override;
    void Unload() override;

    // The growth-result popups come with the screens that show them.
    void ShowEnchantResult(int, int, bool, int, float) override {}
    void ShowEnchantState(int, int, GPPacketDataEnchantHero**) override {}
    void ShowEnchantStateEffect(Engine::PointerTo<UINode>, bool, int, int, float) override {}
    void ShowLevelUpResult(int, int, int) override {}
    void ShowUpgradeResult(int, int) override {}
    void ShowItemEnchantResult(int, int, bool) override {}
    void ShowItemUpgradeResult(int, int, bool) override {}
    void ShowRaidItemMadeResult(int, int) override {}
    void ShowCombineResult(int, long long) override {}
    void ShowBreakLimitResult(int, int) override {}
    void ShowEvolutionResult(int) override {}

    void OnGameResumed() override {}
    // The battle characters' parts of the base come with the battle plays: these hold no characters yet.
    void SaveEffectState() override {}
    void RestoreEffectState() override {}
    void SetCharactersVisible(bool) override {}
    Engine::Vector3<float> GetCameraPosition() override { return m_savedCameraPosition; }
    float GetCameraZoom() override { return m_savedZoom; }
    double GetPlayTime() override { return m_playTime; }
    Engine::IndexTo<GameObject> AddEffectObject(uint32_t, const Engine::Vector3<float>&, int) override {
        return {};
    }
    void QueueSound(const std::string&) override {}
    void PlayQueuedSounds() override {}
    // Unlinks and releases the first node holding the object; nothing when it is not in the list.
    void RemoveGameObject(const Engine::PointerTo<GameObject>& object) override;
    // An effect object of the file at the point carrying the popup, appended to the object list.
    virtual Engine::PointerTo<EffectObject> CreateEffectObject(const char* file,
                                                               const Engine::Vector3<float>& point,
                                                               const Engine::IndexTo<UINode>& popup);
    void OnResize(int width, int height) override;
    void OnGraphicsReloaded() override;
    void OnMouseInput(const GameMouseInput& input) override;
    void OnKeyInput(const UIKeyInput* input) override;
    // Reacts to "BackButtonPressed" only.
    void OnBackButtonPressed(const char* key, const char* subKey, const char* value) override;
    int FindHeroObject(long long) override { return 0; }
    int FindUnitObject(long long) override { return 0; }
    int FindObjectById(int) override { return 0; }
    void ShowAttackName(bool) override {}
    void ShowSkillName(int) override {}
    void SetEffectNameText(const std::u32string&) override {}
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
    // The base's Finalize, also run by the destructor.
    void FinalizeBase();

    PlayType m_type;
};

} // namespace Game
