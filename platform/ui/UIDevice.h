#pragma once

namespace Platform {

// The device's physical orientation and its change notification. Orientations: 0 unknown, 1 portrait,
// 2 upside down, 3 landscape left, 4 landscape right, 5 face up, 6 face down. Main thread only.
class UIDevice {
public:
    static constexpr const char* kOrientationDidChangeNotification =
        "UIDeviceOrientationDidChangeNotification";
    // The user-info key under which a device notification carries its orientation (the sender is the
    // device when it is present).
    static constexpr const char* kOrientationKey = "UIDeviceOrientation";

    static UIDevice& GetInstance();
    // Tests only: portrait, not generating.
    static void ResetInstance();

    long GetOrientation() const { return m_orientation; }
    // Stores the orientation and, while someone asked for notifications, posts the change notification.
    void SetOrientation(long orientation);
    void BeginGeneratingDeviceOrientationNotifications() { ++m_generating; }
    void EndGeneratingDeviceOrientationNotifications() {
        if (m_generating > 0) {
            --m_generating;
        }
    }
    int GetGeneratingCount() const { return m_generating; }

private:
    UIDevice() = default;
    long m_orientation = 1;
    int m_generating = 0;
};

} // namespace Platform
