/*
 * Measures, wraps, truncates and rasterises text through FreeType. Faces are opened lazily and
 * kept at one fixed pixel size; Advance reads a character's width from them, caches it and scales
 * it to the point size. WidthOf, WrapLines, SizeOf, Truncate and RenderLine build on those widths,
 * so layout and picture agree. RenderLine is the one place that resizes the shared faces, and it
 * must restore them before the next measurement. Text is decoded to code points on the way in and
 * encoded again on the way out.
 */
#include "platform/ui/TextMeasure.h"

#include "platform/log/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <new>

namespace Platform {

// Advances are read at a fixed pixel size and scaled, so one face serves every point size.
namespace {
constexpr int kTextMeasurePixels = 64;
constexpr const char* kTextMeasureEllipsis = "...";
} // namespace

// Owns the FreeType state together with what was derived from it, so deleting this one object
// drops the faces, the marks of failed opens and the cached widths at once.
struct TextMeasure::Faces {
    FT_Library library = nullptr;
    // Regular, bold, and the fallback for characters the first two lack (CJK).
    FT_Face face[3] = {nullptr, nullptr, nullptr};
    // Set before the first attempt, so a file that cannot be opened is neither retried nor logged
    // again until this object is replaced.
    bool tried[3] = {false, false, false};
    // Widths in pixels at the fixed size, one map per weight (0 regular, 1 bold). A fallback
    // glyph's width is filed under the weight that asked for it.
    std::map<char32_t, double> advances[2];

    ~Faces() {
        for (FT_Face opened : face) {
            if (opened != nullptr) {
                FT_Done_Face(opened);
            }
        }
        // The library goes last: FT_Done_FreeType also destroys the faces still open in it, so
        // closing them afterwards would free them twice.
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

TextMeasure& TextMeasure::GetInstance() {
    static TextMeasure measure;
    return measure;
}

void TextMeasure::ResetInstance() {
    TextMeasure& measure = GetInstance();
    delete measure.m_faces;
    measure.m_faces = nullptr;
    measure.m_regularPath = kDefaultFontPath;
    measure.m_boldPath = kDefaultBoldFontPath;
}

// Cached widths belong to the old files, so they go along with the faces; the new files are opened
// at the next measurement. Face pointers obtained earlier are dangling after this call.
void TextMeasure::SetFontPaths(const std::string& regular, const std::string& bold) {
    delete m_faces;
    m_faces = nullptr;
    m_regularPath = regular;
    m_boldPath = bold;
}

TextMeasure::Faces& TextMeasure::GetFaces() {
    // The object is kept even when FreeType fails to start. Its null library then makes
    // TextMeasureFace return null without another attempt.
    if (m_faces == nullptr) {
        m_faces = new Faces();
        if (FT_Init_FreeType(&m_faces->library) != 0) {
            m_faces->library = nullptr;
            Log(LogLevel::Warning, "UI", "FreeType cannot start");
        }
    }
    return *m_faces;
}

namespace {

// Opens the face on the first call and hands back the same result from then on. `face` and `tried`
// refer to slots in Faces, which closes the face in its destructor.
FT_Face TextMeasureFace(FT_Library library, FT_Face& face, bool& tried, const std::string& path) {
    if (!tried && library != nullptr) {
        tried = true;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0 ||
            FT_Set_Pixel_Sizes(face, 0, kTextMeasurePixels) != 0) {
            // The file may have opened and just refused the pixel size; the face must be closed
            // here, because the slot is cleared next.
            if (face != nullptr) {
                FT_Done_Face(face);
            }
            face = nullptr;
            Log(LogLevel::Warning, "UI", "cannot open the font %s", path.c_str());
        }
    }
    return face;
}

} // namespace

bool TextMeasure::IsAvailable(const UIFont& font) {
    return FaceFor(font) != nullptr;
}

FT_Face TextMeasure::FaceFor(const UIFont& font) {
    Faces& faces = GetFaces();
    const int which = font.bold ? 1 : 0;
    return TextMeasureFace(faces.library, faces.face[which], faces.tried[which],
                           font.bold ? m_boldPath : m_regularPath);
}

// Tries the font's own face, then the fallback. When neither has the character, the font's own
// face is returned and FreeType loads its missing-glyph shape, so the character still takes up
// room.
FT_Face TextMeasure::GlyphFace(char32_t codePoint, const UIFont& font) {
    FT_Face face = FaceFor(font);
    if (face != nullptr && FT_Get_Char_Index(face, codePoint) != 0) {
        return face;
    }
    Faces& faces = GetFaces();
    FT_Face fallback = TextMeasureFace(faces.library, faces.face[2], faces.tried[2], kFallbackFontPath);
    if (fallback != nullptr && FT_Get_Char_Index(fallback, codePoint) != 0) {
        return fallback;
    }
    return face;
}

// The width of one character in points. The cache holds it at the fixed pixel size, which lets a
// single entry serve every point size; a glyph that fails to load is cached as 0.
double TextMeasure::Advance(char32_t codePoint, const UIFont& font) {
    Faces& faces = GetFaces();
    const int which = font.bold ? 1 : 0;
    auto& cache = faces.advances[which];
    auto found = cache.find(codePoint);
    if (found == cache.end()) {
        double advance = 0.0;
        FT_Face face = GlyphFace(codePoint, font);
        // Hinting would round the advance for this particular pixel size and make the scaled
        // widths wrong at others. FreeType gives the advance in 1/64 pixel.
        if (face != nullptr && FT_Load_Char(face, codePoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
            advance = static_cast<double>(face->glyph->advance.x) / 64.0;
        }
        found = cache.emplace(codePoint, advance).first;
    }
    // An advance of 40 pixels at the fixed size of 64 becomes 40 * 16 / 64 = 10 points for a
    // 16-point font.
    return found->second * font.pointSize / kTextMeasurePixels;
}

double TextMeasure::WidthOf(const std::string& text, const UIFont& font) {
    double width = 0.0;
    for (const char32_t codePoint : DecodeUtf8(text)) {
        width += Advance(codePoint, font);
    }
    return width;
}

double TextMeasure::LineHeight(const UIFont& font) {
    FT_Face face = FaceFor(font);
    // Without usable face metrics a line still needs a height, so layout goes on with an estimate:
    // 17 points give ceil(20.4) = 21.
    if (face == nullptr || face->units_per_EM == 0) {
        return std::ceil(font.pointSize * 1.2);
    }
    // The descender is negative below the baseline, so subtracting it adds. With 900, -300 and an
    // em of 1000, a 20-point font gives 24. These are design units, unaffected by the face's
    // current pixel size.
    const double height =
        static_cast<double>(face->ascender - face->descender) / face->units_per_EM * font.pointSize;
    return height;
}

double TextMeasure::Ascender(const UIFont& font) {
    FT_Face face = FaceFor(font);
    if (face == nullptr || face->units_per_EM == 0) {
        return 0.0;
    }
    return static_cast<double>(face->ascender) / face->units_per_EM * font.pointSize;
}

// Works in three stages: measure with the faces at their fixed size, resize the faces in use and
// draw, then restore them. Mixing the stages would put widths taken at the wrong size into the
// cache.
TextMeasure::LineMask TextMeasure::RenderLine(const std::string& text, const UIFont& font,
                                              double pixelsPerPoint) {
    LineMask mask;
    FT_Face face = FaceFor(font);
    const double pixels = font.pointSize * pixelsPerPoint;
    // Written as a negation so that a NaN size is refused too.
    if (face == nullptr || face->units_per_EM == 0 || text.empty() || !(pixels > 0.0)) {
        return mask;
    }
    const std::vector<char32_t> codes = DecodeUtf8(text);
    std::vector<double> advances;
    double width = 0.0;
    for (const char32_t code : codes) {
        advances.push_back(Advance(code, font) * pixelsPerPoint);
        width += advances.back();
    }
    mask.width = static_cast<int>(std::ceil(width));
    mask.height = static_cast<int>(std::ceil(LineHeight(font) * pixelsPerPoint));
    // Text whose characters have no advance ends here, and the caller gets an empty mask.
    if (mask.width <= 0 || mask.height <= 0) {
        return {};
    }
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
    // Distance in pixels from the top of the mask down to the baseline, from which the glyphs'
    // tops are measured upwards.
    const double baseline = static_cast<double>(face->ascender) / face->units_per_EM * pixels;
    // The shared faces measure at a fixed size: rasterise at the asked size, then set them back.
    std::vector<FT_Face> glyphFaces;
    for (const char32_t code : codes) {
        glyphFaces.push_back(GlyphFace(code, font));
    }
    std::vector<FT_Face> sized;
    bool ready = true;
    for (FT_Face used : glyphFaces) {
        // A line may mix the font's face with the fallback. Each distinct face is listed once, for
        // sizing here and for restoring at the end.
        if (std::find(sized.begin(), sized.end(), used) == sized.end()) {
            sized.push_back(used);
            // At 72 dots per inch a point equals a pixel, so the size goes in as 1/64 pixels: 12
            // points at 2 pixels a point is 24 pixels, or 1536.
            ready = ready && FT_Set_Char_Size(used, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64.0)),
                                              72, 72) == 0;
        }
    }
    // If a face refuses the size, nothing is drawn: the mask keeps its dimensions with zero
    // coverage, and the faces are still restored below.
    if (ready) {
        double pen = 0.0;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            FT_Face glyphFace = glyphFaces[i];
            if (FT_Load_Char(glyphFace, codes[i], FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
                const FT_Bitmap& bitmap = glyphFace->glyph->bitmap;
                // The pen is rounded for placing a glyph but accumulates unrounded, so rounding
                // errors do not add up along the line.
                const int left = static_cast<int>(std::lround(pen)) + glyphFace->glyph->bitmap_left;
                const int top = static_cast<int>(std::lround(baseline)) - glyphFace->glyph->bitmap_top;
                for (unsigned row = 0; row < bitmap.rows; ++row) {
                    const int y = top + static_cast<int>(row);
                    // Glyphs can reach past their advance or the line height; the parts outside
                    // the mask are cut off.
                    if (y < 0 || y >= mask.height) {
                        continue;
                    }
                    for (unsigned column = 0; column < bitmap.width; ++column) {
                        const int x = left + static_cast<int>(column);
                        if (x < 0 || x >= mask.width) {
                            continue;
                        }
                        unsigned char& cell = mask.coverage[static_cast<std::size_t>(y) * mask.width + x];
                        const unsigned char value =
                            bitmap.buffer[static_cast<std::ptrdiff_t>(row) * bitmap.pitch + column];
                        // Neighbouring glyph boxes can overlap. Keeping the stronger coverage
                        // stops one glyph's blank margin from erasing the edge of another.
                        cell = std::max(cell, value);
                    }
                }
            }
            // Advances even when the glyph failed to load, so the later characters stay where the
            // layout put them.
            pen += advances[i];
        }
    }
    // Advance relies on this size: a face left at 24 pixels would put wrong widths into the cache
    // for good.
    for (FT_Face used : sized) {
        FT_Set_Pixel_Sizes(used, 0, kTextMeasurePixels);
    }
    return mask;
}

// Fills `line` character by character and flushes it when the next one would not fit. With
// characters 1 wide and a limit of 4, "ab cd" overflows at 'd', breaks after the space and gives
// "ab " and "cd".
std::vector<std::string> TextMeasure::WrapLines(const std::string& text, const UIFont& font,
                                                double maxWidth) {
    std::vector<std::string> lines;
    const std::vector<char32_t> codes = DecodeUtf8(text);
    std::vector<char32_t> line;
    double lineWidth = 0.0;
    // The position in `line` after its last space, where a break may go.
    std::size_t breakAt = 0;
    // Emits the first `count` characters and carries the remainder over as the start of the next
    // line, measuring it afresh. The emitted line keeps its trailing spaces.
    const auto flush = [&](std::size_t count) {
        lines.push_back(EncodeUtf8(std::vector<char32_t>(line.begin(), line.begin() + count)));
        std::vector<char32_t> rest(line.begin() + count, line.end());
        // Spaces that begin the next line are dropped, as at a wrap.
        std::size_t skip = 0;
        while (skip < rest.size() && rest[skip] == U' ') {
            ++skip;
        }
        line.assign(rest.begin() + skip, rest.end());
        lineWidth = 0.0;
        for (const char32_t code : line) {
            lineWidth += Advance(code, font);
        }
        breakAt = 0;
    };
    for (const char32_t code : codes) {
        if (code == U'\n') {
            flush(line.size());
            continue;
        }
        const double advance = Advance(code, font);
        // A space never starts a wrap; it hangs past the limit instead. A line takes at least one
        // character, however narrow the limit, so the loop always moves on. The small tolerance
        // absorbs rounding in the summed widths.
        if (maxWidth > 0.0 && !line.empty() && code != U' ' && lineWidth + advance > maxWidth + 1e-9) {
            // With no space in the line the break falls right before the character that overflows.
            flush(breakAt > 0 ? breakAt : line.size());
        }
        line.push_back(code);
        lineWidth += advance;
        if (code == U' ') {
            breakAt = line.size();
        }
    }
    // A closing "\n" leaves an empty line after it: "a\n" gives "a" and "".
    if (!line.empty() || lines.empty() || (!codes.empty() && codes.back() == U'\n')) {
        lines.push_back(EncodeUtf8(line));
    }
    // Empty text has no lines, so the blank one just added is taken back.
    if (codes.empty()) {
        lines.clear();
    }
    return lines;
}

CGSize TextMeasure::SizeOf(const std::string& text, const UIFont& font, const CGSize& constraint,
                           int maxLines) {
    if (text.empty()) {
        return {};
    }
    std::vector<std::string> lines = WrapLines(text, font, constraint.width);
    const double lineHeight = LineHeight(font);
    std::size_t visible = lines.size();
    if (maxLines > 0) {
        visible = std::min<std::size_t>(visible, static_cast<std::size_t>(maxLines));
    }
    if (constraint.height > 0.0) {
        // At 20 points a line, a height of 50 fits 2 lines. A height of 10 fits none, yet one line
        // is still counted. The tolerance keeps an exact multiple from losing a line.
        const auto fit = static_cast<std::size_t>(std::floor(constraint.height / lineHeight + 1e-9));
        visible = std::min(visible, std::max<std::size_t>(fit, 1));
    }
    double width = 0.0;
    for (std::size_t i = 0; i < visible; ++i) {
        double lineWidth = WidthOf(lines[i], font);
        if (constraint.width > 0.0) {
            // Hanging spaces or a single wide character can make a line exceed the limit.
            lineWidth = std::min(lineWidth, constraint.width);
        }
        width = std::max(width, lineWidth);
    }
    return {width, lineHeight * static_cast<double>(visible)};
}

std::string TextMeasure::Truncate(const std::string& text, const UIFont& font, double width,
                                  NSLineBreakMode mode) {
    if (WidthOf(text, font) <= width + 1e-9) {
        return text;
    }
    const std::vector<char32_t> codes = DecodeUtf8(text);
    // Negative when the dots alone are too wide; no character of positive width fits then, and the
    // result is just "...".
    const double room = width - WidthOf(kTextMeasureEllipsis, font);
    std::vector<double> advances;
    for (const char32_t code : codes) {
        advances.push_back(Advance(code, font));
    }
    std::size_t head = 0;
    std::size_t tail = 0;
    double used = 0.0;
    // Characters are taken from the kept end (both ends in turn for the middle) while they fit.
    for (;;) {
        bool took = false;
        // The middle mode alternates, starting at the head; clipping and the wrapping modes cut
        // like the tail mode. With characters 10 wide and room for 38, "abcdefgh" becomes "abc..."
        // for the tail, "...fgh" for the head and "ab...h" for the middle.
        const bool takeHead = mode == NSLineBreakMode::kByTruncatingTail ||
                              (mode == NSLineBreakMode::kByTruncatingMiddle && head <= tail) ||
                              mode == NSLineBreakMode::kByClipping ||
                              mode == NSLineBreakMode::kByWordWrapping ||
                              mode == NSLineBreakMode::kByCharWrapping;
        // Keeps both ends from meeting and the indexes below in range, also for a text without
        // characters.
        if (head + tail >= codes.size()) {
            break;
        }
        if (takeHead) {
            if (used + advances[head] <= room + 1e-9) {
                used += advances[head++];
                took = true;
            }
        } else {
            const std::size_t at = codes.size() - 1 - tail;
            if (used + advances[at] <= room + 1e-9) {
                used += advances[at];
                ++tail;
                took = true;
            }
        }
        if (!took) {
            break;
        }
    }
    std::vector<char32_t> out(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(head));
    for (const char c : std::string(kTextMeasureEllipsis)) {
        out.push_back(static_cast<char32_t>(c));
    }
    out.insert(out.end(), codes.end() - static_cast<std::ptrdiff_t>(tail), codes.end());
    return EncodeUtf8(out);
}

// The lead byte tells how many continuation bytes follow, each adding six bits. C3 A9 starts as 3
// and becomes (3 << 6) | 0x29 = U+00E9.
std::vector<char32_t> TextMeasure::DecodeUtf8(const std::string& text) {
    std::vector<char32_t> codes;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // A continuation byte without a lead, or a byte that cannot start a sequence.
            codes.push_back(0xFFFD);
            ++at;
            continue;
        }
        if (at + static_cast<std::size_t>(extra) >= text.size()) {
            // A sequence cut off by the end of the text.
            codes.push_back(0xFFFD);
            break;
        }
        bool valid = true;
        for (int i = 1; i <= extra; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            codes.push_back(0xFFFD);
            // Steps over the lead byte alone, so the byte that broke the sequence is read again as
            // a start: E4 41 42 gives U+FFFD, 'A', 'B'.
            ++at;
            continue;
        }
        codes.push_back(code);
        at += static_cast<std::size_t>(extra) + 1;
    }
    return codes;
}

// The inverse of DecodeUtf8 for well-formed text. Malformed bytes come back as an encoded U+FFFD,
// so a round trip can change the length.
std::string TextMeasure::EncodeUtf8(const std::vector<char32_t>& text) {
    std::string out;
    for (const char32_t code : text) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

} // namespace Platform

namespace Platform {

double UIFont::lineHeight() const {
    return TextMeasure::GetInstance().LineHeight(*this);
}

// The zero height leaves the number of lines unlimited.
CGSize UIFont::sizeOfText(const std::string& text, double maxWidth) const {
    return TextMeasure::GetInstance().SizeOf(text, *this, {maxWidth, 0.0});
}

} // namespace Platform
