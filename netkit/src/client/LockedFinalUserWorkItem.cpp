#include "client/LockedFinalUserWorkItem.h"

#include <new>

namespace Netkit {

LockedFinalUserWorkItem::LockedFinalUserWorkItem(CriticalSection& ownerLock)
    : m_pItem(&m_item), m_pOwnerLock(&ownerLock) {}

LockedFinalUserWorkItem::~LockedFinalUserWorkItem() {
    CriticalSectionLock lock(*m_pOwnerLock);
    // The event goes first, then the message's shared bytes; the members' own destructors later find
    // nothing left to release.
    m_item.m_event.~LocalEvent();
    new (&m_item.m_event) LocalEvent();
    m_item.m_receivedMessage.m_unsafeMessage.UninitBuffer();
}

} // namespace Netkit
