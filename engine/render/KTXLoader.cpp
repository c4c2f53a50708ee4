/*
 * Reads a whole KTX file into memory, has the platform reader upload it as a GL texture and hands
 * the texture name to a GLTexture. A GL context must be current while loading. On failure the
 * members keep their previous values, which after construction are those set by Reset.
 */
#include "engine/render/KTXLoader.h"

#include "engine/core/FileUtility.h"
#include "platform/ktx/KTXLoad.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <vector>

namespace {

bool ReadWholeFile(const char* path, std::vector<uint8_t>* data) {
    if (path == nullptr || !Engine::IsFileExist(path))
        return false;
    FILE* file = fopen(path, "rb");
    if (file == nullptr)
        return false;
    data->resize(Engine::GetFileSize(file));
    // A short read counts as failure, so the reader only gets complete files.
    const bool complete = fread(data->data(), 1, data->size(), file) == data->size();
    fclose(file);
    return complete;
}

} // namespace

KTXLoader::KTXLoader(const char* path) {
    Reset();
    Initialize(path);
}

void KTXLoader::Reset() {
    m_width = 0;
    m_height = 0;
    m_format = 20;
    m_texture.Release();
}

bool KTXLoader::Initialize(const char* path) {
    std::vector<uint8_t> data;
    if (!ReadWholeFile(path, &data))
        return false;
    glGetError(); // start the upload from a clean error state

    GLuint texture = 0;
    GLenum target = 0;
    Platform::KTXDimensions dimensions;
    bool mipmapped = false;
    GLenum glError = GL_NO_ERROR;
    if (Platform::KTXLoadTextureM(data.data(), data.size(), &texture, &target, &dimensions, &mipmapped,
                                  &glError) != Platform::KTXResult::Success)
        return false;

    m_format = 11;
    m_width = static_cast<uint32_t>(dimensions.width);
    m_height = static_cast<uint32_t>(dimensions.height);
    // The reader accepts plain 2D textures only, so the target is GL_TEXTURE_2D.
    glBindTexture(target, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter needs mipmaps; a texture without a full chain would be
    // incomplete and sample as black, hence plain GL_LINEAR there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glBindTexture(target, 0);

    // From here on the GLTexture holds the name; nothing in this class deletes it.
    m_texture.Create()->Adopt(texture, m_format, dimensions.width, dimensions.height);
    return true;
}
