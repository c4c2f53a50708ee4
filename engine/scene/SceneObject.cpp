/*
 * Places one mesh in a scene and draws it. The setters and the record reader store mirror, scale
 * and upright state, then rebuild the model matrix from identity, so repeated calls do not add up.
 * Drawing loads the mesh trees if needed, advances the animation with that matrix and renders the
 * tree.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Loader.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/render/MeshRecordReading.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace Game {

namespace {

constexpr float kObjectHalfPi = 1.5707964f;

} // namespace

SceneObject::SceneObject() {
    Engine::AnimationMesh::Reset();
}

SceneObject::~SceneObject() {
    Reset();
}

void SceneObject::Reset() {
    m_mirrored = 0;
    m_scale = 1.0f;
    m_name.clear();
    m_upright = 0;
    Engine::AnimationMesh::Reset();
}

void SceneObject::LoadMesh(const char* name, const Engine::PointerTo<Engine::MeshPool>& pool) {
    const ResourcePath path(name != nullptr ? name : "");
    SetMesh(path.c_str(), pool);
    m_name = name != nullptr ? name : "";
    UpdateTransform();
}

void SceneObject::SetFlipped(bool mirrored) {
    m_mirrored = mirrored ? 1 : 0;
    UpdateTransform();
}

void SceneObject::SetScale(float scale) {
    m_scale = scale;
    UpdateTransform();
}

void SceneObject::SetUpright(bool upright) {
    m_upright = upright ? 1 : 0;
    UpdateTransform();
}

void SceneObject::UpdateTransform() {
    Engine::Matrix4<float>& m = m_modelMatrix;
    m.MakeIdentity();
    m.Scale(m_scale, m_scale, m_scale);
    if (m_upright != 0) {
        m.Rotate(-kObjectHalfPi, 1, 0, 0);
        m.Rotate(kObjectHalfPi, 0, 1, 0);
    }
    if (m_mirrored != 0) {
        m.Scale(-1, 1, 1);
    }
    // The position goes straight into the translation elements, which are still zero here, so
    // scale and mirror do not act on it. A z of 2 gives a depth offset of 20 * 2 = 40.
    m.m[12] += m_position.x;
    m.m[13] += kDepthPerHeight * m_position.z;
    m.m[14] += m_position.z;
}

void SceneObject::Load(Engine::Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordPlacement) {
            unsigned char b[5];
            if (loader.ReadBytes(b, sizeof b)) {
                // One flag byte, then the float's four bytes, copied because b + 1 is not aligned
                // for a float.
                m_mirrored = b[0] != 0 ? 1 : 0;
                std::memcpy(&m_scale, b + 1, 4);
            }
        } else if (tag == kRecordFiles) {
            std::string meshName;
            std::string animationName;
            float position[3];
            if (Engine::MeshRecordReading::ReadString(loader, meshName) &&
                Engine::MeshRecordReading::ReadString(loader, animationName) &&
                loader.ReadBytes(position, sizeof position)) {
                const Engine::PointerTo<Engine::MeshPool> pool(ResourceManager::GetInstance()->GetMeshPool());
                LoadMesh(meshName.c_str(), pool);
                SetAnimationFile(animationName.c_str());
                SetPosition(Engine::Vector3<float>(position[0], position[1], position[2]));
            }
        }
        loader.SkipChunk();
    }
    // A placement record only stores its values, so the matrix is rebuilt after the last record.
    UpdateTransform();
}

void SceneObject::Render(Engine::MeshRenderContext& ctx) {
    EnsureLoaded();
    // Held for the draw: the animation callbacks run inside it.
    const Engine::PointerTo<Engine::MeshNode> tree = m_meshTree;
    if (!tree) {
        return;
    }
    AnimateFreeRunning(true);
    UpdateAnimation(m_frameTime);
    ApplyAnimation(m_modelMatrix);
    // The mirroring scale reverses the triangles' winding, so the culled side swaps too. GL_BACK
    // is put back for the objects drawn next.
    if (m_mirrored != 0) {
        glCullFace(GL_FRONT);
        tree->Render(ctx);
        glCullFace(GL_BACK);
    } else {
        tree->Render(ctx);
    }
}

} // namespace Game
