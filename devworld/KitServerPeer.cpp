/*
 * Plays the server side of the kit's protocol for tests: it accepts TCP clients, exchanges keys,
 * answers connects and user messages, and introduces peers and relays between them over TCP and
 * UDP. A single thread, Run, polls the sockets; received bytes pass through DecodeFrames to
 * OnMessage, which opens wrapped messages by calling itself and then acts on the type. The sending
 * and closing methods for tests queue actions through Post, and Run carries them out. What a
 * client sent is kept in its view, and the waiting methods sleep on m_changed until the view holds
 * what they look for. m_mutex guards all of this, and a closed client keeps its index.
 */
#define LTM_DESC
#include "devworld/KitServerPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <tomcrypt.h>
#include <unistd.h>
#include <zlib.h>

#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/HostNamePort.h"
#include "netkit/Message.h"
#include "netkit/ReceivedMessage.h"
#include "transport/CryptoAesKey.h"
#include "transport/CryptoRc4Key.h"
#include "transport/FragHeader.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/RsaProvider.h"
#include "transport/TcpLayer_Common.h"

namespace TestSupport {

using Netkit::CMessage;

namespace {

typedef KitServerPeer::Bytes Bytes;

// An RSA pair with its public half already exported as the bytes a client receives. hashIndex is
// libtomcrypt's index of SHA-1, needed to undo the OAEP padding of the client's session key.
struct KeyPair {
    rsa_key key;
    Bytes publicKey;
    int hashIndex = -1;
};

// Made once per test process, on first use of each: RSA key generation is slow, and tests of a server
// whose key changed need no more than a second pair.
KeyPair& ServerKeys(int which = 0) {
    // The pairs are not freed, so the references handed out stay valid for the whole process. The
    // lock covers the slow generation too: a second server asking for the same pair waits instead
    // of making another.
    static KeyPair* pairs[2] = {nullptr, nullptr};
    static std::mutex making;
    std::lock_guard<std::mutex> lock(making);
    // 1 selects the second pair; any other number selects the first.
    KeyPair*& pair = pairs[which == 1 ? 1 : 0];
    if (pair == nullptr) {
        // The kit's provider registers the math back end and the hash.
        Netkit::CRsaProvider::GetSharedPtr();
        KeyPair* made = new KeyPair();
        register_prng(&sprng_desc);
        int prng = find_prng("sprng");
        made->hashIndex = find_hash("sha1");
        // The size is given in bytes: 1024 / 8 is a 128-byte modulus, with 65537 as the public
        // exponent. Without a key no handshake can be tested, so a failure ends the process.
        if (rsa_make_key(nullptr, prng, 1024 / 8, 65537, &made->key) != CRYPT_OK)
            std::abort();
        unsigned char out[4096];
        unsigned long length = sizeof(out);
        if (rsa_export(out, &length, PK_PUBLIC, &made->key) != CRYPT_OK)
            std::abort();
        made->publicKey.assign(out, out + length);
        pair = made;
    }
    return *pair;
}

Bytes ToBytes(const CMessage& message) {
    const unsigned char* data = message.GetData();
    return Bytes(data, data + message.GetLength());
}

Bytes ToBytes(const Netkit::ByteArray& array) {
    return array.GetCount() > 0 ? Bytes(array.GetData(), array.GetData() + array.GetCount()) : Bytes();
}

Netkit::ByteArray ToArray(const Bytes& bytes) {
    Netkit::ByteArray array;
    if (!bytes.empty())
        array.AddRange(bytes.data(), static_cast<int>(bytes.size()));
    return array;
}

// Starts a message with its type byte, which the receiver reads first. The caller then writes the
// fields in wire order.
CMessage NewMessage(uint8_t type) {
    CMessage message;
    message.UseInternalBuffer();
    message.Write(type);
    return message;
}

void WriteBytes(CMessage& message, const Bytes& bytes) {
    if (!bytes.empty())
        message.Write(bytes.data(), static_cast<int>(bytes.size()));
}

// Uses the steady clock, so a change of the system time cannot stretch or cut a deadline.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// The server's state of one connection. Each is held by a unique_ptr, so pointers to it survive
// the growth of m_clients, and it stays after the connection ends so that tests can still read the
// view. A socket of -1 means closed. config is the copy taken at accept.
struct KitServerPeer::Client {
    int socket = -1;
    // When false, Run leaves the socket out of its poll: the connection stays open but nothing
    // more is read from it.
    bool reading = true;
    Config config;
    ClientView view;
    // Bytes received but not yet decoded, such as the first half of a frame.
    Bytes stream;
    Netkit::CCryptoAesKey aes;
    Netkit::CCryptoRc4Key fast;
    // The number the next reliable enciphered message to this client carries. It starts at 0 and
    // wraps after 65535; decryptCount is the number expected from the client.
    uint16_t encryptCount = 0;
    uint16_t decryptCount = 0;
    struct {
        uint16_t port = 0;
    } peer;
    // The server UDP path: the magic of its punch, the client's UDP address once a punch came.
    Netkit::Guid udpMagic{};
    // Until this is set, udpAddress and udpPort mean nothing. The address is kept in network byte
    // order, the port in host order.
    bool udpKnown = false;
    uint32_t udpAddress = 0;
    uint16_t udpPort = 0;
    bool connected = false;
    // Set when the client may join the P2P group: at once without UDP, otherwise when its UDP path
    // is matched or its UDP socket could not be made.
    bool ready = false;
    // Peer sockets reported with 19, by peer host id; fresh until the peer punch was ordered.
    struct PeerSocket {
        Netkit::AddrPort local;
        Netkit::AddrPort seen;
        bool fresh = false;
    };
    std::map<uint32_t, PeerSocket> peerSockets;
};

// What the P2P role keeps beyond the clients: the group, the pairs and UDP reassembly.
struct KitServerPeer::P2PState {
    // What two hosts must agree on. Both get the same keys, magic and first frame number from one
    // Pair. The two flags keep the server from giving the same order twice when both sides ask.
    struct Pair {
        Bytes strongKey;
        Bytes fastKey;
        Netkit::Guid magic{};
        int32_t firstFrame = 0;
        bool socketsOrdered = false;
        bool direct = false;
    };
    // A UDP packet being put together from fragments. got marks the fragments by index, and filled
    // counts only new ones, so a repeated fragment cannot complete the packet.
    struct Assembly {
        Bytes data;
        std::vector<bool> got;
        size_t filled = 0;
    };
    std::vector<uint32_t> group;
    bool joined = false;
    int32_t nextEventId = 1;
    // Keyed by the two host ids, the smaller first.
    std::map<std::pair<uint32_t, uint32_t>, Pair> pairs;
    // Keyed by sender address and packet id, since two senders may use the same id.
    std::map<std::pair<uint64_t, int32_t>, Assembly> assemblies;
    uint32_t nextPacketId = 1;
    size_t peerSocketPunches = 0;
    std::mt19937 random{std::random_device{}()};

    // Gives one Pair whichever way round the ids come: (5, 2) and (2, 5) both use the key (2, 5).
    // The first call fills it with random values and later calls return it unchanged. The
    // reference stays valid while other pairs are added, as std::map does not move its elements.
    Pair& PairOf(uint32_t a, uint32_t b) {
        auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        auto found = pairs.find(key);
        if (found != pairs.end())
            return found->second;
        Pair& pair = pairs[key];
        // 16 and 128 bytes correspond to the 128 and 1024 key bits that Config announces in the
        // settings.
        pair.strongKey = RandomBytes(16);
        pair.fastKey = RandomBytes(128);
        Bytes magic = RandomBytes(sizeof(Netkit::Guid));
        std::memcpy(&pair.magic, magic.data(), magic.size());
        // Gives a number from 1 to 100000.
        pair.firstFrame = static_cast<int32_t>(random() % 100000) + 1;
        return pair;
    }
    // The lowest bit of each byte is set, so no byte is zero: 0x40 becomes 0x41.
    Bytes RandomBytes(size_t count) {
        Bytes bytes(count);
        for (auto& b : bytes)
            b = static_cast<unsigned char>(random() & 0xFF) | 1;
        return bytes;
    }
};

KitServerPeer::Config::Config() {
    settings.m_sessionKeyBits = 128;
    settings.m_streamKeyBits = 1024;
}

// Client host ids start at 2, because 1 stands for the server itself when SendUdp makes a route
// tag. The thread starts last, once both sockets and the P2P state that Run uses are there.
KitServerPeer::KitServerPeer(const Config& config)
    : m_listener(-1), m_port(0), m_config(config), m_nextHostId(2), m_paused(false), m_udp(-1), m_udpPort(0),
      m_udpSilent(false), m_p2p(new P2PState()), m_stop(false) {
    // Makes the keys before the port opens, so the slow generation does not use up a connecting
    // client's time-out.
    ServerKeys(config.keyPair);
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(config.address);
    address.sin_port = htons(config.port);
    // Also on a free port: a later server on the same port binds while this one's connections linger.
    const int reuse = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        listen(m_listener, 16) == 0) {
        socklen_t length = sizeof(address);
        // With port 0 the system picks a free one, and this call tells which. If bind or listen
        // failed, m_port stays 0.
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    OpenUdp();
    m_thread = std::thread([this] { Run(); });
}

// The thread is joined before any socket is closed, since it may be polling them. Run waits at
// most 2 ms in poll, so it soon sees m_stop. Actions still queued at that point may not run.
KitServerPeer::~KitServerPeer() {
    m_stop = true;
    m_thread.join();
    for (auto& client : m_clients)
        if (client->socket >= 0)
            close(client->socket);
    if (m_listener >= 0)
        close(m_listener);
    if (m_udp >= 0)
        close(m_udp);
}

// Applies to connections accepted from now on; a client that is already connected keeps the copy
// it was given.
void KitServerPeer::SetConfig(const Config& config) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_config = config;
}

// Only stops the calls to accept. The listener stays open, so the system can still complete a TCP
// connection and hold it in the backlog, where the client waits for an answer until accepting
// resumes.
void KitServerPeer::PauseAccepting(bool paused) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = paused;
}

Bytes KitServerPeer::PublicKey(int keyPair) {
    return ServerKeys(keyPair).publicKey;
}

Bytes KitServerPeer::PublicKeySha256(int keyPair) {
    Bytes key = PublicKey(keyPair);
    hash_state state;
    Bytes digest(32);
    sha256_init(&state);
    sha256_process(&state, key.data(), static_cast<unsigned long>(key.size()));
    sha256_done(&state, digest.data());
    return digest;
}

std::string KitServerPeer::PublicKeySha256Hex(int keyPair) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : PublicKeySha256(keyPair)) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

// Puts a splitter and the length before the payload: a fixed 32-bit length in plain packet mode, a
// scalar otherwise. DecodeFrames must be given the same mode to find the boundaries again.
Bytes KitServerPeer::Frame(const Bytes& payload, bool plainPacketMode) {
    CMessage frame;
    frame.UseInternalBuffer();
    if (plainPacketMode) {
        frame.Write(Netkit::CTcpLayer_Common::FixedSplitter);
        frame.Write(static_cast<uint32_t>(payload.size()));
    } else {
        frame.Write(Netkit::CTcpLayer_Common::CompactSplitter);
        frame.WriteScalar(static_cast<int64_t>(payload.size()));
    }
    WriteBytes(frame, payload);
    return ToBytes(frame);
}

// Takes the complete messages out of the stream and removes only the bytes consumed. A frame that
// has arrived in part stays in the stream for the next call.
std::vector<Bytes> KitServerPeer::DecodeFrames(Bytes& stream, bool plainPacketMode) {
    std::vector<Bytes> out;
    Netkit::CReceivedMessageList messages;
    Netkit::ExtractContext context;
    context.m_data = stream.data();
    context.m_dataLength = static_cast<int32_t>(stream.size());
    context.m_output = &messages;
    context.m_sender = 2;
    context.m_messageMaxLength = 16 * 1024 * 1024;
    uint32_t error = 0;
    Netkit::CTcpLayer_Common::Extract(context, error, plainPacketMode);
    // Copied out before the erase below, because the extraction worked on the stream's own
    // storage.
    for (int64_t i = 0; i < messages.GetCount(); ++i)
        out.push_back(ToBytes(messages[i].m_unsafeMessage));
    stream.erase(stream.begin(), stream.begin() + context.m_consumed);
    return out;
}

// The fields carry no names or tags, so their order and widths are the format itself. Moving one
// line would make the client read every later setting from the wrong place.
Bytes KitServerPeer::Settings(const Netkit::CNetClientSettings& s) {
    CMessage m;
    m.UseInternalBuffer();
    m.Write(static_cast<uint8_t>(s.m_fallbackMethod));
    m.Write(s.m_messageMaxLengthA);
    m.Write(s.m_messageMaxLengthB);
    m.Write(s.m_defaultTimeoutTimeMs);
    m.Write(static_cast<uint8_t>(s.m_directP2PStartCondition));
    m.Write(s.m_overSendSuspectingThresholdInBytes);
    m.Write(s.m_flag7);
    m.Write(s.m_sessionKeyBits);
    m.Write(s.m_streamKeyBits);
    m.Write(s.m_flag10);
    m.Write(s.m_flag11);
    m.Write(s.m_flag12);
    m.Write(s.m_flag13);
    m.Write(s.m_flag14);
    m.Write(s.m_peerPingReportOn);
    m.Write(s.m_flag16);
    m.Write(s.m_logLevel);
    return ToBytes(m);
}

// Hands work to the server thread, where sockets and cipher counters are used. Actions run in the
// order they were posted, and the caller does not wait for them.
void KitServerPeer::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_actions.push_back(std::move(action));
}

// Looks up by index, in order of acceptance. The caller must hold m_mutex; an index not yet in use
// gives null.
KitServerPeer::Client* KitServerPeer::Find(size_t client) {
    return client < m_clients.size() ? m_clients[client].get() : nullptr;
}

// Each round collects the posted actions and the sockets to watch, runs the actions, polls, and
// handles what is ready. The lock is not held during poll, so tests can read views and post
// meanwhile. The 2 ms limit on poll is also about the longest that a new action waits on an idle
// server.
void KitServerPeer::Run() {
    while (!m_stop.load()) {
        std::vector<std::function<void()>> actions;
        std::vector<pollfd> fds;
        // Runs parallel to fds. Null marks the listener and the UDP socket, which belong to no
        // client.
        std::vector<Client*> owners;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            actions.swap(m_actions);
            if (!m_paused) {
                fds.push_back({m_listener, POLLIN, 0});
                owners.push_back(nullptr);
            }
            if (m_udp >= 0) {
                fds.push_back({m_udp, POLLIN, 0});
                owners.push_back(nullptr);
            }
            for (auto& client : m_clients)
                if (client->socket >= 0 && client->reading) {
                    fds.push_back({client->socket, POLLIN, 0});
                    owners.push_back(client.get());
                }
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Actions run with m_mutex held, so they must use Find and SendTo directly. One that
            // called Post or a waiting method would block on the same mutex.
            for (auto& action : actions)
                action();
            if (!actions.empty())
                m_changed.notify_all();
        }
        if (poll(fds.data(), fds.size(), 2) <= 0)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 0; i < fds.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            // The UDP socket is compared first, because its owner is null just like the
            // listener's. A client's socket is checked again: an action, or a message handled
            // earlier in this round, may have closed it after the list was built.
            if (fds[i].fd == m_udp)
                ReceiveUdp();
            else if (owners[i] == nullptr)
                Accept();
            else if (owners[i]->socket >= 0 && owners[i]->reading)
                Receive(*owners[i]);
        }
        m_changed.notify_all();
    }
}

// Takes the waiting connections until accept4 fails, which on this non-blocking socket includes
// having none left.
void KitServerPeer::Accept() {
    for (;;) {
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        int socket =
            accept4(m_listener, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0)
            return;
        auto client = std::make_unique<Client>();
        client->socket = socket;
        // Copied here, so a test must call SetConfig before the client connects for it to count.
        client->config = m_config;
        client->view.open = true;
        client->view.hostId = m_nextHostId++;
        // The client's own TCP port, sent back to it in the accept message.
        client->peer.port = ntohs(address.sin_port);
        m_clients.push_back(std::move(client));
    }
}

// Reads what the socket has and then decodes it. Decoding also happens after the client closed, so
// messages sent just before the close are still recorded and handled.
void KitServerPeer::Receive(Client& client) {
    unsigned char buffer[65536];
    for (;;) {
        ssize_t n = recv(client.socket, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n > 0) {
            client.stream.insert(client.stream.end(), buffer, buffer + n);
            continue;
        }
        // Nothing more for now; poll reports the socket again when data comes. An orderly end,
        // where n is 0, or any other error closes the client below.
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        close(client.socket);
        client.socket = -1;
        client.view.open = false;
        break;
    }
    for (const Bytes& message : DecodeFrames(client.stream, client.config.plainPacketMode))
        OnMessage(client, message, true, Wrapping());
}

// Frames a message and sends all of it, for at most five seconds. When the socket's buffer is full
// it waits in steps of 5 ms for room. A closed client is skipped without an error, so callers need
// not check first.
void KitServerPeer::SendTo(Client& client, const Bytes& message) {
    if (client.socket < 0)
        return;
    Bytes frame = Frame(message, client.config.plainPacketMode);
    size_t done = 0;
    int64_t deadline = NowMs() + 5000;
    while (done < frame.size() && NowMs() < deadline) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the test process.
        ssize_t n =
            send(client.socket, frame.data() + done, frame.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        else {
            pollfd p{client.socket, POLLOUT, 0};
            poll(&p, 1, 5);
        }
    }
}

// Builds an enciphered message: type 38 when reliable or 39 when not, the key mode, the cipher's
// length and the cipher. Mode 1 uses the AES key and any other mode the fast key. Both keys must
// have come from the client's message 6 before.
Bytes KitServerPeer::Seal(Client& client, const Bytes& message, bool reliable, int mode) {
    Bytes plain;
    plain.reserve(message.size() + 2);
    if (reliable) {
        // Reliable text begins with its running number, low byte first: number 258 (0x0102) is
        // written as 02 01. The receiver compares it with its own count, so messages have to be
        // sent in the order they are sealed.
        plain.push_back(static_cast<unsigned char>(client.encryptCount & 0xFF));
        plain.push_back(static_cast<unsigned char>(client.encryptCount >> 8));
        ++client.encryptCount;
    }
    plain.insert(plain.end(), message.begin(), message.end());
    // Leaves 64 bytes for what the cipher adds. length goes in as the room available and comes
    // back as the bytes used.
    Bytes cipher(plain.size() + 64);
    int length = static_cast<int>(cipher.size());
    bool ok = mode == 1
                  ? client.aes.Encrypt(plain.data(), static_cast<int>(plain.size()), cipher.data(), &length)
                  : client.fast.Encrypt(plain.data(), static_cast<int>(plain.size()), cipher.data(), &length);
    if (!ok)
        length = 0;
    cipher.resize(static_cast<size_t>(length));
    CMessage sealed = NewMessage(reliable ? 38 : 39);
    sealed.Write(static_cast<uint8_t>(mode));
    sealed.WriteScalar(static_cast<int64_t>(cipher.size()));
    WriteBytes(sealed, cipher);
    return ToBytes(sealed);
}

// Message 40 holds the packed size, the original size and the zlib data. The receiver needs the
// original size to allocate its buffer before unpacking.
Bytes KitServerPeer::Compress(const Bytes& message) {
    uLongf bound = compressBound(static_cast<uLong>(message.size()));
    Bytes packed(bound);
    // bound holds the largest possible size before the call and the real size after it.
    compress(packed.data(), &bound, message.data(), static_cast<uLong>(message.size()));
    packed.resize(bound);
    CMessage compressed = NewMessage(40);
    compressed.WriteScalar(static_cast<int64_t>(packed.size()));
    compressed.WriteScalar(static_cast<int64_t>(message.size()));
    WriteBytes(compressed, packed);
    return ToBytes(compressed);
}

// Compresses first and enciphers the result, the reverse of the order in which OnMessage opens a
// message. Enciphered bytes would hardly shrink.
void KitServerPeer::SendWrapped(Client& client, const Bytes& message, const Wrapping& wrapping) {
    Bytes out = wrapping.compressed ? Compress(message) : message;
    if (wrapping.encryptedType != 0)
        out = Seal(client, out, wrapping.encryptedType == 38, wrapping.mode);
    SendTo(client, out);
}

// Handles a message at one level of wrapping. Types 38, 39 and 40 are opened and passed to this
// method again with the wrapping noted; other types are acted on. view.messages keeps what came
// off the wire and view.opened what was inside. A compressed user message within a 38 thus adds
// the 38 to messages, and the 40 and then the 2 to opened.
void KitServerPeer::OnMessage(Client& client, const Bytes& message, bool record, Wrapping wrapping) {
    // Time requests and ticks repeat, so they are counted instead of being added to view.messages.
    if (!message.empty() && (message[0] == 28 || message[0] == 29)) {
        OnServerPathMessage(client, message);
        return;
    }
    // Plain user messages may be left out of the record (measurements of many or long messages).
    const bool keep = record && (client.config.recordUserMessages || message.empty() || message[0] != 2);
    if (keep)
        client.view.messages.push_back(message);
    if (message.empty())
        return;
    const Config& config = client.config;
    CMessage reader;
    reader.UseInternalBuffer();
    WriteBytes(reader, message);
    uint8_t type = 0;
    reader.Read(type);

    if (type == 38 || type == 39) {
        uint8_t mode = 0;
        int64_t length = 0;
        if (!reader.Read(mode) || !reader.ReadScalar(length))
            return;
        int at = reader.GetReadOffset();
        int cipherLength = reader.GetLength() - at;
        Bytes plain(static_cast<size_t>(cipherLength > 0 ? cipherLength : 0) + 16);
        int plainLength = static_cast<int>(plain.size());
        bool ok =
            cipherLength > 0 &&
            (mode == 1
                 ? client.aes.Decrypt(reader.GetData() + at, cipherLength, plain.data(), &plainLength)
                 : client.fast.Decrypt(reader.GetData() + at, cipherLength, plain.data(), &plainLength));
        // The message is dropped without an answer. It remains in view.messages but adds nothing
        // to view.opened.
        if (!ok)
            return;
        plain.resize(static_cast<size_t>(plainLength));
        size_t skip = 0;
        if (type == 38) {
            if (plain.size() < 2)
                return;
            uint16_t count = static_cast<uint16_t>(plain[0] | (plain[1] << 8));
            // Only the next number is accepted. If 5 is expected, a 6 or a repeated 4 is dropped
            // and 5 stays expected.
            if (count != client.decryptCount)
                return;
            ++client.decryptCount;
            skip = 2;
        }
        Bytes inner(plain.begin() + static_cast<long>(skip), plain.end());
        if (client.config.recordUserMessages || inner.empty() || inner[0] != 2)
            client.view.opened.push_back(inner);
        // Remembers how the message was wrapped, so that an echo or a reply can go back the same
        // way. Starting from the outer value keeps the compressed flag of an outer layer.
        Wrapping innerWrapping = wrapping;
        innerWrapping.encryptedType = type;
        innerWrapping.mode = mode;
        OnMessage(client, inner, false, innerWrapping);
        return;
    }
    if (type == 40) {
        int64_t packed = 0;
        int64_t unpacked = 0;
        // Both sizes come from the message, so they are checked before use: at most 16 MiB is
        // allocated, and the packed data must fit into the bytes that remain.
        if (!reader.ReadScalar(packed) || !reader.ReadScalar(unpacked) || packed < 0 || unpacked < 0 ||
            unpacked > 16 * 1024 * 1024 || packed > reader.GetLength() - reader.GetReadOffset())
            return;
        Bytes inner(static_cast<size_t>(unpacked));
        uLongf length = static_cast<uLongf>(unpacked);
        // The data must unpack to exactly the announced size; a shorter result is dropped as well.
        if (uncompress(inner.data(), &length, reader.GetData() + reader.GetReadOffset(),
                       static_cast<uLong>(packed)) != Z_OK ||
            length != static_cast<uLongf>(unpacked))
            return;
        if (client.config.recordUserMessages || inner.empty() || inner[0] != 2)
            client.view.opened.push_back(inner);
        Wrapping innerWrapping = wrapping;
        innerWrapping.compressed = true;
        OnMessage(client, inner, false, innerWrapping);
        return;
    }
    // Only a message that came unwrapped gets here with keep set. The contents of a wrapped one
    // were added to opened when it was unwrapped, so this avoids a second entry.
    if (keep)
        client.view.opened.push_back(message);

    // The handshake runs through these cases: the client's 48 is answered with 5, its keys come in
    // 6, 7 asks for its details, and 8 brings them. The server ends with 11 to accept, 10 to deny
    // or 9 for another protocol version. The config can break the exchange off or spoil it at
    // several of these points.
    switch (type) {
    case 48: {
        CMessage reply = NewMessage(5);
        switch (config.onKeyRequest) {
        case OnKeyRequest::SendServerKey:
        case OnKeyRequest::SendServerKeyWithTrailingByte:
        case OnKeyRequest::SendServerKeyCut:
        case OnKeyRequest::SendServerKeyOverlong: {
            // In plain packet mode the reply is the type byte alone, without settings or key.
            if (!config.plainPacketMode) {
                reply.Write(static_cast<uint8_t>(config.logToServer ? 1 : 0));
                WriteBytes(reply, Settings(config.settings));
                Bytes key = config.replacePublicKey ? config.publicKey : PublicKey(config.keyPair);
                // Announces the whole length but sends half the bytes: for a 140-byte key it
                // writes 140 and then 70 bytes.
                if (config.onKeyRequest == OnKeyRequest::SendServerKeyCut) {
                    reply.WriteScalar(static_cast<int64_t>(key.size()));
                    key.resize(key.size() / 2);
                    WriteBytes(reply, key);
                } else if (config.onKeyRequest == OnKeyRequest::SendServerKeyOverlong) {
                    // Announces one byte more than the kit's message limit, so the length itself
                    // is what the client has to refuse.
                    reply.WriteScalar(static_cast<int64_t>(Netkit::CNetConfig::MessageMaxLength.load()) + 1);
                    WriteBytes(reply, key);
                } else {
                    reply.Write(ToArray(key));
                }
            }
            if (config.onKeyRequest == OnKeyRequest::SendServerKeyWithTrailingByte)
                reply.Write(static_cast<uint8_t>(0));
            SendTo(client, ToBytes(reply));
            break;
        }
        case OnKeyRequest::SendConnectTimedOut:
            SendTo(client, {4});
            break;
        case OnKeyRequest::SendProtocolMismatch:
            SendTo(client, {9});
            break;
        case OnKeyRequest::SendDenied: {
            CMessage denied = NewMessage(10);
            denied.Write(ToArray(config.deniedReply));
            SendTo(client, ToBytes(denied));
            break;
        }
        case OnKeyRequest::StopReading:
            // The client's connection stays up and its later messages pile up unread.
            client.reading = false;
            break;
        case OnKeyRequest::Close:
            close(client.socket);
            client.socket = -1;
            client.view.open = false;
            break;
        case OnKeyRequest::Silent:
            break;
        }
        break;
    }
    case 6: {
        // The two keys arrive nested: the AES key enciphered with the server's RSA key, and the
        // fast key enciphered with that AES key. They can only be opened in this order. If any
        // step fails, the case ends without sending 7, so the client gets no further reply.
        if (!config.plainPacketMode) {
            Netkit::ByteArray encryptedStrong;
            Netkit::ByteArray encryptedFast;
            if (!reader.Read(encryptedStrong) || !reader.Read(encryptedFast))
                break;
            KeyPair& keys = ServerKeys(config.keyPair);
            unsigned char strong[512];
            unsigned long strongLength = sizeof(strong);
            // libtomcrypt reports wrong padding through status while the call itself returns
            // CRYPT_OK, so both have to be checked.
            int status = 0;
            if (rsa_decrypt_key_ex(encryptedStrong.GetData(),
                                   static_cast<unsigned long>(encryptedStrong.GetCount()), strong,
                                   &strongLength, nullptr, 0, keys.hashIndex, LTC_PKCS_1_OAEP, &status,
                                   &keys.key) != CRYPT_OK ||
                status != 1)
                break;
            client.view.strongKey.assign(strong, strong + strongLength);
            if (!client.aes.MakeKey(strong, static_cast<int>(strongLength), 16))
                break;
            Bytes fast(static_cast<size_t>(encryptedFast.GetCount()) + 16);
            int fastLength = static_cast<int>(fast.size());
            if (encryptedFast.GetCount() <= 0 ||
                !client.aes.Decrypt(encryptedFast.GetData(), encryptedFast.GetCount(), fast.data(),
                                    &fastLength))
                break;
            fast.resize(static_cast<size_t>(fastLength));
            client.view.fastKey = fast;
            // For an empty fast key, SetKey still gets a valid pointer, with length 0.
            static const unsigned char none = 0;
            client.fast.SetKey(fast.empty() ? &none : fast.data(), static_cast<int>(fast.size()));
            // Set last, so a test that waits for it finds both keys filled in.
            client.view.keysRecovered = true;
        }
        if (config.sendRequestConnectInfo)
            SendTo(client, {7});
        break;
    }
    case 8: {
        Netkit::ByteArray userData;
        reader.Read(userData);
        reader.Read(client.view.protocolVersion);
        reader.Read(client.view.kitVersion);
        client.view.userData = ToBytes(userData);
        // A differing version is answered with 9 before onConnectInfo is considered, so it applies
        // even when that is set to accept.
        if (client.view.protocolVersion != config.protocolVersion) {
            SendTo(client, {9});
            break;
        }
        switch (config.onConnectInfo) {
        case OnConnectInfo::Accept:
        case OnConnectInfo::AcceptMalformed: {
            CMessage success = NewMessage(11);
            success.Write(client.view.hostId);
            success.Write(config.instanceGuid);
            success.Write(ToArray(config.connectReply));
            // The malformed variant leaves out this last field. The server still goes on as if the
            // client were connected.
            if (config.onConnectInfo == OnConnectInfo::Accept)
                success.Write(Netkit::HostNamePort("127.0.0.1", client.peer.port));
            SendTo(client, ToBytes(success));
            OnConnected(client);
            break;
        }
        case OnConnectInfo::Deny: {
            CMessage denied = NewMessage(10);
            denied.Write(ToArray(config.deniedReply));
            SendTo(client, ToBytes(denied));
            break;
        }
        case OnConnectInfo::Close:
            close(client.socket);
            client.socket = -1;
            client.view.open = false;
            break;
        case OnConnectInfo::Silent:
            break;
        }
        break;
    }
    case 1: {
        const int id = message.size() >= 3 ? (message[1] | (message[2] << 8)) : 0;
        // These three ranges are the kit's own calls. They are excluded from the echo, because
        // sending them back would disturb the client's own protocol.
        const bool kitCall =
            (id >= 63001 && id <= 63019) || (id >= 64001 && id <= 64019) || (id >= 65001 && id <= 65004);
        if (config.echoApplicationRmi && message.size() >= 3 && !kitCall) {
            SendWrapped(client, message, wrapping);
            break;
        }
        // An orderly disconnect starts with 64006. Depending on the config the server closes at
        // once, stays quiet, or answers with 63013 and closes when the client confirms with 64007.
        if (id == 64006) {
            switch (config.onGracefulDisconnect) {
            case OnGracefulDisconnect::Close:
                if (config.closeOnGracefulDisconnect) {
                    close(client.socket);
                    client.socket = -1;
                    client.view.open = false;
                }
                break;
            case OnGracefulDisconnect::AckAndCloseOnConfirm:
                SendTo(client,
                       {1, static_cast<unsigned char>(63013 & 0xFF), static_cast<unsigned char>(63013 >> 8)});
                break;
            case OnGracefulDisconnect::Ignore:
                break;
            }
        } else if (id == 64007 && config.onGracefulDisconnect == OnGracefulDisconnect::AckAndCloseOnConfirm) {
            close(client.socket);
            client.socket = -1;
            client.view.open = false;
        } else {
            // Reads the id from the message so that the reader stands at the first argument when
            // OnKitRmi takes over.
            uint16_t rmiId = 0;
            if (reader.Read(rmiId))
                OnKitRmi(client, rmiId, reader);
        }
        break;
    }
    case 15:
    case 19:
        OnP2PMessage(client, type, reader);
        break;
    case 21:
    case 22:
    case 23:
    case 24:
        if (config.p2pGroupSize >= 2)
            OnRelay(client, type, reader);
        break;
    case 2: {
        if (config.onUserMessage) {
            // The callback wants the client's index, which a Client does not store, so it is found
            // by comparing addresses.
            size_t index = 0;
            while (index < m_clients.size() && m_clients[index].get() != &client)
                ++index;
            const UserMessageReply reply = config.onUserMessage(index, message, wrapping.encryptedType,
                                                                wrapping.mode, wrapping.compressed);
            for (const Bytes& out : reply.messages)
                SendWrapped(client, out, wrapping);
            // Closed only after the replies went out, so the client can still receive them.
            // Returning here also skips the echo, which otherwise follows the callback's replies
            // when it is configured.
            if (reply.close && client.socket >= 0) {
                close(client.socket);
                client.socket = -1;
                client.view.open = false;
                m_changed.notify_all();
                return;
            }
        }
        Bytes echo = message;
        switch (config.echo) {
        case EchoMode::None:
            break;
        case EchoMode::Plain:
            SendTo(client, echo);
            break;
        case EchoMode::StrongReliable:
            SendTo(client, Seal(client, echo, true, 1));
            break;
        case EchoMode::FastReliable:
            SendTo(client, Seal(client, echo, true, 2));
            break;
        case EchoMode::StrongUnreliable:
            SendTo(client, Seal(client, echo, false, 1));
            break;
        case EchoMode::Compressed:
            SendTo(client, Compress(echo));
            break;
        case EchoMode::SameMode:
            SendWrapped(client, echo, wrapping);
            break;
        }
        break;
    }
    default:
        break;
    }
}

size_t KitServerPeer::ClientCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clients.size();
}

// Returns a copy, so the caller can look at it while the server goes on. An unknown index gives a
// default view.
KitServerPeer::ClientView KitServerPeer::Snapshot(size_t client) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Client* found = Find(client);
    return found != nullptr ? found->view : ClientView();
}

// Counts the clients accepted so far, including those that have closed since.
bool KitServerPeer::WaitForClients(size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_clients.size() >= count; });
}

// Searches the whole of view.opened at each wake-up, so a message that came before the call is
// found at once. Nothing is taken out: a second wait for the same type needs skip 1 to get the
// next one.
bool KitServerPeer::WaitForMessage(size_t client, int type, int timeoutMs, Bytes* out, size_t skip) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        Client* found = Find(client);
        if (found == nullptr)
            return false;
        size_t seen = 0;
        for (const Bytes& message : found->view.opened)
            if (!message.empty() && message[0] == type && seen++ == skip) {
                if (out != nullptr)
                    *out = message;
                return true;
            }
        return false;
    });
}

// Finds the first call with this id since the connection began, and finds the same one when asked
// again. arguments gets the bytes after the type and the 16-bit id.
bool KitServerPeer::WaitForRmi(size_t client, uint16_t id, int timeoutMs, Bytes* arguments) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        Client* found = Find(client);
        if (found == nullptr)
            return false;
        for (const Bytes& message : found->view.opened)
            if (message.size() >= 3 && message[0] == 1 && (message[1] | (message[2] << 8)) == id) {
                if (arguments != nullptr)
                    arguments->assign(message.begin() + 3, message.end());
                return true;
            }
        return false;
    });
}

// An index that has no client yet does not count as closed, so the wait goes on.
bool KitServerPeer::WaitForClose(size_t client, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        Client* found = Find(client);
        return found != nullptr && !found->view.open;
    });
}

// Handles ticks (29) and time requests (28) that came over TCP; OnUdpPayload does the same for
// UDP. A request is counted even when the config leaves it unanswered.
void KitServerPeer::OnServerPathMessage(Client& client, const Bytes& message) {
    if (message[0] == 29) {
        ++client.view.udpTicks;
        return;
    }
    ++client.view.timeRequests;
    if (!client.config.answerServerTime)
        return;
    CMessage reader;
    reader.UseInternalBuffer();
    WriteBytes(reader, message);
    uint8_t type = 0;
    int64_t clientTime = 0;
    if (!reader.Read(type) || !reader.Read(clientTime))
        return;
    CMessage reply = NewMessage(30);
    // The client's own time goes back unchanged beside the server's, which lets the client work
    // out the round trip without remembering the request.
    reply.Write(clientTime);
    reply.Write(static_cast<int64_t>(Netkit::KitCurrentTimeMs()));
    SendTo(client, Bytes(reply.GetData(), reply.GetData() + reply.GetLength()));
}

size_t KitServerPeer::CountRmi(size_t client, uint16_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Client* found = Find(client);
    size_t count = 0;
    if (found != nullptr)
        for (const Bytes& message : found->view.opened)
            if (message.size() >= 3 && message[0] == 1 && (message[1] | (message[2] << 8)) == id)
                ++count;
    return count;
}

// Looks inside wrappers, as it counts view.opened. User messages, type 2, are counted only while
// recordUserMessages is on.
size_t KitServerPeer::CountMessages(size_t client, int type) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Client* found = Find(client);
    size_t count = 0;
    if (found != nullptr)
        for (const Bytes& message : found->view.opened)
            if (!message.empty() && message[0] == type)
                ++count;
    return count;
}

// The message is captured by value, because the action runs after this call has returned. A client
// that is unknown or closed by then is ignored.
void KitServerPeer::SendKitMessage(size_t client, const Bytes& message) {
    Post([this, client, message] {
        if (Client* found = Find(client))
            SendTo(*found, message);
    });
}

// Sends the bytes without a frame, so a test can deliver broken or partial frames.
void KitServerPeer::SendRaw(size_t client, const Bytes& bytes) {
    Post([this, client, bytes] {
        Client* found = Find(client);
        if (found != nullptr && found->socket >= 0)
            send(found->socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    });
}

// The arguments callback runs at once on the caller's thread; only the finished bytes are queued.
// Code on the server thread uses SendRmiNow instead, since Post would wait for the mutex that
// thread already holds.
void KitServerPeer::SendRmi(size_t client, uint16_t id, const std::function<void(CMessage&)>& arguments) {
    CMessage message = NewMessage(1);
    message.Write(id);
    if (arguments)
        arguments(message);
    SendKitMessage(client, ToBytes(message));
}

// Sealing happens inside the action, so the running number is taken in the order of sending and
// the counter stays on the server thread.
void KitServerPeer::SendEncrypted(size_t client, const Bytes& message, bool reliable, int mode) {
    Post([this, client, message, reliable, mode] {
        if (Client* found = Find(client))
            SendTo(*found, Seal(*found, message, reliable, mode));
    });
}

void KitServerPeer::SendCompressed(size_t client, const Bytes& message) {
    Post([this, client, message] {
        Client* found = Find(client);
        if (found == nullptr)
            return;
        SendTo(*found, Compress(message));
    });
}

void KitServerPeer::StopReading(size_t client) {
    Post([this, client] {
        if (Client* found = Find(client))
            found->reading = false;
    });
}

// Queued like the sends, so messages posted earlier are handled before the connection closes.
void KitServerPeer::Close(size_t client) {
    Post([this, client] {
        Client* found = Find(client);
        if (found != nullptr && found->socket >= 0) {
            close(found->socket);
            found->socket = -1;
            found->view.open = false;
        }
    });
}

// ---------------------------------------------------------------------------------------------------------
// The UDP endpoint and the server's P2P role. Everything below runs on the server thread under m_mutex.

namespace {

// Puts the address in the upper bits and the port in the lower 16, so two ports on one host get
// different keys. Address 0x0100007F with port 5000 gives 0x0100007F1388.
uint64_t AddressKey(uint32_t address, uint16_t port) {
    return (static_cast<uint64_t>(address) << 16) | port;
}

// Accepts a length only if that many bytes are left in the message. The relay code cuts out its
// data with this length and relies on the check.
bool ReadLength(CMessage& reader, int64_t& length) {
    return reader.ReadScalar(length) && length >= 0 && length <= reader.GetLength() - reader.GetReadOffset();
}

} // namespace

// Takes a free loopback port. On failure m_udp stays -1, and OnConnected then treats clients as if
// UDP were off.
void KitServerPeer::OpenUdp() {
    m_udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_udp < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(m_udp, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(m_udp, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(m_udp);
        m_udp = -1;
        return;
    }
    m_udpPort = ntohs(address.sin_port);
}

// Looks up by host id, where Find takes an index. It also returns clients whose connection has
// closed; SendTo ignores those.
KitServerPeer::Client* KitServerPeer::FindHost(uint32_t hostId) {
    for (auto& client : m_clients)
        if (client->view.hostId == hostId)
            return client.get();
    return nullptr;
}

// Expects the address in network byte order, as recvfrom delivers it, and the port in host order.
// While m_udpSilent is set the datagram is dropped without a sign, as on a network that blocks
// UDP.
void KitServerPeer::SendUdp(uint32_t address, uint16_t port, uint32_t hostId, const Bytes& message) {
    if (m_udp < 0 || m_udpSilent.load())
        return;
    // One whole packet (no fragments) holding one frame.
    Bytes payload = Frame(message, false);
    const uint32_t id = m_p2p->nextPacketId++;
    Netkit::FragHeader header;
    // The splitter joins the packet kind with the low byte of the packet id, mixed with a route
    // tag for sender 1 and the receiver. A packet id of 258 contributes 2.
    header.m_splitter = static_cast<uint16_t>(Netkit::FragHeader::Kind_WholePacket |
                                              ((id & 0xFF) ^ Netkit::MakeRouteTag(1, hostId)));
    header.m_packetLength = static_cast<int32_t>(payload.size());
    header.m_packetID = static_cast<int32_t>(id);
    header.m_fragID = 0;
    // Makes room for the longest header, then cuts the buffer to the length actually written.
    Bytes datagram(Netkit::FragHeader::MaxLength);
    datagram.resize(static_cast<size_t>(Netkit::WriteFragHeader(header, datagram.data())));
    datagram.insert(datagram.end(), payload.begin(), payload.end());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    to.sin_port = htons(port);
    sendto(m_udp, datagram.data(), datagram.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to),
           sizeof(to));
}

// Uses UDP only when the client has confirmed the path and its address is known. Otherwise the
// message goes over TCP, so relayed data still arrives before or without a UDP path.
void KitServerPeer::SendUnreliable(Client& client, const Bytes& message) {
    if (client.view.serverUdpMatched && client.udpKnown && !m_udpSilent.load())
        SendUdp(client.udpAddress, client.udpPort, client.view.hostId, message);
    else
        SendTo(client, message);
}

// For the server thread with m_mutex held: sends directly, without the queue that SendRmi uses.
void KitServerPeer::SendRmiNow(Client& client, uint16_t id, const std::function<void(CMessage&)>& arguments) {
    CMessage message = NewMessage(1);
    message.Write(id);
    if (arguments)
        arguments(message);
    SendTo(client, ToBytes(message));
}

// Reads datagrams until none is left. Whole packets go straight to OnUdpPayload, while fragments
// are collected per sender and packet id until the last missing one arrives, in any order.
void KitServerPeer::ReceiveUdp() {
    unsigned char buffer[65536];
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        ssize_t n = recvfrom(m_udp, buffer, sizeof(buffer), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from),
                             &length);
        if (n < 0)
            return;
        Netkit::FragHeader header;
        int headerLength = 0;
        if (!Netkit::ReadFragHeader(buffer, static_cast<int>(n), header, headerLength))
            continue;
        const uint32_t address = from.sin_addr.s_addr;
        const uint16_t port = ntohs(from.sin_port);
        // The packet kind sits in the top two bits of the splitter.
        const unsigned kind = header.m_splitter >> 14;
        Bytes piece(buffer + headerLength, buffer + n);
        if (kind == 2) {
            OnUdpPayload(piece, address, port);
            continue;
        }
        // A fragment of a packed run: runs are cut at the kit's MTU.
        const int32_t mtu = Netkit::CNetConfig::MtuLength;
        const int64_t offset = static_cast<int64_t>(header.m_fragID) * mtu;
        // A fragment must have exactly the size its position calls for. With an MTU of 1000 and a
        // packet of 2500 bytes, fragments 0 and 1 hold 1000 bytes and fragment 2 holds 500;
        // fragment 3 would start at 3000 and is refused. The copy below relies on this to stay
        // within the buffer.
        if (kind != 1 || header.m_packetLength < 1 || header.m_packetLength > 1024 * 1024 ||
            header.m_fragID < 0 || offset >= header.m_packetLength ||
            static_cast<int64_t>(piece.size()) != std::min<int64_t>(mtu, header.m_packetLength - offset))
            continue;
        // Packets that lost a fragment would stay forever, so past 1000 entries the unfinished
        // ones are dropped.
        if (m_p2p->assemblies.size() > 1000)
            m_p2p->assemblies.clear();
        auto key = std::make_pair(AddressKey(address, port), header.m_packetID);
        P2PState::Assembly& assembly = m_p2p->assemblies[key];
        // True for a new entry and for an id used again with another length; both start empty. The
        // 2500-byte packet above gets (2500 - 1) / 1000 + 1 = 3 flags.
        if (assembly.data.size() != static_cast<size_t>(header.m_packetLength)) {
            assembly.data.assign(static_cast<size_t>(header.m_packetLength), 0);
            assembly.got.assign(static_cast<size_t>((header.m_packetLength - 1) / mtu + 1), false);
            assembly.filled = 0;
        }
        if (assembly.got[static_cast<size_t>(header.m_fragID)])
            continue;
        assembly.got[static_cast<size_t>(header.m_fragID)] = true;
        std::memcpy(assembly.data.data() + offset, piece.data(), piece.size());
        if (++assembly.filled < assembly.got.size())
            continue;
        // Moved out before the erase, which destroys the entry that assembly refers to.
        Bytes whole = std::move(assembly.data);
        m_p2p->assemblies.erase(key);
        OnUdpPayload(whole, address, port);
    }
}

// Handles the frames of one UDP packet. Punches, 13 and 17, are taken from any address, since they
// are how an address becomes known. Every other type must come from an address that a 13 has
// already tied to a client.
void KitServerPeer::OnUdpPayload(const Bytes& payload, uint32_t address, uint16_t port) {
    // DecodeFrames removes what it reads, so it works on a copy. UDP frames use the compact form
    // whatever the client's TCP mode, and an incomplete frame at the end is dropped.
    Bytes stream = payload;
    for (const Bytes& message : DecodeFrames(stream, false)) {
        if (message.empty())
            continue;
        CMessage reader;
        reader.UseInternalBuffer();
        WriteBytes(reader, message);
        uint8_t type = 0;
        reader.Read(type);
        if (type == 13) {
            // The server punch names its client by the magic.
            Netkit::Guid magic;
            if (!reader.Read(magic))
                continue;
            for (auto& client : m_clients) {
                if (!client->config.udp || client->udpMagic != magic || client->view.hostId == 0)
                    continue;
                // Done on each matching punch, so a client whose address changes is followed by
                // its next one. The 14 sent back tells the client the address it was seen at.
                client->udpKnown = true;
                client->udpAddress = address;
                client->udpPort = port;
                client->view.udpMessages.push_back(message);
                CMessage ack = NewMessage(14);
                ack.Write(magic);
                ack.Write(Netkit::AddrPort(address, port));
                SendUdp(address, port, client->view.hostId, ToBytes(ack));
            }
            continue;
        }
        if (type == 17) {
            // A peer socket learns its public address: answered to wherever it came from.
            Netkit::Guid tag;
            uint32_t peer = 0;
            if (!reader.Read(tag) || !reader.Read(peer))
                continue;
            ++m_p2p->peerSocketPunches;
            CMessage ack = NewMessage(18);
            ack.Write(tag);
            ack.Write(Netkit::AddrPort(address, port));
            ack.Write(peer);
            // A peer socket is not tied to a client here, so host id 0 is used for the route tag.
            SendUdp(address, port, 0, ToBytes(ack));
            continue;
        }
        // The search runs to the end and keeps the last match, so a newer client that got the
        // address of an old one is chosen.
        Client* sender = nullptr;
        for (auto& client : m_clients)
            if (client->udpKnown && client->udpAddress == address && client->udpPort == port)
                sender = client.get();
        if (sender == nullptr)
            continue;
        sender->view.udpMessages.push_back(message);
        switch (type) {
        case 28: {
            ++sender->view.udpTimeRequests;
            int64_t clientTime = 0;
            if (!sender->config.answerServerTime || !reader.Read(clientTime))
                break;
            CMessage reply = NewMessage(30);
            reply.Write(clientTime);
            reply.Write(static_cast<int64_t>(Netkit::KitCurrentTimeMs()));
            SendUdp(address, port, sender->view.hostId, ToBytes(reply));
            break;
        }
        case 29:
            ++sender->view.udpTicks;
            break;
        case 22:
        case 23:
        case 24:
            if (sender->config.p2pGroupSize >= 2)
                OnRelay(*sender, type, reader);
            break;
        default:
            break;
        }
    }
}

// With UDP, being ready has to wait for a longer exchange: 63018 gives the port, the client
// reports its socket with 64017, 12 hands it a magic, it punches with 13 over UDP and is answered
// by 14, then confirms over TCP with 15 and gets 16. Without UDP the client is ready now.
void KitServerPeer::OnConnected(Client& client) {
    client.connected = true;
    if (client.config.udp && m_udp >= 0) {
        SendRmiNow(client, 63018,
                   [this](CMessage& m) { m.Write(Netkit::HostNamePort("127.0.0.1", m_udpPort)); });
        return;
    }
    OnReady(client);
}

// Forms the group once, when the first p2pGroupSize clients are all ready. Each call checks the
// whole set, so whichever becomes ready last sets it off. With size 3, clients 0 to 2 are grouped
// and a later one is left out.
void KitServerPeer::OnReady(Client& client) {
    client.ready = true;
    const size_t size = client.config.p2pGroupSize;
    if (size < 2 || m_p2p->joined || m_clients.size() < size)
        return;
    for (size_t i = 0; i < size; ++i)
        if (!m_clients[i]->ready)
            return;
    m_p2p->joined = true;
    for (size_t i = 0; i < size; ++i)
        m_p2p->group.push_back(m_clients[i]->view.hostId);
    // Each member hears of each member, itself included, so a group of 3 takes 9 messages with 9
    // event ids. The list is complete before the first one is sent.
    for (size_t i = 0; i < size; ++i) {
        Client& to = *m_clients[i];
        for (uint32_t member : m_p2p->group) {
            const bool self = member == to.view.hostId;
            // A member's entry about itself carries empty keys and no pair values.
            P2PState::Pair none;
            const P2PState::Pair& pair = self ? none : m_p2p->PairOf(to.view.hostId, member);
            const int32_t eventId = m_p2p->nextEventId++;
            SendRmiNow(to, 63001, [&](CMessage& m) {
                m.Write(GroupHostID);
                m.Write(member);
                m.Write(Netkit::ByteArray());
                m.Write(eventId);
                m.Write(ToArray(pair.strongKey));
                m.Write(ToArray(pair.fastKey));
                m.Write(pair.firstFrame);
                m.Write(pair.magic);
                m.Write(true);
                m.Write(static_cast<int32_t>(0));
            });
        }
    }
}

// Handles 15, the client's confirmation of its server UDP path, and 19, its report of a socket
// made for one peer. A 15 with a magic other than the latest one is ignored.
void KitServerPeer::OnP2PMessage(Client& client, uint8_t type, CMessage& reader) {
    if (type == 15) {
        Netkit::Guid magic;
        if (!client.config.udp || !reader.Read(magic) || magic != client.udpMagic)
            return;
        CMessage matched = NewMessage(16);
        matched.Write(magic);
        SendTo(client, ToBytes(matched));
        // A client can match again after it reported the path lost with 64003. The path is then
        // used again, but the client does not join a second time.
        const bool first = !client.ready;
        client.view.serverUdpMatched = true;
        if (first)
            OnReady(client);
        return;
    }
    // 19: a peer socket's local address and the address the server saw it at.
    Netkit::AddrPort local;
    Netkit::AddrPort seen;
    uint32_t peerId = 0;
    if (!reader.Read(local) || !reader.Read(seen) || !reader.Read(peerId))
        return;
    Client::PeerSocket& mine = client.peerSockets[peerId];
    mine.local = local;
    mine.seen = seen;
    mine.fresh = true;
    Client* peer = FindHost(peerId);
    if (client.config.p2pGroupSize < 2 || !client.config.orderPeerHolepunch || peer == nullptr)
        return;
    // The order needs the addresses of both sides. The first report is only stored; the second
    // one, from the other peer, triggers both messages.
    auto theirs = peer->peerSockets.find(client.view.hostId);
    if (theirs == peer->peerSockets.end() || !theirs->second.fresh)
        return;
    // Both sides know their public addresses: each punches towards the other.
    mine.fresh = false;
    theirs->second.fresh = false;
    const Client::PeerSocket other = theirs->second;
    SendRmiNow(client, 63004, [&](CMessage& m) {
        m.Write(peerId);
        m.Write(other.local);
        m.Write(other.seen);
    });
    SendRmiNow(*peer, 63004, [&](CMessage& m) {
        m.Write(client.view.hostId);
        m.Write(mine.local);
        m.Write(mine.seen);
    });
}

// Reacts to the client's own kit calls. The checks at the top leave calls unanswered when the
// config has UDP, the group or the peer punch switched off, so a test can watch how the client
// copes.
void KitServerPeer::OnKitRmi(Client& client, uint16_t id, CMessage& reader) {
    const bool p2p = client.config.p2pGroupSize >= 2;
    const bool orderPunch = p2p && client.config.orderPeerHolepunch;
    if (id == 64017 && !client.config.udp)
        return;
    if ((id == 64004 && !p2p) || ((id == 64012 || id == 64005 || id == 64002) && !orderPunch))
        return;
    switch (id) {
    case 64017: {
        // The client made its server UDP socket (or could not).
        bool ok = false;
        if (!reader.Read(ok))
            return;
        // The client has no UDP socket, so it joins the group over TCP alone.
        if (!ok) {
            OnReady(client);
            return;
        }
        // Each report gets a new magic, so punches and confirmations for an earlier socket no
        // longer match.
        Bytes magic = m_p2p->RandomBytes(sizeof(Netkit::Guid));
        std::memcpy(&client.udpMagic, magic.data(), magic.size());
        CMessage start = NewMessage(12);
        start.Write(client.udpMagic);
        SendTo(client, ToBytes(start));
        return;
    }
    case 64003:
        // From here SendUnreliable uses TCP for this client until another 15 arrives.
        client.view.serverUdpMatched = false;
        return;
    case 64004: {
        uint32_t group = 0;
        uint32_t member = 0;
        // Only another client makes sense as the member: the sender itself and the ids 0 and 1,
        // which no client gets, are refused.
        if (!reader.Read(group) || !reader.Read(member) || member == client.view.hostId || member <= 1)
            return;
        // Nothing to reuse: the pair starts relayed.
        SendRmiNow(client, 63003, [&](CMessage& m) {
            m.Write(member);
            m.Write(false);
            for (int i = 0; i < 4; ++i)
                m.Write(Netkit::AddrPort::NotSet);
        });
        return;
    }
    case 64012: {
        uint32_t peerId = 0;
        Client* peer = nullptr;
        if (!reader.Read(peerId) || (peer = FindHost(peerId)) == nullptr)
            return;
        P2PState::Pair& pair = m_p2p->PairOf(client.view.hostId, peerId);
        // Both peers may ask for sockets. The first request sends 63016 to each of them, and the
        // second finds the flag set.
        if (pair.socketsOrdered)
            return;
        pair.socketsOrdered = true;
        SendRmiNow(client, 63016, [&](CMessage& m) { m.Write(peerId); });
        SendRmiNow(*peer, 63016, [&](CMessage& m) { m.Write(client.view.hostId); });
        return;
    }
    case 64005: {
        uint32_t a = 0;
        uint32_t b = 0;
        Netkit::AddrPort addresses[4];
        if (!reader.Read(a) || !reader.Read(b))
            return;
        for (auto& address : addresses)
            if (!reader.Read(address))
                return;
        Client* first = FindHost(a);
        Client* second = FindHost(b);
        // Both sides may report the same success. The first report marks the pair direct and
        // passes its four addresses to both hosts; a second one is ignored until the pair falls
        // back.
        P2PState::Pair& pair = m_p2p->PairOf(a, b);
        if (first == nullptr || second == nullptr || pair.direct)
            return;
        pair.direct = true;
        for (Client* to : {first, second})
            SendRmiNow(*to, 63007, [&](CMessage& m) {
                m.Write(a);
                m.Write(b);
                for (const auto& address : addresses)
                    m.Write(address);
            });
        return;
    }
    case 64002: {
        uint32_t peerId = 0;
        int32_t reason = 0;
        if (!reader.Read(peerId) || !reader.Read(reason))
            return;
        P2PState::Pair& pair = m_p2p->PairOf(client.view.hostId, peerId);
        // The old value is kept because the flags are cleared next. Clearing them lets the pair
        // order sockets and become direct again. When both sides report the loss, only the first
        // report is passed on, and one with reason 29 is not passed on at all.
        const bool wasDirect = pair.direct;
        pair.direct = false;
        pair.socketsOrdered = false;
        Client* peer = FindHost(peerId);
        // The other side hears of the loss as a fallback order.
        if (wasDirect && peer != nullptr && reason != 29)
            SendRmiNow(*peer, 63005, [&](CMessage& m) {
                m.Write(client.view.hostId);
                m.Write(reason);
            });
        return;
    }
    default:
        return;
    }
}

// Passes data on to other clients. Types 21 and 24 are reliable and go out over TCP as 25 and 27;
// types 22 and 23 are unreliable and go out as 26 over UDP where possible. A message that cannot
// be read to its end is dropped before anything is sent.
void KitServerPeer::OnRelay(Client& client, uint8_t type, CMessage& reader) {
    const uint32_t from = client.view.hostId;
    if (type == 21 || type == 24) {
        // Reliable stream frames go to each destination over TCP with their frame numbers.
        std::vector<std::pair<uint32_t, uint32_t>> destinations;
        if (type == 21) {
            int64_t count = 0;
            // The limit of 1000 keeps a wrong count from causing a long loop; the same limit
            // guards the other lists here.
            if (!reader.ReadScalar(count) || count < 0 || count > 1000)
                return;
            for (int64_t i = 0; i < count; ++i) {
                uint32_t host = 0;
                uint32_t frame = 0;
                if (!reader.Read(host) || !reader.Read(frame))
                    return;
                destinations.emplace_back(host, frame);
            }
        } else {
            uint32_t host = 0;
            uint32_t frame = 0;
            if (!reader.Read(host) || !reader.Read(frame))
                return;
            destinations.emplace_back(host, frame);
        }
        int64_t length = 0;
        if (!ReadLength(reader, length))
            return;
        Bytes data(reader.GetData() + reader.GetReadOffset(),
                   reader.GetData() + reader.GetReadOffset() + length);
        for (const auto& destination : destinations) {
            Client* to = FindHost(destination.first);
            // Unknown hosts and the sender itself are passed over; the other destinations still
            // get the data.
            if (to == nullptr || to == &client)
                continue;
            CMessage relayed = NewMessage(type == 21 ? 25 : 27);
            relayed.Write(from);
            // Each receiver gets its own frame number, since the sender counts frames separately
            // for each destination in the list.
            relayed.Write(destination.second);
            relayed.WriteScalar(length);
            WriteBytes(relayed, data);
            SendTo(*to, ToBytes(relayed));
        }
        return;
    }
    uint8_t priority = 0;
    int64_t uniqueId = 0;
    int64_t count = 0;
    // The priority and the unique id are read only to reach the fields behind them.
    if (!reader.Read(priority) || !reader.ReadScalar(uniqueId) || !reader.ReadScalar(count) || count < 0 ||
        count > 1000)
        return;
    std::vector<uint32_t> destinations;
    for (int64_t i = 0; i < count; ++i) {
        uint32_t host = 0;
        if (!reader.Read(host))
            return;
        destinations.push_back(host);
    }
    if (type == 23) {
        // Each listed group stands for its members but those already reached directly.
        int64_t groups = 0;
        if (!reader.ReadScalar(groups) || groups < 0 || groups > 1000)
            return;
        // In a group of 2, 3 and 4 with 3 excluded, 2 and 4 are added; if 2 is the sender, it is
        // left out when sending.
        for (int64_t g = 0; g < groups; ++g) {
            uint32_t group = 0;
            int64_t excluded = 0;
            if (!reader.Read(group) || !reader.ReadScalar(excluded) || excluded < 0 || excluded > 1000)
                return;
            std::vector<uint32_t> direct;
            for (int64_t i = 0; i < excluded; ++i) {
                uint32_t host = 0;
                if (!reader.Read(host))
                    return;
                direct.push_back(host);
            }
            // Tested after the excluded hosts were read, because an unknown group's list must
            // still be passed to reach the next field.
            if (group != GroupHostID)
                continue;
            for (uint32_t member : m_p2p->group)
                if (std::find(direct.begin(), direct.end(), member) == direct.end())
                    destinations.push_back(member);
        }
    }
    int64_t length = 0;
    if (!ReadLength(reader, length))
        return;
    Bytes payload(reader.GetData() + reader.GetReadOffset(),
                  reader.GetData() + reader.GetReadOffset() + length);
    // A host may be listed itself and also belong to a listed group. Sorting brings equal ids
    // together so that unique can remove them, and each host gets one copy.
    std::sort(destinations.begin(), destinations.end());
    destinations.erase(std::unique(destinations.begin(), destinations.end()), destinations.end());
    for (uint32_t host : destinations) {
        Client* to = FindHost(host);
        if (to == nullptr || to == &client)
            continue;
        CMessage relayed = NewMessage(26);
        relayed.Write(from);
        relayed.WriteScalar(length);
        WriteBytes(relayed, payload);
        SendUnreliable(*to, ToBytes(relayed));
    }
}

// Counts what arrived over UDP from a known address, the 13 punches included. The 17 punches are
// not tied to a client; PeerSocketPunches has their number.
size_t KitServerPeer::CountUdpMessages(size_t client, int type) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Client* found = Find(client);
    size_t count = 0;
    if (found != nullptr)
        for (const Bytes& message : found->view.udpMessages)
            if (!message.empty() && message[0] == type)
                ++count;
    return count;
}

// The condition runs with m_mutex held, possibly many times. It should look only at the view it is
// given, since calling a locking method of the peer from it would deadlock.
bool KitServerPeer::WaitForView(size_t client, const std::function<bool(const ClientView&)>& condition,
                                int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        Client* found = Find(client);
        return found != nullptr && condition(found->view);
    });
}

size_t KitServerPeer::PeerSocketPunches() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_p2p->peerSocketPunches;
}

} // namespace TestSupport
