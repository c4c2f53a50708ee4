#pragma once

#include "platform/ui/UIView.h"

#include <memory>

// A corner ribbon: the triangle of its top and right edges in orange, its label along the diagonal, rotated
// by π/4.
class UICornerTextView : public Platform::UIView {
public:
    static std::shared_ptr<UICornerTextView> cornerTextView();
    UICornerTextView() : UICornerTextView(Platform::CGRect()) {}
    explicit UICornerTextView(const Platform::CGRect& frame);

    Platform::UILabel& label() const { return *m_label; }
    void layoutSubviews() override;
    // Fills (0, 0), (W, 0), (W, H) in (255, 119, 0).
    void drawRect(Platform::UIGraphicsContext& context) override;

private:
    std::shared_ptr<Platform::UILabel> m_label;
};
