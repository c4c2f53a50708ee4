#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>

namespace Game {

// The gacha draw screen. Layout type name "Gacha View"; its content arrives with its screen.
class UIViewGacha : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Gacha View";

    UIViewGacha() = default;
    UIViewGacha(const UIViewGacha&) = default;
    UIViewGacha& operator=(const UIViewGacha&) = default;
    ~UIViewGacha() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Set while a draw runs: the view shows the pending quest-clear popup when it goes.
    uint8_t questPopupPending = 0;

    // The draw mode of the result presentation: 1 the ten-draw, 2 the single draw (0 none chosen).
    int32_t kind = 0;
    // Starts the presentation of the user's gacha results.
    void SetupCards();
    // The gacha commands: the open-all effect over the cards still closed, and every card turned face up
    // at once (UIViewGachaOpenAll.cpp).
    void OpenAllEffect();
    void OpenAll();
};

} // namespace Game
