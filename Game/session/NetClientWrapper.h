#pragma once

#include <string>

#include <cstdint>

#include "netkit/Guid.h"

namespace Netkit {
class CNetClient;
struct UnicodeStrTraits;
template <typename CHAR, typename TRAITS> class StringT;
typedef StringT<wchar_t, UnicodeStrTraits> StringW;
} // namespace Netkit

class GCNetworkEventSink;
class GPPacketBase;

// One connection of the game: a kit client and its event sink. Every game packet leaves as one kit user
// message to the server (host 1), with send options by the connection's send mode; every received user
// message ends in the packet parser's queue. Main thread only: the kit delivers its events and messages
// inside FrameMove.
class NetClientWrapper {
public:
    // The protocol version both connections announce; the servers check it.
    static const Netkit::Guid kProtocolVersion;
    // The longest packet a connection carries.
    static constexpr int kMaxPacketLength = 8192;

    NetClientWrapper();
    ~NetClientWrapper();
    NetClientWrapper(const NetClientWrapper&) = delete;
    NetClientWrapper& operator=(const NetClientWrapper&) = delete;

    // Makes the kit client and its sink (kind 2 game server, 3 chat) and sets the silence after which the
    // connection counts as lost. A wrapper that has a client keeps it (true). False when the kit cannot
    // make one: the connection then stays absent.
    bool Create(int clientKind, int timeoutMs);
    bool HasClient() const { return m_client != nullptr; }

    // Starts connecting when the kit reports the connection down; false otherwise or when the kit refuses.
    // The outcome arrives later, inside FrameMove.
    bool Connect(const Netkit::StringW& host, int port);
    // Host text as the server lists carry it (ASCII host names and dotted addresses).
    bool Connect(const char* host, int port);
    // Closes the connection, at once or with the kit's graceful wait, and clears the sink's flags.
    bool Disconnect(bool immediate);
    // Runs the kit client once: received messages and connection events are delivered now.
    bool FrameMove();
    // Stamps the sequence into the packet's header, then sends it to the server: mode 1 scrambled without
    // encryption, mode 2 with the fast cipher (the keep-alive in clear; five bulky answers compressed),
    // mode 3 with the strong cipher (the keep-alive in clear), any other mode in clear. False for a null
    // packet, a length outside 1..8192, without a client, or when the kit refuses.
    bool Send(int sendMode, GPPacketBase* packet, int length, int sequence);

    // Back to the state before Create: the kit client and the sink are deleted (the caller disconnected
    // first).
    void Reset();

    // The servers' kept keys live in the Documents folder, beside the user defaults, out of the Caches
    // folder where content lands and cleaners wipe. A list left in the Caches folder by an earlier
    // version moves over once (when the Documents folder has none yet) and is removed there. Empty when
    // the Documents folder is unknown.
    static std::string ServerKeyFilePath();
    // Whether a name in the data directory is the one the kept keys used to have there.
    static bool IsServerKeyFile(const std::string& name);

    GCNetworkEventSink* GetEventSink() const { return m_sink; }
    bool IsConnecting() const;
    bool IsConnected() const;
    // The kit is still closing the last connection: a connect now would be refused.
    bool IsDisconnecting() const;

private:
    Netkit::CNetClient* m_client = nullptr;
    GCNetworkEventSink* m_sink = nullptr;
};
