/*
 * Overwrites the week-dungeon entry flags from a buffer that must hold at least as many bytes as
 * that array; null keeps them.
 */
#include "Game/data/records/GPUserInfo.h"

#include <cstring>

void GPUserInfo::SetWeekDungeonLevels(const uint8_t* bytes) {
    if (bytes != nullptr) {
        std::memcpy(m_weekDungeonEntryFlags, bytes, sizeof(m_weekDungeonEntryFlags));
    }
}
