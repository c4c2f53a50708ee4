#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The mail (present) list.
class UIPostScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Post ScrollView";

    UIPostScrollView() = default;
    UIPostScrollView(const UIPostScrollView&) = default;
    UIPostScrollView& operator=(const UIPostScrollView&) = default;
    ~UIPostScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // "btn_receive_all" under the scene's UI root: its press effect follows `enabled`, its disabled flag
    // the opposite.
    void SetReceiveAllEnabled(bool enabled);
    // The selected row, counted from 1 (0: none).
    int32_t selectedPosition = 0;
};

} // namespace Game
