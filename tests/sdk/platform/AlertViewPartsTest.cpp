// The alert view's parts that no flow of the system uses but its class offers, the panels' text attributes
// and web views, the loading overlay's tap recogniser and the alerts' first responder.
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "sdk/platform/AnnouncementAlertView.h"
#include "sdk/platform/CustomizeLoadingView.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/GameAlertView.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZKWebContentView.h"
#include "tests/sdk/platform/NoticeFixture.h"

namespace AlertViewPartsTests {
namespace {

using Platform::CGRect;

// The RGBA of a picture's pixel; a failure and -1s for a pixel the picture does not have.
std::array<int, 4> Pixel(const Platform::UIImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "no pixel " << x << "," << y << " in a " << image.GetWidth() << "x"
                      << image.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    const std::size_t at = (static_cast<std::size_t>(y) * image.GetWidth() + static_cast<std::size_t>(x)) * 4;
    return {image.GetPixels()[at], image.GetPixels()[at + 1], image.GetPixels()[at + 2],
            image.GetPixels()[at + 3]};
}

class AlertViewPartsTest : public NoticeTest {};

TEST_F(AlertViewPartsTest, TextAttributesSetWhatTheyNameAndClearWhatTheyLeaveOut) {
    Platform::UILabel label;
    label.setFont(Platform::UIFont::boldSystemFontOfSize(30));
    label.setTextColor(Platform::UIColor::White());
    label.setShadowColor(Platform::UIColor::White());
    label.setShadowOffset({3, 4});
    KXTextAttributes attributes;
    attributes.font = Platform::UIFont::systemFontOfSize(12);
    attributes.textShadowOffset = Platform::CGSize{1, 2};
    KXAlertView::applyTextAttributes(&attributes, label);
    EXPECT_EQ(label.font().pointSize, 12);
    EXPECT_FALSE(label.font().bold);
    EXPECT_EQ(label.textColor(), Platform::UIColor::Black());
    EXPECT_EQ(label.shadowColor(), Platform::UIColor::Clear());
    EXPECT_EQ(label.shadowOffset().width, 1);
    KXAlertView::applyTextAttributes(nullptr, label);
    EXPECT_EQ(label.shadowOffset().width, 0);
    EXPECT_EQ(label.font().pointSize, Platform::UIFont().pointSize);

    Platform::UIButton button;
    attributes.textColor = Platform::UIColor::FromBytes(10, 20, 30);
    KXAlertView::applyTextAttributes(&attributes, button);
    EXPECT_EQ(button.titleColorForState(), Platform::UIColor::FromBytes(10, 20, 30));
    EXPECT_EQ(button.titleLabel()->font().pointSize, 12);
    const auto picture = std::make_shared<const Platform::UIImage>(
        *Platform::UIImage::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255)));
    const std::map<Platform::UIControlState, std::shared_ptr<const Platform::UIImage>> images = {
        {Platform::UIControlState::kHighlighted, picture}};
    KXAlertView::applyBackgroundImages(&images, button);
    EXPECT_EQ(button.backgroundImageForState(Platform::UIControlState::kHighlighted), picture);

    // A panel's message label takes the attributes, and again when they change.
    CustomizeView panel(CGRect(0, 0, 200, 100));
    auto message = panel.addLabelAsSubview("hello", &attributes);
    EXPECT_EQ(message->font().pointSize, 12);
    EXPECT_EQ(message->backgroundColor(), Platform::UIColor::Clear());
    attributes.font = Platform::UIFont::systemFontOfSize(20);
    panel.resizeView(&attributes);
    EXPECT_EQ(message->font().pointSize, 20);
    EXPECT_FALSE(panel.textViewShouldBeginEditing());
}

TEST_F(AlertViewPartsTest, ButtonsStandInOneRowOnlyForTheCancelButtonAndOneOther) {
    auto alert = std::make_shared<KXAlertView>(CGRect(0, 0, 276, 132));
    EXPECT_EQ(alert->textFieldAtIndex(0), nullptr);
    EXPECT_FALSE(alert->isVisible());
    alert->setCancelButtonTitle("取消", nullptr);
    EXPECT_FALSE(alert->shouldUseSingleRowButtonLayout());
    alert->setDestructiveButtonTitle("删除", nullptr);
    ASSERT_TRUE(alert->destructiveButton);
    EXPECT_TRUE(alert->shouldUseSingleRowButtonLayout());
    alert->layoutButtonsWithinRect({10, 100, 256, 40});
    EXPECT_EQ(alert->cancelButton->frame(), CGRect(10, 100, 126, 30));
    EXPECT_EQ(alert->destructiveButton->frame(), CGRect(140, 100, 126, 30));

    // A third button: each keeps its origin and takes the rectangle's width; the order is destructive,
    // others, cancel.
    alert->addButtonWithTitle("好", nullptr);
    ASSERT_EQ(alert->otherButtons.size(), 1u);
    alert->otherButtons.front()->setFrame({5, 60, 10, 10});
    EXPECT_FALSE(alert->shouldUseSingleRowButtonLayout());
    const auto order = alert->allButtonsInHIGDisplayOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], alert->destructiveButton);
    EXPECT_EQ(order[1], alert->otherButtons.front());
    EXPECT_EQ(order[2], alert->cancelButton);
    alert->layoutButtonsWithinRect({10, 100, 256, 40});
    EXPECT_EQ(alert->otherButtons.front()->frame(), CGRect(5, 60, 256, 30));

    auto label = alert->addLabelAsSubview();
    EXPECT_EQ(label->superview(), alert.get());
    EXPECT_EQ(label->numberOfLines(), 0);
}

TEST_F(AlertViewPartsTest, ContentViewsTakeTheWidthAndAPanelsWebViewsItsSize) {
    auto alert = std::make_shared<KXAlertView>(CGRect(0, 0, 276, 132));
    auto panel = std::make_shared<CustomizeView>(CGRect(0, 0, 100, 80));
    auto web = std::make_shared<ZKWebContentView>(CGRect(0, 0, 10, 10));
    auto other = std::make_shared<Platform::UIView>(CGRect(0, 0, 10, 10));
    panel->addSubview(web);
    panel->addSubview(other);
    alert->contentViews = {panel};
    alert->layoutContentViewsWithinRect({0, 0, 250, 40});
    EXPECT_EQ(panel->frame().size.width, 250);
    EXPECT_EQ(web->frame().size, (Platform::CGSize{250, 80}));
    EXPECT_EQ(other->frame().size, (Platform::CGSize{10, 10}));
}

TEST_F(AlertViewPartsTest, TheClassicPanelAndGlassButtonsArePainted) {
    Platform::ScreenFacts::GetInstance().SetScale(1.0);
    const auto panel = KXAlertView::alertBackgroundImage();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetWidth(), 276);
    EXPECT_EQ(panel->GetHeight(), 132);
    EXPECT_EQ(Pixel(*panel, 0, 0)[3], 0) << "outside the rounded corner";
    const auto stroke = Pixel(*panel, 0, 66);
    EXPECT_EQ(stroke[0], 255) << "a white stroke along the edge";
    EXPECT_NEAR(stroke[3], 0.7 * 255, 2);
    const auto body = Pixel(*panel, 138, 100);
    EXPECT_LT(body[0], 10);
    EXPECT_NEAR(body[2], 54, 2);
    EXPECT_NEAR(body[3], 230, 2);
    const auto gloss = Pixel(*panel, 138, 5);
    EXPECT_GT(gloss[0], body[0] + 80) << "the gloss lights the top";
    EXPECT_GT(gloss[0], Pixel(*panel, 138, 25)[0]) << "and fades downwards";

    const auto normal = KXAlertView::normalButtonBackgroundImage();
    const auto cancel = KXAlertView::cancelButtonBackgroundImage();
    ASSERT_TRUE(normal && cancel);
    EXPECT_EQ(normal->GetWidth(), 9);
    EXPECT_EQ(normal->GetHeight(), 30);
    EXPECT_NEAR(Pixel(*normal, 4, 0)[2], 39, 2) << "the stroke";
    EXPECT_NEAR(Pixel(*normal, 4, 2)[0], 179 - (179 - 121) * 2.5 / 15, 4) << "the top stop";
    EXPECT_NEAR(Pixel(*normal, 4, 27)[0], 87 + (108 - 87) * (27.5 - 15) / 15, 4) << "past the break";
    EXPECT_LT(Pixel(*cancel, 4, 27)[0], Pixel(*normal, 4, 27)[0]);
    EXPECT_FALSE(KXAlertView::glassButtonBackgroundImageWithGradientLocations(nullptr, nullptr, 0));
}

TEST_F(AlertViewPartsTest, TheOverlaysTapRecogniserIsAttachedOnlyAfterAFailure) {
    struct Refresh : CustomizeLoadingViewDelegate {
        void needRefresh() override { ++calls; }
        int calls = 0;
    } refresh;
    CustomizeLoadingView overlay({0, 0, 200, 100}, 0);
    overlay.delegate = &refresh;
    ASSERT_TRUE(overlay.tapGest);
    EXPECT_TRUE(overlay.gestureRecognizers().empty());
    EXPECT_FALSE(overlay.TapAt({100, 50}));
    overlay.showRefresh();
    overlay.showRefresh();
    ASSERT_EQ(overlay.gestureRecognizers().size(), 1u);
    EXPECT_EQ(overlay.gestureRecognizers()[0], overlay.tapGest);
    EXPECT_TRUE(overlay.TapAt({100, 50}));
    EXPECT_EQ(refresh.calls, 1);
    overlay.showLoadingTips();
    EXPECT_TRUE(overlay.gestureRecognizers().empty());
    EXPECT_EQ(overlay.tapGest->view(), nullptr);
}

TEST_F(AlertViewPartsTest, TheAlertsBecomeFirstResponderAndOtherViewsDoNot) {
    auto game = std::make_shared<GameAlertView>();
    game->initWithTxt("text", "title", "取消", nullptr, "", nullptr);
    game->layoutSubviews();
    EXPECT_TRUE(game->isFirstResponder());
    auto notice = std::make_shared<AnnouncementAlertView>(CGRect());
    EXPECT_TRUE(notice->becomeFirstResponder());
    EXPECT_FALSE(game->isFirstResponder());
    Platform::UIView plain;
    EXPECT_FALSE(plain.becomeFirstResponder());
    EXPECT_TRUE(notice->isFirstResponder());
    notice.reset();
    EXPECT_FALSE(game->isFirstResponder());
}

} // namespace
} // namespace AlertViewPartsTests
