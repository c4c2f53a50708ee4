/*
 * Gives triggers free functions to open, close, show and refill UI layouts, and to play effects in
 * a scene view. The calls that open or close a layout fetch the current scene from the game
 * manager each time and do nothing without one. Variants that take an id first turn it into a path
 * through group 0 of the name table. Calls that take a node name share one search from the scene's
 * UI root, and the file-into-node variants all end in SetUIFileToGivenNode.
 */
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/ViewRefreshCount.h"

#include "Game/manager/GameManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"

namespace Game {

namespace Action {

Engine::PointerTo<UINode> OpenUIFileById(uint32_t id, bool fullScreen) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    return scene != nullptr ? scene->OpenUIById(id, fullScreen, false) : Engine::PointerTo<UINode>();
}

Engine::PointerTo<UINode> OpenUIFileByIdNoBack(uint32_t id, bool fullScreen, bool stayOnTop) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr) {
        return {};
    }
    Engine::PointerTo<UINode> node = scene->OpenUIById(id, fullScreen, stayOnTop);
    // The flag belongs to the opened root, so it can only be set after opening; when nothing
    // opened, the empty pointer is returned as it is.
    if (UINode* root = node.Get()) {
        root->SetFlag(UINode::kFlagNoBack, true);
    }
    return node;
}

Engine::PointerTo<UINode> OpenUIFile(const std::string& path, bool fullScreen) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    return scene != nullptr ? scene->OpenUI(path.c_str(), fullScreen, false) : Engine::PointerTo<UINode>();
}

Engine::PointerTo<SceneEffect> PlaySceneViewEffect(const Engine::PointerTo<UISceneView>& view,
                                                   const char* name, const Engine::Vector3<float>& position,
                                                   bool mirrored, bool loop, bool removeAtEnd, bool depthTest,
                                                   float scale) {
    UISceneView* target = view.Get();
    if (target == nullptr || name == nullptr) {
        return {};
    }
    return target->PlayEffect(name, position, mirrored, loop, removeAtEnd, depthTest, scale);
}

Engine::PointerTo<SceneEffect> PlaySceneViewEffectById(const Engine::PointerTo<UISceneView>& view,
                                                       uint32_t id, const Engine::Vector3<float>& position,
                                                       bool mirrored, bool loop, bool removeAtEnd,
                                                       bool depthTest, float scale) {
    const std::string name = GameDataNameTable::GetInstance().GetName(0, id);
    // An id that gives an empty name plays nothing, and the view is not asked at all.
    if (name.empty()) {
        return {};
    }
    return PlaySceneViewEffect(view, name.c_str(), position, mirrored, loop, removeAtEnd, depthTest, scale);
}

void CloseUIFile(const Engine::PointerTo<UINode>& node) {
    if (Scene* scene = GameManager::GetInstance().GetScene().Get()) {
        scene->CloseUI(node);
    }
}

Engine::PointerTo<UINode> OpenUIFileByIdWithSuffix(uint32_t id, const std::string& suffix, bool fullScreen) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr) {
        return {};
    }
    // The suffix has to be joined to the looked-up name first, so this opens by path and not
    // through OpenUIById.
    const std::string path = GameDataNameTable::GetInstance().GetName(0, id) + suffix;
    return scene->OpenUI(path.c_str(), fullScreen, false);
}

namespace {

// The first node of the name under the UI root, topmost layout first.
Engine::PointerTo<UINode> FindTopmostNode(const std::string& name) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNode(name, true) : Engine::PointerTo<UINode>();
}

} // namespace

void CloseUIFileById(uint32_t id) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr) {
        return;
    }
    // An open layout is found by its node name, which is expected to equal the path in the name
    // table. If no such node is open, nothing is closed.
    if (Engine::PointerTo<UINode> node = FindTopmostNode(GameDataNameTable::GetInstance().GetName(0, id))) {
        scene->CloseUI(node);
    }
}

void SetNodeVisible(const std::string& name, bool visible) {
    Engine::PointerTo<UINode> node = FindTopmostNode(name);
    // Compares hidden with the wanted hidden state. For visible = true, a shown node gives false
    // == false and returns, while a hidden one gives true == false and goes on.
    if (!node || node->HasFlag(UINode::kFlagHidden) == !visible) {
        return;
    }
    node->SetFlag(UINode::kFlagHidden, !visible);
    // The argument is the new hidden state, the opposite of `visible`, and is sent after the flag
    // has changed.
    node->NotifyVisibilityChanged(!visible);
}

void SetUIFileToGivenNode(const std::string& path, const Engine::PointerTo<UINode>& node) {
    if (!node) {
        return;
    }
    Engine::PointerTo<UIFileReference> reference;
    reference.Create();
    reference->SetFileName(path.c_str());
    node->SetFileReference(reference);
    // The root is asked for only once the reference has its file name and hangs on the node. A
    // reference without a root stays attached, but there is nothing to fill or fit.
    if (UINode* included = reference->GetRootNode().Get()) {
        included->UpdateViewContents();
        included->FitToScreen(GameManager::GetInstance().GetUIScreenRect());
    }
}

void SetUIFileToNode(const std::string& path, const std::string& nodeName) {
    SetUIFileToGivenNode(path, FindTopmostNode(nodeName));
}

void SetUIFileToNodeById(uint32_t id, const std::string& nodeName) {
    SetUIFileToNode(GameDataNameTable::GetInstance().GetName(0, id), nodeName);
}

void SetUIFileToGivenNodeById(uint32_t id, const Engine::PointerTo<UINode>& node) {
    SetUIFileToGivenNode(GameDataNameTable::GetInstance().GetName(0, id), node);
}

void CloseTopUIFile() {
    if (Scene* scene = GameManager::GetInstance().GetScene().Get()) {
        scene->CloseTopUI();
    }
}

void UpdateUIViewContents(bool topOnly) {
    GameManager::GetInstance().UpdateUIViewContents(topOnly);
}

void ExitSkillPreview() {
    // The hero id is cleared before the packets are posted, so the preview is already over when
    // they are taken from the queue. Packet 3560 goes in ahead of 391.
    GameManager::GetInstance().SetSkillPreviewHeroId(0);
    PostLocalPacket3560();
    PostLocalPacket391();
}

void GoToVillage() {
    PostLocalPacket391();
}

} // namespace Action

namespace {
// Refreshes run on the main thread only.
uint64_t g_uiViewContentRefreshes = 0;
} // namespace

void RefreshUIViewContents(bool topOnly) {
    // Counts calls, not refilled views: the number rises even when no view is open.
    // Action::UpdateUIViewContents forwards to the same manager call without counting.
    ++g_uiViewContentRefreshes;
    GameManager::GetInstance().UpdateUIViewContents(topOnly);
}

// Two readings that differ tell that RefreshUIViewContents ran in between. The counter is a plain
// integer without locking, so read it on the main thread too.
uint64_t GetUIViewContentRefreshCount() {
    return g_uiViewContentRefreshes;
}

} // namespace Game
