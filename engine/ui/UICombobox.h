#pragma once

#include "engine/ui/UIView.h"

namespace Game {

// A view of the layouts with no behaviour of its own: it draws and declines input as the view base does.
class UICombobox : public UIView {
public:
    UICombobox() = default;
    UICombobox(const UICombobox&) = default;
    UICombobox& operator=(const UICombobox&) = default;
    ~UICombobox() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
};

} // namespace Game
