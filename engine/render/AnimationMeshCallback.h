#pragma once

#include "engine/render/AnimationMesh.h"

#include <string>

namespace Engine {

// What an animated mesh tells about its items (on the item's callback) and its posing (on the mesh
// callback). The defaults do nothing. The destructor is virtual: objects are released through references
// to this interface (an item's callback, a scene effect that is its own callback).
class AnimationMeshCallback {
public:
    virtual ~AnimationMeshCallback();

    // An unfired event of the item fires; `time` is the event's time.
    virtual void OnAnimationEvent(int item, const AnimationMesh::AnimationEvent& event, float time);
    // The head item entered its closing blend window (once per item).
    virtual void OnAnimationEnding(int item, bool loop);
    // The head item's time crossed its length while no next item was blending in.
    virtual void OnAnimationEnd(int item, bool loop);
    // The item faded out in favour of the next one, or a hard-switch play cleared it (next 0).
    virtual void OnAnimationReplaced(int item, bool loop, int nextItem, const std::string& nextName);
    // After every ApplyAnimation of the mesh this is the mesh callback of.
    virtual void OnMeshAnimated(PointerTo<MeshNode>& meshTree);
};

} // namespace Engine
