/*
 * Draws lines of 32-bit character codes with inline colour tags as textured quads, using FreeType
 * glyphs packed into equal cells of one alpha atlas. Draw looks a line up in a cache; on a miss
 * BuildLine lays it out, and GetGlyph renders and uploads whatever has no cell yet. Usage counts
 * on the cells keep glyphs in place until ClearSlotUsage zeroes them, and a layout epoch voids
 * cached lines when the cells are rearranged. Initialize comes first, and each Draw belongs
 * between a successful BeginDraw and EndDraw.
 */
#include "engine/render/GLFont.h"

#include "engine/core/StringUtil.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramPool.h"

#include <GLES2/gl2.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// The program pool keys programs by the addresses of their sources, so these must be the same objects on
// every call.
// A line's colour runs are drawn at once: each vertex names its run's colour in the array, whose first
// element is the text colour.
const char kTextVertexShader[] = "attribute vec4 coord;\n"
                                 "attribute float colorIndex;\n"
                                 "varying vec2 texCoordVarying;\n"
                                 "varying lowp vec4 colorVarying;\n"
                                 "uniform mat4 modelViewProjection;\n"
                                 "uniform lowp vec4 ambientLight[16];\n"
                                 "void main() {\n"
                                 "    gl_Position = modelViewProjection * vec4(coord.xy, 0.0, 1.0);\n"
                                 "    texCoordVarying = coord.zw;\n"
                                 "    colorVarying = ambientLight[int(colorIndex)];\n"
                                 "}\n";

// Coverage scales only the alpha, so the output is not premultiplied. Blending by source alpha has
// to be set by the caller, as BeginDraw does not touch it.
const char kTextFragmentShader[] = "varying mediump vec2 texCoordVarying;\n"
                                   "varying lowp vec4 colorVarying;\n"
                                   "uniform sampler2D texture;\n"
                                   "void main() {\n"
                                   "    lowp float coverage = texture2D(texture, texCoordVarying).a;\n"
                                   "    gl_FragColor = vec4(1.0, 1.0, 1.0, coverage) * colorVarying;\n"
                                   "}\n";

// Size of the shader's colour array.
constexpr size_t kRunColors = 16;
// DrawCachedLine passes the address of the first colour's r for up to 16 colours, so padding
// between elements would shift every later colour.
static_assert(sizeof(Color) == 4 * sizeof(float), "colours go to GL as arrays of four floats");

constexpr unsigned int kDot[] = {'.', 0};
// Two triangles of three vertices, each vertex holding x, y, s and t: 24 floats.
constexpr int kFloatsPerQuad = 6 * 4;

// p[1] is read only once p[0] is '[', so in a zero-terminated text the read reaches the terminator
// at most.
bool IsTagStart(const unsigned int* p) {
    return p[0] == '[' && p[1] == '#';
}

// Zero is passed through because FreeType takes a zero width or height as equal to the other one.
// Negative sizes rise to the minimum.
int ClampPixelSize(int size) {
    if (size == 0) {
        return 0;
    }
    return std::clamp(size, GLFont::kMinPixelSize, GLFont::kMaxPixelSize);
}

// Picks the starting atlas side from the longer cell side. A cell side of 20 gives 128, which
// holds 6 by 6 cells; a side of 128 gives 256 and just 2 by 2. GrowAtlas enlarges it when a line
// needs more.
int AtlasSideForCell(int side) {
    if (side <= 16) {
        return 64;
    }
    if (side <= 32) {
        return 128;
    }
    if (side <= 128) {
        return 256;
    }
    return 512;
}

} // namespace

GLFont::GLFont() {
    Reset();
}

// Clear deletes the atlas texture and the line buffers, so the GL context must be current if any
// exist.
GLFont::~GLFont() {
    Clear();
    m_slots.ClearIntern();
    m_glyphs.clear();
    m_programPool.Release();
    m_program.Release();
}

// Only forgets the texture name and does not delete it, which is why Clear deletes first. The
// glyph, slot and line containers, the program pool, the epoch and the frame count are left as
// they are.
void GLFont::Reset() {
    m_program.Release();
    m_face = nullptr;
    m_coordLocation = 0;
    // GL reports an attribute the program lacks as -1; the drawing code tests for it and then
    // falls back to one colour per draw.
    m_colorIndexLocation = -1;
    m_textureLocation = 0;
    m_ambientLightLocation = 0;
    m_modelViewProjectionLocation = 0;
    m_textColor = Color(0, 0, 0, 1);
    m_tagTint = Color(1, 1, 1, 1);
    m_atlasTexture = 0;
    m_atlasWidth = 0;
    m_atlasHeight = 0;
    m_cellWidth = 0;
    m_cellHeight = 0;
    m_columns = 0;
    m_rows = 0;
    m_pixelWidth = 0;
    m_pixelHeight = 0;
    m_glyphLimit = kDefaultGlyphLimit;
    m_textBoxValue = 0;
}

// The face is kept as a raw pointer and not released here, so it must outlive its use by the font.
// The size is set before the program is made because CreateProgram also allocates the atlas, whose
// sides come from SetPixelSize.
void GLFont::Initialize(FT_Face face, int pixelWidth, int pixelHeight,
                        const PointerTo<GLProgramPool>& programPool) {
    m_face = face;
    m_programPool = programPool;
    SetPixelSize(pixelWidth, pixelHeight);
    if (!m_program) {
        CreateProgram();
    }
}

// Does nothing without a face. Otherwise every cached glyph is dropped, and the epoch raised in
// ResetSlots voids the cached lines laid out at the former size. An atlas that had grown goes back
// to the starting side for its cell.
void GLFont::SetPixelSize(int width, int height) {
    if (m_face == nullptr) {
        return;
    }
    m_pixelWidth = ClampPixelSize(width);
    m_pixelHeight = ClampPixelSize(height);
    FT_Set_Pixel_Sizes(m_face, static_cast<FT_UInt>(m_pixelWidth), static_cast<FT_UInt>(m_pixelHeight));

    // One cell holds any glyph of the face: its bounding box at this size, rounded down, plus one.
    const FT_BBox& box = m_face->bbox;
    const FT_Size_Metrics& metrics = m_face->size->metrics;
    // The product is in 1/64 pixel, so the shift leaves whole pixels. For a box 2500 units wide in
    // a face of 2048 units per em at 16 pixels, the scale is 0.5 in 16.16, giving 1250, then 19,
    // then a cell width of 20.
    const long cellWidth = (FT_MulFix(box.xMax - box.xMin, metrics.x_scale) >> 6) + 1;
    const long cellHeight = (FT_MulFix(box.yMax - box.yMin, metrics.y_scale) >> 6) + 1;
    // Glyphs larger than the upper limit are clipped to the cell by GetGlyph and UploadGlyph.
    m_cellWidth = static_cast<int>(std::clamp<long>(cellWidth, 1, kMaxCellSide));
    m_cellHeight = static_cast<int>(std::clamp<long>(cellHeight, 1, kMaxCellSide));

    const int side = AtlasSideForCell(std::max(m_cellWidth, m_cellHeight));
    const bool resized = side != m_atlasWidth || side != m_atlasHeight;
    m_atlasWidth = side;
    m_atlasHeight = side;
    m_glyphs.clear();
    ResetSlots();
    // A live atlas of another size would take uploads outside its bounds.
    if (resized && m_atlasTexture != 0) {
        CreateAtlasTexture();
    }
}

// Recuts the atlas into empty cells. Each slot pairs the code it holds, 0 for none, with its uses
// since the last ClearSlotUsage. Slot numbers inside m_glyphs are not touched, so callers must
// clear or evict the glyphs first.
void GLFont::ResetSlots() {
    ++m_layoutEpoch;
    m_slots.ClearIntern();
    // Integer division leaves any strip too narrow for a whole cell unused: 128 / 20 is 6, with 8
    // pixels over.
    m_columns = m_cellWidth > 0 ? m_atlasWidth / m_cellWidth : 0;
    m_rows = m_cellHeight > 0 ? m_atlasHeight / m_cellHeight : 0;
    const uint32_t cells = static_cast<uint32_t>(m_columns * m_rows);
    m_slots.Reserve(cells);
    for (uint32_t i = 0; i < cells; ++i) {
        m_slots.PushBack(std::pair<uint32_t, uint32_t>(0, 0));
    }
}

// Replaces the atlas by an empty one of the current size. Glyphs in the old texture are evicted
// with it, and the texture binding is left at 0, so a caller in the middle of drawing must bind
// the atlas again.
void GLFont::CreateAtlasTexture() {
    if (m_atlasTexture != 0) {
        glDeleteTextures(1, &m_atlasTexture);
        m_atlasTexture = 0;
        EvictAll();
    }
    glGenTextures(1, &m_atlasTexture);
    glBindTexture(GL_TEXTURE_2D, m_atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default minifying filter needs mipmaps; with only level 0 uploaded, the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without data GL leaves the texels undefined, and linear filtering at a glyph's edge could
    // pick them up.
    const std::vector<uint8_t> zeros(static_cast<size_t>(m_atlasWidth) * static_cast<size_t>(m_atlasHeight));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, m_atlasWidth, m_atlasHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 zeros.empty() ? nullptr : zeros.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

const GLFont::GlyphCacheItem* GLFont::FindCachedGlyph(uint32_t code) const {
    auto found = m_glyphs.find(code);
    return found != m_glyphs.end() ? &found->second : nullptr;
}

// Gives the metrics of a code and, with wantBitmap, a cell holding its image, counted as used. On
// failure, full is true only when every cell is in use, which the caller can cure by growing the
// atlas. Code 0, a missing face, an atlas without cells or a failed load return false with full
// false.
bool GLFont::GetGlyph(uint32_t code, GlyphCacheItem& item, bool wantBitmap, bool& full) {
    full = false;
    if (!m_program) {
        CreateProgram();
    }
    if (code == 0 || m_face == nullptr) {
        return false;
    }
    auto cached = m_glyphs.find(code);
    if (cached != m_glyphs.end()) {
        // Metrics outlive the cell, so measuring is served even when the slot is -1. For drawing,
        // -1 means evicted or only measured so far, and the glyph is rendered below.
        item = cached->second;
        if (!wantBitmap) {
            return true;
        }
        if (item.slot >= 0) {
            ++m_slots[static_cast<uint32_t>(item.slot)].second;
            return true;
        }
    }

    int slot = -1;
    if (wantBitmap) {
        // The cell is chosen before the load but marked as held only after it, so a failed load
        // leaves it empty and unused.
        slot = FindFreeSlot(full);
        if (slot < 0) {
            return false;
        }
    }

    // Faces are shared between sizes, so the size is set again for every load.
    FT_Set_Pixel_Sizes(m_face, static_cast<FT_UInt>(m_pixelWidth), static_cast<FT_UInt>(m_pixelHeight));
    // A character the face lacks gets index 0, the face's missing-glyph shape, and is cached under
    // its own code like any other.
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    const FT_Int32 flags = wantBitmap ? (FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) : FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(m_face, index, flags) != 0) {
        return false;
    }
    const FT_GlyphSlot glyph = m_face->glyph;
    // FreeType presets the bitmap size of an outline it did not render; a metrics-only item has none.
    item.width = wantBitmap ? std::min(m_cellWidth, static_cast<int>(glyph->bitmap.width)) : 0;
    item.height = wantBitmap ? std::min(m_cellHeight, static_cast<int>(glyph->bitmap.rows)) : 0;
    item.left = glyph->bitmap_left;
    item.top = glyph->bitmap_top;
    // Advances come in 1/64 pixel and lose their fraction: 736, or 11.5 pixels, becomes 11.
    item.advanceX = static_cast<int32_t>(glyph->advance.x >> 6);
    item.advanceY = static_cast<int32_t>(glyph->advance.y >> 6);
    item.slot = slot;
    // A metrics-only request gets here only for an uncached code, so it cannot overwrite an entry
    // that has a cell.
    m_glyphs[code] = item;

    if (wantBitmap) {
        UploadGlyph(slot);
        m_slots[static_cast<uint32_t>(slot)].first = code;
        ++m_slots[static_cast<uint32_t>(slot)].second;
    }
    return true;
}

// Copies the rendered bitmap of the face's glyph slot, clipped to one cell, into cell `slot`.
void GLFont::UploadGlyph(int slot) {
    if (m_atlasTexture == 0) {
        return;
    }
    const FT_Bitmap& bitmap = m_face->glyph->bitmap;
    const int width = std::min(m_cellWidth, static_cast<int>(bitmap.width));
    const int height = std::min(m_cellHeight, static_cast<int>(bitmap.rows));
    // The whole cell is uploaded, zeros included, so a small glyph also wipes what a larger one
    // left there.
    std::vector<uint8_t> cell(static_cast<size_t>(m_cellWidth) * static_cast<size_t>(m_cellHeight), 0);
    const int pitch = bitmap.pitch;
    const int stride = pitch < 0 ? -pitch : pitch;
    if (bitmap.buffer != nullptr) {
        for (int row = 0; row < height; ++row) {
            // A negative pitch stores the rows bottom first.
            const int sourceRow = pitch >= 0 ? row : static_cast<int>(bitmap.rows) - 1 - row;
            const uint8_t* source =
                bitmap.buffer + static_cast<size_t>(sourceRow) * static_cast<size_t>(stride);
            uint8_t* target = cell.data() + static_cast<size_t>(row) * static_cast<size_t>(m_cellWidth);
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                // Bounded by the stride as well, so the copy stays inside one source row.
                std::memcpy(target, source, static_cast<size_t>(std::min(width, stride)));
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                for (int x = 0; x < width && x / 8 < stride; ++x) {
                    // One bit per pixel, highest bit first: x = 10 is bit 0x20 of byte 1.
                    target[x] = (source[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFF : 0x00;
                }
            }
        }
    }
    // Cells are numbered row by row, and AppendQuad repeats this arithmetic, so the two must
    // change together. With 6 columns of 20-pixel cells, slot 8 is column 2 of row 1, at (40, 20).
    const int x = m_cellWidth * (slot % m_columns);
    const int y = m_cellHeight * (slot / m_columns);
    glBindTexture(GL_TEXTURE_2D, m_atlasTexture);
    // Rows are tightly packed bytes. Under GL's default alignment of 4, a 19-byte row would be
    // read as 20 and each following row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, m_cellWidth, m_cellHeight, GL_ALPHA, GL_UNSIGNED_BYTE,
                    cell.data());
}

// Takes the lowest-numbered cell with the smallest use count, whether it is empty or still holds a
// glyph. If even that cell has been used since the last ClearSlotUsage, full is set and nothing is
// evicted. With no cells at all, full stays false.
int GLFont::FindFreeSlot(bool& full) {
    full = false;
    if (m_slots.count == 0) {
        return -1;
    }
    uint32_t best = 0;
    for (uint32_t i = 1; i < m_slots.count; ++i) {
        if (m_slots.elements[i].second < m_slots.elements[best].second) {
            best = i;
        }
    }
    if (m_slots.elements[best].second > 0) {
        full = true;
        return -1;
    }
    std::pair<uint32_t, uint32_t>& chosen = m_slots.elements[best];
    if (chosen.first != 0) {
        auto previous = m_glyphs.find(chosen.first);
        if (previous != m_glyphs.end()) {
            // The evicted glyph keeps its metrics and is rendered again when next drawn. Cached
            // lines that used the cell notice through the code check in IsLineValid.
            previous->second.slot = -1;
        }
        chosen.first = 0;
    }
    return static_cast<int>(best);
}

// Makes every cell reusable, so call it between frames, not while a line is being laid out. Each
// call counts as one frame for the age of cached lines, and every sixteenth sweeps out old ones,
// which may delete GL buffers.
void GLFont::ClearSlotUsage() {
    for (auto& slot : m_slots) {
        slot.second = 0;
    }
    ++m_frame;
    if (m_frame % 16 == 0) {
        DropLines(false, true);
    }
}

// FNV-1a over whole codes instead of bytes. The multiply after each xor makes the order of
// characters count.
size_t GLFont::TextHash::operator()(TextView text) const {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned int c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

// Removes all lines, or those not drawn for more than kLineCacheFrames frames. deleteBuffers is
// false after a lost context, where the old names no longer belong to this font and might match
// newer buffers.
void GLFont::DropLines(bool all, bool deleteBuffers) {
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (all || m_frame - it->second.lastFrame > kLineCacheFrames) {
            if (deleteBuffers && it->second.buffer != 0) {
                glDeleteBuffers(1, &it->second.buffer);
            }
            it = m_lines.erase(it);
        } else {
            ++it;
        }
    }
}

// Empties every cell and zeroes its count while keeping the metrics. Raising the epoch voids all
// cached lines in one step.
void GLFont::EvictAll() {
    ++m_layoutEpoch;
    for (auto& slot : m_slots) {
        if (slot.first != 0) {
            auto held = m_glyphs.find(slot.first);
            if (held != m_glyphs.end()) {
                held->second.slot = -1;
            }
        }
        slot = std::pair<uint32_t, uint32_t>(0, 0);
    }
}

// Doubling both sides gives about four times the cells: with 20-pixel cells, 128 to 256 goes from
// 36 to 144. At the size limit the cells are just emptied for reuse. Either way, quads already
// laid out lose their cells, so they must be drawn beforehand.
void GLFont::GrowAtlas() {
    EvictAll();
    if (m_atlasWidth >= kMaxAtlasSide || m_atlasHeight >= kMaxAtlasSide) {
        return;
    }
    m_atlasWidth *= 2;
    m_atlasHeight *= 2;
    CreateAtlasTexture();
    // CreateAtlasTexture ends with no texture bound, but the line in progress still has quads to
    // draw.
    glBindTexture(GL_TEXTURE_2D, m_atlasTexture);
    ResetSlots();
}

// GL objects are deleted before Reset forgets the texture name. The face is forgotten too, so
// Initialize is needed before further use.
void GLFont::Clear() {
    if (m_atlasTexture != 0) {
        glDeleteTextures(1, &m_atlasTexture);
        m_atlasTexture = 0;
    }
    DropLines(true, true);
    m_glyphs.clear();
    m_slots.ClearIntern();
    Reset();
}

// For a lost GL context: names are dropped without any delete call, while glyph metrics stay. The
// empty program handle makes the next GetGlyph or BeginDraw call CreateProgram, which also makes a
// new atlas.
void GLFont::InvalidateGLResources() {
    if (m_program) {
        m_program->Invalidate();
    }
    m_program.Release();
    // Zeroed so that CreateAtlasTexture does not later delete a stale name.
    m_atlasTexture = 0;
    // The cells lived in the forgotten atlas; a new one starts empty.
    EvictAll();
    DropLines(true, false);
}

// Fetches the program and its locations, then builds an empty atlas. Without a pool it does
// nothing.
void GLFont::CreateProgram() {
    if (!m_programPool) {
        return;
    }
    m_program = m_programPool->GetProgram(kTextVertexShader, kTextFragmentShader);
    const unsigned program = m_program ? m_program->GetProgram() : 0;
    if (program != 0) {
        m_coordLocation = glGetAttribLocation(program, "coord");
        m_colorIndexLocation = glGetAttribLocation(program, "colorIndex");
        m_textureLocation = glGetUniformLocation(program, "texture");
        m_ambientLightLocation = glGetUniformLocation(program, "ambientLight");
        m_modelViewProjectionLocation = glGetUniformLocation(program, "modelViewProjection");
    }
    CreateAtlasTexture();
}

// When this returns false no program has been saved, so Draw and EndDraw must not follow.
bool GLFont::BeginDraw() {
    if (!m_program) {
        CreateProgram();
    }
    if (!m_program || m_program->GetProgram() == 0) {
        return false;
    }
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    m_savedProgram = static_cast<unsigned>(current);
    glUseProgram(m_program->GetProgram());
    glBindTexture(GL_TEXTURE_2D, m_atlasTexture);
    // The sampler reads texture unit 0, while the bind above goes to the active unit, so unit 0
    // must be active on entry.
    glUniform1i(m_textureLocation, 0);
    glEnableVertexAttribArray(static_cast<GLuint>(m_coordLocation));
    // Quads drawn straight from memory all take the first colour.
    if (m_colorIndexLocation >= 0) {
        glDisableVertexAttribArray(static_cast<GLuint>(m_colorIndexLocation));
        glVertexAttrib1f(static_cast<GLuint>(m_colorIndexLocation), 0.0f);
    }
    return true;
}

// Puts back the program saved by BeginDraw. The texture binding is set to 0, not to its former
// value.
void GLFont::EndDraw() {
    glDisableVertexAttribArray(static_cast<GLuint>(m_coordLocation));
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(m_savedProgram);
    m_savedProgram = 0;
}

// Needs no rebuild of cached lines: their runs store raw tag colours, and the tint and text colour
// are applied at each draw.
void GLFont::SetTextColors(const Color& textColor, const Color& tagTint) {
    m_textColor = textColor;
    m_tagTint = tagTint;
}

// The cursor must be at "[#" and ends up behind the tag. An empty tag "[#]" returns to the text
// colour, which is not tinted.
Color GLFont::ParseColorTag(const unsigned int*& cursor) const {
    Color raw;
    return ReadColorTag(cursor, raw) ? raw * m_tagTint : m_textColor;
}

// Returns false for "[#]" and leaves raw alone. For "[#FF8000]" the number text is 0xFF8000, and
// that value is split low byte first into 0x00, 0x80 and 0xFF.
bool GLFont::ReadColorTag(const unsigned int*& cursor, Color& raw) {
    cursor += 2;
    if (*cursor == ']') {
        ++cursor;
        return false;
    }
    std::string number = "0x";
    // At most seven characters; the end of the text also ends the number.
    for (int i = 0; i < 7 && *cursor != 0; ++i) {
        const unsigned int c = *cursor++;
        if (c == ']') {
            break;
        }
        number.push_back(static_cast<char>(c & 0xFF));
    }
    const uint32_t value = static_cast<uint32_t>(StringToInt(number));
    const uint8_t pixel[3] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16)};
    raw = Color(0, 0, 0, 1);
    ConvertPixelToColor(raw, 3, pixel);
    return true;
}

// Adds up whole-pixel advances, with tags taking no width. It asks for metrics only, so it claims
// no cells and cannot fill the atlas. The first GetGlyph may create the program, which needs a
// current GL context.
int GLFont::MeasureWidth(const unsigned int* text) {
    float width = 0;
    if (text == nullptr) {
        return 0;
    }
    for (const unsigned int* p = text; *p != 0;) {
        if (IsTagStart(p)) {
            ParseColorTag(p);
            // ParseColorTag has already moved p past the tag.
            continue;
        }
        GlyphCacheItem item;
        bool full = false;
        if (GetGlyph(*p, item, false, full)) {
            width += static_cast<float>(item.advanceX);
        }
        ++p;
    }
    return static_cast<int>(width);
}

// Appends one glyph in pixels with y pointing up, so the glyph must have a cell. A pen at (10, 0)
// with left 1, width 8, top 12 and height 15 spans x 11 to 19 and y 12 down to -3. The upper edge
// takes the smaller t because bitmaps are stored top row first.
void GLFont::AppendQuad(const GlyphCacheItem& glyph, float penX, float penY) {
    const float x0 = penX + static_cast<float>(glyph.left);
    const float x1 = x0 + static_cast<float>(glyph.width);
    const float top = penY + static_cast<float>(glyph.top);
    const float bottom = top - static_cast<float>(glyph.height);
    const int cellX = m_cellWidth * (glyph.slot % m_columns);
    const int cellY = m_cellHeight * (glyph.slot / m_columns);
    const float atlasWidth = static_cast<float>(m_atlasWidth);
    const float atlasHeight = static_cast<float>(m_atlasHeight);
    // Texture coordinates are fractions of the current atlas side: 40 of 128 is 0.3125. Growing
    // the atlas therefore spoils quads already in the batch.
    const float sa = static_cast<float>(cellX) / atlasWidth;
    const float sb = static_cast<float>(cellX + glyph.width) / atlasWidth;
    const float ta = static_cast<float>(cellY) / atlasHeight;
    const float tb = static_cast<float>(cellY + glyph.height) / atlasHeight;
    const float quad[kFloatsPerQuad] = {x1, top,    sb, ta, x0, top, sa, ta, x0, bottom, sa, tb,
                                        x1, bottom, sb, tb, x1, top, sb, ta, x0, bottom, sa, tb};
    m_batch.insert(m_batch.end(), quad, quad + kFloatsPerQuad);
}

void GLFont::FlushBatch() {
    if (m_batch.empty()) {
        return;
    }
    // With a buffer bound, GL would take the pointer below as an offset into it. The whole batch
    // is drawn in the colour now set, so it must be flushed before a colour change.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(static_cast<GLuint>(m_coordLocation), 4, GL_FLOAT, GL_FALSE, 0, m_batch.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_batch.size() / 4));
    m_batch.clear();
}

// Sets only the first element of the colour array, the one used while the colour index array is
// off.
void GLFont::SetRunColor(const Run& run) {
    if (run.tagged) {
        const Color color = run.tag * m_tagTint;
        glUniform4fv(m_ambientLightLocation, 1, &color.r);
    } else {
        glUniform4fv(m_ambientLightLocation, 1, &m_textColor.r);
    }
}

// A line that is merely remembered has buffer 0 and fails here, which makes Draw build it again.
bool GLFont::IsLineValid(const CachedLine& line) const {
    if (line.buffer == 0 || line.epoch != m_layoutEpoch || line.atlasWidth != m_atlasWidth ||
        line.atlasHeight != m_atlasHeight) {
        return false;
    }
    // Single evictions do not raise the epoch, so each cell is compared with the code it held at
    // layout. If slot 3 held 'A' and now holds 'B', the stored quads would show the wrong letter.
    for (const auto& [code, slot] : line.glyphs) {
        if (slot < 0 || static_cast<uint32_t>(slot) >= m_slots.count ||
            m_slots.elements[slot].first != code) {
            return false;
        }
    }
    return true;
}

void GLFont::DrawRecordedRuns(const std::vector<Run>& runs, const float* vertices) {
    // Without client vertices the pointer is an offset into the bound buffer.
    glVertexAttribPointer(static_cast<GLuint>(m_coordLocation), 4, GL_FLOAT, GL_FALSE, 0, vertices);
    for (size_t i = 0; i < runs.size(); ++i) {
        // The first run takes the text colour Draw has set.
        if (i > 0) {
            SetRunColor(runs[i]);
        }
        // Runs are empty where a tag opens the line or directly follows another.
        if (runs[i].count > 0) {
            glDrawArrays(GL_TRIANGLES, runs[i].first, runs[i].count);
        }
    }
}

void GLFont::DrawCachedLine(const CachedLine& line) {
    if (line.vertexCount == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, line.buffer);
    glVertexAttribPointer(static_cast<GLuint>(m_coordLocation), 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    const bool indexed = m_colorIndexLocation >= 0;
    if (indexed) {
        // The colour indices lie behind the quads in the same buffer. For 12 vertices of 16 bytes
        // they start at byte 192.
        const uintptr_t indices = static_cast<uintptr_t>(line.vertexCount) * 4 * sizeof(float);
        glEnableVertexAttribArray(static_cast<GLuint>(m_colorIndexLocation));
        glVertexAttribPointer(static_cast<GLuint>(m_colorIndexLocation), 1, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(indices));
    }
    // Up to kRunColors runs per draw, each run's colour worked out as a colour tag gives it.
    const size_t perDraw = indexed ? kRunColors : 1;
    Color colors[kRunColors];
    for (size_t start = 0; start < line.runs.size(); start += perDraw) {
        const size_t end = std::min(line.runs.size(), start + perDraw);
        for (size_t i = start; i < end; ++i) {
            const Run& run = line.runs[i];
            colors[i - start] = run.tagged ? run.tag * m_tagTint : m_textColor;
        }
        glUniform4fv(m_ambientLightLocation, static_cast<GLsizei>(end - start), &colors[0].r);
        const int32_t first = line.runs[start].first;
        // Runs follow one another without gaps, so one range covers the whole group.
        const int32_t last = line.runs[end - 1].first + line.runs[end - 1].count;
        if (last > first) {
            glDrawArrays(GL_TRIANGLES, first, last - first);
        }
    }
    if (indexed) {
        // Restores the constant index 0 set up by BeginDraw, which quads drawn from memory depend
        // on.
        glDisableVertexAttribArray(static_cast<GLuint>(m_colorIndexLocation));
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Returns true with the quads in m_batch and their runs in line, nothing drawn yet. Returns false
// when the atlas filled up midway; the line has then been drawn completely and must not be cached.
// Draw's uniforms must be set beforehand, because of that second case.
bool GLFont::BuildLine(const unsigned int* text, CachedLine& line) {
    m_batch.clear();
    line.runs.assign(1, Run());
    line.glyphs.clear();
    float penX = 0;
    float penY = 0;
    uint32_t glyphCount = 0;
    // Once the atlas fills up, the rest of the line is drawn as it is laid out and nothing is kept.
    bool direct = false;
    auto vertexCount = [this] { return static_cast<int32_t>(m_batch.size() / 4); };
    auto closeRun = [&] { line.runs.back().count = vertexCount() - line.runs.back().first; };

    for (const unsigned int* p = text; *p != 0;) {
        if (IsTagStart(p)) {
            if (direct) {
                FlushBatch();
                const Color color = ParseColorTag(p);
                glUniform4fv(m_ambientLightLocation, 1, &color.r);
                continue;
            }
            closeRun();
            Run next;
            next.first = vertexCount();
            next.tagged = ReadColorTag(p, next.tag);
            line.runs.push_back(next);
            continue;
        }
        // Beyond the limit each code turns into a dot: with a limit of 3, "Hello" shows as
        // "Hel..". Codes whose glyph fails to load do not count.
        const unsigned int shown = glyphCount < m_glyphLimit ? *p : kDot[0];
        ++p;
        GlyphCacheItem item;
        bool full = false;
        if (!GetGlyph(shown, item, true, full)) {
            if (!full) {
                continue;
            }
            // Draw what sampled the old cells before they are reused.
            if (direct) {
                FlushBatch();
            } else {
                closeRun();
                glBindBuffer(GL_ARRAY_BUFFER, 0);
                // This also leaves the last run's colour set, so the rest of that run continues in
                // it.
                DrawRecordedRuns(line.runs, m_batch.data());
                m_batch.clear();
                direct = true;
            }
            glFlush();
            GrowAtlas();
            // One retry with the emptied atlas; if that fails too, the character is skipped
            // without advancing the pen.
            if (!GetGlyph(shown, item, true, full)) {
                continue;
            }
        }
        if (item.width != 0 && item.height != 0) {
            AppendQuad(item, penX, penY);
            // A full batch is drawn and the line goes on.
            if (direct && m_batch.size() >= static_cast<size_t>(kBatchQuads) * kFloatsPerQuad) {
                FlushBatch();
            }
        }
        if (!direct) {
            // Stores the code actually shown, a dot past the limit, since that is what the cell
            // holds. Glyphs without pixels, such as spaces, are recorded too because they also
            // occupy a cell.
            line.glyphs.emplace_back(shown, item.slot);
        }
        penX += static_cast<float>(item.advanceX);
        penY += static_cast<float>(item.advanceY);
        ++glyphCount;
    }
    if (direct) {
        FlushBatch();
        return false;
    }
    closeRun();
    return true;
}

// The first draw of a text goes straight from memory, the second fills a buffer, and later ones
// reuse it while IsLineValid holds. The uniforms go to the current program, so BeginDraw must have
// succeeded.
void GLFont::Draw(const unsigned int* text, const Matrix4<float>& modelViewProjection) {
    if (text == nullptr) {
        return;
    }
    glUniform4fv(m_ambientLightLocation, 1, &m_textColor.r);
    glUniformMatrix4fv(m_modelViewProjectionLocation, 1, GL_FALSE, modelViewProjection.m);

    // The glyph limit changes what a line shows, so it leads the key.
    m_lookupKey.assign(1, m_glyphLimit);
    m_lookupKey.append(text);
    auto found = m_lines.find(m_lookupKey);
    if (found != m_lines.end() && IsLineValid(found->second)) {
        CachedLine& line = found->second;
        for (const auto& glyph : line.glyphs) {
            // A cached line bypasses GetGlyph, so its cells are counted here; otherwise another
            // text in the same frame could take them over.
            ++m_slots.elements[glyph.second].second;
        }
        line.lastFrame = m_frame;
        DrawCachedLine(line);
        return;
    }

    CachedLine built;
    if (found != m_lines.end()) {
        // The buffer name moves to the new line and is zeroed in the old entry, so it has one
        // owner. If the build fails, it is deleted below.
        built.buffer = found->second.buffer;
        found->second.buffer = 0;
    }
    m_batch.reserve(static_cast<size_t>(kBatchQuads) * kFloatsPerQuad);
    if (!BuildLine(text, built)) {
        if (built.buffer != 0) {
            glDeleteBuffers(1, &built.buffer);
        }
        if (found != m_lines.end()) {
            m_lines.erase(found);
        }
        return;
    }
    // Swept only when found is the end iterator, as the sweep could erase the entry it would
    // otherwise point to.
    if (found == m_lines.end() && m_lines.size() >= kMaxCachedLines) {
        DropLines(false, true);
    }
    // A line seen for the first time is drawn straight from memory and only remembered: text that changes
    // every frame makes no buffer.
    const bool firstSight = found == m_lines.end();
    if (built.buffer == 0 && !firstSight) {
        glGenBuffers(1, &built.buffer);
    }
    if (built.buffer == 0) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        DrawRecordedRuns(built.runs, m_batch.data());
        m_batch.clear();
        // If the sweep left the cache full, the line is still drawn but not remembered.
        if (firstSight && m_lines.size() < kMaxCachedLines) {
            CachedLine seen;
            seen.lastFrame = m_frame;
            m_lines.emplace(m_lookupKey, std::move(seen));
        } else if (!firstSight) {
            m_lines.erase(found);
        }
        return;
    }
    // The quads, then each vertex's place in its draw's colour array.
    built.vertexCount = static_cast<int32_t>(m_batch.size() / 4);
    for (size_t r = 0; r < built.runs.size(); ++r) {
        // The index restarts with each draw of DrawCachedLine: run 17 gets index 1 and is the
        // second colour of the draw that begins at run 16.
        m_batch.insert(m_batch.end(), static_cast<size_t>(built.runs[r].count),
                       static_cast<float>(r % kRunColors));
    }
    glBindBuffer(GL_ARRAY_BUFFER, built.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batch.size() * sizeof(float)),
                 m_batch.empty() ? nullptr : m_batch.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_batch.clear();
    built.epoch = m_layoutEpoch;
    built.atlasWidth = m_atlasWidth;
    built.atlasHeight = m_atlasHeight;
    built.lastFrame = m_frame;
    if (found != m_lines.end()) {
        found->second = std::move(built);
        DrawCachedLine(found->second);
    } else {
        DrawCachedLine(m_lines.emplace(m_lookupKey, std::move(built)).first->second);
    }
}

// Maps pixels with the origin at the top left to clip space; the text's baseline starts at (x, y).
// On an 800 by 600 screen, (200, 150) moves to (-0.5, 0.5). Both screen sizes are divisors and
// must not be zero.
void GLFont::DrawAt(const unsigned int* text, float x, float y, float screenWidth, float screenHeight) {
    Matrix4<float> matrix(true);
    matrix.Scale(2.0f / screenWidth, 2.0f / screenHeight, 1.0f);
    matrix.m[12] = 2.0f * x / screenWidth - 1.0f;
    matrix.m[13] = 1.0f - 2.0f * y / screenHeight;
    matrix.m[14] = 0.0f;
    Draw(text, matrix);
}

void GLFont::DrawAt(const char* utf8Text, float x, float y, float screenWidth, float screenHeight) {
    // Null is treated as an empty text. The converted string lives until the call returns, and the
    // line cache keeps its own copy as the key.
    const std::basic_string<unsigned int> text = UTF8ToU32String(utf8Text != nullptr ? utf8Text : "");
    DrawAt(text.c_str(), x, y, screenWidth, screenHeight);
}

} // namespace Engine
