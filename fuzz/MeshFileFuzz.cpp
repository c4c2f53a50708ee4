// Model and animation files from the network: LoadMeshFile, then every traversal and the draw checks
// that need no GL context, on whatever tree the bytes make.
#include "engine/core/ArrayOf.h"
#include "engine/core/Matrix4.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNode.h"
#include "engine/render/SubMesh.h"
#include "engine/render/VertexBuffer.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace MeshFileFuzzTarget {

void Exercise(Engine::MeshNode& node, Engine::MeshNode& root) {
    if (node.mesh) {
        for (Engine::PointerTo<Engine::SubMesh>& part : node.mesh->subMeshes) {
            if (!part) {
                continue;
            }
            part->IsDrawable(false);
            part->IsDrawable(true);
            part->GetDuration();
            bool empty = false;
            part->GetBoundingBox(node.worldMatrix, &empty);
            if (part->vertexBuffer) {
                part->vertexBuffer->ComputeBoneMatrices(part->boneGroup, part->boneMatrices);
            }
        }
    }
    root.FindNamedNode(node.name + "~");
    for (Engine::PointerTo<Engine::MeshNode>& child : node.children) {
        if (child) {
            Exercise(*child, root);
        }
    }
}

} // namespace MeshFileFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace MeshFileFuzzTarget;
    const std::string& path = FuzzSupport::Input().Hold(data, size);

    Engine::PointerTo<Engine::MeshNode> tree = Engine::LoadMeshFile(path.c_str());
    if (!tree) {
        return 0;
    }
    const Engine::Matrix4<float> identity(true);
    tree->UpdateWorldMatrix(identity);
    tree->UpdateVisibility(1);
    tree->Animate(true, true, 0.5f);
    tree->AnimateBetween(true, true, 0.25f, 3.0f, 0.5f);
    tree->ApplyPose(identity, tree.Get());
    tree->BlendPoses(identity, tree.Get(), tree.Get(), 0.3f);
    tree->CopyVisibility(tree.Get(), 1);
    tree->GetDuration();
    bool empty = false;
    tree->GetBoundingBox(&empty);
    Exercise(*tree, *tree);
    // Empty entries first, then by name: a strict weak order whatever the tree holds.
    tree->SortChildren(
        [](const Engine::PointerTo<Engine::MeshNode>& a, const Engine::PointerTo<Engine::MeshNode>& b) {
            if (!a || !b) {
                return !a && b;
            }
            return a->name < b->name;
        });
    return 0;
}
