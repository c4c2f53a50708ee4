#pragma once

#include <cstdint>

#include "Game/data/containers/GCPoolState.h"

// One item the player owns. Items live in GCItemPool keyed by their uid; the inventory and the heroes that
// wear them only point at them.
class GPItem {
public:
    GPItem() { Reset(); }

    void Reset();

    uint64_t GetUID() const { return m_uid; }
    void SetUID(uint64_t uid) { m_uid = uid; }
    // The hero wearing the item, 0 when none.
    uint64_t GetOwnerUID() const { return m_ownerUID; }
    void SetOwnerUID(uint64_t uid) { m_ownerUID = uid; }
    uint32_t GetTemplateID() const { return m_templateID; }
    void SetTemplateID(uint32_t id) { m_templateID = id; }
    int16_t GetItemType() const { return m_itemType; }
    void SetItemType(int16_t type) { m_itemType = type; }
    uint32_t GetValueA() const { return m_valueA; }
    void SetValueA(uint32_t value) { m_valueA = value; }
    int32_t GetInventoryIndex() const { return m_inventoryIndex; }
    void SetInventoryIndex(int32_t index) { m_inventoryIndex = index; }
    uint8_t GetLevel() const { return m_level; }
    void SetLevel(uint8_t level) { m_level = level; }
    int16_t GetValueB() const { return m_valueB; }
    void SetValueB(int16_t value) { m_valueB = value; }
    // Set whenever the item goes into or out of a hero slot.
    uint8_t GetChanged() const { return m_changed; }
    void SetChanged(uint8_t changed) { m_changed = changed; }
    uint32_t GetEquipSlot() const { return m_equipSlot; }
    void SetEquipSlot(uint32_t slot) { m_equipSlot = slot; }
    uint8_t IsNew() const { return m_new; }
    void SetNew(uint8_t isNew) { m_new = isNew; }
    uint32_t GetReceivedTime() const { return m_receivedTime; }
    void SetReceivedTime(uint32_t time) { m_receivedTime = time; }
    uint32_t GetSortValue() const { return m_sortValue; }
    void SetSortValue(uint32_t value) { m_sortValue = value; }

    GCPoolState GetPoolState() const { return m_poolState; }
    void SetPoolState(GCPoolState state) { m_poolState = state; }

private:
    uint64_t m_uid;
    uint64_t m_ownerUID;
    uint32_t m_templateID;
    int16_t m_itemType;
    uint32_t m_valueA;
    int32_t m_inventoryIndex;
    uint8_t m_level;
    int16_t m_valueB;
    uint8_t m_changed;
    uint32_t m_equipSlot;
    uint8_t m_new;
    uint32_t m_receivedTime;
    uint32_t m_sortValue;
    GCPoolState m_poolState = GCPoolState::Outside;
};
