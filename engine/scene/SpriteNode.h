#pragma once

#include "engine/core/ListOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <string>

namespace Engine {
class Loader;
}

namespace Game {

class MeshSprite;
class Sprite;
class SpriteFileReference;
struct SpriteRenderContext;

// A node of a sprite scene (".vys"): a 2D tree in its own plane (x right, y up, world units) of atlas cuts,
// meshes and included sprite files. Children are kept in descending order, so larger orders draw first;
// orders of 0 and more form the background, negative ones the foreground. A node moves against the camera
// by parallax / 10 times the camera offset. Created with Engine::PointerTo<Game::SpriteNode>::Create; main
// thread only.
class SpriteNode {
public:
    using Rect = Engine::Rectangle<float, true>;
    using ChildList = Engine::ListOf<Engine::PointerTo<SpriteNode>>;
    struct Point {
        float x = 0;
        float y = 0;
    };

    static constexpr uint32_t kTagRoot = 0x51061053;
    static constexpr uint32_t kTagNode = 0x51C9009B;
    // Bytes of the record's scalar part: position, rotation, scale, flags, flipped, parallax and order.
    static constexpr uint32_t kScalarBytes = 30;
    // Takes part in SetAlphaRecursive, and keeps a foreground node visible on a low-memory device.
    static constexpr uint32_t kFlagFade = 2;
    static constexpr float kDefaultPixelsPerUnit = 51.2f;
    // Sprite files read inside one another at most this deep.
    static constexpr int kMaxIncludeDepth = 16;

    SpriteNode();
    ~SpriteNode();
    SpriteNode(const SpriteNode&) = delete;
    SpriteNode& operator=(const SpriteNode&) = delete;

    // The root node of a ".vys" file; the last root record wins. Empty when the file is missing, holds no
    // root record, is already being read (it includes itself, directly or through others) or is nested
    // deeper than kMaxIncludeDepth.
    static Engine::PointerTo<SpriteNode> LoadFromFile(const char* path);
    void Load(Engine::Loader& loader);
    void Reset();

    // Inserts the child after the last child of a greater order (with afterEqual: of a greater or equal
    // order), at the head when there is none, and makes this node its parent. Returns the node index; 0
    // when the child is empty or already in this tree (itself, an ancestor, or reachable from it), which
    // would make every traversal endless.
    int AddChild(const Engine::PointerTo<SpriteNode>& child, bool afterEqual);

    void Update(double frameTime, double totalTime);
    void Render(SpriteRenderContext& context);

    Rect GetWorldRect(const Engine::Vector3<float>& cameraOffset, uint8_t* empty);
    Rect GetPartRect(const Engine::Vector3<float>& cameraOffset, uint8_t* empty, int row, int column);
    // The union of the nodes of that order, as edges (bottom = top - height).
    void GetBounds(int order, float& left, float& right, float& top, float& bottom);
    Point GetWorldPosition() const;
    Point GetDrawPosition(const Engine::Vector3<float>& cameraOffset) const;
    Point GetParallaxOffset(const Engine::Vector3<float>& cameraOffset) const;
    // The first pixels-per-unit value found in the tree (sprites, included files, then children); 51.2 and
    // found false when there is none.
    float GetPixelsPerUnit(uint8_t* found);
    // Nodes of the negative order are dropped on low-memory devices unless they fade.
    bool IsVisible() const;
    float GetAlpha() const { return m_alpha * m_fadeAlpha; }
    // For this node and every descendant with the fade flag: fade alpha = value when on, else 1.
    void SetAlphaRecursive(bool on, float value);
    void InvalidateGLResources();

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    void SetPosition(float x, float y) {
        m_x = x;
        m_y = y;
    }
    float GetRotation() const { return m_rotation; }
    void SetRotation(float rotation) { m_rotation = rotation; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    void SetScale(float x, float y) {
        m_scaleX = x;
        m_scaleY = y;
    }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = static_cast<int8_t>(order); }
    float GetParallax() const { return m_parallax; }
    void SetParallax(float parallax) { m_parallax = parallax; }
    bool IsFlipped() const { return m_flipped != 0; }
    void SetFlipped(bool flipped) { m_flipped = flipped ? 1 : 0; }
    float GetOwnAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    float GetFadeAlpha() const { return m_fadeAlpha; }

    const Engine::WeakPointerTo<SpriteNode>& GetParent() const { return m_parent; }
    const ChildList& GetChildren() const { return m_children; }
    const Engine::PointerTo<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(const Engine::PointerTo<Sprite>& sprite) { m_sprite = sprite; }
    const Engine::PointerTo<SpriteFileReference>& GetFileReference() const { return m_fileReference; }
    void SetFileReference(const Engine::PointerTo<SpriteFileReference>& reference) {
        m_fileReference = reference;
    }
    const Engine::PointerTo<MeshSprite>& GetMeshSprite() const { return m_meshSprite; }
    void SetMeshSprite(const Engine::PointerTo<MeshSprite>& meshSprite) { m_meshSprite = meshSprite; }

private:
    Rect ComputeWorldRect(const Engine::Vector3<float>& cameraOffset, uint8_t* empty, bool restrict,
                          int order);
    Rect ComputePartRect(const Engine::Vector3<float>& cameraOffset, uint8_t* empty, int row, int column);
    // Scales and moves a rectangle by this node and each of its ancestors, innermost first.
    void WalkToWorld(Rect& rect, bool scale) const;
    Rect UnionOfChildren(const ChildList& children, const Engine::Vector3<float>& cameraOffset, bool restrict,
                         int order, bool& any);
    bool IsInSubtree(const SpriteNode* target) const;
    bool HasChild(const SpriteNode* node) const;
    Engine::WeakPointerTo<SpriteNode> GetSelf() const;

    float m_x = 0;
    float m_y = 0;
    float m_rotation = 0;
    float m_scaleX = 1;
    float m_scaleY = 1;
    std::string m_name;
    uint32_t m_flags = 0;
    int8_t m_order = 0;
    float m_parallax = 0;
    uint8_t m_flipped = 0;
    float m_alpha = 1;
    float m_fadeAlpha = 1;
    Engine::WeakPointerTo<SpriteNode> m_parent;
    ChildList m_children;
    Engine::PointerTo<Sprite> m_sprite;
    Engine::PointerTo<SpriteFileReference> m_fileReference;
    Engine::PointerTo<MeshSprite> m_meshSprite;
};

} // namespace Game
