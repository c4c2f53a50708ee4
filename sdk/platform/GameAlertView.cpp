#include "sdk/platform/GameAlertView.h"

#include "platform/ui/UIButton.h"

#include <vector>

namespace {

// The alert's panels are the white image set's: its buttons' titles take that set's cancel and confirm
// colours, so that they read on the white bottom panel (a button's own default title colour is white).
const Platform::UIColor kGameAlertCancelTitle = Platform::UIColor::FromBytes(0x66, 0x66, 0x66);
const Platform::UIColor kGameAlertConfirmTitle = Platform::UIColor::FromBytes(0x1A, 0x73, 0xE8);

} // namespace

void GameAlertView::initWithTxt(const std::string& text, const std::string& titleText,
                                const std::string& cancelText, Block cancel, const std::string& confirmText,
                                Block confirm) {
    initWithTitle(titleText, text, 0);
    if (!cancelText.empty()) {
        setCancelButtonTitle(cancelText, std::move(cancel));
        cancelButton->setTitleColor(kGameAlertCancelTitle);
    }
    if (!confirmText.empty()) {
        addButtonWithTitle(confirmText, std::move(confirm));
        otherButtons.back()->setTitleColor(kGameAlertConfirmTitle);
    }
    PlaceButtons();
    CentreButtons();
}

void GameAlertView::PlaceButtons() {
    // The alert's panels reach below its first frame: it covers them, so the buttons on its bottom panel
    // take the touches that land on them.
    if (!bottomView) {
        return;
    }
    const Platform::CGRect strip = bottomView->frame();
    if (frame().size.height < strip.GetMaxY()) {
        const Platform::CGRect now = frame();
        setFrame({now.origin.x, now.origin.y, now.size.width, strip.GetMaxY()});
    }
    std::vector<Platform::UIButton*> buttons;
    if (cancelButton) {
        buttons.push_back(cancelButton.get());
    }
    for (const std::shared_ptr<Platform::UIButton>& button : otherButtons) {
        buttons.push_back(button.get());
    }
    if (buttons.empty()) {
        return;
    }
    // Side by side on the strip, the cancel button first, a margin between them and at the ends.
    const double count = static_cast<double>(buttons.size());
    const double width = (strip.size.width - kButtonMargin * (count + 1.0)) / count;
    const double top = strip.origin.y + (strip.size.height - kButtonHeight) / 2.0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const double left = strip.origin.x + kButtonMargin + static_cast<double>(i) * (width + kButtonMargin);
        buttons[i]->setFrame({left, top, width, kButtonHeight});
    }
}

void GameAlertView::CentreButtons() {
    const double half = frame().size.width / 2.0;
    if (!cancelButton && !otherButtons.empty()) {
        otherButtons.front()->setCenter({half, otherButtons.front()->center().y});
    }
    if (otherButtons.empty() && cancelButton) {
        cancelButton->setCenter({half, cancelButton->center().y});
    }
}

void GameAlertView::layoutSubviews() {
    KXAlertView::layoutSubviews();
    becomeFirstResponder();
    if (otherButtons.empty() && cancelButton) {
        cancelButton->setCenter({frame().size.width / 2.0, cancelButton->center().y});
    }
}

void GameAlertView::qlnoticeWithMsg(const std::string& message, const std::string& titleText,
                                    const std::string& confirmText, const std::string& cancelText) {
    if (alreadyPopover()) {
        return;
    }
    auto alert = std::make_shared<GameAlertView>();
    alert->initWithTxt(message, titleText, cancelText, nullptr, confirmText, nullptr);
    alert->show();
}
