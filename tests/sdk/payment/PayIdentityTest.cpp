#include "tests/sdk/payment/PaymentFixture.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/RZConfigManager.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <numbers>

namespace PaymentTest {
namespace {

class PayIdentityTest : public PaymentFixture {
public:
    static std::string Service() { return Platform::Keychain::GetInstance().GetServiceName(); }
    static int ItemCount(const std::string& tag, const std::string& group) {
        int count = 0;
        for (int i = 0; i < 5; ++i) {
            Platform::KeychainQuery query;
            query.accessGroup =
                group.empty() ? Platform::Keychain::GetInstance().GetApplicationGroup() : group;
            query.service = Service();
            query.account = Service() + "." + tag + "." + std::to_string(i);
            Platform::KeychainItem item;
            count +=
                Platform::Keychain::GetInstance().CopyMatching(query, &item) == Platform::Keychain::kSuccess;
        }
        return count;
    }
};

TEST_F(PayIdentityTest, IdentifiersAreFiveItemsWrittenOnceInTheirGroups) {
    // The flow controller wrote all three when it was made.
    const std::string shared = CommonUtility::sharedGroup();
    EXPECT_EQ(shared, std::string(Platform::Keychain::kDefaultSeedId) + ".com.quenmar.corra.keystoregroup");
    EXPECT_EQ(CommonUtility::bundleSeedID(), Platform::Keychain::kDefaultSeedId);
    struct Case {
        const char* tag;
        std::string group;
    };
    const Case cases[] = {{"ivd", ""}, {"did", shared}, {"app_did", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(ItemCount(c.tag, c.group), 5) << c.tag;
        EXPECT_EQ(CommonUtility::readUID(Service(), c.tag, c.group).size(), 36u) << c.tag;
    }
    EXPECT_EQ(CommonUtility::readUID(Service(), "ivd", ""), CommonUtility::vendorString().value());
    const std::string did = CommonUtility::readUID(Service(), "did", shared);
    CommonUtility::registerUid();
    EXPECT_EQ(CommonUtility::readUID(Service(), "did", shared), did);
    // A reader that finds fewer than five pieces has no identifier.
    Platform::KeychainQuery last;
    last.accessGroup = shared;
    last.service = Service();
    last.account = Service() + ".did.4";
    ASSERT_EQ(Platform::Keychain::GetInstance().Delete(last), Platform::Keychain::kSuccess);
    EXPECT_EQ(CommonUtility::readUID(Service(), "did", shared), "");
    // The keychain's files are the owner's only.
    struct stat folder {};
    ASSERT_EQ(stat(dir.File("keychain").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    struct stat vendorFile {};
    ASSERT_EQ(stat(dir.File(".identifierForVendor").c_str(), &vendorFile), 0);
    EXPECT_EQ(vendorFile.st_mode & 0777, 0600u);
}

TEST_F(PayIdentityTest, TheVendorIdentifierIsWrittenThroughTheAtomicWriterOnly) {
    // A file left or planted where a fixed temporary name would go is never written through.
    const std::string vendor = dir.File(".identifierForVendor");
    const std::string victim = dir.File("victim.txt");
    { std::ofstream(victim) << "keep"; }
    std::filesystem::remove(vendor);
    std::filesystem::create_symlink(victim, vendor + ".tmp");
    const std::string fresh = CommonUtility::vendorString().value_or("");
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_EQ(TestSupport::TempDir::Read(victim), "keep");
    EXPECT_EQ(TestSupport::TempDir::Read(vendor), fresh);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(vendor)));
    EXPECT_EQ(CommonUtility::vendorString().value_or(""), fresh);
}

TEST_F(PayIdentityTest, TheSharingCheckFailsOnlyForAWorkingGroupWithoutTheIdentifier) {
    EXPECT_TRUE(CommonUtility::checkGUIDService());
    Platform::KeychainQuery did;
    did.accessGroup = CommonUtility::sharedGroup();
    did.service = Service();
    ASSERT_EQ(Platform::Keychain::GetInstance().Delete(did), Platform::Keychain::kSuccess);
    EXPECT_FALSE(CommonUtility::checkGUIDService());

    // Broken sharing stops a test-environment purchase with its alert.
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(Settle());
    Purchase();
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().message, "请参阅文档正确设置KeyChain的共享属性");
    ASSERT_TRUE(alerts.Press());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(peer.Count("pay_get_config"), 0);

    // A store that cannot be opened (its folder below a regular file, which even root cannot use) writes
    // nothing and counts as working.
    const std::string blocker = dir.Write("blocker", "file");
    Platform::Keychain::GetInstance().SetStoreFolder(blocker + "/keychain");
    CommonUtility::registerAppUid();
    EXPECT_EQ(CommonUtility::readUID(Service(), "app_did", ""), "");
    EXPECT_TRUE(CommonUtility::checkGUIDService());
}

TEST_F(PayIdentityTest, DeviceFactsAndHelpers) {
    struct Md5 {
        const char* text;
        const char* digest;
    };
    const Md5 vectors[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Md5& v : vectors) {
        EXPECT_EQ(CommonUtility::md5(v.text), v.digest) << v.text;
    }
    EXPECT_EQ(CommonUtility::md5(std::string("abc\0def", 7)), "900150983CD24FB0D6963F7D28E17F72");

    Platform::ScreenFacts::GetInstance().SetBounds(375.0, 667.0);
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.0");
    const Platform::CGSize portrait = CommonUtility::getSizeRatio(1);
    EXPECT_DOUBLE_EQ(portrait.width, 1.171875);
    EXPECT_NEAR(portrait.height, 1.3895833, 1e-6);
    EXPECT_DOUBLE_EQ(CommonUtility::getSizeRatio(3).width, 375.0 / 480.0);
    Platform::ScreenFacts::GetInstance().SetSystemVersion("7.1");
    EXPECT_DOUBLE_EQ(CommonUtility::getSizeRatio(3).width, 667.0 / 480.0);
    EXPECT_EQ(CommonUtility::getSizeDiff(4).width, 667.0 - 480.0);
    EXPECT_DOUBLE_EQ(CommonUtility::rotateAngleFromOrientation(3, 4), std::numbers::pi);
    EXPECT_DOUBLE_EQ(CommonUtility::rotateAngleFromOrientation(0, 4), 0.0);
    EXPECT_NEAR(CommonUtility::transformForOrientation(4).GetAngle(), -std::numbers::pi / 2.0, 1e-12);

    EXPECT_EQ(CommonUtility::filePath("Cfg"), dir.File("RZCfgInfo.plist"));
    std::filesystem::create_directories(dir.File("Documents"));
    std::ofstream(dir.File("Documents/RZNewKeyInfo.plist")) << "old";
    CommonUtility::deleteOldCfgFiles();
    EXPECT_FALSE(std::ifstream(dir.File("Documents/RZNewKeyInfo.plist")).good());
    CommonUtility::registerUserAgent("Agent/1");
    EXPECT_EQ(Platform::UserDefaults::GetInstance().GetString("UserAgent").value_or(""), "Agent/1");
    EXPECT_EQ(Platform::UserDefaults::GetInstance().GetString("Other"), std::nullopt);
    EXPECT_FALSE(CommonUtility::platform().empty());
}

TEST_F(PayIdentityTest, OnlyTheNewestAlertsCompletionRunsAndAnEmptyButtonIsConfirm) {
    Platform::ScreenFacts::GetInstance().SetSystemVersion("7.0");
    std::vector<std::string> ran;
    CommonUtility::showAlert("first", "", "", [&] { ran.push_back("first"); });
    CommonUtility::showAlert("second", "", "OK", [&] { ran.push_back("second"); });
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].button, "确认");
    EXPECT_EQ(alerts.shown[1].button, "OK");
    ASSERT_TRUE(alerts.Press());
    ASSERT_TRUE(alerts.Press());
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(PayIdentityTest, TheReportLineHasItsEighteenPartsInOrder) {
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    session.OpenId = "open-1";
    session.OfferID = "offer";
    session.PfStr = "";
    session.SessionID = "sid";
    session.SessionType = "stype";
    session.productID = "p";
    session.amt = "";
    session.quantity = 2;
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    // Whole seconds, the fraction cut off.
    Platform::WallClock::SetTestTime(1700000123.9);
    struct Case {
        std::optional<std::string> source;
        std::optional<std::string> extension;
        std::string sourceText;
        std::string extensionText;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "0", "(null)"},
        {std::string(), std::string(), "", ""},
        {std::string("src"), std::string("ext"), "src", "ext"},
    };
    for (const Case& c : cases) {
        const int counter = RZConfigManager::sharedInstance().logCountIncredment() + 1;
        const std::string line = HttpClientHelper::reportLine("sdk.iap.pay", c.source, c.extension);
        const std::string head =
            "num = 1&record0=3=open-1|7=0|8=" + c.extensionText + "|20=" + c.sourceText +
            "|13=" + std::to_string(counter) +
            "|21=sdk.iap.pay|24=offer|26=(null)|31=iphone_v1.3.7a|42=" + CommonUtility::platform() +
            "-9.3|38=1700000123";
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        EXPECT_EQ(line.substr(head.size()), "|37=sid|43=stype|44=p|45=(null)|46=2");
    }
}

} // namespace
} // namespace PaymentTest
