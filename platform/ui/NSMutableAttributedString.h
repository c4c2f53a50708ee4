#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIView.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A text with attributes by range: foreground colour, font and underline style. Locations and lengths count
// UTF-16 code units, as the SDKs' callers measure them; a character outside the basic plane takes the
// attributes of its first unit.
class NSMutableAttributedString {
public:
    struct Attributes {
        std::optional<UIColor> foregroundColor;
        std::optional<UIFont> font;
        std::optional<int> underlineStyle;
        bool operator==(const Attributes&) const = default;
    };
    // A stretch of characters sharing the same attributes.
    struct Run {
        std::string text;
        Attributes attributes;
    };

    NSMutableAttributedString() = default;
    explicit NSMutableAttributedString(const std::string& text);

    const std::string& string() const { return m_text; }
    // In UTF-16 code units.
    std::size_t length() const { return m_units.size(); }

    // Each adds its attribute over [location, location + length); a range reaching past the end is
    // refused (false), nothing changed.
    bool addForegroundColor(const UIColor& color, std::size_t location, std::size_t length);
    bool addFont(const UIFont& font, std::size_t location, std::size_t length);
    bool addUnderlineStyle(int style, std::size_t location, std::size_t length);

    // The attributes of the unit at `index` (none past the end).
    Attributes attributesAtIndex(std::size_t index) const;
    // The text cut where its attributes change; "\n" always ends a run (and is left out of the runs'
    // texts) so that a caller can lay out lines: `lineBreaks` receives the run index each new line starts at.
    std::vector<Run> runs(std::vector<std::size_t>* lineBreaks = nullptr) const;

private:
    template <class Apply> bool ApplyOver(std::size_t location, std::size_t length, Apply apply);

    std::string m_text;
    // The code points, and for each the index of its first UTF-16 unit.
    std::vector<char32_t> m_codes;
    std::vector<std::size_t> m_firstUnit;
    std::vector<Attributes> m_units;
};

} // namespace Platform
