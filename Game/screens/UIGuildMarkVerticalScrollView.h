#pragma once

#include "engine/core/Rectangle.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>

namespace Game {

// The guild mark picker: the 48 guild marks four to a row ("guild_mark1".."guild_mark4" of a copied row),
// the picked one highlighted. A mark's button emits "Set guild icon target." with the mark, which stores
// the pick in the game manager and refreshes the open views. The scroll bar "scroll_guildmark" shows while
// the list moves and fades after it stops.
class UIGuildMarkVerticalScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "GuildMark Vertical ScrollView";
    static constexpr int32_t kColumns = 4;
    static constexpr int kMarkCount = 48;
    static constexpr float kScrollBarShowTime = 0.6f;
    static constexpr float kScrollBarFadeTime = 0.3f;
    static constexpr float kMinThumbHeight = 0.4f;
    static constexpr int32_t kTapBudget = 20;
    static constexpr float kTapMaxSpeedX = 1.0f;

    UIGuildMarkVerticalScrollView() = default;
    UIGuildMarkVerticalScrollView(const UIGuildMarkVerticalScrollView&) = default;
    UIGuildMarkVerticalScrollView& operator=(const UIGuildMarkVerticalScrollView&) = default;
    ~UIGuildMarkVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override {}
    void UpdateContent() override { Refresh(false); }
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;

    // Finds the bar and thumb, fills the marks with a reset and hides the bar.
    void InitScrollBar();
    // Rebuilds the cells from the current pick (rows reused in place); with reset also back to the top
    // with the thumb sized anew.
    void Refresh(bool reset);
    bool IsScrollBarVisible() const;
    int GetRowCount() const { return static_cast<int>(m_items.count); }

    int32_t columns = kColumns;
    bool tapArmed = false;
    int32_t tapBudget = 0;
    Engine::PointerTo<UINode> scrollBar;
    Engine::PointerTo<UINode> thumb;
    float fadeTimer = 0;
    bool fading = false;
    Engine::Rectangle<float, true> track{};

private:
    void FillMarkCell(UINode& cell, int mark, int picked);
};

} // namespace Game
