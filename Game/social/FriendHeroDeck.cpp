#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/social/Friend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

void Friend::FillFriendHeroDeck(int deck) {
    heroDeckFilled = deck;
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    Engine::PointerTo<UINode> node =
        root != nullptr ? root->FindNode("friend_hero_deck_list", true) : Engine::PointerTo<UINode>();
    if (auto* list =
            node ? dynamic_cast<UIHeroCardVerticalScrollViewFriend*>(node->GetView().Get()) : nullptr) {
        list->FillFriendHeroes();
    }
}

} // namespace Game
