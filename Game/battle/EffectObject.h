#pragma once

#include "engine/core/IndexTo.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Game {

class SceneEffect;
class UINode;

// A one-shot scene effect kept in the current play's object list, optionally carrying a UI node (a number
// popup) that follows the effect's "num" node in place, scale and opacity. When the effect has played it
// takes the popup off the scene's UI root and has the play drop the object through a task. Created with
// Engine::PointerTo<Game::EffectObject>::Create; main thread only.
class EffectObject : public GameObject {
public:
    static constexpr uint32_t kKindEffect = 5;
    static constexpr const char* kPopupNode = "num";

    EffectObject();
    ~EffectObject() override;
    EffectObject(const EffectObject&) = delete;
    EffectObject& operator=(const EffectObject&) = delete;

    void Reset();
    // Takes the effect out of the scene, then resets.
    void Release();
    // Loads and plays the effect file once at the position in the game manager's scene.
    void Init(const char* file, const Engine::Vector3<float>& position);
    void SetPopup(const Engine::IndexTo<UINode>& popup) { m_popup = popup; }

    // Copies the "num" node's place, scale and opacity onto the popup.
    void OnMeshAnimated(Engine::PointerTo<Engine::MeshNode>& root) override;
    // Once the effect has gone: the popup leaves the UI root and a task drops this object from the play.
    void Update(double frameTime, double totalTime) override;
    void SetPosition(const Engine::Vector3<float>& position) override;
    Engine::Vector3<float> GetPosition() override;

    const std::string& GetFileName() const { return m_fileName; }
    const Engine::IndexTo<SceneEffect>& GetEffect() const { return m_effect; }
    const Engine::IndexTo<UINode>& GetPopup() const { return m_popup; }

private:
    std::string m_fileName;
    Engine::IndexTo<SceneEffect> m_effect;
    Engine::IndexTo<UINode> m_popup;
    // The "num" node found in the tree searched last; a loaded tree keeps its names.
    Engine::WeakPointerTo<Engine::MeshNode> m_searchedTree;
    Engine::WeakPointerTo<Engine::MeshNode> m_numNode;
};

} // namespace Game
