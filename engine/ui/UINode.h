#pragma once

#include "engine/core/ListOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Loader;
class Saver;
} // namespace Engine

namespace Game {

class UIEventHandler;
class UIFileReference;
class UIView;
struct GameMouseInput;
struct UIKeyInput;
struct UIRenderContext;

using UIRect = Engine::Rectangle<float, true>;

// One node of a UI tree: the layout data of a screen element (name, texts, rectangle, anchoring, flags,
// action) and the view that draws it and takes its input. A parent holds its children strongly, a child its
// parent weakly; the node holds its view strongly and the view its node weakly. Nodes are held through
// Engine::PointerTo and are not polymorphic: everything class-specific goes through the view.
//
// Geometry: rectangles are (x, y, w, h) with (x, y) the top-left corner and y growing upwards; a node's
// rectangle is in its parent's space, view rectangles are relative to the node's centre. The bounding
// rectangle and the nine cells of a bordered image are cached until the transform changes.
class UINode {
public:
    enum Flag : uint32_t {
        kFlagKeepWidth = 0x1,
        kFlagKeepHeight = 0x2,
        kFlagMirrorX = 0x4,
        kFlagDisabled = 0x10,
        kFlagHidden = 0x20,
        kFlagScrollX = 0x40,
        kFlagScrollY = 0x80,
        kFlagClip = 0x100,
        kFlagScreenFixed = 0x200,
        kFlagInputDisabled = 0x400,
        kFlagChecked = 0x800,
        kFlagTransient = 0x2000,
        kFlagContent = 0x4000,
        kFlagRefreshEveryFrame = 0x8000,
        kFlagSilent = 0x10000,
        kFlagCovering = 0x20000,
        kFlagFrozen = 0x40000,
        kFlagExactTouch = 0x80000,
        kFlagIncludedRoot = 0x100000,
        kFlagActionSuppressed = 0x200000,
        // Set by the scene on every layout root it opens.
        kFlagLayoutRoot = 0x400000,
        kFlagMirrorY = 0x800000,
        kFlagOutOfBounds = 0x1000000,
        // The back key leaves this layout open.
        kFlagNoBack = 0x2000000,
        kFlagStayOnTop = 0x4000000,
        // Hidden only while a screenshot is taken, and shown only then.
        kFlagShotHidden = 0x10000000,
        kFlagShotShown = 0x20000000,
    };
    static constexpr uint32_t kDefaultFlags = kFlagKeepWidth | kFlagKeepHeight;
    static constexpr int kDefaultAnchorMode = 3;
    // Node records of layout files; only the first is written.
    static constexpr uint32_t kTagNode = 0x5296F000;
    static constexpr uint32_t kTagNodeNoTint = 0x5264B002;
    static constexpr uint32_t kTagNodeNoOffsetY = 0x51A7308E;
    static constexpr uint32_t kTagLayoutRoot = 0x51061053;
    // Layouts including layouts: deeper chains are not followed.
    static constexpr int kMaxIncludeDepth = 8;

    using UIString = std::basic_string<unsigned int>;
    using ChildList = Engine::ListOf<Engine::PointerTo<UINode>>;

    UINode();
    ~UINode();
    UINode(const UINode&) = default;
    UINode& operator=(const UINode&) = default;

    void Reset();
    void Clear();
    void Initialize() {}

    // Tree.
    int AddChild(const Engine::PointerTo<UINode>& child, bool ordered);
    void RemoveChildAt(int index);
    void RemoveAllChildren();
    ChildList& GetChildren() { return m_children; }
    const ChildList& GetChildren() const { return m_children; }
    Engine::PointerTo<UINode>& GetChildItem(int index) { return m_children.Item(index); }
    void SetParent(const Engine::WeakPointerTo<UINode>& parent);
    const Engine::WeakPointerTo<UINode>& GetParent() const { return m_parent; }
    void AttachView(const Engine::PointerTo<UIView>& view, const std::string& typeName);
    const Engine::PointerTo<UIView>& GetView() const { return m_view; }
    void SetFileReference(const Engine::PointerTo<UIFileReference>& reference);
    const Engine::PointerTo<UIFileReference>& GetFileReference() const { return m_fileReference; }

    // Searches compare bytes exactly.
    Engine::PointerTo<UINode> FindNode(const std::string& name, bool reverse);
    Engine::PointerTo<UINode> FindNodeByType(const std::string& typeName, bool reverse);
    Engine::PointerTo<UINode> FindNearestNode(const std::string& name, bool reverse, const UINode* excluded);
    Engine::PointerTo<UINode> FindAncestor(const std::string& name) const;

    // Text.
    void SetText(const UIString& text);
    void SetTextByKey(const char* key);
    void SetTextFromTable(const char* table, const char* key);
    void ReplaceText(const UIString& from, const UIString& to);
    void ReplaceText(const std::string& from, const UIString& to);
    const UIString& GetText() const { return m_text; }
    const UIString& GetTemplateText() const { return m_templateText; }
    const UIString& GetDisplayText() const { return m_displayText; }
    void SetActionText(const UIString& text) { m_actionText = text; }
    const UIString& GetActionText() const { return m_actionText; }
    void SetActionName(const std::string& name) { m_actionName = name; }
    const std::string& GetActionName() const { return m_actionName; }
    void SetTextAlignment(int alignment);
    int GetTextAlignment() const { return m_textAlignment; }
    void SetFontName(const char* name);
    std::string GetFontName(bool useDefault) const;
    void SetFontScale(float scale);
    float GetFontScale() const { return m_fontScale; }
    const float* GetTextColor() const { return m_textColor; }
    void SetTextColor(const float rgba[4]);

    // Appearance, applied to the view and every descendant's.
    void SetAlpha(float alpha);
    void SetColor(const float rgba[4], bool withAlpha);
    void SetDarkness(float darkness);
    void FadeOut(float duration);
    void CancelFade();
    float GetFadeDuration() const { return m_fadeDuration; }
    void SetUserData(uint64_t data) { m_userData = data; }
    uint64_t GetUserData() const { return m_userData; }
    void SetCutName(const char* name);
    const float* GetTintColor() const { return m_tintColor; }
    void SetTintColor(const float rgba[4]);
    void SetDarknessPulse(bool on) { m_darknessPulseOn = on ? 1 : 0; }
    void SetTintPulse(bool on) { m_tintPulseOn = on ? 1 : 0; }

    // Broadcasts over the subtree.
    void NotifyVisibilityChanged(bool hidden);
    void NotifyDisabledChanged(bool disabled);
    void SetInputDisabled(bool disabled);
    void SetScreenFixed(bool fixed);
    void UpdateViewContents();
    void RefreshContents();
    void NotifyUnloaded();
    void OnResize(int width, int height);
    void InvalidateGLResources();

    // Frame and input.
    void Update(double dt, double time);
    void Render(const UIRenderContext& context);
    bool OnMouseInput(const GameMouseInput& input);
    bool OnKeyInput(const UIKeyInput& key);

    // Plain fields.
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetTypeName() const { return m_typeName; }
    uint32_t GetFlags() const { return m_flags; }
    // Stores the word as is; nothing is told.
    void SetFlags(uint32_t flags) { m_flags = flags; }
    bool HasFlag(uint32_t mask) const { return (m_flags & mask) != 0; }
    void SetFlag(uint32_t mask, bool on) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); }
    UIEventHandler* GetEventHandler() const { return m_eventHandler; }
    void SetEventHandler(UIEventHandler* handler) { m_eventHandler = handler; }

    // Geometry.
    const UIRect& GetRect() const { return m_rect; }
    UIRect GetScreenRect(bool* empty = nullptr, bool convert = true);
    const UIRect& GetCachedScreenRect() const { return m_caches.screenRect; }
    UIRect GetScreenRectUnscaled();
    UIRect GetContentRect(bool* empty);
    UIRect GetCellScreenRect(bool* empty, int row, int col, bool convert);
    // Union of the visible children's rectangles; (x, y, 0.5, 0.5) and empty when there is none.
    UIRect GetChildrenScreenRect(bool* empty);
    void GetWorldCenter(float& x, float& y) const;
    void GetEffectiveScale(float& x, float& y) const;
    static void GetScreenFixedScale(float& x, float& y);
    static UIRect ToScreenFixedRect(const UIRect& rect);
    // A rectangle relative to this node's centre carried into UI space.
    UIRect MapToScreen(UIRect rect) const;

    void SetRect(const UIRect& rect);
    void MoveRect(const UIRect& rect);
    void SetPosition(bool absolute, float x, float y);
    void SetLocalScale(float x, float y);
    void GetLocalScale(float& x, float& y) const {
        x = m_localScale[0];
        y = m_localScale[1];
    }
    void GetAccumulatedScale(float& x, float& y) const {
        x = m_accumulatedScale[0];
        y = m_accumulatedScale[1];
    }
    void UpdateAccumulatedScale();
    void SetScale(float scale);
    float GetScale() const { return m_nodeScale; }
    void SetAnchor(const UIRect& area, int mode);
    void ApplyAnchor(const UIRect& area);
    int GetAnchorMode() const { return m_anchorMode; }
    float GetAnchorOffsetX() const { return m_anchorOffsetX; }
    float GetAnchorOffsetY() const { return m_anchorOffsetY; }
    void SetAnchorOffsets(float x, float y) {
        m_anchorOffsetX = x;
        m_anchorOffsetY = y;
    }
    void FitToScreen(const UIRect& screen);
    void InvalidateTransform(bool up, bool down);
    void NotifyTransformChanged(bool sizeChanged, bool keepCaches);

    // Layout files.
    static Engine::PointerTo<UINode> LoadFromFile(const char* path);
    // Whether a layout file may be read now: not while it is being read (a layout including itself) and not
    // past the include depth.
    static bool CanLoadFile(const char* path);
    void Load(Engine::Loader& loader);
    void Save(Engine::Saver& saver) const;
    // The deep-copy step after a member copy.
    void OnCopied();

private:
    // The caches of the geometry. A copy starts with nothing computed: copies are made for nodes that
    // are then moved, and the cell block belongs to the node that computed it.
    struct CellBlock {
        uint8_t computed[9];
        uint8_t empty[9];
        UIRect rects[9];
    };
    struct Caches {
        uint8_t screenValid = 0;
        uint8_t screenEmpty = 0;
        uint8_t cellsInitialized = 0;
        uint8_t centreEmpty = 0;
        UIRect screenRect;
        UIRect centreRect;
        std::unique_ptr<CellBlock> cells;

        Caches() = default;
        Caches(const Caches&) {}
        Caches& operator=(const Caches&) {
            Forget();
            return *this;
        }
        void Forget();
        // Screen rectangle and cells invalid; without a block the centre cell is computed again too.
        void Invalidate();
    };

    void ResetFields();
    void RebuildDisplayText();
    Engine::WeakPointerTo<UINode> GetSelf() const;
    UIRect ComputeScreenRect(bool* empty);
    UIRect ComputeCellScreenRect(bool* empty, int row, int col);
    void Mirror(UIRect& rect) const;
    void Stretch(UIRect& rect, const UIRect& natural) const;
    void ReadNodeRecord(Engine::Loader& loader, uint32_t tag);
    bool IsLoadingAncestor(const UINode* node) const;
    void SetColorOnSubtree(const float rgba[4], bool withAlpha);

    std::string m_typeName;
    float m_anchorOffsetX;
    float m_anchorOffsetY;
    float m_textColor[4];
    std::string m_actionName;
    uint32_t m_reserved;
    uint32_t m_flags;
    float m_nodeScale;
    std::string m_name;
    UIString m_text;
    UIString m_templateText;
    std::string m_fontName;
    float m_fontScale;
    int m_textAlignment;
    UIRect m_rect;
    uint64_t m_userData;
    Engine::PointerTo<UIView> m_view;
    Engine::WeakPointerTo<UINode> m_parent;
    ChildList m_children;
    Engine::PointerTo<UIFileReference> m_fileReference;
    int m_anchorMode;
    float m_localScale[2];
    float m_accumulatedScale[2];
    UIString m_displayText;
    float m_tintColor[4];
    UIString m_actionText;
    Caches m_caches;
    float m_fadeDuration;
    float m_fadeElapsed;
    uint8_t m_darknessPulseOn;
    uint8_t m_darknessPulseDown;
    uint8_t m_tintPulseOn;
    uint8_t m_tintPulseDown;
    // Never saved or copied.
    UIEventHandler* m_eventHandler = nullptr;
};

} // namespace Game
