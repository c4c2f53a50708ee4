#pragma once

#include "engine/ui/UIView.h"

namespace Game {

// Groups child nodes: draws what the view base draws and passes every touch on to its children. It never
// clips them, whatever its layout said. A content node asks for its content.
class UIContainerView : public UIView {
public:
    UIContainerView() = default;
    UIContainerView(const UIContainerView&) = default;
    UIContainerView& operator=(const UIContainerView&) = default;
    ~UIContainerView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    bool IsMouseInputInside(const GameMouseInput& input) override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;

private:
    void RequestContent(bool afterLoad);
};

} // namespace Game
