#include "transport/FirstHeapImpl.h"

#include "transport/Singleton.h"

namespace Netkit {

CFirstHeapImpl::CFirstHeapImpl() : m_heap(new CMemoryHeapImpl()) {}

CFirstHeapImpl::~CFirstHeapImpl() {
    delete m_heap;
}

RefCount<CFirstHeapImpl> CFirstHeapImpl::GetSharedPtr() {
    return CSingleton<CFirstHeapImpl>::GetSharedPtr();
}

} // namespace Netkit
