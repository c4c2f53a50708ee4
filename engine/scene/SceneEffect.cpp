/*
 * Places, animates and draws one effect, and takes it out of its scene when its end or the loss of
 * its character calls for that. Update advances the time and, for an effect following a character,
 * copies the anchor into the position; Render loads the model if needed, advances the animation
 * and draws with the model matrix that UpdateTransform builds. LoadMesh comes before Play, because
 * Play finds the animation by the stored file name. Removal goes through a queued task, since both
 * Update and the animation callback can ask for it while the scene is still busy with the effect.
 */
#include "engine/scene/SceneEffect.h"

#include "engine/core/IndexTo.h"
#include "engine/core/Loader.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/render/MeshRecordReading.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <utility>
#include <cstring>

namespace Game {

namespace {

constexpr float kHalfPi = 1.5707964f;

// The fixed quarter turns of the placements, made once: every effect is placed again every frame.
Engine::Matrix4<float> Turns(float first, Engine::Vector3<float> firstAxis, float second,
                             Engine::Vector3<float> secondAxis) {
    Engine::Matrix4<float> m(true);
    m.Rotate(first, firstAxis.x, firstAxis.y, firstAxis.z);
    // A second angle of 0 means a single turn; the zero axis that FlatTurn passes with it never
    // reaches Rotate.
    if (second != 0) {
        m.Rotate(second, secondAxis.x, secondAxis.y, secondAxis.z);
    }
    return m;
}

const Engine::Matrix4<float>& NodeTurns() {
    static const Engine::Matrix4<float> turns = Turns(-kHalfPi, {0, 0, 1}, kHalfPi, {0, 1, 0});
    return turns;
}

const Engine::Matrix4<float>& UprightTurns() {
    static const Engine::Matrix4<float> turns = Turns(-kHalfPi, {1, 0, 0}, kHalfPi, {0, 1, 0});
    return turns;
}

const Engine::Matrix4<float>& FlatTurn() {
    static const Engine::Matrix4<float> turn = Turns(kHalfPi, {0, 0, 1}, 0, {0, 0, 0});
    return turn;
}
// Factor from the position's y to the depth in the matrix: a y of 3 gives a depth of 60.
constexpr float kDepthPerHeight = 20.0f;

} // namespace

SceneEffect::SceneEffect() {
    Reset();
}

SceneEffect::~SceneEffect() {
    Reset();
}

// The names, the scene link and the render-once flag stay. With index 0 a later DeferedRemoveSelf
// does nothing until SetScene gives a new index.
void SceneEffect::Reset() {
    m_mirrored = 0;
    m_scaleA = 1.0f;
    m_scaleB = 1.0f;
    m_rotation = 0;
    m_animateVisibility = 1;
    m_removeAtEnd = 0;
    m_upright = 0;
    m_fixedFrame = -1;
    m_animateTextureFrames = 1;
    m_character = Engine::null;
    m_anchorKind = AnchorFoot;
    m_anchorOffset = Engine::Vector3<float>(0, 0, 0);
    m_nodeAttached = 0;
    m_nodeName.clear();
    m_searchedTree = Engine::null;
    m_foundNode = Engine::null;
    m_nodeOffset = Engine::Vector3<float>(0, 0, 0);
    m_hidden = 0;
    m_sceneIndex = 0;
    m_earlyPass = 0;
    m_billboard = 0;
    m_loop = 0;
    m_frameTime = 0;
    m_totalTime = 0;
}

// Overwrites the name, the mirror flag and the render-once flag, so SetName, SetFlipped and
// SetRenderOnce have to come after it. A null name counts as empty.
void SceneEffect::LoadMesh(const char* name, const Engine::PointerTo<Engine::MeshPool>& pool) {
    const ResourcePath path(name != nullptr ? name : "");
    SetMesh(path.c_str(), pool);
    m_name = name != nullptr ? name : "";
    m_fileName = m_name;
    m_mirrored = 0;
    m_frameTime = 0;
    m_totalTime = 0;
    UpdateTransform();
    m_renderOnce = 0;
}

void SceneEffect::SetRepeatCount(uint32_t count) {
    // The cast turns kEndless into -1, the free-running frame, while a count of 7 pins frame 7.
    SetFixedFrame(static_cast<int>(count));
    const bool endless = count == kEndless;
    // Restarts the animation only when looping has to be switched on or off. On an effect that
    // does not loop, changing the count from 5 to 6 changes just the frame shown; going to
    // kEndless starts a looping item.
    if (endless != (m_loop != 0) && !m_fileName.empty()) {
        Play(endless, m_removeAtEnd != 0);
    }
}

void SceneEffect::Play(bool loop, bool removeAtEnd) {
    m_removeAtEnd = removeAtEnd ? 1 : 0;
    m_loop = loop ? 1 : 0;
    // A looping item has no end to be removed at, so the flag is dropped here and no callback is
    // registered below.
    if (loop) {
        m_removeAtEnd = 0;
    }
    const Engine::PointerTo<Engine::MeshNode> tree =
        ResourceManager::GetInstance()->GetAnimation(m_fileName.c_str(), true);
    const ResourcePath path(m_fileName);
    const int item = PlayAnimation(path.c_str(), tree, loop ? static_cast<int>(Loop) : 0);
    if (m_removeAtEnd != 0) {
        // The item holds the effect until the item goes; a scene destroys its effects, which ends the loop.
        SetAnimationCallback(
            item, Engine::PointerTo<Engine::AnimationMeshCallback>(Engine::PointerTo<SceneEffect>(this)));
    }
    m_frameTime = 0;
    m_totalTime = 0;
}

void SceneEffect::SetScale(float scaleA, float scaleB) {
    m_scaleA = scaleA;
    m_scaleB = scaleB;
    UpdateTransform();
}

void SceneEffect::SetRotation(float rotation) {
    m_rotation = rotation;
    UpdateTransform();
}

void SceneEffect::SetFlipped(bool mirrored) {
    m_mirrored = mirrored ? 1 : 0;
    UpdateTransform();
}

void SceneEffect::SetUpright(bool upright) {
    m_upright = upright ? 1 : 0;
    UpdateTransform();
}

// Only Render looks at this flag: a hidden effect still advances its time and follows its
// character in Update. Showing a render-once effect again gives it one more draw.
void SceneEffect::SetVisible(bool visible) {
    m_hidden = visible ? 0 : 1;
}

void SceneEffect::SetFixedFrame(int frame) {
    m_fixedFrame = frame;
    m_animateTextureFrames = frame == -1 ? 1 : 0;
}

// The position does not change here; the next Update reads the anchor and moves the effect.
void SceneEffect::AttachToCharacter(const Engine::PointerTo<SceneCharacter>& character, int anchorKind,
                                    const Engine::Vector3<float>& offset) {
    m_character = character;
    m_anchorKind = static_cast<uint32_t>(anchorKind);
    m_anchorOffset = offset;
}

void SceneEffect::AttachToNode(const Engine::PointerTo<SceneCharacter>& character,
                               const std::string& nodeName) {
    m_character = character;
    m_nodeAttached = 1;
    m_nodeName = nodeName;
    // Forgetting the last search makes the next placement look up the new name even if the model
    // tree is the same.
    m_searchedTree = Engine::null;
    m_foundNode = Engine::null;
}

Engine::MeshNode* SceneEffect::FindAttachmentNode(SceneCharacter& character) {
    const Engine::PointerTo<Engine::MeshNode> tree = character.GetMeshNode();
    if (!tree) {
        return nullptr;
    }
    // Searches again only for another tree. A miss is kept as well: a name the tree lacks gives
    // null on later calls without another walk through the nodes.
    if (m_searchedTree.GetHeader() != tree.GetHeader() || !m_searchedTree) {
        m_searchedTree = tree;
        m_foundNode = tree->FindNode(m_nodeName);
    }
    return m_foundNode.Get();
}

void SceneEffect::SetNodeOffset(float x, float y, float z) {
    m_nodeOffset = Engine::Vector3<float>(x, y, z);
}

void SceneEffect::SetScene(const Engine::WeakPointerTo<Scene>& scene, int index) {
    m_scene = scene;
    m_sceneIndex = static_cast<uint32_t>(index);
}

void SceneEffect::DeferedRemoveSelf() {
    // Holds the scene and the effect until it has run, so an effect may ask for its removal from inside its
    // own update or drawing while the scene walks its lists.
    class RemoveEffectTask : public Engine::Task {
    public:
        void Run() override {
            // Null when the scene was already gone as the task was queued; then there is nothing
            // to leave.
            if (Scene* target = scene.Get()) {
                target->RemoveEffect(effect);
            }
        }

        Engine::PointerTo<Scene> scene;
        Engine::IndexTo<SceneEffect> effect;
    };

    // Index 0 marks an effect that was given no scene or has already queued its removal.
    if (m_sceneIndex == 0) {
        return;
    }
    Engine::PointerTo<RemoveEffectTask> task;
    task.Create();
    task->delay = 0.0f;
    // The scene and index must be copied into the task before both members are cleared below.
    task->scene = Engine::PointerTo<Scene>(m_scene);
    task->effect = Engine::IndexTo<SceneEffect>(Engine::PointerTo<SceneEffect>(this),
                                                static_cast<int32_t>(m_sceneIndex));
    m_scene = Engine::null;
    m_sceneIndex = 0;
    if (SceneHost* host = SceneHost::GetHost()) {
        if (Engine::TaskQueue* queue = host->GetTaskQueue().Get()) {
            queue->Push(Engine::PointerTo<Engine::Task>(task));
        }
    }
}

void SceneEffect::Update(double frameTime) {
    AdvanceTime(frameTime);
    // A null header means no character was ever attached, and the effect keeps its own position. A
    // header whose object is gone, tested next, means the character has died, and the effect
    // leaves with it.
    if (m_character.GetHeader() == nullptr) {
        return;
    }
    SceneCharacter* character = m_character.Get();
    if (character == nullptr) {
        m_character = Engine::null;
        DeferedRemoveSelf();
        return;
    }
    // On a node the placement comes from the node's matrix, which Render fetches at each draw.
    if (m_nodeAttached != 0) {
        return;
    }
    Engine::Vector3<float> anchor;
    switch (m_anchorKind) {
    case AnchorFoot:
        anchor = character->GetFootPosition();
        break;
    case AnchorBody:
        anchor = character->GetBodyPosition();
        break;
    case AnchorTop:
        anchor = character->GetTopPosition();
        break;
    case AnchorHead:
        anchor = character->GetHeadPosition();
        break;
    default:
        anchor = character->GetPosition();
        break;
    }
    // The y coordinate carries the character's height, from which the placement derives the depth.
    const Engine::Vector3<float> foot = character->GetPosition();
    // The anchor's own y is not used. With the character at z = 2 and an offset y of 0.5 the
    // stored y is 2.5, which UpdateTransform turns into a depth of 50.
    SetPosition(Engine::Vector3<float>(anchor.x + m_anchorOffset.x, foot.z + m_anchorOffset.y,
                                       anchor.z + m_anchorOffset.z));
}

bool SceneEffect::IsOnNode() const {
    return m_nodeAttached != 0 && m_character.Get() != nullptr;
}

// Rebuilds the matrix from identity, so repeated calls do not add up. Upright, mirror and position
// count only in the free placement, which also serves a node effect whose character is gone.
void SceneEffect::UpdateTransform() {
    Engine::Matrix4<float>& m = m_modelMatrix;
    m.MakeIdentity();
    m.Scale(1, m_scaleA, m_scaleB);
    m.Rotate(m_rotation, 1, 0, 0);
    SceneCharacter* character = m_nodeAttached != 0 ? m_character.Get() : nullptr;
    if (character != nullptr) {
        m *= NodeTurns();
        // The search only tells whether the node exists; the matrix itself comes from the
        // character's record by name.
        const bool found = FindAttachmentNode(*character) != nullptr;
        const Engine::Matrix4<float> node = character->GetNodeMatrix(m_nodeName);
        if (!found || m_billboard != 0) {
            // Without the node (or as a billboard) only the recorded position counts, not the orientation.
            m.m[12] += node.m[12] + m_nodeOffset.x;
            m.m[13] += node.m[13] + m_nodeOffset.y;
            m.m[14] += node.m[14] + m_nodeOffset.z;
        } else {
            // Here the offset goes in before the product, so it is combined with the node's matrix
            // instead of being added to the recorded position.
            m.m[12] += m_nodeOffset.x;
            m.m[13] += m_nodeOffset.y;
            m.m[14] += m_nodeOffset.z;
            m = m * node;
        }
        return;
    }
    if (m_upright != 0) {
        m *= UprightTurns();
    } else {
        m *= FlatTurn();
    }
    if (m_mirrored != 0) {
        m.Scale(-1, 1, 1);
    }
    m.m[12] += m_position.x;
    m.m[13] += kDepthPerHeight * m_position.y;
    m.m[14] += m_position.z;
}

// A file that gives no tree is also marked as loaded, so it is not requested again on every draw.
// The length is above 0 only when there is a tree, which makes the Animate call valid.
void SceneEffect::EnsureLoaded() {
    if (m_meshLoaded == 0) {
        m_meshTree = ResourceManager::GetInstance()->GetAnimation(m_fileName.c_str(), true);
        m_animationLength = m_meshTree ? m_meshTree->GetDuration() : 0.0f;
        if (m_animationLength > 0) {
            m_meshTree->Animate(true, true, 0);
        }
        m_meshLoaded = 1;
    }
    m_animationLoaded = 1;
}

// Runs inside Render, so the effect may only queue its removal here. Without a live scene there is
// nothing to leave.
void SceneEffect::OnAnimationEnd(int, bool) {
    if (m_removeAtEnd != 0 && m_scene.Get() != nullptr) {
        DeferedRemoveSelf();
    }
}

void SceneEffect::Render(Engine::MeshRenderContext& ctx) {
    if (m_hidden != 0) {
        return;
    }
    EnsureLoaded();
    // Held for the draw: the animation callbacks run inside it.
    const Engine::PointerTo<Engine::MeshNode> tree = m_meshTree;
    if (!tree) {
        return;
    }
    // The character may have moved or animated its node since the last draw, so the matrix is
    // built anew each time.
    if (IsOnNode()) {
        UpdateTransform();
    }
    AnimateFreeRunning(m_fixedFrame == -1);
    if (m_fixedFrame != -1) {
        tree->SetAnimationFrame(static_cast<uint32_t>(m_fixedFrame));
    }
    if (m_renderOnce != 0) {
        // The frame time acts as an angle in degrees: a time of 90 gives about 1.57 radians.
        m_rotation = static_cast<float>(m_frameTime) * kRenderOnceRadians;
        UpdateTransform();
    } else {
        UpdateAnimation(m_frameTime);
    }
    ApplyAnimation(m_modelMatrix);
    // The mirror's negative scale reverses the winding of the triangles, so the other side has to
    // be culled. Back-face culling is restored for whatever is drawn next.
    if (m_mirrored != 0) {
        glCullFace(GL_FRONT);
        tree->Render(ctx);
        glCullFace(GL_BACK);
    } else {
        tree->Render(ctx);
    }
    // One draw is enough in this mode; the effect then stays hidden until SetVisible shows it.
    if (m_renderOnce != 0) {
        m_hidden = 1;
    }
}

void SceneEffect::Load(Engine::Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordPlacement) {
            // x, y, z, mirrored, scale A, scale B, rotation
            unsigned char b[25];
            if (loader.ReadBytes(b, sizeof b)) {
                float position[3];
                std::memcpy(position, b, sizeof position);
                m_mirrored = b[12] != 0 ? 1 : 0;
                std::memcpy(&m_scaleA, b + 13, 4);
                std::memcpy(&m_scaleB, b + 17, 4);
                std::memcpy(&m_rotation, b + 21, 4);
                SetPosition(Engine::Vector3<float>(position[0], position[1], position[2]));
                UpdateTransform();
            }
        } else if (tag == kRecordFile) {
            std::string name;
            if (Engine::MeshRecordReading::ReadString(loader, name)) {
                const Engine::PointerTo<Engine::MeshPool> pool(ResourceManager::GetInstance()->GetMeshPool());
                LoadMesh(name.c_str(), pool);
            }
        }
        // Moves past whatever is left of the record, so unknown tags are passed over.
        loader.SkipChunk();
    }
}

} // namespace Game
