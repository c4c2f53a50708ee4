#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class Loader;

// Triangle indices of one or more sub-meshes, kept in memory and handed to GL at every draw.
class IndexBuffer {
public:
    static constexpr uint32_t kRecordIndices = 0x50F64014;

    IndexBuffer() = default;
    ~IndexBuffer();
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    void Load(Loader& loader);
    // Forgets the GL buffer handle without deleting it (after a GL context loss).
    void Invalidate() { glBuffer = 0; }

    uint64_t GetByteSize() const { return static_cast<uint64_t>(bytesPerIndex) * indexCount; }

    std::unique_ptr<unsigned char[]> data;
    uint32_t bytesPerIndex = 0;
    uint32_t indexCount = 0;
    // Kept as read; drawing always reads unsigned 16-bit indices.
    uint32_t glIndexType = 0;
    // Never set by this system; honoured when it is not 0.
    uint32_t glBuffer = 0;
};

} // namespace Engine
