#pragma once

// Two real kit clients in one P2P group of the kit server peer on 127.0.0.1, with its UDP endpoint; the
// peers ask for a direct path from the start. Join() brings both into the group, GoDirect() moves the kit
// clock past the direct-path request and waits until both sides report their direct path.

#include <functional>

#include "tests/netkit/client/KitClientTestSupport.h"

namespace KitClientTest {

class KitPeerPair {
public:
    KitPeerPair() : server(Config()), a(Netkit::CNetClient::Create()), b(Netkit::CNetClient::Create()) {
        a->SetEventSink(&sinkA);
        b->SetEventSink(&sinkB);
    }
    KitPeerPair(const KitPeerPair&) = delete;
    KitPeerPair& operator=(const KitPeerPair&) = delete;

    static TestSupport::KitServerPeer::Config Config() {
        TestSupport::KitServerPeer::Config config = PeerConfig();
        config.udp = true;
        config.p2pGroupSize = 2;
        config.settings.m_directP2PStartCondition = 1;
        return config;
    }

    // Pumps both clients until the condition holds; false at the time-out.
    bool Pump(const std::function<bool()>& condition, int timeoutMs = 10000) {
        return PumpUntil(
            a.get(),
            [&] {
                b->FrameMove();
                return condition();
            },
            timeoutMs);
    }

    // Connects a, then b, and waits until each sees both members; takes their host ids.
    bool Join() {
        a->Connect(Param(server.Port()));
        if (!server.WaitForClients(1))
            return false;
        b->Connect(Param(server.Port()));
        if (!Pump([&] {
                return sinkA.Count(Event::MemberJoined) == 2 && sinkB.Count(Event::MemberJoined) == 2;
            }))
            return false;
        hostA = server.Snapshot(0).hostId;
        hostB = server.Snapshot(1).hostId;
        return true;
    }

    // The direct-path request is due 1000 to 2999 ms after the join; then both sides punch.
    bool GoDirect() {
        clock.Advance(3000);
        return Pump(
            [&] {
                return HasRelayState(sinkA, hostB, Netkit::ErrorCode_Ok) &&
                       HasRelayState(sinkB, hostA, Netkit::ErrorCode_Ok);
            },
            20000);
    }

    static bool HasRelayState(const RecordingSink& sink, Netkit::HostID remote, int reason) {
        for (const Event& e : sink.events)
            if (e.kind == Event::RelayState && e.remote == remote && e.errorType == reason)
                return true;
        return false;
    }

    ClockOffset clock;
    TestSupport::KitServerPeer server;
    RecordingSink sinkA;
    RecordingSink sinkB;
    ClientPtr a;
    ClientPtr b;
    Netkit::HostID hostA = Netkit::HostID_None;
    Netkit::HostID hostB = Netkit::HostID_None;
};

} // namespace KitClientTest
