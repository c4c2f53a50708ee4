/*
 * Holds the GLSL ES text of the mesh programs: one static vertex shader, four skinned ones and a
 * single fragment shader that all of them link with. Engine::SubMesh picks a vertex shader by the
 * vertex buffer's bone count and then looks up uniforms and attributes by the names spelled here.
 * A name changed on one side only gives location -1, and that input is then silently left unset.
 */
#include "engine/render/MeshShaders.h"

namespace Engine::MeshShaders {

namespace {

// One shader per number of bone influences; with four, the last weight makes the sum 1.
const char kSkinned1[] =
    "attribute vec4 position;attribute vec3 boneWeights;attribute vec4 boneIndices;attribute vec2 texCoord;"
    "varying vec2 texCoordAlbedo;uniform mat4 viewProjection;uniform mat4 boneMatrices[27];void main(){"
    "\ttexCoordAlbedo = vec2(texCoord.x, texCoord.y);"
    "\tvec4 p = vec4(0.0);"
    "\tp += boneWeights.x * (boneMatrices[int(boneIndices.x)] * position);"
    "\tgl_Position = viewProjection * p;}";

// Both weights are used as stored: 0.7 and 0.3 place the vertex seven tenths along the way to the
// first bone's result.
const char kSkinned2[] =
    "attribute vec4 position;attribute vec3 boneWeights;attribute vec4 boneIndices;attribute vec2 texCoord;"
    "varying vec2 texCoordAlbedo;uniform mat4 viewProjection;uniform mat4 boneMatrices[27];void main(){"
    "\ttexCoordAlbedo = vec2(texCoord.x, texCoord.y);"
    "\tvec4 p = vec4(0.0);"
    "\tp += boneWeights.x * (boneMatrices[int(boneIndices.x)] * position);"
    "\tp += boneWeights.y * (boneMatrices[int(boneIndices.y)] * position);"
    "\tgl_Position = viewProjection * p;}";

// Uses the whole vec3 of weights, the most influences that can be given without deriving one.
const char kSkinned3[] =
    "attribute vec4 position;attribute vec3 boneWeights;attribute vec4 boneIndices;attribute vec2 texCoord;"
    "varying vec2 texCoordAlbedo;uniform mat4 viewProjection;uniform mat4 boneMatrices[27];void main(){"
    "\ttexCoordAlbedo = vec2(texCoord.x, texCoord.y);"
    "\tvec4 p = vec4(0.0);"
    "\tp += boneWeights.x * (boneMatrices[int(boneIndices.x)] * position);"
    "\tp += boneWeights.y * (boneMatrices[int(boneIndices.y)] * position);"
    "\tp += boneWeights.z * (boneMatrices[int(boneIndices.z)] * position);"
    "\tgl_Position = viewProjection * p;}";

// The fourth weight is computed, as the attribute is a vec3: stored weights 0.5, 0.3 and 0.1 leave
// 0.1 for the bone in boneIndices.w.
const char kSkinned4[] =
    "attribute vec4 position;attribute vec3 boneWeights;attribute vec4 boneIndices;attribute vec2 texCoord;"
    "varying vec2 texCoordAlbedo;uniform mat4 viewProjection;uniform mat4 boneMatrices[27];void main(){"
    "\ttexCoordAlbedo = vec2(texCoord.x, texCoord.y);"
    "\tvec4 p = vec4(0.0);"
    "\tp += boneWeights.x * (boneMatrices[int(boneIndices.x)] * position);"
    "\tp += boneWeights.y * (boneMatrices[int(boneIndices.y)] * position);"
    "\tp += boneWeights.z * (boneMatrices[int(boneIndices.z)] * position);"
    "\tp += (1.0 - (boneWeights.x + boneWeights.y + boneWeights.z)) * (boneMatrices[int(boneIndices.w)] * "
    "position);"
    "\tgl_Position = viewProjection * p;}";

} // namespace

// Takes a single combined matrix, so the object transform has to be multiplied in before the
// upload.
const char kStaticVertexShader[] = "attribute vec4 position;attribute vec2 texCoord;varying vec2 "
                                   "texCoordAlbedo;uniform mat4 modelViewProjection;"
                                   "void main(){\ttexCoordAlbedo = vec2(texCoord.x, "
                                   "texCoord.y);\tgl_Position = modelViewProjection * position;}";

// The order matters: three influences read index 2, kSkinned3. The caller checks for 1 to 4 before
// subtracting.
const char* const kSkinnedVertexShaders[4] = {kSkinned1, kSkinned2, kSkinned3, kSkinned4};

// A threshold of 0 discards nothing, because no alpha is below it. The mix changes only rgb:
// blendingColor.a = 0 keeps the texture colour, 1 replaces it. The texture's alpha goes through to
// be scaled by ambientLight.
const char kFragmentShader[] =
    "varying mediump vec2 texCoordAlbedo;uniform lowp vec4 ambientLight;uniform lowp vec4 blendingColor;"
    "uniform lowp vec4 alphaTest;uniform sampler2D albedoTexture;void main(){"
    "\tlowp vec4 pix = texture2D(albedoTexture, texCoordAlbedo);\tif (pix.a < alphaTest.a) discard;"
    "\tgl_FragColor = vec4(mix(pix.rgb, blendingColor.rgb, blendingColor.a), pix.a) * ambientLight;}";

} // namespace Engine::MeshShaders
