/*
 * Checks how notice layouts become values and views, from single conversions up to rendered
 * pixels. The first tests call plain conversions and need no files. Those on NoticeLayoutFiles
 * either hand a dictionary straight to a config record or first write layouts and pictures into
 * the temporary package and then ask the manager or a view for them. Files have to be written
 * before the call that looks for them. Much of the checking is about fallbacks: values out of
 * range, keys of the wrong type, and absent layouts or pictures.
 */
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewPainter.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/AnnouncementViewConfig.h"
#include "sdk/platform/CustomizeButton.h"
#include "sdk/platform/CustomizeView.h"
#include "tests/sdk/platform/NoticeFixture.h"

#include <cmath>
#include <limits>

namespace {

using Platform::CGRect;
using Platform::CGSize;
using Platform::UIColor;

TEST(NoticeLayout, StylesFromShowStyle) {
    // Styles count from 0 and showStyle from 1, so 1 to 3 map to 0 to 2. The values tried on
    // either side of that range, 0, 4 and -1, give style 3.
    const std::pair<int64_t, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, 3}, {4, 3}, {-1, 3}};
    for (const auto& [showStyle, style] : cases) {
        EXPECT_EQ(AnnouncementManager::getStyleByInt(showStyle), style) << showStyle;
    }
}

TEST(NoticeLayout, Colours) {
    struct Case {
        const char* text;
        double alpha;
        UIColor expected;
    };
    // Each pair of hex digits is divided by 255, so "80" gives 128 / 255. Opacity comes from the
    // argument alone: the extra "AA" in the second case changes nothing, and alpha stays 0.5. Five
    // digits or a missing "#" give the clear colour instead of a partial reading.
    const Case cases[] = {
        {"#FF8000", 0.5, {1.0, 128.0 / 255.0, 0.0, 0.5}},
        {"#FF8000AA", 0.5, {1.0, 128.0 / 255.0, 0.0, 0.5}},
        {"#FF800", 0.5, UIColor::Clear()},
        {"FF8000", 0.5, UIColor::Clear()},
        {"", 0.5, UIColor::Clear()},
        // Reading a group stops at the first character that is no hex digit.
        {"#1G2345", 1.0, {1.0 / 255.0, 0x23 / 255.0, 0x45 / 255.0, 1.0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnnouncementViewConfig::getColorWithStr(c.text, c.alpha), c.expected) << c.text;
    }
}

TEST(NoticeLayout, AlignmentsByType) {
    using A = Platform::NSTextAlignment;
    // Types outside 0 to 2, here 3 and -1, fall back to left.
    const std::pair<int, A> cases[] = {
        {0, A::kLeft}, {1, A::kCenter}, {2, A::kRight}, {3, A::kLeft}, {-1, A::kLeft}};
    for (const auto& [type, alignment] : cases) {
        EXPECT_EQ(AnnouncementManager::getAlignByType(type), alignment) << type;
    }
}

// GoogleTest wants one fixture class per suite, so the tests that need files get a suite name
// apart from the plain NoticeLayout tests.
class NoticeLayoutFiles : public NoticeTest {};

TEST_F(NoticeLayoutFiles, BandFramesPerOrientationAndScreen) {
    const Plist view = Dict({{"viewLeft", 5.0},
                             {"viewTop", 7.0},
                             {"viewWidth", 300.0},
                             {"viewHeight", 200.0},
                             {"horizontalViewHeight", 150.0}});
    struct Case {
        double screenHeight;
        CGRect portrait;
        CGRect landscape;
    };
    // Landscape takes its height from horizontalViewHeight, 150 in place of 200. On the 480-point
    // screen the width shrinks as well, from 300 to 258 in portrait and to 200 in landscape, while
    // left and top stay at 5 and 7.
    const Case cases[] = {{568, {5, 7, 300, 200}, {5, 7, 300, 150}},
                          {480, {5, 7, 258, 200}, {5, 7, 200, 150}}};
    for (const Case& c : cases) {
        // The bounds have to be set before the config is built, because the expected frames depend
        // on the screen height.
        Platform::ScreenFacts::GetInstance().SetBounds(320, c.screenHeight);
        const AnnouncementViewConfig config(Dict({{"view", view}}), 0);
        EXPECT_EQ(config.verticalViewFrame, c.portrait) << c.screenHeight;
        EXPECT_EQ(config.horizontalViewFrame, c.landscape) << c.screenHeight;
    }
    // A missing view and one that is no dictionary both give the zero rectangle, so a caller can
    // pass the result of a lookup without checking it first.
    EXPECT_EQ(AnnouncementViewConfig::getFrameByViewConfig(nullptr, true), CGRect());
    const Plist notDictionary("view");
    EXPECT_EQ(AnnouncementViewConfig::getFrameByViewConfig(&notDictionary, false), CGRect());
}

TEST_F(NoticeLayoutFiles, ViewThatIsNoDictionaryGivesZeroFramesAndNoBackground) {
    // The bad "view" spoils only what is read from it; the text beside it and the style passed in
    // still come through.
    const AnnouncementViewConfig config(Dict({{"view", "oops"}, {"text", "T"}}), 1);
    EXPECT_EQ(config.verticalViewFrame, CGRect());
    EXPECT_EQ(config.backgroundColor, UIColor::Clear());
    EXPECT_TRUE(config.backgroundLeftImgPath.empty());
    EXPECT_EQ(config.contentString, "T");
    EXPECT_EQ(config.style, 1);
}

TEST_F(NoticeLayoutFiles, CustomWithoutLayoutFallsBackToWhiteLayoutAndPictures) {
    // Only the white folder gets a layout, while both folders get a picture of the same name. The
    // path expected below thus shows which folder was searched.
    WriteLayout("WhiteAlertImages", StandardLayout());
    WritePicture("WhiteAlertImages", "left_top.png");
    WritePicture("CustomImages", "left_top.png");
    std::optional<Platform::PlistValue> layout;
    // The return value is the style whose layout was loaded, 0 here although 3 was asked for.
    // Pictures must be looked up with that returned style, as the config below is.
    EXPECT_EQ(AnnouncementManager::getConfigData(3, layout), 0);
    ASSERT_TRUE(layout);
    EXPECT_NE(layout->Find("AlertView"), nullptr);
    const Plist view = Dict({{"viewWidth", 100.0},
                             {"backgroundLeftImage", "left_top.png"},
                             {"backgroudColor", "#102030"},
                             {"backgroudColorAlpha", 0.25}});
    const AnnouncementViewConfig config(Dict({{"view", view}}), 0);
    EXPECT_EQ(config.backgroundLeftImgPath, StyleFolder("WhiteAlertImages") + "/left_top.png");
    EXPECT_EQ(config.backgroundColor, (UIColor{0x10 / 255.0, 0x20 / 255.0, 0x30 / 255.0, 0.25}));
    // A picture the folder lacks gives no path.
    EXPECT_FALSE(AnnouncementManager::getPathByStyle(0, "missing.png"));
    EXPECT_FALSE(AnnouncementManager::getPathByStyle(0, ""));
}

TEST_F(NoticeLayoutFiles, NoLayoutAtAllGivesNothing) {
    std::optional<Platform::PlistValue> layout;
    // The result is 0 even though nothing was loaded, so the returned style alone does not tell
    // success; the optional does.
    EXPECT_EQ(AnnouncementManager::getConfigData(2, layout), 0);
    EXPECT_FALSE(layout);
    // Without a layout the manager builds no view at all, so callers have to expect null from both
    // of these.
    EXPECT_EQ(AnnouncementManager::getAlertViewWithStyle(2, "关闭", nullptr, "详情", nullptr, nullptr),
              nullptr);
    EXPECT_EQ(AnnouncementManager::getBannerViewWithStyle(2, "text"), nullptr);
}

TEST_F(NoticeLayoutFiles, RecordsReadTheirKeys) {
    const AnnouncementButtonConfig button(Dict({{"buttonTitle", ""},
                                                {"buttonTitleFontSize", 15.0},
                                                {"titleColor", "#00FF00"},
                                                {"backgroudColor", "#0000FF"},
                                                {"backgroudColorAlpha", 0.5},
                                                {"buttonLeft", 1.0},
                                                {"buttonTop", 2.0},
                                                {"buttonWidth", 3.0},
                                                {"buttonHeight", 4.0}}),
                                          0);
    ASSERT_TRUE(button.btnTitle);
    EXPECT_EQ(*button.btnTitle, "");
    EXPECT_EQ(button.btnTitleFontSize, 15.0);
    // No alpha key is given for the title, and its colour comes out opaque; the background takes
    // 0.5 from its own key.
    EXPECT_EQ(button.titleColor, (UIColor{0, 1, 0, 1}));
    EXPECT_EQ(button.backgroundColor, (UIColor{0, 0, 1, 0.5}));
    EXPECT_EQ(button.viewFrame, CGRect(1, 2, 3, 4));
    // An absent title stays unset. The size must be a number: the string "15" is not converted and
    // leaves the size unset too.
    const AnnouncementButtonConfig noTitle(Dict({{"buttonTitleFontSize", "15"}}), 0);
    EXPECT_FALSE(noTitle.btnTitle);
    EXPECT_FALSE(noTitle.btnTitleFontSize);

    const AnnouncementFontConfig font(Dict({{"font", 13.5},
                                            {"textAlign", 2.9},
                                            {"fontColor", "#FFFFFF"},
                                            {"labelLeft", 4.0},
                                            {"labelHeight", 9.0}}),
                                      0);
    EXPECT_EQ(font.fontSize, 13.5f);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(font.textAlign, 2);
    // Converting a double beyond the range of int is undefined in C++, so huge values have to be
    // clamped to the limits of int.
    EXPECT_EQ(AnnouncementFontConfig(Dict({{"textAlign", 1e300}}), 0).textAlign,
              std::numeric_limits<int>::max());
    EXPECT_EQ(AnnouncementFontConfig(Dict({{"textAlign", -1e300}}), 0).textAlign,
              std::numeric_limits<int>::min());
    EXPECT_EQ(font.fontColor, UIColor::White());
    // Keys left out count as zero: only left 4 and height 9 were given.
    EXPECT_EQ(font.viewFrame, CGRect(4, 0, 0, 9));
}

TEST_F(NoticeLayoutFiles, PanelSlicesOfAPositionAndStyle) {
    WritePicture("BlueAlertImages", "left_bottom.png");
    WritePicture("BlueAlertImages", "mid_bottom.png");
    // Position 2 selects the "_bottom" pictures and style 1 the blue folder. The right picture is
    // deliberately not written, so one side has no slice.
    const CustomizeView panel(CGRect(0, 0, 200, 40), 2, 1);
    EXPECT_EQ(panel.leftImagePath, StyleFolder("BlueAlertImages") + "/left_bottom.png");
    // The path is filled in even when no such file exists; only the view is left out, so a set
    // path does not prove that there is a picture.
    EXPECT_EQ(panel.rightImagePath, StyleFolder("BlueAlertImages") + "/right_bottom.png");
    ASSERT_TRUE(panel.leftBgView);
    EXPECT_FALSE(panel.rightBgView);
    ASSERT_TRUE(panel.strechBgView);
    // The middle slice takes the place of the missing right cap.
    EXPECT_EQ(panel.strechBgView->frame(), CGRect(50, 0, 150, 40));
    EXPECT_FALSE(CustomizeView::getSubfixPathByPos(3));
    // The pictures stretch between caps: a side slice keeps its whole picture, the middle its 15-point rim;
    // caps are whole points.
    EXPECT_EQ(panel.leftBgView->imageCaps(), (CGSize{50, 40}));
    EXPECT_EQ(panel.strechBgView->imageCaps(), (CGSize{15, 15}));
    // A height of 40.7 gives a cap of 40, where rounding to the nearest point would give 41.
    const CustomizeView taller(CGRect(0, 0, 200, 40.7), 2, 1);
    ASSERT_TRUE(taller.leftBgView);
    EXPECT_EQ(taller.leftBgView->imageCaps(), (CGSize{50, 40}));
}

TEST_F(NoticeLayoutFiles, ReleasedButtonKeepsItsColourWithoutAlphaAndDrawsItsLines) {
    auto config = std::make_shared<AnnouncementButtonConfig>(Dict({{"backgroudColor", "#336699"},
                                                                   {"backgroudColorAlpha", 0.4},
                                                                   {"selBackgroundColor", "#000000"},
                                                                   {"selBackgroundColorAlpha", 1.0},
                                                                   {"buttonWidth", 100.0},
                                                                   {"buttonHeight", 40.0}}),
                                                             0);
    auto button = std::make_shared<CustomizeButton>(config);
    EXPECT_EQ(button->backgroundColor(), (UIColor{0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0.4f}));
    button->setHighlighted(true);
    EXPECT_EQ(button->backgroundColor(), UIColor::Black());
    button->setHighlighted(false);
    // The colour after release is compared with the config object the button was built from, so
    // the black of the highlighted state must be gone entirely.
    EXPECT_EQ(button->backgroundColor(), config->backgroundColor);
    // A one-point line along the top and right edges, over the background.
    const Platform::UIImage picture = Platform::UIViewPainter::Render(*button);
    // The reads below go straight into the pixel buffer, up to x = 99 and y = 20. These assertions
    // end the test before a smaller picture could be read past its end.
    ASSERT_GE(picture.GetWidth(), 100);
    ASSERT_GE(picture.GetHeight(), 21);
    const auto at = [&](int x, int y) {
        // Pixels lie row by row, four bytes each. In a picture 100 wide, (99, 20) starts at byte
        // (20 * 100 + 99) * 4 = 8396.
        const std::uint8_t* p =
            &picture.GetPixels()[(static_cast<std::size_t>(y) * picture.GetWidth() + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    const std::vector<int> line{223, 223, 223, 255};
    // One point on the top row and one in the last column must have the line's colour. The third,
    // well inside the button, must not, which rules out a fill of the whole area.
    EXPECT_EQ(at(50, 0), line);
    EXPECT_EQ(at(99, 20), line);
    EXPECT_NE(at(50, 20), line);
}

} // namespace
