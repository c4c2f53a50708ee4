/*
 * Reads one texture slot from its record and turns it into a GL texture on demand. Load fills the
 * flags, the matrix and the file reference; GetGLTexture then looks the file's path up in the pool
 * and keeps the result in glTexture, without which ApplyWrapMode does nothing.
 */
#include "engine/render/MeshMap.h"

#include "engine/core/Loader.h"
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/MeshRecordReading.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace Engine {

MeshMap::MeshMap() : textureMatrix(true) {}

MeshMap::~MeshMap() {
    ReleaseTexture();
}

void MeshMap::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kRecordMap) {
            // flags, seven parameter words and the texture matrix in one piece
            unsigned char fixed[96];
            uint8_t oneByte = 0;
            PointerTo<Texture> file;
            // The 96 bytes split as 4 + 16 + 12 + 64. Everything lands in locals first, so a
            // record cut short leaves the slot as it was.
            if (loader.ReadBytes(fixed, sizeof fixed) && loader.Read(oneByte)) {
                loader(file);
                if (MeshRecordReading::IsRecordIntact(loader)) {
                    std::memcpy(&flags, fixed, 4);
                    std::memcpy(parameters, fixed + 4, 16);
                    std::memcpy(words, fixed + 20, 12);
                    std::memcpy(textureMatrix.m, fixed + 32, 64);
                    byte = oneByte;
                    texture = file;
                }
            }
        }
        loader.SkipChunk();
    }
}

PointerTo<GLTexture>& MeshMap::GetGLTexture(const PointerTo<GLTexturePool>& pool, int category) {
    if (glTexture) {
        return glTexture;
    }
    if (!pool || !texture) {
        return glTexture;
    }
    // A texture whose name was refused names no file: nothing is looked up.
    const std::string path = texture->GetPath();
    if (path.empty()) {
        return glTexture;
    }
    // A null result is not remembered: the next call asks the pool again. Once a texture is live,
    // `category` no longer matters.
    glTexture = pool->GetTexture(path.c_str(), category);
    return glTexture;
}

void MeshMap::ApplyWrapMode() {
    if (!glTexture) {
        return;
    }
    // This acts on whatever texture is bound, so glTexture has to be bound first. The default
    // flags 0x1000 hold neither bit and clamp both axes; 0x1400 repeats S only.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                    (flags & kFlagRepeatS) != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                    (flags & kFlagRepeatT) != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void MeshMap::ReleaseTexture() {
    texture.Release();
}

} // namespace Engine
