#pragma once

#include "platform/ui/UIView.h"

#include <memory>

// A corner ribbon: the triangle of its top and right edges in orange, its label along the diagonal, rotated
// by π/4.
class UICornerTextView : public Platform::UIView {
public:
    static std::shared_ptr<UICornerTextView> cornerTextView();
    UICornerTextView();

    Platform::UILabel& label() const { return *m_label; }
    void layoutSubviews() override;

private:
    std::shared_ptr<Platform::UILabel> m_label;
};
