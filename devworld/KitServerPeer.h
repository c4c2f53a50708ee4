#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "netkit/Guid.h"
#include "netkit/NetClientSettings.h"

namespace Netkit {
class CMessage;
}

namespace TestSupport {

// A kit server on 127.0.0.1 for client tests, on a thread of its own, built on the kit's own message
// writer, framing and ciphers. It serves any number of clients (host ids from 2): answers the key request
// with its settings and an RSA public key (one of two key pairs per test process), recovers the session keys
// the client sends, asks for the connect information, checks the protocol Guid and confirms the connection;
// or follows one of the scripted misbehaviours. Every kit message received is recorded; tests wait on
// the record with bounded waits and can make the server send any kit message or raw bytes.
class KitServerPeer {
public:
    typedef std::vector<unsigned char> Bytes;

    // What the server does when a client asks for its key (message 48).
    enum class OnKeyRequest {
        SendServerKey,
        SendServerKeyWithTrailingByte,
        SendServerKeyCut,
        SendServerKeyOverlong,
        SendConnectTimedOut,
        SendProtocolMismatch,
        SendDenied,
        Silent,
        StopReading,
        Close,
    };
    // What it does with a connect information (message 8) whose protocol Guid matches.
    enum class OnConnectInfo { Accept, AcceptMalformed, Deny, Silent, Close };
    // How user messages (type 2) are echoed back. SameMode wraps the echo as the message came: plain,
    // compressed, encrypted (38 or 39, same key) or both.
    enum class EchoMode { None, Plain, StrongReliable, FastReliable, StrongUnreliable, Compressed, SameMode };
    // What the server does when a client asks for a graceful disconnect (64006).
    enum class OnGracefulDisconnect { Close, AckAndCloseOnConfirm, Ignore };

    // What a user-message hook asks of the server: kit messages to send back, wrapped as the received one
    // came, and whether to close the connection after them.
    struct UserMessageReply {
        std::vector<Bytes> messages;
        bool close = false;
    };

    struct Config {
        Config();
        bool plainPacketMode = false;
        bool logToServer = false;
        // The TCP port; 0 takes a free one. A fixed port serves programs whose server port is built in.
        uint16_t port = 0;
        // The loopback address it listens on (host order), 127.0.0.1 by default. A fixed port listens on a
        // loopback address of its own, which no other program on the machine holds or connects to.
        uint32_t address = 0x7F000001;
        // Every field is sent as set; the strong key is 128 bits, the fast key 1024.
        Netkit::CNetClientSettings settings;
        // Which of the process's two RSA key pairs the server shows and uses (0 or 1): two servers with
        // different keys on one port stand for a server whose key changed.
        int keyPair = 0;
        // Sent instead of the server's own public key when set.
        bool replacePublicKey = false;
        Bytes publicKey;
        OnKeyRequest onKeyRequest = OnKeyRequest::SendServerKey;
        bool sendRequestConnectInfo = true;
        Netkit::Guid protocolVersion{};
        OnConnectInfo onConnectInfo = OnConnectInfo::Accept;
        Bytes connectReply;
        Bytes deniedReply;
        Netkit::Guid instanceGuid{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
        EchoMode echo = EchoMode::None;
        // Off, plain user messages (type 2) are echoed without being kept in the record, so that a
        // measurement of many long messages measures the client rather than the record's growth.
        bool recordUserMessages = true;
        // A server ends the connection once the client asks for a graceful disconnect (64006).
        bool closeOnGracefulDisconnect = true;
        // Overrides closeOnGracefulDisconnect when not Close: answer 63013, close on 64007, or do nothing.
        OnGracefulDisconnect onGracefulDisconnect = OnGracefulDisconnect::Close;
        // Remote calls with ids outside the kit's own are sent back unchanged, wrapped as they came.
        bool echoApplicationRmi = false;
        // Time requests (28) are answered with 30; off, the server stays silent to them.
        bool answerServerTime = true;
        // A UDP endpoint on 127.0.0.1 serves the client: once connected it is told to make its server UDP
        // socket (63018), then the server hole punch runs (12, 14 over UDP, 16). Time requests over UDP
        // are answered over UDP, and relayed unreliable copies go to a matched client over UDP.
        bool udp = false;
        // The first N clients (N >= 2) are joined into one P2P group (GroupHostID) once all of them are
        // connected (with udp: once their server UDP paths matched): each client hears of every member
        // (63001) with the pair's keys, magic and first frame number, which the server makes up, and the
        // recycle decision (63003, no reuse) follows each join ack.
        size_t p2pGroupSize = 0;
        // A direct-path request (64012) orders a per-peer socket on both sides (63016); a peer socket's
        // punch (17) is acked (18); once both sides reported their socket (19) the peer punch is ordered
        // (63004), and a reported punch (64005) is confirmed to both (63007). A direct-path loss (64002) is
        // passed on to the other side as 63005.
        bool orderPeerHolepunch = true;
        // Called on the server thread for every user message (type 2) after opening, with the client's
        // index, the whole kit message and how it came (38/39 enciphered with key mode 1 strong or 2 fast, or
        // 0; compressed); its reply goes out before any echo. Must not call the server.
        std::function<UserMessageReply(size_t client, const Bytes& message, int encryptedType, int mode,
                                       bool compressed)>
            onUserMessage;
    };

    static constexpr uint32_t GroupHostID = 1000;

    // One client as the server sees it. Read through Snapshot; the server thread changes the original.
    struct ClientView {
        uint32_t hostId = 0;
        bool open = false;
        Bytes strongKey;
        Bytes fastKey;
        bool keysRecovered = false;
        Bytes userData;
        Netkit::Guid protocolVersion{};
        uint32_t kitVersion = 0;
        // Every kit message received, in order (the frame payloads).
        std::vector<Bytes> messages;
        // The same after opening encrypted and compressed messages (their inner messages).
        std::vector<Bytes> opened;
        // The client's periodic server-path traffic, counted apart: time requests (28, answered with 30)
        // and UDP ticks (29).
        size_t timeRequests = 0;
        size_t udpTicks = 0;
        // Kit messages that came over UDP from the client's server UDP socket, in order (28 and 29
        // included), and the time requests among them.
        std::vector<Bytes> udpMessages;
        size_t udpTimeRequests = 0;
        // The server UDP path: 16 was sent and no fallback (64003) came since.
        bool serverUdpMatched = false;
    };

    explicit KitServerPeer(const Config& config = Config());
    ~KitServerPeer();
    KitServerPeer(const KitServerPeer&) = delete;
    KitServerPeer& operator=(const KitServerPeer&) = delete;

    uint16_t Port() const { return m_port; }
    // The server's own thread, for measurements that leave it out.
    std::thread::id ThreadId() const { return m_thread.get_id(); }
    // Applies to clients accepted from now on.
    void SetConfig(const Config& config);

    size_t ClientCount();
    ClientView Snapshot(size_t client);
    // Waits until the client's record holds a kit message of the type (counted after opening); false on
    // time-out. The message goes to out when given.
    bool WaitForMessage(size_t client, int type, int timeoutMs = 10000, Bytes* out = nullptr,
                        size_t skip = 0);
    // Waits for a remote call of the id; out gets the arguments.
    bool WaitForRmi(size_t client, uint16_t id, int timeoutMs = 10000, Bytes* arguments = nullptr);
    bool WaitForClients(size_t count, int timeoutMs = 10000);
    // Waits until the client's connection has ended (end of stream, reset or close).
    bool WaitForClose(size_t client, int timeoutMs = 10000);
    size_t CountMessages(size_t client, int type);
    // Kit messages of the type received over UDP from the client's server UDP socket.
    size_t CountUdpMessages(size_t client, int type);
    // Waits until the condition holds for the client's view; false on time-out.
    bool WaitForView(size_t client, const std::function<bool(const ClientView&)>& condition,
                     int timeoutMs = 10000);
    uint16_t UdpPort() const { return m_udpPort; }
    // Silent, the server sends nothing over UDP (what it receives is still recorded and handled).
    void SetUdpSilent(bool silent) { m_udpSilent = silent; }
    // Punches of per-peer sockets (17) received.
    size_t PeerSocketPunches();
    // Remote calls of the id received from the client.
    size_t CountRmi(size_t client, uint16_t id);

    // Actions, run on the server thread in order.
    void SendKitMessage(size_t client, const Bytes& message);
    void SendRaw(size_t client, const Bytes& bytes);
    // Remote call: type 1, the id, the arguments written by the function.
    void SendRmi(size_t client, uint16_t id, const std::function<void(Netkit::CMessage&)>& arguments);
    // Wraps the message: 38 (reliable, with the next encrypt count) or 39, with the strong (1) or fast (2)
    // session key.
    void SendEncrypted(size_t client, const Bytes& message, bool reliable, int mode);
    void SendCompressed(size_t client, const Bytes& message);
    void StopReading(size_t client);
    void Close(size_t client);
    // Accepts nobody more (the listener stays, its queue fills).
    void PauseAccepting(bool paused);

    // The public key (DER) of a key pair (the server's, 0, unless Config::keyPair says otherwise) and its
    // SHA-256.
    static Bytes PublicKey(int keyPair = 0);
    static Bytes PublicKeySha256(int keyPair = 0);
    // That SHA-256 in lowercase hex, as the client's kept-keys file writes it.
    static std::string PublicKeySha256Hex(int keyPair = 0);
    // Kit helpers for tests.
    static Bytes Frame(const Bytes& payload, bool plainPacketMode);
    static Bytes Settings(const Netkit::CNetClientSettings& settings);
    static std::vector<Bytes> DecodeFrames(Bytes& stream, bool plainPacketMode);

private:
    struct Client;

    void Run();
    void Accept();
    void Receive(Client& client);
    // How a received message was wrapped: 0, 38 or 39 with its key mode, and whether it was compressed.
    struct Wrapping {
        int encryptedType = 0;
        int mode = 0;
        bool compressed = false;
    };

    void OnMessage(Client& client, const Bytes& message, bool record, Wrapping wrapping);
    // 28 is answered with 30 at once; 29 is only counted.
    void OnServerPathMessage(Client& client, const Bytes& message);
    // Sends the message wrapped the same way.
    void SendWrapped(Client& client, const Bytes& message, const Wrapping& wrapping);
    static Bytes Compress(const Bytes& message);
    void SendTo(Client& client, const Bytes& message);
    void Post(std::function<void()> action);
    Client* Find(size_t client);
    Bytes Seal(Client& client, const Bytes& message, bool reliable, int mode);

    // The UDP endpoint and the P2P role.
    struct P2PState;
    void OpenUdp();
    void ReceiveUdp();
    void OnUdpPayload(const Bytes& payload, uint32_t address, uint16_t port);
    void SendUdp(uint32_t address, uint16_t port, uint32_t hostId, const Bytes& message);
    // An unreliable copy: over UDP once the client's server UDP path matched, else over TCP.
    void SendUnreliable(Client& client, const Bytes& message);
    void SendRmiNow(Client& client, uint16_t id, const std::function<void(Netkit::CMessage&)>& arguments);
    void OnConnected(Client& client);
    void OnReady(Client& client);
    void OnKitRmi(Client& client, uint16_t id, Netkit::CMessage& reader);
    void OnP2PMessage(Client& client, uint8_t type, Netkit::CMessage& reader);
    void OnRelay(Client& client, uint8_t type, Netkit::CMessage& reader);
    Client* FindHost(uint32_t hostId);

    int m_listener;
    uint16_t m_port;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Config m_config;
    std::vector<std::unique_ptr<Client>> m_clients;
    std::vector<std::function<void()>> m_actions;
    uint32_t m_nextHostId;
    bool m_paused;
    int m_udp;
    uint16_t m_udpPort;
    std::atomic<bool> m_udpSilent;
    std::unique_ptr<P2PState> m_p2p;
    std::atomic<bool> m_stop;
    std::thread m_thread;
};

} // namespace TestSupport
