/*
 * Tracks how the interface is turned and rotates a view to match. The constructor reads the
 * orientation and subscribes to device changes; each notification runs deviceOrientationChanged,
 * which reads it again. That only updates curOrientation: the view turns when
 * transformToCurrentOrientation is called.
 */
#include "sdk/platform/ZKRotationView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"

#include <cmath>

// Compares the (a, c) rows as vectors, so uniform scale cancels out. The result is unsigned: a
// quarter turn either way gives π/2.
double angleBetweenTransforms(const Platform::CGAffineTransform& t1, const Platform::CGAffineTransform& t2) {
    const double dot = t1.a * t2.a + t1.c * t2.c;
    const double n1 = std::sqrt(static_cast<float>(t1.a * t1.a + t1.c * t1.c));
    const double n2 = std::sqrt(static_cast<float>(t2.a * t2.a + t2.c * t2.c));
    return std::acos(static_cast<float>(dot / (n1 * n2)));
}

double angleForOrientation(long orientation) {
    constexpr double kPi = 3.14159265358979323846;
    switch (orientation) {
    case 2:
        return kPi;
    case 3:
        return kPi / 2.0;
    case 4:
        return -kPi / 2.0;
    default:
        return 0.0;
    }
}

ZKRotationView::ZKRotationView(const Platform::CGRect& frame) : Platform::UIView(frame) {
    curOrientation = Platform::UIApplication::GetInstance().GetScreenTurnOrientation();
    Platform::UIDevice::GetInstance().BeginGeneratingDeviceOrientationNotifications();
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, Platform::UIDevice::kOrientationDidChangeNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) {
            deviceOrientationChanged();
        });
}

ZKRotationView::~ZKRotationView() {
    // The callback holds a raw this, so it must be unregistered before the view is gone.
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    Platform::UIDevice::GetInstance().EndGeneratingDeviceOrientationNotifications();
}

void ZKRotationView::deviceOrientationChanged() {
    curOrientation = Platform::UIApplication::GetInstance().GetScreenTurnOrientation();
}

void ZKRotationView::transformToCurrentOrientation() {
    // Replaces the whole transform, so repeated calls don't add up.
    setTransform(Platform::CGAffineTransform::Rotation(angleForOrientation(curOrientation)));
}
