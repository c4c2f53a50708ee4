// The message boxes of friend answers' result codes.
#include "Game/manager/GameManager.h"
#include "Game/social/Friend.h"
#include "engine/core/StringUtil.h"

#include <iterator>

namespace Game {

namespace {

// A row's place in the table is its code minus 101, so rows must stay in code order and a code
// without a box still needs a row of nulls.
struct FriendResultRow {
    const char* title;
    const char* message;
};

constexpr int kFriendResultFirst = 101;
// Codes 101..122; 118 opens no box.
constexpr FriendResultRow kFriendResultRows[] = {
    {"System", "err_msg_friend_DBLoadFail"},
    {"System", "err_msg_friend_WrongOndriUserID"},
    {"System", "err_msg_friend_ExistFriendList"},
    {"friend_add_fail_maxcount", "err_msg_friend_MaxFriendCount"},
    {"System", "err_msg_friend_MaxFriendCount_Dest"},
    {"System", "err_msg_friend_MaxRequestCount"},
    {"friend_request_fail", "err_msg_friend_MaxWaitingForAccept"},
    {"friend_request_fail", "err_msg_friend_NotExistAccountInfo"},
    {"System", "err_msg_friend_DBAddFail"},
    {"System", "err_msg_friend_NoResultSearchFriend"},
    {"System", "err_msg_friend_TakeFriendDelayTime"},
    {"friend_fame_fail_time", "err_msg_friend_SendHeartDelayTime"},
    {"System", "err_msg_friend_NotExistFriendReqList"},
    {"System", "err_msg_friend_DailyDeleteCountOver"},
    {"System", "err_msg_friend_NotExistFriendList"},
    {"search_fail", "err_msg_friend_CannotSearchMySelf"},
    {"System", "err_msg_friend_UsedTakeDailyHero"},
    {nullptr, nullptr},
    {"System", "err_msg_friend_NotExistDeckInfo"},
    {"System", "err_msg_friend_MaxFriendCountAccept"},
    {"System", "err_msg_friend_MaxFriendCountAccept"},
    {"System", "err_msg_friend_MaxSendDailyHeart"},
};
constexpr int kFriendResultCounterReset = 118;
constexpr uint32_t kFriendResultBoxId = 403;

} // namespace

// The code is recorded in lastResult and counted before any case is chosen, so 118 and unlisted
// codes count too.
void Friend::ShowResultMessage(int result) {
    lastResult = result;
    ++resultCount;
    // Leaves before the table is read, so the null texts in the row of 118 never reach the message
    // box.
    if (result == kFriendResultCounterReset) {
        helpCount = 0;
        return;
    }
    // Widened: a server's code may be any 32-bit value.
    const long long row = static_cast<long long>(result) - kFriendResultFirst;
    // The signed count keeps the range check signed, so a negative row compares as negative.
    const long long rows = static_cast<long long>(std::size(kFriendResultRows));
    // Code 104 gives row 3, the maximum friend count message; 100 gives -1 and 123 gives 22, both
    // outside the 22 rows.
    if (row >= 0 && row < rows) {
        GameManager::GetInstance().ShowMessageBox(kFriendResultBoxId, kFriendResultRows[row].title,
                                                  kFriendResultRows[row].message);
        return;
    }
    // A code outside the table still opens a box, with the number itself as its message.
    GameManager::GetInstance().ShowMessageBox(kFriendResultBoxId, "System", Engine::IntToString(result, 0));
}

} // namespace Game
