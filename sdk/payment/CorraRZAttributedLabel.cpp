#include "sdk/payment/CorraRZAttributedLabel.h"

#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void CorraRZAttributedLabel::setText(const std::string& text) {
    Platform::UILabel::setText(text);
    m_attString = std::make_shared<Platform::NSMutableAttributedString>(text);
}

void CorraRZAttributedLabel::setAttString(std::shared_ptr<Platform::NSMutableAttributedString> attString) {
    m_attString = std::move(attString);
}

bool CorraRZAttributedLabel::AcceptsRange(long index, long length) const {
    if (m_attString == nullptr || index < 0 || length < 0) {
        return false;
    }
    const auto total = static_cast<unsigned long>(m_attString->length());
    const auto from = static_cast<unsigned long>(index);
    const auto count = static_cast<unsigned long>(length);
    if (from > total || count > total - from) {
        return false;
    }
    return total == 0 || from < total;
}

bool CorraRZAttributedLabel::setColor(const Platform::UIColor& color, long index, long length) {
    return AcceptsRange(index, length) &&
           m_attString->addForegroundColor(color, static_cast<std::size_t>(index),
                                           static_cast<std::size_t>(length));
}

bool CorraRZAttributedLabel::setFont(const Platform::UIFont& font, long index, long length) {
    if (!AcceptsRange(index, length)) {
        return false;
    }
    Platform::UIFont doubled = font;
    doubled.pointSize = font.pointSize * 2.0;
    return m_attString->addFont(doubled, static_cast<std::size_t>(index), static_cast<std::size_t>(length));
}

bool CorraRZAttributedLabel::setStyle(int style, long index, long length) {
    return AcceptsRange(index, length) &&
           m_attString->addUnderlineStyle(style, static_cast<std::size_t>(index),
                                          static_cast<std::size_t>(length));
}

void CorraRZAttributedLabel::drawRect(Platform::UIGraphicsContext& context) {
    // The base label's own text is not drawn: the text layer shows it.
    auto layer = std::make_shared<Platform::CATextLayer>();
    layer->string = m_attString;
    layer->transform = {0.5, 0.0, 0.0, 0.5, 0.0, 0.0};
    layer->setFrame({0.0, 0.0, frame().size.width, frame().size.height});
    m_textLayer = layer;
    m_textLayer->drawInContext(context);
}

std::uint64_t CorraRZAttributedLabel::drawingSignature() const {
    std::uint64_t digest = 1469598103934665603ull;
    const auto mix = [&digest](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            digest = (digest ^ bytes[i]) * 1099511628211ull;
        }
    };
    if (m_attString == nullptr) {
        return 0;
    }
    mix(m_attString->string().data(), m_attString->string().size());
    for (std::size_t i = 0; i < m_attString->length(); ++i) {
        const Platform::NSMutableAttributedString::Attributes a = m_attString->attributesAtIndex(i);
        const double values[] = {a.foregroundColor ? a.foregroundColor->red : -1.0,
                                 a.foregroundColor ? a.foregroundColor->green : -1.0,
                                 a.foregroundColor ? a.foregroundColor->blue : -1.0,
                                 a.foregroundColor ? a.foregroundColor->alpha : -1.0,
                                 a.font ? a.font->pointSize : -1.0,
                                 a.font && a.font->bold ? 1.0 : 0.0,
                                 static_cast<double>(a.underlineStyle.value_or(0))};
        mix(values, sizeof values);
    }
    return digest;
}

std::vector<CorraRZAttributedLabel::Run> CorraRZAttributedLabel::runs() const {
    std::vector<Run> out;
    if (m_attString == nullptr) {
        return out;
    }
    const Platform::CATextLayer defaults;
    for (std::size_t i = 0; i < m_attString->length(); ++i) {
        const Platform::NSMutableAttributedString::Attributes a = m_attString->attributesAtIndex(i);
        Platform::UIFont shown = Platform::UIFont::systemFontOfSize(defaults.fontSize);
        if (a.font) {
            shown = *a.font;
        }
        shown.pointSize /= 2.0;
        out.push_back({shown, a.foregroundColor.value_or(defaults.foregroundColor)});
    }
    return out;
}

Platform::CGSize CorraRZAttributedLabel::sizeThatFits(const Platform::CGSize& /*size*/) const {
    if (m_attString == nullptr) {
        return {0.0, 0.0};
    }
    Platform::TextMeasure& measure = Platform::TextMeasure::GetInstance();
    const Platform::UIFont fallback = Platform::UIFont::systemFontOfSize(Platform::CATextLayer().fontSize);
    double width = 0.0;
    double height = 0.0;
    for (const Platform::NSMutableAttributedString::Run& run : m_attString->runs()) {
        Platform::UIFont shown = run.attributes.font.value_or(fallback);
        shown.pointSize /= 2.0;
        width += measure.WidthOf(run.text, shown);
        height = std::max(height, measure.LineHeight(shown));
    }
    return {std::ceil(width), std::ceil(height)};
}
