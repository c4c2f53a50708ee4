#pragma once

// Node helpers of the game manager's view fills: lookups under the scene's UI root (the most recently
// opened layout first), showing and hiding, and texts from the UI table.

#include "Game/manager/GameManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game::ManagerViews {

using NodeRef = Engine::PointerTo<UINode>;

// The current scene's UI root; empty without a scene or root.
inline NodeRef SceneRoot() {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    return scene ? scene->GetUIRoot() : NodeRef();
}

inline NodeRef Find(const NodeRef& under, const std::string& name) {
    return under ? under->FindNode(name, true) : NodeRef();
}

inline void Show(const NodeRef& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

inline void SetTextAscii(const NodeRef& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::StringToU32String(text));
    }
}

// The UI table's text of the key (the key itself when the table lacks it).
inline UIString UIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : Engine::StringToU32String(key);
}

template <class View> View* ViewOf(const NodeRef& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

} // namespace Game::ManagerViews
