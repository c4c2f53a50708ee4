#pragma once

#include <cstdint>
#include <ctime>

#include "Game/protocol/core/GPRecordBytes.h"

// The client's local date and time as 16 bytes: year, month 1..12, day, hour, minute, second (u16 each),
// then four zero bytes. The same 16 bytes also arrive as a server date (restriction entries, packet 22);
// GetBytes gives them raw.
class GPDateTime : public GPRecordBytes<16> {
public:
    static constexpr const char* kRecordName = "GPDateTime";

    GPDateTime() = default;

    // Fills the record from the local clock; answers false (record unchanged) when the conversion fails.
    bool SetNow() { return SetLocalTime(std::time(nullptr)); }
    bool SetLocalTime(std::time_t when);
    void Set(int year, int month, int day, int hour, int minute, int second);

    uint32_t GetYear() const { return U16(0); }
    uint32_t GetMonth() const { return U16(2); }
    uint32_t GetDay() const { return U16(4); }
    uint32_t GetHour() const { return U16(6); }
    uint32_t GetMinute() const { return U16(8); }
    uint32_t GetSecond() const { return U16(10); }
};
