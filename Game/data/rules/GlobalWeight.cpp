/*
 * Looks up a game constant as an integer, giving the caller's default when the entry is null or
 * its state is not the integer one.
 */
#include "Game/data/rules/GlobalWeight.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "engine/core/StringUtil.h"

namespace Game {

namespace {

constexpr int16_t kIntegerState = 1;

} // namespace

int GlobalWeight::ReadIntegerValue(const GPMDBGameConstData* entry, int base) {
    if (entry == nullptr || entry->GetState() != kIntegerState) {
        return base;
    }
    return Engine::StringToInt(entry->GetValueText());
}

template <>
int GlobalWeight::GetGlobalWeight<int>(int defaultValue, EGameConstDataContentType contentType, int subKey) {
    const GPMDBManager& manager = GPMDBManager::GetInstance();
    // The entry is read while the tables cannot be reloaded under it.
    const GPMDBManager::TableLock lock(manager);
    // The text is parsed to a plain int before the lock's destructor runs, so no entry pointer
    // outlives the lock.
    return ReadIntegerValue(manager.FindGameConstData(contentType, subKey), defaultValue);
}

} // namespace Game
