#pragma once

#include "Game/plays/BaseGamePlay.h"

#include <cstdint>

namespace Game {

// Play type 12, the title: the boot scene, the brand animation and the boot sequence as a per-frame state
// machine (version file, platform login, server connection and information, update offer, title screen).
// Every waiting step has a time limit after which the server-request popup asks the player to retry.
class MainPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 12;

    enum State : uint32_t {
        kStart = 0,
        kVersionFile = 1,
        kVersionFileFailed = 2,
        kStartPlatformLogin = 3,
        kPlatformLogin = 4,
        kPlatformDataFailed = 5,
        kConnect = 6,
        kConnecting = 7,
        kServerInfo = 8,
        kConnectionFailed = 9,
        kAppUpdateCheck = 10,
        kReady = 11,
        kTitle = 12,
        kDone = 13,
        kUpdateDialog = 14,
    };
    // Strict limits of the waiting steps, in seconds.
    static constexpr float kStepTimeout = 5.0f;
    static constexpr float kNoAttemptTimeout = 3.0f;
    // The pause after a failed version-file check, before the next frame tries again.
    static constexpr unsigned int kDefaultVersionRetryPauseMs = 100;
    // Tests that leave the title at its version check while they run frames set 0: each frame then tries
    // again at once instead of waiting in real time.
    static void SetVersionRetryPauseMs(unsigned int milliseconds);

    MainPlay() : BaseGamePlay(kType) {}
    ~MainPlay() override;

    const char* GetTypeName() const override { return "MainPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void OnPlayModuleLoaded() override;

    // The "later" button of the recommended-update dialog: back to the title once the update is only
    // recommended.
    void OnUpdateRecommendCancelled();
    // The platform's user data (1) or friend list (2) failed: the popup, then the platform login again.
    void OnPlatformDataFailed(int kind);

    uint32_t GetState() const { return state; }
    float GetStepTimer() const { return stepTimer; }
    bool IsVersionKnown() const { return versionKnown != 0; }

    // Set while the server-request popup waits for the player's retry; the retry button clears it.
    uint8_t serverRequestWait = 0;
    float stepTimer = 0;
    uint32_t state = kStart;
    uint8_t versionKnown = 0;

private:
    void ResetOwnFields();
    void CheckVersionFile();
    void WaitConnection();
    void WaitServerInfo();
    void CheckAppUpdate();
    void ShowTitle();
    void OpenServerRequestPopup();
};

} // namespace Game
