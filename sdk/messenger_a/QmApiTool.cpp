#include "sdk/messenger_a/QmApiTool.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "sdk/messenger_a/URLTools.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <algorithm>

namespace {
std::uint32_t (*g_quenmarRandomSource)() = nullptr;

std::uint32_t QuenmarRandom32() {
    if (g_quenmarRandomSource != nullptr) {
        return g_quenmarRandomSource();
    }
    std::uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::size_t got = 0;
    while (got < sizeof(value)) {
        const ssize_t n = getrandom(bytes + got, sizeof(value) - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        }
    }
    return value;
}

constexpr double kWindowShiftSeconds = 0.3;

// The platform's point-in-rectangle test: left and top edges in, right and bottom edges out.
bool QuenmarRectHolds(const Platform::CGRect& rect, double x, double y) {
    return x >= rect.GetMinX() && x < rect.GetMaxX() && y >= rect.GetMinY() && y < rect.GetMaxY();
}

bool IsSystemOverlayWindow(const Platform::UIWindow& window) {
    const std::string& description = window.description();
    return description.rfind("<UITextEffectsWindow", 0) == 0 ||
           description.rfind("<_UIAlertNormalizingOverlayWindow", 0) == 0;
}

void ShiftQuenmarWindows(const std::vector<std::shared_ptr<Platform::UIWindow>>& leave, bool animated,
                         double direction) {
    const double width = Platform::UIApplication::GetInstance().GetScreenBounds().size.width;
    for (const auto& window : QmApiTool::ConsideredWindows()) {
        if (std::find(leave.begin(), leave.end(), window) != leave.end()) {
            continue;
        }
        Platform::CGRect frame = window->frame();
        frame.origin.x += direction * width;
        if (animated) {
            QmApiTool::MoveWindowAnimation(window, 0, frame, kWindowShiftSeconds, "", nullptr);
        } else {
            window->setFrame(frame);
        }
    }
}
} // namespace

QuenmarParams QmApiTool::SDKInfo() {
    const std::string os = Platform::AppInfo::GetInstance().GetSystemVersion();
    int major = 0;
    try {
        major = std::stoi(os);
    } catch (...) {
        major = 0;
    }
    QuenmarParams info;
    info.Set("sdkv", kSdkVersion);
    info.Set("sdkp", "i");
    info.Set("status_os", os);
    info.Set("status_machine", QMOSDKdeviceMachine());
    info.Set("status_version", std::to_string(major));
    return info;
}

std::string QmApiTool::QMOSDKdeviceMachine() {
    utsname name{};
    if (uname(&name) != 0 || name.machine[0] == '\0') {
        return "i386";
    }
    return name.machine;
}

std::optional<std::string> QmApiTool::GetURLWithParam(const std::optional<std::string>& base,
                                                      const QuenmarParams& params) {
    return URLTools::GetURLWithParam(base, params);
}

void QmApiTool::SetRandomSourceForTesting(std::uint32_t (*source)()) {
    g_quenmarRandomSource = source;
}

std::string QmApiTool::random16Str() {
    static const char kDigits[] = "0123456789abcdef";
    const std::uint32_t r = QuenmarRandom32();
    const std::size_t n = 2 * (r & 7u) + 2;
    std::string key;
    for (std::size_t i = 0; i < n; ++i) {
        key += kDigits[QuenmarRandom32() & 15u];
    }
    return key;
}

std::optional<std::string> QmApiTool::encryAccessToken(const std::optional<std::string>& text,
                                                       const std::string& key) {
    if (!text || key.empty()) {
        return std::nullopt;
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const unsigned v =
            static_cast<unsigned char>((*text)[i]) ^ static_cast<unsigned char>(key[i % key.size()]);
        out += kDigits[(v >> 4) & 15u];
        out += kDigits[v & 15u];
    }
    return out;
}

int QmApiTool::NSString16toNSNumber(const std::string& pair) {
    if (pair.size() != 2) {
        return 0;
    }
    const int c0 = static_cast<unsigned char>(pair[0]);
    const int c1 = static_cast<unsigned char>(pair[1]);
    return (((c0 + (c0 < 58 ? 0 : 9)) * 16) & 0xF0) | ((c1 < 58 ? c1 : c1 + 9) & 0x0F);
}

std::optional<std::string> QmApiTool::decodeAccessToken(const std::optional<std::string>& text,
                                                        const std::string& key) {
    if (!text || key.empty() || text->size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < text->size(); i += 2) {
        const int b = NSString16toNSNumber(text->substr(i, 2));
        out += static_cast<char>((b ^ static_cast<unsigned char>(key[(i / 2) % key.size()])) & 0xFF);
    }
    return out;
}

bool QmApiTool::isRegistSchemeInfoPlistFile(const std::optional<std::string>& scheme) {
    if (!scheme || scheme->empty()) {
        return false;
    }
    const auto& own = Platform::AppUrl::GetInstance().GetOwnSchemes();
    return std::find(own.begin(), own.end(), *scheme) != own.end();
}

std::optional<std::string> QmApiTool::getAppDefinePath(const std::string& entry) {
    auto& info = Platform::AppInfo::GetInstance();
    const std::string key = std::string("quenmarSDKResource.") + entry;
    if (!info.HasValue(key)) {
        return std::nullopt;
    }
    return info.GetValue(key);
}

std::vector<std::shared_ptr<Platform::UIWindow>> QmApiTool::ConsideredWindows() {
    std::vector<std::shared_ptr<Platform::UIWindow>> windows;
    for (const auto& window : Platform::UIApplication::GetInstance().GetWindows()) {
        if (window != nullptr && !IsSystemOverlayWindow(*window)) {
            windows.push_back(window);
        }
    }
    return windows;
}

void QmApiTool::AddWindowsOffScreen(std::vector<std::shared_ptr<Platform::UIWindow>>& windows) {
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    for (const auto& window : ConsideredWindows()) {
        const Platform::CGRect f = window->frame();
        const bool seen = QuenmarRectHolds(screen, f.GetMinX(), f.GetMinY()) ||
                          QuenmarRectHolds(screen, f.GetMaxX(), f.GetMinY()) ||
                          QuenmarRectHolds(screen, f.GetMinX(), f.GetMaxY()) ||
                          QuenmarRectHolds(screen, f.GetMaxX(), f.GetMaxY());
        if (!seen && std::find(windows.begin(), windows.end(), window) == windows.end()) {
            windows.push_back(window);
        }
    }
}

void QmApiTool::MoveAllWindowOutOfScreen(const std::vector<std::shared_ptr<Platform::UIWindow>>& leave,
                                         bool animated) {
    ShiftQuenmarWindows(leave, animated, 1.0);
}

void QmApiTool::MoveAllWindowIntoScreen(const std::vector<std::shared_ptr<Platform::UIWindow>>& leave,
                                        bool animated) {
    ShiftQuenmarWindows(leave, animated, -1.0);
}

void QmApiTool::MoveWindowAnimation(const std::shared_ptr<Platform::UIWindow>& window, int32_t animationId,
                                    const Platform::CGRect& rect, double seconds, const std::string& /*name*/,
                                    std::function<void(bool finished)> completion) {
    if (window == nullptr) {
        return;
    }
    Platform::UIView::Animate(
        seconds, 0, 0,
        [&] {
            // Only animation 0 moves the window; the others run empty.
            if (animationId == 0) {
                window->setFrame(rect);
            }
        },
        std::move(completion));
}
