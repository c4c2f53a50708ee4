#pragma once

#include "engine/ui/UIView.h"

namespace Game {

// Shows its node's picture and takes the presses that land on it, so a picture in front hides the nodes
// behind it from touches; an input-disabled node lets them through. A content node asks for its content.
// The game's chat box and patch picture derive from it.
class UIImageView : public UIView {
public:
    UIImageView() = default;
    UIImageView(const UIImageView&) = default;
    UIImageView& operator=(const UIImageView&) = default;
    ~UIImageView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

private:
    void RequestContent(bool afterLoad);
};

} // namespace Game
