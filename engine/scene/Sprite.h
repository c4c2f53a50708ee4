#pragma once

#include "engine/core/PointerTo.h"
#include "engine/scene/SpriteNode.h"

#include <cstdint>
#include <string>

namespace Engine {
class GLTexture;
class Loader;
} // namespace Engine

namespace Game {

class SpriteCut;
struct SpriteRenderContext;

// A sprite-scene node's picture: one cut of a texture atlas that a cut set (".vyc") describes, drawn as up
// to nine quads (the cut's borders keep their size, the middle takes the rest). The cut set is looked up on
// first use, the atlas texture on first draw.
class Sprite {
public:
    static constexpr uint32_t kTagSprite = 0x512C4065;
    static constexpr int kMaxQuads = 9;

    // In texture units (0..1), v counted downward.
    struct UVRect {
        float u = 0;
        float v = 0;
        float width = 0;
        float height = 0;
    };

    Sprite() = default;
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    void Load(Engine::Loader& loader);
    void Reset();
    // Looks up the cut set, selects the cut (by id, else by name) and, with loadTexture, the atlas texture.
    void Prepare(bool loadTexture);

    // The loaded texture's image size, else the size the cut set declares.
    void GetTextureSize(uint32_t& width, uint32_t& height);
    Engine::PointerTo<Engine::GLTexture>& GetTexture();
    UVRect GetUVRect();
    // One of the nine parts: rows and columns 0 (top, left border), 1 (middle) and 2 (bottom, right border).
    UVRect GetUVRectPart(int row, int column);
    SpriteNode::Point GetPivot();
    float GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    void InvalidateGLResources();

    void Render(SpriteNode& node, SpriteRenderContext& context);
    // The node's outline and origin cross, for debugging and to mark a node without a picture.
    void RenderDebugOverlay(SpriteNode& node, SpriteRenderContext& context);

    const std::string& GetCutSetName() const { return m_cutSetName; }
    void SetCutSetName(const std::string& name) { m_cutSetName = name; }
    const std::string& GetCutName() const { return m_cutName; }
    void SetCutName(const std::string& name) { m_cutName = name; }
    uint32_t GetCutId() const { return m_cutId; }
    void SetCutId(uint32_t id) { m_cutId = id; }
    bool IsCutSelected() const { return m_cutSelected != 0; }
    bool IsTextureLoaded() const { return m_textureLoaded != 0; }
    const std::string& GetTextureName() const { return m_textureName; }
    const UVRect& GetInnerRect() const { return m_inner; }

private:
    std::string m_cutSetName;
    std::string m_cutName;
    uint8_t m_cutSelected = 0;
    uint8_t m_cutSetLoaded = 0;
    uint8_t m_textureLoaded = 0;
    uint32_t m_cutId = 0;
    std::string m_textureName;
    uint32_t m_declaredWidth = 0;
    uint32_t m_declaredHeight = 0;
    Engine::PointerTo<Engine::GLTexture> m_texture;
    Engine::PointerTo<SpriteCut> m_cutSet;
    UVRect m_outer;
    UVRect m_inner;
    SpriteNode::Point m_pivot;
    float m_pixelsPerUnit = SpriteNode::kDefaultPixelsPerUnit;
};

} // namespace Game
