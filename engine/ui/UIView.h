#pragma once

#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <string>

namespace Engine {
class GLTexture;
class Loader;
class Saver;
} // namespace Engine

namespace Game {

class SpriteCut;
class UINode;
struct GameMouseInput;
struct UIKeyInput;
struct UIRenderContext;

// The base of every view: the object a UINode owns to draw itself and to take input. The base draws one
// image, a cut of a sprite-cut set or a plain texture file, tinted, darkened, mirrored with its node and
// split into 3 x 3 cells when the cut has borders. The image is resolved lazily and the progress is kept in
// the state bits. Views are held through Engine::PointerTo; the view factory changes a plain view into its
// class in place, keeping the fields of this class.
//
// Every class overrides GetTypeName, GetWeakPointer, Copy and CopyRaw with its own class, so copies keep
// it; only this class reads and writes the layout record.
class UIView {
public:
    enum State : uint8_t {
        kStateCutResolved = 0x1,
        kStateTextureFileKnown = 0x2,
        kStateTextureLoaded = 0x4,
        kStatePixelsPerUnitKnown = 0x8,
    };
    static constexpr float kDefaultPixelsPerUnit = 115.2f;
    static constexpr uint32_t kTagView = 0x51932086;
    // The texture category of UI images (sprite atlases).
    static constexpr int kTextureCategory = 2;
    // Longest cut-set name taken from the name table.
    static constexpr std::size_t kCutFileNameSize = 200;

    UIView();
    UIView(const UIView&) = default;
    UIView& operator=(const UIView&) = default;
    virtual ~UIView();

    virtual const char* GetTypeName() const;
    virtual Engine::WeakPointerTo<UIView> GetWeakPointer();
    virtual Engine::PointerTo<UIView> Copy() const;
    virtual Engine::PointerTo<UIView> CopyRaw() const;
    virtual void Reset();
    virtual void Update(double dt, double time);
    virtual void Render(const UIRenderContext& context);
    virtual void OnCopied();
    virtual void Save(Engine::Saver& saver) const;
    virtual void Load(Engine::Loader& loader);
    // True while the view's Load runs: its class must not change then, or Load would go on in freed memory.
    static bool IsBeingRead(const UIView* view);
    virtual void OnResize(int width, int height);
    virtual void RenderOutline(const UIRenderContext& context, bool forced);
    virtual Engine::Rectangle<float, true> GetContentRect(bool* empty);
    virtual Engine::Rectangle<float, true> GetBoundingRect(bool* empty);
    virtual Engine::Rectangle<float, true> GetCellRect(bool* empty, int row, int col);
    virtual bool IsMouseInputInside(const GameMouseInput& input);
    virtual void OnUINodeLoaded();
    virtual void OnUINodeUnloaded();
    virtual void OnTransformChanged(bool sizeChanged, bool keepCaches);
    virtual void UpdateContent();
    virtual void OnTextChanged();
    virtual void OnTextAlignmentChanged();
    virtual void OnFontChanged(bool nameChanged, bool sizeChanged);
    virtual void OnVisibilityChanged(bool hidden);
    virtual void OnDisabledChanged(bool disabled);
    virtual void PreRenderChildren(const UIRenderContext& context);
    virtual void PostRenderChildren(const UIRenderContext& context);
    virtual void OnGraphicsReloaded();
    virtual bool OnMouseInput(const GameMouseInput& input, bool childHandled);
    virtual bool OnKeyInput(const UIKeyInput& key);

    // Image selection.
    void SetCutFile(const char* file);
    // False when the name table's name does not fit the cut-file buffer; nothing changes then.
    bool SetCutFileById(int id);
    void SetCutName(const char* name);
    void SetTextureFile(const char* file);
    void SetTexture(const Engine::PointerTo<Engine::GLTexture>& texture);
    void SetTextureRect(const float rect[4]);
    void SetPivot(float u, float v);
    void SetPixelsPerUnit(float pixelsPerUnit);
    float GetPixelsPerUnit();
    Engine::PointerTo<Engine::GLTexture> GetTexture();
    void ResolveCut(bool load);
    // The texture area (u, v, w, h) of one of the nine cells; row 0 is the top, column 0 the left.
    void GetCellTextureRect(int row, int col, float area[4]) const;
    bool HasNineSlice();
    void DrawRectOutline(const UIRenderContext& context, const Engine::Rectangle<float, true>& rect);

    // Fields the node sets directly.
    float GetDarkness() const { return m_darkness; }
    void SetDarkness(float darkness) { m_darkness = darkness; }
    const float* GetColor() const { return m_color; }
    void SetColor(float r, float g, float b, float a);
    void SetAlpha(float alpha) { m_color[3] = alpha; }
    const Engine::WeakPointerTo<UINode>& GetOwner() const { return m_owner; }
    void SetOwner(const Engine::WeakPointerTo<UINode>& owner) { m_owner = owner; }

    const std::string& GetCutFile() const { return m_cutFile; }
    const std::string& GetCutName() const { return m_cutName; }
    uint32_t GetCutId() const { return m_cutId; }
    void SetCutId(uint32_t id) { m_cutId = id; }
    uint8_t GetState() const { return m_state; }
    const std::string& GetTextureFile() const { return m_textureFile; }
    const float* GetTextureRect() const { return m_textureRect; }
    const float* GetBorders() const { return m_borders; }
    const float* GetPivot() const { return m_pivot; }
    uint8_t GetPathMode() const { return m_pathMode; }
    void SetPathMode(uint8_t mode) { m_pathMode = mode; }

protected:
    // The image rectangle of a texture area, relative to the node's centre. `middleCol`/`middleRow` choose
    // how a zero size is treated: the whole image and the middle cells keep a 0.5 placeholder there.
    Engine::Rectangle<float, true> ImageRect(const float area[4], bool middleCol, bool middleRow,
                                             bool* empty);
    // The owning node, or null after the null-access hook when it is gone.
    UINode* OwnerOrReport(const char* where) const;
    void InvalidateOwner();

private:
    float m_darkness;
    float m_color[4];
    Engine::WeakPointerTo<UINode> m_owner;
    std::string m_cutFile;
    std::string m_cutName;
    uint32_t m_cutId;
    Engine::PointerTo<Engine::GLTexture> m_texture;
    Engine::PointerTo<SpriteCut> m_spriteCut;
    uint8_t m_state;
    std::string m_textureFile;
    // u, v, w, h in normalised texture coordinates, v downwards.
    float m_textureRect[4];
    // Left, top, right - left, bottom - top margins.
    float m_borders[4];
    float m_pivot[2];
    float m_pixelsPerUnit;
    uint8_t m_pathMode;
};

} // namespace Game
