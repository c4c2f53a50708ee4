#pragma once

#include "engine/ui/UIView.h"

#include <string>

namespace Game {

// A pop-up of text rows that game screens fill on demand. Each ShowTooltip adds one row: a small layout
// from the name table (a frame image "t_image" and a text box "t_text") whose frame is sized to its text,
// stacked under the tooltip's "tooltip_parent" node in the style of its "tooltip_sample" node. Once shown
// it hides itself after five seconds, and any touch that reaches it hides it two task-queue runs later, so
// that the touch itself is handled first. A sticky tooltip ignores touches and, past its timeout, is built
// again from its kept text at every update.
class UITooltip : public UIView {
public:
    using UIString = std::basic_string<unsigned int>;

    static constexpr double kTimeoutSeconds = 5.0;
    static constexpr uint32_t kLayoutIdVariant1 = 468;
    static constexpr uint32_t kLayoutIdOther = 469;
    // Longest row layout name taken from the name table, with its terminator.
    static constexpr std::size_t kLayoutNameSize = 200;
    static constexpr float kLineSpacing = 1.3f;

    UITooltip() = default;
    UITooltip(const UITooltip&) = default;
    UITooltip& operator=(const UITooltip&) = default;
    ~UITooltip() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    // Shares the template nodes and copies every other field; the copy was never shown.
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnCopied() override;
    void OnUINodeLoaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Adds one row. Leaves the shown state alone: callers show the tooltip themselves.
    void ShowTooltip(const UIString& text, float x, float minWidth, float margin, bool clearRows,
                     bool showFrame, int alignment);
    void SetShown(bool show);
    void SetExtendLeft(bool extendLeft) { m_extendLeft = extendLeft; }
    void SetLayoutVariant(int variant) { m_layoutVariant = variant; }
    // Finds "tooltip_sample" and "tooltip_parent" below the node (children last to first).
    void BindTemplateNodes();

    // Set directly by the game manager's tooltip operations.
    void SetSticky(bool sticky) { m_sticky = sticky; }
    void SetStickyText(const UIString& text) { m_stickyText = text; }

    int GetLayoutVariant() const { return m_layoutVariant; }
    float GetMaxRowWidth() const { return m_maxRowWidth; }
    float GetMaxRowHeight() const { return m_maxRowHeight; }
    bool GetExtendLeft() const { return m_extendLeft; }
    bool IsShown() const { return m_shown; }
    double GetShownAt() const { return m_shownAt; }
    bool IsSticky() const { return m_sticky; }
    const UIString& GetStickyText() const { return m_stickyText; }
    // The owner node's text equals the back-up (sticky) message, character by character.
    bool IsUseBackUpMessage() const;
    const Engine::PointerTo<UINode>& GetSampleNode() const { return m_sampleNode; }
    const Engine::PointerTo<UINode>& GetRowParent() const { return m_rowParent; }

    // Set once before a right-aligned row: that row aligns to its minimum width instead of the content
    // width when the content came out wider; the row or a replace clears it.
    void SetAlignToMinWidth(bool align);

private:
    void ResetTooltipFields();

    int m_layoutVariant = 0;
    float m_maxRowWidth = 0;
    float m_maxRowHeight = 0;
    bool m_extendLeft = false;
    bool m_shown = false;
    double m_shownAt = 0;
    Engine::PointerTo<UINode> m_sampleNode;
    Engine::PointerTo<UINode> m_rowParent;
    bool m_sticky = false;
    UIString m_stickyText;
    bool m_alignToMinWidth = false;
};

} // namespace Game
