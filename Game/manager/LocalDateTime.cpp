/*
 * Stamps a record with the local time and compares times with a date that may be given in part.
 * CompareNowWithDate only takes a fresh stamp; CompareDateTimeWithDate holds the rules for both.
 */
#include "Game/manager/LocalDateTime.h"

namespace Game {

bool GetLocalDateTime(GPDateTime* record) {
    if (record == nullptr) {
        return false;
    }
    record->Reset();
    return record->SetNow();
}

bool CompareNowWithDate(int year, int month, int day, int hour, int minute, int second, bool after) {
    GPDateTime now;
    GetLocalDateTime(&now);
    return CompareDateTimeWithDate(now, year, month, day, hour, minute, second, after);
}

bool CompareDateTimeWithDate(const GPDateTime& now, int year, int month, int day, int hour, int minute,
                             int second, bool after) {
    const int present[] = {static_cast<int>(now.GetYear()),   static_cast<int>(now.GetMonth()),
                           static_cast<int>(now.GetDay()),    static_cast<int>(now.GetHour()),
                           static_cast<int>(now.GetMinute()), static_cast<int>(now.GetSecond())};
    const int given[] = {year, month, day, hour, minute, second};
    for (int field = 0; field < 6; ++field) {
        if (given[field] == 0 || present[field] == given[field]) {
            continue;
        }
        // The first field that differs decides and later ones are not read: the 10th of May 2024
        // against 2024, 0, 9 skips the month, and 10 > 9 returns `after`.
        return present[field] > given[field] ? after : !after;
    }
    return false;
}

} // namespace Game
