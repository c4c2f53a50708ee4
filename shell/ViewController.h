#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace Shell {

class GLView;
class MyObserver;

// The root view controller and the hub of the shell: it starts the shell and the game when its view loads,
// starts and stops the GL side as the view appears and disappears, turns pause, resume and the foreground
// into messages for the game, and posts every system message. Main thread only, but for the login timer
// threads it starts.
class ViewController {
public:
    ViewController();
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    void ViewDidLoad();
    void ViewWillAppear() {}
    // False when the GL side could not start.
    bool ViewDidAppear();
    void ViewDidDisappear();
    void ViewDidUnload();
    void ShowViewController();
    void OnPause();
    void OnResume();
    // Starts one login timer thread.
    void SetForeground();
    // The login-button wait and the owed share callback (the body of a timer thread).
    void SetLoginTimer();
    void SetIsPurchasing(bool purchasing);
    void SetVersion();
    void SetPush();
    void RefreshZelkitToken();
    void PushSystemMessage(const char* key, const char* subkey, const char* value);
    void PushSystemMessageManyValue(const char* key, const char* subkey, std::vector<std::string> values);
    // An alert with the localised "ok", shown on a later turn of the main queue.
    void PrintLogAndShowAlertWithTitle(const std::string& title, const std::string& message);
    void PrintLogAndShowAlertWithMessage(const std::string& message);
    void DidReceiveMemoryWarning();
    // The first-run copy of the shipped resources into the Caches folder.
    void BootstrapResources();

    GLView* GetGlView() const { return m_glView; }
    void SetGlView(GLView* view) { m_glView = view; }
    const std::string& GetUserID() const { return m_userID; }
    void SetUserID(const std::string& userID) { m_userID = userID; }

    // Joins the login timer threads (they end at once when told to stop).
    void StopLoginTimers();
    // Joins the login timer threads once they ended by themselves.
    void WaitForLoginTimers();

    uint8_t bProgressLogin = 0;
    uint8_t bLoginProcess = 0;

private:
    GLView* m_glView = nullptr;
    std::string m_userID;
    std::vector<std::thread> m_timerThreads;
    std::atomic<bool> m_stopTimers{false};
};

// The controller whose view loaded, or null.
ViewController* GetViewController();
// The build version without dots (1.4.2 gives 142).
int GetAppVersion();
// "1.0.12" gives 1012, "2" gives 2: every '.' removed, the leading digits read; 0 without any.
int ParseBuildVersion(const std::string& text);
MyObserver* GetMyObserver();
// Tests only: the controller's process-wide values back to their start.
void ResetViewControllerState();

} // namespace Shell
