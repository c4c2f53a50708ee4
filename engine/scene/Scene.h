#pragma once

#include "engine/core/IndexTo.h"
#include "engine/core/ListOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/scene/SpriteRenderContext.h"
#include "engine/ui/UIRenderContext.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {
class Camera;
class GLProgram;
class Loader;
} // namespace Engine

namespace Game {

class SceneCharacter;
class SceneEffect;
class SceneObject;
class SpriteNode;
class UINode;
struct GameMouseInput;
struct SceneRenderContext;
struct UIKeyInput;

// What a play shows: a 3D camera; the characters, objects and effects standing in its world; a background
// sprite scene drawn upright behind the world (orders 0 and up) and in front of it (negative orders); and a
// UI tree drawn over everything, whose root's children are the screens (top-level UI nodes).
//
// Members added to a scene learn their node index in its lists, which is how they are removed again;
// removing one destroys the object at once, whoever else holds it. A scene destroys its effects when it
// goes: an effect that removes itself at its end holds a reference to itself until then.
// Created with Engine::PointerTo<Game::Scene>::Create or read from a ".vyg" file; main thread only.
class Scene {
public:
    using UIRect = Engine::Rectangle<float, true>;
    using CharacterList = Engine::ListOf<Engine::PointerTo<SceneCharacter>>;
    using EffectList = Engine::ListOf<Engine::PointerTo<SceneEffect>>;
    using ObjectList = Engine::ListOf<Engine::PointerTo<SceneObject>>;

    static constexpr uint32_t kTagRoot = 0x51062054;
    static constexpr uint32_t kTagCamera = 0x51061052;
    static constexpr uint32_t kTagCharacters = 0x510F4058;
    static constexpr uint32_t kTagObjects = 0x510F4059;
    static constexpr uint32_t kTagBackground = 0x510F405A;
    static constexpr uint32_t kTagUI = 0x51627076;
    static constexpr uint32_t kTagEffects = 0x51A1F004;
    static constexpr const char* kUIRootName = "UI_Root";
    // Names taken from the name table are at most this long including the terminator; a longer one opens
    // nothing rather than a file of a cut name.
    static constexpr std::size_t kNameBufferSize = 200;
    static constexpr float kDefaultAspect = 1.7777778f;
    // Alpha-test threshold of the objects and of the late effects.
    static constexpr float kMeshAlphaTest = 0.005f;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Files.
    // The scene of a ".vyg" file's last scene record; empty when the file is missing or holds none.
    static Engine::PointerTo<Scene> LoadFromFile(const char* path);
    // The name of the id (name table type 0) below the resource folder; with number >= 0 followed by the
    // number in four digits and ".vyg".
    static Engine::PointerTo<Scene> LoadById(uint32_t id, int number);
    // The scene record's body reader; the programs are released and the camera reset first.
    void Load(Engine::Loader& loader);
    // A new camera: z up, looking along +y.
    void ResetCamera();
    // The same name keeps the loaded sprite scene; an empty name drops it.
    void SetBackgroundSprite(const char* name);
    void SetBackgroundSpriteById(uint32_t id);
    std::string GetBackgroundSpriteName() const { return m_backgroundName; }
    // The layout itself (a private copy) becomes the UI root, refilled and fitted to the UI rectangle.
    void LoadUIRoot(const char* name);
    Engine::PointerTo<Engine::Camera>& GetCamera() { return m_camera; }

    // UI.
    // Opens a layout as a new screen: stay-on-top screens stay after all others, a full-screen one hides
    // everything before it. Needs a UI root; empty without one.
    Engine::PointerTo<UINode> OpenUI(const char* path, bool fullScreen, bool stayOnTop);
    Engine::PointerTo<UINode> OpenUIById(uint32_t id, bool fullScreen, bool stayOnTop);
    // Closes the screen that holds the node (the node itself when it is a screen); nothing for a node that
    // is not under the UI root.
    void CloseUI(const Engine::PointerTo<UINode>& node);
    void CloseUI(const Engine::WeakPointerTo<UINode>& node);
    // Closes the last screen (a stay-on-top one when there is one).
    void CloseTopUI();
    void SetUIHidden(bool hidden);
    // Asks the views of the top screen (topOnly) or of the whole tree to refresh their contents.
    void UpdateUIContents(bool topOnly);
    // The node index of the last screen with the full-screen flag; 0 when none has it.
    int FindTopFullScreenUI() const;
    bool DispatchMouseInput(const GameMouseInput& input);
    bool DispatchKeyInput(const UIKeyInput& input);

    // Frame.
    // Objects, characters, effects, the background and the UI, in that order.
    void Update(double frameTime, double totalTime);
    // The camera's aspect follows a changed size; the UI is refitted and resized every time.
    void SetViewportSize(int width, int height);
    void Resize(int width, int height);
    // After a GL context loss: meshes, UI, sprites and programs forget their GL names.
    void InvalidateGLResources();

    // Members.
    void AddCharacter(Engine::IndexTo<SceneCharacter>& character);
    // Destroys the character and unlinks its node; the argument's index becomes 0. The node is unlinked
    // only while it still holds this character, so a stale index never takes another member's node.
    void RemoveCharacter(Engine::IndexTo<SceneCharacter>& character);
    void AddObject(Engine::IndexTo<SceneObject>& object);
    // Appends the effect, stores its node index in the argument and gives the effect this scene and the
    // index. An empty reference is not added.
    void AddEffect(Engine::IndexTo<SceneEffect>& effect);
    void RemoveEffect(Engine::IndexTo<SceneEffect>& effect);
    // Loads, places, adds and plays an effect file.
    Engine::IndexTo<SceneEffect> CreateEffect(const char* fileName, const Engine::Vector3<float>& position,
                                              float scaleA, float scaleB, float rotation, bool mirrored,
                                              bool loop, bool removeAtEnd, bool earlyPass);
    Engine::IndexTo<SceneEffect> CreateEffectById(uint32_t id, const Engine::Vector3<float>& position,
                                                  float scaleA, float scaleB, float rotation, bool mirrored,
                                                  bool loop, bool removeAtEnd, bool earlyPass);
    // The effect of that file name nearest the list head; empty with index 0 when none.
    Engine::IndexTo<SceneEffect> FindEffect(const std::string& name) const;
    // The background's extent of the nodes of that order; +-1000 without a background.
    void GetBackgroundBounds(int order, float& left, float& right, float& top, float& bottom);
    // The background's extent of order 0; unless keepVertical, top and bottom are the values given.
    void GetBackgroundLimits(float& left, float& right, float& top, float& bottom, bool keepVertical,
                             float topValue, float bottomValue);

    // Rendering.
    // Draws the whole scene into the current framebuffer, which the caller has cleared.
    void Render(const SceneRenderContext& context, int textureCategory);
    void CreatePrograms();
    void ReleasePrograms();

    const CharacterList& GetCharacters() const { return m_characters; }
    const EffectList& GetEffects() const { return m_effects; }
    const ObjectList& GetObjects() const { return m_objects; }
    const Engine::PointerTo<SpriteNode>& GetBackground() const { return m_background; }
    const Engine::PointerTo<UINode>& GetUIRoot() const { return m_uiRoot; }
    const std::string& GetUIRootName() const { return m_uiRootName; }
    const UIRect& GetUIRect() const { return m_uiRect; }
    float GetAspect() const { return m_aspect; }
    uint32_t GetViewportWidth() const { return m_viewportWidth; }
    uint32_t GetViewportHeight() const { return m_viewportHeight; }
    const Engine::PointerTo<Engine::GLProgram>& GetSpriteProgram() const { return m_spriteProgram; }
    const Engine::PointerTo<Engine::GLProgram>& GetUIProgram() const { return m_uiProgram; }
    const SpriteRenderContext& GetSpriteContext() const { return m_spriteContext; }
    const UIRenderContext& GetUIContext() const { return m_uiContext; }
    // The 1 x 1 white texture the passes bind where a picture has no texture of its own.
    const Engine::PointerTo<Engine::GLTexture>& GetDefaultTexture() const { return m_defaultTexture; }

private:
    void ComputeUIRect();
    void RenderSprites();
    void RenderUI();
    Engine::PointerTo<Engine::GLTexture>& EnsureDefaultTexture();

    uint32_t m_viewportWidth = 0;
    uint32_t m_viewportHeight = 0;
    float m_aspect = kDefaultAspect;
    Engine::PointerTo<Engine::Camera> m_camera;
    CharacterList m_characters;
    EffectList m_effects;
    ObjectList m_objects;
    std::string m_backgroundName;
    Engine::PointerTo<SpriteNode> m_background;
    std::string m_uiRootName;
    Engine::PointerTo<UINode> m_uiRoot;
    UIRect m_uiRect;
    Engine::PointerTo<Engine::GLProgram> m_spriteProgram;
    int m_spriteMatrixLocation = -1;
    Engine::PointerTo<Engine::GLProgram> m_uiProgram;
    SpriteRenderContext m_spriteContext;
    UIRenderContext m_uiContext;
    Engine::PointerTo<Engine::GLTexture> m_defaultTexture;
};

} // namespace Game
