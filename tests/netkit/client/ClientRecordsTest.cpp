/*
 * Checks the plain records the client passes around and a few small calls on the client itself.
 * Most tests follow ownership: a record is copied, resized or destroyed, and the reference counts
 * or buffer pointers show what is shared and what is duplicated. The helpers stand in for the
 * surroundings: a heap that notes whether a lock was held at each free, a sink that stores
 * reported errors, and a client whose connect and clock answers are fixed. Objects that lend
 * something, such as a heap or a lock, are declared before the records that use them, because
 * those records still call them while being destroyed.
 */
#include "client/FinalUserWorkItem.h"
#include "client/HlaDelegate.h"
#include "client/LocalEvent.h"
#include "client/LockedFinalUserWorkItem.h"
#include "client/NetClientImpl.h"
#include "netkit/ReceivedMessage.h"
#include "transport/Thread.h"
#include "transport/FastMap2.h"
#include "transport/RelayDest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

using namespace Netkit;

namespace ClientRecordsTests {

namespace {

// Heap whose frees record whether some thread held the given lock at the time.
class LockCheckingHeap : public CFastHeap {
public:
    // The lock is borrowed and must outlive the heap. With a null lock the heap serves only as an
    // identity to compare and records no frees.
    explicit LockCheckingHeap(CriticalSection* lock) : m_lock(lock) {}
    void* Alloc(size_t size) override { return std::malloc(size == 0 ? 1 : size); }
    void* Realloc(void* block, size_t size) override { return std::realloc(block, size == 0 ? 1 : size); }
    // The lock is probed before the block is released, so each entry describes the moment of that
    // free. Growth through Realloc adds no entry.
    void Free(void* block) override {
        if (m_lock != nullptr)
            freesUnderLock.push_back(LockedElsewhere());
        std::free(block);
    }
    int CheckConsistency() override { return 0; }

    std::vector<bool> freesUnderLock;

private:
    struct Probe {
        CriticalSection* lock;
        int result;
    };
    // Runs on a thread of its own, because a try-lock by the thread that already owns a recursive
    // mutex succeeds and would hide that the lock is held.
    static void TryLock(void* context) {
        Probe* probe = static_cast<Probe*>(context);
        probe->result = pthread_mutex_trylock(probe->lock->GetNativeMutex());
        // A successful try has to be undone at once, or the thread would end while still owning
        // the mutex and the next user would block.
        if (probe->result == 0)
            pthread_mutex_unlock(probe->lock->GetNativeMutex());
    }
    bool LockedElsewhere() {
        // The start value -1 differs from both 0 and EBUSY, so only a real try-lock result can be
        // read as locked.
        Probe probe{m_lock, -1};
        Thread thread(&TryLock, &probe);
        thread.Start();
        // The probe lives on this stack frame, so the thread must finish before the result is read
        // and the frame goes away.
        thread.Join();
        return probe.result == EBUSY;
    }

    CriticalSection* m_lock;
};

// Fills an array in place, so its buffer comes from the given heap.
void Fill(ByteArray& array, CFastHeap* heap, std::initializer_list<unsigned char> bytes) {
    // The heap has to be set before the first Add, since that is when the array needs a buffer.
    array.UseHeap(heap);
    for (unsigned char b : bytes)
        array.Add(b);
}

class RecordingSink : public INetClientEvent {
public:
    void OnError(ErrorInfo* info) override {
        errors.push_back(info);
        // A null record is kept in errors but has no code, so the two vectors can differ in
        // length.
        if (info != nullptr)
            codes.push_back(info->m_errorType);
    }
    std::vector<ErrorInfo*> errors;
    std::vector<int> codes;
};

class TestClient : public CNetClientImpl {
public:
    // Declaring this override hides the other Connect overloads by name, which is why the using
    // line follows. An error record is written even when the answer is true, so a caller that
    // looked at the record instead of the return value would be noticed.
    bool Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>& outError) override {
        ++connectCalls;
        lastPort = param.m_serverPort;
        outError = ErrorInfo::From(ErrorCode_UnknownAddress, HostID_Server);
        return answer;
    }
    using CNetClientImpl::Connect;
    // A fixed, recognisable value: a test that reads 777 knows the question was passed on to this
    // client.
    int64_t GetServerTimeDiffMs() override { return 777; }

    int connectCalls = 0;
    uint16_t lastPort = 0;
    bool answer = true;
};

class NullHlaDelegate : public IHlaDelegate_C {
public:
    void Lock() override {}
    void Unlock() override {}
    void OnEntityAppeared(CHlaEntity_C*) override {}
    void OnEntityDisappeared(CHlaEntity_C*) override {}
};

} // namespace

TEST(LocalEventTest, CopiesShareRecordsAndCopyArrays) {
    LockCheckingHeap heap(nullptr);
    RefCount<ErrorInfo> info = ErrorInfo::From(ErrorCode_RemoteDisconnected, 3);
    {
        LocalEvent original;
        original.m_type = LocalEventType_ServerDisconnected;
        original.m_errorInfo = info;
        original.m_netClientInfo = RefCount<CNetClientInfo>(new CNetClientInfo());
        Fill(original.m_customField, &heap, {1, 2, 3});
        original.m_customField.SetGrowPolicy(GrowPolicy_Exact);
        original.m_userData.TakeFromPool();
        original.m_userData.SetCount(2);
        original.m_remoteAddr = AddrPort::FromText("10.0.0.1", 80);
        original.m_memberCount = 4;
        // Two holders: the local pointer and the event. Each further event copy adds one, so the
        // count is 3 inside the inner block and 2 again after it.
        EXPECT_EQ(info.GetRefCount(), 2);
        {
            LocalEvent copy(original);
            EXPECT_EQ(info.GetRefCount(), 3);
            EXPECT_EQ(copy.m_errorInfo.get(), info.get());
            EXPECT_EQ(copy.m_netClientInfo.get(), original.m_netClientInfo.get());
            // The same tombstone means that the pooled buffer is shared, unlike m_customField
            // below, whose bytes are duplicated.
            EXPECT_EQ(copy.m_userData.GetTombstone(), original.m_userData.GetTombstone());
            EXPECT_EQ(original.m_userData.GetTombstone()->m_refCount.load(), 2);
            ASSERT_EQ(copy.m_customField.GetCount(), 3);
            // The copy has a buffer of its own but takes over the heap and the grow policy, so it
            // later frees its bytes to the heap they came from.
            EXPECT_NE(copy.m_customField.GetData(), original.m_customField.GetData());
            EXPECT_EQ(copy.m_customField.GetHeap(), &heap);
            EXPECT_EQ(copy.m_customField.GetGrowPolicy(), GrowPolicy_Exact);
            EXPECT_EQ(copy.m_customField[2], 3);
            // Arrays that were empty stay without a buffer.
            EXPECT_EQ(copy.m_spareBytes.GetCapacity(), 0);
            EXPECT_EQ(copy.m_spareBytes2.begin(), nullptr);
            EXPECT_EQ(copy.m_remoteAddr, original.m_remoteAddr);
            EXPECT_EQ(copy.m_memberCount, 4);
            EXPECT_EQ(copy.m_type, LocalEventType_ServerDisconnected);
        }
        EXPECT_EQ(info.GetRefCount(), 2);
        EXPECT_EQ(original.m_userData.GetTombstone()->m_refCount.load(), 1);
    }
    // Only this pointer is left; releasing it deletes the record (the leak checker would see otherwise).
    EXPECT_EQ(info.GetRefCount(), 1);

    // A view of borrowed memory is copied as a view: both events point at this array and neither
    // owns it. It is declared before them and therefore outlives them.
    unsigned char lent[4] = {9, 8, 7, 6};
    LocalEvent withView;
    withView.m_userData.UseExternalBuffer(lent, 4);
    LocalEvent viewCopy(withView);
    EXPECT_EQ(viewCopy.m_userData.GetData(), lent);
    EXPECT_FALSE(viewCopy.m_userData.HasInternal());
}

TEST(ReceivedMessageListTest, GrowingAndShrinkingMakeAndReleaseRecords) {
    CReceivedMessageList list;
    list.SetCount(3);
    ASSERT_EQ(list.GetCount(), 3);
    // Every record made by growing must start out in its default state, with a null message and no
    // sender.
    for (int64_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(list[i].m_unsafeMessage.IsNull());
        EXPECT_EQ(list[i].m_remoteUdpAddr, AddrPort::NotSet);
        EXPECT_EQ(list[i].m_remoteHostID, 0u);
        EXPECT_FALSE(list[i].m_relayed);
    }
    CMessage shared;
    shared.UseInternalBuffer();
    shared.Write("abc", 3);
    list[2].m_unsafeMessage = shared;
    // Assigning a message shares its buffer: one reference is held here and one in the last
    // record.
    EXPECT_EQ(shared.GetBufferPtr().GetTombstone()->m_refCount.load(), 2);
    // Shrinking from 3 to 1 has to destroy the records cut off, not just lower the count;
    // otherwise the buffer would keep its second reference.
    list.SetCount(1);
    EXPECT_EQ(shared.GetBufferPtr().GetTombstone()->m_refCount.load(), 1);
}

TEST(FinalUserWorkItemTest, DefaultAndEventItems) {
    CFinalUserWorkItem item;
    EXPECT_EQ(item.m_type, FinalUserWorkItemType_None);
    // Pins the numeric value as well as the name, so reordering the enumeration fails here.
    EXPECT_EQ(item.m_type, 4);
    EXPECT_TRUE(item.m_receivedMessage.m_unsafeMessage.IsNull());
    EXPECT_EQ(item.m_receivedMessage.m_remoteHostID, 0u);
    EXPECT_EQ(item.m_receivedMessage.m_remoteUdpAddr, AddrPort::NotSet);
    EXPECT_FALSE(item.m_receivedMessage.m_relayed);
    EXPECT_FALSE(item.m_event.m_errorInfo);
    // The event's address starts as AddrPort(0, 0), while the message's address above is compared
    // with NotSet.
    EXPECT_EQ(item.m_event.m_remoteAddr, AddrPort(0, 0));
    EXPECT_EQ(item.m_event.m_customField.GetCount(), 0);

    LocalEvent event;
    event.m_type = LocalEventType_Error;
    event.m_errorInfo = ErrorInfo::From(ErrorCode_Unexpected, 0);
    CFinalUserWorkItem fromEvent(event);
    EXPECT_EQ(fromEvent.m_type, FinalUserWorkItemType_LocalEvent);
    // Building an item from an event shares the error record and leaves the message part null.
    EXPECT_EQ(fromEvent.m_event.m_errorInfo.get(), event.m_errorInfo.get());
    EXPECT_TRUE(fromEvent.m_receivedMessage.m_unsafeMessage.IsNull());
}

TEST(FinalUserWorkItemTest, LockedItemReleasesUnderTheOwnersLock) {
    CriticalSection ownerLock;
    LockCheckingHeap heap(&ownerLock);
    CMessage networkerCopy;
    networkerCopy.UseInternalBuffer();
    networkerCopy.Write("payload", 7);
    {
        LockedFinalUserWorkItem locked(ownerLock);
        EXPECT_EQ(&locked.Get(), &locked.m_item);
        EXPECT_EQ(locked.m_item.m_type, FinalUserWorkItemType_None);
        // This array is the only user of the checking heap, so the one free recorded later must
        // come from destroying the item.
        Fill(locked.Get().m_event.m_customField, &heap, {1, 2});
        locked.Get().m_receivedMessage.m_unsafeMessage = networkerCopy;
        EXPECT_EQ(networkerCopy.GetBufferPtr().GetTombstone()->m_refCount.load(), 2);
    }
    // The item is gone: its reference to the message buffer has been dropped, and the heap was
    // called while another thread could not take ownerLock.
    EXPECT_EQ(networkerCopy.GetBufferPtr().GetTombstone()->m_refCount.load(), 1);
    ASSERT_EQ(heap.freesUnderLock.size(), 1u);
    EXPECT_TRUE(heap.freesUnderLock[0]);
}

TEST(RmiTablesTest, GeneratedIdTables) {
    struct Case {
        const int32_t* table;
        int count;
        int32_t first;
    };
    CNetClientImpl::C2SProxy c2sProxy;
    CNetClientImpl::C2CProxy c2cProxy;
    CNetClientImpl::S2CStub s2cStub;
    CNetClientImpl::C2CStub c2cStub;
    // The tables are read through the interfaces, the way code that knows no concrete proxy or
    // stub type would reach them.
    IRmiProxy* proxies[] = {&c2sProxy, &c2cProxy};
    IRmiStub* stubs[] = {&s2cStub, &c2cStub};
    const Case cases[] = {
        {proxies[0]->RmiIdTable(), proxies[0]->RmiIdCount(), 64001},
        {proxies[1]->RmiIdTable(), proxies[1]->RmiIdCount(), 65001},
        {stubs[0]->RmiIdTable(), stubs[0]->RmiIdCount(), 63001},
        {stubs[1]->RmiIdTable(), stubs[1]->RmiIdCount(), 65001},
    };
    const int counts[] = {19, 4, 19, 4};
    for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(cases[c].count, counts[c]);
        // Ids run without gaps from the first one: a count of 19 starting at 64001 ends at 64019,
        // and a count of 4 starting at 65001 ends at 65004.
        for (int i = 0; i < cases[c].count; ++i)
            EXPECT_EQ(cases[c].table[i], cases[c].first + i);
    }
    EXPECT_EQ(c2sProxy.m_generatorVersion, 1u);
    EXPECT_TRUE(c2sProxy.m_notifySend);
    EXPECT_EQ(c2sProxy.m_host, nullptr);
    EXPECT_EQ(s2cStub.m_owner, nullptr);
    EXPECT_FALSE(s2cStub.m_holdFurtherCalls);
    // The notification hooks do nothing.
    CallRecord record{63001, L"", 1, nullptr, 0};
    s2cStub.BeforeCall(record);
    s2cStub.AfterCall(record);
    s2cStub.OnCallTrace(1, 63001, L"", L"");
}

TEST(ClientRecordsTest, ServerAsSendDestAnswersForTheServer) {
    TestClient client;
    // The object has two bases that each declare these getters, so both views are asked and must
    // agree.
    ISendDest* asDest = &client.m_serverAsSendDest;
    IP2PGroupMember* asMember = &client.m_serverAsSendDest;
    EXPECT_EQ(asDest->GetHostID(), 1u);
    EXPECT_EQ(asMember->GetHostID(), 1u);
    EXPECT_EQ(asDest->GetClockOffsetMs(), 777);
    EXPECT_EQ(asMember->GetClockOffsetMs(), 777);
    EXPECT_EQ(asDest->GetRemotePeer(), nullptr);
    EXPECT_EQ(client.m_serverAsSendDest.m_owner, &client);

    // The client answers as itself.
    client.m_localHostID = 42;
    // The cast picks the base through which the call is made; the answer must be the client's own
    // id, not the server's.
    EXPECT_EQ(static_cast<ISendDest&>(client).GetHostID(), 42u);
    EXPECT_EQ(static_cast<IP2PGroupMember&>(client).GetClockOffsetMs(), 777);
}

TEST(ClientRecordsTest, ConnectWithoutErrorRecordReturnsTheOverloadsResult) {
    TestClient client;
    CNetConnectionParam param;
    EXPECT_EQ(param.m_serverPort, 0);
    EXPECT_FALSE(param.m_plainPacketMode);
    EXPECT_EQ(param.m_protocolVersion, Guid());
    param.m_serverPort = 9000;
    // The short overload has nowhere to put the error record and hands back just the result, first
    // true and then false.
    EXPECT_TRUE(client.Connect(param));
    client.answer = false;
    EXPECT_FALSE(client.Connect(param));
    EXPECT_EQ(client.connectCalls, 2);
    EXPECT_EQ(client.lastPort, 9000);
}

TEST(ClientRecordsTest, HlaFrameMoveNeedsADelegate) {
    TestClient client;
    try {
        client.HlaFrameMove();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "HlaSetDelegate must be called prior to using any HLA feature!");
    }
    NullHlaDelegate delegate;
    client.HlaSetDelegate(&delegate);
    client.HlaFrameMove();
    // Setting a null delegate brings the refusal back, so having had a delegate once is not
    // enough.
    client.HlaSetDelegate(nullptr);
    EXPECT_THROW(client.HlaFrameMove(), Exception);
}

TEST(ClientRecordsTest, ShowErrorReachesTheSinkAtOnce) {
    TestClient client;
    RefCount<ErrorInfo> info = ErrorInfo::From(ErrorCode_InvalidPacketFormat, 1);
    client.ShowError_NOCSLOCK(info); // no sink: nothing happens

    RecordingSink sink;
    client.SetEventSink(&sink);
    client.ShowError_NOCSLOCK(info);
    // A null record is passed on to the sink too, so a sink has to be ready for it.
    client.ShowError_NOCSLOCK(RefCount<ErrorInfo>());
    // Two entries, not three: the call made before the sink was set left nothing behind to be
    // delivered later.
    ASSERT_EQ(sink.errors.size(), 2u);
    EXPECT_EQ(sink.errors[0], info.get());
    ASSERT_EQ(sink.codes.size(), 1u);
    EXPECT_EQ(sink.codes[0], ErrorCode_InvalidPacketFormat);
    EXPECT_EQ(sink.errors[1], nullptr);
    // Only the local pointer is left, so neither the client nor the call kept a reference.
    EXPECT_EQ(info.GetRefCount(), 1);
}

TEST(ClientRecordsTest, RelayListsAndGroupSubsetsAreByValue) {
    RelayDestList relays;
    relays.Add(RelayDest{5, 6});
    RelayDestList relayCopy(relays);
    EXPECT_EQ(relayCopy[0].m_sendTo, 5u);
    EXPECT_EQ(relayCopy[0].m_frameNumber, 6u);

    CNetClientImpl::RelayDestList_C peers;
    peers.Add(CNetClientImpl::RelayDest_C{nullptr, 3});
    EXPECT_EQ(peers.GetCount(), 1);

    CFastMap2<HostID, CNetClientImpl::P2PGroupSubset_C> subsets;
    subsets[100].m_directMemberHostIDs.Add(7);
    subsets[100].m_directMemberHostIDs.Add(8);
    // A bare subscript is enough to create an empty entry, which is why one subset remains after
    // key 100 is removed.
    subsets[200];
    EXPECT_EQ(subsets[100].m_directMemberHostIDs.GetCount(), 2);
    EXPECT_TRUE(subsets.RemoveKey(100));
    EXPECT_EQ(subsets.GetCount(), 1);
}

} // namespace ClientRecordsTests
