/*
 * Hands out fonts cached by file and size, and opens the FreeType faces they draw from. A GetFont
 * miss takes its face from GetFace, so several sizes of one file share one face, and passes on the
 * pool's program pool. Fonts borrow their faces, so teardown destroys the fonts before it closes
 * the faces. Initialize must come before the first request.
 */
#include "engine/render/GLFontPool.h"

#include "engine/render/GLFont.h"
#include "engine/render/GLProgramPool.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Engine {

GLFontPool::~GLFontPool() {
    Clear();
}

void GLFontPool::Initialize(FT_Library library) {
    m_library = library;
    m_programPool.Create();
}

PointerTo<GLFont> GLFontPool::GetFont(const std::string& path, int pixelWidth, int pixelHeight) {
    const Key key(0, std::make_pair(path, std::make_pair(pixelWidth, pixelHeight)));
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        return found->second;
    }
    PointerTo<GLFont> font;
    font.Create();
    font->Initialize(GetFace(path), pixelWidth, pixelHeight, m_programPool);
    m_fonts.emplace(key, font);
    return font;
}

FT_Face GLFontPool::GetFace(const std::string& path) {
    auto found = m_faces.find(path);
    if (found != m_faces.end()) {
        return found->second;
    }
    FT_Face face = nullptr;
    // A null library counts as a failed open, so a path asked for before Initialize stays null
    // until ReleaseFaces.
    if (m_library == nullptr || FT_New_Face(m_library, path.c_str(), 0, &face) != 0) {
        face = nullptr;
    } else {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    }
    m_faces.emplace(path, face);
    return face;
}

void GLFontPool::ClearGlyphUsage() {
    for (auto& entry : m_fonts) {
        if (entry.second) {
            entry.second->ClearSlotUsage();
        }
    }
}

void GLFontPool::InvalidateAll() {
    // Names are forgotten before DestroyFonts, so that no destructor deletes an object of the new
    // context that reuses a number. The faces hold no GL state and stay open.
    for (auto& entry : m_fonts) {
        if (entry.second) {
            entry.second->InvalidateGLResources();
        }
    }
    // Programs no font holds any more are forgotten too, so that clearing the pool deletes no dead name.
    if (m_programPool) {
        m_programPool->InvalidateAll();
    }
    DestroyFonts();
}

void GLFontPool::DestroyFonts() {
    for (auto& entry : m_fonts) {
        entry.second.Destroy();
    }
    m_fonts.clear();
}

void GLFontPool::ReleaseFaces() {
    for (auto& entry : m_faces) {
        if (entry.second != nullptr) {
            FT_Done_Face(entry.second);
        }
    }
    m_faces.clear();
}

// The FreeType library must still be alive here: FT_Done_FreeType closes its faces itself, and
// ReleaseFaces would then close them again.
void GLFontPool::Clear() {
    m_library = nullptr;
    DestroyFonts();
    ReleaseFaces();
    if (m_programPool) {
        m_programPool->Clear();
    }
    m_programPool.Release();
}

} // namespace Engine
