// The platform SDK's resource bundle the build ships, written by its writer into the test's package: every
// style builds its alert and banner and names only pictures that are there, the advertisement alert reads its
// buttons, the web view's pictures decode, and a notice that cannot be built says which file it lacks.
#include "devworld/PlatformBundle.h"
#include "platform/log/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "sdk/platform/AdvertisementAlertView.h"
#include "sdk/platform/AnnouncementAlertView.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeButton.h"
#include "sdk/platform/CustomizeLoadingView.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/ResourceUtils.h"
#include "sdk/platform/ZIZodaScrollTextView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"
#include "sdk/platform/WebView/ActionSheetItem.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/WebView/LVActionSheetCell.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "tests/sdk/platform/NoticeFixture.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace PlatformBundleTests {
namespace {

using Platform::PlistValue;

// The picture at a path, or none.
std::optional<Platform::UIImage> Picture(const std::string& path) {
    // A file that cannot be opened throws nothing here: the iterators end at once and FromData is
    // handed an empty vector, so a missing picture and a damaged one are both left to its result.
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Platform::UIImage::FromData(bytes);
}

// Every file name a layout entry gives (the keys the layout records read as files), with where it was found.
void FileNames(const PlistValue& value, const std::string& where,
               std::vector<std::pair<std::string, std::string>>& names) {
    // Only these keys are checked. A picture named under another key is passed over without a
    // word, so a new file key in the layout records has to be added here as well.
    static const char* const kFileKeys[] = {"backgroundLeftImage",  "backgroundMidImage",
                                            "backgroundRightImage", "btnImage",
                                            "backgroundSelImgPath", "iconPath"};
    for (const auto& [key, entry] : value.GetEntries()) {
        // Nested dictionaries are walked depth first and their keys joined onto the place, so a
        // name under AlertView is reported as folder/AlertView/key. Values that are neither
        // dictionaries nor strings yield nothing.
        if (entry.IsDictionary()) {
            FileNames(entry, where + "/" + key, names);
        }
        for (const char* fileKey : kFileKeys) {
            if (key == fileKey && entry.IsString()) {
                names.emplace_back(where + "/" + key, entry.GetString());
            }
        }
    }
}

// Each test starts from a newly written bundle and gathers the error lines logged while it runs,
// as "tag: message". That lets a test check both that a build was quiet and what a failed one
// said.
class PlatformBundleTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        // A failed write is fatal to SetUp, so gtest skips the test body but still calls TearDown.
        // No sink is installed by then, and TearDown copes because it only sets an empty one.
        ASSERT_TRUE(DevWorld::WritePlatformBundle(m_dir.File("package")));
        Platform::SetLogLevel(Platform::LogLevel::Error);
        // The sink holds a pointer to this fixture and appends to its errors, so it must not
        // outlive the test. The level is tested again here, so that only error lines are counted
        // whatever else reaches the sink.
        Platform::SetLogSink([this](Platform::LogLevel level, const char* tag, const char* message) {
            if (level == Platform::LogLevel::Error) {
                errors.push_back(std::string(tag) + ": " + message);
            }
        });
    }
    void TearDown() override {
        // The sink goes first, before the base fixture is torn down and before errors is
        // destroyed; a line logged later would otherwise be appended to a vector that is gone.
        Platform::SetLogSink({});
        NoticeTest::TearDown();
    }

    // The notices differ only in content type and link. They all carry the id "n1", so two of them
    // in one test are the same message as far as the id goes.
    static AnnouncementManager::Model Notice(int contentType, const std::string& link) {
        auto model = std::make_shared<PushMessageDataModel>();
        model->msgID = "n1";
        model->msgTitle = "维护公告";
        model->msgContent = "服务器将于今晚维护两小时，期间无法登录。";
        model->msgUrl = link;
        model->contentType = contentType;
        model->contentUrl = "about:blank";
        model->setNoticeType(0);
        return model;
    }

    std::vector<std::string> errors;
};

TEST_F(PlatformBundleTest, EveryStyleBuildsItsAlertAndBannerOnThePhoneAndTheDesktop) {
    // A phone held upright, and the desktop's window (a screen less than 568 points high), whose shape turns
    // the interface to landscape.
    const std::pair<int, int> screens[] = {{320, 568}, {568, 320}};
    for (const auto& [width, height] : screens) {
        // The size is set before any view of this round is built, because the frames below are
        // held against this width and height.
        Platform::UIWindow::SetScreenSize(width, height);
        for (int style = 0; style < 4; ++style) {
            for (int contentType : {0, 1, 2}) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " style " +
                             std::to_string(style) + " content " + std::to_string(contentType));
                std::optional<PlistValue> layout;
                ASSERT_EQ(AnnouncementManager::getConfigData(style, layout), style) << "no fallback to White";
                auto alert = AnnouncementManager::getAlertViewWithStyle(
                    style, "关闭", [] {}, "详情", [] {}, Notice(contentType, "https://example.invalid/"));
                ASSERT_TRUE(alert);
                EXPECT_EQ(alert->style, style);
                // The parts are looked up by tag and then cast, so a pointer is null both when the
                // tag is absent and when the view is of another class. The single assertion below
                // covers both cases for all five before any is used.
                auto* title =
                    dynamic_cast<CustomizeView*>(alert->viewWithTag(AnnouncementManager::kTitleTag));
                auto* content =
                    dynamic_cast<CustomizeView*>(alert->viewWithTag(AnnouncementManager::kContentTag));
                auto* bottom =
                    dynamic_cast<CustomizeView*>(alert->viewWithTag(AnnouncementManager::kBottomTag));
                auto* close =
                    dynamic_cast<CustomizeButton*>(alert->viewWithTag(AnnouncementManager::kCancelTag));
                auto* details =
                    dynamic_cast<CustomizeButton*>(alert->viewWithTag(AnnouncementManager::kConfirmTag));
                ASSERT_TRUE(title && content && bottom && close && details);
                EXPECT_TRUE(title->leftBgView && title->strechBgView && title->rightBgView);
                EXPECT_TRUE(bottom->leftBgView && bottom->strechBgView && bottom->rightBgView);
                EXPECT_NE(close->backgroundImageForState(), nullptr);
                EXPECT_NE(details->backgroundImageForState(Platform::UIControlState::kHighlighted), nullptr);
                // The bands stack and the buttons share the bottom band, half each.
                const Platform::CGRect frame = alert->frame();
                // Each band must begin exactly where the one above ends, so neither a gap nor an
                // overlap passes. In an alert 300 points wide, the close button is 150 wide and
                // the details button starts at 150.
                EXPECT_DOUBLE_EQ(content->frame().GetMinY(), title->frame().GetMaxY());
                EXPECT_DOUBLE_EQ(bottom->frame().GetMinY(), content->frame().GetMaxY());
                EXPECT_DOUBLE_EQ(frame.size.height, bottom->frame().GetMaxY());
                EXPECT_DOUBLE_EQ(close->frame().GetMinY(), bottom->frame().GetMinY());
                EXPECT_DOUBLE_EQ(close->frame().size.width, frame.size.width / 2.0);
                EXPECT_DOUBLE_EQ(details->frame().GetMinX(), frame.size.width / 2.0);
                // It fits the screen with room around it.
                EXPECT_LE(frame.size.width, width - 20.0);
                EXPECT_LE(frame.size.height, height - 40.0);
                // The content band needs a floor of its own, since an alert could otherwise meet
                // the height limit by squeezing its text away.
                EXPECT_GT(content->frame().size.height, 40.0);
            }
            // The banner takes no notice, so it is built once for a screen and style, outside the
            // content type loop.
            auto banner = AnnouncementManager::getBannerViewWithStyle(style, "公告");
            ASSERT_TRUE(banner);
            EXPECT_DOUBLE_EQ(banner->frame().size.height, 30.0);
            ASSERT_TRUE(banner->iconView && banner->sub_iconView);
            EXPECT_NE(banner->sub_iconView->image(), nullptr);
        }
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PlatformBundleTest, EveryPictureTheLayoutsAndTheViewsNameIsThereAndDecodes) {
    const std::vector<std::string>& folders = DevWorld::PlatformBundleStyleFolders();
    // The loop below indexes the folders by style number, 0 to 3, so a shorter list has to end the
    // test here.
    ASSERT_EQ(folders.size(), 4u);
    for (int style = 0; style < 4; ++style) {
        // This ties the order of the writer's folder list to the style numbers: two folders
        // swapped on one side only would fail here.
        EXPECT_EQ(AnnouncementManager::getPrefixPathByStyle(style),
                  ResourceUtils::AnnouncementResourcePath() + "/" + folders[static_cast<std::size_t>(style)]);
        std::optional<PlistValue> layout;
        // The returned style is not looked at, as the test of the alerts and banners already
        // checks that each style reads its own layout.
        AnnouncementManager::getConfigData(style, layout);
        ASSERT_TRUE(layout && layout->IsDictionary());
        std::vector<std::pair<std::string, std::string>> names;
        FileNames(*layout, folders[static_cast<std::size_t>(style)], names);
        // A lower bound keeps the picture loop from passing on nothing: were the keys renamed, the
        // walk would find no names and there would be nothing left to fail.
        EXPECT_GE(names.size(), 11u);
        // The panels of the alert views and the loading overlay's retry icon.
        for (const char* slice : {"left", "mid", "right"}) {
            for (const char* position : {"_top.png", "_mid.png", "_bottom.png"}) {
                names.emplace_back("panel", std::string(slice) + position);
            }
        }
        names.emplace_back("loading view", "refresh.png");
        for (const auto& [where, name] : names) {
            const std::optional<std::string> path = AnnouncementManager::getPathByStyle(style, name);
            // The path is dereferenced on the next line, so a name that cannot be resolved ends
            // the test, whereas a picture that does not decode is reported and the loop goes on.
            ASSERT_TRUE(path.has_value()) << where << ": " << name;
            EXPECT_TRUE(Picture(*path).has_value()) << *path;
        }
    }
    const std::string web = ResourceUtils::webResourcePath() + "/";
    for (const char* name :
         {"webview_back.png", "webview_forward.png", "webview_home.png", "refresh.png", "webview_stop.png",
          "webview_recommend.png", "webview_more.png", "webview_close.png", "webview_toolbg.png",
          "webview_titlebg.png", "btn_cancel.png", "btn_cancel_hover.png"}) {
        EXPECT_TRUE(Picture(web + name).has_value()) << name;
    }
    for (const char* name :
         {"share_tanpu.png", "share_brisk.png", "share_moorvin.png", "share_pelta.png", "share_safari.png"}) {
        const std::optional<Platform::UIImage> icon = Picture(web + name);
        ASSERT_TRUE(icon.has_value()) << name;
        EXPECT_EQ(icon->GetWidth(), 57);
        EXPECT_EQ(icon->GetHeight(), 57);
    }
    // This picture lies directly in the package folder, not inside ZKPlatformResources.bundle like
    // the others.
    EXPECT_TRUE(Picture(m_dir.File("package/defalut.png")).has_value());
    // A share item holds the picture of its icon file; none for a file that is not there.
    const auto item = ActionSheetItem::getItemByTitle("浏览器打开", web + "share_safari.png", nullptr);
    ASSERT_TRUE(item->iconImg);
    EXPECT_EQ(item->iconImg->GetWidth(), 57);
    EXPECT_FALSE(ActionSheetItem::getItemByTitle("x", web + "none.png", nullptr)->iconImg);
    // The web view's test banner: style 0's banner with its long text, shown.
    const auto banner = ZKGameWebViewController::showAlert();
    ASSERT_TRUE(banner && banner->textLbl);
    // The prefix is 11 characters long, the letter c and ten digits. Comparing only the start
    // leaves the length of the remaining text open.
    EXPECT_EQ(banner->textLbl->text().substr(0, 11), "c1234567890");
    EXPECT_NE(banner->window(), nullptr);
    banner->hide();
    // The loading overlay's retry icon of a style.
    CustomizeLoadingView overlay({0, 0, 200, 100}, 2);
    ASSERT_TRUE(overlay.refreshView);
    EXPECT_NE(overlay.refreshView->image(), nullptr);
}

TEST_F(PlatformBundleTest, TheAdvertisementAlertTakesItsButtonsAndNoAdvertisementIsFetched) {
    EXPECT_TRUE(AdvertisementAlertView::getConfigData().has_value());
    EXPECT_FALSE(ZKCommonMethods::shouldUpdateAdOrNot());
    EXPECT_EQ(ZKCommonMethods::getAdTimeFromInfo(), 900);
    AdvertisementInfo ad;
    ad.adID = "a1";
    ad.adPicUrl = "pic";
    // Each case pairs an alert type with the button tags it must show. The vectors are compared
    // whole, so a missing button, an extra one or a changed order fails.
    const std::pair<int, std::vector<std::string>> cases[] = {{1, {"AD_RESUME"}},
                                                              {2, {"AD_RESUME", "AD_QUIT"}}};
    for (const auto& [type, tags] : cases) {
        auto alert = AdvertisementAlertView::Make({0, 0, 300, 300}, {ad}, type);
        ASSERT_TRUE(alert && alert->bottomView);
        std::vector<std::string> seen;
        for (const auto& view : alert->bottomView->subviews()) {
            // The bottom view may hold other subviews too; the cast picks out the advertisement
            // buttons and passes over the rest.
            if (auto* button = dynamic_cast<AdvertisementBtn*>(view.get())) {
                seen.push_back(button->btnTag);
                EXPECT_NE(button->backgroundImageForState(), nullptr) << button->btnTag;
                EXPECT_FALSE(button->titleForState().empty());
            }
        }
        EXPECT_EQ(seen, tags) << "type " << type;
    }
}

TEST_F(PlatformBundleTest, ANoticeThatCannotBeBuiltNamesTheFileItLacks) {
    // The paths are spelled out here because the error texts are searched for them literally. They
    // have to match, character for character, the paths the manager builds.
    const std::string notices = m_dir.File("package/ZKPlatformResources.bundle/AnnouncementResources");
    const std::string white = notices + "/WhiteAlertImages/AnnouncementViewLayout.plist";
    const std::string custom = notices + "/CustomImages/AnnouncementViewLayout.plist";
    // Style 3 is the one whose layout is in CustomImages. Every call builds afresh, so the same
    // call can be repeated as the files vanish one after the other.
    auto build = [] {
        return AnnouncementManager::getAlertViewWithStyle(
            3, "关闭", [] {}, "详情", nullptr, Notice(0, ""));
    };

    // The Custom layout gone: the White one stands in, quietly.
    std::filesystem::remove(custom);
    ASSERT_TRUE(build());
    // Standing in with the White layout is not an error; only the loss of both files may reach the
    // log.
    EXPECT_TRUE(errors.empty());

    // Neither: nothing is built, and the error names both files.
    std::filesystem::remove(white);
    EXPECT_FALSE(build());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(white + " is missing"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(custom), std::string::npos) << errors[0];
    // A notice handed to the queue meets the same error, and nothing is on screen.
    AnnouncementManager::sharedInstance().showAlertWithModelList({Notice(0, "")});
    EXPECT_EQ(KXAlertView::getPopedView(), nullptr);
    EXPECT_EQ(errors.size(), 2u);

    // A White layout that does not read, and one without the banner.
    errors.clear();
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the banner is asked for.
    std::ofstream(white) << "not a property list";
    EXPECT_FALSE(AnnouncementManager::getBannerViewWithStyle(0, "text"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(white + " cannot be read"), std::string::npos) << errors[0];
    errors.clear();
    // This file is a valid property list with an AlertView but no BannerView, so reading succeeds
    // and the lookup is what fails, with a message different from that of an unreadable file.
    ASSERT_TRUE(Platform::PropertyList::WriteFile(white, Dict({{"AlertView", Dict({})}})));
    EXPECT_FALSE(AnnouncementManager::getBannerViewWithStyle(0, "text"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(white + " has no \"BannerView\""), std::string::npos) << errors[0];
}

// The share sheet's cancel button shows the shipped stretchable picture at its own caps: the picture's
// one-pixel border stays one pixel wide at both ends of the wide button.
TEST_F(PlatformBundleTest, TheShareSheetsCancelButtonKeepsItsBorderOnePixelWide) {
    // With no items the sheet has only its cancel button to show; the other methods exist because
    // the interface demands them. The sheet gets a raw pointer, and the delegate is declared
    // before it and so outlives it.
    class NoIcons : public LVActionSheetDelegate {
    public:
        int numberOfItemsInActionSheet() override { return 0; }
        std::shared_ptr<LVActionSheetCell> cellForActionAtIndex(int) override {
            return std::make_shared<LVActionSheetCell>();
        }
        void DidTapOnItemAtIndex(int) override {}
        Size cellSize() override { return Size{70, 70}; }
    } delegate;
    const auto picture = Picture(ResourceUtils::webResourcePath() + "/btn_cancel.png");
    ASSERT_TRUE(picture);
    // Columns 18 and 19 are read below as the last face column and the right border, which holds
    // only for a picture 20 pixels wide.
    ASSERT_EQ(picture->GetWidth(), 20);
    auto sheet = LVActionSheet::initwithIconSheetDelegate(&delegate, 0);
    sheet->showInView();
    Platform::UIButton* button = sheet->GetCancelButton();
    ASSERT_NE(button, nullptr);
    // The layout is brought up to date before the size is read and the button painted, as both
    // depend on the final bounds.
    button->layoutIfNeeded();
    const Platform::CGSize size = button->bounds().size;
    // The button is 15 times as wide as the picture. Plain scaling would spread the one-pixel
    // border over about 15 columns, which the checks on columns 1 and 2 would catch.
    ASSERT_EQ(size.width, 300);
    const Platform::UIImage painted = Platform::UIViewPainter::Render(*button);
    const int width = painted.GetWidth();
    // Both rows lie three quarters of the way down, so the same part of the face is compared. The
    // row is worked out in points and used as a pixel row, which assumes the painter renders one
    // pixel per point.
    const int row = static_cast<int>(size.height * 0.75);
    const int pictureRow = picture->GetHeight() * 3 / 4;
    const auto at = [](const Platform::UIImage& image, int x, int y) {
        // Pixels are four bytes each, row after row: in a picture 20 wide, x 19 and y 10 start at
        // byte (10 * 20 + 19) * 4 = 876. The cast makes the product a size_t before it can
        // overflow an int.
        const auto* p = &image.GetPixels()[(static_cast<std::size_t>(y) * image.GetWidth() + x) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const auto near = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
        for (int c = 0; c < 4; ++c) {
            // Three steps per channel are allowed for rounding in painting; a difference of 4 in
            // any one channel, alpha included, already counts as another colour.
            if (std::abs(a[c] - b[c]) > 3) {
                return false;
            }
        }
        return true;
    };
    // The reference colours come from the picture itself, so the test still holds when the picture
    // is recoloured, as long as border and face stay apart.
    const auto border = at(*picture, 0, pictureRow);
    const auto face = at(*picture, 1, pictureRow);
    ASSERT_FALSE(near(border, face)) << "the picture's border differs from its face";
    ASSERT_TRUE(near(at(*picture, 19, pictureRow), border));
    ASSERT_TRUE(near(at(*picture, 18, pictureRow), face));
    // Column, then what it shows: the border's one pixel at each end, the face right inside it.
    const std::pair<int, std::array<int, 4>> expected[] = {
        {0, border}, {1, face}, {2, face}, {width - 1, border}, {width - 2, face}, {width - 3, face}};
    for (const auto& [x, colour] : expected) {
        EXPECT_TRUE(near(at(painted, x, row), colour)) << "column " << x;
    }
}

TEST_F(PlatformBundleTest, WritingAgainReplacesTheWholeBundle) {
    const std::string stale = m_dir.File("package/ZKPlatformResources.bundle/WebViewResources/old.png");
    // A file the writer does not know is planted in the finished bundle. Writing over the old
    // files would leave it there, so its absence shows that the old bundle was removed.
    m_dir.Write("package/ZKPlatformResources.bundle/WebViewResources/old.png", Png());
    ASSERT_TRUE(DevWorld::WritePlatformBundle(m_dir.File("package")));
    EXPECT_FALSE(std::filesystem::exists(stale));
    std::optional<PlistValue> layout;
    // The new bundle must also be usable after the replacement: style 2 still reads its own
    // layout.
    EXPECT_EQ(AnnouncementManager::getConfigData(2, layout), 2);
}

} // namespace
} // namespace PlatformBundleTests
