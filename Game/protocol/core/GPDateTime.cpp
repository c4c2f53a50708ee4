/*
 * Breaks a time value into local calendar parts and writes them into the record as u16 fields.
 */
#include "Game/protocol/core/GPDateTime.h"

bool GPDateTime::SetLocalTime(std::time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) {
        return false;
    }
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    Set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return true;
}

void GPDateTime::Set(int year, int month, int day, int hour, int minute, int second) {
    // Clears the last four bytes too, which no line below writes.
    Reset();
    PutU16(0, static_cast<uint32_t>(year));
    PutU16(2, static_cast<uint32_t>(month));
    PutU16(4, static_cast<uint32_t>(day));
    PutU16(6, static_cast<uint32_t>(hour));
    PutU16(8, static_cast<uint32_t>(minute));
    PutU16(10, static_cast<uint32_t>(second));
}
