// Entity replication on the client: attaching entity managers, the server's appear, update and disappear
// messages through the client's dispatch and FrameMove, and the end of the connection.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/HlaDelegate.h"
#include "client/HlaEntity.h"
#include "client/HlaEntityManagerBase.h"
#include "client/HlaSessionHost.h"
#include "client/MessageType.h"
#include "netkit/Message.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

namespace HlaTests {

namespace {

// Expected while HlaSetDelegate has not been called at all.
const char* const NoHostText = "HlaSetDelegate must be called prior to using any HLA feature!";
// Expected after HlaSetDelegate was called with null: a session host exists by then but has no
// delegate to call.
const char* const NoDelegateText = "HlaSetDelegate must be called prior to any HLA commands!";
const char* const DuplicatedText =
    "Duplicated Entity Class ID is found. Review HLA declaration in .hla files.";
const char* const AsyncText = "Already async callback may occur! server start or client connection should "
                              "have not been done before here!";

// Its state is one compact scalar; a missing scalar is bad data, and a state of -7 fails as an
// application fault would (not a kit exception).
class TestEntity : public CHlaEntity_C {
public:
    // The live count goes up here and down in the destructor, so a test can tell whether a failed
    // entity was deleted or leaked.
    explicit TestEntity(uint16_t classID) : classID(classID) { ++s_live; }
    ~TestEntity() override { --s_live; }

    void ReadInitialState(CMessage& message) override {
        int64_t value = 0;
        if (!message.ReadScalar(value))
            throw Exception(L"no initial state");
        if (value == -7)
            throw std::runtime_error("entity fault");
        state = value;
    }
    // Reads into a local first and assigns only after success, so a message without a value leaves
    // the old state in place.
    void ApplyUpdate(CMessage& message) override {
        int64_t value = 0;
        if (!message.ReadScalar(value))
            throw Exception(L"no update");
        state = value;
    }

    uint16_t classID;
    int64_t state = 0;
    static int s_live;
};

int TestEntity::s_live = 0;

class TestManager : public CHlaEntityManagerBase_C {
public:
    TestManager(uint16_t first, uint16_t last) : first(first), last(last) {}
    // Returns null for a class outside the span, counting the request either way. The caller
    // receives a new entity and the duty to release it.
    CHlaEntity_C* CreateEntity(uint16_t classID) override {
        ++asked;
        return classID >= first && classID <= last ? new TestEntity(classID) : nullptr;
    }
    uint16_t GetFirstClassID() override { return first; }
    uint16_t GetLastClassID() override { return last; }

    uint16_t first;
    uint16_t last;
    int asked = 0;
};

// Records the calls in a journal it may share with an event sink, checks that every call comes under its
// lock, and takes ownership of what disappears.
class RecordingDelegate : public IHlaDelegate_C {
public:
    // Without a journal from outside the delegate writes to its own. An outside one is borrowed
    // and must outlive the delegate.
    explicit RecordingDelegate(std::vector<std::string>* journal = nullptr)
        : journal(journal != nullptr ? journal : &ownJournal) {}

    // The counters change only while the mutex is held, here after locking and in Unlock before
    // releasing.
    void Lock() override {
        mutex.lock();
        ++depth;
        ++locks;
    }
    void Unlock() override {
        --depth;
        mutex.unlock();
    }
    // The flag stays set once any call arrives without the lock, so one check at the end of a test
    // covers all calls. The entity is only noted here; it is not owned.
    void OnEntityAppeared(CHlaEntity_C* entity) override {
        calledUnlocked = calledUnlocked || depth == 0;
        appeared.push_back(entity);
        journal->push_back("appeared " + std::to_string(entity->GetInstanceID()));
    }
    void OnEntityDisappeared(CHlaEntity_C* entity) override {
        calledUnlocked = calledUnlocked || depth == 0;
        // Ownership passes to this vector, which also keeps the entity valid for reading its id on
        // the next line.
        disappeared.emplace_back(entity);
        journal->push_back("disappeared " + std::to_string(entity->GetInstanceID()));
    }

    // Recursive, so a second lock by the same thread does not block.
    std::recursive_mutex mutex;
    int depth = 0;
    int locks = 0;
    bool calledUnlocked = false;
    std::vector<CHlaEntity_C*> appeared;
    std::vector<std::unique_ptr<CHlaEntity_C>> disappeared;
    std::vector<std::string> ownJournal;
    std::vector<std::string>* journal;
};

class JournalSink : public RecordingSink {
public:
    explicit JournalSink(std::vector<std::string>* journal) : journal(journal) {}
    // Writes to the same journal as the delegate, which makes the order between entity calls and
    // the disconnect visible.
    void OnServerDisconnected(ErrorInfo* info) override {
        RecordingSink::OnServerDisconnected(info);
        journal->push_back("disconnected");
    }
    std::vector<std::string>* journal;
};

// Builds the message type byte followed by compact scalars. The first scalar is the entity
// operation: the tests use 10 for appear, 11 for disappear and 13 for update. Leaving out trailing
// scalars gives a truncated message.
Bytes HlaMessage(const std::vector<int64_t>& scalars) {
    CMessage message;
    message.UseInternalBuffer();
    message.Write(static_cast<int8_t>(MessageType::Hla));
    for (int64_t value : scalars)
        message.WriteScalar(value);
    return Bytes(message.GetData(), message.GetData() + message.GetLength());
}

Bytes Appear(int64_t instance, int64_t classID, int64_t state) {
    return HlaMessage({10, instance, classID, state});
}

// An offline client with a delegate and a manager of classes 1..5, not yet connecting.
struct ReplicatingClient {
    ReplicatingClient() {
        // Has to come before attaching, because entity types are refused while the client counts
        // as connecting or connected.
        client.m_pretendAlive = false;
        client.HlaSetDelegate(&delegate);
        client.HlaAttachEntityTypes(&manager);
    }
    // Runs before the members are destroyed, so the host can still be asked. An entity has one of
    // three owners: the host while mirrored, the delegate's vector once it disappeared, or nobody.
    // Only the last kind is deleted here, for example the second entity reported for instance 42,
    // since GetEntity(42) returns the first.
    ~ReplicatingClient() {
        // Entities reported twice or not mirrored are the delegate's; mirrored ones go with the host.
        for (CHlaEntity_C* entity : delegate.appeared)
            if (client.m_hlaSessionHost->GetEntity(entity->GetInstanceID()) != entity && !Disappeared(entity))
                delete entity;
    }
    // Compares addresses and not instance ids, since two entities may carry the same id.
    bool Disappeared(CHlaEntity_C* entity) const {
        for (const auto& gone : delegate.disappeared)
            if (gone.get() == entity)
                return true;
        return false;
    }
    // Receiving only queues the message; the entity calls happen in the FrameMove that follows.
    void Deliver(const Bytes& message) {
        client.Receive(message, HostID_Server);
        client.FrameMove();
    }
    CHlaSessionHost_C& Host() { return *client.m_hlaSessionHost; }
    // Gives -1 for an instance that is not mirrored, so that it is not mistaken for an entity with
    // state 0.
    int64_t StateOf(uint64_t instance) {
        CHlaEntity_C* entity = Host().GetEntity(instance);
        return entity != nullptr ? static_cast<TestEntity*>(entity)->state : -1;
    }

    // Members are destroyed in reverse order: the client goes first, while the manager and the
    // delegate it points to still exist.
    RecordingDelegate delegate;
    TestManager manager{1, 5};
    OfflineClient client;
};

} // namespace

TEST(Hla, SpansOfClassIdsIncludeTheIdAfterTheLast) {
    struct Case {
        const char* name;
        uint16_t first1, last1, first2, last2;
        bool accepted;
    };
    // A span also claims the id after its last one. The span 1 to 5 reaches 6, so 6 to 9 is
    // refused and 7 to 9 is accepted. The rule holds in either order of attaching and after
    // swapping the ends of a reversed span: 9 to 5 is taken as 5 to 9 and meets 1 to 5.
    const Case cases[] = {
        {"a gap of one id", 1, 5, 7, 9, true},
        {"adjacent", 1, 5, 6, 9, false},
        {"adjacent, attached the other way round", 6, 9, 1, 5, false},
        {"overlapping", 1, 5, 5, 9, false},
        {"a gap below", 7, 9, 1, 5, true},
        {"a reversed span is taken from its smaller end", 9, 7, 1, 5, true},
        {"a reversed span touching", 9, 5, 1, 5, false},
        // The end after 65535 is 65536, not 0, so the top span covers nothing below it.
        {"the top of the id range", 65000, 65535, 1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDelegate delegate;
        OfflineClient client;
        client.m_pretendAlive = false;
        client.HlaSetDelegate(&delegate);
        TestManager a(c.first1, c.last1);
        TestManager b(c.first2, c.last2);
        client.HlaAttachEntityTypes(&a);
        std::string text = ExceptionText([&] { client.HlaAttachEntityTypes(&b); });
        EXPECT_EQ(c.accepted ? "" : DuplicatedText, text);
        EXPECT_EQ(c.accepted ? 2 : 1, client.m_hlaSessionHost->GetManagerCount());
        // A refused manager must not be left with an owner, or it could not be attached anywhere
        // else.
        EXPECT_EQ(c.accepted ? client.m_hlaSessionHost : nullptr, b.m_ownerHost);
        // The delegate's lock is released on the refusing path too, although that path ends in an
        // exception.
        EXPECT_EQ(0, delegate.depth);
    }
}

TEST(Hla, AttachRefusals) {
    RecordingDelegate delegate;
    OfflineClient client;
    client.m_pretendAlive = false;
    TestManager manager(1, 5);
    EXPECT_EQ(NoHostText, ExceptionText([&] { client.HlaAttachEntityTypes(&manager); }));

    // Passing null changes the refusal text: the host is there now, but it still has no delegate.
    client.HlaSetDelegate(nullptr);
    EXPECT_EQ(NoDelegateText, ExceptionText([&] { client.HlaAttachEntityTypes(&manager); }));
    EXPECT_EQ(nullptr, manager.m_ownerHost);

    client.HlaSetDelegate(&delegate);
    EXPECT_EQ("An invalid argument is detected!",
              ExceptionText([&] { client.HlaAttachEntityTypes(nullptr); }));
    client.HlaAttachEntityTypes(&manager);
    // The same manager again touches its own span.
    EXPECT_EQ(DuplicatedText, ExceptionText([&] { client.HlaAttachEntityTypes(&manager); }));

    // A manager belongs to one host.
    OfflineClient other;
    // The second client has no managers yet, so no span can clash. The refusal comes from the
    // owner already recorded in the manager.
    other.m_pretendAlive = false;
    other.HlaSetDelegate(&delegate);
    EXPECT_EQ("An invalid argument is detected!",
              ExceptionText([&] { other.HlaAttachEntityTypes(&manager); }));
    EXPECT_EQ(0, other.m_hlaSessionHost->GetManagerCount());

    // A connecting client may already call back.
    TestManager late(20, 30);
    // Makes the client look as if it were connecting. The span 20 to 30 would fit, so the state
    // alone causes the refusal.
    client.m_pretendAlive = true;
    EXPECT_EQ(AsyncText, ExceptionText([&] { client.HlaAttachEntityTypes(&late); }));
    EXPECT_EQ(1, client.m_hlaSessionHost->GetManagerCount());
    EXPECT_EQ(0, delegate.depth);
}

TEST(Hla, AttachingIsRefusedFromConnectUntilTheConnectionHasEnded) {
    KitServerPeer peer(PeerConfig());
    RecordingSink sink;
    RecordingDelegate delegate;
    // The managers and the delegate are declared before the client, so they are still there when
    // it is destroyed.
    TestManager early(1, 5);
    TestManager late(10, 12);
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->HlaSetDelegate(&delegate);
    client->HlaAttachEntityTypes(&early);
    client->Connect(Param(peer.Port()));
    // Refused as soon as Connect has returned, before any frame has run and before the result is
    // known.
    EXPECT_EQ(AsyncText, ExceptionText([&] { client->HlaAttachEntityTypes(&late); }));
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
    ASSERT_EQ(ErrorCode_Ok, sink.Last(Event::ConnectComplete).errorType);
    EXPECT_EQ(AsyncText, ExceptionText([&] { client->HlaAttachEntityTypes(&late); }));
    client->Disconnect();
    // Works directly after Disconnect, with no frame in between.
    client->HlaAttachEntityTypes(&late);
    EXPECT_EQ(Impl(client.get())->m_hlaSessionHost, late.m_ownerHost);
}

TEST(Hla, AppearUpdateAndDisappearThroughFrameMove) {
    ReplicatingClient r;
    r.Deliver(Appear(42, 3, 100));
    ASSERT_EQ(1u, r.delegate.appeared.size());
    CHlaEntity_C* entity = r.delegate.appeared[0];
    EXPECT_EQ(42u, entity->GetInstanceID());
    // The entity knows its host by the time it has been reported.
    EXPECT_EQ(&r.Host(), entity->GetOwnerHost());
    EXPECT_EQ(3, static_cast<TestEntity*>(entity)->classID);
    EXPECT_EQ(100, r.StateOf(42));

    // An update carries the instance id and the new state; no class id is sent again.
    r.Deliver(HlaMessage({13, 42, 101}));
    EXPECT_EQ(101, r.StateOf(42));
    // A failing update is swallowed and leaves the state.
    r.Deliver(HlaMessage({13, 42}));
    EXPECT_EQ(101, r.StateOf(42));
    // Messages for an instance that is not mirrored change nothing.
    r.Deliver(HlaMessage({13, 43, 5}));
    r.Deliver(HlaMessage({11, 43}));
    EXPECT_TRUE(r.delegate.disappeared.empty());

    // After this the host no longer knows the entity, and the delegate holds the very object that
    // was reported at first.
    r.Deliver(HlaMessage({11, 42}));
    ASSERT_EQ(1u, r.delegate.disappeared.size());
    EXPECT_EQ(entity, r.delegate.disappeared[0].get());
    EXPECT_EQ(0, r.Host().GetEntityCount());
    EXPECT_FALSE(r.delegate.calledUnlocked);
    EXPECT_EQ(0, r.delegate.depth);
}

TEST(Hla, MessagesThatCreateNothing) {
    const struct {
        const char* name;
        Bytes message;
    } cases[] = {
        {"no hla type", HlaMessage({})},
        {"appear without ids", HlaMessage({10})},
        {"appear without a class id", HlaMessage({10, 42})},
        {"disappear without an id", HlaMessage({11})},
        {"update without an id", HlaMessage({13})},
        {"an unknown hla type", HlaMessage({12, 42, 3, 1})},
        {"a class id no manager knows", Appear(42, 6, 1)},
        // Cut to 16 bits this would be class 3.
        {"a class id beyond 16 bits", Appear(42, 0x10003, 1)},
        {"an appear whose initial state is missing", HlaMessage({10, 42, 3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each row, so no entity or lock depth carries over.
        ReplicatingClient r;
        // Incomplete or unknown data is swallowed inside the frame and does not reach the
        // application as an exception.
        EXPECT_NO_THROW(r.Deliver(c.message));
        EXPECT_TRUE(r.delegate.appeared.empty());
        EXPECT_EQ(0, r.Host().GetEntityCount());
        // In the last row an entity is created before its state turns out to be missing, so it
        // must be deleted again. The count is shared by all tests, so a leak left by an earlier
        // one would show here as well.
        EXPECT_EQ(0, TestEntity::s_live);
        EXPECT_EQ(0, r.delegate.depth);
    }
}

TEST(Hla, OnlyTheServerReplicatesEntities) {
    ReplicatingClient r;
    r.client.AddPeer(7, true);
    // The message is well formed and names a known class; only the sender, peer 7, makes it void.
    r.client.Receive(Appear(42, 3, 100), 7);
    r.client.FrameMove();
    EXPECT_TRUE(r.delegate.appeared.empty());
    r.Deliver(Appear(42, 3, 100));
    // The update and the disappear name an entity that really exists by now, so ignoring them is
    // again due to the sender.
    r.client.Receive(HlaMessage({13, 42, 1}), 7);
    r.client.Receive(HlaMessage({11, 42}), 7);
    r.client.FrameMove();
    EXPECT_EQ(100, r.StateOf(42));
    EXPECT_TRUE(r.delegate.disappeared.empty());
}

TEST(Hla, ASecondAppearForOneInstanceIsReportedButTheFirstStaysMirrored) {
    ReplicatingClient r;
    r.Deliver(Appear(42, 3, 100));
    r.Deliver(Appear(42, 4, 200));
    // Both objects were reported, but only the first is found under the id. The second is left to
    // the delegate.
    ASSERT_EQ(2u, r.delegate.appeared.size());
    EXPECT_NE(r.delegate.appeared[0], r.delegate.appeared[1]);
    EXPECT_EQ(r.delegate.appeared[0], r.Host().GetEntity(42));
    EXPECT_EQ(1, r.Host().GetEntityCount());
    // A third one that fails discards only itself: the first stays mirrored.
    r.Deliver(HlaMessage({10, 42, 5}));
    EXPECT_EQ(r.delegate.appeared[0], r.Host().GetEntity(42));
    // The two reported entities are alive and the failed third one has been deleted.
    EXPECT_EQ(2, TestEntity::s_live);
}

TEST(Hla, AnApplicationFaultOfANewEntityPassesOnAndReleasesTheLock) {
    ReplicatingClient r;
    // The state -7 raises a standard exception and not a kit one. Kit exceptions are treated as
    // bad data and swallowed, while this one travels through FrameMove to the caller.
    EXPECT_THROW(r.Deliver(Appear(8, 2, -7)), std::runtime_error);
    EXPECT_TRUE(r.delegate.appeared.empty());
    EXPECT_EQ(0, r.delegate.depth);
}

TEST(Hla, WithoutAHostOrADelegate) {
    OfflineClient client;
    RecordingDelegate delegate;
    // Before the first HlaSetDelegate entity messages are dropped.
    client.Receive(Appear(1, 1, 1), HostID_Server);
    // With no host at all the message is dropped silently, whereas calling HlaFrameMove directly
    // is an error.
    EXPECT_NO_THROW(client.FrameMove());
    EXPECT_EQ(NoHostText, ExceptionText([&] { client.HlaFrameMove(); }));

    client.HlaSetDelegate(&delegate);
    client.HlaFrameMove();
    // The call takes the delegate's lock once and gives it back.
    EXPECT_EQ(1, delegate.locks);
    EXPECT_EQ(0, delegate.depth);

    client.HlaSetDelegate(nullptr);
    EXPECT_EQ(NoDelegateText, ExceptionText([&] { client.HlaFrameMove(); }));
    client.Receive(Appear(1, 1, 1), HostID_Server);
    // Once a host exists without a delegate, the same entity message is no longer dropped:
    // FrameMove throws.
    EXPECT_EQ(NoDelegateText, ExceptionText([&] { client.FrameMove(); }));
}

TEST(Hla, EntitiesAreRemovedBeforeTheDisconnectReachesTheApplication) {
    std::vector<std::string> journal;
    JournalSink sink(&journal);
    ReplicatingClient r;
    // Replaces the delegate's own journal, so that its lines and those of the sink fall into one
    // sequence.
    r.delegate.journal = &journal;
    r.client.SetSinkOffline(&sink);
    r.Deliver(Appear(1, 1, 0));
    r.Deliver(Appear(2, 2, 0));
    r.client.EnqueDisconnectEvent(ErrorCode_RemoteDisconnected, ErrorCode_Ok, StringW());
    r.client.FrameMove();
    // Two appearances, two disappearances and the disconnect, which must be last. The application
    // can therefore finish with its entities before it hears of the lost connection.
    ASSERT_EQ(5u, journal.size());
    EXPECT_EQ("disconnected", journal[4]);
    EXPECT_EQ(2u, r.delegate.disappeared.size());
    EXPECT_EQ(0, r.Host().GetEntityCount());
    EXPECT_FALSE(r.delegate.calledUnlocked);
}

TEST(Hla, TheConnectionsEndClearsEntitiesWithoutASinkAndReachesTheSinkWithoutADelegate) {
    ReplicatingClient r;
    r.Deliver(Appear(1, 1, 0));
    r.client.EnqueDisconnectEvent(ErrorCode_RemoteDisconnected, ErrorCode_Ok, StringW());
    r.client.FrameMove();
    // The clean-up does not depend on the event being delivered, as no sink has been set yet.
    EXPECT_EQ(1u, r.delegate.disappeared.size());

    RecordingSink sink;
    r.client.SetSinkOffline(&sink);
    r.client.HlaSetDelegate(nullptr);
    LocalEvent event;
    event.m_type = LocalEventType_ServerDisconnected;
    r.client.EnqueLocalEvent(event);
    r.client.FrameMove();
    // Removing entities needs the delegate, so its absence is reported through the exception call.
    // The disconnect must still arrive after that failure.
    EXPECT_EQ(NoDelegateText, sink.Last(Event::Exception).comment);
    EXPECT_EQ(1u, sink.Count(Event::ServerDisconnected));
}

TEST(Hla, ServerEntitiesOverARealConnection) {
    KitServerPeer peer(PeerConfig());
    std::vector<std::string> journal;
    JournalSink sink(&journal);
    RecordingDelegate delegate(&journal);
    TestManager manager(1, 5);
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->HlaSetDelegate(&delegate);
    client->HlaAttachEntityTypes(&manager);
    ASSERT_TRUE(ConnectAndPump(client.get(), sink, Param(peer.Port())));
    ASSERT_EQ(ErrorCode_Ok, sink.Last(Event::ConnectComplete).errorType);

    peer.SendKitMessage(0, Appear(5, 1, 10));
    // Class 5 is the last of the span, so both ends of the manager's range are used here.
    peer.SendKitMessage(0, Appear(6, 5, 20));
    peer.SendKitMessage(0, HlaMessage({13, 6, 21}));
    // Waits for the state written by the update, the last message sent, and not just for the
    // appearance, which would leave the instance at 20.
    ASSERT_TRUE(PumpUntil(client.get(), [&] {
        CHlaEntity_C* six = Impl(client.get())->m_hlaSessionHost->GetEntity(6);
        return six != nullptr && static_cast<TestEntity*>(six)->state == 21;
    }));
    EXPECT_EQ(2u, delegate.appeared.size());

    peer.Close(0);
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ServerDisconnected) > 0; }));
    // The two disappearances fill places 2 and 3. Their order is not checked; only the disconnect
    // has a fixed place after them.
    ASSERT_EQ(5u, journal.size()) << (journal.empty() ? std::string("nothing") : journal.back());
    EXPECT_EQ("appeared 5", journal[0]);
    EXPECT_EQ("appeared 6", journal[1]);
    EXPECT_EQ("disconnected", journal[4]);
    EXPECT_EQ(0, Impl(client.get())->m_hlaSessionHost->GetEntityCount());
    EXPECT_FALSE(delegate.calledUnlocked);
}

} // namespace HlaTests
