#pragma once

#include "engine/core/Map.h"
#include "engine/core/PointerTo.h"

#include <cstdint>
#include <string>
#include <utility>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace Engine {

class GLFont;
class GLProgramPool;

// Opens each font file once as a FreeType face and keeps one font per (file, pixel width, pixel height).
// The FreeType library belongs to the game; the pool only uses it. It owns the program pool of the text
// program. Main thread only.
class GLFontPool {
public:
    // (tag, (path, (pixel width, pixel height))); the tag is always 0.
    using Key = std::pair<int64_t, std::pair<std::string, std::pair<int, int>>>;

    GLFontPool() = default;
    ~GLFontPool();
    GLFontPool(const GLFontPool&) = delete;
    GLFontPool& operator=(const GLFontPool&) = delete;

    void Initialize(FT_Library library);
    // A font whose file does not open is made and cached all the same: it draws nothing and measures 0.
    PointerTo<GLFont> GetFont(const std::string& path, int pixelWidth, int pixelHeight);
    // The face of a file, opened on first request; a failed open is remembered as null.
    FT_Face GetFace(const std::string& path);
    // Once per frame: glyphs used in earlier frames become the first to be replaced.
    void ClearGlyphUsage();
    // After a GL context loss: every font forgets its GL objects, then all fonts are destroyed.
    void InvalidateAll();
    // Destroys every font now; holders then see empty references.
    void DestroyFonts();
    void ReleaseFaces();
    // Back to the state before Initialize.
    void Clear();

    FT_Library GetLibrary() const { return m_library; }
    const PointerTo<GLProgramPool>& GetProgramPool() const { return m_programPool; }
    size_t GetFontCount() const { return m_fonts.size(); }
    size_t GetFaceCount() const { return m_faces.size(); }

private:
    FT_Library m_library = nullptr;
    Map<Key, PointerTo<GLFont>> m_fonts;
    Map<std::string, FT_Face> m_faces;
    PointerTo<GLProgramPool> m_programPool;
};

} // namespace Engine
