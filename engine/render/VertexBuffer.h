#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Loader;
class MeshNode;

// Vertex streams of one or more sub-meshes, kept in memory and copied into GL buffers on the first draw
// (again after a context loss), and for skinned meshes the bones whose matrices move the vertices.
class VertexBuffer {
public:
    static constexpr uint32_t kRecordCounts = 0x50F64014;
    static constexpr uint32_t kRecordStreams = 0x51A8008F;
    static constexpr uint32_t kRecordBoneIndexStreams = 0x51A80090;
    static constexpr uint32_t kRecordBones = 0x50F65019;
    // Bytes of a stream header in the file.
    static constexpr uint32_t kStreamHeaderSize = 12;
    // A sub-mesh may name a group the file lacks, which then reads as empty; groups are only added up
    // to this many, so a corrupt group number cannot make the arrays grow without end.
    static constexpr uint32_t kMaxBoneGroups = 1024;

    enum Stream { kPositions = 0, kSecond = 1, kTexCoords = 2, kBoneWeights = 3, kStreamCount = 4 };

    // One attribute stream.
    struct GLStream {
        uint32_t byteSize = 0;
        // Bytes of one frame when the stream holds several (texture coordinates).
        uint32_t frameSize = 0;
        uint16_t elementSize = 0;
        uint16_t unused = 0;
        std::unique_ptr<unsigned char[]> data;
        // Made from the data by UploadStreams; a buffer set from outside is honoured as it is.
        uint32_t glBuffer = 0;

        // byte size / frame size, 0 without a frame size.
        uint32_t GetFrameCount() const { return frameSize != 0 ? byteSize / frameSize : 0; }
        // Byte offset of the frame drawn for a sub-mesh frame: the last frame for a later one, 0 with
        // fewer than two frames.
        uint32_t GetFrameOffset(uint32_t frame) const;
    };

    struct MeshBone {
        PointerTo<MeshNode> node;
        // Takes a vertex from mesh space into the bone's space.
        Matrix4<float> offset;
    };

    VertexBuffer() = default;
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    void Load(Loader& loader);

    // out[j] = offset of bone j x its node's world matrix, for the bones of `group`; a bone without node
    // gives its offset alone. Elements beyond the group's bones stay as they were.
    void ComputeBoneMatrices(uint32_t group, ArrayOf<Matrix4<float>>& out);
    // Copies every stream with data but without a GL buffer into a new GL buffer.
    void UploadStreams();
    // Forgets every GL buffer handle without deleting it (after a GL context loss).
    void Invalidate();

    // Null when the buffer has no bone-index stream for the group.
    const GLStream* FindBoneIndexStream(uint32_t group) const;
    // Bones of a group, null when the buffer has no such group.
    const ArrayOf<MeshBone>* FindBoneGroup(uint32_t group) const;

    GLStream streams[kStreamCount];
    uint32_t keptCount = 0;
    ArrayOf<ArrayOf<MeshBone>> boneGroups;
    ArrayOf<GLStream> boneIndexStreams;
    // 0 without skinning, else the weights per vertex.
    uint32_t bonesPerVertex = 0;
};

} // namespace Engine
