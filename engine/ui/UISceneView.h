#pragma once

#include "engine/core/Vector3.h"
#include "engine/ui/UIView.h"

namespace Game {

class ResourceManager;
class Scene;
class SceneEffect;
class UISceneViewCallback;

// Shows a 3D scene inside its node's rectangle: hero portraits, costume previews and the other insets of
// the game's screens. The scene is made on first use with an orthographic camera that sees the main game's
// world area, is drawn with depth testing after the node's image and before its children at the scale of
// the main world, and the UI's drawing state is put back afterwards. Touches the view does not take and
// keys go to the scene's own UI. At every load it hands its node's action over, as a click would.
class UISceneView : public UIView {
public:
    static constexpr float kDegreesToRadians = 0.017453292f;
    static constexpr int kInitialViewportSize = 512;
    static constexpr float kNear = 1.0f;
    static constexpr float kFar = 1000.0f;
    // The texture category of scene-view scenes (the main scene draws with 0).
    static constexpr int kTextureCategory = 1;
    static constexpr const char* kEffectName = "SceneViewEffect";

    UISceneView() = default;
    UISceneView(const UISceneView&) = default;
    UISceneView& operator=(const UISceneView&) = default;
    ~UISceneView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void Render(const UIRenderContext& context) override;
    void OnResize(int width, int height) override;
    void RenderOutline(const UIRenderContext& context, bool forced) override;
    Engine::Rectangle<float, true> GetBoundingRect(bool* empty) override;
    void OnUINodeLoaded() override;
    void OnTransformChanged(bool sizeChanged, bool keepCaches) override;
    void UpdateContent() override;
    void OnGraphicsReloaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;

    // False here and in every portrait view of the game.
    virtual bool UsesOwnResourceManager();

    // The scene, made first when there is none.
    Engine::PointerTo<Scene>& GetScene();
    // A new scene whose orthographic camera sees the main game's world area.
    void CreateScene();
    // A perspective camera at `position` looking at the origin.
    void SetPerspectiveCamera(float fovYDegrees, const Engine::Vector3<float>& position);
    void ResetOrthographicSize();
    // The world rectangle the camera shows, top edge in y.
    Engine::Rectangle<float, true> GetWorldRect();
    // The private resource manager while there is one, else the global one.
    Engine::PointerTo<ResourceManager>& GetResourceManager();
    // Plays an effect file in the scene at `scale` over the node's scale, named "SceneViewEffect".
    Engine::PointerTo<SceneEffect> PlayEffect(const char* file, const Engine::Vector3<float>& position,
                                              bool mirrored, bool loop, bool removeAtEnd, bool earlyPass,
                                              float scale);

    const Engine::PointerTo<UISceneViewCallback>& GetAnimationCallback() const { return m_animationCallback; }
    void SetAnimationCallback(const Engine::PointerTo<UISceneViewCallback>& callback) {
        m_animationCallback = callback;
    }
    // The scene field as it is: null until something made it.
    const Engine::PointerTo<Scene>& PeekScene() const { return m_scene; }
    const Engine::PointerTo<ResourceManager>& GetOwnResourceManager() const { return m_ownResourceManager; }

private:
    void RequestContent(bool afterLoad);

    Engine::PointerTo<UISceneViewCallback> m_animationCallback;
    Engine::PointerTo<Scene> m_scene;
    Engine::PointerTo<ResourceManager> m_ownResourceManager;
};

} // namespace Game
