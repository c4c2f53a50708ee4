// What the view content fills read of the manager beyond its plain fields.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"
#include "engine/core/StringUtil.h"

#include <string_view>

namespace Game {

std::string GameManager::GetVersionText() {
    return GetAppVersionText();
}

int GameManager::GetMyGuildMarkIndex() const {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint32_t guildIndex = user != nullptr ? user->GetGuildIndex() : 0;
    // The stored record outlives a departure and is empty until the guild's first answer: it counts only
    // while it is the record of the guild the player belongs to.
    const GPPacketDataGuild& guild = GCGuildData::GetInstance().GetMyGuild();
    if (static_cast<int32_t>(guildIndex) < 1 || guild.GetGuildIndex() != guildIndex) {
        return -1;
    }
    return guild.GetMark();
}

int GameManager::GetHeroCardListMode() {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list = GetHeroCardVerticalScrollView();
    return list ? static_cast<int>(list->GetDetailDeckMode()) : 0;
}

int GameManager::CountPlatformFriendsInGame() {
    // A friend counts once for each platform the game holds a record of: 1, then 0. The records are keyed
    // by the id in one byte per character.
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    int count = 0;
    for (const OndriUserData& user : GetQuenmarFriends()) {
        const std::string id = Engine::UTF8ToNarrowString(user.userId);
        for (const char platform : {1, 0}) {
            if (store.Find(id.c_str(), platform) != nullptr) {
                ++count;
            }
        }
    }
    return count;
}

void GameManager::ResetViewContentFields() {
    m_friendInviteHidden = 0;
    m_combineResultHeroTemplateId = 0;
    m_skillPreviewPlaying = 0;
}

} // namespace Game
