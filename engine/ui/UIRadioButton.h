#pragma once

#include "engine/ui/UICheckbox.h"

namespace Game {

// A check box that, when clicked, becomes checked and unchecks the radio buttons among its node's direct
// siblings. A checked one cannot be held, so clicking it does nothing. Its look children always span its
// width, and a radio saved checked loads with its look already swapped. With the action "Text Color
// Change." it colours the node named by its first action line from the second (checked) or third line.
class UIRadioButton : public UICheckbox {
public:
    static constexpr const char* kTextColorAction = "Text Color Change.";

    UIRadioButton() = default;
    UIRadioButton(const UIRadioButton&) = default;
    UIRadioButton& operator=(const UIRadioButton&) = default;
    ~UIRadioButton() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnTransformChanged(bool sizeChanged, bool keepCaches) override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    void SetPressed(bool pressed) override;
    void OnClick() override;
    void SetChecked(bool checked) override;

    // Checks this one and unchecks the sibling radio buttons, without a touch.
    void Select();
    // Runs the node's action at once (no task, sound or click lock), then selects.
    void SelectAndTrigger();
    void ApplyTextColor();

private:
    // Set while SelectAndTrigger runs the node's action, so an action that selects this radio again does
    // not run itself without end.
    uint8_t m_triggering = 0;
};

} // namespace Game
