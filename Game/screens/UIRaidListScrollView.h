#pragma once

#include "engine/ui/UIScrollView.h"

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
};

} // namespace Game
