#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/AxisAlignedBoundingBox.h"
#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Engine {

class GLProgram;
class GLProgramPool;
class IndexBuffer;
class Loader;
class MeshMaterial;
class MeshNode;
class MeshRenderContext;
class VertexBuffer;

// One draw: a range of triangles of an index buffer over a vertex buffer, with a material; static or
// skinned by the vertex buffer's bones.
class SubMesh {
public:
    static constexpr uint32_t kRecordRange = 0x50F64014;
    static constexpr uint32_t kRecordParts = 0x50F64015;
    // Size of the skinned shaders' bone matrix array.
    static constexpr uint32_t kMaxBoneMatrices = 27;

    struct StaticLocations {
        int32_t modelViewProjection = -1;
        int32_t position = -1;
        int32_t texCoord = -1;
        int32_t ambientLight = -1;
        int32_t blendingColor = -1;
        int32_t albedoTexture = -1;
        int32_t alphaTest = -1;
    };

    struct SkinnedLocations {
        int32_t viewProjection = -1;
        int32_t position = -1;
        int32_t texCoord = -1;
        int32_t ambientLight = -1;
        int32_t blendingColor = -1;
        int32_t boneWeights = -1;
        int32_t boneIndices = -1;
        int32_t boneMatrices = -1;
        int32_t alphaTest = -1;
        int32_t albedoTexture = -1;
    };

    SubMesh() = default;
    ~SubMesh();
    SubMesh(const SubMesh&) = delete;
    SubMesh& operator=(const SubMesh&) = delete;

    void Load(Loader& loader);

    // Draws the sub-mesh for `node` (whose matrices, colour and visibility it uses).
    void Render(MeshNode* node, MeshRenderContext& ctx);
    void InitStaticProgram(const PointerTo<GLProgramPool>& pool);
    void InitSkinnedProgram(const PointerTo<GLProgramPool>& pool);
    void RenderStatic(MeshNode* node, MeshRenderContext& ctx);
    void RenderSkinned(MeshNode* node, MeshRenderContext& ctx);
    // Sets up culling, texture and blending for the material and the material uniforms of either program
    // (ambient colour, blending colour, alpha test, albedo unit).
    template <typename Locations>
    void ApplyMaterialUniforms(MeshNode* node, MeshRenderContext& ctx, const Locations& l,
                               bool& blendingEnabled, bool& equationChanged, bool& cullingDisabled);
    // Sets up culling, texture and blending for the material; `color` receives the ambient colour.
    void ApplyMaterial(MeshNode* node, MeshRenderContext& ctx, float color[4], bool& blendingEnabled,
                       bool& equationChanged, bool& cullingDisabled);
    static void RestoreRenderState(bool blendingEnabled, bool equationChanged, bool cullingDisabled);
    // Forgets programs and buffer handles without deleting them (after a GL context loss).
    void InvalidateGLResources();

    // Texture-coordinate frames / 30 seconds.
    float GetDuration() const;
    // The positions transformed by `matrix`; without positions the box is zeros and `empty` is set.
    AxisAlignedBoundingBox<float> GetBoundingBox(const Matrix4<float>& matrix, bool* empty) const;

    // Whether the buffers can be drawn without GL reading outside them: two bytes per index, the range
    // inside the index data, every index below the vertices each bound stream holds (texture coordinates
    // from the last frame's offset), bone indices and groups within the shaders' 27 matrices. Worked out
    // on the first draw and kept: the buffers do not change once loaded.
    bool IsDrawable(bool skinned);

    PointerTo<MeshMaterial> material;
    PointerTo<VertexBuffer> vertexBuffer;
    PointerTo<IndexBuffer> indexBuffer;
    uint32_t boneGroup = 0;
    // Kept as read; drawing does not use them.
    uint32_t kept[2] = {};
    uint32_t firstTriangle = 0;
    uint32_t triangleCount = 0;

    PointerTo<GLProgram> staticProgram;
    StaticLocations staticLocations;
    PointerTo<GLProgram> skinnedProgram;
    SkinnedLocations skinnedLocations;
    ArrayOf<Matrix4<float>> boneMatrices;
    uint32_t texCoordFrame = 0;

private:
    enum class Check : uint8_t { kUnchecked, kDrawable, kRefused };
    bool CheckBuffers(bool skinned) const;
    // The vertex and index data into GL buffers, once (again after a context loss).
    void UploadBuffers();

    Check m_staticCheck = Check::kUnchecked;
    Check m_skinnedCheck = Check::kUnchecked;
};

} // namespace Engine
