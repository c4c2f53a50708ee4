#pragma once

#include "engine/ui/UIButton.h"

namespace Game {

// A button that toggles its node's checked flag (bit 11) on every click, even under the click lock, so the
// action the click queued sees the new state. The checked look is made of the look children (those of the
// included layout's root, or the node's own): each change of the state flips their hidden flags. A
// disabled check box ignores touches.
class UICheckbox : public UIButton {
public:
    UICheckbox() = default;
    UICheckbox(const UICheckbox&) = default;
    UICheckbox& operator=(const UICheckbox&) = default;
    ~UICheckbox() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    void OnClick() override;

    // Writes the checked flag; on a change the look children swap, without telling their views.
    virtual void SetChecked(bool checked);
    void Toggle();
    bool IsChecked() const;

protected:
    // A content request whatever the node's content flag says.
    void RequestContentNow(bool afterLoad);
    // The included layout's root when the node includes one, else the node; null (reported) when the
    // included root is missing.
    UINode* GetLookParent(UINode& node) const;
    void FlipLook(UINode& node);
};

} // namespace Game
