#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A native alert: a title, a message, an optional cancel button and other buttons, shown as a non-modal GTK 3
// dialog. Button indices count the cancel button first (0) when there is one, then the other buttons in
// order. The completion runs once, on the main thread, with the pressed button's index, or the cancel index
// when the dialog is closed another way. Main thread only; the dialogs live while the GLib main context is
// iterated (IterateUIEvents, once a frame).
class Alert {
public:
    using Completion = std::function<void(int buttonIndex)>;

    Alert(std::string title, std::string message, std::string cancelButton,
          std::vector<std::string> otherButtons);
    ~Alert();
    Alert(const Alert&) = delete;
    Alert& operator=(const Alert&) = delete;

    // Shows the dialog. Without a display the alert is logged and completes at once with the cancel index.
    void Show(Completion completion);
    // -1 without a cancel button.
    int GetCancelButtonIndex() const { return m_cancelButton.empty() ? -1 : 0; }
    int GetButtonCount() const;
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetMessage() const { return m_message; }
    const std::string& GetCancelButtonTitle() const { return m_cancelButton; }
    bool IsVisible() const;

    // The button at `index` is pressed (through the dialog's own response, as a click gives it).
    void PressButton(int index);
    // The dialog is closed by the window manager (Escape or the close box).
    void Dismiss();

    // Every alert shown and not yet answered, oldest first.
    static std::vector<Alert*> GetVisibleAlerts();

    // The game window's place on the desktop (screen units): alerts show centred over it, and the ones up
    // move along when it moves or changes size. A size without area leaves the placing to the window
    // manager.
    static void SetHostFrame(int x, int y, int width, int height);
    // Where the dialog was put last (its top left corner on the desktop); false while the window manager
    // places it.
    bool GetPlacedPosition(int* x, int* y) const;

private:
    struct Dialog;
    void Complete(int index);
    // Centres the dialog over the host frame.
    void Place();

    std::string m_title;
    std::string m_message;
    std::string m_cancelButton;
    std::vector<std::string> m_otherButtons;
    Completion m_completion;
    std::unique_ptr<Dialog> m_dialog;
    bool m_completed = false;
};

// Starts GTK, on the game window's display server (DesktopDisplayServer), when a display answers; false
// (once logged) without one.
bool InitializeUIToolkit();
// One non-blocking turn of the GLib main context: dialogs draw and deliver their buttons.
void IterateUIEvents();

} // namespace Platform
