#pragma once

#include "platform/foundation/PlistValue.h"
#include "platform/ui/kit/UIGeometry.h"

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
    Platform::Kit::UIColor fontColor;
    Platform::Kit::UIColor fontShadowColor;
    Platform::Kit::CGRect viewFrame;
};

class AnnouncementIconConfig {
public:
    AnnouncementIconConfig() = default;
    AnnouncementIconConfig(const Platform::PlistValue& dict, int style);

    Platform::Kit::UIColor backgroundColor;
    std::optional<Platform::PlistValue> backgroundColorAlpha;
    std::string backgroundImgPath;
    Platform::Kit::CGRect viewFrame;
};

class AnnouncementButtonConfig {
public:
    AnnouncementButtonConfig() = default;
    AnnouncementButtonConfig(const Platform::PlistValue& dict, int style);

    std::string backgroundImgPath;
    std::string backgroundSelImgPath;
    // Present even when empty; none when the entry has no "buttonTitle" string.
    std::optional<std::string> btnTitle;
    Platform::Kit::UIColor backgroundColor;
    Platform::Kit::UIColor selBackgroundColor;
    std::optional<Platform::PlistValue> backgroundColorAlpha;
    std::optional<Platform::PlistValue> selBackgroundColorAlpha;
    std::optional<double> btnTitleFontSize;
    Platform::Kit::UIColor titleColor;
    Platform::Kit::CGRect viewFrame;
};

class AnnouncementViewConfig {
public:
    AnnouncementViewConfig() = default;
    // initWithDict:style: of one band entry with the style in force.
    AnnouncementViewConfig(const Platform::PlistValue& dict, int style);

    // A frame of a "view" or "webView" dictionary; zero for anything else.
    static Platform::Kit::CGRect getFrameByViewConfig(const Platform::PlistValue* dict, bool isVertical);
    // "#RRGGBB" (longer texts: the first six digits) at `alpha`; any other text the clear colour.
    static Platform::Kit::UIColor getColorWithStr(const std::string& text, double alpha);
    // The float value of an alpha entry as found (0 for none or a non-number).
    static double AlphaValue(const std::optional<Platform::PlistValue>& alpha);

    int style = 0;
    std::shared_ptr<AnnouncementFontConfig> fontConfig;
    std::shared_ptr<AnnouncementIconConfig> iconConfig;
    Platform::Kit::UIColor backgroundColor;
    std::optional<Platform::PlistValue> backgroundColorAlpha;
    std::string backgroundLeftImgPath;
    std::string backgroundMidImgPath;
    std::string backgroundRightImgPath;
    std::string contentString;
    Platform::Kit::CGRect verticalViewFrame;
    Platform::Kit::CGRect horizontalViewFrame;
    Platform::Kit::CGRect webViewVerticalViewFrame;
    Platform::Kit::CGRect webViewHorizontalViewFrame;
};
