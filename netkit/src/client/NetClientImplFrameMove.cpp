// Delivery of the client's work items to the application, on the thread that calls FrameMove. Calls into
// the application run without the client lock.

#include "client/NetClientImpl.h"

#include "client/HlaSessionHost.h"
#include "client/LockedFinalUserWorkItem.h"
#include "client/NetClientWorker.h"
#include "client/RemotePeer_C.h"
#include "netkit/Exception.h"
#include "netkit/RmiStub.h"
#include "netkit/SendContext.h"
#include "transport/GlobalTimerThread.h"
#include "transport/TcpLayer_C.h"

namespace Netkit {

namespace {

// Copies the record's user data bytes, shared or external, into a plain array.
ByteArray CopyUserData(const ByteArrayPtr& data) {
    ByteArray bytes;
    if (!data.IsNull() && data.GetCount() > 0)
        bytes.AddRange(data.GetData(), data.GetCount());
    return bytes;
}

} // namespace

void CNetClientImpl::TakeInServerStream() {
    CriticalSection& lock = GetCriticalSection();
    // A networker that holds the lock is at work on the sockets already; the frame does not wait for it.
    if (!lock.TryLock())
        return;
    CriticalSectionLock held(lock, std::adopt_lock);
    CNetClientWorker* worker = GetWorker();
    CTcpLayer_C* tcp = Get_ToServerTcp();
    // Only a connection whose handshake is done: the key exchange stays on the networker.
    if (worker == nullptr || worker->GetState() != CNetClientWorker::State_Connected || tcp == nullptr ||
        tcp->IsSocketClosed() || m_localHostID == HostID_None)
        return;
    tcp->NonBlockRecvUntilWouldBlock();
}

void CNetClientImpl::FrameMove(FrameMoveCounts* counts) {
    if (m_lastFrameMoveTime != -1)
        m_lastFrameMoveTime = KitCurrentTimeMs();
    // What the server sent is taken in here when the networker has not done it yet: its wake-up and the
    // hand-off to this thread cost a reply more than reading the socket does.
    TakeInServerStream();
    // Nothing posted since the last call: return without the lock, which the networker may want.
    if (!m_userWorkPosted.exchange(false, std::memory_order_acq_rel)) {
        if (counts != nullptr) {
            counts->m_messageCount = 0;
            counts->m_eventCount = 0;
        }
        return;
    }
    // Whatever a held or postponed call leaves behind, or a throwing handler leaves queued, is for the next
    // call.
    struct LeftBehind {
        CNetClientImpl& client;
        ~LeftBehind() {
            CriticalSectionLock lock(client.GetCriticalSection());
            if (!client.m_finalUserWorkItemList.IsEmpty() ||
                !client.m_postponedFinalUserWorkItemList.IsEmpty())
                client.m_userWorkPosted.store(true, std::memory_order_release);
        }
    } leftBehind{*this};
    {
        CriticalSectionLock lock(GetCriticalSection());
        while (!m_postponedFinalUserWorkItemList.IsEmpty())
            m_finalUserWorkItemList.AddTail(m_postponedFinalUserWorkItemList.RemoveHead());
    }
    int32_t messageCount = 0;
    int32_t eventCount = 0;
    for (;;) {
        LockedFinalUserWorkItem holder(GetCriticalSection());
        {
            CriticalSectionLock lock(GetCriticalSection());
            if (m_finalUserWorkItemList.IsEmpty())
                break;
            holder.m_item = m_finalUserWorkItemList.RemoveHead();
        }
        CFinalUserWorkItem& item = holder.Get();
        bool stop = false;
        bool retry = false;
        DoOneUserWorkItem(item, stop, retry, messageCount, eventCount);
        // The leaving peer may be collected once its event is out of the queue for good: delivered, or
        // dropped for want of a sink; a postponed one still counts.
        if (!retry && item.m_type == FinalUserWorkItemType_LocalEvent &&
            item.m_event.m_type == LocalEventType_P2PMemberLeft) {
            CriticalSectionLock lock(GetCriticalSection());
            RefCount<CRemotePeer_C> peer = FindRemotePeer(item.m_event.m_memberHostID);
            if (peer && peer->m_undeliveredLeaveEventCount > 0)
                --peer->m_undeliveredLeaveEventCount;
        }
        if (retry) {
            CriticalSectionLock lock(GetCriticalSection());
            CFinalUserWorkItem copy = item;
            // A remote call is read again from its id. A user message keeps its position: the payload
            // starts after the type byte, which must not reach the application the second time either.
            if (copy.m_type == FinalUserWorkItemType_Rmi && !copy.m_receivedMessage.m_unsafeMessage.IsNull())
                copy.m_receivedMessage.m_unsafeMessage.SetReadBitOffset(0);
            m_postponedFinalUserWorkItemList.AddTail(copy);
        }
        if (stop)
            break;
    }
    if (counts != nullptr) {
        counts->m_messageCount = messageCount;
        counts->m_eventCount = eventCount;
    }
}

void CNetClientImpl::DoOneUserWorkItem(CFinalUserWorkItem& item, bool& stop, bool& retry,
                                       int32_t& messageCount, int32_t& eventCount) {
    INetClientEvent* sink = m_eventSink;
    switch (item.m_type) {
    case FinalUserWorkItemType_LocalEvent:
        // Mirrored entities end with the server connection whether or not anyone hears of the end.
        if (item.m_event.m_type == LocalEventType_ServerDisconnected && m_hlaSessionHost != nullptr)
            ClearHlaEntities();
        if (sink != nullptr)
            DeliverLocalEvent(item.m_event, stop, retry, eventCount);
        break;
    case FinalUserWorkItemType_UserMessage: {
        CReceivedMessage& received = item.m_receivedMessage;
        void* hostTag = GetHostUserPointer(received.m_remoteHostID);
        if (sink == nullptr)
            break;
        CMessage& message = received.m_unsafeMessage;
        int offset = message.GetReadOffset();
        int length = message.GetLength() - offset;
        sink->m_holdFurtherCalls = false;
        sink->m_postponeThisCall = false;
        SendContext context;
        context.m_receivedViaRelay = received.m_relayed;
        context.m_senderHostID = received.m_remoteHostID;
        context.m_tag = hostTag;
        sink->OnReceiveMessage(received.m_remoteHostID, context, message.GetData() + offset, length);
        stop = stop || sink->m_holdFurtherCalls;
        retry = retry || sink->m_postponeThisCall;
        ++messageCount;
        break;
    }
    case FinalUserWorkItemType_Rmi: {
        CReceivedMessage& received = item.m_receivedMessage;
        CMessage& message = received.m_unsafeMessage;
        void* hostTag = GetHostUserPointer(received.m_remoteHostID);
        uint16_t id = 0;
        message.SetReadOffset(0);
        bool readable = message.Read(id);
        if (!readable)
            id = 0;
        bool handled = false;
        if (readable) {
            for (long i = 0; i < m_stubList_NOCSLOCK.GetCount(); ++i) {
                IRmiStub* stub = m_stubList_NOCSLOCK[i];
                message.SetReadOffset(0);
                stub->m_holdFurtherCalls = false;
                stub->m_postponeThisCall = false;
                bool byThis = false;
                try {
                    byThis = stub->DispatchMessage(received, hostTag);
                } catch (const Exception& e) {
                    if (m_eventSink != nullptr) {
                        Exception copy(e);
                        copy.SetRemote(received.m_remoteHostID);
                        m_eventSink->OnException(copy);
                    }
                } catch (const std::exception& e) {
                    if (m_eventSink != nullptr) {
                        Exception copy(e);
                        copy.SetRemote(received.m_remoteHostID);
                        m_eventSink->OnException(copy);
                    }
                }
                stop = stop || stub->m_holdFurtherCalls;
                retry = retry || stub->m_postponeThisCall;
                if (byThis) {
                    handled = true;
                    if (stub != &m_s2cStub && stub != &m_c2cStub)
                        ++messageCount;
                }
            }
        }
        if (!handled) {
            message.SetReadOffset(0);
            if (m_eventSink != nullptr) {
                ++eventCount;
                m_eventSink->OnUnprocessedRmi(id);
            }
        }
        break;
    }
    case FinalUserWorkItemType_Hla:
        // Before the first HlaSetDelegate nobody takes entity messages. Entities are the server's: a peer
        // must not make them appear or change.
        if (m_hlaSessionHost != nullptr && item.m_receivedMessage.m_remoteHostID == HostID_Server)
            m_hlaSessionHost->ProcessReceivedMessage(item.m_receivedMessage.m_unsafeMessage);
        break;
    default:
        break;
    }
}

void CNetClientImpl::ClearHlaEntities() {
    // The end of the connection must still reach the application when the host refuses (no delegate):
    // the refusal goes to the sink as an exception instead of out of FrameMove.
    try {
        m_hlaSessionHost->ClearAllEntities();
    } catch (const Exception& e) {
        if (m_eventSink != nullptr)
            m_eventSink->OnException(e);
    }
}

void CNetClientImpl::DeliverLocalEvent(LocalEvent& event, bool& stop, bool& retry, int32_t& eventCount) {
    INetClientEvent* sink = m_eventSink;
    sink->m_holdFurtherCalls = false;
    sink->m_postponeThisCall = false;
    ErrorInfo* record = event.m_errorInfo.get();
    switch (event.m_type) {
    case LocalEventType_ConnectSuccess: {
        RefCount<ErrorInfo> success(new ErrorInfo());
        ByteArray reply = CopyUserData(event.m_userData);
        sink->OnConnectComplete(success.get(), reply);
        break;
    }
    case LocalEventType_ConnectFailure: {
        RefCount<ErrorInfo> failure(new ErrorInfo());
        failure->m_errorType = record != nullptr ? record->m_errorType : ErrorCode_Unexpected;
        failure->m_remote = HostID_Server;
        // A record comment (the bad connect success) is kept; other failures carry none.
        if (record != nullptr)
            failure->m_comment = record->m_comment;
        failure->m_remoteAddr = event.m_remoteAddr;
        failure->m_socketError = event.m_socketErrorCode;
        ByteArray reply = CopyUserData(event.m_userData);
        sink->OnConnectComplete(failure.get(), reply);
        break;
    }
    case LocalEventType_ServerDisconnected:
        sink->OnServerDisconnected(record);
        break;
    case LocalEventType_P2PMemberJoined:
        sink->OnP2PMemberJoined(event.m_memberHostID, event.m_groupHostID, event.m_memberCount,
                                event.m_customField);
        break;
    case LocalEventType_P2PMemberLeft:
        sink->OnP2PMemberLeft(event.m_memberHostID, event.m_groupHostID, event.m_memberCount);
        break;
    case LocalEventType_P2PDirect:
        sink->OnChangeP2PRelayState(event.m_remoteHostID, ErrorCode_Ok);
        break;
    case LocalEventType_P2PRelayed:
        sink->OnChangeP2PRelayState(event.m_remoteHostID,
                                    record != nullptr ? record->m_errorType : ErrorCode_Ok);
        break;
    case LocalEventType_ServerUdpChanged:
        sink->OnChangeServerUdpState(record != nullptr ? record->m_errorType : ErrorCode_Ok);
        break;
    case LocalEventType_ServerTimeSynced:
        sink->OnServerTimeSynchronized();
        break;
    case LocalEventType_Error:
    case LocalEventType_Warning: {
        RefCount<ErrorInfo> copy(new ErrorInfo());
        if (record != nullptr) {
            copy->m_errorType = record->m_errorType;
            copy->m_comment = record->m_comment;
        }
        copy->m_remote = event.m_remoteHostID;
        if (event.m_type == LocalEventType_Error)
            sink->OnError(copy.get());
        else
            sink->OnWarning(copy.get());
        break;
    }
    case LocalEventType_Exception: {
        // An exception of the networker thread, delivered here rather than there.
        Exception exception(L"%ls", record != nullptr ? record->m_comment.GetString() : L"");
        exception.SetRemote(event.m_remoteHostID);
        sink->OnException(exception);
        break;
    }
    default:
        return;
    }
    stop = sink->m_holdFurtherCalls;
    retry = sink->m_postponeThisCall;
    ++eventCount;
}

} // namespace Netkit
