#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace Engine {

class GLProgram;
class GLProgramPool;

// One FreeType face at one pixel size. Glyph metrics are cached by character code; bitmaps live in a
// single-channel atlas of equal cells, one glyph per cell, filled as characters are drawn and recycled by
// per-frame use counts. Drawing goes BeginDraw, any SetTextColors and Draw calls, EndDraw. Text may
// carry colour tags: "[#RRGGBB]" (times the tag tint) and "[#]" (back to the text colour). A line drawn
// again gets its quads kept in a GL buffer, drawn as they are while every glyph it shows stays in its cell;
// lines not drawn for kLineCacheFrames frames are dropped.
// Held through Engine::PointerTo<Engine::GLFont>; main thread only.
class GLFont {
public:
    struct GlyphCacheItem {
        int32_t width = 0;
        int32_t height = 0;
        int32_t left = 0;
        int32_t top = 0;
        int32_t advanceX = 0;
        int32_t advanceY = 0;
        // Atlas cell, -1 when the bitmap is not in the atlas.
        int32_t slot = -1;
    };

    static constexpr int kMinPixelSize = 10;
    static constexpr int kMaxPixelSize = 140;
    static constexpr int kMaxCellSide = 256;
    static constexpr int kMaxAtlasSide = 1024;
    static constexpr int kBatchQuads = 256;
    static constexpr uint32_t kDefaultGlyphLimit = 1000000;
    static constexpr uint32_t kLineCacheFrames = 60;
    static constexpr size_t kMaxCachedLines = 4096;

    GLFont();
    ~GLFont();
    GLFont(const GLFont&) = delete;
    GLFont& operator=(const GLFont&) = delete;

    void Reset();
    // The face belongs to the caller (the font pool); a null face gives a font that draws nothing.
    void Initialize(FT_Face face, int pixelWidth, int pixelHeight,
                    const PointerTo<GLProgramPool>& programPool);
    // 0 stays 0 (FreeType takes the other side); other sizes are held to 10..140.
    void SetPixelSize(int width, int height);
    // False for code 0, without a face, on a FreeType error, or when a bitmap is wanted and every cell
    // was used this frame (then `full` is set and the caller must make room).
    bool GetGlyph(uint32_t code, GlyphCacheItem& item, bool wantBitmap, bool& full);
    void ClearSlotUsage();
    // Empties the atlas, doubling it first unless it has reached kMaxAtlasSide.
    void GrowAtlas();
    void EvictAll();
    // The least used cell of this frame; `full` when even that one was used.
    int FindFreeSlot(bool& full);
    void ResetSlots();
    void CreateAtlasTexture();
    void Clear();
    // After a GL context loss: forgets the program and the atlas without deleting them.
    void InvalidateGLResources();

    void CreateProgram();
    // False when there is no usable program; the caller then draws nothing.
    bool BeginDraw();
    void EndDraw();
    void SetTextColors(const Color& textColor, const Color& tagTint);
    // One line along the baseline at the matrix's origin, y upwards. `text` ends at its first 0.
    void Draw(const unsigned int* text, const Matrix4<float>& modelViewProjection);
    void Draw(const std::basic_string<unsigned int>& text, const Matrix4<float>& modelViewProjection) {
        Draw(text.c_str(), modelViewProjection);
    }
    // Baseline origin at pixel (x, y) from the top-left of a screen of the given size.
    void DrawAt(const unsigned int* text, float x, float y, float screenWidth, float screenHeight);
    void DrawAt(const char* utf8Text, float x, float y, float screenWidth, float screenHeight);
    int MeasureWidth(const unsigned int* text);
    int MeasureWidth(const std::basic_string<unsigned int>& text) { return MeasureWidth(text.c_str()); }
    // `cursor` stands on "[#"; it is left after the tag.
    Color ParseColorTag(const unsigned int*& cursor) const;

    void SetGlyphLimit(uint32_t limit) { m_glyphLimit = limit; }
    uint32_t GetGlyphLimit() const { return m_glyphLimit; }
    // Kept for the text boxes, which set it around a draw; the font does not read it.
    void SetTextBoxValue(float value) { m_textBoxValue = value; }
    float GetTextBoxValue() const { return m_textBoxValue; }

    FT_Face GetFace() const { return m_face; }
    const PointerTo<GLProgram>& GetProgram() const { return m_program; }
    unsigned GetAtlasTexture() const { return m_atlasTexture; }
    int GetAtlasWidth() const { return m_atlasWidth; }
    int GetAtlasHeight() const { return m_atlasHeight; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetPixelWidth() const { return m_pixelWidth; }
    int GetPixelHeight() const { return m_pixelHeight; }
    const Color& GetTextColor() const { return m_textColor; }
    const Color& GetTagTint() const { return m_tagTint; }
    // The cached item of a code, or null.
    const GlyphCacheItem* FindCachedGlyph(uint32_t code) const;
    // (code held, uses this frame) of each cell, row-major.
    const ArrayOf<std::pair<uint32_t, uint32_t>>& GetSlots() const { return m_slots; }
    // Lines whose quads are kept for drawing again.
    size_t GetCachedLineCount() const { return m_lines.size(); }

private:
    using Text = std::basic_string<unsigned int>;
    using TextView = std::basic_string_view<unsigned int>;

    // Glyph quads between two colour changes: a range of the line's vertices and the colour they take.
    struct Run {
        int32_t first = 0;
        int32_t count = 0;
        // The text colour, or a tag's colour before the tag tint.
        bool tagged = false;
        Color tag{0, 0, 0, 1};
    };
    struct CachedLine {
        unsigned buffer = 0;
        std::vector<Run> runs;
        // (code, cell) of every glyph drawn, in order: the line is valid while each cell holds its code.
        std::vector<std::pair<uint32_t, int32_t>> glyphs;
        int32_t vertexCount = 0;
        int atlasWidth = 0;
        int atlasHeight = 0;
        uint32_t epoch = 0;
        uint32_t lastFrame = 0;
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(TextView text) const;
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(TextView a, TextView b) const { return a == b; }
    };
    // Keyed by the glyph limit in front of the text.
    using LineCache = std::unordered_map<Text, CachedLine, TextHash, TextEqual>;

    void UploadGlyph(int slot);
    void AppendQuad(const GlyphCacheItem& glyph, float penX, float penY);
    void FlushBatch();
    // Lays out a line into `line` and m_batch; false when the atlas filled up on the way, in which case
    // the line has been drawn directly and is not kept.
    bool BuildLine(const unsigned int* text, CachedLine& line);
    void DrawRecordedRuns(const std::vector<Run>& runs, const float* vertices);
    void DrawCachedLine(const CachedLine& line);
    bool IsLineValid(const CachedLine& line) const;
    void SetRunColor(const Run& run);
    // Reads a tag as ParseColorTag does; false for "[#]", else `raw` gets the colour before the tint.
    static bool ReadColorTag(const unsigned int*& cursor, Color& raw);
    void DropLines(bool all, bool deleteBuffers);

    FT_Face m_face = nullptr;
    PointerTo<GLProgram> m_program;
    int m_coordLocation = 0;
    int m_colorIndexLocation = -1;
    int m_textureLocation = 0;
    int m_ambientLightLocation = 0;
    int m_modelViewProjectionLocation = 0;
    Color m_textColor{0, 0, 0, 1};
    Color m_tagTint{1, 1, 1, 1};
    unsigned m_savedProgram = 0;
    unsigned m_atlasTexture = 0;
    int m_atlasWidth = 0;
    int m_atlasHeight = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    PointerTo<GLProgramPool> m_programPool;
    int m_columns = 0;
    int m_rows = 0;
    std::map<uint32_t, GlyphCacheItem> m_glyphs;
    ArrayOf<std::pair<uint32_t, uint32_t>> m_slots;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    uint32_t m_glyphLimit = kDefaultGlyphLimit;
    float m_textBoxValue = 0;
    // Vertices of the current batch: x, y, u, v per vertex, six per quad.
    std::vector<float> m_batch;
    LineCache m_lines;
    Text m_lookupKey;
    uint32_t m_frame = 0;
    // Changes whenever cells may have been emptied or glyphs measured again, so that no kept line outlives
    // the layout it was made with.
    uint32_t m_layoutEpoch = 0;
};

} // namespace Engine
