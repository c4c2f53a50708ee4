/*
 * Holds the one device object and announces orientation changes while at least one Begin call is
 * outstanding.
 */
#include "platform/ui/UIDevice.h"

#include "platform/foundation/NotificationCenter.h"

#include <string>

namespace Platform {

UIDevice& UIDevice::GetInstance() {
    static UIDevice device;
    return device;
}

void UIDevice::ResetInstance() {
    GetInstance() = UIDevice();
}

void UIDevice::SetOrientation(long orientation) {
    // Stored before posting, so an observer that calls GetOrientation already reads the new value.
    m_orientation = orientation;
    if (m_generating > 0) {
        NotificationCenter::GetDefault().Post(kOrientationDidChangeNotification,
                                              {{kOrientationKey, std::to_string(orientation)}});
    }
}

} // namespace Platform
