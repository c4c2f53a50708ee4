#pragma once

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/keychain/Keychain.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every platform-SDK test runs in its own data folder: Documents, Caches, the user defaults and the
// keychain live in a temporary folder, the wall clock is set, and the messenger app ids are configured.
class PlatformSdkTest : public ::testing::Test {
protected:
    static constexpr double kNow = 1700000000.0;

    void SetUp() override {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::WallClock::SetTestTime(kNow);
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        auto& info = Platform::AppInfo::GetInstance();
        info.SetValue("PeltaAppID", "100200");
        info.SetValue("MWAppID", "mwa1b2");
        info.SetValue(Platform::AppInfo::kIdentifierKey, "com.example.game");
    }

    std::string LogText() const { return TestSupport::TempDir::Read(m_dir.File("zelkit.log")); }

    TestSupport::TempDir m_dir;
};

// Keeps every callback it receives.
class RecordingPlatformObserver : public ZKPlatformObserver {
public:
    void OnLoginNotify(LoginRet& ret) override { logins.push_back(ret); }
    void OnShareNotify(ShareRet& ret) override { shares.push_back(ret); }
    void OnWakeupNotify(WakeupRet& ret) override { wakeups.push_back(ret); }
    void OnRelationNotify(RelationRet& ret) override { relations.push_back(ret); }
    void OnLocationNotify(RelationRet& ret) override { locations.push_back(ret); }
    void OnLocationGotNotify(LocationRet& ret) override { locationsGot.push_back(ret); }
    void OnFeedbackNotify(int flag, const std::string& desc) override { feedback.emplace_back(flag, desc); }
    std::string OnCrashExtMessageNotify() override { return crashText; }

    std::vector<LoginRet> logins;
    std::vector<ShareRet> shares;
    std::vector<WakeupRet> wakeups;
    std::vector<RelationRet> relations;
    std::vector<RelationRet> locations;
    std::vector<LocationRet> locationsGot;
    std::vector<std::pair<int, std::string>> feedback;
    std::string crashText;
};
