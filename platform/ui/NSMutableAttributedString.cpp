/*
 * Lets callers style ranges counted in UTF-16 units while the text itself is walked by code point.
 * The constructor decodes the UTF-8 once and sets up one attribute slot per unit; the add methods
 * write into those slots through ApplyOver, and runs reads them back, merging neighbours that
 * compare equal.
 */
#include "platform/ui/NSMutableAttributedString.h"

#include "platform/ui/TextMeasure.h"

namespace Platform {

NSMutableAttributedString::NSMutableAttributedString(const std::string& text)
    : m_text(text), m_codes(TextMeasure::DecodeUtf8(text)) {
    // For a text of 'a', an emoji and 'b' the units start at 0, 1 and 3, and four attribute slots
    // are made.
    m_firstUnit.reserve(m_codes.size());
    std::size_t units = 0;
    for (const char32_t code : m_codes) {
        m_firstUnit.push_back(units);
        units += code > 0xFFFF ? 2 : 1;
    }
    m_units.resize(units);
}

template <class Apply>
bool NSMutableAttributedString::ApplyOver(std::size_t location, std::size_t length, Apply apply) {
    // Subtracting after the first test keeps the unsigned arithmetic from wrapping, as location +
    // length could. An empty range at the very end passes and changes nothing.
    if (location > m_units.size() || length > m_units.size() - location) {
        return false;
    }
    for (std::size_t i = location; i < location + length; ++i) {
        apply(m_units[i]);
    }
    return true;
}

bool NSMutableAttributedString::addForegroundColor(const UIColor& color, std::size_t location,
                                                   std::size_t length) {
    return ApplyOver(location, length, [&](Attributes& a) { a.foregroundColor = color; });
}

bool NSMutableAttributedString::addFont(const UIFont& font, std::size_t location, std::size_t length) {
    return ApplyOver(location, length, [&](Attributes& a) { a.font = font; });
}

bool NSMutableAttributedString::addUnderlineStyle(int style, std::size_t location, std::size_t length) {
    return ApplyOver(location, length, [&](Attributes& a) { a.underlineStyle = style; });
}

NSMutableAttributedString::Attributes NSMutableAttributedString::attributesAtIndex(std::size_t index) const {
    return index < m_units.size() ? m_units[index] : Attributes{};
}

std::vector<NSMutableAttributedString::Run>
NSMutableAttributedString::runs(std::vector<std::size_t>* lineBreaks) const {
    std::vector<Run> out;
    bool newLine = true;
    for (std::size_t i = 0; i < m_codes.size(); ++i) {
        if (m_codes[i] == U'\n') {
            if (lineBreaks != nullptr) {
                // Appended to what the caller's vector holds. "a\n\nb" gives 1 and 1: the blank
                // line shares its index with the line after it.
                lineBreaks->push_back(out.size());
            }
            newLine = true;
            continue;
        }
        const Attributes& attributes = m_units[m_firstUnit[i]];
        if (newLine || out.empty() || !(out.back().attributes == attributes)) {
            out.push_back({std::string(), attributes});
        }
        newLine = false;
        out.back().text += TextMeasure::EncodeUtf8({m_codes[i]});
    }
    return out;
}

} // namespace Platform
