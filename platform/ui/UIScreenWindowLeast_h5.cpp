/*
 * Takes over the caller's callback, replacing whichever one was held before.
 */
#include "platform/ui/UIScreenWindow.h"

namespace Platform {

void UIScreenWindow::SetPaintListener(std::function<void()> listener) {
    m_paintListener = std::move(listener);
}

} // namespace Platform
