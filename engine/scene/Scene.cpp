// The scene's members, UI screens and frame; its files are read in SceneFile.cpp and drawn in
// SceneRender.cpp.
#include "engine/scene/Scene.h"

#include "engine/render/Camera.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLTexture.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SpriteNode.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIHost.h"
#include "engine/ui/UINode.h"
#include "platform/log/Log.h"

#include <cstdint>

namespace Game {

namespace {

constexpr const char* kTag = "Scene";

// Walking up from a node, a chain longer than this is taken for a damaged tree.
constexpr int kMaxUIDepth = 4096;

// The list keeps its own handle to the member, and the node's index goes into the caller's handle,
// where RemoveMember needs it later. An empty handle is ignored.
template <class T> void AddMember(Engine::ListOf<Engine::PointerTo<T>>& list, Engine::IndexTo<T>& member) {
    if (!member) {
        return;
    }
    member.index = list.InsertTail(member);
}

// Destroys the member; its node is unlinked only while it still holds this member, so a stale index never
// takes another member's node.
template <class T> void RemoveMember(Engine::ListOf<Engine::PointerTo<T>>& list, Engine::IndexTo<T>& member) {
    // Decided before Destroy, while the handle's header can still be compared with the node's. The
    // range and free checks come before Item, so a node is only read when the index names one in
    // use.
    const int index = member.index;
    const bool linked = member.GetHeader() != nullptr && index > 0 &&
                        static_cast<uint32_t>(index) < list.capacity && !list.IsFree(index) &&
                        list.Item(index).GetHeader() == member.GetHeader();
    member.Destroy();
    if (linked) {
        list.UnLink(index);
        list.FreeItem(index);
    }
    // Index 0 means no node, so removing through the same handle again unlinks nothing.
    member.index = 0;
}

// Calls f on every member from the head. A member's own update may add members (the list may grow under
// the walk); the walk goes on from a node only while that node still holds the member it held.
template <class T, class F> void ForEachMember(Engine::ListOf<Engine::PointerTo<T>>& list, F&& f) {
    for (int index = list.head; index != 0;) {
        // A handle of its own, not a reference into the list: the list may grow during f, and the
        // header is compared afterwards.
        Engine::PointerTo<T> member = list.Item(index);
        if (T* object = member.Get()) {
            f(*object);
        }
        // Once the node is free or holds another member, its next link can no longer be followed.
        // The walk ends there, and the members behind it miss this round.
        if (list.IsFree(index) || list.Item(index).GetHeader() != member.GetHeader()) {
            Platform::Log(Platform::LogLevel::Warning, kTag, "a member left the scene during its own update");
            return;
        }
        // Read only after f has run, so a member appended during the walk is still visited in the
        // same walk.
        index = list.Next(index);
    }
}

} // namespace

Scene::Scene() {
    ComputeUIRect();
}

Scene::~Scene() {
    ReleasePrograms();
    // Destroyed rather than released, which also ends an effect that holds itself through its own
    // animation callback. The list is taken first, so nothing done meanwhile meets a half-emptied list.
    EffectList effects;
    effects.Swap(m_effects);
    for (Engine::PointerTo<SceneEffect>& effect : effects) {
        effect.Destroy();
    }
    // Characters too: a battle character and its model's callbacks hold each other.
    CharacterList characters;
    characters.Swap(m_characters);
    for (Engine::PointerTo<SceneCharacter>& character : characters) {
        character.Destroy();
    }
}

// Centres the UI rectangle on the origin with y up: a screen 1600 wide and 900 high gives left
// -800, top 450. The aspect comes from the host, or the default without one, and not from
// m_aspect.
void Scene::ComputeUIRect() {
    const SceneHost* host = SceneHost::GetHost();
    const float aspect = host != nullptr ? host->GetViewAspect() : SceneHost::kDefaultViewAspect;
    const float width = UIHost::GetUIScreenWidth(aspect);
    const float height = UIHost::GetUIScreenHeight();
    m_uiRect = UIRect(-width / 2, height / 2, width, height);
}

void Scene::ResetCamera() {
    m_camera.Create();
    m_camera->ResetWithOrientation(Engine::Vector3<float>(0, 0, 1), Engine::Vector3<float>(0, 1, 0));
}

// UI.

Engine::PointerTo<UINode> Scene::OpenUI(const char* path, bool fullScreen, bool stayOnTop) {
    UINode* root = m_uiRoot.Get();
    if (root == nullptr) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "no UI root to open %s on",
                      path != nullptr ? path : "");
        return {};
    }
    // A null path is treated as an empty file name; the screen is still created.
    const char* name = path != nullptr ? path : "";
    Engine::PointerTo<UINode> node;
    node.Create();
    node->Initialize();
    Engine::PointerTo<UIFileReference> reference;
    reference.Create();
    reference->SetFileName(name);
    node->SetFileReference(reference);
    // Set before AddChild, so the flag is already in place when the root takes the node in. The
    // other flags follow once the contents are there.
    node->SetFlag(UINode::kFlagStayOnTop, stayOnTop);
    root->AddChild(node, true);
    node->UpdateViewContents();
    // Fitted after UpdateViewContents, so that the contents brought in from the file reference are
    // fitted too.
    node->FitToScreen(m_uiRect);
    node->SetFlag(UINode::kFlagCovering, fullScreen);
    node->SetFlag(UINode::kFlagContent, true);
    node->SetFlag(UINode::kFlagLayoutRoot, true);
    // Checked only after the contents are updated, so a name the node has by then is kept and the
    // path serves as the fallback.
    if (node->GetName().empty()) {
        node->SetName(name);
    }
    return node;
}

Engine::PointerTo<UINode> Scene::OpenUIById(uint32_t id, bool fullScreen, bool stayOnTop) {
    const std::string name = GameDataNameTable::GetInstance().GetName(0, id);
    // The longest name accepted has kNameBufferSize - 1 characters, leaving room for a terminator.
    if (name.size() >= kNameBufferSize) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "layout name of id %u is too long", id);
        return {};
    }
    return OpenUI(name.c_str(), fullScreen, stayOnTop);
}

void Scene::CloseUI(const Engine::WeakPointerTo<UINode>& node) {
    CloseUI(Engine::PointerTo<UINode>(node));
}

// Closes the whole screen that the node belongs to. The climb stops at the ancestor directly below
// the root: for root, screen, panel, button, passing the button closes the screen. Passing the
// root itself, or a node from a detached tree, matches no child of the root and changes nothing.
void Scene::CloseUI(const Engine::PointerTo<UINode>& node) {
    if (!node) {
        return;
    }
    UINode* root = m_uiRoot.Get();
    Engine::PointerTo<UINode> top = node;
    // The bound ends the climb if parent links form a loop; the node reached then is closed only
    // if it is a child of the root.
    for (int depth = 0; depth < kMaxUIDepth; ++depth) {
        Engine::PointerTo<UINode> parent(top->GetParent());
        if (!parent || parent.Get() == root) {
            break;
        }
        top = parent;
    }
    if (root == nullptr) {
        return;
    }
    UINode::ChildList& children = root->GetChildren();
    for (int index = children.head; index != 0; index = children.Next(index)) {
        if (children.Item(index).GetHeader() != top.GetHeader()) {
            continue;
        }
        // Notified while still linked, so code reacting to the unload finds the screen in the
        // tree. The local handle top keeps hold of it through the call.
        top->NotifyUnloaded();
        // The unload may have closed screens itself; the node is looked up again before it is unlinked.
        for (int again = children.head; again != 0; again = children.Next(again)) {
            if (children.Item(again).GetHeader() == top.GetHeader()) {
                // The parent link is cleared along with the list node, so the closed screen no
                // longer points back at the root. If the unload already removed it, this search
                // finds nothing and the step is skipped.
                top->SetParent(Engine::WeakPointerTo<UINode>());
                children.UnLink(again);
                children.FreeItem(again);
                break;
            }
        }
        // The outer walk must not go on: its index may name a node that was just freed.
        return;
    }
}

void Scene::CloseTopUI() {
    if (UINode* root = m_uiRoot.Get()) {
        const UINode::ChildList& children = root->GetChildren();
        // The last child counts as the topmost screen; a tail of 0 means that no screen is open.
        if (children.tail != 0) {
            CloseUI(Engine::WeakPointerTo<UINode>(children.Item(children.tail)));
        }
    }
}

void Scene::SetUIHidden(bool hidden) {
    if (UINode* root = m_uiRoot.Get()) {
        // Flags the screens, not the root, so a screen opened afterwards is not hidden by an
        // earlier call.
        for (Engine::PointerTo<UINode>& child : root->GetChildren()) {
            if (UINode* object = child.Get()) {
                object->SetFlag(UINode::kFlagHidden, hidden);
            }
        }
    }
}

// Refreshes the whole tree, or with topOnly just the last child. Without a root or without screens
// nothing happens.
void Scene::UpdateUIContents(bool topOnly) {
    UINode* root = m_uiRoot.Get();
    if (root == nullptr) {
        return;
    }
    if (!topOnly) {
        root->RefreshContents();
        return;
    }
    const UINode::ChildList& children = root->GetChildren();
    if (children.tail != 0) {
        Engine::PointerTo<UINode> top = children.Item(children.tail);
        if (top) {
            top->RefreshContents();
        }
    }
}

// Returns an index into the root's child list, not a position counted from its start; 0 means that
// no screen covers the view. Searching from the tail finds the topmost one first.
int Scene::FindTopFullScreenUI() const {
    const UINode* root = m_uiRoot.Get();
    if (root == nullptr) {
        return 0;
    }
    const UINode::ChildList& children = root->GetChildren();
    for (int index = children.tail; index != 0; index = children.Previous(index)) {
        const UINode* child = children.Item(index).Get();
        if (child != nullptr && child->HasFlag(UINode::kFlagCovering)) {
            return index;
        }
    }
    return 0;
}

bool Scene::DispatchMouseInput(const GameMouseInput& input) {
    // The local handle holds the root during the call, so a handler that replaces m_uiRoot does
    // not pull the tree away beneath itself. Without a root the input is reported as unhandled.
    Engine::PointerTo<UINode> root = m_uiRoot;
    return root ? root->OnMouseInput(input) : false;
}

bool Scene::DispatchKeyInput(const UIKeyInput& input) {
    Engine::PointerTo<UINode> root = m_uiRoot;
    return root ? root->OnKeyInput(input) : false;
}

// Frame.

void Scene::Update(double frameTime, double totalTime) {
    // Meshes advance first, then the background, then the UI, so UI code that looks at the scene
    // sees this frame's state. The local handles below serve the same purpose as in the input
    // dispatch.
    ForEachMember(m_objects, [&](SceneObject& object) { object.AdvanceTime(frameTime); });
    ForEachMember(m_characters, [&](SceneCharacter& character) { character.AdvanceTime(frameTime); });
    ForEachMember(m_effects, [&](SceneEffect& effect) { effect.Update(frameTime); });
    if (Engine::PointerTo<SpriteNode> background = m_background) {
        background->Update(frameTime, totalTime);
    }
    if (Engine::PointerTo<UINode> root = m_uiRoot) {
        root->Update(frameTime, totalTime);
    }
}

void Scene::SetViewportSize(int width, int height) {
    // Negative sizes count as 0, which also avoids a huge value from the unsigned conversion.
    const uint32_t w = width > 0 ? static_cast<uint32_t>(width) : 0;
    const uint32_t h = height > 0 ? static_cast<uint32_t>(height) : 0;
    if (w != m_viewportWidth || h != m_viewportHeight) {
        m_viewportWidth = w;
        m_viewportHeight = h;
        // A surface without area has no aspect; the last one stays.
        if (w > 0 && h > 0) {
            // For example, 1920 by 1080 gives about 1.78. The camera is only touched when the size
            // has changed.
            m_aspect = static_cast<float>(w) / static_cast<float>(h);
            if (Engine::Camera* camera = m_camera.Get()) {
                camera->SetAspect(true, true, m_aspect);
            }
        }
    }
    m_uiContext.viewportWidth = w;
    m_uiContext.viewportHeight = h;
    // Done even for an unchanged size, because the host's aspect may have changed on its own. The
    // root is fitted to the new rectangle before OnResize runs, and OnResize gets the sizes as
    // passed in, not the clamped ones.
    ComputeUIRect();
    if (UINode* root = m_uiRoot.Get()) {
        root->FitToScreen(m_uiRect);
        root->OnResize(width, height);
    }
}

void Scene::Resize(int width, int height) {
    SetViewportSize(width, height);
    if (UINode* root = m_uiRoot.Get()) {
        // Updating the contents can bring in nodes that the fit inside SetViewportSize did not
        // cover, so the root is fitted a second time.
        root->UpdateViewContents();
        root->FitToScreen(m_uiRect);
    }
}

void Scene::InvalidateGLResources() {
    ForEachMember(m_objects, [](SceneObject& object) { object.InvalidateGLResources(); });
    ForEachMember(m_characters, [](SceneCharacter& character) { character.InvalidateGLResources(); });
    ForEachMember(m_effects, [](SceneEffect& effect) { effect.InvalidateGLResources(); });
    if (UINode* root = m_uiRoot.Get()) {
        root->InvalidateGLResources();
    }
    if (SpriteNode* background = m_background.Get()) {
        background->InvalidateGLResources();
    }
    for (Engine::PointerTo<Engine::GLProgram>* program : {&m_spriteProgram, &m_uiProgram}) {
        if (Engine::GLProgram* object = program->Get()) {
            // Invalidate must come before Release, since afterwards the handle no longer leads to
            // the program. The default texture below follows the same order.
            object->Invalidate();
        }
        program->Release();
    }
    if (Engine::GLTexture* texture = m_defaultTexture.Get()) {
        texture->Invalidate();
    }
    m_defaultTexture.Release();
    // Both render contexts hold their own handles to a default texture; they are dropped as well,
    // so that neither goes on using the invalidated one.
    m_spriteContext.defaultTexture.Release();
    m_uiContext.defaultTexture.Release();
}

// Members.

void Scene::AddCharacter(Engine::IndexTo<SceneCharacter>& character) {
    AddMember(m_characters, character);
}

void Scene::RemoveCharacter(Engine::IndexTo<SceneCharacter>& character) {
    RemoveMember(m_characters, character);
}

void Scene::AddObject(Engine::IndexTo<SceneObject>& object) {
    AddMember(m_objects, object);
}

// Does the work of AddMember and also gives the effect a weak link to the scene and its node
// index. The link is weak so that scene and effect do not keep each other alive.
void Scene::AddEffect(Engine::IndexTo<SceneEffect>& effect) {
    if (!effect) {
        return;
    }
    const int index = m_effects.InsertTail(effect);
    effect.index = index;
    effect->SetScene(Engine::WeakPointerTo<Scene>(this), index);
}

void Scene::RemoveEffect(Engine::IndexTo<SceneEffect>& effect) {
    RemoveMember(m_effects, effect);
}

Engine::IndexTo<SceneEffect> Scene::CreateEffect(const char* fileName, const Engine::Vector3<float>& position,
                                                 float scaleA, float scaleB, float rotation, bool mirrored,
                                                 bool loop, bool removeAtEnd, bool earlyPass) {
    Engine::IndexTo<SceneEffect> result;
    result.Create();
    Engine::PointerTo<Engine::MeshPool> pool;
    if (ResourceManager* manager = ResourceManager::GetInstance().Get()) {
        pool = Engine::PointerTo<Engine::MeshPool>(manager->GetMeshPool());
    }
    // A null file name is loaded as an empty one, and without a resource manager the pool handle
    // stays empty.
    result->LoadMesh(fileName != nullptr ? fileName : "", pool);
    result->SetPosition(position);
    result->SetScale(scaleA, scaleB);
    result->SetRotation(rotation);
    result->SetFlipped(mirrored);
    result->SetEarlyPass(earlyPass);
    // Added before Play, so the effect already knows its scene and index when playback starts,
    // which matters for one that is to be removed at its end.
    AddEffect(result);
    result->Play(loop, removeAtEnd);
    return result;
}

Engine::IndexTo<SceneEffect> Scene::CreateEffectById(uint32_t id, const Engine::Vector3<float>& position,
                                                     float scaleA, float scaleB, float rotation,
                                                     bool mirrored, bool loop, bool removeAtEnd,
                                                     bool earlyPass) {
    const std::string name = GameDataNameTable::GetInstance().GetName(0, id);
    return CreateEffect(name.c_str(), position, scaleA, scaleB, rotation, mirrored, loop, removeAtEnd,
                        earlyPass);
}

// Searches from the head, so of several effects with the same name the one nearest the head is
// returned. The result carries the node index and can be passed to RemoveEffect; a miss gives an
// empty handle with index 0.
Engine::IndexTo<SceneEffect> Scene::FindEffect(const std::string& name) const {
    for (int index = m_effects.head; index != 0; index = m_effects.Next(index)) {
        const Engine::PointerTo<SceneEffect>& effect = m_effects.Item(index);
        if (effect && effect->GetName() == name) {
            return Engine::IndexTo<SceneEffect>(effect, index);
        }
    }
    return Engine::IndexTo<SceneEffect>(Engine::PointerTo<SceneEffect>(), 0);
}

void Scene::GetBackgroundBounds(int order, float& left, float& right, float& top, float& bottom) {
    SpriteNode* background = m_background.Get();
    // Without a background the area is 2000 by 2000 around the origin, with top above bottom
    // because y points up.
    if (background == nullptr) {
        left = -1000;
        right = 1000;
        top = 1000;
        bottom = -1000;
        return;
    }
    // Cleared first, so the background never starts from whatever the caller left in the
    // variables.
    left = right = top = bottom = 0;
    background->GetBounds(order, left, right, top, bottom);
}

// Takes the bounds of order 0 and, unless keepVertical is set, replaces top and bottom. With no
// background, keepVertical false and the values 300 and -200, the result is left -1000, right
// 1000, top 300, bottom -200.
void Scene::GetBackgroundLimits(float& left, float& right, float& top, float& bottom, bool keepVertical,
                                float topValue, float bottomValue) {
    GetBackgroundBounds(0, left, right, top, bottom);
    if (!keepVertical) {
        top = topValue;
        bottom = bottomValue;
    }
}

} // namespace Game
