#include "platform/ktx/KTXLoad.h"

#include "platform/log/Log.h"

#include <GLES2/gl2.h>

#include <vector>

namespace Platform {

namespace {

// A file written in the other byte order stores 2- and 4-byte pixel components swapped.
std::vector<uint8_t> SwappedCopy(const KTXFile::Level& level, uint32_t typeSize) {
    std::vector<uint8_t> copy(level.data, level.data + level.size);
    for (size_t i = 0; i + typeSize <= copy.size(); i += typeSize) {
        for (uint32_t a = 0, b = typeSize - 1; a < b; ++a, --b)
            std::swap(copy[i + a], copy[i + b]);
    }
    return copy;
}

GLenum UploadLevels(const KTXFile& file) {
    for (size_t i = 0; i < file.levels.size(); ++i) {
        const KTXFile::Level& level = file.levels[i];
        const GLint index = static_cast<GLint>(i);
        const GLsizei w = static_cast<GLsizei>(level.width);
        const GLsizei h = static_cast<GLsizei>(level.height);
        if (file.IsCompressed()) {
            glCompressedTexImage2D(GL_TEXTURE_2D, index, file.glInternalFormat, w, h, 0,
                                   static_cast<GLsizei>(level.size), level.data);
        } else if (file.swapped && file.glTypeSize > 1) {
            const std::vector<uint8_t> copy = SwappedCopy(level, file.glTypeSize);
            // GL ES 2 takes the unsized format as the internal format.
            glTexImage2D(GL_TEXTURE_2D, index, static_cast<GLint>(file.glFormat), w, h, 0, file.glFormat,
                         file.glType, copy.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, index, static_cast<GLint>(file.glFormat), w, h, 0, file.glFormat,
                         file.glType, level.data);
        }
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR)
            return error;
    }
    if (file.generateMipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return glGetError();
    }
    return GL_NO_ERROR;
}

} // namespace

KTXResult KTXLoadTextureM(const void* bytes, size_t size, unsigned* texture, unsigned* target,
                          KTXDimensions* dimensions, bool* isMipmapped, unsigned* glError) {
    if (texture != nullptr)
        *texture = 0;
    if (glError != nullptr)
        *glError = GL_NO_ERROR;
    KTXFile file;
    const KTXResult parsed = file.Parse(static_cast<const uint8_t*>(bytes), size);
    if (parsed != KTXResult::Success) {
        Log(LogLevel::Debug, "KTX", "refused file (%d)", static_cast<int>(parsed));
        return parsed;
    }

    GLint previousTexture = 0;
    GLint previousAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // KTX rows are padded to 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLenum error = UploadLevels(file);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    if (error != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        if (glError != nullptr)
            *glError = error;
        Log(LogLevel::Debug, "KTX", "upload failed (GL error 0x%x)", error);
        return KTXResult::GLError;
    }

    if (texture != nullptr)
        *texture = name;
    else
        glDeleteTextures(1, &name); // nobody could own it
    if (target != nullptr)
        *target = GL_TEXTURE_2D;
    if (dimensions != nullptr) {
        dimensions->width = static_cast<int>(file.width);
        dimensions->height = static_cast<int>(file.height);
        dimensions->depth = 0;
    }
    if (isMipmapped != nullptr)
        *isMipmapped = file.levels.size() > 1 || file.generateMipmaps;
    return KTXResult::Success;
}

} // namespace Platform
