#include "sdk/payment/CorraRZAttributedLabel.h"

#include "platform/ui/TextMeasure.h"

#include <algorithm>

void CorraRZAttributedLabel::setText(const std::string& text) {
    m_text = text;
    m_runs.assign(Platform::TextMeasure::DecodeUtf8(text).size(),
                  Run{Platform::UIFont::systemFontOfSize(17.0), Platform::UIColor::Black()});
}

bool CorraRZAttributedLabel::setFont(const Platform::UIFont& font, long from, long length) {
    if (from < 0 || length < 0 || static_cast<std::size_t>(from) >= m_runs.size() ||
        static_cast<std::size_t>(from + length) > m_runs.size()) {
        return false;
    }
    for (long i = from; i < from + length; ++i) {
        m_runs[static_cast<std::size_t>(i)].font = font;
    }
    return true;
}

bool CorraRZAttributedLabel::setColor(const Platform::UIColor& color, long from, long length) {
    if (from < 0 || length < 0 || static_cast<std::size_t>(from) >= m_runs.size() ||
        static_cast<std::size_t>(from + length) > m_runs.size()) {
        return false;
    }
    for (long i = from; i < from + length; ++i) {
        m_runs[static_cast<std::size_t>(i)].color = color;
    }
    return true;
}

Platform::CGSize CorraRZAttributedLabel::sizeThatFits(const Platform::CGSize& /*size*/) const {
    Platform::TextMeasure& measure = Platform::TextMeasure::GetInstance();
    const std::vector<char32_t> codes = Platform::TextMeasure::DecodeUtf8(m_text);
    double width = 0.0;
    double height = 0.0;
    for (std::size_t i = 0; i < codes.size() && i < m_runs.size(); ++i) {
        width += measure.WidthOf(Platform::TextMeasure::EncodeUtf8({codes[i]}), m_runs[i].font);
        height = std::max(height, measure.LineHeight(m_runs[i].font));
    }
    return {std::ceil(width), std::ceil(height)};
}
