#include "Game/data/records/GPInventory.h"

#include "Game/data/records/GPItem.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Larger sort value (signed) first, then larger uid.
bool BySortValue(const GPItem* a, const GPItem* b) {
    const int32_t va = static_cast<int32_t>(a->GetSortValue());
    const int32_t vb = static_cast<int32_t>(b->GetSortValue());
    if (va != vb) {
        return va > vb;
    }
    return a->GetUID() > b->GetUID();
}

// Later received time (unsigned) first, then larger uid.
bool ByReceivedTime(const GPItem* a, const GPItem* b) {
    if (a->GetReceivedTime() != b->GetReceivedTime()) {
        return a->GetReceivedTime() > b->GetReceivedTime();
    }
    return a->GetUID() > b->GetUID();
}

// Sorts a group that is usually sorted already but for an item or two (a change list adds or removes one
// at a time): those few are moved into place, anything else gets a full sort. The keys are a total order,
// so the result is the same either way.
template <typename Less> void SortMostlySorted(GPItem** first, GPItem** last, Less less) {
    constexpr int kFewOutOfPlace = 4;
    int descents = 0;
    for (GPItem** p = first; p + 1 < last && descents <= kFewOutOfPlace; ++p) {
        if (less(p[1], p[0])) {
            ++descents;
        }
    }
    if (descents == 0) {
        return;
    }
    if (descents > kFewOutOfPlace) {
        std::sort(first, last, less);
        return;
    }
    for (GPItem** p = first + 1; p < last; ++p) {
        if (less(*p, p[-1])) {
            GPItem** at = std::upper_bound(first, p, *p, less);
            std::rotate(at, p, p + 1);
        }
    }
}

} // namespace

GPInventory::GPInventory() {
    m_topaz = 0;
    m_vipPoints = 0;
    Reset();
}

uint32_t GPInventory::GetVipPoints() const {
    return static_cast<uint32_t>(std::min<uint64_t>(m_vipPoints, std::numeric_limits<uint32_t>::max()));
}

void GPInventory::Reset() {
    m_count = 0;
    std::memset(m_items, 0, sizeof m_items);
    m_ruby = 0;
    std::memset(m_currencies, 0, sizeof m_currencies);
    m_gold = 0;
    m_sortMode = 1;
    m_sortOrder = 0;
    m_limit = kDefaultLimit;
    m_capacity = kCapacity;
}

uint32_t GPInventory::GetCurrency(int type) const {
    return type >= 1 && type <= kCurrencyCount ? m_currencies[type - 1] : 0;
}

void GPInventory::SetCurrency(int type, uint32_t amount) {
    if (type >= 1 && type <= kCurrencyCount) {
        m_currencies[type - 1] = amount;
    }
}

GPItem* GPInventory::GetItem(int i) const {
    return i >= 0 && i < m_capacity ? m_items[i] : nullptr;
}

GPItem* GPInventory::FindItem(uint64_t uid) const {
    for (int i = 0; i < m_capacity; ++i) {
        if (m_items[i] != nullptr && m_items[i]->GetUID() == uid) {
            return m_items[i];
        }
    }
    return nullptr;
}

int GPInventory::AddItem(GPItem* item) {
    if (item == nullptr) {
        return kAddNullItem;
    }
    if (m_count >= m_capacity) {
        return kAddFull;
    }
    m_items[m_count] = item;
    item->SetInventoryIndex(m_count);
    ++m_count;
    return kAddDone;
}

GPItem* GPInventory::RemoveItem(uint64_t uid) {
    for (int i = 0; i < m_count; ++i) {
        GPItem* item = m_items[i];
        if (item != nullptr && item->GetUID() == uid) {
            std::memmove(&m_items[i], &m_items[i + 1],
                         sizeof(GPItem*) * static_cast<size_t>(m_count - i - 1));
            --m_count;
            m_items[m_count] = nullptr;
            return item;
        }
    }
    return nullptr;
}

int32_t GPInventory::CountUnequipped() const {
    int32_t n = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_items[i] != nullptr && m_items[i]->GetEquipSlot() == 0) {
            ++n;
        }
    }
    return n;
}

int32_t GPInventory::GetFreeSpace() const {
    int32_t held = 0;
    for (int i = 0; i < m_capacity; ++i) {
        if (m_items[i] != nullptr && m_items[i]->GetEquipSlot() == 0) {
            ++held;
        }
    }
    return m_limit - held;
}

bool GPInventory::HasNewItem() const {
    for (int i = 0; i < m_count; ++i) {
        if (m_items[i] != nullptr && m_items[i]->IsNew() != 0) {
            return true;
        }
    }
    return false;
}

void GPInventory::ClearNewFlags() {
    for (int i = 0; i < m_count; ++i) {
        if (m_items[i] != nullptr) {
            m_items[i]->SetNew(0);
            m_items[i]->SetReceivedTime(0);
        }
    }
}

void GPInventory::SortItems(uint8_t order, uint32_t mode, bool keepTypes) {
    // Each group's keys end in the uid, a total order, so any correct sort gives the exchange procedure's
    // result.
    GPItem* newItems[kCapacity];
    GPItem* rest[kCapacity];
    GPItem* moved[kCapacity];
    int n = 0, r = 0, m = 0;
    for (int i = 0; i < m_count; ++i) {
        GPItem* item = m_items[i];
        if (item == nullptr) {
            continue;
        }
        if (item->IsNew() != 0) {
            newItems[n++] = item;
        } else if (!keepTypes &&
                   ((mode == 1 && item->GetItemType() == 2) || (mode == 2 && item->GetItemType() == 1))) {
            moved[m++] = item;
        } else {
            rest[r++] = item;
        }
    }
    // Order 0 keeps the two value groups reversed: turned back first, they are again mostly sorted.
    if (m_sortOrder == 0) {
        std::reverse(rest, rest + r);
        std::reverse(moved, moved + m);
    }
    SortMostlySorted(newItems, newItems + n, ByReceivedTime);
    SortMostlySorted(rest, rest + r, BySortValue);
    SortMostlySorted(moved, moved + m, BySortValue);
    if (order == 0) {
        std::reverse(rest, rest + r);
        std::reverse(moved, moved + m);
    }
    int at = 0;
    for (int i = 0; i < n; ++i) {
        m_items[at++] = newItems[i];
    }
    for (int i = 0; i < r; ++i) {
        m_items[at++] = rest[i];
    }
    for (int i = 0; i < m; ++i) {
        m_items[at++] = moved[i];
    }
    // Null entries inside the count (none in normal use) end up behind the items.
    for (; at < m_count; ++at) {
        m_items[at] = nullptr;
    }
    m_sortOrder = order;
    m_sortMode = mode;
}
