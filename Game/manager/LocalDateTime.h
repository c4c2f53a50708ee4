#pragma once

#include "Game/protocol/core/GPDateTime.h"

namespace Game {

// The request builders' stamp: clears the 16-byte record and fills it from the wall clock in local time
// (year + 1900, month + 1, four zero bytes at the end). True; false only for a null record or a clock the
// calendar cannot express.
bool GetLocalDateTime(GPDateTime* record);

// Compares the local time now with a date, field by field from the year down; a field given as 0 is
// skipped. With `after`: true exactly when now is later than the date in its given fields; without: exactly
// when it is earlier. Equal in every given field (or none given): false.
bool CompareNowWithDate(int year, int month, int day, int hour, int minute, int second, bool after);
// The same comparison against a given local time instead of the wall clock.
bool CompareDateTimeWithDate(const GPDateTime& now, int year, int month, int day, int hour, int minute,
                             int second, bool after);

} // namespace Game
