/*
 * Holds the interface and the data of a single shared object, reached through sharedInstance,
 * whose calls follow the application's life: installing, resuming, going to the background, and
 * the answer to the start query. Two locks serve it, a recursive one that callers may borrow
 * through GetLock and a plain one beside the data members. Flags that inline readers return
 * without a lock are atomic. The strategies are held by shared pointer, so a reader that has taken
 * a copy keeps its object alive when another one is set.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// Forward declarations are enough here because the header names these types only inside
// shared_ptr; code that creates or reads such an object needs the full definition.
class FyxCrashStrategy;
class FyxLocalStrategy;
class FyxSummaryInfo;
class FyxUserInfoPackage;
class FyxPayloadObject;

// The running state of the crash-report SDK: capture on and off, the start work, the application's
// foreground and background, the strategies in force, the summaries of use and the daily timer.
class FyxCrashModule {
public:
    static constexpr int32_t kModuleKey = 3;
    static constexpr int32_t kAttachCmdKey = 110;
    // In seconds, unlike the two limits below, which are in milliseconds.
    static constexpr double kStartQueryDelaySeconds = 2.0;
    static constexpr int64_t kResumeGapMs = 1000;
    // Eight hours: 8 * 3600 * 1000 = 28800000.
    static constexpr int64_t kUserInfoAgeLimitMs = 28800000;
    static constexpr int32_t kSummaryThreshold = 10;
    // The application's notifications the module observes.
    static constexpr const char* kWillEnterForegroundNotification =
        "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* kDidEnterBackgroundNotification =
        "UIApplicationDidEnterBackgroundNotification";

    static FyxCrashModule& sharedInstance();
    static void ResetInstance();

    int32_t moduleKey() const { return kModuleKey; }
    bool isEnabled();
    bool enableModule();
    void disableModule();
    bool checkAndEnable();
    static bool installHandler();
    static void uninstallHandler();
    void registObserver();
    void unregistObserver();
    void appResumed();
    void appEnterBackground();
    bool propInited();
    void initCrashProperties();
    bool fetchCrashStrategyFormDB();
    void appFYXStarted();
    void appFYXResumed();
    void appFYXEnterBack();
    void initDailySummaryInfoTimer();
    void closeDailySummaryInfodTimer();
    void insertDailySummaryInfo();
    void insertUserChangeSm();
    std::shared_ptr<FyxSummaryInfo> creatSummaryInfo(int32_t startType, int64_t time);
    void checkAndUploadUserInfo(int64_t time);
    std::shared_ptr<FyxUserInfoPackage> getStartQueryAttachData();
    int32_t getStartQueryAttachDataCmdKey() const { return kAttachCmdKey; }
    bool setStartQueryResult(bool success, const std::shared_ptr<FyxPayloadObject>& data);

    bool userEnabled();
    void setUserEnabled(bool value);
    std::string uploadUrl();
    void setUploadUrl(const std::string& url);
    std::shared_ptr<FyxLocalStrategy> localStrategy();
    void setLocalStrategy(std::shared_ptr<FyxLocalStrategy> strategy);
    std::shared_ptr<FyxCrashStrategy> strategy();
    void setStrategy(std::shared_ptr<FyxCrashStrategy> strategy);
    bool userSummaryEnabled();
    void setUserSummaryEnabled(bool value);
    bool hasLocalDB();
    void setHasLocalDB(bool value);
    bool hasSyncServer();
    void setHasSyncServer(bool value);

    // Returned by reference, so a caller can hold it across several calls; being recursive, it
    // lets the thread that holds it lock it again without a deadlock.
    std::recursive_mutex& GetLock() { return m_lock; }
    // What tests read back: the start work ran; the started flag; the daily timer's delay (0: none).
    bool StartWorkDone() const { return m_startWorkDone; }
    bool Started() const { return m_started; }
    double DailyTimerDelay();
    // The delay of the daily timer armed at `now` (seconds since 1970) with random value `r`.
    static double DailyDelayFor(double now, uint32_t r);

private:
    FyxCrashModule();
    void StartWork();
    void AddObservers();

    std::recursive_mutex m_lock;
    // Not recursive: a thread that holds it must not call anything that locks it again.
    std::mutex m_fieldLock;
    bool m_enabled = false;
    // Atomic, as is the flag below, because StartWorkDone and Started read them with no lock held.
    std::atomic<bool> m_startWorkDone{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_propertiesFilled{false};
    int64_t m_lastForeground = 0;
    bool m_observing = false;
    uint64_t m_dailyTimer = 0;
    uint64_t m_dailyGeneration = 0;
    double m_dailyDelay = 0.0;

    bool m_userEnabled = true;
    std::string m_uploadUrl;
    std::shared_ptr<FyxLocalStrategy> m_localStrategy;
    std::shared_ptr<FyxCrashStrategy> m_strategy;
    bool m_userSummaryEnabled = true;
    bool m_hasLocalDB = false;
    bool m_hasSyncServer = false;
};
