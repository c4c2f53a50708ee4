/*
 * Places, animates and draws one animated mesh in a scene, together with its shadow and the
 * effects that its model configuration hangs on its nodes. Setters store a value and rebuild the
 * model matrix where it depends on that value; Render then advances the animation with this
 * matrix, draws, and records the bone positions and node matrices that RenderShadow and
 * GetNodeMatrix read. Playing a model animation walks the node tree and starts the configured
 * effects, which are added to the scene given and remembered here by node name in a one-shot map
 * and a looping map. RenderShadow draws nothing until a Render has found the body bone.
 */
#include "engine/scene/SceneCharacter.h"

#include "engine/core/ListOf.h"
#include "engine/core/Loader.h"
#include "engine/core/StringUtil.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/render/MeshRecordReading.h"
#include "engine/render/MeshRenderContext.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "platform/log/Log.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace Game {

namespace {

constexpr size_t kMapBuckets = 193;

// A configuration key: prefix, node name, infix and the animation code in decimal.
std::string ConfigKey(const char* prefix, const std::string& node, const char* infix, int code) {
    // For example "AttachEffect.", "Bip001", ".IsLoop." and 12 give
    // "AttachEffect.Bip001.IsLoop.12". The dots belong to the prefix and the infix; none is added
    // here.
    std::string key = prefix;
    key += node;
    key += infix;
    key += Engine::IntToString(code, 0);
    return key;
}

// With a load factor of 1 and at least 193 buckets, a map takes 193 entries before it has to grow.
template <class Map> void PrepareMap(Map& map) {
    map.max_load_factor(1.0f);
    map.rehash(kMapBuckets);
}

// Mesh render contexts are not copyable; a pass's copy takes every field.
void CopyContext(Engine::MeshRenderContext& to, const Engine::MeshRenderContext& from) {
    // A field added to the context type must be added here too, or the character's pass would run
    // with that field's default instead of the caller's value.
    to.alphaTestThreshold = from.alphaTestThreshold;
    std::memcpy(to.color, from.color, sizeof to.color);
    std::memcpy(to.blendingColor, from.blendingColor, sizeof to.blendingColor);
    to.viewMatrix = from.viewMatrix;
    to.projectionMatrix = from.projectionMatrix;
    to.defaultTexture = from.defaultTexture;
    to.texturePool = from.texturePool;
    to.programPool = from.programPool;
    to.alphaBlending = from.alphaBlending;
    to.secondFlag = from.secondFlag;
    to.textureCategory = from.textureCategory;
}

} // namespace

SceneCharacter::SceneCharacter() {
    PrepareMap(m_attachmentNodes);
    PrepareMap(m_nodeMatrices);
    PrepareMap(m_oneShotEffects);
    PrepareMap(m_loopingEffects);
    Reset();
}

// Reset asks the attached effects to remove themselves, which matters most for the looping ones,
// as they have no end of their own.
SceneCharacter::~SceneCharacter() {
    Reset();
}

// Visits the effects still in either map and skips entries whose effect is gone. One-shot effects
// forgotten by RemoveAttachedEffects(false) are no longer reached, so later flips and visibility
// changes do not touch them.
template <class F> void SceneCharacter::ForEachLiveEffect(F&& f) {
    for (EffectMap* map : {&m_oneShotEffects, &m_loopingEffects}) {
        for (auto& entry : *map) {
            if (SceneEffect* effect = entry.second.Get()) {
                f(*effect);
            }
        }
    }
}

// Restores placement, colours, shadow settings and bone data to their defaults and drops the
// attached effects. The mesh and animation names stay as they are. UpdateTransform comes last
// because it reads the scale, rotation, position and flags set above it.
void SceneCharacter::Reset() {
    m_animateVisibility = 1;
    m_height = 1.0f;
    m_size = 1.0f;
    m_scale = 1.0f;
    m_rotation = kDefaultRotation;
    m_position = Engine::Vector3<float>(0, 0, 0);
    m_totalTime = 0;
    m_bodyBone.Release();
    m_headBone.Release();
    m_bodyPosition = Engine::Vector3<float>(0, 0, 0);
    m_headPosition = Engine::Vector3<float>(0, 0, 0);
    m_bodyValid = 0;
    m_headValid = 0;
    m_color = Engine::Color(1, 1, 1, 1);
    m_blendColor = Engine::Color(1, 1, 1, 0);
    m_alphaFactor = 1.0f;
    m_hidden = 0;
    m_mirrored = 0;
    m_plainPlacement = 0;
    m_shadowEnabled = 1;
    m_shadowSuppressed = 0;
    m_shadowScale = 1.0f;
    m_shadowOffsetX = 0;
    m_shadowOffsetY = 0;
    m_secondShadowScale = 1.0f;
    m_shadowShiftX = 0;
    m_shadowShiftY = 0;
    m_attachmentNodes.clear();
    m_nodeMatrices.clear();
    RemoveAttachedEffects(true);
    UpdateTransform();
}

// The resolved path goes to SetMesh, while m_meshName keeps the name as it was given; null counts
// as an empty name. Mirroring is switched off, so a caller that wants it sets it after this call.
void SceneCharacter::LoadMesh(const char* name, const Engine::PointerTo<Engine::MeshPool>& pool) {
    const ResourcePath path(name != nullptr ? name : "");
    SetMesh(path.c_str(), pool);
    m_meshName = name != nullptr ? name : "";
    m_mirrored = 0;
    UpdateTransform();
    m_totalTime = 0;
}

void SceneCharacter::LoadAnimation(const char* name) {
    if (name != nullptr && name[0] != '\0') {
        const ResourcePath path(name);
        SetAnimationFile(path.c_str());
        m_animationName = name;
    } else {
        SetAnimationFile("");
        m_animationName.clear();
    }
}

void SceneCharacter::SetBodyParameters(float height, float size, float shadowScale, float shadowOffsetX,
                                       float shadowOffsetY) {
    m_height = height;
    m_size = size;
    m_shadowScale = shadowScale;
    m_shadowOffsetX = shadowOffsetX;
    m_shadowOffsetY = shadowOffsetY;
}

void SceneCharacter::SetScale(float scale) {
    m_scale = scale;
    UpdateTransform();
}

void SceneCharacter::SetRotation(float rotation) {
    m_rotation = rotation;
    UpdateTransform();
}

// Attached effects carry a mirror flag of their own, so each live one is told as well; new ones
// take the current flag in AttachEffect.
void SceneCharacter::SetFlipped(bool mirrored) {
    m_mirrored = mirrored ? 1 : 0;
    UpdateTransform();
    ForEachLiveEffect([mirrored](SceneEffect& effect) { effect.SetFlipped(mirrored); });
}

void SceneCharacter::SetVisible(bool visible) {
    m_hidden = visible ? 0 : 1;
    ForEachLiveEffect([visible](SceneEffect& effect) { effect.SetVisible(visible); });
}

void SceneCharacter::SetShadowSuppressed(bool suppressed) {
    m_shadowSuppressed = suppressed ? 1 : 0;
}

void SceneCharacter::SetPlainPlacement(bool plain) {
    m_plainPlacement = plain ? 1 : 0;
    UpdateTransform();
}

// The height is added as stored, without m_scale: at z 2 with height 1.5 the result has z 3.5.
Engine::Vector3<float> SceneCharacter::GetTopPosition() const {
    return Engine::Vector3<float>(m_position.x, m_position.y, m_position.z + m_height);
}

int SceneCharacter::GetAnimationState() const {
    // The newest item that is not waiting: it plays, or fades in over the ones before it.
    const AnimationItem* current = nullptr;
    // The last item without the Queued flag wins. With a looping item, then a non-looping one,
    // then a queued one, the result is kAnimationStateAction.
    for (const AnimationItem& item : GetItems()) {
        if ((item.flags & Queued) == 0) {
            current = &item;
        }
    }
    if (current == nullptr) {
        return kAnimationStateNone;
    }
    return (current->flags & Loop) != 0 ? kAnimationStateIdle : kAnimationStateAction;
}

// Gives the matrix recorded by the last Render that drew or animated the node, not one computed
// now. A name that was never recorded yields the identity.
Engine::Matrix4<float> SceneCharacter::GetNodeMatrix(const std::string& nodeName) const {
    auto found = m_nodeMatrices.find(nodeName);
    return found != m_nodeMatrices.end() ? found->second : Engine::Matrix4<float>(true);
}

// Rebuilds the matrix from identity, so repeated calls do not accumulate. The translation is added
// directly to elements 12 to 14 after the scaling and rotations, which keeps the position itself
// unscaled and unrotated.
void SceneCharacter::UpdateTransform() {
    Engine::Matrix4<float>& m = m_modelMatrix;
    m.MakeIdentity();
    m.Scale(m_scale, m_scale, m_scale);
    m.Rotate(m_rotation, 0, 0, 1);
    // Plain placement uses all three position components and leaves out both the mirroring and the
    // tilt.
    if (m_plainPlacement != 0) {
        m.m[12] += m_position.x;
        m.m[13] += m_position.y;
        m.m[14] += m_position.z;
        return;
    }
    if (m_mirrored != 0) {
        m.Scale(-1, 1, 1);
    }
    m.Rotate(kTilt, 1, 0, 0);
    m.m[12] += m_position.x;
    // Here the y translation comes from the height, not from m_position.y, so raising the
    // character also shifts it in depth in a fixed proportion. RenderShadow uses the same term to
    // stay in line with it.
    m.m[13] += kDepthPerHeight * m_position.z;
    m.m[14] += m_position.z;
}

void SceneCharacter::EnsureLoaded() {
    // Taken before the base call, which may change the flag: the bones are looked up only in the
    // call that finds the mesh not yet loaded.
    const bool wasLoaded = m_meshLoaded != 0;
    Engine::AnimationMesh::EnsureLoaded();
    if (!wasLoaded) {
        m_bodyBone.Release();
        m_headBone.Release();
        if (Engine::MeshNode* tree = m_meshTree.Get()) {
            m_bodyBone = tree->FindNode("Bip001");
            // The node names occur in two spellings; the capitalised one is tried first. If
            // neither is found the bone stays empty, and Render then leaves its position and valid
            // flag alone.
            if (!m_bodyBone) {
                m_bodyBone = tree->FindNode("bip001");
            }
            m_headBone = tree->FindNode("Bip001 Head");
            if (!m_headBone) {
                m_headBone = tree->FindNode("bip001 head");
            }
        }
    }
    // Tried again on each call until the pool delivers the mesh.
    if (!m_shadowMesh && m_pool) {
        const ResourcePath path(kShadowFile);
        m_shadowMesh = m_pool->GetMesh(path.c_str());
    }
}

// Returns the item index from PlayAnimation, or -1 for a null name, a missing pool or a file that
// gives no tree. The pool is asked for the resolved path, but the item gets the name as passed in.
int SceneCharacter::PlayAnimationFile(const char* fileName, int flags) {
    if (fileName == nullptr || !m_pool) {
        return -1;
    }
    const ResourcePath path(fileName);
    const Engine::PointerTo<Engine::MeshNode> tree = m_pool->GetMesh(path.c_str());
    if (!tree) {
        return -1;
    }
    return PlayAnimation(fileName, tree, flags);
}

int SceneCharacter::PlayModelAnimation(const Engine::WeakPointerTo<Scene>& scene, int modelId, int costumeId,
                                       int animationCode, int flags) {
    const std::string file =
        ResourceManager::GetInstance()->GetAnimationFileName(modelId, animationCode, costumeId);
    const int item = PlayAnimationFile(file.c_str(), flags);
    // Effects change only when the animation really started. The one-shot map is emptied first, so
    // that AttachEffect does not take the previous run's effect for the current one and skip
    // starting it again. The looping map is kept, because AttachEffect decides node by node
    // whether a loop goes on.
    if (item >= 0) {
        RemoveAttachedEffects(false);
        Engine::WeakPointerTo<Engine::MeshNode> root;
        AttachEffects(modelId, costumeId, root, scene, animationCode, true);
    }
    return item;
}

// With all set, the effects of both maps are asked to remove themselves and are forgotten. Without
// it, one-shot effects are only forgotten and play on to their end, and the looping ones stay
// untouched.
void SceneCharacter::RemoveAttachedEffects(bool all) {
    if (all) {
        for (auto& entry : m_oneShotEffects) {
            if (SceneEffect* effect = entry.second.Get()) {
                effect->DeferedRemoveSelf();
            }
        }
    }
    m_oneShotEffects.clear();
    if (all) {
        for (auto& entry : m_loopingEffects) {
            if (SceneEffect* effect = entry.second.Get()) {
                effect->DeferedRemoveSelf();
            }
        }
        m_loopingEffects.clear();
    }
}

// Depth-first walk over the node tree. With fromRoot the node argument is overwritten with the
// mesh root; the recursive calls pass false and start at the given child. Children are visited
// even when their parent has no effect configured.
void SceneCharacter::AttachEffects(int modelId, int costumeId, Engine::WeakPointerTo<Engine::MeshNode>& node,
                                   const Engine::WeakPointerTo<Scene>& scene, int animationCode,
                                   bool fromRoot) {
    if (fromRoot) {
        node = GetMeshNode();
    }
    const Engine::PointerTo<Engine::MeshNode> current(node);
    if (!current) {
        return;
    }
    const std::string name = current->name;
    const std::string value = ResourceManager::GetInstance()->GetModelConfigString(
        modelId, ConfigKey("AttachEffect.", name, ".", animationCode).c_str(), std::string(), costumeId);
    if (!value.empty()) {
        // An entry already present for this name is kept, so with duplicate node names the first
        // one counts, and the same insertion in AttachEffect changes nothing.
        m_attachmentNodes.emplace(name, current);
        AttachEffect(modelId, costumeId, name, value, scene, animationCode);
    }
    const Engine::ListOf<Engine::PointerTo<Engine::MeshNode>> children(current->children);
    for (const Engine::PointerTo<Engine::MeshNode>& child : children) {
        if (child) {
            Engine::WeakPointerTo<Engine::MeshNode> below(child);
            AttachEffects(modelId, costumeId, below, scene, animationCode, false);
        }
    }
}

// Starts one effect on a node, unless a matching one is already running there. The checks run in a
// fixed order: a loop that may continue, then the one-shot of this node, then the loop to be
// ended, and only then the creation. A return in the first two leaves the node's other effect as
// it was.
void SceneCharacter::AttachEffect(int modelId, int costumeId, const std::string& nodeName,
                                  const std::string& effectValue, const Engine::WeakPointerTo<Scene>& scene,
                                  int animationCode) {
    const Engine::PointerTo<Engine::MeshNode> tree = GetMeshNode();
    if (!tree) {
        return;
    }
    const Engine::PointerTo<Engine::MeshNode> node = tree->FindNode(nodeName);
    if (!node) {
        return;
    }
    ResourceManager& config = *ResourceManager::GetInstance();
    const int code = animationCode;
    // The configuration is asked only whether the node has an entry for this code; the file name
    // comes from effectValue.
    if (config
            .GetModelConfigString(modelId, ConfigKey("AttachEffect.", nodeName, ".", code).c_str(),
                                  std::string(), costumeId)
            .empty()) {
        return;
    }
    m_attachmentNodes.emplace(nodeName, node);
    const std::string file = "eff/" + effectValue;
    const int loop = config.GetModelConfigInt(
        modelId, ConfigKey("AttachEffect.", nodeName, ".IsLoop.", code).c_str(), 0, costumeId);
    const bool keepsLooping = code == kKeepLoopCodeA || code == kKeepLoopCodeB;
    // Under the two keep-loop codes an existing loop on this node simply goes on, so switching
    // between them does not restart it.
    if (loop != 0 && keepsLooping && m_loopingEffects.count(nodeName) != 0) {
        return;
    }
    auto oneShot = m_oneShotEffects.find(nodeName);
    if (oneShot != m_oneShotEffects.end()) {
        // The same file still alive means nothing to do. A finished effect or another file falls
        // through, and its entry is dropped to make room.
        if (oneShot->second && oneShot->second->GetName() == file) {
            return;
        }
        // The old effect is left to end by itself.
        m_oneShotEffects.erase(oneShot);
    }
    // Any other code ends the node's loop unless IsLoopMaintain is nonzero. Since this point is
    // reached only for nodes with an effect for the new code, loops on other nodes carry on.
    if (!keepsLooping) {
        const int maintain = config.GetModelConfigInt(
            modelId, ConfigKey("AttachEffect.", nodeName, ".IsLoopMaintain.", code).c_str(), 0, costumeId);
        auto looping = m_loopingEffects.find(nodeName);
        if (maintain == 0 && looping != m_loopingEffects.end()) {
            if (looping->second) {
                looping->second->DeferedRemoveSelf();
            }
            m_loopingEffects.erase(looping);
        }
    }
    const Engine::PointerTo<Scene> owner(scene);
    if (!owner) {
        // Nowhere to live: an effect outside any scene would never be drawn nor removed.
        Platform::Log(Platform::LogLevel::Warning, "Scene", "effect %s for node %s has no scene",
                      file.c_str(), nodeName.c_str());
        return;
    }

    Engine::IndexTo<SceneEffect> effect;
    effect.Create();
    effect->LoadMesh(file.c_str(), m_pool);
    effect->AttachToNode(Engine::PointerTo<SceneCharacter>(this), nodeName);
    const float scaleX = config.GetModelConfigFloat(
        modelId, ConfigKey("AttachEffect.ScaleX.", nodeName, ".", code).c_str(), costumeId, 1.0f);
    const float scaleZ = config.GetModelConfigFloat(
        modelId, ConfigKey("AttachEffect.ScaleZ.", nodeName, ".", code).c_str(), costumeId, 1.0f);
    const float offsetX = config.GetModelConfigFloat(
        modelId, ConfigKey("AttachEffect.OffSetX.", nodeName, ".", code).c_str(), costumeId, 0);
    const float offsetY = config.GetModelConfigFloat(
        modelId, ConfigKey("AttachEffect.OffSetY.", nodeName, ".", code).c_str(), costumeId, 0);
    const float offsetZ = config.GetModelConfigFloat(
        modelId, ConfigKey("AttachEffect.OffSetZ.", nodeName, ".", code).c_str(), costumeId, 0);
    const bool billboard =
        config.GetModelConfigInt(modelId, ConfigKey("AttachEffect.", nodeName, ".IsBillBoard.", code).c_str(),
                                 0, costumeId) != 0;
    effect->SetBillboard(billboard);
    // The configured scale is multiplied by the character's scale at this moment: 1.5 on a
    // character of scale 2 gives 3.
    effect->SetScale(scaleX * m_scale, scaleZ * m_scale);
    effect->SetNodeOffset(offsetX, offsetY, offsetZ);
    effect->Play(loop != 0, loop == 0);
    effect->SetFlipped(m_mirrored != 0);
    // The effect enters the scene fully set up. AddEffect gives it the scene and its node index,
    // and the map entry below lets later calls find it by node name.
    owner->AddEffect(effect);
    (loop != 0 ? m_loopingEffects : m_oneShotEffects)[nodeName] = effect;
}

void SceneCharacter::Render(Engine::MeshRenderContext& ctx) {
    EnsureLoaded();
    // Held for the draw: the animation callbacks run inside it.
    const Engine::PointerTo<Engine::MeshNode> tree = m_meshTree;
    if (!tree) {
        return;
    }
    // The animation advances even for a hidden character, so the bone positions and node matrices
    // recorded below stay current.
    AnimateFreeRunning(true);
    UpdateAnimation(m_frameTime);
    ApplyAnimation(m_modelMatrix);
    if (m_hidden == 0) {
        Engine::MeshRenderContext pass;
        // The tint goes into a private copy, so it does not carry over to whatever the caller
        // draws next with ctx.
        CopyContext(pass, ctx);
        const Engine::Color first =
            Engine::Color(ctx.color[0], ctx.color[1], ctx.color[2], ctx.color[3]) * m_color;
        pass.color[0] = first.r;
        pass.color[1] = first.g;
        pass.color[2] = first.b;
        // Alpha takes one more factor than the colour channels: a product of 0.8 with
        // m_alphaFactor 0.5 gives 0.4.
        pass.color[3] = first.a * m_alphaFactor;
        pass.blendingColor[0] = m_blendColor.r;
        pass.blendingColor[1] = m_blendColor.g;
        pass.blendingColor[2] = m_blendColor.b;
        pass.blendingColor[3] = m_blendColor.a;
        if (m_mirrored != 0) {
            // The negative x scale of a mirrored matrix reverses the triangle winding, so the
            // other side must be culled. The state goes back to GL_BACK for the draws that follow.
            glCullFace(GL_FRONT);
            tree->Render(pass);
            glCullFace(GL_BACK);
        } else {
            tree->Render(pass);
        }
    }
    if (m_bodyBone) {
        const Engine::Matrix4<float> world = m_bodyBone->GetWorldMatrix();
        // The middle component is the character's own height, not the bone's y: a bone at (3, 9,
        // 5) on a character with z 2 gives (3, 2, 5).
        m_bodyPosition = Engine::Vector3<float>(world.m[12], m_position.z, world.m[14]);
        m_bodyValid = 1;
    }
    if (m_headBone) {
        const Engine::Matrix4<float> world = m_headBone->GetWorldMatrix();
        m_headPosition = Engine::Vector3<float>(world.m[12], m_position.z, world.m[14]);
        m_headValid = 1;
    }
    // World matrices are read after ApplyAnimation, so they hold this frame's pose. Nodes that no
    // longer exist are skipped and keep their last matrix.
    for (auto& entry : m_attachmentNodes) {
        if (Engine::MeshNode* node = entry.second.Get()) {
            m_nodeMatrices[entry.first] = node->GetWorldMatrix();
        }
    }
}

void SceneCharacter::RenderShadow(Engine::MeshRenderContext& ctx) {
    if (m_shadowEnabled == 0 || m_hidden != 0 || m_bodyValid == 0) {
        return;
    }
    EnsureLoaded();
    const Engine::PointerTo<Engine::MeshNode> shadow = m_shadowMesh;
    if (!shadow || m_shadowSuppressed != 0) {
        return;
    }
    Engine::Matrix4<float> s(true);
    // The three factors multiply, so 2, 1 and 0.5 give a size of 1. Only x and y are scaled by it.
    const float size = m_size * m_secondShadowScale * m_shadowScale;
    s.Scale(size, size, 1);
    s.Rotate(m_rotation, 0, 0, 1);
    s.Rotate(kTilt, 1, 0, 0);
    const float z = m_position.z;
    // The shadow follows the body bone in x, as the last Render left it, so it moves with the
    // animation and not just with the placement. Offsets count from kShadowOffsetOrigin: a stored
    // offset equal to it means no shift.
    s.m[12] += m_bodyPosition.x + m_shadowShiftX + (m_shadowOffsetX - kShadowOffsetOrigin);
    s.m[13] += kDepthPerHeight * z + m_shadowShiftY + (m_shadowOffsetY - kShadowOffsetOrigin);
    // The vertical shift and offset go into both y and z, as the shadow is tilted like the
    // character.
    s.m[14] += z + m_shadowShiftY + (m_shadowOffsetY - kShadowOffsetOrigin);
    shadow->UpdateWorldMatrix(s);
    shadow->Render(ctx);
}

void SceneCharacter::Load(Engine::Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordPlacement) {
            // x, y, z, mirrored, scale
            unsigned char b[17];
            // Bytes 0 to 11 are the position, byte 12 the mirror flag and bytes 13 to 16 the
            // scale. The scale starts at an odd offset, hence the memcpy instead of a float
            // access. A short read changes nothing.
            if (loader.ReadBytes(b, sizeof b)) {
                float position[3];
                std::memcpy(position, b, sizeof position);
                m_mirrored = b[12] != 0 ? 1 : 0;
                std::memcpy(&m_scale, b + 13, 4);
                SetPosition(Engine::Vector3<float>(position[0], position[1], position[2]));
                UpdateTransform();
            }
        } else if (tag == kRecordFiles) {
            std::string meshName;
            std::string animationName;
            // Both names must be read before either is used, so a damaged record leaves the
            // current mesh and animation in place.
            if (Engine::MeshRecordReading::ReadString(loader, meshName) &&
                Engine::MeshRecordReading::ReadString(loader, animationName)) {
                const Engine::PointerTo<Engine::MeshPool> pool(ResourceManager::GetInstance()->GetMeshPool());
                LoadMesh(meshName.c_str(), pool);
                LoadAnimation(animationName.c_str());
            }
        }
        // Runs for every record, so unknown tags are passed over and the next header is read from
        // the right place.
        loader.SkipChunk();
    }
}

} // namespace Game
