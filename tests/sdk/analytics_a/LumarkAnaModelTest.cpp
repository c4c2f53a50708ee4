/*
 * Saves a device identity twice through LumarkBundleUtil and reads each value back from the
 * model's key store and through the crash SDK's password lookup. It then persists the store, drops
 * the model instance and asks a new one for the last value.
 */
#include "sdk/analytics_a/LumarkAnaModel.h"
#include "sdk/analytics_a/LumarkBundleUtil.h"

#include "platform/foundation/AppFolders.h"
#include "platform/keychain/Keychain.h"
#include "sdk/crash/FyxBundleUtil.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(LumarkAnaModelTest, TheDeviceIdentityGoesToTheStoreAndTheKeychainWhereTheCrashSdkReadsIt) {
    TestSupport::TempDir dir;
    Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.Path());
    Platform::Keychain::GetInstance().SetStoreFolder(dir.File("keychain"));
    LumarkBundleUtil::saveOstrel(nullptr);
    EXPECT_EQ(LumarkAnaModel::getDefault().getKey("ana_ostrel"), "");
    // Two different values are saved so that the second has to replace the first in both places,
    // not merely be added.
    for (const std::string value : {"first", "second"}) {
        LumarkBundleUtil::saveOstrel(&value);
        EXPECT_EQ(LumarkAnaModel::getDefault().getKey("ana_ostrel"), value);
        EXPECT_EQ(FyxBundleUtil::getPasswordForUsername("fyx.ostrel", "quenmar.mpelta.analytics", nullptr),
                  value);
    }
    ASSERT_TRUE(LumarkAnaModel::getDefault().persistAllKey());
    struct stat info {};
    ASSERT_EQ(stat(dir.File(".fyx.plist").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    LumarkAnaModel::ResetInstance();
    EXPECT_EQ(LumarkAnaModel::getDefault().getKey("ana_ostrel"), "second");
}

} // namespace
