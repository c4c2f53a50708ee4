/*
 * Blanks an item for its constructor and for later resets; the pool state stays untouched.
 */
#include "Game/data/records/GPItem.h"

void GPItem::Reset() {
    m_uid = 0;
    m_ownerUID = 0;
    m_templateID = 0;
    m_itemType = 0;
    m_valueA = 0;
    m_inventoryIndex = 0;
    m_level = 0;
    m_valueB = 0;
    m_changed = 0;
    m_equipSlot = 0;
    m_new = 0;
    m_receivedTime = 0;
    m_sortValue = 0;
}
