#pragma once

#include "sdk/platform/KXAlertView.h"

#include <string>

// A plain text alert with up to two buttons, centred horizontally.
class GameAlertView : public KXAlertView {
public:
    using KXAlertView::KXAlertView;

    // initWithTxt:title:cancelTitle:cancelblock:confirmTitle:confirmblock:
    void initWithTxt(const std::string& text, const std::string& title, const std::string& cancelTitle,
                     Block cancel, const std::string& confirmTitle, Block confirm);
    void layoutSubviews() override;
    bool canBecomeFirstResponder() const override { return true; }
    // Shows a new game alert unless an alert is on screen.
    static void qlnoticeWithMsg(const std::string& message, const std::string& title,
                                const std::string& confirmTitle, const std::string& cancelTitle);

private:
    static constexpr double kButtonHeight = 30.0;
    static constexpr double kButtonMargin = 10.0;

    // Gives the buttons their size and place on the bottom panel (then centred as the steps say).
    void PlaceButtons();
    void CentreButtons();
};
