#pragma once
// The pieces WritePlatformBundle puts together: the look of each notice style and the pictures, painted with
// the view layer's painter. Every writer returns false, with a log line naming the file, on the first file it
// cannot write.

#include <string>
#include <vector>

namespace DevWorld::Bundle {

// One notice style's colours ("#RRGGBB", the layout files' colour texts) and fixed title.
struct StylePalette {
    const char* folder;
    // The title band's own text; empty: the SDK's default title.
    const char* title;
    const char* titleBackground;
    const char* titleColor;
    const char* contentBackground;
    const char* contentTitleColor;
    const char* contentTextColor;
    const char* bottomBackground;
    const char* separator;
    const char* cancelTitleColor;
    const char* confirmTitleColor;
    const char* buttonBackground;
    const char* buttonPressed;
    // The banner's icon area and the retry icon.
    const char* accent;
    const char* bannerBackground;
    double bannerAlpha;
    const char* bannerTextColor;
};

const std::vector<StylePalette>& Palettes();

// The pictures a style's layout names, and the panel slices of the alert views, into the style's folder.
bool WriteStylePictures(const std::string& folder, const StylePalette& palette);
// The in-game web view's bar, sheet and share pictures.
bool WriteWebPictures(const std::string& folder);
// The advertisement alert's button backgrounds.
bool WriteAdvertisementPictures(const std::string& folder);
// The picture the SDK's picture views show until theirs is there.
bool WriteDefaultPicture(const std::string& path);

// File names shared by the layouts and the pictures.
inline constexpr const char* kCancelButtonPicture = "btn_cancel.png";
inline constexpr const char* kCancelButtonPressedPicture = "btn_cancel_sel.png";
inline constexpr const char* kConfirmButtonPicture = "btn_confirm.png";
inline constexpr const char* kConfirmButtonPressedPicture = "btn_confirm_sel.png";
inline constexpr const char* kBannerIconPicture = "banner_icon.png";
inline constexpr const char* kAdButtonPicture = "ad_button.png";
inline constexpr const char* kAdQuitButtonPicture = "ad_button_quit.png";

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

} // namespace DevWorld::Bundle
