/*
 * Checks text drawing by rendering into a small headless GL context and reading the pixels back. A
 * test gets a font from the fixture's pool, measures or draws with it, and then compares the glyph
 * cache, the atlas cells and the lit pixels. Measuring stores metrics only, while drawing also
 * places glyphs into atlas cells, which count as in use until ClearSlotUsage starts a new frame.
 * The fixture holds the context, the FreeType library and the pool, which must be set up in that
 * order and torn down in reverse.
 */
#include "engine/render/GLFont.h"

#include "engine/core/StringUtil.h"
#include "engine/render/GLFontPool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramPool.h"
#include "platform/gl/GLContext.h"

#include <GLES2/gl2.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GLFont;
using Engine::GLFontPool;
using Engine::PointerTo;
using UIString = std::basic_string<unsigned int>;

// The tests need DejaVu Sans at this path. A missing file would not show as a null font, since the
// pool hands out a font without a face, but as failed measurements and blank pictures.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font reads zero-terminated arrays of unsigned int codes, so UTF-8 literals are converted
// before they are measured or drawn.
UIString U(const std::string& text) {
    return Engine::UTF8ToU32String(text);
}

// Fonts on a real GL context, with DejaVu Sans through a font pool of their own.
class GLFontTest : public testing::Test {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 96;

    // A failed ASSERT leaves this function early and GoogleTest skips the test body, yet TearDown
    // still runs, so members may be in their initial state there.
    void SetUp() override {
        std::string error;
        m_context = Platform::GLContext::CreateHeadless(kWidth, kHeight, &error);
        ASSERT_NE(m_context, nullptr) << error;
        ASSERT_EQ(FT_Init_FreeType(&m_library), 0);
        m_pool.Initialize(m_library);
        glViewport(0, 0, kWidth, kHeight);
        // Transparent black makes every channel start at 0, so any lit value, alpha included,
        // comes from drawn text.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override {
        // The pool goes first because its fonts own GL objects, which need the live context, and
        // use faces, which FT_Done_FreeType would destroy along with the library. The context is
        // released last.
        m_pool.Clear();
        if (m_library != nullptr) {
            FT_Done_FreeType(m_library);
        }
        m_context.reset();
    }

    std::array<uint8_t, 4> Pixel(int x, int yFromTop) const {
        std::array<uint8_t, 4> pixel{};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL counts rows from the bottom, the tests from the top: yFromTop 0 reads row 95 of the
        // 96.
        glReadPixels(x, kHeight - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    // Columns [x0, x1) of the rows [top, bottom): the number of pixels whose channel is above 100.
    int CountLit(int x0, int x1, int top, int bottom, int channel) const {
        std::vector<uint8_t> rows(static_cast<size_t>(kWidth) * kHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        int lit = 0;
        // The range is clamped to the screen, so callers may pass bounds outside it; an empty
        // range counts 0.
        for (int y = std::max(top, 0); y < std::min(bottom, kHeight); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) {
                // Rows are flipped as in Pixel. For x = 10, y = 50 the row is 96 - 1 - 50 = 45 and
                // the offset (45 * 256 + 10) * 4 = 46120; adding 3 picks alpha.
                const size_t at = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
                // Faint antialiased edges of 100 or less are not counted, so a result of 0 means
                // no strongly lit pixel rather than an untouched area.
                lit += rows[at + channel] > 100 ? 1 : 0;
            }
        }
        return lit;
    }

    // The text colour and the tag tint are both white, so a tag's own colour passes through
    // unchanged. The y value is the baseline. A failed ASSERT here only leaves this helper; the
    // calling test goes on.
    void DrawWhite(GLFont& font, const UIString& text, float x, float y) {
        ASSERT_TRUE(font.BeginDraw());
        font.SetTextColors(Color(1, 1, 1, 1), Color(1, 1, 1, 1));
        font.DrawAt(text.c_str(), x, y, kWidth, kHeight);
        font.EndDraw();
    }

    // Passing false asks for metrics without rendering, so this takes no atlas cell, though the
    // glyph's metrics do enter the cache.
    int Advance(GLFont& font, unsigned int code) {
        GLFont::GlyphCacheItem item;
        bool full = false;
        EXPECT_TRUE(font.GetGlyph(code, item, false, full));
        return item.advanceX;
    }

    std::unique_ptr<Platform::GLContext> m_context;
    FT_Library m_library = nullptr;
    GLFontPool m_pool;
};

TEST_F(GLFontTest, PoolSharesFontsByPathAndSizeAndFacesByPath) {
    PointerTo<GLFont> a = m_pool.GetFont(kDejaVu, 16, 16);
    PointerTo<GLFont> b = m_pool.GetFont(kDejaVu, 16, 16);
    PointerTo<GLFont> c = m_pool.GetFont(kDejaVu, 20, 20);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    // Both sizes share one FT_Face, and a face has a single active pixel size. Code that reads
    // scaled metrics or loads a glyph must therefore set its own size first.
    EXPECT_EQ(a->GetFace(), c->GetFace());
    EXPECT_NE(a->GetFace(), nullptr);
    EXPECT_EQ(m_pool.GetFontCount(), 2u);
    EXPECT_EQ(m_pool.GetFaceCount(), 1u);
}

// Opening fails softly: the caller gets a usable font with a null face, and the pool remembers
// both the font and the failed face.
TEST_F(GLFontTest, FontOfAFileThatDoesNotOpenMeasuresZeroAndDrawsNothing) {
    PointerTo<GLFont> font = m_pool.GetFont("/nonexistent/font.ttf", 16, 16);
    PointerTo<GLFont> again = m_pool.GetFont("/nonexistent/font.ttf", 16, 16);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font == again);
    EXPECT_EQ(font->GetFace(), nullptr);
    EXPECT_EQ(m_pool.GetFace("/nonexistent/font.ttf"), nullptr);
    // The failed path still counts as one face entry, and asking for it again adds no second one.
    EXPECT_EQ(m_pool.GetFaceCount(), 1u);
    EXPECT_EQ(font->MeasureWidth(U("Hello")), 0);
    DrawWhite(*font, U("Hello"), 10, 40);
    EXPECT_EQ(CountLit(0, kWidth, 0, kHeight, 3), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLFontTest, PixelSizesAreClampedAndCellsFollowTheScaledBox) {
    // Nonzero sizes are held to 10 through 140, so 5 becomes 10 and 141 becomes 140. Zero is kept,
    // because FreeType takes a zero dimension to mean the same as the other one.
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {5, 0, 10, 0},      {200, 200, 140, 140}, {0, 16, 0, 16},
        {10, 141, 10, 140}, {9, 9, 10, 10},       {32, 24, 32, 24},
    };
    for (const auto& c : cases) {
        PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, c.width, c.height);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->GetPixelWidth(), c.expectedWidth) << c.width;
        EXPECT_EQ(font->GetPixelHeight(), c.expectedHeight) << c.height;

        FT_Face face = font->GetFace();
        // The face is shared by every size in this loop, so the size under test is set again
        // before its scaled metrics are read.
        FT_Set_Pixel_Sizes(face, c.expectedWidth, c.expectedHeight);
        // FT_MulFix scales the font's box from design units to 1/64 pixel, the shift drops the
        // fraction, and 1 is added to leave room for it. A cell side is capped at 256.
        const long cellWidth = std::min<long>(
            (FT_MulFix(face->bbox.xMax - face->bbox.xMin, face->size->metrics.x_scale) >> 6) + 1, 256);
        const long cellHeight = std::min<long>(
            (FT_MulFix(face->bbox.yMax - face->bbox.yMin, face->size->metrics.y_scale) >> 6) + 1, 256);
        EXPECT_EQ(font->GetCellWidth(), cellWidth);
        EXPECT_EQ(font->GetCellHeight(), cellHeight);
        const long side = std::max(cellWidth, cellHeight);
        // The longer cell side picks a square atlas: 16 gives 64, 17 gives 128, 33 gives 256 and
        // 129 gives 512.
        const int atlas = side <= 16 ? 64 : side <= 32 ? 128 : side <= 128 ? 256 : 512;
        EXPECT_EQ(font->GetAtlasWidth(), atlas) << side;
        EXPECT_EQ(font->GetAtlasHeight(), atlas) << side;
        // Integer division drops partial cells: a 128 atlas with cells 30 wide has 4 columns and 8
        // unused pixels.
        EXPECT_EQ(font->GetColumns(), atlas / cellWidth);
        EXPECT_EQ(font->GetRows(), atlas / cellHeight);
        EXPECT_EQ(font->GetSlots().count, static_cast<uint32_t>(font->GetColumns() * font->GetRows()));
    }
    // The cell follows the box of the whole font, not the nominal size. At 10 pixels its longer
    // side is already above 16, or the atlas would be 64.
    EXPECT_EQ(m_pool.GetFont(kDejaVu, 10, 10)->GetAtlasWidth(), 128);
    EXPECT_EQ(m_pool.GetFont(kDejaVu, 140, 140)->GetAtlasWidth(), 512);
}

TEST_F(GLFontTest, MeasuringCachesMetricsOnlyAndDrawingRendersIntoACell) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 24, 24);
    const int width = font->MeasureWidth(U("Ab"));
    EXPECT_EQ(width, Advance(*font, 'A') + Advance(*font, 'b'));
    const GLFont::GlyphCacheItem* a = font->FindCachedGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 0);
    EXPECT_EQ(a->height, 0);
    // Slot -1 marks a glyph whose metrics are known but which has no cell. Its width and height
    // stay 0 until it is rendered, while its advance is already valid.
    EXPECT_EQ(a->slot, -1);

    DrawWhite(*font, U("Ab"), 10, 50);
    // Looked up again after the draw, which may change the cache, instead of trusting the earlier
    // pointer.
    a = font->FindCachedGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 0);
    EXPECT_GT(a->height, 0);
    ASSERT_GE(a->slot, 0);
    ASSERT_LT(static_cast<uint32_t>(a->slot), font->GetSlots().count);
    // A slot's first value is the character code it holds, linking the cell back to the cached
    // glyph.
    EXPECT_EQ(font->GetSlots()[static_cast<uint32_t>(a->slot)].first, static_cast<uint32_t>('A'));
    EXPECT_GT(CountLit(10, 10 + width, 0, 50, 3), 0);
    // Code 0 has no glyph.
    GLFont::GlyphCacheItem item;
    // Starts as true to show that GetGlyph clears it. A false result with full unset means there
    // is no such glyph; with full set it means no cell was free.
    bool full = true;
    EXPECT_FALSE(font->GetGlyph(0, item, true, full));
    EXPECT_FALSE(full);
}

// Fills every cell in one frame: the next glyph finds the atlas full until the drawing grows it.
TEST_F(GLFontTest, AFullFrameGrowsTheAtlasAndPlacesTheNextGlyph) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 14, 14);
    // Read before drawing, since growing changes both the grid and the side.
    const int cells = font->GetColumns() * font->GetRows();
    const int side = font->GetAtlasWidth();
    ASSERT_GT(cells, 0);
    UIString distinct;
    for (int i = 0; i < cells + 1; ++i) {
        // Only distinct codes matter here, because each one takes a cell of its own. There is one
        // more than the atlas can hold.
        distinct.push_back(static_cast<unsigned int>(0x4E00 + i));
    }
    ASSERT_TRUE(font->BeginDraw());
    GLFont::GlyphCacheItem item;
    bool full = false;
    for (int i = 0; i < cells; ++i) {
        // Each call renders into a cell and marks it used in this frame, which keeps a later glyph
        // from taking it over.
        ASSERT_TRUE(font->GetGlyph(distinct[static_cast<size_t>(i)], item, true, full)) << i;
    }
    // Called directly, GetGlyph only reports the full atlas; growing it is left to the drawing
    // code, as the DrawAt call below shows.
    EXPECT_FALSE(font->GetGlyph(distinct.back(), item, true, full));
    EXPECT_TRUE(full);
    EXPECT_EQ(font->FindFreeSlot(full), -1);
    EXPECT_TRUE(full);

    // A new frame frees the cells for reuse.
    font->ClearSlotUsage();
    // The cells still hold their glyphs, but with the usage cleared they can be given away, and
    // the flag drops back to false.
    EXPECT_GE(font->FindFreeSlot(full), 0);
    EXPECT_FALSE(full);
    font->EndDraw();

    // Drawing all of them again in one frame grows the atlas on the last one.
    font->ClearSlotUsage();
    DrawWhite(*font, distinct, 0, 40);
    // Doubling the side happens once, for the single glyph that did not fit.
    EXPECT_EQ(font->GetAtlasWidth(), side * 2);
    const GLFont::GlyphCacheItem* last = font->FindCachedGlyph(distinct.back());
    ASSERT_NE(last, nullptr);
    EXPECT_GE(last->slot, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLFontTest, GrowingStopsAt1024AndThenOnlyEmptiesTheAtlas) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 16, 16);
    DrawWhite(*font, U("ab"), 0, 40);
    std::vector<int> sides;
    for (int i = 0; i < 6; ++i) {
        font->GrowAtlas();
        sides.push_back(font->GetAtlasWidth());
        EXPECT_EQ(font->GetAtlasHeight(), font->GetAtlasWidth());
    }
    // The starting side is worked back from the first growth. If the atlas began at 128, the
    // expected sides are 256, 512 and then 1024 four times.
    const int start = sides.front() / 2;
    std::vector<int> expected;
    for (int side = start * 2; expected.size() < 6; side = std::min(side * 2, 1024)) {
        expected.push_back(side);
    }
    EXPECT_EQ(sides, expected);
    // Emptying the atlas keeps the cached entry but takes its cell away, so the glyph must be
    // rendered again before it can be drawn.
    EXPECT_EQ(font->FindCachedGlyph('a')->slot, -1);
    for (const auto& slot : font->GetSlots()) {
        // A code of 0 marks an empty cell, which works because code 0 has no glyph.
        EXPECT_EQ(slot.first, 0u);
        EXPECT_EQ(slot.second, 0u);
    }
    // The emptied atlas still takes glyphs.
    DrawWhite(*font, U("ab"), 0, 40);
    EXPECT_GE(font->FindCachedGlyph('a')->slot, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A face whose declared box is narrower than its glyphs gets cells too narrow for "W": the glyph is cut
// at the cell's right edge, each row kept in place.
TEST_F(GLFontTest, AGlyphWiderThanItsCellIsClippedWithoutShearing) {
    FT_Face face = nullptr;
    // The test opens a face of its own because it alters the bounding box below, which would
    // otherwise change the cells of fonts sharing the face.
    ASSERT_EQ(FT_New_Face(m_library, kDejaVu, 0, &face), 0);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // The cell width comes from this box, so a sixth of the width makes cells narrower than a 40
    // pixel "W"; the height is untouched.
    face->bbox.xMax = face->bbox.xMin + (face->bbox.xMax - face->bbox.xMin) / 6;
    PointerTo<Engine::GLProgramPool> programs;
    programs.Create();
    {
        // The inner scope ends the font's life before FT_Done_Face frees the face it uses.
        PointerTo<GLFont> font;
        font.Create();
        font->Initialize(face, 40, 40, programs);
        const int cellWidth = font->GetCellWidth();

        FT_Set_Pixel_Sizes(face, 40, 40);
        ASSERT_EQ(FT_Load_Char(face, 'W', FT_LOAD_RENDER | FT_LOAD_NO_BITMAP), 0);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        ASSERT_GT(static_cast<int>(bitmap.width), cellWidth);
        // FreeType reuses the face's glyph slot on every load, so the bitmap and its offsets are
        // copied before the font draws with the same face.
        std::vector<uint8_t> reference(bitmap.buffer, bitmap.buffer + bitmap.rows * bitmap.pitch);
        const int rows = static_cast<int>(bitmap.rows);
        // Rows are pitch bytes apart, which may be more than the bitmap's width, so the reference
        // is indexed by pitch.
        const int pitch = bitmap.pitch;
        const int top = face->glyph->bitmap_top;
        const int left = face->glyph->bitmap_left;

        const int x = 20;
        const int baseline = 60;
        DrawWhite(*font, U("W"), x, baseline);
        const GLFont::GlyphCacheItem* item = font->FindCachedGlyph('W');
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->width, cellWidth);

        std::vector<uint8_t> screen(static_cast<size_t>(kWidth) * kHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, screen.data());
        int mismatches = 0;
        for (int r = 0; r < rows; ++r) {
            // Four columns past the cell are checked as well and must be empty, which catches a
            // neighbouring cell or a wrapped row showing through.
            for (int c = 0; c < cellWidth + 4; ++c) {
                const int sx = x + left + c;
                // The bitmap's top lies bitmap_top rows above the baseline, so row r = top falls
                // on y = 60.
                const int sy = baseline - top + r;
                // White text drawn without blending leaves the glyph's coverage in alpha, so this
                // byte compares directly with FreeType's bitmap.
                const uint8_t drawn = screen[(static_cast<size_t>(kHeight - 1 - sy) * kWidth + sx) * 4 + 3];
                const int expected = c < cellWidth ? reference[static_cast<size_t>(r * pitch + c)] : 0;
                // A difference of up to 3 in 255 is accepted as rounding.
                mismatches += std::abs(drawn - expected) > 3 ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    FT_Done_Face(face);
}

TEST_F(GLFontTest, BeginDrawUsesTheTextProgramAndEndDrawRestoresTheCallers) {
    static const char kVertex[] = "attribute vec4 p; void main() { gl_Position = p; }";
    static const char kFragment[] = "void main() { gl_FragColor = vec4(1.0); }";
    // A separate pool makes the caller's program, so it is unrelated to the one the font got from
    // its own pool.
    Engine::GLProgramPool other;
    PointerTo<Engine::GLProgram> callers = other.GetProgram(kVertex, kFragment);
    ASSERT_NE(callers->GetProgram(), 0u);
    glUseProgram(callers->GetProgram());

    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 16, 16);
    const unsigned text = font->GetProgram()->GetProgram();
    ASSERT_NE(text, 0u);
    // A location of -1 would mean the linked program has no active variable of that name.
    EXPECT_GE(glGetAttribLocation(text, "coord"), 0);
    for (const char* uniform : {"texture", "ambientLight", "modelViewProjection"}) {
        EXPECT_GE(glGetUniformLocation(text, uniform), 0) << uniform;
    }
    ASSERT_TRUE(font->BeginDraw());
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<unsigned>(current), text);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), font->GetAtlasTexture());
    font->EndDraw();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<unsigned>(current), callers->GetProgram());
    // GL puts off deleting a program while it is current, so it is unbound before its pool is
    // cleared.
    glUseProgram(0);
    other.Clear();
}

// X in the text colour, Y in red times the tag tint, Z in the text colour again; the width skips the tags.
TEST_F(GLFontTest, ColourTagsChangeTheColourAndAreNeitherDrawnNorMeasured) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 24, 24);
    const UIString text = U("X[#FF0000]Y[#]Z");
    const int advanceX = Advance(*font, 'X');
    const int advanceY = Advance(*font, 'Y');
    const int advanceZ = Advance(*font, 'Z');
    // The twelve tag characters add nothing: the width is the sum of the three letters' advances.
    EXPECT_EQ(font->MeasureWidth(text), advanceX + advanceY + advanceZ);

    // Blending over black multiplies each colour by its alpha, so the red, green and blue bytes
    // follow the glyph's shape instead of filling its quad.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ASSERT_TRUE(font->BeginDraw());
    font->SetTextColors(Color(0, 0, 1, 1), Color(0.6f, 0.5f, 0.5f, 1));
    const int x = 10;
    const int baseline = 50;
    font->DrawAt(text.c_str(), x, baseline, kWidth, kHeight);
    font->EndDraw();
    glDisable(GL_BLEND);

    const int xEnd = x + advanceX;
    const int yEnd = xEnd + advanceY;
    const int zEnd = yEnd + advanceZ;
    // Blue only in X and Z, red only in Y; nothing for the tags' characters beyond Z.
    EXPECT_GT(CountLit(x, xEnd, 0, baseline, 2), 10);
    EXPECT_EQ(CountLit(x, xEnd, 0, kHeight, 0), 0);
    // The tint limits Y's red to 153, so fewer of its antialiased pixels pass CountLit's threshold
    // of 100 than with full red.
    EXPECT_GT(CountLit(xEnd, yEnd, 0, baseline, 0), 5);
    EXPECT_EQ(CountLit(xEnd, yEnd, 0, kHeight, 2), 0);
    EXPECT_GT(CountLit(yEnd, zEnd, 0, baseline, 2), 10);
    EXPECT_EQ(CountLit(yEnd, zEnd, 0, kHeight, 0), 0);
    // The two pixels after Z leave room for a glyph reaching slightly past its advance.
    EXPECT_EQ(CountLit(zEnd + 2, kWidth, 0, kHeight, 3) + CountLit(zEnd + 2, kWidth, 0, kHeight, 2), 0);
    // The tag's colour was multiplied by the tint: 0.6 red, no green.
    int brightest = 0;
    for (int px = xEnd; px < yEnd; ++px) {
        for (int py = 0; py < baseline; ++py) {
            const auto p = Pixel(px, py);
            brightest = std::max<int>(brightest, p[0]);
            EXPECT_EQ(p[1], 0);
        }
    }
    // Full red times the tint's 0.6 gives 0.6 * 255 = 153.
    EXPECT_NEAR(brightest, 153, 3);
}

TEST_F(GLFontTest, AKeptLineDrawsAsBuiltTakesTheColoursOfEachDrawAndIsMadeAgainWhenItsCellsChange) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 24, 24);
    const UIString text = U("X[#FF0000]Y[#]Z");
    // Clears the screen, draws the line in the given text colour and returns the whole picture, so
    // two draws can be compared byte by byte.
    auto draw = [&](const Color& textColor) {
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_TRUE(font->BeginDraw());
        font->SetTextColors(textColor, Color(0.6f, 0.5f, 0.5f, 1));
        font->DrawAt(text.c_str(), 10, 50, kWidth, kHeight);
        font->EndDraw();
        glDisable(GL_BLEND);
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    // Collects the use count of every cell, the second value of each slot.
    auto usage = [&] {
        std::vector<uint32_t> uses;
        for (const auto& slot : font->GetSlots()) {
            uses.push_back(slot.second);
        }
        return uses;
    };
    // Drawn from memory, then laid out into a buffer, then drawn from the buffer.
    font->ClearSlotUsage();
    const std::vector<uint8_t> built = draw(Color(0, 0, 1, 1));
    const std::vector<uint32_t> builtUsage = usage();
    EXPECT_EQ(font->GetCachedLineCount(), 1u);
    for (int pass = 0; pass < 2; ++pass) {
        // Usage adds up within a frame, so it is cleared before each pass to compare the counts of
        // exactly one draw.
        font->ClearSlotUsage();
        EXPECT_EQ(draw(Color(0, 0, 1, 1)), built) << pass;
        EXPECT_EQ(usage(), builtUsage) << "a kept line counts its glyphs' use as a built one";
        EXPECT_EQ(font->GetCachedLineCount(), 1u);
    }

    // Another text colour reaches X and Z; the tag keeps its red.
    draw(Color(0, 1, 0, 1));
    const int xEnd = 10 + Advance(*font, 'X');
    const int yEnd = xEnd + Advance(*font, 'Y');
    EXPECT_GT(CountLit(10, xEnd, 0, 50, 1), 10);
    EXPECT_EQ(CountLit(10, xEnd, 0, kHeight, 2), 0);
    // The kept line must tell apart glyphs in the text colour from tagged ones: X turns green with
    // this draw while Y stays red.
    EXPECT_GT(CountLit(xEnd, yEnd, 0, 50, 0), 5);
    EXPECT_EQ(CountLit(xEnd, yEnd, 0, kHeight, 1), 0);

    // Emptied cells make the line again, drawing the same picture.
    font->EvictAll();
    // A kept line refers to atlas cells, so drawing it after they were emptied would show the
    // wrong texels. Two draws cover the remade line and its reuse, and the count of 1 shows that
    // it replaced the old one.
    EXPECT_EQ(draw(Color(0, 0, 1, 1)), built);
    EXPECT_EQ(draw(Color(0, 0, 1, 1)), built);
    EXPECT_EQ(font->GetCachedLineCount(), 1u);
    // A line not drawn for a while is dropped.
    for (uint32_t i = 0; i <= GLFont::kLineCacheFrames + 16; ++i) {
        // Each call counts as one frame. The loop runs kLineCacheFrames + 17 times, so the line is
        // dropped at some point within 17 frames past the limit.
        font->ClearSlotUsage();
    }
    EXPECT_EQ(font->GetCachedLineCount(), 0u);
    EXPECT_EQ(draw(Color(0, 0, 1, 1)), built);
    EXPECT_EQ(draw(Color(0, 0, 1, 1)), built);
    font->InvalidateGLResources();
    EXPECT_EQ(font->GetCachedLineCount(), 0u);
}

TEST_F(GLFontTest, EveryGlyphKeepsItsColourInALineOfMoreRunsThanOneDrawTakes) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 10, 10);
    UIString text;
    for (int k = 0; k < 20; ++k) {
        // Every letter brings a new colour, so the line splits into 20 runs of one glyph each.
        text += U(k % 2 == 0 ? "[#FF0000]H" : "[#0000FF]H");
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Three passes reach the same stages as the kept-line test: drawn from memory, laid out into a
    // buffer, and drawn from that buffer.
    for (int pass = 0; pass < 3; ++pass) {
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(font->BeginDraw());
        // Green is the text colour but no glyph should use it, so any green pixel means a run lost
        // its tag colour.
        font->SetTextColors(Color(0, 1, 0, 1), Color(1, 1, 1, 1));
        font->DrawAt(text.c_str(), 10, 50, kWidth, kHeight);
        font->EndDraw();
        const int advance = Advance(*font, 'H');
        for (int k = 0; k < 20; ++k) {
            const int x0 = 10 + k * advance;
            // Even letters are red (channel 0) and odd ones blue (channel 2), so 2 - lit is the
            // channel that must stay dark.
            const int lit = k % 2 == 0 ? 0 : 2;
            EXPECT_GT(CountLit(x0, x0 + advance, 0, 50, lit), 3) << "glyph " << k << " pass " << pass;
            EXPECT_EQ(CountLit(x0, x0 + advance, 0, kHeight, 2 - lit), 0)
                << "glyph " << k << " pass " << pass;
            EXPECT_EQ(CountLit(x0, x0 + advance, 0, kHeight, 1), 0) << "glyph " << k << " pass " << pass;
        }
    }
    glDisable(GL_BLEND);
}

TEST_F(GLFontTest, ColourTagsReadUpToSevenCharactersAndStopAtTheEnd) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 16, 16);
    // A white tint leaves the tag colours unscaled, so the expected values are plain byte / 255.
    font->SetTextColors(Color(0.25f, 0.5f, 0.75f, 1), Color(1, 1, 1, 1));
    const struct {
        // Digits form one hexadecimal number whose low 24 bits are red, green and blue. F00 is
        // therefore 0x000F00, green 15, not a short form of red. At most seven characters are read
        // after "[#": 00FF00F gives 15, 240, 15 and leaves "F]" unread. An empty closed tag
        // returns the text colour, while "[#" at the end of the text gives black.
        const char* text;
        Color color;
        size_t consumed;
    } cases[] = {
        {"[#]", Color(0.25f, 0.5f, 0.75f, 1), 3},
        {"[#FF0000]Y", Color(1, 0, 0, 1), 9},
        {"[#F00]", Color(0, 15.0f / 255, 0, 1), 6},
        {"[#00FF00FF]", Color(15.0f / 255, 240.0f / 255, 15.0f / 255, 1), 9},
        {"[#0000FF", Color(0, 0, 1, 1), 8},
        {"[#", Color(0, 0, 0, 1), 2},
    };
    for (const auto& c : cases) {
        const UIString text = U(c.text);
        const unsigned int* cursor = text.c_str();
        // The cursor is passed by reference and moves past what was read. It must stop at the
        // terminating zero when the closing bracket is missing, as in "[#0000FF", which consumes
        // 8.
        const Color color = font->ParseColorTag(cursor);
        EXPECT_NEAR(color.r, c.color.r, 1e-6) << c.text;
        EXPECT_NEAR(color.g, c.color.g, 1e-6) << c.text;
        EXPECT_NEAR(color.b, c.color.b, 1e-6) << c.text;
        EXPECT_EQ(color.a, c.color.a) << c.text;
        EXPECT_EQ(static_cast<size_t>(cursor - text.c_str()), c.consumed) << c.text;
    }
}

TEST_F(GLFontTest, PastTheGlyphLimitCharactersShowAsDots) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 16, 16);
    // A, B and C use up the limit. The dot that replaces later characters is still cached as a
    // fourth glyph, while D, E and F get no entry at all.
    font->SetGlyphLimit(3);
    DrawWhite(*font, U("ABCDEF"), 0, 40);
    for (unsigned int code : {'A', 'B', 'C', '.'}) {
        ASSERT_NE(font->FindCachedGlyph(code), nullptr) << code;
        EXPECT_GE(font->FindCachedGlyph(code)->slot, 0);
    }
    for (unsigned int code : {'D', 'E', 'F'}) {
        EXPECT_EQ(font->FindCachedGlyph(code), nullptr) << code;
    }
}

TEST_F(GLFontTest, ASpaceAdvancesThePenWithoutAQuad) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 24, 24);
    const int space = Advance(*font, ' ');
    EXPECT_GT(space, 0);
    DrawWhite(*font, U(" "), 10, 50);
    // The space has an advance but no bitmap, so even after a draw its width is 0 and there is
    // nothing to show.
    EXPECT_EQ(font->FindCachedGlyph(' ')->width, 0);
    EXPECT_EQ(CountLit(0, kWidth, 0, kHeight, 3), 0);
    // "I I" has the second I one space further than "II".
    EXPECT_EQ(font->MeasureWidth(U("I I")), font->MeasureWidth(U("II")) + space);
}

TEST_F(GLFontTest, DrawAtPutsTheBaselineBelowTheTopLeft) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 24, 24);
    DrawWhite(*font, U("H"), 0, 20);
    const GLFont::GlyphCacheItem* h = font->FindCachedGlyph('H');
    ASSERT_NE(h, nullptr);
    // The cached top is the distance from the baseline up to the bitmap's first row, so it is
    // subtracted from y.
    const int topRow = 20 - h->top;
    const int bottomRow = topRow + h->height;
    EXPECT_GT(CountLit(0, 40, topRow, topRow + 1, 3), 0);
    EXPECT_GT(CountLit(0, 40, bottomRow - 1, bottomRow, 3), 0);
    EXPECT_EQ(CountLit(0, kWidth, 0, topRow, 3), 0);
    EXPECT_EQ(CountLit(0, kWidth, bottomRow, kHeight, 3), 0);
    // The H sits on the baseline.
    EXPECT_EQ(bottomRow, 20);
    // The left bearing shifts the bitmap right of the pen, leaving these columns empty.
    EXPECT_EQ(CountLit(0, h->left, 0, kHeight, 3), 0);
}

// The atlas fills in the middle of a red run: what was queued is drawn, the run goes on in red.
TEST_F(GLFontTest, AnAtlasFullInTheMiddleOfATextKeepsTheQueuedGlyphsAndTheColour) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 12, 12);
    const int cells = font->GetColumns() * font->GetRows();
    UIString text = U("[#FF0000]");
    for (int i = 0; i < cells + 4; ++i) {
        // Four glyphs more than the atlas has cells, all distinct, so it fills up while the run is
        // still being queued.
        text.push_back(static_cast<unsigned int>(0x4E00 + i));
    }
    const int side = font->GetAtlasWidth();
    const int first = Advance(*font, 0x4E00);
    // The last glyphs are on screen: the text starts left of it.
    const int total = font->MeasureWidth(text);
    // Places the end of the text 8 pixels from the right edge. A text 1000 wide would start at x =
    // -752, leaving its tail, drawn after the growth, in view.
    const int x = kWidth - 8 - total;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawWhite(*font, text, static_cast<float>(x), 40);
    glDisable(GL_BLEND);
    EXPECT_EQ(font->GetAtlasWidth(), side * 2);
    const int lastStart = x + total - Advance(*font, 0x4E00 + cells + 3);
    EXPECT_GT(CountLit(lastStart, kWidth, 0, 40, 0), 5);
    // The text colour is white, so green here would mean that the red tag was forgotten when the
    // atlas grew.
    EXPECT_EQ(CountLit(lastStart, kWidth, 0, kHeight, 1), 0);
    // The first glyph can be checked only if part of it is on screen, which depends on the total
    // width.
    if (x + first > 0) {
        EXPECT_GT(CountLit(std::max(x, 0), x + first, 0, 40, 0), 5);
    }
}

// A run of more than one batch of glyphs is drawn in full.
TEST_F(GLFontTest, ARunLongerThanOneBatchIsDrawnToItsEnd) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 16, 16);
    const UIString run(300, static_cast<unsigned int>('I'));
    const int advance = Advance(*font, 'I');
    const int total = font->MeasureWidth(run);
    ASSERT_EQ(total, advance * 300);
    // Only the last 10 glyphs land on the screen.
    const int x = 20 - (total - 10 * advance);
    DrawWhite(*font, run, static_cast<float>(x), 40);
    EXPECT_GT(CountLit(20, 20 + 10 * advance, 0, 40, 3), 10);
    EXPECT_EQ(CountLit(20 + 10 * advance + 2, kWidth, 0, kHeight, 3), 0);
}

TEST_F(GLFontTest, InvalidatingForgetsGLNamesWithoutDeletingThemAndDestroysTheFonts) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 16, 16);
    DrawWhite(*font, U("abc"), 0, 40);
    // The GL names are read now because the font no longer exists after InvalidateAll.
    const unsigned atlas = font->GetAtlasTexture();
    const unsigned program = font->GetProgram()->GetProgram();
    ASSERT_NE(atlas, 0u);
    m_pool.InvalidateAll();
    // The test still holds this pointer, yet it turns null: the pool destroys its fonts instead of
    // leaving them to their holders.
    EXPECT_FALSE(font);
    EXPECT_EQ(m_pool.GetFontCount(), 0u);
    // The context is still alive here, so the objects can be seen to have survived. Nobody else
    // refers to them any more, and the test deletes them itself.
    EXPECT_TRUE(glIsTexture(atlas));
    EXPECT_TRUE(glIsProgram(program));
    glDeleteTextures(1, &atlas);
    glDeleteProgram(program);

    // A new font is made on request, with new GL objects.
    PointerTo<GLFont> fresh = m_pool.GetFont(kDejaVu, 16, 16);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->GetAtlasTexture(), 0u);
    EXPECT_EQ(fresh->MeasureWidth(U("abc")) > 0, true);
}

TEST_F(GLFontTest, ClearingThePoolDestroysFontsAndForgetsTheLibrary) {
    PointerTo<GLFont> font = m_pool.GetFont(kDejaVu, 16, 16);
    m_pool.Clear();
    EXPECT_FALSE(font);
    EXPECT_EQ(m_pool.GetLibrary(), nullptr);
    EXPECT_EQ(m_pool.GetFaceCount(), 0u);
    // Clear, unlike InvalidateAll, also drops the library, so the pool is initialized again before
    // it is asked for a font. The library itself belongs to the fixture and is still open.
    m_pool.Initialize(m_library);
    EXPECT_TRUE(m_pool.GetFont(kDejaVu, 16, 16));
}

} // namespace
