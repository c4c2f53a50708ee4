#pragma once

#include <cstdint>
#include <span>

class GPPacketDataItem;

// An upgrade's item swap: the old item leaves through the entries; when it was worn, the new item (the
// entry given) takes its slot and leaves the inventory list. Nothing is applied when the old item is
// unknown; false then.
bool GCSwapUpgradedItem(uint64_t oldUID, std::span<const uint8_t> entries, int count,
                        const GPPacketDataItem* newEntry);
