// The platform SDK's resource bundle: the folders, the notice layouts of the four styles and the
// advertisement buttons' configuration; the pictures come from PlatformBundlePictures.cpp.
#include "devworld/PlatformBundle.h"

#include "devworld/PlatformBundleParts.h"
#include "platform/foundation/PlistValue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/log/Log.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace DevWorld {

namespace Bundle {

namespace {

using Platform::PlistValue;

// Shared by the plist, folder and byte writers and by WritePlatformBundle, so all the log lines of
// this file carry one tag.
constexpr const char* kBundleLogTag = "PlatformBundle";
// The name is the same in each style's folder; only the folder tells the styles apart.
constexpr const char* kLayoutFileName = "AnnouncementViewLayout.plist";
constexpr const char* kAdConfigFileName = "AdvertisementConfig.plist";
// Shipped files are read by the program, not owned by one user.
constexpr unsigned kShippedMode = 0644;

// The alert's bands, in points. Screens less than 568 points high (the desktop window among them) take 42
// points off a portrait band's width and 100 off a landscape one's, so the alert is 258 points wide there.
constexpr double kBandWidth = 300.0;
// Less the 100 points described above, this leaves 280 in landscape, still wider than the 258 of
// portrait.
constexpr double kLandscapeBandWidth = 380.0;
// Also the top of the content band and of the web page, which start where the title ends.
// WriteStylePictures paints the title slices 44 high to match, so change both together.
constexpr double kTitleHeight = 44.0;
constexpr double kContentHeight = 180.0;
// Landscape takes 30 points off both content heights: 180 becomes 150 here, and 220 becomes 190
// for a web page.
constexpr double kLandscapeContentHeight = 150.0;
constexpr double kWebContentHeight = 220.0;
constexpr double kLandscapeWebContentHeight = 190.0;
// Used for the bottom band and for both buttons in it. The bottom slices and the button pictures
// are painted 44 high as well.
constexpr double kBottomHeight = 44.0;
// The title stands at the left, within the narrowest band.
constexpr double kTitleInset = 16.0;
// With the inset this ends at 16 + 226 = 242, which leaves 16 points free at the right of a
// 258-point band. The content's labels use the same left and width.
constexpr double kTitleWidth = 226.0;

// Lets a nested property list be written as one nested expression. The elements of an initializer
// list are const, so the values cannot be moved out of it.
PlistValue BundleDict(std::initializer_list<std::pair<const char*, PlistValue>> entries) {
    PlistValue dict = PlistValue::MakeDictionary();
    for (const auto& [key, value] : entries) {
        dict.Set(key, value);
    }
    return dict;
}

// Frame keys of a band: both frames at (left, top), the landscape one with its own size when given.
PlistValue BundleFrame(double top, double height, double landscapeHeight = 0.0) {
    PlistValue frame = BundleDict({{"viewLeft", 0.0},
                                   {"viewTop", top},
                                   {"viewWidth", kBandWidth},
                                   {"viewHeight", height},
                                   {"horizontalViewWidth", kLandscapeBandWidth}});
    // With 0 the key is left out altogether instead of being written as 0. The title and bottom
    // bands do this, having one height for both orientations.
    if (landscapeHeight > 0.0) {
        frame.Set("horizontalViewHeight", landscapeHeight);
    }
    return frame;
}

// A band's "view": its frames, an opaque background colour and, when a slice word is given, the three
// pieces of the stretched background ("left<word>", "mid<word>", "right<word>").
PlistValue BundleBandView(double top, double height, double landscapeHeight, const char* colour,
                          const char* slices) {
    PlistValue view = BundleFrame(top, height, landscapeHeight);
    // The key texts, odd spelling included, go into the file as they stand. Changing one changes
    // the layout's format, not just a name in this code.
    view.Set("backgroudColor", colour);
    view.Set("backgroudColorAlpha", 1.0);
    if (slices != nullptr) {
        // The word carries the file ending: "_top.png" gives "left_top.png", "mid_top.png" and
        // "right_top.png". BundleSlices builds its file names in the same way, so the word here
        // and the suffix there must agree. The content band passes null and names no pictures.
        view.Set("backgroundLeftImage", std::string("left") + slices);
        view.Set("backgroundMidImage", std::string("mid") + slices);
        view.Set("backgroundRightImage", std::string("right") + slices);
    }
    return view;
}

// All values are written as given, without a check. The banner does not use this helper, because
// its font entry carries fewer keys and a shadow colour.
PlistValue BundleFont(double size, double left, double top, double width, double height, int align,
                      const char* colour) {
    return BundleDict({{"font", size},
                       {"labelLeft", left},
                       {"labelTop", top},
                       {"labelWidth", width},
                       {"labelHeight", height},
                       {"textAlign", align},
                       {"fontColor", colour}});
}

// Both buttons get the same frame and backgrounds from the palette; only the title colour and the
// two pictures differ. The picture names are the constants under which WriteStylePictures saves
// the files, so layout and folder stay in step.
PlistValue BundleButton(const StylePalette& palette, const char* titleColour, const char* picture,
                        const char* pressedPicture) {
    return BundleDict({{"buttonLeft", 0.0},
                       {"buttonTop", 0.0},
                       {"buttonWidth", kBandWidth},
                       {"buttonHeight", kBottomHeight},
                       {"buttonTitleFontSize", 16.0},
                       {"titleColor", titleColour},
                       {"backgroudColor", palette.buttonBackground},
                       {"backgroudColorAlpha", 1.0},
                       {"selBackgroundColor", palette.buttonPressed},
                       {"selBackgroundColorAlpha", 1.0},
                       {"btnImage", picture},
                       {"backgroundSelImgPath", pressedPicture}});
}

// The layout of one style: the alert of title, content (the notice's title and text, or its picture or
// page), bottom band and the two buttons sharing the bottom band, and the scrolling banner.
PlistValue BundleLayout(const StylePalette& palette) {
    // Not const like the other bands, since the text may still be added below.
    PlistValue title = BundleDict(
        {{"view", BundleBandView(0.0, kTitleHeight, 0.0, palette.titleBackground, "_top.png")},
         {"font", BundleFont(17.0, kTitleInset, 0.0, kTitleWidth, kTitleHeight, 0, palette.titleColor)}});
    // An empty title leaves the "text" key out, because an empty text would be a value of its own.
    // Of the four palettes only the last one sets a title.
    if (palette.title[0] != '\0') {
        title.Set("text", palette.title);
    }
    // The text view and the web view both start at 44, under the title, and differ in height: 180
    // against 220 in portrait. The web view gets a bare frame, with no colour or pictures.
    const PlistValue content = BundleDict(
        {{"view", BundleBandView(kTitleHeight, kContentHeight, kLandscapeContentHeight,
                                 palette.contentBackground, nullptr)},
         {"webView", BundleFrame(kTitleHeight, kWebContentHeight, kLandscapeWebContentHeight)},
         {"contentTitle",
          BundleDict({{"font", BundleFont(15.0, 16.0, 12.0, 226.0, 20.0, 1, palette.contentTitleColor)}})},
         {"contentText",
          BundleDict({{"font", BundleFont(13.0, 16.0, 0.0, 226.0, 20.0, 0, palette.contentTextColor)}})}});
    // The top is 0 here, not the sum of the bands above it; the content band is the one that
    // carries an offset.
    const PlistValue bottom = BundleDict(
        {{"view", BundleBandView(0.0, kBottomHeight, 0.0, palette.bottomBackground, "_bottom.png")}});
    const PlistValue alert =
        BundleDict({{"title", title},
                    {"content", content},
                    {"bottom", bottom},
                    {"cancelButton", BundleButton(palette, palette.cancelTitleColor, kCancelButtonPicture,
                                                  kCancelButtonPressedPicture)},
                    {"confirmButton", BundleButton(palette, palette.confirmTitleColor, kConfirmButtonPicture,
                                                   kConfirmButtonPressedPicture)}});
    // Written out by hand rather than with BundleFrame, because the banner has its own 320 by 30
    // size and no landscape keys.
    PlistValue bannerView =
        BundleDict({{"viewLeft", 0.0}, {"viewTop", 0.0}, {"viewWidth", 320.0}, {"viewHeight", 30.0}});
    bannerView.Set("backgroudColor", palette.bannerBackground);
    // The one background here whose opacity comes from the palette: 0.75 for the black style, 0.9
    // or 0.92 for the others.
    bannerView.Set("backgroudColorAlpha", palette.bannerAlpha);
    // The icon's frame, 32 by 30, is the size at which WriteStylePictures paints the speaker. That
    // picture is white, so the accent colour set behind it is what makes it stand out.
    const PlistValue banner =
        BundleDict({{"view", bannerView},
                    {"font", BundleDict({{"font", 14.0},
                                         {"labelTop", 5.0},
                                         {"fontColor", palette.bannerTextColor},
                                         {"fontShadowColor", palette.bannerBackground}})},
                    {"icon", BundleDict({{"viewLeft", 0.0},
                                         {"viewTop", 0.0},
                                         {"viewWidth", 32.0},
                                         {"viewHeight", 30.0},
                                         {"backgroudColor", palette.accent},
                                         {"backgroudColorAlpha", 1.0},
                                         {"iconPath", kBannerIconPicture}})}});
    return BundleDict({{"AlertView", alert}, {"BannerView", banner}});
}

// The advertisement alert's buttons: the pause advertisement resumes the game; the stop advertisement also
// offers to quit. Advertisements are not fetched: the program shows none.
PlistValue BundleAdvertisementConfig() {
    const PlistValue resume = BundleDict(
        {{"tag", "AD_RESUME"}, {"title", "继续游戏"}, {"image", kAdButtonPicture}, {"bgColor", "#2F6FD6"}});
    const PlistValue quit = BundleDict(
        {{"tag", "AD_QUIT"}, {"title", "退出游戏"}, {"image", kAdQuitButtonPicture}, {"bgColor", "#8A8A8A"}});
    // The resume entry appears in both lists, so a change to it reaches both alerts. Even the
    // single button is wrapped in an array, which gives both keys the same shape.
    return BundleDict({{"AD_PAUSE", PlistValue::Array{resume}},
                       {"AD_STOP", PlistValue::Array{resume, quit}},
                       {"NeedUpdateAd", false},
                       {"AdDataJobInternal", 900}});
}

// Logs the path itself, so callers only have to pass the false on.
bool BundleWritePlist(const std::string& path, const PlistValue& value) {
    if (!Platform::PropertyList::WriteFile(path, value, kShippedMode)) {
        Platform::Log(Platform::LogLevel::Error, kBundleLogTag, "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool BundleMakeFolder(const std::string& path) {
    std::error_code error;
    // The error code is tested, not the return value: create_directories also returns false when
    // the folder is already there, which is no failure here. It makes missing parents too.
    std::filesystem::create_directories(path, error);
    if (error) {
        Platform::Log(Platform::LogLevel::Error, kBundleLogTag, "cannot make the folder %s: %s", path.c_str(),
                      error.message().c_str());
        return false;
    }
    return true;
}

} // namespace

// The entries are filled by position, in the order of StylePalette's members. As nearly all of
// those are strings, a swapped or forgotten colour would still compile and only show in the
// pictures, so add a member at the same place in the struct and in each entry. The list is built
// at the first call and the reference stays valid afterwards.
const std::vector<StylePalette>& Palettes() {
    // White, Blue, Black and Custom, in style order.
    static const std::vector<StylePalette> palettes = {
        {"WhiteAlertImages", "", "#F7F7F7", "#222222", "#FFFFFF", "#222222", "#555555", "#FFFFFF", "#DDDDDD",
         "#666666", "#1A73E8", "#FFFFFF", "#E9E9E9", "#FF8F00", "#FFFFFF", 0.92, "#333333"},
        {"BlueAlertImages", "", "#2F6FD6", "#FFFFFF", "#F2F6FC", "#1F3F75", "#3A4A66", "#F2F6FC", "#C5D3EA",
         "#5A6B88", "#2F6FD6", "#F2F6FC", "#DCE6F5", "#FFB300", "#1F4FA3", 0.92, "#FFFFFF"},
        {"BlackAlertImages", "", "#1E1E1E", "#FFFFFF", "#2B2B2B", "#F0F0F0", "#C8C8C8", "#2B2B2B", "#444444",
         "#BBBBBB", "#FFC107", "#2B2B2B", "#3A3A3A", "#E53935", "#000000", 0.75, "#FFFFFF"},
        {"CustomImages", "公告", "#7A4E2A", "#FFF3D6", "#FBF1DC", "#5B3A1A", "#6E5338", "#FBF1DC", "#D9C4A0",
         "#8A6F52", "#B5651D", "#FBF1DC", "#EEDFC2", "#C0392B", "#5B3A1A", 0.9, "#FFE8B0"},
    };
    return palettes;
}

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a write that fails only at that point, for
    // example on a full disk, still sets the stream's state.
    out.close();
    // Empty data counts as a failure, although the file has been opened and truncated by then.
    if (bytes.empty() || !out) {
        Platform::Log(Platform::LogLevel::Error, kBundleLogTag, "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace Bundle

const std::vector<std::string>& PlatformBundleStyleFolders() {
    // The lambda runs once, at the first call. Taking the names from Palettes keeps the folder
    // order equal to the style order.
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> names;
        for (const Bundle::StylePalette& palette : Bundle::Palettes()) {
            names.emplace_back(palette.folder);
        }
        return names;
    }();
    return folders;
}

// After a false return the folder may hold part of the new bundle, as the earlier one is removed
// first and nothing is rolled back.
bool WritePlatformBundle(const std::string& packageFolder) {
    const std::string bundle = packageFolder + "/" + kPlatformBundleName;
    // Written whole each time: a file an earlier build shipped and this one does not is gone.
    std::error_code error;
    // A bundle that does not exist yet is no error for remove_all, so a first build passes as
    // well.
    std::filesystem::remove_all(bundle, error);
    if (error) {
        Platform::Log(Platform::LogLevel::Error, Bundle::kBundleLogTag, "cannot replace %s: %s",
                      bundle.c_str(), error.message().c_str());
        return false;
    }
    const std::string notices = bundle + "/AnnouncementResources";
    for (const Bundle::StylePalette& palette : Bundle::Palettes()) {
        const std::string folder = notices + "/" + palette.folder;
        // The order matters: the folder has to exist before the layout and the pictures go into
        // it, and || stops at the first step that fails. Making the first style's folder also
        // makes the package folder and the bundle above it.
        if (!Bundle::BundleMakeFolder(folder) ||
            !Bundle::BundleWritePlist(folder + "/" + Bundle::kLayoutFileName,
                                      Bundle::BundleLayout(palette)) ||
            !Bundle::WriteStylePictures(folder, palette)) {
            return false;
        }
    }
    const std::string ads = bundle + "/AdvertisementResources";
    const std::string web = bundle + "/WebViewResources";
    // Again each folder comes before its files, and && ends the chain at the first failure. The
    // default picture comes last and lies outside the bundle, so the removal above does not touch
    // it.
    return Bundle::BundleMakeFolder(ads) &&
           Bundle::BundleWritePlist(ads + "/" + Bundle::kAdConfigFileName,
                                    Bundle::BundleAdvertisementConfig()) &&
           Bundle::WriteAdvertisementPictures(ads) && Bundle::BundleMakeFolder(web) &&
           Bundle::WriteWebPictures(web) &&
           Bundle::WriteDefaultPicture(packageFolder + "/" + kDefaultPictureName);
}

} // namespace DevWorld
