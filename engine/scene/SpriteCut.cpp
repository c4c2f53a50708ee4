/*
 * Parses a cut set's text into a list of cuts and answers lookups on it. Load reads the fields in
 * their fixed order, then one name line and one number line per cut, and turns texel numbers into
 * fractions of the declared size. The texture is fetched later: Load clears m_textureDone, and the
 * first GetTexture after it, called directly or through GetPixelsPerUnit, does the fetch and sets
 * the flag again. A lookup that finds nothing returns a static cut that the next such miss
 * overwrites.
 */
#include "engine/scene/SpriteCut.h"

#include "engine/core/FileUtility.h"
#include "engine/render/GLTexture.h"
#include "engine/resources/ResourceManager.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <utility>

namespace Game {

namespace {

// Formatted reads into fixed buffers, each bounded; the unread rest of an over-long word or line is
// skipped, so a long value is cut rather than spilling into the next field.
void SkipRestOfWord(std::FILE* file) {
    (void)std::fscanf(file, "%*[^ \t\r\n\v\f]");
}
void SkipRestOfLine(std::FILE* file) {
    (void)std::fscanf(file, "%*[^\r\n]");
}

// "%s %d\n": a key word and an integer.
bool ReadKeyInt(std::FILE* file, int& value) {
    char key[SpriteCut::kMaxKeyLength + 1];
    if (std::fscanf(file, "%255s", key) != 1) {
        return false;
    }
    // A key of 300 characters leaves 45 behind the 255 read; without this the number conversion
    // would start inside the key.
    SkipRestOfWord(file);
    return std::fscanf(file, "%d\n", &value) == 1;
}

// "%s %f\n": a key word and a number.
bool ReadKeyFloat(std::FILE* file, float& value) {
    char key[SpriteCut::kMaxKeyLength + 1];
    if (std::fscanf(file, "%255s", key) != 1) {
        return false;
    }
    SkipRestOfWord(file);
    return std::fscanf(file, "%f\n", &value) == 1;
}

// "%s %[^\r\n]\n": a key word and the rest of the line.
bool ReadKeyLine(std::FILE* file, std::string& value) {
    char key[SpriteCut::kMaxKeyLength + 1];
    if (std::fscanf(file, "%255s", key) != 1) {
        return false;
    }
    SkipRestOfWord(file);
    char line[SpriteCut::kMaxNameLength + 1];
    if (std::fscanf(file, " %1023[^\r\n]", line) != 1) {
        return false;
    }
    SkipRestOfLine(file);
    (void)std::fscanf(file, "\n");
    value = line;
    return true;
}

// Static, so the returned reference outlives the call. It is shared by every SpriteCut, and kept
// apart from the cut for failed id lookups, so a miss by name does not overwrite a miss by id.
SpriteCut::CutInfo& SharedCutForName() {
    static SpriteCut::CutInfo cut;
    return cut;
}

SpriteCut::CutInfo& SharedCutForId() {
    static SpriteCut::CutInfo cut;
    return cut;
}

} // namespace

SpriteCut::SpriteCut() = default;

SpriteCut::~SpriteCut() = default;

void SpriteCut::Reset() {
    m_textureName.clear();
    m_texture.Release();
    // Marked done although there is no texture: until Load sets a name there is nothing to look
    // up, and GetTexture returns the empty pointer.
    m_textureDone = true;
    m_cuts.ResetIntern();
    m_textureWidth = 0;
    m_textureHeight = 0;
    m_fitToTexture = true;
    m_worldWidth = kDefaultWorldWidth;
    m_pixelsPerUnit = kDefaultPixelsPerUnit;
    m_path.clear();
}

bool SpriteCut::Load(const char* path) {
    m_path = path != nullptr ? path : "";
    if (!Engine::IsFileExist(path)) {
        return false;
    }
    std::FILE* file = std::fopen(path, "rt");
    if (file == nullptr) {
        return false;
    }
    // Cleared before the version check, so a file of another version leaves a size of 0 by 0
    // instead of that of an earlier load.
    m_textureWidth = 0;
    m_textureHeight = 0;
    int version = 0;
    if (!ReadKeyInt(file, version) || version != kVersion) {
        std::fclose(file);
        return false;
    }
    std::string textureName;
    ReadKeyLine(file, textureName);
    m_textureName = textureName;
    m_textureDone = false;

    int width = 0;
    int height = 0;
    // Starts from the current setting, which therefore stays when the line does not read; the two
    // scale values below keep theirs in the same way, while width and height fall back to 0.
    int fit = m_fitToTexture ? 1 : 0;
    ReadKeyInt(file, width);
    ReadKeyInt(file, height);
    ReadKeyInt(file, fit);
    ReadKeyFloat(file, m_worldWidth);
    ReadKeyFloat(file, m_pixelsPerUnit);
    m_textureWidth = static_cast<uint32_t>(width);
    m_textureHeight = static_cast<uint32_t>(height);
    m_fitToTexture = fit != 0;
    {
        char header[kMaxKeyLength + 1];
        (void)std::fscanf(file, "%255[^\r\n]", header);
        SkipRestOfLine(file);
        (void)std::fscanf(file, "\n");
    }

    // A cut whose numbers stop early keeps the values of the cut before for the rest.
    char name[kMaxNameLength + 1] = "";
    int values[9] = {};
    float pivot[2] = {};
    const float w = static_cast<float>(m_textureWidth);
    const float h = static_cast<float>(m_textureHeight);
    while (true) {
        // The end of the file ends the list; so does a name that does not read (after a number cut short
        // at a line end), which would otherwise be read again forever.
        if (std::fscanf(file, "%1023[^\r\n]", name) != 1) {
            break;
        }
        SkipRestOfLine(file);
        (void)std::fscanf(file, " %d %d %d %d %d %d %d %d %d %f %f\n", &values[0], &values[1], &values[2],
                          &values[3], &values[4], &values[5], &values[6], &values[7], &values[8], &pivot[0],
                          &pivot[1]);
        CutInfo cut;
        cut.name = name;
        cut.id = static_cast<uint32_t>(values[0]);
        // Dividing by the declared size makes the cut independent of the loaded image's real size:
        // 256 of a declared 1024 becomes 0.25.
        cut.left = static_cast<float>(values[1]) / w;
        cut.top = static_cast<float>(values[2]) / h;
        cut.right = static_cast<float>(values[3]) / w;
        cut.bottom = static_cast<float>(values[4]) / h;
        cut.borderLeft = static_cast<float>(values[5]) / w;
        cut.borderTop = static_cast<float>(values[6]) / h;
        cut.borderRight = static_cast<float>(values[7]) / w;
        cut.borderBottom = static_cast<float>(values[8]) / h;
        cut.pivotU = pivot[0] / w;
        cut.pivotV = pivot[1] / h;
        m_cuts.InsertTail(std::move(cut));
    }
    std::fclose(file);
    return true;
}

Engine::PointerTo<Engine::GLTexture> SpriteCut::GetTexture() {
    if (!m_textureDone) {
        m_texture = ResourceManager::GetInstance()->GetTexture(m_textureName.c_str(), 2, false);
        // With handle 0 the calls below would change GL's default texture instead.
        if (m_texture && m_texture->GetHandle() != 0) {
            glBindTexture(GL_TEXTURE_2D, m_texture->GetHandle());
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLfloat>(GL_CLAMP_TO_EDGE));
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLfloat>(GL_CLAMP_TO_EDGE));
        }
        // Set even when no texture came back, so a missing atlas is not requested again on every
        // call.
        m_textureDone = true;
    }
    return m_texture;
}

float SpriteCut::GetPixelsPerUnit() {
    if (!m_fitToTexture) {
        return m_pixelsPerUnit;
    }
    const Engine::PointerTo<Engine::GLTexture> texture = GetTexture();
    // A 1024 texel atlas over the default world width of 20 gives 51.2, the default scale; without
    // a texture 1024 is assumed.
    const float width = texture ? static_cast<float>(texture->GetTextureWidth()) : 1024.0f;
    return width / m_worldWidth;
}

const SpriteCut::CutInfo& SpriteCut::GetCutByName(const char* name) const {
    const std::string wanted = name != nullptr ? name : "";
    for (const CutInfo& cut : m_cuts) {
        if (cut.name == wanted) {
            return cut;
        }
    }
    CutInfo& shared = SharedCutForName();
    shared = CutInfo();
    shared.name = wanted == "Not Selected" ? "Not Selected" : "Not Found";
    return shared;
}

const SpriteCut::CutInfo& SpriteCut::GetCutById(uint32_t id) const {
    // The list is searched even for id 0, so a cut numbered 0 is found before "Not Selected" is
    // considered.
    for (const CutInfo& cut : m_cuts) {
        if (cut.id == id) {
            return cut;
        }
    }
    CutInfo& shared = SharedCutForId();
    shared = CutInfo();
    shared.name = id == 0 ? "Not Selected" : "Not Found";
    return shared;
}

void SpriteCut::InvalidateGLResources() {
    m_textureDone = false;
    if (m_texture) {
        m_texture->Invalidate();
    }
    m_texture.Release();
}

} // namespace Game
