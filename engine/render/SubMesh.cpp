/*
 * Loads and draws one range of triangles with one material, from vertex and index buffers held by
 * reference. Render chooses the static or skinned path by bonesPerVertex, fetches the program on
 * first use and hands over to the matching method. That method goes on only if IsDrawable accepts
 * the buffers, then uploads them, sets uniforms and material state, feeds the attributes, draws,
 * and undoes the state it changed. The verdict on the buffers is cached, so Load resets it
 * whenever it replaces the range or the parts.
 */
#include "engine/render/SubMesh.h"

#include "engine/core/Color.h"
#include "engine/core/Loader.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexture.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/MeshMap.h"
#include "engine/render/MeshMaterial.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshRecordReading.h"
#include "engine/render/MeshRenderContext.h"
#include "engine/render/MeshShaders.h"
#include "engine/render/VertexBuffer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Engine {

namespace {

using Stream = VertexBuffer::GLStream;

// Feeds an attribute from a stream: a GL buffer at the offset when the stream has one, else the stream's
// own memory. A stream without data leaves the attribute off.
void FeedAttribute(int32_t location, const Stream& stream, int components, GLenum type, bool normalized,
                   uint32_t offset) {
    // Location -1 means the linked program has no such attribute. GL accepts 1 to 4 components
    // only.
    if (location < 0 || components < 1 || components > 4) {
        return;
    }
    const void* pointer = nullptr;
    if (stream.glBuffer != 0) {
        glBindBuffer(GL_ARRAY_BUFFER, stream.glBuffer);
        // With a buffer bound, GL takes the pointer argument as a byte offset into that buffer.
        pointer = reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
    } else if (stream.data) {
        // A buffer left bound elsewhere would turn the pointer into an offset into it.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        pointer = stream.data.get() + offset;
    } else {
        return;
    }
    // Enabled only once a source is known: an enabled array without data would be read by the draw
    // call.
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), components, type, normalized ? GL_TRUE : GL_FALSE, 0,
                          pointer);
}

void DisableAttribute(int32_t location) {
    if (location >= 0) {
        glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
}

// Four bytes per vertex mean two normalized unsigned shorts, 65535 becoming 1.0; other sizes are
// read as two floats. The frame only moves the starting offset.
void FeedTexCoords(int32_t location, const Stream& stream, uint32_t frame) {
    const bool shorts = stream.elementSize == 4;
    FeedAttribute(location, stream, 2, shorts ? GL_UNSIGNED_SHORT : GL_FLOAT, shorts,
                  stream.GetFrameOffset(frame));
}

// Bytes per vertex that the texture-coordinate attribute reads.
uint32_t TexCoordBytes(const Stream& stream) {
    return stream.elementSize == 4 ? 4 : 8;
}

// Both `first` and `count` are in triangles: with 2-byte indices, first = 10 starts at byte 10 * 3
// * 2 = 60. The draw call fixes the type to unsigned short, which holds because CheckBuffers
// refuses other index sizes.
void DrawTriangles(const IndexBuffer& indices, uint32_t first, uint32_t count) {
    const uintptr_t offset = static_cast<uintptr_t>(first) * 3 * indices.bytesPerIndex;
    const void* pointer = nullptr;
    if (indices.glBuffer != 0) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.glBuffer);
        pointer = reinterpret_cast<const void*>(offset);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        pointer = indices.data ? indices.data.get() + offset : nullptr;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 3), GL_UNSIGNED_SHORT, pointer);
    // Left bound, the buffer would make a later draw from client memory treat its pointer as an
    // offset.
    if (indices.glBuffer != 0) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

} // namespace

SubMesh::~SubMesh() {
    boneMatrices.ClearIntern();
    skinnedProgram.Release();
    staticProgram.Release();
    indexBuffer.Release();
    vertexBuffer.Release();
    material.Release();
}

// Takes known records in whatever order they come. A later record of the same kind replaces the
// earlier one, and a damaged one leaves the previous values.
void SubMesh::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordRange) {
            uint32_t range[5];
            // Read as a block of five words, so the range changes as a whole or not at all.
            if (loader.ReadBytes(range, sizeof range)) {
                boneGroup = range[0];
                kept[0] = range[1];
                kept[1] = range[2];
                firstTriangle = range[3];
                triangleCount = range[4];
                // Both verdicts depend on the bone group and triangle range just replaced.
                m_staticCheck = m_skinnedCheck = Check::kUnchecked;
            }
        } else if (tag == kRecordParts) {
            // The three references are read in file order into temporaries and kept only together,
            // so a material is not paired with buffers from another record.
            PointerTo<MeshMaterial> readMaterial;
            PointerTo<VertexBuffer> readVertices;
            PointerTo<IndexBuffer> readIndices;
            loader(readMaterial);
            loader(readVertices);
            loader(readIndices);
            if (MeshRecordReading::IsRecordIntact(loader)) {
                material = readMaterial;
                vertexBuffer = readVertices;
                indexBuffer = readIndices;
                m_staticCheck = m_skinnedCheck = Check::kUnchecked;
            }
        }
        // Moves on to the next record wherever reading stopped, which also passes over unknown
        // tags.
        loader.SkipChunk();
    }
}

// A missing program is asked for again on each call, so drawing can start as soon as the context
// has a pool. Without a program the path method returns before touching GL state.
void SubMesh::Render(MeshNode* node, MeshRenderContext& ctx) {
    const VertexBuffer* vertices = vertexBuffer.Get();
    if (vertices == nullptr) {
        return;
    }
    if (vertices->bonesPerVertex != 0) {
        if (!skinnedProgram) {
            InitSkinnedProgram(ctx.programPool);
        }
        RenderSkinned(node, ctx);
    } else {
        if (!staticProgram) {
            InitStaticProgram(ctx.programPool);
        }
        RenderStatic(node, ctx);
    }
}

// Looks the locations up once and keeps them for later draws. An empty pool leaves staticProgram
// empty for another try; a program with GL name 0 is kept, and RenderStatic refuses it.
void SubMesh::InitStaticProgram(const PointerTo<GLProgramPool>& pool) {
    if (!pool) {
        return;
    }
    staticProgram = pool->GetProgram(MeshShaders::kStaticVertexShader, MeshShaders::kFragmentShader);
    const GLuint program = staticProgram ? staticProgram->GetProgram() : 0;
    if (program == 0) {
        return;
    }
    StaticLocations& l = staticLocations;
    // A uniform that the program lacks gives -1, which glUniform calls ignore.
    l.modelViewProjection = glGetUniformLocation(program, "modelViewProjection");
    l.ambientLight = glGetUniformLocation(program, "ambientLight");
    l.blendingColor = glGetUniformLocation(program, "blendingColor");
    l.alphaTest = glGetUniformLocation(program, "alphaTest");
    l.albedoTexture = glGetUniformLocation(program, "albedoTexture");
    l.position = glGetAttribLocation(program, "position");
    l.texCoord = glGetAttribLocation(program, "texCoord");
}

void SubMesh::InitSkinnedProgram(const PointerTo<GLProgramPool>& pool) {
    const VertexBuffer* vertices = vertexBuffer.Get();
    // The bone count must be 1 to 4 before it is used as an index: 0 would read in front of the
    // shader table and 5 past its end.
    if (!pool || vertices == nullptr || vertices->bonesPerVertex < 1 || vertices->bonesPerVertex > 4) {
        return;
    }
    skinnedProgram = pool->GetProgram(MeshShaders::kSkinnedVertexShaders[vertices->bonesPerVertex - 1],
                                      MeshShaders::kFragmentShader);
    const GLuint program = skinnedProgram ? skinnedProgram->GetProgram() : 0;
    if (program == 0) {
        return;
    }
    SkinnedLocations& l = skinnedLocations;
    l.viewProjection = glGetUniformLocation(program, "viewProjection");
    l.ambientLight = glGetUniformLocation(program, "ambientLight");
    l.blendingColor = glGetUniformLocation(program, "blendingColor");
    l.alphaTest = glGetUniformLocation(program, "alphaTest");
    l.albedoTexture = glGetUniformLocation(program, "albedoTexture");
    l.boneMatrices = glGetUniformLocation(program, "boneMatrices");
    l.position = glGetAttribLocation(program, "position");
    l.texCoord = glGetAttribLocation(program, "texCoord");
    l.boneWeights = glGetAttribLocation(program, "boneWeights");
    l.boneIndices = glGetAttribLocation(program, "boneIndices");
}

// Proves that drawing reads inside the buffers: finds the highest vertex index in the range and
// compares it with the number of vertices that every stream with data can supply. Both buffers
// must be non-null, which IsDrawable sees to.
bool SubMesh::CheckBuffers(bool skinned) const {
    const VertexBuffer& vertices = *vertexBuffer;
    const IndexBuffer& indices = *indexBuffer;
    if (indices.bytesPerIndex != 2) {
        return false;
    }
    // Worked out in 64 bits, since three times a 32-bit triangle number can overflow and slip past
    // the comparison below.
    const uint64_t firstIndex = static_cast<uint64_t>(firstTriangle) * 3;
    const uint64_t indexCount = static_cast<uint64_t>(triangleCount) * 3;
    // The last condition keeps the count within GLsizei, the signed type that glDrawElements
    // takes.
    if (firstIndex + indexCount > indices.indexCount || (indexCount != 0 && !indices.data) ||
        indexCount > static_cast<uint64_t>(std::numeric_limits<GLsizei>::max())) {
        return false;
    }
    uint32_t highest = 0;
    for (uint64_t i = firstIndex; i < firstIndex + indexCount; ++i) {
        uint16_t index;
        // Copied rather than cast, so the bytes need no particular alignment.
        std::memcpy(&index, indices.data.get() + 2 * i, sizeof index);
        highest = std::max<uint32_t>(highest, index);
    }
    // The vertices every bound stream holds from where drawing starts reading it.
    uint64_t covered = std::numeric_limits<uint64_t>::max();
    // Lowers `covered` to what this stream can supply: 120 bytes of 12-byte positions hold 10
    // vertices, so index 9 passes and index 10 is refused. A stream without data sets no limit,
    // because its attribute stays off.
    auto cover = [&covered](const Stream& stream, uint32_t offset, uint32_t bytesPerVertex) {
        if (stream.data) {
            covered = std::min<uint64_t>(covered, (stream.byteSize - offset) / bytesPerVertex);
        }
    };
    cover(vertices.streams[VertexBuffer::kPositions], 0, 12);
    const Stream& texCoords = vertices.streams[VertexBuffer::kTexCoords];
    // The verdict outlives the current texCoordFrame, so the offset is taken for the largest frame
    // number instead of the one showing now.
    cover(texCoords, texCoords.GetFrameOffset(UINT32_MAX), TexCoordBytes(texCoords));
    if (skinned) {
        const uint32_t influences = vertices.bonesPerVertex;
        if (influences < 1 || influences > 4) {
            return false;
        }
        // One byte per influence and vertex, matching the GL_UNSIGNED_BYTE feed in RenderSkinned.
        cover(vertices.streams[VertexBuffer::kBoneWeights], 0, influences);
        const ArrayOf<VertexBuffer::MeshBone>* bones = vertices.FindBoneGroup(boneGroup);
        // More bones than the limit cannot all be uploaded, so the mesh is refused rather than
        // drawn with part of its matrices.
        if (bones != nullptr && bones->count > kMaxBoneMatrices) {
            return false;
        }
        const Stream* boneIndices = vertices.FindBoneIndexStream(boneGroup);
        if (boneIndices != nullptr && boneIndices->data) {
            if (boneIndices->elementSize < 1 || boneIndices->elementSize > 4) {
                return false;
            }
            cover(*boneIndices, 0, boneIndices->elementSize);
            const unsigned char* bytes = boneIndices->data.get();
            // A bone index is used in the shader as an array index, so one at or over the limit
            // would read outside the matrix array. The whole stream is scanned, including vertices
            // this range does not draw.
            if (std::any_of(bytes, bytes + boneIndices->byteSize,
                            [](unsigned char bone) { return bone >= kMaxBoneMatrices; })) {
                return false;
            }
        }
    }
    // An empty range passes whatever the streams hold, as no vertex is read.
    return indexCount == 0 || highest < covered;
}

// The scan goes over every index of the range, so its result is kept instead of being repeated at
// each draw. Static and skinned verdicts are separate because the skinned check looks at more
// streams. A missing buffer gives false without being recorded.
bool SubMesh::IsDrawable(bool skinned) {
    if (!vertexBuffer || !indexBuffer) {
        return false;
    }
    Check& check = skinned ? m_skinnedCheck : m_staticCheck;
    if (check == Check::kUnchecked) {
        check = CheckBuffers(skinned) ? Check::kDrawable : Check::kRefused;
    }
    return check == Check::kDrawable;
}

// Follows a successful IsDrawable, which is what makes the two dereferences valid.
void SubMesh::UploadBuffers() {
    // Drawing from GL buffers spares the driver a copy of every stream at every draw.
    vertexBuffer->UploadStreams();
    indexBuffer->Upload();
}

// Works for both location structs, which share these four member names. The program must already
// be in use, because glUniform calls act on the current one. The three flags are filled by
// ApplyMaterial and must reach RestoreRenderState after the draw.
template <typename Locations>
void SubMesh::ApplyMaterialUniforms(MeshNode* node, MeshRenderContext& ctx, const Locations& l,
                                    bool& blendingEnabled, bool& equationChanged, bool& cullingDisabled) {
    float color[4] = {0, 0, 0, 1};
    ApplyMaterial(node, ctx, color, blendingEnabled, equationChanged, cullingDisabled);
    // Depends on the blending decision, so ApplyMaterial has to run first. A blended draw gets
    // threshold 0, which keeps its faintest fragments.
    const float alphaTest[4] = {0, 0, 0, blendingEnabled ? 0.0f : ctx.alphaTestThreshold};
    glUniform4fv(l.ambientLight, 1, color);
    glUniform4fv(l.blendingColor, 1, ctx.blendingColor);
    glUniform4fv(l.alphaTest, 1, alphaTest);
    // Texture unit 0, the unit ApplyMaterial's glBindTexture calls count on being active.
    glUniform1i(l.albedoTexture, 0);
}

// Everything that can fail is tested before the first GL call, so an early return leaves no state
// behind.
void SubMesh::RenderStatic(MeshNode* node, MeshRenderContext& ctx) {
    const GLProgram* program = staticProgram.Get();
    if (program == nullptr || program->GetProgram() == 0 || node == nullptr || !IsDrawable(false)) {
        return;
    }
    UploadBuffers();
    const VertexBuffer& vertices = *vertexBuffer;
    const StaticLocations& l = staticLocations;
    glUseProgram(program->GetProgram());
    // The left factor applies first, as in GetBoundingBox where a point stands left of the matrix:
    // object, then view, then projection.
    const Matrix4<float> matrix = node->GetObjectMatrix() * (ctx.viewMatrix * ctx.projectionMatrix);
    glUniformMatrix4fv(l.modelViewProjection, 1, GL_FALSE, matrix.m);

    // Each flag records a change actually made, so that only those are undone.
    bool blending = false;
    bool equation = false;
    bool culling = false;
    ApplyMaterialUniforms(node, ctx, l, blending, equation, culling);

    FeedAttribute(l.position, vertices.streams[VertexBuffer::kPositions], 3, GL_FLOAT, false, 0);
    FeedTexCoords(l.texCoord, vertices.streams[VertexBuffer::kTexCoords], texCoordFrame);
    DrawTriangles(*indexBuffer, firstTriangle, triangleCount);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    RestoreRenderState(blending, equation, culling);
    // Attribute arrays are global state: one left enabled would still be read by the next draw,
    // even with a program that has no use for it.
    DisableAttribute(l.position);
    DisableAttribute(l.texCoord);
}

// Unlike the static path this uploads no object matrix: vertices are placed by the bone matrices,
// and the node supplies only its colour and visibility.
void SubMesh::RenderSkinned(MeshNode* node, MeshRenderContext& ctx) {
    const GLProgram* program = skinnedProgram.Get();
    if (program == nullptr || program->GetProgram() == 0 || node == nullptr || !IsDrawable(true)) {
        return;
    }
    UploadBuffers();
    VertexBuffer& vertices = *vertexBuffer;
    const SkinnedLocations& l = skinnedLocations;
    glUseProgram(program->GetProgram());
    const Matrix4<float> viewProjection = ctx.viewMatrix * ctx.projectionMatrix;
    glUniformMatrix4fv(l.viewProjection, 1, GL_FALSE, viewProjection.m);
    // Recomputed at each draw into a member array, whose memory can then serve again.
    vertices.ComputeBoneMatrices(boneGroup, boneMatrices);
    const uint32_t matrices = std::min(boneMatrices.count, kMaxBoneMatrices);
    // With no matrices there is no elements[0] to take the address of.
    if (matrices != 0) {
        glUniformMatrix4fv(l.boneMatrices, static_cast<GLsizei>(matrices), GL_FALSE,
                           boneMatrices.elements[0].m);
    }

    bool blending = false;
    bool equation = false;
    bool culling = false;
    ApplyMaterialUniforms(node, ctx, l, blending, equation, culling);

    FeedAttribute(l.position, vertices.streams[VertexBuffer::kPositions], 3, GL_FLOAT, false, 0);
    FeedTexCoords(l.texCoord, vertices.streams[VertexBuffer::kTexCoords], texCoordFrame);
    // Weights are normalized, so byte 255 arrives as 1.0 and 51 as 0.2. Bone indices further down
    // are not: byte 3 must arrive as 3.0 for the shader's int().
    FeedAttribute(l.boneWeights, vertices.streams[VertexBuffer::kBoneWeights],
                  static_cast<int>(vertices.bonesPerVertex), GL_UNSIGNED_BYTE, true, 0);
    // elements is indexed directly in the other branch, so the group has to be below the count
    // there.
    if (boneGroup >= vertices.boneIndexStreams.count) {
        // Empty streams up to the group; the attribute stays off.
        if (boneGroup < VertexBuffer::kMaxBoneGroups) {
            vertices.boneIndexStreams[boneGroup];
        }
    } else {
        const Stream& boneIndices = vertices.boneIndexStreams.elements[boneGroup];
        FeedAttribute(l.boneIndices, boneIndices, boneIndices.elementSize, GL_UNSIGNED_BYTE, false, 0);
    }
    DrawTriangles(*indexBuffer, firstTriangle, triangleCount);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    RestoreRenderState(blending, equation, culling);
    DisableAttribute(l.position);
    DisableAttribute(l.texCoord);
    DisableAttribute(l.boneWeights);
    DisableAttribute(l.boneIndices);
}

// Binds the texture, works out the colour uniform and switches on culling and blending changes,
// setting a flag for each. Without a colour map the colour is the material's flat one, or white
// without a material, times the context's colour, and blending is left off.
void SubMesh::ApplyMaterial(MeshNode* node, MeshRenderContext& ctx, float color[4], bool& blendingEnabled,
                            bool& equationChanged, bool& cullingDisabled) {
    MeshMaterial* m = material.Get();
    if (m != nullptr && m->twoSided != 0) {
        glDisable(GL_CULL_FACE);
        cullingDisabled = true;
    }
    MeshMap* map = m != nullptr ? m->maps[MeshMaterial::kColorMapSlot].Get() : nullptr;
    if (map == nullptr) {
        Color flat(1, 1, 1, 1);
        if (m != nullptr) {
            // Starts from white, so a mesh with no material is tinted by ctx.color alone.
            ConvertPixelToColor(flat, 5, m->colorBlock);
        }
        color[0] = flat.r * ctx.color[0];
        color[1] = flat.g * ctx.color[1];
        color[2] = flat.b * ctx.color[2];
        color[3] = flat.a * ctx.color[3];
        const GLTexture* fallback = ctx.defaultTexture.Get();
        glBindTexture(GL_TEXTURE_2D, fallback != nullptr ? fallback->GetHandle() : 0);
    } else {
        // With a map, rgb comes from the node and only alpha from the context; ctx.color's rgb
        // plays no part here.
        const float* nodeColor = node->GetColor();
        color[0] = nodeColor[0];
        color[1] = nodeColor[1];
        color[2] = nodeColor[2];
        color[3] = ctx.color[3];
        const GLTexture* texture = map->GetGLTexture(ctx.texturePool, ctx.textureCategory).Get();
        glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->GetHandle() : 0);
        // Wrap mode is a property of the bound texture, so this must come after the bind.
        map->ApplyWrapMode();
        // An opaque pass skips blend modes: alpha 1 with alphaBlending 0 draws unblended, while
        // alpha 0.5 applies the material's mode. The material cannot be null here, since the map
        // came from it.
        if (ctx.alphaBlending != 0 || color[3] < 1.0f) {
            switch (m->blendMode) {
            case MeshMaterial::kBlendAlpha:
                // A texture without alpha stays unblended in this mode, even when the context's
                // alpha is below 1.
                if (texture != nullptr && texture->HasAlpha()) {
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glEnable(GL_BLEND);
                    blendingEnabled = true;
                }
                break;
            case MeshMaterial::kBlendSubtract:
                // Reverse subtract gives destination minus source: 0.8 on screen, with a source of
                // 0.5 at alpha 0.4, becomes 0.8 - 0.2 = 0.6. The equation outlasts the draw, hence
                // its own flag.
                glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
                equationChanged = true;
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glEnable(GL_BLEND);
                blendingEnabled = true;
                break;
            case MeshMaterial::kBlendAdd:
                // Adds the source scaled by its alpha to what is on screen, under the default add
                // equation.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glEnable(GL_BLEND);
                blendingEnabled = true;
                break;
            default:
                break;
            }
        }
    }
    // After the blending decision, so that a fading node alone does not switch blending on.
    color[3] *= node->effectiveVisibility;
}

// Returns to a fixed baseline of blending off, add equation and culling on, not to the values
// found before. Callers therefore have to start from that baseline. The blend function stays as
// set, because each blending case above sets its own.
void SubMesh::RestoreRenderState(bool blendingEnabled, bool equationChanged, bool cullingDisabled) {
    if (blendingEnabled) {
        glDisable(GL_BLEND);
    }
    if (equationChanged) {
        glBlendEquation(GL_FUNC_ADD);
    }
    if (cullingDisabled) {
        glEnable(GL_CULL_FACE);
    }
}

// Programs are invalidated before being released, since others may hold the same object. With the
// pointers empty, the next Render asks the pool again and looks up fresh locations. The cached
// verdicts stay, as the range and buffers are still the same.
void SubMesh::InvalidateGLResources() {
    for (PointerTo<GLProgram>* program : {&staticProgram, &skinnedProgram}) {
        if (GLProgram* p = program->Get()) {
            p->Invalidate();
        }
        program->Release();
    }
    if (VertexBuffer* vertices = vertexBuffer.Get()) {
        vertices->Invalidate();
    }
    if (IndexBuffer* indices = indexBuffer.Get()) {
        indices->Invalidate();
    }
}

// Length of the texture-coordinate animation at 30 frames per second: 45 frames give 1.5. Without
// a vertex buffer it is 0.
float SubMesh::GetDuration() const {
    const VertexBuffer* vertices = vertexBuffer.Get();
    if (vertices == nullptr) {
        return 0;
    }
    return static_cast<float>(vertices->streams[VertexBuffer::kTexCoords].GetFrameCount()) / 30.0f;
}

// Transforms each point before comparing, which gives a tighter box than transforming the corners
// of an untransformed one.
AxisAlignedBoundingBox<float> SubMesh::GetBoundingBox(const Matrix4<float>& matrix, bool* empty) const {
    const VertexBuffer* vertices = vertexBuffer.Get();
    const Stream* positions = vertices != nullptr ? &vertices->streams[VertexBuffer::kPositions] : nullptr;
    // Points are read 12 bytes apart; the count never runs past the stream whatever its element size.
    uint32_t count = 0;
    if (positions != nullptr && positions->data && positions->elementSize != 0) {
        // With 120 bytes, an element size of 12 gives 10 points, 16 gives 7, and 8 would give 15
        // but is held to the 10 that fit.
        count = std::min<uint32_t>(positions->byteSize / positions->elementSize, positions->byteSize / 12);
    }
    if (count == 0) {
        // Written only when there are no points, so the caller must set it to false beforehand.
        if (empty != nullptr) {
            *empty = true;
        }
        return AxisAlignedBoundingBox<float>(Vector3<float>(0, 0, 0), Vector3<float>(0, 0, 0));
    }
    // The box of the transformed points, without an array of them.
    Vector3<float> low;
    Vector3<float> high;
    for (uint32_t i = 0; i < count; ++i) {
        float p[3];
        std::memcpy(p, positions->data.get() + 12 * static_cast<size_t>(i), sizeof p);
        const Vector3<float> point = Vector3<float>(p[0], p[1], p[2]) * matrix;
        // The first point seeds both corners; starting from zero would stretch the box to the
        // origin.
        if (i == 0) {
            low = high = point;
            continue;
        }
        low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
    }
    AxisAlignedBoundingBox<float> box(low, high);
    return box;
}

} // namespace Engine
