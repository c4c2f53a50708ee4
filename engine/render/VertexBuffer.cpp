/*
 * Loads vertex streams and bones from tagged records, keeps them in memory and mirrors the streams
 * into GL buffers. Load reads the streams and bones of a record into temporaries and replaces the
 * members only when the whole record has been read. UploadStreams fills in missing GL buffers from
 * the retained data, which is also how buffers come back after Invalidate. ComputeBoneMatrices
 * reads the bone nodes' current world matrices, so its result follows the scene and has to be
 * recomputed when nodes move.
 */
#include "engine/render/VertexBuffer.h"

#include "engine/core/Loader.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshRecordReading.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

void DeleteBuffer(VertexBuffer::GLStream& stream) {
    stream.data.reset();
    if (stream.glBuffer != 0) {
        glDeleteBuffers(1, &stream.glBuffer);
        stream.glBuffer = 0;
    }
}

// A stream header and its data; the data is allocated only once the record is known to hold it.
bool ReadStream(Loader& loader, VertexBuffer::GLStream& out) {
    unsigned char header[VertexBuffer::kStreamHeaderSize];
    if (!loader.ReadBytes(header, sizeof header)) {
        return false;
    }
    VertexBuffer::GLStream stream;
    // Header layout: byteSize at 0, frameSize at 4, elementSize at 8 and unused at 10, 12 bytes in
    // all.
    std::memcpy(&stream.byteSize, header, 4);
    std::memcpy(&stream.frameSize, header + 4, 4);
    std::memcpy(&stream.elementSize, header + 8, 2);
    std::memcpy(&stream.unused, header + 10, 2);
    if (!MeshRecordReading::ReadOwnedBytes(loader, stream.byteSize, stream.data)) {
        return false;
    }
    out = std::move(stream);
    return true;
}

void UploadStream(VertexBuffer::GLStream& stream) {
    // A stream that already has a handle is skipped, so repeated calls upload nothing twice.
    if (stream.glBuffer != 0 || !stream.data || stream.byteSize == 0) {
        return;
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // The handle stays 0 here, so the next call tries again.
    if (buffer == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.byteSize), stream.data.get(),
                 GL_STATIC_DRAW);
    // With a buffer left bound, later glVertexAttribPointer calls would take client pointers as
    // offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    stream.glBuffer = buffer;
}

} // namespace

uint32_t VertexBuffer::GLStream::GetFrameOffset(uint32_t frame) const {
    const uint32_t frames = GetFrameCount();
    if (frames < 2) {
        return 0;
    }
    // With byteSize 4800 and frameSize 1600 there are 3 frames: frame 1 starts at 1600, and frame
    // 7 is clamped to 2 and starts at 3200.
    return std::min(frame, frames - 1) * frameSize;
}

VertexBuffer::~VertexBuffer() {
    for (GLStream& stream : streams) {
        DeleteBuffer(stream);
    }
    for (GLStream& stream : boneIndexStreams) {
        DeleteBuffer(stream);
    }
    boneIndexStreams.ClearIntern();
    boneGroups.ClearIntern();
}

void VertexBuffer::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordCounts) {
            uint32_t counts[2];
            if (loader.ReadBytes(counts, sizeof counts)) {
                keptCount = counts[0];
                bonesPerVertex = counts[1];
            }
        } else if (tag == kRecordStreams) {
            GLStream read[kStreamCount];
            bool ok = true;
            for (int s = 0; s < kStreamCount && ok; ++s) {
                ok = ReadStream(loader, read[s]);
            }
            if (ok) {
                for (int s = 0; s < kStreamCount; ++s) {
                    DeleteBuffer(streams[s]);
                    streams[s] = std::move(read[s]);
                }
            }
        } else if (tag == kRecordBoneIndexStreams) {
            uint32_t n = 0;
            // Dividing the bytes left avoids the overflow that n * 12 could have. With 30 bytes
            // left at most 2 headers fit, so a count of 3 is refused before anything is reserved.
            if (loader.Read(n) && n <= loader.GetBytesLeft() / kStreamHeaderSize) {
                ArrayOf<GLStream> read;
                read.Reserve(n);
                bool ok = true;
                for (uint32_t s = 0; s < n && ok; ++s) {
                    ok = ReadStream(loader, read[s]);
                }
                if (ok) {
                    // GLStream does not delete its GL buffer when destroyed, so the old handles
                    // must be released before the swap hands the old streams to the temporary.
                    for (GLStream& stream : boneIndexStreams) {
                        DeleteBuffer(stream);
                    }
                    boneIndexStreams.Swap(read);
                }
            }
        } else if (tag == kRecordBones) {
            // A bone is a pointer field (a u32 count at least) and a 64-byte matrix.
            constexpr uint32_t kSmallestBone = 4 + 64;
            uint32_t groupCount = 0;
            bool ok = loader.Read(groupCount) && groupCount <= loader.GetBytesLeft() / 4;
            ArrayOf<ArrayOf<MeshBone>> read;
            if (ok) {
                read.Reserve(groupCount);
            }
            for (uint32_t g = 0; g < groupCount && ok; ++g) {
                uint32_t boneCount = 0;
                ok = loader.Read(boneCount) && boneCount <= loader.GetBytesLeft() / kSmallestBone;
                if (!ok) {
                    break;
                }
                ArrayOf<MeshBone>& group = read[g];
                group.Reserve(boneCount);
                for (uint32_t b = 0; b < boneCount && ok; ++b) {
                    MeshBone& bone = group[group.PushBack()];
                    loader(bone.node);
                    ok = loader.ReadBytes(bone.offset.m, sizeof bone.offset.m);
                }
            }
            // Reading bone.node yields no result that the loop checks, so the record as a whole is
            // tested before the groups are replaced.
            if (ok && MeshRecordReading::IsRecordIntact(loader)) {
                boneGroups.Swap(read);
            }
        }
        loader.SkipChunk();
    }
}

const VertexBuffer::GLStream* VertexBuffer::FindBoneIndexStream(uint32_t group) const {
    return group < boneIndexStreams.count ? &boneIndexStreams.elements[group] : nullptr;
}

// The pointer leads into boneGroups itself, so it may dangle once that array grows, as it can in
// ComputeBoneMatrices.
const ArrayOf<VertexBuffer::MeshBone>* VertexBuffer::FindBoneGroup(uint32_t group) const {
    return group < boneGroups.count ? &boneGroups.elements[group] : nullptr;
}

void VertexBuffer::ComputeBoneMatrices(uint32_t group, ArrayOf<Matrix4<float>>& out) {
    if (group >= boneGroups.count) {
        if (group < kMaxBoneGroups) {
            // Indexed for its side effect: the array grows to include the group, which then counts
            // as present with no bones. Group 1024 and above adds nothing, and out is untouched in
            // both cases.
            boneGroups[group];
        }
        return;
    }
    const ArrayOf<MeshBone>& bones = boneGroups.elements[group];
    out.Reserve(bones.count);
    for (uint32_t j = 0; j < bones.count; ++j) {
        const MeshBone& bone = bones.elements[j];
        const MeshNode* node = bone.node.Get();
        // The offset stands on the left, so a vertex goes from mesh space to bone space first and
        // then to world space.
        out[j] = node != nullptr ? bone.offset * node->GetWorldMatrix() : bone.offset;
    }
}

void VertexBuffer::UploadStreams() {
    for (GLStream& stream : streams) {
        UploadStream(stream);
    }
    for (GLStream& stream : boneIndexStreams) {
        UploadStream(stream);
    }
}

// After a context loss the old names mean nothing, and deleting them could hit buffers of the new
// context that reuse the same numbers. The data stays, so UploadStreams can rebuild everything.
void VertexBuffer::Invalidate() {
    for (GLStream& stream : streams) {
        stream.glBuffer = 0;
    }
    for (GLStream& stream : boneIndexStreams) {
        stream.glBuffer = 0;
    }
}

} // namespace Engine
