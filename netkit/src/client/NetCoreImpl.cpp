#include "client/NetCoreImpl.h"

#include "netkit/Exception.h"
#include "netkit/Message.h"
#include "netkit/RmiProxy.h"
#include "netkit/RmiStub.h"

namespace Netkit {

namespace {

const wchar_t* const AlreadyAsyncText =
    L"Already async callback may occur! server start or client connection should have not been done before "
    L"here!";
const wchar_t* const InvalidPointerText = L"IRmiProxy or IRmiStub pointer is invalid.";
const wchar_t* const WrongIdText = L"Wrong RMI ID is found. RMI ID should be >=1300 or <65535.";
const wchar_t* const DuplicateIdText =
    L"Duplicated RMI ID is found. Review RMI ID declaration in .PIDL files.";

// Enters each id of the table in order; a refused id leaves the ones before it entered.
void EnterIds(CNetCoreImpl::RmiIDSet& set, const int32_t* table, int count) {
    for (int i = 0; i < count; ++i) {
        int32_t id = table[i];
        if ((id & 0xFFFF) < 100)
            throw Exception(WrongIdText);
        RmiID key = static_cast<RmiID>(id);
        if (set.ContainsKey(key))
            throw Exception(DuplicateIdText);
        set.SetAt(key, 0);
    }
}

void RemoveIds(CNetCoreImpl::RmiIDSet& set, const int32_t* table, int count) {
    for (int i = 0; i < count; ++i)
        set.RemoveKey(static_cast<RmiID>(table[i]));
}

template <typename LIST, typename T> long FindIn(LIST& list, T* item) {
    for (long i = 0; i < list.GetCount(); ++i)
        if (list[i] == item)
            return i;
    return -1;
}

} // namespace

CNetCoreImpl::CNetCoreImpl() : m_plainPacketMode(false) {}

CNetCoreImpl::~CNetCoreImpl() {
    CleanupEveryProxyAndStub();
}

void CNetCoreImpl::AttachProxy(IRmiProxy* proxy) {
    if (IsConnectionObjectAlive())
        throw Exception(AlreadyAsyncText);
    if (proxy == nullptr)
        throw Exception(InvalidPointerText);
    EnterIds(m_proxyRmiIDList_NOCSLOCK, proxy->RmiIdTable(), proxy->RmiIdCount());
    proxy->m_host = this;
    m_proxyList_NOCSLOCK.Add(proxy);
    m_proxyIdTables_NOCSLOCK.Add(AttachedIdTable{proxy->RmiIdTable(), proxy->RmiIdCount()});
}

void CNetCoreImpl::AttachStub(IRmiStub* stub) {
    if (stub == nullptr)
        throw Exception(InvalidPointerText);
    EnterIds(m_stubRmiIDList_NOCSLOCK, stub->RmiIdTable(), stub->RmiIdCount());
    stub->m_host = this;
    m_stubList_NOCSLOCK.Add(stub);
    m_stubIdTables_NOCSLOCK.Add(AttachedIdTable{stub->RmiIdTable(), stub->RmiIdCount()});
}

void CNetCoreImpl::DetachProxy(IRmiProxy* proxy) {
    if (IsConnectionObjectAlive())
        throw Exception(AlreadyAsyncText);
    ForgetProxy(proxy);
}

void CNetCoreImpl::ForgetProxy(IRmiProxy* proxy) {
    long at = FindIn(m_proxyList_NOCSLOCK, proxy);
    if (at < 0)
        return;
    // The tables recorded at attach: a dying proxy can no longer be asked for its own.
    RemoveIds(m_proxyRmiIDList_NOCSLOCK, m_proxyIdTables_NOCSLOCK[at].m_table,
              m_proxyIdTables_NOCSLOCK[at].m_count);
    m_proxyList_NOCSLOCK.RemoveAt(at);
    m_proxyIdTables_NOCSLOCK.RemoveAt(at);
    proxy->m_host = nullptr;
}

void CNetCoreImpl::DetachStub(IRmiStub* stub) {
    ForgetStub(stub);
}

void CNetCoreImpl::ForgetStub(IRmiStub* stub) {
    long at = FindIn(m_stubList_NOCSLOCK, stub);
    if (at < 0)
        return;
    RemoveIds(m_stubRmiIDList_NOCSLOCK, m_stubIdTables_NOCSLOCK[at].m_table,
              m_stubIdTables_NOCSLOCK[at].m_count);
    m_stubList_NOCSLOCK.RemoveAt(at);
    m_stubIdTables_NOCSLOCK.RemoveAt(at);
    stub->m_host = nullptr;
}

void CNetCoreImpl::ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) {
    INetCoreEvent* sink = GetEventSink();
    if (sink != nullptr)
        sink->OnError(errorInfo.get());
}

void CNetCoreImpl::CheckReadMessage(CMessage& message, const wchar_t*) {
    if (!message.HasInternalBuffer() && !message.HasExternalBuffer())
        throw Exception(L"error: ArrayPtr is null!");
}

void CNetCoreImpl::CleanupEveryProxyAndStub() {
    for (long i = 0; i < m_proxyList_NOCSLOCK.GetCount(); ++i)
        m_proxyList_NOCSLOCK[i]->m_host = nullptr;
    for (long i = 0; i < m_stubList_NOCSLOCK.GetCount(); ++i)
        m_stubList_NOCSLOCK[i]->m_host = nullptr;
    m_proxyList_NOCSLOCK.SetCount(0);
    m_stubList_NOCSLOCK.SetCount(0);
    m_proxyIdTables_NOCSLOCK.SetCount(0);
    m_stubIdTables_NOCSLOCK.SetCount(0);
    m_proxyRmiIDList_NOCSLOCK.RemoveAll();
    m_stubRmiIDList_NOCSLOCK.RemoveAll();
}

} // namespace Netkit
