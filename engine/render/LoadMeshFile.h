#pragma once

#include "engine/core/PointerTo.h"

namespace Engine {

class MeshNode;

// Root tag of model (".vym") and animation (".vya") files.
constexpr uint32_t kMeshFileRootTag = 0x50FD2023;

// The node tree of a model or animation file, or an empty reference when the path is not a readable
// regular file. With several root records the last one wins. A tree that would not be a tree (a node
// under two parents or under itself, a node owning itself through the bones of its geometry, nesting
// deeper than MeshNode::kMaxDepth) or whose nodes share one animation binder fails the whole load.
PointerTo<MeshNode> LoadMeshFile(const char* path);

} // namespace Engine
