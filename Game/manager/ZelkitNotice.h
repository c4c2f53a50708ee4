#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// The platform's notices, one list owned by the game manager.
struct ZelkitNotice {
    struct Notice {
        // Decimal; the notice screen shows the notices whose id is noticeCategory.
        std::string noticeId;
        std::string title;
        std::string content;
    };

    void ClearNotice() { notices.clear(); }

    uint32_t value = 0;
    std::string kind = "1";
    uint8_t flag1 = 1;
    uint8_t flag2 = 1;
    // Set once the after-login notices were shown.
    uint8_t afterLoginNoticesShown = 0;
    std::vector<Notice> notices;
    // The notice screen's tabs choose 2 or 244.
    int32_t noticeCategory = 2;
};

} // namespace Game
