#pragma once

#include <functional>
#include <string>

// Device identity and the SDK's alerts. Alerts go through a presenter, by default the platform's native
// alert; tests install a driver that records them and presses their button.
class CommonUtility {
public:
    using AlertPresenter = std::function<void(const std::string& title, const std::string& message,
                                              const std::string& button, std::function<void()> completion)>;

    // An empty presenter restores the native alert.
    static void SetAlertPresenter(AlertPresenter presenter);
    static void showAlert(const std::string& title, const std::string& message, const std::string& button,
                          std::function<void()> completion = {});
    // The keychain sharing that holds the device identifiers works (owner-only files here).
    static bool checkGUIDService() { return true; }
};
