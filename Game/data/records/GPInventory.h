#pragma once

#include <cstdint>

class GPItem;

// The local player's unworn items and currencies. The items belong to GCItemPool; entries 0 .. count - 1
// of the array point at them.
class GPInventory {
public:
    static constexpr int32_t kDefaultLimit = 50;
    static constexpr int32_t kCapacity = 1300;
    static constexpr int kCurrencyCount = 5;

    // Result codes of AddItem.
    static constexpr int kAddNullItem = 1;
    static constexpr int kAddFull = 5;
    static constexpr int kAddDone = 6;

    GPInventory();

    // Count 0, every entry null, currencies and gold 0, sort mode 1, order 0, limit 50, capacity 1300; the
    // VIP points stay.
    void Reset();

    int32_t GetItemCount() const { return m_count; }
    int32_t GetLimit() const { return m_limit; }
    void SetLimit(int32_t limit) { m_limit = limit; }
    int32_t GetCapacity() const { return m_capacity; }

    uint32_t GetRuby() const { return m_ruby; }
    void SetRuby(uint32_t ruby) { m_ruby = ruby; }
    // Currency type 1..5; 0 and no change outside.
    uint32_t GetCurrency(int type) const;
    void SetCurrency(int type, uint32_t amount);
    uint64_t GetGold() const { return m_gold; }
    void SetGold(uint64_t gold) { m_gold = gold; }
    uint32_t GetTopazCount() const { return m_topaz; }
    void SetTopazCount(uint32_t topaz) { m_topaz = topaz; }
    // The VIP points the login and shop answers store: one amount, read whole as the count the VIP grades
    // are reached by, and in 32 bits (held at the largest 32-bit value beyond it) as the points the top bar
    // shows and the shop's VIP prices are paid from.
    uint32_t GetVipPoints() const;
    void SetVipPoints(uint64_t points) { m_vipPoints = points; }
    uint64_t GetVipGradeCount() const { return m_vipPoints; }
    void SetVipGradeCount(uint64_t count) { m_vipPoints = count; }

    // 1 descending, 0 ascending.
    uint8_t GetSortOrder() const { return m_sortOrder; }
    void SetSortOrder(uint8_t order) { m_sortOrder = order; }
    uint32_t GetSortMode() const { return m_sortMode; }

    // Entry i for 0 <= i < capacity, else null.
    GPItem* GetItem(int i) const;
    GPItem* FindItem(uint64_t uid) const;
    // kAddNullItem for a null item, kAddFull when the array is full, else kAddDone with the item stored at
    // the end and its inventory index set.
    int AddItem(GPItem* item);
    // Takes the first item with the uid out, closing the gap; null when absent.
    GPItem* RemoveItem(uint64_t uid);
    int32_t CountUnequipped() const;
    // The limit minus the unworn items held.
    int32_t GetFreeSpace() const;
    bool HasFreeSpace(int32_t n) const { return GetFreeSpace() >= n; }
    bool HasNewItem() const;
    void ClearNewFlags();

    // New items first (newest first), then the others by sort value and uid (larger first for order 1,
    // smaller first for order 0), then, unless keepTypes, the magic items (mode 1) or attack items (mode 2)
    // ordered the same way. Stores order and mode.
    void SortItems(uint8_t order, uint32_t mode, bool keepTypes);
    void SortItemsBySavedOrder() { SortItems(m_sortOrder, m_sortMode, false); }
    void SortItemsByMode(uint32_t mode) { SortItems(m_sortOrder, mode, false); }

private:
    int32_t m_count;
    int32_t m_limit;
    int32_t m_capacity;
    GPItem* m_items[kCapacity];
    uint32_t m_ruby;
    uint32_t m_currencies[kCurrencyCount];
    uint64_t m_gold;
    uint8_t m_sortOrder;
    uint32_t m_sortMode;
    uint32_t m_topaz = 0;
    uint64_t m_vipPoints = 0;
};
