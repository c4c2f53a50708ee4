#include "sdk/messenger_b/AppRegisterInfo.h"
#include "sdk/messenger_b/AppSettingItem.h"
#include "sdk/messenger_b/MoorloApiUtil.h"
#include "sdk/messenger_b/MvApiRegister.h"

#include "platform/foundation/BinaryPropertyList.h"
#include "platform/foundation/WallClock.h"

#include "tests/sdk/messenger_b/MessengerBTestSupport.h"

namespace {

using MessengerBTest::BytesOf;
using MessengerBTest::Fixture;
using Platform::Pasteboard;
using Platform::PlistValue;

class MvApiRegisterTest : public Fixture {
protected:
    static PlistValue Registry() {
        auto board = Pasteboard::WithName("moorlo_register", false);
        EXPECT_TRUE(board.has_value());
        auto registry = board ? MvApiRegister::getRegisterDictionary(*board) : std::nullopt;
        EXPECT_TRUE(registry.has_value());
        return registry.value_or(PlistValue::MakeDictionary());
    }
};

TEST_F(MvApiRegisterTest, EntryKeysTimesAndDescription) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    info.SetValue("CFBundleIdentifier", "com.quenmar.game");
    info.SetValue("CFBundleDisplayName", "");
    info.SetValue("CFBundleName", "Kelvarin");
    m_dir.Write("package/Icon@2x.png", "ICON2X");
    Platform::WallClock::SetTestTime(1000.9);
    ASSERT_TRUE(MvApiRegister::registerApp(std::string("wx1"), std::string(1024, 'd')));
    PlistValue entry = *Registry().Find("wx1");
    EXPECT_EQ(entry.Find("appID")->GetString(), "wx1");
    EXPECT_EQ(entry.Find("appIcon")->GetData(), "ICON2X");
    EXPECT_EQ(entry.Find("appIdentifier")->GetString(), "com.quenmar.game");
    EXPECT_EQ(entry.Find("appName")->GetString(), "Kelvarin");
    EXPECT_EQ(entry.Find("firstLaunchTime")->GetString(), "1000");
    EXPECT_EQ(entry.Find("laststLaunchTime")->GetString(), "1000");
    EXPECT_EQ(entry.Find("appDescriptionSDK")->GetString(), std::string(1024, 'd'));
    EXPECT_TRUE(Pasteboard::WithName("moorlo_register", false)->IsPersistent());

    info.SetValue("CFBundleDisplayName", "显示");
    Platform::WallClock::SetTestTime(5000000000.0); // cut to 32 bits
    ASSERT_TRUE(MvApiRegister::registerApp(std::string("wx1"), std::string(1025, 'd')));
    entry = *Registry().Find("wx1");
    EXPECT_EQ(entry.Find("firstLaunchTime")->GetString(), "1000");
    EXPECT_EQ(entry.Find("laststLaunchTime")->GetString(), std::to_string(5000000000ull & 0xFFFFFFFFu));
    EXPECT_EQ(entry.Find("appName")->GetString(), "显示");
    EXPECT_EQ(entry.Find("appDescriptionSDK"), nullptr);

    ASSERT_TRUE(MvApiRegister::registerApp(std::string("wx1"), std::string("short")));
    ASSERT_TRUE(MvApiRegister::registerApp(std::string("wx1")));
    EXPECT_EQ(Registry().Find("wx1")->Find("appDescriptionSDK"), nullptr);
    ASSERT_TRUE(MvApiRegister::registerApp(std::string("wx1"), std::string("")));
    EXPECT_EQ(Registry().Find("wx1")->Find("appDescriptionSDK"), nullptr);
    EXPECT_FALSE(MvApiRegister::registerApp(std::nullopt));
}

TEST_F(MvApiRegisterTest, OtherHostsStayAndAnUnreadableRegistryIsReplaced) {
    ASSERT_TRUE(MvApiRegister::registerApp(std::string("first")));
    ASSERT_TRUE(MvApiRegister::registerApp(std::string("second")));
    EXPECT_EQ(Registry().Size(), 2u);
    auto board = Pasteboard::WithName("moorlo_register", false);
    board->SetData(BytesOf("broken"), "content");
    EXPECT_FALSE(MvApiRegister::getRegisterDictionary(*board).has_value());
    EXPECT_EQ(board->GetData("content"), BytesOf("broken")); // reading leaves it
    ASSERT_TRUE(MvApiRegister::registerApp(std::string("second")));
    const PlistValue registry = Registry();
    EXPECT_EQ(registry.Size(), 1u);
    EXPECT_NE(registry.Find("second"), nullptr);
}

TEST_F(MvApiRegisterTest, IconChoice) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    const struct {
        const char* name;
        const char* iconFiles; // CFBundleIconFiles, nullptr for none
        const char* iconFile;  // CFBundleIconFile, nullptr for none
        double scale;
        const char* expected;
    } rows[] = {
        {"one plain name on 2x", "Icon.png", nullptr, 2.0, "Icon.png"},
        {"2x name on 2x", "Icon.png, Icon@2x.png", nullptr, 2.0, "Icon@2x.png"},
        {"plain name on 1x", "Icon@2x.png,Small.png", nullptr, 1.0, "Small.png"},
        {"no match takes the last", "A@2x.png,B@2x.png", nullptr, 1.0, "B@2x.png"},
        {"empty list", "", "Other.png", 1.0, "Icon.png"},
        {"single icon file", nullptr, "App.png", 2.0, "App.png"},
        {"nothing on 2x", nullptr, nullptr, 2.0, "Icon@2x.png"},
        {"nothing on 3x", nullptr, nullptr, 3.0, "Icon.png"},
    };
    for (const auto& row : rows) {
        Platform::AppInfo::ResetInstance();
        Platform::AppFolders::GetInstance().SetPackageFolder(m_dir.File("package"));
        MoorloApiUtil::ResetInstance();
        SetSystem("8.1", row.scale);
        if (row.iconFiles != nullptr) {
            info.SetValue("CFBundleIconFiles", row.iconFiles);
        }
        if (row.iconFile != nullptr) {
            info.SetValue("CFBundleIconFile", row.iconFile);
        }
        EXPECT_EQ(MvApiRegister::getIconString(), m_dir.File("package") + "/" + row.expected) << row.name;
    }
    // An unreadable icon falls back to "Icon.png"; without it no icon is sent.
    Platform::AppInfo::ResetInstance();
    info.SetValue("CFBundleIconFile", "Missing.png");
    EXPECT_EQ(MvApiRegister::buildAppDictionary("wx1", nullptr).Find("appIcon"), nullptr);
    m_dir.Write("package/Icon.png", "PLAIN");
    EXPECT_EQ(MvApiRegister::buildAppDictionary("wx1", nullptr).Find("appIcon")->GetData(), "PLAIN");
}

TEST_F(MvApiRegisterTest, RecordsArchiveUnderTheirKeys) {
    AppRegisterInfo info;
    EXPECT_FALSE(info.needUpdateInfo());
    EXPECT_FALSE(info.appName().has_value());
    info.setNeedUpdateWatermark(true);
    info.setAppAddedByUser(true);
    info.setLastUpdateIconTime(4000000000u);
    info.setAppInfoFlag(0xFFFFFFFFu);
    info.setRankWeight(9);
    info.setAppInfoVer(1ull << 40);
    info.setAppName(std::string("名字"));
    info.setAppID(std::string("wx1"));
    info.setAppInstallUrl(std::string("https://install"));
    info.setAppDownloadUrlMD5(std::string("md5"));
    EXPECT_EQ(info.description(), "{ name:名字 appid:wx1}");
    EXPECT_EQ(AppRegisterInfo().description(), "{ name:(null) appid:(null)}");

    const auto bytes = Platform::KeyedArchiver::ArchivedData(info);
    const auto top = Platform::BinaryPropertyList::Read(bytes);
    ASSERT_TRUE(top.has_value());
    ASSERT_NE(top->Find("$objects"), nullptr);
    ASSERT_GE(top->Find("$objects")->GetArray().size(), 2u);
    const PlistValue& object = top->Find("$objects")->GetArray()[1];
    for (const char* key : {"needUpdateWaterMark", "added", "appurl", "lastUpdateIconTime", "appinfoflag",
                            "appInfoVer", "appdownloadurlmd5", "appName", "appID"}) {
        EXPECT_NE(object.Find(key), nullptr) << key;
    }
    EXPECT_EQ(object.Find("rankWeight"), nullptr);

    Platform::KeyedClassMap classes;
    classes.Add(AppRegisterInfo::kArchiveClassName, [] { return std::make_unique<AppRegisterInfo>(); });
    classes.Add(AppSettingItem::kArchiveClassName, [] { return std::make_unique<AppSettingItem>(); });
    auto back = Platform::KeyedUnarchiver::UnarchiveObject(bytes.data(), bytes.size(), classes);
    auto* read = dynamic_cast<AppRegisterInfo*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->needUpdateWatermark());
    EXPECT_TRUE(read->appAddedByUser());
    EXPECT_EQ(read->lastUpdateIconTime(), 4000000000u);
    EXPECT_EQ(read->appInfoFlag(), 0xFFFFFFFFu);
    EXPECT_EQ(read->appInfoVer(), 1ull << 40);
    EXPECT_EQ(read->rankWeight(), 0u);
    EXPECT_EQ(read->appName(), "名字");
    EXPECT_EQ(read->appInstallUrl(), "https://install");
    EXPECT_FALSE(read->appDescription().has_value());

    AppSettingItem item;
    item.setAppID(std::string("wx1"));
    item.setOpenID(std::string("o"));
    item.setFlag(7);
    item.setAppAddedByUser(true);
    const auto itemBytes = Platform::KeyedArchiver::ArchivedData(item);
    auto itemBack = Platform::KeyedUnarchiver::UnarchiveObject(itemBytes.data(), itemBytes.size(), classes);
    auto* readItem = dynamic_cast<AppSettingItem*>(itemBack.get());
    ASSERT_NE(readItem, nullptr);
    EXPECT_EQ(readItem->appID(), "wx1");
    EXPECT_EQ(readItem->openID(), "o");
    EXPECT_EQ(readItem->flag(), 7u);
    EXPECT_TRUE(readItem->appAddedByUser());
}

} // namespace
