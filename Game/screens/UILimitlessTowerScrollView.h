#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The limitless tower's floor list (layout type name "Limitless ScrollView"). Entry 1 is the top floor;
// the selected entry tells the tower screen which floor to show.
class UILimitlessTowerScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Limitless ScrollView";

    UILimitlessTowerScrollView() = default;
    UILimitlessTowerScrollView(const UILimitlessTowerScrollView&) = default;
    UILimitlessTowerScrollView& operator=(const UILimitlessTowerScrollView&) = default;
    ~UILimitlessTowerScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // The number of the selected entry, 0 when nothing is selected.
    int GetSelectedFloor() const { return m_selectedFloor; }
    // Negative numbers select nothing.
    void SetSelectedFloor(int entry) { m_selectedFloor = entry > 0 ? entry : 0; }

private:
    int m_selectedFloor = 0;
};

} // namespace Game
