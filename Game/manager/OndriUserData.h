#pragma once

#include <string>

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

} // namespace Game
