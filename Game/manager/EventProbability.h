#pragma once

#include <cstdint>
#include <vector>

namespace Game {

// A date-time of an event: year, month, day, hour, minute, second.
struct tagSMALLDATETIME {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
};

// One running probability event. It holds its grade or stage values and its times by value, so a copy
// stands alone; an event without values lists none.
struct stEventProbability {
    // 1 enchant, 2 enchant point, 3 gold drop, 4 hero drop; others are not shown.
    int32_t type = 0;
    float rate = 0.0f;
    // Kinds 1 and 2: enchant grades; kinds 3 and 4: stage numbers. A 0 ends the list.
    std::vector<int32_t> values;
    tagSMALLDATETIME beginTime;
    tagSMALLDATETIME endTime;
};

} // namespace Game
