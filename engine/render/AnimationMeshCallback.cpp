/*
 * Supplies the do-nothing bodies and the destructor of the callback interface, so a listener
 * overrides just the notifications it needs and the rest are ignored.
 */
#include "engine/render/AnimationMeshCallback.h"

namespace Engine {

AnimationMeshCallback::~AnimationMeshCallback() = default;

void AnimationMeshCallback::OnAnimationEvent(int, const AnimationMesh::AnimationEvent&, float) {}

void AnimationMeshCallback::OnAnimationEnding(int, bool) {}

void AnimationMeshCallback::OnAnimationEnd(int, bool) {}

void AnimationMeshCallback::OnAnimationReplaced(int, bool, int, const std::string&) {}

void AnimationMeshCallback::OnMeshAnimated(PointerTo<MeshNode>&) {}

} // namespace Engine
