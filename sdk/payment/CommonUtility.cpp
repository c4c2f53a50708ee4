#include "sdk/payment/CommonUtility.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/keychain/Keychain.h"
#include "platform/log/Log.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "sdk/payment/RZCorraImageHelper.h"
#include "sdk/payment/RZGlobalInfoManager.h"

#include <tomcrypt.h>
// libtomcrypt defines a macro named byte, which other headers use as a name.
#undef byte

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

namespace {

constexpr const char* kPayUtilityTag = "RZCorra";

CommonUtility::AlertPresenter& PayAlertPresenter() {
    static CommonUtility::AlertPresenter presenter;
    return presenter;
}

std::unique_ptr<AlertViewDelegater>& PayAlertDelegater() {
    static std::unique_ptr<AlertViewDelegater> delegater;
    return delegater;
}

void PayPresentAlert(const std::string& title, const std::string& message, const std::string& button,
                     std::function<void()> onButton) {
    if (PayAlertPresenter()) {
        PayAlertPresenter()(title, message, button, std::move(onButton));
        return;
    }
    auto alert = std::make_shared<Platform::Alert>(title, message, button, std::vector<std::string>());
    alert->Show([alert, onButton](int) mutable {
        if (onButton) {
            onButton();
        }
        // The alert may not go inside its own completion.
        Platform::MainQueue::GetInstance().Post([alert] {});
        alert.reset();
    });
}

std::vector<std::string> PaySplitUuid(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('-', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::string PayItemAccount(const std::string& service, const std::string& tag, int index) {
    return service + "." + tag + "." + std::to_string(index);
}

std::string PayFailMac(const char* text) {
    Platform::Log(Platform::LogLevel::Warning, kPayUtilityTag, "Error: %s", text);
    return text;
}

} // namespace

void AlertViewDelegater::alertViewClickedButtonAtIndex(int /*buttonIndex*/) {
    std::function<void()> block = std::move(m_block);
    m_block = nullptr;
    if (block) {
        block();
    }
}

void CommonUtility::SetAlertPresenter(AlertPresenter presenter) {
    PayAlertPresenter() = std::move(presenter);
}

void CommonUtility::ResetInstance() {
    PayAlertPresenter() = nullptr;
    PayAlertDelegater().reset();
}

void CommonUtility::showAlert(const std::string& title, const std::string& message, const std::string& button,
                              std::function<void()> completion,
                              Platform::UIViewController* onViewController) {
    const std::string buttonTitle = button.empty() ? std::string("确认") : button;
    Platform::UIViewController* controller = onViewController;
    if (controller == nullptr) {
        controller = RZGlobalInfoManager::singleton().parentVc;
    }
    if (Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() >= 8.0 && controller != nullptr) {
        PayPresentAlert(title, message, buttonTitle, std::move(completion));
        return;
    }
    if (PayAlertDelegater() == nullptr) {
        PayAlertDelegater() = std::make_unique<AlertViewDelegater>();
    }
    PayAlertDelegater()->setBlock(std::move(completion));
    PayPresentAlert(title, message, buttonTitle, [] {
        if (PayAlertDelegater() != nullptr) {
            PayAlertDelegater()->alertViewClickedButtonAtIndex(0);
        }
    });
}

void CommonUtility::registerInitVid() {
    const std::optional<std::string> vendor = vendorString();
    if (vendor) {
        findService(Platform::Keychain::GetInstance().GetServiceName(), "ivd", *vendor, std::string());
    }
}

void CommonUtility::registerUid() {
    findService(Platform::Keychain::GetInstance().GetServiceName(), "did", createGUID(), sharedGroup());
}

void CommonUtility::registerAppUid() {
    findService(Platform::Keychain::GetInstance().GetServiceName(), "app_did", createGUID(), std::string());
}

void CommonUtility::findService(const std::string& service, const std::string& tag, const std::string& uuid,
                                const std::string& group) {
    if (service.empty() || uuid.empty() || tag.empty()) {
        return;
    }
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    if (keychain.CheckStore(group) != Platform::Keychain::kSuccess) {
        return;
    }
    Platform::KeychainQuery first;
    first.accessGroup = group.empty() ? keychain.GetApplicationGroup() : group;
    first.service = service;
    first.account = PayItemAccount(service, tag, 0);
    Platform::KeychainItem existing;
    if (keychain.CopyMatching(first, &existing) == Platform::Keychain::kSuccess && !existing.data.empty()) {
        return;
    }
    const std::vector<std::string> parts = PaySplitUuid(uuid);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            continue;
        }
        Platform::KeychainItem item;
        item.accessGroup = group;
        item.service = service;
        item.account = PayItemAccount(service, tag, static_cast<int>(i));
        item.data = parts[i];
        if (keychain.Add(item) == Platform::Keychain::kDuplicateItem) {
            Platform::KeychainQuery same;
            same.accessGroup = *first.accessGroup;
            same.service = service;
            same.account = item.account;
            Platform::KeychainChanges changes;
            changes.data = item.data;
            keychain.Update(same, changes);
        }
    }
}

std::string CommonUtility::readUID(const std::string& service, const std::string& tag,
                                   const std::string& group) {
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    if (keychain.CheckStore(group) != Platform::Keychain::kSuccess) {
        return std::string();
    }
    std::string joined;
    for (int i = 0; i < 5; ++i) {
        Platform::KeychainQuery query;
        query.accessGroup = group.empty() ? keychain.GetApplicationGroup() : group;
        query.service = service;
        query.account = PayItemAccount(service, tag, i);
        Platform::KeychainItem item;
        if (keychain.CopyMatching(query, &item) != Platform::Keychain::kSuccess || item.data.empty()) {
            return std::string();
        }
        joined += (i == 0 ? "" : "-") + item.data;
    }
    return joined;
}

std::string CommonUtility::sharedGroup() {
    return bundleSeedID() + "." + Platform::Keychain::GetInstance().GetSharedGroupName();
}

bool CommonUtility::checkGUIDService() {
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    const std::string group = sharedGroup();
    if (keychain.CheckStore(group) != Platform::Keychain::kSuccess) {
        return true;
    }
    const std::string service = keychain.GetServiceName();
    Platform::KeychainQuery query;
    query.accessGroup = group;
    query.service = service;
    query.account = PayItemAccount(service, "did", 0);
    Platform::KeychainItem item;
    const int status = keychain.CopyMatching(query, &item);
    if (status == Platform::Keychain::kSuccess && !item.data.empty()) {
        return true;
    }
    // A missing item is no error of the store.
    return status != Platform::Keychain::kSuccess && status != Platform::Keychain::kItemNotFound;
}

std::string CommonUtility::createGUID() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        int value = nibble(device);
        if (i == 12) {
            value = 4;
        } else if (i == 16) {
            value = 8 | (value & 3);
        }
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            text.push_back('-');
        }
        text.push_back(kDigits[value]);
    }
    return text;
}

std::string CommonUtility::bundleSeedID() {
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    Platform::KeychainQuery query;
    query.account = "bundleSeedID";
    query.service = "";
    Platform::KeychainItem item;
    int status = keychain.CopyMatching(query, &item);
    if (status == Platform::Keychain::kItemNotFound) {
        Platform::KeychainItem seed;
        seed.account = "bundleSeedID";
        status = keychain.Add(seed);
        if (status == Platform::Keychain::kSuccess) {
            status = keychain.CopyMatching(query, &item);
        }
    }
    if (status != Platform::Keychain::kSuccess) {
        return std::string();
    }
    return item.accessGroup.substr(0, item.accessGroup.find('.'));
}

std::optional<std::string> CommonUtility::vendorString() {
    if (Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() < 6.0) {
        return std::nullopt;
    }
    const std::string path = Platform::AppFolders::GetInstance().GetLibraryFolder() + "/" + kVendorIdFileName;
    std::ifstream in(path);
    std::string stored;
    if (in && std::getline(in, stored) && stored.size() == 36) {
        return stored;
    }
    const std::string fresh = createGUID();
    // Owner-only, and whole on disk or not there at all.
    Platform::WriteFileAtomically(path, fresh);
    return fresh;
}

std::string CommonUtility::platform() {
    utsname name{};
    if (uname(&name) != 0) {
        return std::string();
    }
    return name.machine;
}

std::string CommonUtility::getMacAddress() {
    static const char* const kInterface = "en0";
    if (if_nametoindex(kInterface) == 0) {
        return PayFailMac("if_nametoindex failure");
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return PayFailMac("sysctl mgmtInfoBase failure");
    }
    const sockaddr_ll* link = nullptr;
    bool named = false;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr || std::string(entry->ifa_name) != kInterface) {
            continue;
        }
        named = true;
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_PACKET) {
            link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            break;
        }
    }
    if (!named) {
        freeifaddrs(list);
        return PayFailMac("buffer allocation failure");
    }
    if (link == nullptr || link->sll_halen < 6) {
        freeifaddrs(list);
        return PayFailMac("sysctl msgBuffer failure");
    }
    char text[18];
    std::snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", link->sll_addr[0], link->sll_addr[1],
                  link->sll_addr[2], link->sll_addr[3], link->sll_addr[4], link->sll_addr[5]);
    freeifaddrs(list);
    return text;
}

bool CommonUtility::isPeltaInstalled() {
    return Platform::AppUrl::GetInstance().CanOpen("mpelta://test");
}

bool CommonUtility::isMoorloInstalled() {
    return Platform::AppUrl::GetInstance().CanOpen("moorvin://test");
}

std::string CommonUtility::md5(const std::string& text) {
    const std::size_t length = text.find('\0') == std::string::npos ? text.size() : text.find('\0');
    hash_state state;
    md5_init(&state);
    md5_process(&state, reinterpret_cast<const unsigned char*>(text.data()),
                static_cast<unsigned long>(length));
    unsigned char digest[16];
    md5_done(&state, digest);
    std::string hex;
    char pair[3];
    for (const unsigned char byte : digest) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    return hex;
}

std::string CommonUtility::filePath(const std::string& name) {
    return Platform::AppFolders::GetInstance().GetLibraryFolder() + "/RZ" + name + "Info.plist";
}

void CommonUtility::deleteOldCfgFiles() {
    const std::string documents = Platform::AppFolders::GetInstance().GetDocumentsFolder();
    std::error_code error;
    for (const char* name : {"Cfg", "NewKey"}) {
        std::filesystem::remove(documents + "/RZ" + name + "Info.plist", error);
    }
}

void CommonUtility::registerUserAgent(const std::string& userAgent) {
    if (!userAgent.empty()) {
        Platform::UserDefaults::GetInstance().RegisterDefault("UserAgent", userAgent);
    }
}

std::string CommonUtility::frameworkBundle() {
    return Platform::AppFolders::GetInstance().GetPackageFolder() + "/" + kBundleName;
}

std::shared_ptr<const Platform::UIImage> CommonUtility::imageNamed(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) {
        return nullptr;
    }
    std::ifstream in(frameworkBundle() + "/" + name + ".png", std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    std::optional<Platform::UIImage> image =
        Platform::UIImage::FromData(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    if (!image) {
        return nullptr;
    }
    return std::make_shared<const Platform::UIImage>(std::move(*image));
}

Platform::UIView* CommonUtility::getSubview(const Platform::UIView* view, long tag) {
    if (view == nullptr) {
        return nullptr;
    }
    for (const auto& subview : view->subviews()) {
        if (subview->tag() == tag) {
            return subview.get();
        }
    }
    return nullptr;
}

Platform::UIColor CommonUtility::getColorFromRed(unsigned red, unsigned green, unsigned blue,
                                                 unsigned alpha) {
    return Platform::UIColor::FromBytes(red, green, blue, alpha);
}

bool CommonUtility::ignoreOrientation() {
    return Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() > 7.9;
}

namespace {

// The screen's (W, H) as the metrics read them for an orientation.
Platform::CGSize PayOrientedScreen(long orientation) {
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    const double width = screen.GetWidth();
    const double height = screen.GetHeight();
    if (Platform::IsPortraitOrientation(orientation) || CommonUtility::ignoreOrientation()) {
        return {width, height};
    }
    return {height, width};
}

} // namespace

Platform::CGSize CommonUtility::getSystemScreenMetrics(long orientation) {
    return PayOrientedScreen(orientation);
}

Platform::CGSize CommonUtility::getSizeRatio(long orientation) {
    const Platform::CGSize size = PayOrientedScreen(orientation);
    if (Platform::IsPortraitOrientation(orientation)) {
        return {size.width / 320.0, size.height / 480.0};
    }
    return {size.width / 480.0, size.height / 320.0};
}

Platform::CGSize CommonUtility::getSizeDiff(long orientation) {
    const Platform::CGSize size = PayOrientedScreen(orientation);
    if (Platform::IsPortraitOrientation(orientation)) {
        return {size.width - 320.0, size.height - 480.0};
    }
    return {size.width - 480.0, size.height - 320.0};
}

bool CommonUtility::isRetinaDisplay() {
    return static_cast<int>(Platform::ScreenFacts::GetInstance().GetScale()) > 1;
}

Platform::CGAffineTransform CommonUtility::transformForOrientation(long orientation) {
    switch (orientation) {
    case Platform::kUIInterfaceOrientationLandscapeLeft:
        return Platform::CGAffineTransform::Rotation(-std::numbers::pi / 2.0);
    case Platform::kUIInterfaceOrientationLandscapeRight:
        return Platform::CGAffineTransform::Rotation(std::numbers::pi / 2.0);
    case Platform::kUIInterfaceOrientationPortraitUpsideDown:
        return Platform::CGAffineTransform::Rotation(std::numbers::pi);
    default:
        return Platform::CGAffineTransform::Identity();
    }
}

Platform::CGAffineTransform CommonUtility::transformForCurrentOrientation() {
    return transformForOrientation(Platform::UIApplication::GetInstance().GetStatusBarOrientation());
}

double CommonUtility::rotateAngleFromOrientation(long from, long to) {
    constexpr double pi = std::numbers::pi;
    static const double kAngles[4][4] = {
        {0.0, pi, -pi / 2.0, pi / 2.0},
        {pi, 0.0, -pi / 2.0, pi / 2.0},
        {pi / 2.0, -pi / 2.0, 0.0, pi},
        {-pi / 2.0, pi / 2.0, pi, 0.0},
    };
    if (from < 1 || from > 4 || to < 1 || to > 4) {
        return 0.0;
    }
    return kAngles[from - 1][to - 1];
}

Platform::CGSize CommonUtility::sizeWithText(const std::string& text, const Platform::UIFont& font,
                                             const Platform::CGSize& size,
                                             Platform::NSLineBreakMode /*mode*/) {
    return Platform::TextMeasure::GetInstance().SizeOf(text, font, size);
}

Platform::CGSize CommonUtility::sizeWithText(const std::string& text, const Platform::UIFont& font) {
    return Platform::TextMeasure::GetInstance().SizeOf(text, font, {}, 1);
}

std::shared_ptr<Platform::UIView> CommonUtility::blurViewWithColor(const Platform::UIColor& color) {
    auto view = std::make_shared<Platform::UIView>();
    if (Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() < 7.0) {
        Platform::UIColor opaque = color;
        opaque.alpha = 1.0;
        view->setBackgroundColor(opaque);
    } else {
        view->setBackgroundColor({0.97, 0.97, 0.97, 0.9});
    }
    view->setUserInteractionEnabled(true);
    return view;
}

std::shared_ptr<const Platform::UIImage> CommonUtility::getScreenShotsImage(long orientation) {
    std::optional<Platform::UIImage> picture = Platform::RenderScreen();
    if (!picture) {
        return nullptr;
    }
    auto image = std::make_shared<const Platform::UIImage>(std::move(*picture));
    if (ignoreOrientation()) {
        return image;
    }
    const double version = Platform::ScreenFacts::GetInstance().GetSystemVersionNumber();
    if (version > 6.9) {
        // Below 8.0 the picture is re-made with an orientation that follows the interface: turned to stand
        // up.
        const RZCorraImageHelper::Orientation turn = orientation == 2   ? RZCorraImageHelper::kDown
                                                     : orientation == 3 ? RZCorraImageHelper::kLeft
                                                     : orientation == 4 ? RZCorraImageHelper::kRight
                                                                        : RZCorraImageHelper::kUp;
        return RZCorraImageHelper::image(
            image, {static_cast<double>(image->GetWidth()), static_cast<double>(image->GetHeight())}, turn);
    }
    const RZCorraImageHelper::Orientation turn = orientation == 2   ? RZCorraImageHelper::kDown
                                                 : orientation == 3 ? RZCorraImageHelper::kRight
                                                 : orientation == 4 ? RZCorraImageHelper::kLeft
                                                                    : RZCorraImageHelper::kUp;
    return RZCorraImageHelper::image(
        image, {static_cast<double>(image->GetWidth()), static_cast<double>(image->GetHeight())}, turn);
}

std::shared_ptr<const Platform::UIImage>
CommonUtility::getSubImage(const std::shared_ptr<const Platform::UIImage>& image, long orientation) {
    if (image == nullptr) {
        return nullptr;
    }
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    const double scale = screen.GetScale() > 0.0 ? screen.GetScale() : 1.0;
    const double bar = std::min(screen.GetStatusBarWidth(), screen.GetStatusBarHeight()) * scale;
    double width = image->GetWidth() * scale;
    double height = image->GetHeight() * scale;
    if (!Platform::IsPortraitOrientation(orientation)) {
        std::swap(width, height);
    }
    const int top = std::clamp(static_cast<int>(std::lround(bar)), 0, image->GetHeight());
    const int cutWidth = std::clamp(static_cast<int>(std::lround(width)), 0, image->GetWidth());
    const int cutHeight = std::clamp(static_cast<int>(std::lround(height)), 0, image->GetHeight() - top);
    if (cutWidth == 0 || cutHeight == 0) {
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(cutWidth) * cutHeight * 4);
    for (int y = 0; y < cutHeight; ++y) {
        const auto* from =
            image->GetPixels().data() + (static_cast<std::size_t>(y + top) * image->GetWidth()) * 4;
        std::copy(from, from + static_cast<std::size_t>(cutWidth) * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * cutWidth * 4));
    }
    std::optional<Platform::UIImage> cut =
        Platform::UIImage::FromPixels(cutWidth, cutHeight, std::move(pixels));
    return cut ? std::make_shared<const Platform::UIImage>(std::move(*cut)) : nullptr;
}

void CommonUtility::setTransparentBackground(Platform::UIViewController& controller, double alpha,
                                             long orientation) {
    controller.setModalTransitionStyle(Platform::UIModalTransitionStyle::kCrossDissolve);
    std::shared_ptr<const Platform::UIImage> picture = getScreenShotsImage(orientation);
    if (picture != nullptr && Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() < 7.0) {
        picture = getSubImage(picture, orientation);
    }
    const std::shared_ptr<Platform::UIView>& view = controller.view();
    Platform::CGRect bounds = view->bounds();
    if (!Platform::IsPortraitOrientation(orientation) && !ignoreOrientation()) {
        bounds = {0.0, 0.0, bounds.size.height, bounds.size.width};
    }
    auto backdrop = std::make_shared<Platform::UIImageView>();
    if (picture != nullptr) {
        backdrop->setImage(RZCorraImageHelper::image(
            picture, {static_cast<double>(picture->GetWidth()), static_cast<double>(picture->GetHeight())}));
    }
    backdrop->setClipsToBounds(true);
    backdrop->setFrame(bounds);
    auto dim =
        std::make_shared<Platform::UIView>(Platform::CGRect(0.0, 0.0, bounds.size.width, bounds.size.height));
    Platform::UIColor black = Platform::UIColor::Black();
    black.alpha = alpha;
    dim->setBackgroundColor(black);
    backdrop->addSubview(dim);
    view->insertSubviewAtIndex(backdrop, 0);
}
