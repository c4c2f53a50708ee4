#pragma once

#include "platform/ui/UIView.h"

#include <memory>
#include <string>

class CorraRZAttributedLabel;

// An attributed text centred in a dashed box ("kavobill_dashbox" stretched over the view, corners rounded by
// 2). A plain label, never shown, carries the same text and font to measure the text.
class UIDotBorderedAttributeLabel : public Platform::UIView {
public:
    static constexpr long kTagBox = 0;
    static constexpr long kTagText = 1;

    UIDotBorderedAttributeLabel() : UIDotBorderedAttributeLabel(Platform::CGRect()) {}
    explicit UIDotBorderedAttributeLabel(const Platform::CGRect& frame);

    void setText(const std::string& text);
    std::string text() const;
    bool setColor(const Platform::UIColor& color, long index, long length);
    // Also gives the measuring label the font over its whole text.
    bool setFont(const Platform::UIFont& font, long index, long length);

    // The box fills the bounds; the text takes the measuring label's size, centred.
    void layoutSubviews() override;

    CorraRZAttributedLabel& textLabel() const { return *m_text; }
    const Platform::UILabel& measuringLabel() const { return m_label; }

private:
    void initAllSubviews();

    std::shared_ptr<CorraRZAttributedLabel> m_text;
    Platform::UILabel m_label;
};
