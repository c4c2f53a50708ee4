#pragma once

#include "platform/foundation/PlistValue.h"
#include "platform/ui/UIGeometry.h"

#include <memory>
#include <optional>
#include <string>

// The records of a notice layout file ("AnnouncementViewLayout.plist" of a style folder): a label, an icon, a
// button and a band of the alert or the banner. Numbers are read as single-precision floats; a key that is
// missing (or of another kind) leaves its field at zero, none or the clear colour.

class AnnouncementFontConfig {
public:
    AnnouncementFontConfig() = default;
    AnnouncementFontConfig(const Platform::PlistValue& dict, int style);

    float fontSize = 0.0f;
    float fontShadow = 0.0f;
    int textAlign = 0;
    Platform::UIColor fontColor;
    Platform::UIColor fontShadowColor;
    Platform::CGRect viewFrame;
};

class AnnouncementIconConfig {
public:
    AnnouncementIconConfig() = default;
    AnnouncementIconConfig(const Platform::PlistValue& dict, int style);

    Platform::UIColor backgroundColor;
    std::optional<Platform::PlistValue> backgroundColorAlpha;
    std::string backgroundImgPath;
    Platform::CGRect viewFrame;
};

class AnnouncementButtonConfig {
public:
    AnnouncementButtonConfig() = default;
    AnnouncementButtonConfig(const Platform::PlistValue& dict, int style);

    std::string backgroundImgPath;
    std::string backgroundSelImgPath;
    // Present even when empty; none when the entry has no "buttonTitle" string.
    std::optional<std::string> btnTitle;
    Platform::UIColor backgroundColor;
    Platform::UIColor selBackgroundColor;
    std::optional<Platform::PlistValue> backgroundColorAlpha;
    std::optional<Platform::PlistValue> selBackgroundColorAlpha;
    std::optional<double> btnTitleFontSize;
    Platform::UIColor titleColor;
    Platform::CGRect viewFrame;
};

class AnnouncementViewConfig {
public:
    AnnouncementViewConfig() = default;
    // initWithDict:style: of one band entry with the style in force.
    AnnouncementViewConfig(const Platform::PlistValue& dict, int style);

    // A frame of a "view" or "webView" dictionary; zero for anything else.
    static Platform::CGRect getFrameByViewConfig(const Platform::PlistValue* dict, bool isVertical);
    // "#RRGGBB" (longer texts: the first six digits) at `alpha`; any other text the clear colour.
    static Platform::UIColor getColorWithStr(const std::string& text, double alpha);
    // The float value of an alpha entry as found (0 for none or a non-number).
    static double AlphaValue(const std::optional<Platform::PlistValue>& alpha);

    int style = 0;
    std::shared_ptr<AnnouncementFontConfig> fontConfig;
    std::shared_ptr<AnnouncementIconConfig> iconConfig;
    Platform::UIColor backgroundColor;
    std::optional<Platform::PlistValue> backgroundColorAlpha;
    std::string backgroundLeftImgPath;
    std::string backgroundMidImgPath;
    std::string backgroundRightImgPath;
    std::string contentString;
    Platform::CGRect verticalViewFrame;
    Platform::CGRect horizontalViewFrame;
    Platform::CGRect webViewVerticalViewFrame;
    Platform::CGRect webViewHorizontalViewFrame;
};
