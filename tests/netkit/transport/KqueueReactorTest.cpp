#include "netkit/Exception.h"
#include "transport/FastSocket.h"
#include "transport/Kqueue_Reactor.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Netkit;

namespace {

class RecordingContext : public IReactorContext {
public:
    int GetContextKind() override { return 0; }
    void OnSocketReadable() override {
        calls += "R";
        if (onRead)
            onRead();
    }
    void OnSocketWritable() override { calls += "W"; }
    bool IsOwnerConnecting() override { return false; }
    void NotifyConnectionLost() override {}

    std::string calls;
    std::function<void()> onRead;
};

struct SocketPair {
    SocketPair() { EXPECT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds)); }
    ~SocketPair() {
        close(fds[0]);
        close(fds[1]);
    }
    int fds[2];
};

void Register(CKqueue_Reactor& reactor, int fd, int32_t filter, IReactorContext* context) {
    ReactorEventRegistration registration{
        fd, filter, ReactorEventRegistration::Flag_Add | ReactorEventRegistration::Flag_Clear, context};
    reactor.SetEvent(&registration);
}

// A TCP CFastSocket connected to an accepted peer on 127.0.0.1.
struct ConnectedSocket {
    ConnectedSocket() : socket(CFastSocket::SocketType_Tcp, nullptr) {
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
        EXPECT_EQ(0, listen(listener, 1));
        socklen_t length = sizeof(address);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        EXPECT_EQ(0, socket.Connect(StringW(L"127.0.0.1"), ntohs(address.sin_port)));
        peer = accept(listener, nullptr, nullptr);
        close(listener);
    }
    ~ConnectedSocket() {
        if (peer >= 0)
            close(peer);
    }
    CFastSocket socket;
    int peer;
};

std::atomic<int> g_signals{0};
void CountSignal(int) {
    g_signals.fetch_add(1);
}

} // namespace

TEST(KqueueReactor, WaitsBeforeAnyRegistrationUntilWoken) {
    CKqueue_Reactor reactor;
    EXPECT_FALSE(reactor.IsRegistered());
    // A wake that came first is kept for the wait, which would otherwise never end.
    reactor.Wake();
    reactor.ProcessEvent(0xFFFFFFFFu);
    // A wake from another thread ends a wait in progress (or, if it comes first, the wait to come).
    std::thread waiter([&] { reactor.ProcessEvent(0xFFFFFFFFu); });
    reactor.Wake();
    waiter.join();
    ReactorEventRegistration* none = nullptr;
    reactor.SetEvent(none);
    EXPECT_FALSE(reactor.IsRegistered());
}

TEST(KqueueReactor, ReadRunsBeforeWriteAndEdgesReportOnce) {
    CKqueue_Reactor reactor;
    SocketPair pair;
    RecordingContext context;
    Register(reactor, pair.fds[0], ReactorEventRegistration::Filter_Read, &context);
    Register(reactor, pair.fds[0], ReactorEventRegistration::Filter_Write, &context);
    ASSERT_EQ(1, write(pair.fds[1], "x", 1));
    reactor.ProcessEvent(1000);
    EXPECT_EQ("RW", context.calls);

    // Nothing changed since: an edge-triggered queue stays quiet.
    context.calls.clear();
    reactor.ProcessEvent(0);
    EXPECT_EQ("", context.calls);
    // epoll reports every ready direction on a new edge, where kqueue reports the read filter alone; the
    // handlers loop until would-block, so an extra write call is harmless.
    ASSERT_EQ(1, write(pair.fds[1], "y", 1));
    reactor.ProcessEvent(1000);
    ASSERT_FALSE(context.calls.empty());
    EXPECT_EQ('R', context.calls[0]);
}

TEST(KqueueReactor, EndOfFileHandlerClosesItsSocketDuringDispatch) {
    CKqueue_Reactor reactor;
    ConnectedSocket connected;
    RecordingContext context;
    connected.socket.SetCompletionContext(&context);
    context.onRead = [&] { connected.socket.CloseSocketOnly(); };
    reactor.AssociateSocket(&connected.socket);
    EXPECT_EQ(1, reactor.GetSocketCount());
    reactor.ProcessEvent(1000); // the first writable edge
    EXPECT_EQ("W", context.calls);

    context.calls.clear();
    shutdown(connected.peer, SHUT_WR);
    reactor.ProcessEvent(1000);
    EXPECT_EQ("R", context.calls) << "a closed socket gets no write call after its read";
    EXPECT_EQ(0, reactor.GetSocketCount());
    EXPECT_EQ(nullptr, connected.socket.GetReactor());
}

TEST(KqueueReactor, AssociationRules) {
    CKqueue_Reactor reactor;
    ConnectedSocket connected;
    RecordingContext context;
    try {
        reactor.AssociateSocket(&connected.socket);
        FAIL() << "no completion context";
    } catch (const Exception& e) {
        EXPECT_STREQ("먼저 socket의 completion context를 세팅해야 함!", e.what());
    }
    connected.socket.SetCompletionContext(&context);
    reactor.AssociateSocket(&connected.socket);
    reactor.AssociateSocket(&connected.socket);
    EXPECT_EQ(1, reactor.GetSocketCount());

    CKqueue_Reactor other;
    try {
        other.AssociateSocket(&connected.socket);
        FAIL() << "already with another reactor";
    } catch (const Exception& e) {
        EXPECT_STREQ("이미 다른 ioqueue에 assoc되어있음!", e.what());
    }
    EXPECT_EQ(0, other.GetSocketCount());
    connected.socket.CloseSocketOnly();
    EXPECT_EQ(0, reactor.GetSocketCount());
}

TEST(KqueueReactor, SocketOutlivingTheReactorForgetsIt) {
    ConnectedSocket connected;
    RecordingContext context;
    connected.socket.SetCompletionContext(&context);
    {
        CKqueue_Reactor reactor;
        reactor.AssociateSocket(&connected.socket);
    }
    EXPECT_EQ(nullptr, connected.socket.GetReactor());
    connected.socket.CloseSocketOnly();
}

TEST(KqueueReactor, ASignalDuringTheWaitIsNoFailure) {
    struct sigaction action {};
    action.sa_handler = CountSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: the wait sees EINTR
    struct sigaction previous {};
    ASSERT_EQ(0, sigaction(SIGUSR1, &action, &previous));

    CKqueue_Reactor reactor;
    SocketPair pair;
    RecordingContext context;
    Register(reactor, pair.fds[0], ReactorEventRegistration::Filter_Read, &context);
    std::atomic<bool> started{false}, done{false};
    std::thread waiter([&] {
        started = true;
        reactor.ProcessEvent(20000);
        done = true;
    });
    while (!started)
        std::this_thread::yield();
    g_signals = 0;
    for (int i = 0; i < 200000 && g_signals.load() < 3; ++i) {
        pthread_kill(waiter.native_handle(), SIGUSR1);
        std::this_thread::yield();
    }
    EXPECT_GE(g_signals.load(), 1);
    EXPECT_FALSE(done.load()) << "the wait went on after the signal";
    ASSERT_EQ(1, write(pair.fds[1], "z", 1));
    waiter.join();
    EXPECT_EQ("R", context.calls);
    sigaction(SIGUSR1, &previous, nullptr);
}
