#pragma once

#include "Game/manager/GameManager.h"
#include "engine/ui/ViewFactory.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

// Mounts a list view the way a screen holds it: a node `screenName` under the scene's UI root holding the
// list's node `listName` (10 × 6 at (-5, 3), scrolling vertically, its rows read from `rowFile`), then loads
// the view. `rowTemplate` gets the loaded row layout, the floor's copy source. Null without a scene or when
// the factory makes another class.
template <class View>
View* MountListView(Engine::PointerTo<Game::UINode>& screen, Engine::PointerTo<Game::UINode>& listNode,
                    Engine::PointerTo<Game::UINode>& rowTemplate, const char* screenName,
                    const char* listName, const char* rowFile) {
    Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
    if (!scene || !scene->GetUIRoot()) {
        return nullptr;
    }
    screen.Create()->SetName(screenName);
    listNode.Create()->SetName(listName);
    listNode->SetRect(Game::UIRect(-5, 3, 10, 6));
    listNode->AttachView(Game::ViewFactory::GetInstance().CreateView(View::kLayoutTypeName),
                         View::kLayoutTypeName);
    listNode->SetFlags(Game::UINode::kFlagScrollY);
    Engine::PointerTo<Game::UIFileReference> reference;
    reference.Create()->SetFileName(rowFile);
    listNode->SetFileReference(reference);
    screen->AddChild(listNode, true);
    scene->GetUIRoot()->AddChild(screen, true);
    View* list = dynamic_cast<View*>(listNode->GetView().Get());
    if (list != nullptr) {
        list->OnUINodeLoaded();
        if (list->GetItemTemplate()) {
            rowTemplate = list->GetItemTemplate()->GetRootNode();
        }
    }
    return list;
}
