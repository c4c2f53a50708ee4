#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class Loader;

// Triangle indices of one or more sub-meshes, kept in memory and copied into a GL buffer on the first draw
// (again after a context loss).
class IndexBuffer {
public:
    static constexpr uint32_t kRecordIndices = 0x50F64014;

    IndexBuffer() = default;
    ~IndexBuffer();
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    void Load(Loader& loader);
    // Copies the indices into a new GL buffer unless there is one (or nothing to copy).
    void Upload();
    // Forgets the GL buffer handle without deleting it (after a GL context loss).
    void Invalidate() { glBuffer = 0; }

    uint64_t GetByteSize() const { return static_cast<uint64_t>(bytesPerIndex) * indexCount; }

    std::unique_ptr<unsigned char[]> data;
    uint32_t bytesPerIndex = 0;
    uint32_t indexCount = 0;
    // Kept as read; drawing always reads unsigned 16-bit indices.
    uint32_t glIndexType = 0;
    // Made from the data by Upload; a buffer set from outside is honoured as it is.
    uint32_t glBuffer = 0;
};

} // namespace Engine
