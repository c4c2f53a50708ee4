#include "sdk/platform/GameAlertView.h"

void GameAlertView::initWithTxt(const std::string& text, const std::string& titleText,
                                const std::string& cancelText, Block cancel, const std::string& confirmText,
                                Block confirm) {
    initWithTitle(titleText, text, 0);
    if (!cancelText.empty()) {
        setCancelButtonTitle(cancelText, std::move(cancel));
    }
    if (!confirmText.empty()) {
        addButtonWithTitle(confirmText, std::move(confirm));
    }
    CentreButtons();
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
