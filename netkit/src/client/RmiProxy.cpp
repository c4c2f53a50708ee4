/*
 * Sends marshalled calls through the host a proxy is attached to, and detaches a proxy that is
 * destroyed too early. A null m_host means not attached: SendRmi then refuses to send, and the
 * destructor has nothing to undo.
 */
#include "netkit/RmiProxy.h"

#include "client/NetCoreImpl.h"
#include "netkit/Message.h"
#include "netkit/RmiHost.h"
#include "netkit/SendContext.h"
#include "transport/Console.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"

namespace Netkit {

IRmiProxy::~IRmiProxy() {
    if (m_host == nullptr)
        return;
    ReportUserMisuse(L"RMI Proxy which is still in use by DodozIzo core cannot be destroyed! Destroy "
                     L"CNetClient or CNetServer instance first.");
    // The host would otherwise keep a pointer to a destroyed object.
    if (CNetCoreImpl* core = dynamic_cast<CNetCoreImpl*>(m_host))
        core->ForgetProxy(this);
    m_host = nullptr;
}

bool IRmiProxy::SendRmi(const HostID* sendTo, int count, const SendContext& context, const CMessage& body,
                        const wchar_t* name, RmiID id) {
    if (m_host == nullptr) {
        ReportUserMisuse(L"DodozIzo RMI Proxy is not attached yet!");
        return false;
    }
    // Throws on a bad priority, so it comes before anything is built or sent.
    SendContext::CheckPriority(context);
    CSmallStackAllocMessage header;
    // This one-byte header goes ahead of the body, as a fragment of its own, so the body needs no
    // copying here.
    header.Write(static_cast<uint8_t>(1));
    CSendFragRefs fragments;
    fragments.Add(header);
    fragments.Add(body);
    int compressedLength = 0;
    bool sent = m_host->Send(fragments, context.ToSendParams(), sendTo, count, compressedLength);
    // The hook runs once per receiver whatever Send returned: three receivers give three calls
    // sharing one record.
    if (!m_ownedByKit && m_notifySend && count >= 1) {
        SendRecord record{fragments.GetTotalLength(), compressedLength,      id, name,
                          context.m_encryptMode,      context.m_compressMode};
        for (int i = 0; i < count; ++i)
            OnProxySend(sendTo[i], record, context);
    }
    return sent;
}

} // namespace Netkit
