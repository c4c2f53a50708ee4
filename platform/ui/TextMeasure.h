#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIView.h"

#include <string>
#include <vector>

struct FT_FaceRec_;

namespace Platform {

// Text metrics of the system font (DejaVu Sans through FreeType; one point is one pixel at size 1), with the
// characters it lacks (the SDKs' Chinese texts) taken from a CJK fallback face. Text is UTF-8; malformed
// bytes count as U+FFFD. Main thread only.
class TextMeasure {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kFallbackFontPath =
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    static TextMeasure& GetInstance();
    // Tests only: the default font files; faces are reopened on next use.
    static void ResetInstance();

    void SetFontPaths(const std::string& regular, const std::string& bold);
    // False when the font file cannot be read (every width then measures 0).
    bool IsAvailable(const UIFont& font);

    // The advance width of one line of text (no wrapping).
    double WidthOf(const std::string& text, const UIFont& font);
    // The height of one line (ascender − descender of the face, in points).
    double LineHeight(const UIFont& font);
    // The lines the text breaks into within `maxWidth` (words first, characters inside a word too long for a
    // line; "\n" always breaks). A `maxWidth` not above 0 means no limit.
    std::vector<std::string> WrapLines(const std::string& text, const UIFont& font, double maxWidth);
    // The size the text takes within `constraint` (a side not above 0 means no limit), at most `maxLines`
    // lines (0: any): the widest line and the lines' height; the last visible line is cut to the width.
    CGSize SizeOf(const std::string& text, const UIFont& font, const CGSize& constraint, int maxLines = 0);
    // The text cut to fit `width` with "..." at the end, head or middle (the mode); whole when it fits.
    std::string Truncate(const std::string& text, const UIFont& font, double width, NSLineBreakMode mode);

    // One line rasterised at `pixelsPerPoint`: coverage bytes as wide as the line's advance and as high as
    // its line height (whole pixels, rounded up), the pen advancing by the measured widths so that the
    // picture matches the layout. Empty for an empty line or a missing font.
    struct LineMask {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> coverage;
    };
    LineMask RenderLine(const std::string& text, const UIFont& font, double pixelsPerPoint);

    // The code points of a UTF-8 text.
    static std::vector<char32_t> DecodeUtf8(const std::string& text);
    static std::string EncodeUtf8(const std::vector<char32_t>& text);

    // The height of the face's ascender in points: where a line's baseline lies below its top.
    double Ascender(const UIFont& font);

private:
    TextMeasure() = default;
    struct Faces;
    Faces& GetFaces();
    // The FreeType face of the font's weight, opened on first use; null when it cannot be.
    FT_FaceRec_* FaceFor(const UIFont& font);
    // The face that draws the character: the font's own, else the fallback when it has the glyph.
    FT_FaceRec_* GlyphFace(char32_t codePoint, const UIFont& font);
    double Advance(char32_t codePoint, const UIFont& font);

    std::string m_regularPath = kDefaultFontPath;
    std::string m_boldPath = kDefaultBoldFontPath;
    Faces* m_faces = nullptr;
};

} // namespace Platform
