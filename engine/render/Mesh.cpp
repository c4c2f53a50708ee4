/*
 * Keeps a list of sub-meshes and answers for them as a group: drawing, GL invalidation and the
 * animation frame are passed on to each, while duration and bounding box are combined from their
 * answers. Load fills the list from a chunked record. Entries can be empty references, so the
 * loops test each one.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Loader.h"
#include "engine/render/MeshRecordReading.h"
#include "engine/render/SubMesh.h"

#include <algorithm>
#include <vector>

namespace Engine {

void Mesh::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kRecordSubMeshes) {
            uint32_t n = 0;
            // A pointer field takes four bytes at least.
            if (loader.Read(n) && n <= loader.GetBytesLeft() / 4) {
                // Read into a temporary list first, so a damaged record adds nothing to the mesh.
                // The check above bounds this allocation: with 40 bytes left, n can be 10 at most.
                std::vector<PointerTo<SubMesh>> read(n);
                for (PointerTo<SubMesh>& subMesh : read) {
                    loader(subMesh);
                }
                if (MeshRecordReading::IsRecordIntact(loader)) {
                    for (PointerTo<SubMesh>& subMesh : read) {
                        // Appends, so several sub-mesh records add up instead of replacing each
                        // other.
                        subMeshes.InsertTail(std::move(subMesh));
                    }
                }
            }
        }
        // Runs for every chunk, whatever its tag and however much of it was read.
        loader.SkipChunk();
    }
}

void Mesh::Render(MeshNode* node, MeshRenderContext& ctx) {
    for (PointerTo<SubMesh>& subMesh : subMeshes) {
        if (SubMesh* s = subMesh.Get()) {
            s->Render(node, ctx);
        }
    }
}

void Mesh::InvalidateGLResources() {
    for (PointerTo<SubMesh>& subMesh : subMeshes) {
        if (SubMesh* s = subMesh.Get()) {
            s->InvalidateGLResources();
        }
    }
}

float Mesh::GetDuration() const {
    // Starting at 0 makes this the result for a mesh without sub-meshes.
    float longest = 0;
    for (const PointerTo<SubMesh>& subMesh : subMeshes) {
        if (const SubMesh* s = subMesh.Get()) {
            longest = std::max(longest, s->GetDuration());
        }
    }
    return longest;
}

void Mesh::SetAnimationFrame(uint32_t frame) {
    for (PointerTo<SubMesh>& subMesh : subMeshes) {
        if (SubMesh* s = subMesh.Get()) {
            s->texCoordFrame = frame;
        }
    }
}

AxisAlignedBoundingBox<float> Mesh::GetBoundingBox(const Matrix4<float>& matrix, bool* empty) const {
    AxisAlignedBoundingBox<float> result;
    bool have = false;
    for (const PointerTo<SubMesh>& subMesh : subMeshes) {
        const SubMesh* s = subMesh.Get();
        if (s == nullptr) {
            continue;
        }
        bool subEmpty = false;
        const AxisAlignedBoundingBox<float> box = s->GetBoundingBox(matrix, &subEmpty);
        if (!subEmpty) {
            // The first box is taken as it is; a union with the default-constructed one could
            // bring in space that no sub-mesh covers.
            result = have ? result.GetUnion(box) : box;
            have = true;
        }
    }
    if (empty != nullptr) {
        *empty = !have;
    }
    return result;
}

} // namespace Engine
