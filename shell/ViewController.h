#pragma once

#include "sdk/platform/ZKRecords.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Quenmar::Corra::IAP {
struct RZCorraRequestRecord;
}

namespace Platform {
class UIScreenPresenter;
class UIViewController;
} // namespace Platform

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
    bool IsPurchasing() const { return m_purchasing; }
    void SetVersion();
    void SetPush();
    // Makes sure the platform SDK's facade exists.
    void RefreshZelkitToken();
    void PushSystemMessage(const char* key, const char* subkey, const char* value);
    void PushSystemMessageManyValue(const char* key, const char* subkey, std::vector<std::string> values);
    // An alert with the localised "ok" (the key itself without a translation), shown on a later turn of the
    // main queue; its button only closes it.
    void PrintLogAndShowAlertWithTitle(const std::string& title, const std::string& message);
    void PrintLogAndShowAlertWithMessage(const std::string& message);
    void DidReceiveMemoryWarning();
    void HideStatusBar();
    bool PrefersStatusBarHidden() const { return true; }
    // The first-run copy of the shipped resources into the Caches folder.
    void BootstrapResources();
    // Whether a normalised path relative to the Caches folder names what the shell or its SDKs keep there:
    // what the first-run copy ships besides the resource folder, its markers, the platform SDK's log (and
    // its earlier copy) and picture cache. Any thread.
    static bool IsOwnCachesFile(const std::string& relativePath);

    // Platform login: the stored login, the three login kinds, the login callback and logout. Messages to the
    // game go out through PushSystemMessage.
    void InitZELKIT();
    // The stored login record, which the caller may drop.
    LoginRet ZelkitAuth();
    void VerifyLocalToken();
    void VerifiedToken();
    void OnLogin(const LoginRet& loginRet);
    void BeginLoginActivity();
    void BeginMainActivity() {}
    void BeforLogin();
    void AfterLogin();
    void InvokeLoginWithTarget();
    void LoginPelta();
    void LoginMoorlo();
    void LoginGuest();
    void LetUserLogin();
    void LetUserLoginGuest();
    void InvokeLogoutWithTarget();
    void InvokeUnregisterWithTarget() {}
    void InvokeUserApiWithTarget() {}
    void OnLoginExpiry(const Quenmar::Corra::IAP::RZCorraRequestRecord& record);
    // Builds the payment pf from the login pf, the app id, the open id, the level and the channel.
    void SetPlayerLevel(int level);
    // The notice thread's body, started at each start of the platform login.
    void SetZELKITNotice();
    // Kind 0: the kept notice list of the scene to the game; kind 1: the scrolling notice, hidden after
    // `scrollTime` seconds when that is above 0.
    void ShowZELKITNotice(int kind, const std::string& scene, float scrollTime);
    void HideScrollNotice();
    // Reads the alert notices of scenes "1", "2" and "39" and the scrolling ones of "38", and keeps nothing.
    void GetZELKITNotice();
    void CreateDefaultNotice(const NoticeInfo& /*notice*/) {}
    // Joins the notice threads (they end at once when told to stop).
    void StopNoticeThreads();

    // Profile, friend list and wake-up.
    // The game's periodic refresh: the profile step again.
    void RefreshOndriDataInVC();
    void ApiQueryMyInfo();
    void ApiQueryFriendsInfo();
    void SetMyRelationinfo(const RelationRet& relationRet);
    void PushSystemMessageUserData(const PersonInfo& person);
    void PushSystemMessageUserDataGuest();
    void OnWakeUpNotify(const WakeupRet& wakeupRet);
    void ShowDiffLogin();
    // Older messenger entries that send nothing.
    void SendOndriInviteMessage(const std::string& /*first*/, const std::string& /*second*/) {}
    void SendFameOndriMessage(const std::string& /*first*/, const std::string& /*second*/) {}
    void CreateEventPopup() {}

    // Payment glue: the session after each login, purchases and their outcomes.
    void InitCorra(const std::string& platformName);
    void SetCorraParams(const std::string& platformName);
    void SendMoneyCharage(const std::string& productId);
    void OnOrderSuccess(const char* /*billno*/, const Quenmar::Corra::IAP::RZCorraRequestRecord& /*record*/) {
    }
    void OnOrderFailure(const Quenmar::Corra::IAP::RZCorraRequestRecord& record, const char* message,
                        int32_t code);
    void OnIAPPaySuccess(const Quenmar::Corra::IAP::RZCorraRequestRecord& record);
    void OnIAPPayFailure(const Quenmar::Corra::IAP::RZCorraRequestRecord& record, const char* message,
                         int32_t code);
    // Answers under the observer's other spellings; nothing sends them.
    void OnOrderFinish(const char* /*billno*/, const Quenmar::Corra::IAP::RZCorraRequestRecord& /*record*/) {}
    void OnOrderFailue(const Quenmar::Corra::IAP::RZCorraRequestRecord& record, const char* message,
                       int32_t code);
    void OnIAPPayFinish(const Quenmar::Corra::IAP::RZCorraRequestRecord& record);
    void OnIAPPayFailue(const Quenmar::Corra::IAP::RZCorraRequestRecord& record, const char* message);
    void OnDistributeGoodsFailue(const Quenmar::Corra::IAP::RZCorraRequestRecord& /*record*/,
                                 const char* /*message*/, int32_t /*code*/) {}
    void OnGetProductInfoFailue(const Quenmar::Corra::IAP::RZCorraRequestRecord& record);
    // A share's result: the missing-messenger alerts, then the game is told.
    void OnShareNotify(const ShareRet& shareRet);
    // Stops the account-choice dialog's confirmation wait (tests and shutdown).
    void StopDiffLoginWait();

    // The native controller the payment screens are shown over.
    Platform::UIViewController* GetPlatformController() const { return m_platformController.get(); }
    // On the desktop, the window over the game in which what that controller presents shows and takes clicks.
    Platform::UIScreenPresenter* GetPaymentScreen() const { return m_paymentScreen.get(); }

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
    bool m_purchasing = false;
    std::shared_ptr<Platform::UIViewController> m_platformController;
    // Declared after the controller it watches, so it goes first.
    std::unique_ptr<Platform::UIScreenPresenter> m_paymentScreen;
    std::string m_userID;
    std::vector<std::thread> m_timerThreads;
    std::atomic<bool> m_stopTimers{false};
    void ClearNoticeLists();
    void StartNoticeThread();
    // False when the controller is stopping.
    bool WaitNoticeRetry();

    std::vector<std::thread> m_noticeThreads;
    std::thread m_diffLoginWait;
    // The alert notices of scenes "2" and "244", written by the notice thread.
    std::mutex m_noticeMutex;
    std::vector<NoticeInfo> m_alertNoticeListTwo;
    std::vector<NoticeInfo> m_alertNoticeListThree;
};

// The controller whose view loaded, or null.
ViewController* GetViewController();
// The build version without dots (1.4.2 gives 142): one value, which the controller's start and the game's
// version query both compute.
int GetAppVersion();
void SetAppVersion(int version);
// "1.0.12" gives 1012, "2" gives 2: every '.' removed, the leading digits read; 0 without any.
int ParseBuildVersion(const std::string& text);
MyObserver* GetMyObserver();
// Tests only: the controller's process-wide values back to their start.
void ResetViewControllerState();
// Free bytes as the game's free-space query reports them: units of 1000 bytes, at most 1,000,000.
uint32_t FreeSpaceUnits(uint64_t bytes);
// `text` cut to fit a buffer of `bufferSize` bytes with its terminating NUL, at a UTF-8 character boundary.
std::string FitText(std::string text, std::size_t bufferSize);
// The share texts of a tower record (kinds 0 and 1; empty for others) and of an honour gift.
std::string TowerRecordText(int kind, int floor);
std::string HeartText(const std::string& senderName);
// The invite's product icon, fetched off the main thread with a total time-out and a size cap; `done` gets
// its bytes (empty when the fetch fails, stalls or brings too much) on a later turn of the main queue.
void FetchInviteIcon(std::function<void(std::string icon)> done);
// Tests only: the bridges' own values (the computed version number) back to their start.
void ResetBridgeState();

} // namespace Shell
