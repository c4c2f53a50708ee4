/*
 * Measures text with FreeType for the kit's fonts. The faces are opened once, on first use, and
 * shared by all fonts, so g_uiFontFace sets the wanted size on the shared face before each
 * measurement. SizeOfText decodes the UTF-8, adds up the advances and wraps greedily. Without a
 * usable face the advances count as 0 and the line height comes from the point size.
 */
#include "platform/ui/kit/UIFont.h"

#include "platform/log/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace Platform::Kit {

namespace {

// The faces stay open for the process: measuring is frequent and the files never change.
struct UIFontFaces {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    bool tried = false;
};

UIFontFaces& g_uiFontFaces() {
    static UIFontFaces faces;
    // Set before the attempt, so a failed start is neither repeated nor logged again at each
    // measurement.
    if (!faces.tried) {
        faces.tried = true;
        if (FT_Init_FreeType(&faces.library) != 0) {
            faces.library = nullptr;
            Log(LogLevel::Error, "UIFont", "FreeType does not start");
            return faces;
        }
        if (FT_New_Face(faces.library, UIFont::kDefaultRegularFile, 0, &faces.regular) != 0) {
            faces.regular = nullptr;
            Log(LogLevel::Error, "UIFont", "the system font is missing");
        }
        if (FT_New_Face(faces.library, UIFont::kDefaultBoldFile, 0, &faces.bold) != 0) {
            // Bold text is measured with the regular face when the bold file does not open; this
            // may itself be null.
            faces.bold = faces.regular;
        }
    }
    return faces;
}

FT_Face g_uiFontFace(double size, bool bold) {
    UIFontFaces& faces = g_uiFontFaces();
    FT_Face face = bold ? faces.bold : faces.regular;
    if (face == nullptr || size <= 0.0) {
        return nullptr;
    }
    // FreeType takes sizes in 64ths of a point: 17 becomes 1088, and the 0.5 rounds to the
    // nearest. At 72 dots per inch a point is one pixel.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64.0 + 0.5), 72, 72);
    return face;
}

std::vector<char32_t> g_uiFontDecode(const std::string& text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; 9 marks a byte that cannot start a
        // character.
        const std::size_t extra = c < 0x80         ? 0
                                  : (c >> 5) == 6  ? 1
                                  : (c >> 4) == 14 ? 2
                                  : (c >> 3) == 30 ? 3
                                                   : 9;
        if (extra == 9) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For E2 82 AC it leaves 2, and the two following
        // bytes bring it to 0x82 and then 0x20AC.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (std::size_t k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) {
                ok = false;
                break;
            }
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so a valid character that starts
        // inside it is still found.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

double g_uiFontAdvance(FT_Face face, char32_t cp) {
    // Hinting is off so that advances keep their fractions and are not fitted to whole pixels.
    if (face == nullptr || FT_Load_Char(face, cp, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return 0.0;
    }
    return static_cast<double>(face->glyph->advance.x) / 64.0;
}

bool g_uiFontIsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

} // namespace

double UIFont::GetLineHeight() const {
    FT_Face face = g_uiFontFace(m_size, m_bold);
    if (face == nullptr) {
        return m_size * 1.2;
    }
    return static_cast<double>(face->size->metrics.height) / 64.0;
}

CGSize UIFont::SizeOfText(const std::string& text, double maxWidth) const {
    if (text.empty()) {
        return {0.0, 0.0};
    }
    FT_Face face = g_uiFontFace(m_size, m_bold);
    const double lineHeight = GetLineHeight();
    const std::vector<char32_t> chars = g_uiFontDecode(text);
    double widest = 0.0;
    int lines = 1;
    double lineWidth = 0.0;
    // Width of the line up to and including the last break opportunity, and where the next word began.
    double wordStartWidth = 0.0;
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i];
        if (cp == U'\n') {
            widest = std::max(widest, lineWidth);
            ++lines;
            lineWidth = 0.0;
            wordStart = i + 1;
            wordStartWidth = 0.0;
            continue;
        }
        const double advance = g_uiFontAdvance(face, cp);
        const bool breaksBefore = cp == U' ' || g_uiFontIsWide(cp);
        if (breaksBefore) {
            wordStart = i;
            wordStartWidth = lineWidth;
        }
        // A space never starts a new line, and the first character of a line stays even when it
        // alone is wider than the limit, so no empty line is made.
        if (maxWidth > 0.0 && lineWidth + advance > maxWidth && lineWidth > 0.0 && cp != U' ') {
            ++lines;
            if (!breaksBefore && wordStart > 0 && wordStartWidth > 0.0 && chars[wordStart] == U' ') {
                // The word moves down whole: the line ends before the space that began it.
                widest = std::max(widest, wordStartWidth);
                // With letters 10 wide, a space of 5 and a limit of 40, "aa bb" overflows at the
                // last b: the line ends at 20, and 35 - 20 - 5 = 10 is carried down.
                lineWidth = lineWidth - wordStartWidth - g_uiFontAdvance(face, U' ');
            } else {
                widest = std::max(widest, lineWidth);
                lineWidth = 0.0;
            }
            wordStart = i;
            // With no break left behind it, a word still too long for its new line breaks between
            // characters.
            wordStartWidth = 0.0;
        }
        lineWidth += advance;
    }
    widest = std::max(widest, lineWidth);
    return {widest, lines * lineHeight};
}

} // namespace Platform::Kit
