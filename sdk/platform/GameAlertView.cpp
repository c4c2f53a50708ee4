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
    const double half = GetFrame().size.width / 2.0;
    if (!cancelButton && !otherButtons.empty()) {
        otherButtons.front()->SetCenter({half, otherButtons.front()->GetCenter().y});
    }
    if (otherButtons.empty() && cancelButton) {
        cancelButton->SetCenter({half, cancelButton->GetCenter().y});
    }
}

void GameAlertView::LayoutSubviews() {
    KXAlertView::LayoutSubviews();
    if (otherButtons.empty() && cancelButton) {
        cancelButton->SetCenter({GetFrame().size.width / 2.0, cancelButton->GetCenter().y});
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
