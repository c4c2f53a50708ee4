#pragma once

#include "engine/core/ListOf.h"
#include "engine/core/PointerTo.h"

#include <cstdint>
#include <string>

namespace Engine {
class GLTexture;
}

namespace Game {

// One texture atlas as a ".vyc" text file describes it: the atlas texture's name and declared size, how
// many texels make a world unit, and named, numbered cuts with their borders and pivots, all stored as
// fractions of the declared size. Held through Engine::PointerTo<Game::SpriteCut>.
class SpriteCut {
public:
    struct CutInfo {
        std::string name;
        uint32_t id = 0;
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
        float borderLeft = 0;
        float borderTop = 0;
        float borderRight = 0;
        float borderBottom = 0;
        float pivotU = 0;
        float pivotV = 0;
    };

    static constexpr int kVersion = 3;
    static constexpr float kDefaultWorldWidth = 20.0f;
    static constexpr float kDefaultPixelsPerUnit = 51.2f;
    // Widest texture name or cut name kept; longer ones are cut.
    static constexpr int kMaxNameLength = 1023;
    static constexpr int kMaxKeyLength = 255;

    SpriteCut();
    ~SpriteCut();
    SpriteCut(const SpriteCut&) = delete;
    SpriteCut& operator=(const SpriteCut&) = delete;

    void Reset();
    // Appends the file's cuts; a missing file or another version than 3 leaves the set without cuts.
    bool Load(const char* path);
    std::string GetTextureName() const { return m_textureName; }
    void GetTextureSize(uint32_t& width, uint32_t& height) const {
        width = m_textureWidth;
        height = m_textureHeight;
    }
    // The atlas, looked up (category 2, clamped at the edges) on first request after a load.
    Engine::PointerTo<Engine::GLTexture> GetTexture();
    float GetPixelsPerUnit();
    // The first cut of that name, else a shared cut named "Not Found" ("Not Selected" when that name was
    // asked for); callers copy what they need before the next failed lookup.
    const CutInfo& GetCutByName(const char* name) const;
    // The first cut of that id, else a shared cut named "Not Found" ("Not Selected" for id 0).
    const CutInfo& GetCutById(uint32_t id) const;
    // After a GL context loss: the texture is forgotten and looked up again on the next request.
    void InvalidateGLResources();

    const Engine::ListOf<CutInfo>& GetCuts() const { return m_cuts; }
    bool GetFitToTexture() const { return m_fitToTexture; }
    float GetWorldWidth() const { return m_worldWidth; }
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_textureName;
    Engine::PointerTo<Engine::GLTexture> m_texture;
    bool m_textureDone = true;
    Engine::ListOf<CutInfo> m_cuts;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
    bool m_fitToTexture = true;
    float m_worldWidth = kDefaultWorldWidth;
    float m_pixelsPerUnit = kDefaultPixelsPerUnit;
    std::string m_path;
};

} // namespace Game
