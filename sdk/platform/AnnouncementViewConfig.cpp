#include "sdk/platform/AnnouncementViewConfig.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/ui/UIApplication.h"
#include "sdk/platform/AnnouncementManager.h"

#include <cctype>

namespace {

using Platform::PlistValue;

const PlistValue* g_layoutEntry(const PlistValue& dict, const char* key) {
    return dict.IsDictionary() ? dict.Find(key) : nullptr;
}

float g_layoutFloat(const PlistValue& dict, const char* key) {
    const PlistValue* value = g_layoutEntry(dict, key);
    return value != nullptr && value->IsNumber() ? static_cast<float>(value->GetReal()) : 0.0f;
}

std::string g_layoutString(const PlistValue& dict, const char* key) {
    const PlistValue* value = g_layoutEntry(dict, key);
    return value != nullptr && value->IsString() ? value->GetString() : std::string();
}

bool g_layoutIsString(const PlistValue& dict, const char* key) {
    const PlistValue* value = g_layoutEntry(dict, key);
    return value != nullptr && value->IsString();
}

std::optional<PlistValue> g_layoutAsFound(const PlistValue& dict, const char* key) {
    const PlistValue* value = g_layoutEntry(dict, key);
    return value != nullptr ? std::optional<PlistValue>(*value) : std::nullopt;
}

std::string g_layoutFile(const PlistValue& dict, const char* key, int style) {
    const PlistValue* value = g_layoutEntry(dict, key);
    if (value == nullptr || !value->IsString()) {
        return {};
    }
    return AnnouncementManager::getPathByStyle(style, value->GetString()).value_or("");
}

Platform::CGRect g_layoutRect(const PlistValue& dict, const char* left, const char* top, const char* width,
                              const char* height) {
    return {g_layoutFloat(dict, left), g_layoutFloat(dict, top), g_layoutFloat(dict, width),
            g_layoutFloat(dict, height)};
}

int g_layoutHexPair(const std::string& text, std::size_t offset) {
    int value = 0;
    for (std::size_t i = offset; i < offset + 2 && i < text.size(); ++i) {
        const char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            break;
        }
        value =
            value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return value;
}

} // namespace

double AnnouncementViewConfig::AlphaValue(const std::optional<Platform::PlistValue>& alpha) {
    return alpha && alpha->IsNumber() ? static_cast<float>(alpha->GetReal()) : 0.0;
}

Platform::UIColor AnnouncementViewConfig::getColorWithStr(const std::string& text, double alpha) {
    if (text.empty() || text[0] != '#' || text.size() <= 6) {
        return Platform::UIColor::Clear();
    }
    const std::string digits = text.substr(1);
    return {g_layoutHexPair(digits, 0) / 255.0, g_layoutHexPair(digits, 2) / 255.0,
            g_layoutHexPair(digits, 4) / 255.0, alpha};
}

Platform::CGRect AnnouncementViewConfig::getFrameByViewConfig(const Platform::PlistValue* dict,
                                                              bool isVertical) {
    if (dict == nullptr || !dict->IsDictionary()) {
        return {};
    }
    const float left = g_layoutFloat(*dict, "viewLeft");
    const float top = g_layoutFloat(*dict, "viewTop");
    const float width = g_layoutFloat(*dict, "viewWidth");
    const float height = g_layoutFloat(*dict, "viewHeight");
    const float ownWidth = g_layoutFloat(*dict, isVertical ? "verticalViewWidth" : "horizontalViewWidth");
    const float ownHeight = g_layoutFloat(*dict, isVertical ? "verticalViewHeight" : "horizontalViewHeight");
    return {left, top, ownWidth != 0.0f ? ownWidth : width, ownHeight != 0.0f ? ownHeight : height};
}

AnnouncementViewConfig::AnnouncementViewConfig(const Platform::PlistValue& dict, int styleInForce) {
    const PlistValue* view = g_layoutEntry(dict, "view");
    const PlistValue* webView = g_layoutEntry(dict, "webView");
    horizontalViewFrame = getFrameByViewConfig(view, false);
    verticalViewFrame = getFrameByViewConfig(view, true);
    webViewHorizontalViewFrame = getFrameByViewConfig(webView, false);
    webViewVerticalViewFrame = getFrameByViewConfig(webView, true);

    if (Platform::UIApplication::GetInstance().GetScreenBounds().size.height < 568.0) {
        verticalViewFrame.size.width -= 42.0;
        webViewVerticalViewFrame.size.width -= 42.0;
        horizontalViewFrame.size.width -= 100.0;
        webViewHorizontalViewFrame.size.width -= 100.0;
        webViewHorizontalViewFrame.size.height -= 20.0;
    }

    // A "view" of another kind gives no background, like a missing one.
    if (view != nullptr && view->IsDictionary()) {
        backgroundColorAlpha = g_layoutAsFound(*view, "backgroudColorAlpha");
        if (g_layoutIsString(*view, "backgroudColor")) {
            backgroundColor =
                getColorWithStr(g_layoutString(*view, "backgroudColor"), AlphaValue(backgroundColorAlpha));
        }
        backgroundLeftImgPath = g_layoutFile(*view, "backgroundLeftImage", styleInForce);
        backgroundMidImgPath = g_layoutFile(*view, "backgroundMidImage", styleInForce);
        backgroundRightImgPath = g_layoutFile(*view, "backgroundRightImage", styleInForce);
    }
    if (const PlistValue* font = g_layoutEntry(dict, "font"); font != nullptr && font->IsDictionary()) {
        fontConfig = std::make_shared<AnnouncementFontConfig>(*font, styleInForce);
    }
    if (const PlistValue* icon = g_layoutEntry(dict, "icon"); icon != nullptr && icon->IsDictionary()) {
        iconConfig = std::make_shared<AnnouncementIconConfig>(*icon, styleInForce);
    }
    contentString = g_layoutString(dict, "text");
    style = styleInForce;
}

AnnouncementFontConfig::AnnouncementFontConfig(const Platform::PlistValue& dict, int /*style*/) {
    fontSize = g_layoutFloat(dict, "font");
    fontShadow = g_layoutFloat(dict, "fontShadow");
    textAlign = Platform::ClampedInteger<int>(g_layoutFloat(dict, "textAlign"));
    if (g_layoutIsString(dict, "fontColor")) {
        fontColor = AnnouncementViewConfig::getColorWithStr(g_layoutString(dict, "fontColor"), 1.0);
    }
    if (g_layoutIsString(dict, "fontShadowColor")) {
        fontShadowColor =
            AnnouncementViewConfig::getColorWithStr(g_layoutString(dict, "fontShadowColor"), 1.0);
    }
    viewFrame = g_layoutRect(dict, "labelLeft", "labelTop", "labelWidth", "labelHeight");
}

AnnouncementIconConfig::AnnouncementIconConfig(const Platform::PlistValue& dict, int style) {
    backgroundColorAlpha = g_layoutAsFound(dict, "backgroudColorAlpha");
    if (g_layoutIsString(dict, "backgroudColor")) {
        backgroundColor = AnnouncementViewConfig::getColorWithStr(
            g_layoutString(dict, "backgroudColor"), AnnouncementViewConfig::AlphaValue(backgroundColorAlpha));
    }
    backgroundImgPath = g_layoutFile(dict, "iconPath", style);
    viewFrame = g_layoutRect(dict, "viewLeft", "viewTop", "viewWidth", "viewHeight");
}

AnnouncementButtonConfig::AnnouncementButtonConfig(const Platform::PlistValue& dict, int style) {
    backgroundImgPath = g_layoutFile(dict, "btnImage", style);
    backgroundSelImgPath = g_layoutFile(dict, "backgroundSelImgPath", style);
    if (g_layoutIsString(dict, "buttonTitle")) {
        btnTitle = g_layoutString(dict, "buttonTitle");
    }
    backgroundColorAlpha = g_layoutAsFound(dict, "backgroudColorAlpha");
    selBackgroundColorAlpha = g_layoutAsFound(dict, "selBackgroundColorAlpha");
    if (g_layoutIsString(dict, "backgroudColor")) {
        backgroundColor = AnnouncementViewConfig::getColorWithStr(
            g_layoutString(dict, "backgroudColor"), AnnouncementViewConfig::AlphaValue(backgroundColorAlpha));
    }
    if (g_layoutIsString(dict, "selBackgroundColor")) {
        selBackgroundColor = AnnouncementViewConfig::getColorWithStr(
            g_layoutString(dict, "selBackgroundColor"),
            AnnouncementViewConfig::AlphaValue(selBackgroundColorAlpha));
    }
    if (const PlistValue* size = g_layoutEntry(dict, "buttonTitleFontSize");
        size != nullptr && size->IsNumber()) {
        btnTitleFontSize = static_cast<float>(size->GetReal());
    }
    if (g_layoutIsString(dict, "titleColor")) {
        titleColor = AnnouncementViewConfig::getColorWithStr(g_layoutString(dict, "titleColor"), 1.0);
    }
    viewFrame = g_layoutRect(dict, "buttonLeft", "buttonTop", "buttonWidth", "buttonHeight");
}
