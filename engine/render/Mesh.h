#pragma once

#include "engine/core/AxisAlignedBoundingBox.h"
#include "engine/core/ListOf.h"
#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Engine {

class Loader;
class MeshNode;
class MeshRenderContext;
class SubMesh;

// The geometry of a node: its sub-meshes in file order.
class Mesh {
public:
    static constexpr uint32_t kRecordSubMeshes = 0x50F64011;

    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void Load(Loader& loader);
    void Render(MeshNode* node, MeshRenderContext& ctx);
    void InvalidateGLResources();
    // The longest sub-mesh duration, 0 without sub-meshes.
    float GetDuration() const;
    void SetAnimationFrame(uint32_t frame);
    // The union of the sub-meshes' boxes under `matrix`; when none has one, `empty` is set and the box
    // returned is the empty box.
    AxisAlignedBoundingBox<float> GetBoundingBox(const Matrix4<float>& matrix, bool* empty) const;

    ListOf<PointerTo<SubMesh>> subMeshes;
};

} // namespace Engine
