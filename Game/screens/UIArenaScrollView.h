#pragma once

#include "engine/ui/UIScrollView.h"

#include <cstdint>

namespace Game {

// The arena ranking list under "arena_season" and "arena_friend"; its rows come with its screen.
class UIArenaScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Arena ScrollView";

    UIArenaScrollView() = default;
    UIArenaScrollView(const UIArenaScrollView&) = default;
    UIArenaScrollView& operator=(const UIArenaScrollView&) = default;
    ~UIArenaScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Rebuilds the rows from the arena state, back at the first row when asked.
    void RebuildRows(bool resetScroll);
    int GetRebuildCount() const { return m_rebuilds; }
    bool WasScrollReset() const { return m_scrollReset != 0; }

private:
    int m_rebuilds = 0;
    uint8_t m_scrollReset = 0;
};

} // namespace Game
