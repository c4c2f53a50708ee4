// What the view content fills read of the manager beyond its plain fields.
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"

#include <set>
#include <string_view>

namespace Game {

std::string GameManager::GetVersionText() {
    return GetAppVersionText();
}

int GameManager::GetHeroCardListMode() {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list = GetHeroCardVerticalScrollView();
    return list ? list->replaceableMode : 0;
}

int GameManager::CountPlatformFriendsInGame() {
    std::set<std::string_view> inGame;
    for (const auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        inGame.insert(record.GetName());
    }
    int count = 0;
    for (const OndriUserData& user : GetQuenmarFriends()) {
        if (!user.userId.empty() && inGame.count(user.userId) != 0) {
            ++count;
        }
    }
    return count;
}

void GameManager::ResetViewContentFields() {
    m_friendInviteHidden = 0;
    m_eventBuffActive = 0;
    m_combineResultHeroTemplateId = 0;
    m_skillPreviewPlaying = 0;
    m_myGuildMarkIndex = -1;
}

} // namespace Game
