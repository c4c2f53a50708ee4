#include "NetClientImpl.h"

#include "Exception.h"
#include "HlaSessionHost.h"

namespace Netkit {

CNetClientImpl::CNetClientImpl()
    : m_localHostID(HostID_None), m_serverTimeDiffMs(0), m_serverAsSendDest(this), m_eventSink(nullptr),
      m_hlaSessionHost(nullptr) {}

CNetClientImpl::~CNetClientImpl() {
    delete m_hlaSessionHost;
    m_hlaSessionHost = nullptr;
}

bool CNetClientImpl::Connect(const CNetConnectionParam& param) {
    RefCount<ErrorInfo> dropped;
    return Connect(param, dropped);
}

void CNetClientImpl::HlaFrameMove() {
    if (m_hlaSessionHost == nullptr || m_hlaSessionHost->GetDelegate() == nullptr)
        throw Exception(L"HlaSetDelegate must be called prior to using any HLA feature!");
    m_hlaSessionHost->HlaFrameMove();
}

void CNetClientImpl::HlaSetDelegate(IHlaDelegate_C* delegate) {
    if (m_hlaSessionHost == nullptr)
        m_hlaSessionHost = new CHlaSessionHost_C();
    m_hlaSessionHost->SetDelegate(delegate);
}

void CNetClientImpl::ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) {
    // A copy of its own keeps the record alive for the sink's call whatever the caller does meanwhile.
    RefCount<ErrorInfo> shared(errorInfo);
    CNetCoreImpl::ShowError_NOCSLOCK(shared);
}

} // namespace Netkit
