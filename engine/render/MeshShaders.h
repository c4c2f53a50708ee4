#pragma once

namespace Engine::MeshShaders {

// GLSL ES sources of the mesh programs. The program pool keys programs by the address of these texts,
// so they are the one copy every sub-mesh passes.
extern const char kStaticVertexShader[];
// Index n - 1 holds the shader for n bone influences per vertex.
extern const char* const kSkinnedVertexShaders[4];
extern const char kFragmentShader[];

} // namespace Engine::MeshShaders
