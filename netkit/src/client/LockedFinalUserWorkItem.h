#pragma once

#include "client/FinalUserWorkItem.h"
#include "transport/CriticalSection.h"

namespace Netkit {

// Holds a work item on the stack of the client's delivery loop and releases it under the owner's lock,
// so buffers shared with the networker thread change their counts only under that lock.
class LockedFinalUserWorkItem {
public:
    explicit LockedFinalUserWorkItem(CriticalSection& ownerLock);
    ~LockedFinalUserWorkItem();
    LockedFinalUserWorkItem(const LockedFinalUserWorkItem&) = delete;
    LockedFinalUserWorkItem& operator=(const LockedFinalUserWorkItem&) = delete;

    CFinalUserWorkItem& Get() { return *m_pItem; }

    CFinalUserWorkItem m_item;
    CFinalUserWorkItem* m_pItem;
    CriticalSection* m_pOwnerLock;
};

} // namespace Netkit
