/*
 * Keeps one process-wide record of the status bar's frame and orientation, replaced as a whole by
 * the setter and read by the height query.
 */
#include "sdk/platform/WebView/DeviceUtils.h"

namespace {

struct DeviceStatusBar {
    int orientation = 1;
    double width = 0;
    double height = 20;
};

DeviceStatusBar& DeviceStatusBarState() {
    static DeviceStatusBar bar;
    return bar;
}

} // namespace

double DeviceUtils::getStatusBarHeight() {
    const DeviceStatusBar& bar = DeviceStatusBarState();
    // A landscape frame of 20 by 480 gives 20, its width.
    return bar.orientation == 3 || bar.orientation == 4 ? bar.width : bar.height;
}

void DeviceUtils::SetStatusBar(int orientation, double frameWidth, double frameHeight) {
    DeviceStatusBarState() = DeviceStatusBar{orientation, frameWidth, frameHeight};
}

void DeviceUtils::ResetInstance() {
    DeviceStatusBarState() = DeviceStatusBar{};
}
