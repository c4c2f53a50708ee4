/*
 * Reads indices from a chunked record into memory and copies them into a static GL buffer. Load
 * has to fill the data before Upload does anything, and the destructor deletes an existing GL
 * buffer, so the context must be current then.
 */
#include "engine/render/IndexBuffer.h"

#include "engine/core/Loader.h"
#include "engine/render/MeshRecordReading.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace Engine {

IndexBuffer::~IndexBuffer() {
    data.reset();
    if (glBuffer != 0) {
        glDeleteBuffers(1, &glBuffer);
        glBuffer = 0;
    }
}

void IndexBuffer::Upload() {
    const uint64_t bytes = GetByteSize();
    // The upper bound keeps the size positive in GLsizeiptr even where that type has 32 bits.
    if (glBuffer != 0 || !data || bytes == 0 || bytes > static_cast<uint64_t>(INT32_MAX)) {
        return;
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    if (buffer == 0) {
        return;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data.get(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBuffer = buffer;
}

void IndexBuffer::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kRecordIndices) {
            uint32_t header[3];
            std::unique_ptr<unsigned char[]> bytes;
            // Fields change only after header and bytes were both read; a header starting 2, 300
            // asks for 600 bytes.
            if (loader.ReadBytes(header, sizeof header) &&
                MeshRecordReading::ReadOwnedBytes(loader, static_cast<uint64_t>(header[0]) * header[1],
                                                  bytes)) {
                bytesPerIndex = header[0];
                indexCount = header[1];
                glIndexType = header[2];
                data = std::move(bytes);
            }
        }
        loader.SkipChunk();
    }
}

} // namespace Engine
