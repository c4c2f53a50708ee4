#pragma once

#include "platform/ui/kit/UIGeometry.h"

#include <string>

namespace Platform::Kit {

// The system font of the native views (DejaVu Sans, bold: DejaVu Sans Bold) at a size in points, and the
// measuring of text in it: one point is one pixel of the font. Main thread only.
class UIFont {
public:
    static constexpr const char* kDefaultRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr double kDefaultSize = 17.0;

    static UIFont SystemFont(double size) { return UIFont(size, false); }
    static UIFont BoldSystemFont(double size) { return UIFont(size, true); }
    UIFont() = default;

    double GetPointSize() const { return m_size; }
    bool IsBold() const { return m_bold; }
    // The height of one line (ascender to descender).
    double GetLineHeight() const;
    // The size of `text` (UTF-8) in this font: on one line when `maxWidth` is 0 or less, else wrapped at
    // word boundaries (a word wider than the line, and CJK text, breaks between characters) within
    // `maxWidth`. Line breaks in the text start new lines. Widths are not rounded.
    CGSize SizeOfText(const std::string& text, double maxWidth = 0.0) const;
    bool operator==(const UIFont& other) const { return m_size == other.m_size && m_bold == other.m_bold; }

private:
    UIFont(double size, bool bold) : m_size(size), m_bold(bold) {}

    double m_size = kDefaultSize;
    bool m_bold = false;
};

} // namespace Platform::Kit
