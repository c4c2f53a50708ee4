#pragma once

#include "Game/plays/MessageHandler.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/IndexTo.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Vector3.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UIEventHandler.h"

#include <cstdint>
#include <vector>

namespace Game {

class EffectObject;
class GameObject;
class Scene;
class UINode;
struct UIKeyInput;

// The base of the plays: one game mode on screen with a scene of its own (or none yet). The play manager
// initialises, loads, clears, resizes and tells it of a lost GL context; the game manager runs its update
// and drawing each frame and hands it the touches and keys. Main thread only.
class BaseGamePlay : public MessageHandler, public UIEventHandler {
public:
    explicit BaseGamePlay(PlayType type = PlayModuleManager::kPlayNone) : m_type(type) {}
    ~BaseGamePlay() override;
    BaseGamePlay(const BaseGamePlay&) = delete;
    BaseGamePlay& operator=(const BaseGamePlay&) = delete;

    PlayType GetType() const { return m_type; }

    // Made ready for the surface size (the play manager's reload).
    virtual void Init(int width, int height);
    // The play is current now.
    virtual void OnLoaded() {}
    // The play stops being current; what it loaded goes.
    virtual void Clear();
    // One frame: the clamped frame time, the same scaled by the game speed, and the real and game clocks.
    virtual void Update(double frameTime, double scaledTime, double realTime, double gameTime);
    // Draws the play's scene over a cleared surface; nothing without a scene.
    virtual void Render();
    // Null when the play shows no scene of its own.
    virtual Engine::PointerTo<Scene>& GetScene() { return m_scene; }
    // Keeps the input and offers it to the scene's UI tree.
    virtual void OnMouseInput(const GameMouseInput& input);
    virtual void OnKeyInput(const UIKeyInput* input);
    virtual void OnResize(int width, int height);
    virtual void OnGraphicsReloaded();

    const GameMouseInput& GetLastMouseInput() const { return m_lastMouseInput; }

    // --- The battle presentation's objects (BaseGamePlayObjects.cpp; the battle plays build on them) ---
    // An effect object of the file at the point carrying the popup, appended to the object list.
    virtual Engine::PointerTo<EffectObject> CreateEffectObject(const char* file,
                                                               const Engine::Vector3<float>& point,
                                                               const Engine::IndexTo<UINode>& popup);
    // Takes the object out of the object list; nothing when it is not there.
    virtual void RemoveGameObject(const Engine::PointerTo<GameObject>& object);
    // After an action: camera back to its place and zoom, game time scale 1.0, characters shown.
    virtual void RestoreEffectState();
    virtual void SetCharactersVisible(bool /*visible*/) {}
    // The scene camera's position; zero without one.
    virtual Engine::Vector3<float> GetCameraPosition();
    // The index of the hero's (unit's) character of that uid in the play's table; 0 for none.
    virtual int FindHeroObject(long long /*uid*/) { return 0; }
    virtual int FindUnitObject(long long /*uid*/) { return 0; }
    std::vector<Engine::PointerTo<GameObject>>& GetObjects() { return m_objects; }

    // The scene a battle play loads its world from.
    int32_t sceneId = 0;

protected:
    Engine::PointerTo<Scene> m_scene;
    GameMouseInput m_lastMouseInput;
    std::vector<Engine::PointerTo<GameObject>> m_objects;

private:
    PlayType m_type;
};

} // namespace Game
