#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>

class GCHero;

namespace Game {

// A hero's card: it stands for one hero of the pool by uid. Layout type name "Hero Card".
class UIHeroCard : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card";

    UIHeroCard() = default;
    UIHeroCard(const UIHeroCard&) = default;
    UIHeroCard& operator=(const UIHeroCard&) = default;
    ~UIHeroCard() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    // A plain card asks for its content; derived cards fill themselves.
    void OnUINodeLoaded() override;
    void UpdateContent() override;

    // Stores the uid (0: no hero).
    virtual void SetHeroUID(uint64_t uid);
    // The pool's hero of the uid; null for 0 or a hero no longer held.
    virtual GCHero* GetHero();

    uint64_t heroUID = 0;

    // Long-press selection: with longPressEnabled a press held 501 ms shows "card_select" and makes this
    // card the game manager's selected card; a touch-down or lift hides the mark and clears the selection.
    static constexpr uint32_t kLongPressMs = 501;
    static constexpr int32_t kPressMoveBudget = 20;
    void Update(double dt, double time) override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    uint8_t pressActive = 0;
    int32_t pressMoveBudget = 0;
    uint8_t longPressEnabled = 0;
    uint32_t pressTime = 0;
    Engine::PointerTo<UINode> cardSelectNode;
};

} // namespace Game
