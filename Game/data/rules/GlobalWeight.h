#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBTableRecords.h"

namespace Game {

// Numbers with a built-in default that the master data's game-constant table may replace.
class GlobalWeight {
public:
    // The entry (content type, sub key) read as T when the table holds one of T's value type, else the
    // default. Only the int form exists.
    template <typename T>
    static T GetGlobalWeight(T defaultValue, EGameConstDataContentType contentType, int subKey);

    // The value step alone: the entry's text as an integer when its state is 1 (integer), else the base.
    static int ReadIntegerValue(const GPMDBGameConstData* entry, int base);
};

template <>
int GlobalWeight::GetGlobalWeight<int>(int defaultValue, EGameConstDataContentType contentType, int subKey);

} // namespace Game
