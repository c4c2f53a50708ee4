#pragma once

#include <string>
#include <string_view>

namespace Game {

// One messenger-platform user, as the platform SDK sends it (UTF-8, not converted).
struct OndriUserData {
    std::string userId;
    std::string nickname;
    std::string profileImageUrl;
    std::string friendNickname;
    std::string supportedDevice;
    // "true" when the user blocks messages.
    std::string messageBlocked;
    std::string hashedTalkUserId;
};

// The first entry of a messenger user list whose user id has exactly the bytes of `userId`; null without one.
template <class List> auto* FindOndriUserById(List& list, std::string_view userId) {
    decltype(&*list.begin()) found = nullptr;
    for (auto& entry : list) {
        if (entry.userId == userId) {
            found = &entry;
            break;
        }
    }
    return found;
}

} // namespace Game
