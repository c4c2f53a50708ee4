/*
 * Takes over the presentation hook given, replacing the one held before.
 */
#include "platform/ui/UIViewController.h"

namespace Platform {

void UIViewController::setPresentationHook(PresentationHook hook) {
    m_presentationHook = std::move(hook);
}

} // namespace Platform
