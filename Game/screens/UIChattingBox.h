#pragma once

#include "Game/manager/ChatLine.h"
#include "engine/ui/UIScrollView.h"

namespace Game {

// The chat screen's scrolling line list: one line per message the game manager keeps, oldest at the top,
// the newest kept on the box's bottom edge after every change. Layout type name "Chatting Box". While it
// is loaded the chat connection is wanted and the one-line live chat view stays hidden.
class UIChattingBox : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Chatting Box";
    // Every line's font scale; lines are pitched at 1.3 of their height.
    static constexpr float kLineFontScale = 0.25f;
    static constexpr float kLineSpacing = 1.3f;
    // Lines are laid out from this offset, far above any content, before the clamp pulls them down.
    static constexpr float kLayoutOffset = 1000.0f;
    // A line's visible top and bottom sit this part of its height below its rectangle's edges.
    static constexpr float kLineInset = 0.17f;

    UIChattingBox() = default;
    UIChattingBox(const UIChattingBox&) = default;
    UIChattingBox& operator=(const UIChattingBox&) = default;
    ~UIChattingBox() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Render(const UIRenderContext& context) override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;
    float ClampScrollY() override;

    // The name of each line node.
    static constexpr const char* kLineNodeName = "chat_line";
    // Builds the record's line at the bottom and re-places the lines.
    void AddLine(const stChatting& line);
    // Drops the oldest line (nothing without one) and re-places the rest.
    void RemoveOldestLine();
    int GetLineCount() const { return static_cast<int>(m_items.count); }
    float GetContentHeight() const { return m_contentHeight; }
    // The ratio lines are built with: the last render's, else the current viewport's.
    float GetPixelsPerUnit() const;

private:
    void Replace();

    float m_contentHeight = 0.0f;
    float m_lineSpacing = kLineSpacing;
    // 0 until the first render.
    float m_pixelsPerUnit = 0.0f;
};

} // namespace Game
