/*
 * Makes a window key and tests for it through UIApplication, which holds that state.
 */
#include "platform/ui/kit/UIWindow.h"

#include "platform/ui/kit/UIApplication.h"

namespace Platform::Kit {

void UIWindow::MakeKeyAndVisible() {
    SetHidden(false);
    // A shared_ptr must already own the window here.
    UIApplication::GetInstance().SetKeyWindow(std::static_pointer_cast<UIWindow>(shared_from_this()));
}

bool UIWindow::IsKeyWindow() const {
    return UIApplication::GetInstance().GetKeyWindow().get() == this;
}

} // namespace Platform::Kit
