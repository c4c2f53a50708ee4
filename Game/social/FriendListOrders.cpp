// Friend list orders: the two lists that take an order keep it until it is set again.
#include "Game/manager/GameManager.h"
#include "Game/social/Friend.h"

namespace Game {

namespace {

// The list node of each friend list tab 1..6.
constexpr const char* kFriendListTabNodes[Friend::kFriendListTabs] = {
    "friend_ondri",       "friend_ondri_invite",       "friend_game",
    "friend_game_accept", "friend_game_requestcancel", "friend_game_find"};

} // namespace

void Friend::SetFriendListSort(int tab, int kind, bool descending) {
    if (tab < 1 || tab > kFriendListTabs) {
        return;
    }
    // A list that is not on screen keeps its order; the next open starts from its own.
    if (!GameManager::GetInstance().FindUINode(kFriendListTabNodes[tab - 1])) {
        return;
    }
    listOrders[static_cast<size_t>(tab - 1)] = ListOrder{kind, static_cast<uint8_t>(descending ? 1 : 0)};
    RefreshFriendListView(tab, 1);
}

} // namespace Game
