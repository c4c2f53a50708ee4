#pragma once

#include "platform/ui/UIView.h"

#include <string>
#include <vector>

// A label with per-range font and colour; ranges count characters (code points).
class CorraRZAttributedLabel : public Platform::UIView {
public:
    struct Run {
        Platform::UIFont font;
        Platform::UIColor color;
    };

    using Platform::UIView::UIView;

    void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    // Refused (false) for a negative start or a range past the text.
    bool setFont(const Platform::UIFont& font, long from, long length);
    bool setColor(const Platform::UIColor& color, long from, long length);
    void setTextAlignment(Platform::NSTextAlignment alignment) { m_alignment = alignment; }
    Platform::NSTextAlignment textAlignment() const { return m_alignment; }
    // The attributes of each character, in order.
    const std::vector<Run>& runs() const { return m_runs; }
    Platform::CGSize sizeThatFits(const Platform::CGSize& size) const override;

private:
    std::string m_text;
    std::vector<Run> m_runs;
    Platform::NSTextAlignment m_alignment = Platform::NSTextAlignment::kLeft;
};
