#pragma once

// Small device queries of the web view.
class DeviceUtils {
public:
    // The status bar's thickness: its frame's width in a landscape orientation (3 or 4), else its height.
    static double getStatusBarHeight();
    // What the system reports (the shell sets it; tests too).
    static void SetStatusBar(int orientation, double frameWidth, double frameHeight);
    // Tests only: portrait, a 20-point bar.
    static void ResetInstance();
};
