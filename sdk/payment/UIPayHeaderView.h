#pragma once

#include "platform/ui/UIView.h"

#include <memory>
#include <string>

// Both taps are optional for the header's owner.
class UIPayHeaderViewDelegate {
public:
    virtual ~UIPayHeaderViewDelegate() = default;
    virtual void onLeftImgBtnTaped() {}
    virtual void onRightImgBtnTaped() {}
};

// The header bar of the payment panel: a left image button, a title, a right image button with a 52 × 52
// tap area in the top-right corner, and a promotion message on a coloured band. Its height follows the
// message: 52 without one or in landscape, 86 for one line and 110 for two in portrait. Main thread only.
class UIPayHeaderView : public Platform::UIView {
public:
    static constexpr long kTagLeftImage = 0;
    static constexpr long kTagRightImage = 1;
    static constexpr long kTagRightTapArea = 2;
    static constexpr long kTagTitle = 3;
    static constexpr long kTagMessage = 4;
    static constexpr long kTagBand = 5;
    static constexpr double kBarHeight = 52.0;

    // initWithTitle:orientation:
    static std::shared_ptr<UIPayHeaderView> create(const std::string& title, long orientation);
    UIPayHeaderView(const std::string& title, long orientation);
    ~UIPayHeaderView() override;

    void setTitle(const std::string& title);
    const std::string& title() const { return m_title; }
    // Shows the message on its band (hidden when empty) and sets the header's height for it.
    void setHeaderPromotionMessage(const std::string& message);
    // The image of that name in the image view; an empty name hides it. The right tap area stays active.
    void setShowLeftImgBtn(const std::string& imageName);
    void setShowRightImgBtn(const std::string& imageName);
    void layoutSubviews() override;
    void onLeftBtnTapped();
    void onRightBtnTapped();

    void setDelegate(UIPayHeaderViewDelegate* delegate) { m_delegate = delegate; }
    UIPayHeaderViewDelegate* delegate() const { return m_delegate; }
    long orientation() const { return m_orientation; }
    double msgLbHeightPortrait() const { return m_msgLbHeightPortrait; }

private:
    void initAllSubviews();
    bool isPortrait() const;
    Platform::UILabel* labelWithTag(long tag) const;

    long m_orientation;
    std::string m_title;
    double m_msgLbHeightPortrait = 0.0;
    UIPayHeaderViewDelegate* m_delegate = nullptr;
};
