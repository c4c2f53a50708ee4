// The boast list's own row: the player's messenger and game names, floor and picture.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/TowerBoast.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

namespace Game {

// Messenger name and picture come from the platform user, game name and floor from the logged-in
// user. Each node is looked up on its own, so a layout lacking one still gets the others filled.
void TowerBoast::FillMyRecord(UIView* view) {
    const Engine::PointerTo<UINode> card =
        view != nullptr ? Engine::PointerTo<UINode>(view->GetOwner()) : Engine::PointerTo<UINode>();
    if (!card) {
        return;
    }
    const OndriUserData& own = GameManager::GetInstance().GetPlatformUser();
    if (const Engine::PointerTo<UINode> nickname = ManagerViews::Find(card, "ondri_nickname")) {
        nickname->SetText(Engine::UTF8ToU32String(own.nickname));
    }
    // The card has the same boast button as a friend's row, and the player has no use for it on
    // their own entry.
    ManagerViews::Show(ManagerViews::Find(card, "btn_friend_boast"), false);
    // Without a logged-in user the game name and floor keep what the layout holds, while the
    // messenger parts are still filled. A user without a tower record shows -1 here.
    if (const GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        if (const Engine::PointerTo<UINode> name = ManagerViews::Find(card, "game_nickname")) {
            name->SetText(Engine::UTF8ToU32String(user->GetName()));
        }
        if (const Engine::PointerTo<UINode> floor = ManagerViews::Find(card, "txt_floor")) {
            floor->SetText(Engine::IntToU32String(TowerBoast::ShownFloor(*user), 0));
        }
    }
    if (const Engine::PointerTo<UINode> icon = ManagerViews::Find(card, "game_profile_icon")) {
        if (auto* profile = ManagerViews::ViewOf<UIOndriProfileIcon>(icon)) {
            profile->SetImageURL(own.profileImageUrl.c_str(), own.userId.c_str());
        }
    }
}

} // namespace Game
