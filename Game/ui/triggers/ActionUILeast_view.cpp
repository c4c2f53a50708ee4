/*
 * Loads a layout file into a named node of the current scene's UI, by path or by an id that the
 * name table turns into one. The included layout is filled and then fitted to the scene's UI
 * rectangle.
 */
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

namespace Game::Action {

void SetUIFileToNode(const std::string& path, const std::string& nodeName) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr || !scene->GetUIRoot()) {
        return;
    }
    Engine::PointerTo<UINode> node = scene->GetUIRoot()->FindNode(nodeName, true);
    if (!node) {
        return;
    }
    Engine::PointerTo<UIFileReference> reference;
    reference.Create();
    reference->SetFileName(path.c_str());
    node->SetFileReference(reference);
    // The root comes from the reference, so the file name must be set before this point.
    Engine::PointerTo<UINode> included = reference->GetRootNode();
    if (included) {
        included->UpdateViewContents();
        included->FitToScreen(scene->GetUIRect());
    }
}

void SetUIFileToNodeById(uint32_t id, const std::string& nodeName) {
    SetUIFileToNode(GameDataNameTable::GetInstance().GetName(0, id), nodeName);
}

} // namespace Game::Action
