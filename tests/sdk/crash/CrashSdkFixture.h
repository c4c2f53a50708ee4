#pragma once

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/keychain/Keychain.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// A Documents folder, a keychain folder and the app's Info values of their own, with the zone pinned.
// Restart() brings the crash SDK back to the state a new process finds, over the same files.
class CrashSdkFixture : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "CST-8", 1);
        tzset();
        Configure();
    }
    void TearDown() override {
        unsetenv("TZ");
        tzset();
    }

    void Configure() {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue(Platform::AppInfo::kIdentifierKey, "com.quenmar.kvr");
        info.SetValue(Platform::AppInfo::kShortVersionKey, "2.1.0");
        info.SetValue(Platform::AppInfo::kBuildVersionKey, "2103");
        info.SetValue("com.quenmar.kvr.uuid", "build-uuid-1");
        info.SetValue(Platform::AppInfo::kSystemVersionKey, "8.1.2");
    }

    // The next process: every singleton made anew over the same files.
    void Restart() {
        TestSupport::ResetProcessState();
        Configure();
    }

    TestSupport::TempDir m_dir;
};
