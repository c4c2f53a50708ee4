#pragma once

// Shared pieces of the kit client tests: a recording event sink, bounded pumping of FrameMove, and a
// guard for the kit clock's test offset.

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/NetClientImpl.h"
#include "client/NetClientManager.h"
#include "netkit/ErrorInfo.h"
#include "netkit/Exception.h"
#include "netkit/NetClient.h"
#include "netkit/NetClientEvent.h"
#include "devworld/KitServerPeer.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/GlobalTimerThread.h"

namespace KitClientTest {

using Bytes = std::vector<unsigned char>;

struct Event {
    enum Kind {
        ConnectComplete,
        ServerDisconnected,
        Error,
        Warning,
        Exception,
        UserMessage,
        MemberJoined,
        MemberLeft,
        RelayState,
        ServerUdpState,
        TimeSynced,
        UnprocessedRmi,
    };
    Kind kind = Error;
    int errorType = 0;
    int detailType = 0;
    int socketError = 0;
    Netkit::HostID remote = 0;
    Netkit::HostID group = 0;
    int memberCount = 0;
    std::string comment;
    Bytes bytes;
    std::exception_ptr source; // of an exception, kept past the call
};

class RecordingSink : public Netkit::INetClientEvent {
public:
    void OnError(Netkit::ErrorInfo* info) override { Add(Event::Error, info); }
    void OnWarning(Netkit::ErrorInfo* info) override { Add(Event::Warning, info); }
    void OnException(const Netkit::Exception& e) override {
        Event event;
        event.kind = Event::Exception;
        event.comment = e.what();
        event.remote = e.GetRemote();
        event.source = e.GetStdSource();
        events.push_back(event);
    }
    void OnUnprocessedRmi(Netkit::RmiID id) override {
        Event event;
        event.kind = Event::UnprocessedRmi;
        event.errorType = id;
        events.push_back(event);
    }
    void OnP2PMemberJoined(Netkit::HostID member, Netkit::HostID group, int count,
                           const Netkit::ByteArray& custom) override {
        Event event;
        event.kind = Event::MemberJoined;
        event.remote = member;
        event.group = group;
        event.memberCount = count;
        if (custom.GetCount() > 0)
            event.bytes.assign(custom.GetData(), custom.GetData() + custom.GetCount());
        events.push_back(event);
    }
    void OnP2PMemberLeft(Netkit::HostID member, Netkit::HostID group, int count) override {
        Event event;
        event.kind = Event::MemberLeft;
        event.remote = member;
        event.group = group;
        event.memberCount = count;
        events.push_back(event);
    }
    void OnChangeP2PRelayState(Netkit::HostID remote, Netkit::ErrorCode reason) override {
        Event event;
        event.kind = Event::RelayState;
        event.remote = remote;
        event.errorType = reason;
        events.push_back(event);
    }
    void OnChangeServerUdpState(Netkit::ErrorCode reason) override {
        Event event;
        event.kind = Event::ServerUdpState;
        event.errorType = reason;
        events.push_back(event);
    }
    void OnServerTimeSynchronized() override {
        Event event;
        event.kind = Event::TimeSynced;
        events.push_back(event);
    }
    void OnConnectComplete(Netkit::ErrorInfo* info, const Netkit::ByteArray& reply) override {
        Add(Event::ConnectComplete, info);
        if (reply.GetCount() > 0)
            events.back().bytes.assign(reply.GetData(), reply.GetData() + reply.GetCount());
    }
    void OnServerDisconnected(Netkit::ErrorInfo* info) override { Add(Event::ServerDisconnected, info); }
    void OnReceiveMessage(Netkit::HostID sender, Netkit::SendContext&, const unsigned char* data,
                          int length) override {
        Event event;
        event.kind = Event::UserMessage;
        event.remote = sender;
        event.bytes.assign(data, data + length);
        events.push_back(event);
    }

    size_t Count(Event::Kind kind) const {
        size_t n = 0;
        for (const Event& e : events)
            n += e.kind == kind ? 1 : 0;
        return n;
    }
    // The latest event of a kind: a connected client may post others (pings, server time) in between.
    const Event& Last(Event::Kind kind) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind)
                return *it;
        static const Event none;
        return none;
    }
    const Event* First(Event::Kind kind) const {
        for (const Event& e : events)
            if (e.kind == kind)
                return &e;
        return nullptr;
    }

    std::vector<Event> events;

private:
    void Add(Event::Kind kind, Netkit::ErrorInfo* info) {
        Event event;
        event.kind = kind;
        if (info != nullptr) {
            event.errorType = info->m_errorType;
            event.detailType = info->m_detailType;
            event.socketError = info->m_socketError;
            event.remote = info->m_remote;
            event.comment = Netkit::StringW2A(info->m_comment.GetString()).GetString();
        }
        events.push_back(event);
    }
};

// Calls FrameMove until the condition holds; false after the deadline.
inline bool PumpUntil(Netkit::CNetClient* client, const std::function<bool()>& condition,
                      int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        client->FrameMove();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

template <typename F> bool WaitUntil(F condition, int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Moves the kit clock for the test's span; the offset goes back to 0 afterwards.
class ClockOffset {
public:
    ClockOffset() { Netkit::CGlobalTimerThread::SetTestClockOffsetMs(0); }
    ~ClockOffset() { Netkit::CGlobalTimerThread::SetTestClockOffsetMs(0); }
    void Advance(int64_t ms) {
        m_offset += ms;
        Netkit::CGlobalTimerThread::SetTestClockOffsetMs(m_offset);
    }

private:
    int64_t m_offset = 0;
};

struct ClientDeleter {
    void operator()(Netkit::CNetClient* client) const { delete client; }
};
using ClientPtr = std::unique_ptr<Netkit::CNetClient, ClientDeleter>;

inline Netkit::CNetClientImpl* Impl(Netkit::CNetClient* client) {
    return static_cast<Netkit::CNetClientImpl*>(client);
}

inline Netkit::Guid TestProtocol() {
    return Netkit::Guid{0xCAFE0001, 0x0102, 0x0304, {9, 8, 7, 6, 5, 4, 3, 2}};
}

inline Netkit::CNetConnectionParam Param(uint16_t port, bool plain = false) {
    Netkit::CNetConnectionParam param;
    param.m_serverAddress = L"127.0.0.1";
    param.m_serverPort = port;
    param.m_protocolVersion = TestProtocol();
    param.m_plainPacketMode = plain;
    return param;
}

inline TestSupport::KitServerPeer::Config PeerConfig(bool plain = false) {
    TestSupport::KitServerPeer::Config config;
    config.plainPacketMode = plain;
    config.protocolVersion = TestProtocol();
    return config;
}

inline Netkit::ConnectionState StateOf(Netkit::CNetClient* client) {
    Netkit::ServerConnectionInfo info;
    return client->GetServerConnectionState(info);
}

// Connects and pumps until the connect result has been delivered.
inline bool ConnectAndPump(Netkit::CNetClient* client, RecordingSink& sink,
                           const Netkit::CNetConnectionParam& param) {
    client->Connect(param);
    return PumpUntil(client, [&] { return sink.Count(Event::ConnectComplete) > 0; });
}

inline bool WaitUntilDisconnected(Netkit::CNetClient* client) {
    return WaitUntil(
        [&] { return StateOf(client) == Netkit::ConnectionState_Disconnected && !Impl(client)->m_worker; });
}

inline std::string ExceptionText(const std::function<void()>& body) {
    try {
        body();
    } catch (const Netkit::Exception& e) {
        return e.what();
    }
    return std::string();
}

} // namespace KitClientTest
