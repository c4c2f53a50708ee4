#pragma once

#include "engine/ui/UIScrollView.h"

#include <cstdint>

namespace Game {

// The list of open raids. Layout type name "Raid List ScrollView"; its content arrives with its screen.
class UIRaidListScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Raid List ScrollView";

    UIRaidListScrollView() = default;
    UIRaidListScrollView(const UIRaidListScrollView&) = default;
    UIRaidListScrollView& operator=(const UIRaidListScrollView&) = default;
    ~UIRaidListScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // The raid model's in-place refresh: the five-second gate timer cleared and the rows rebuilt.
    void ClearRefreshTimer() { m_refreshTimerMs = 0; }
    void RebuildRows() { ++m_rebuilds; }
    uint32_t GetRefreshTimerMs() const { return m_refreshTimerMs; }
    int GetRebuildCount() const { return m_rebuilds; }
    // The selected raid row (-1: none).
    int32_t selectedEntry = -1;

private:
    uint32_t m_refreshTimerMs = 0;
    int m_rebuilds = 0;
};

} // namespace Game
