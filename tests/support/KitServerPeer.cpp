#define LTM_DESC
#include "tests/support/KitServerPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <tomcrypt.h>
#include <unistd.h>
#include <zlib.h>

#include "ByteArray.h"
#include "CryptoAesKey.h"
#include "CryptoRc4Key.h"
#include "GlobalTimerThread.h"
#include "HostNamePort.h"
#include "Message.h"
#include "NetConfig.h"
#include "ReceivedMessage.h"
#include "RsaProvider.h"
#include "TcpLayer_Common.h"

namespace TestSupport {

using Netkit::CMessage;

namespace {

typedef KitServerPeer::Bytes Bytes;

struct KeyPair {
    rsa_key key;
    Bytes publicKey;
    int hashIndex = -1;
};

// Made once per test process: RSA key generation is slow, and no test needs a second pair.
KeyPair& ServerKeys() {
    static KeyPair* pair = [] {
        // The kit's provider registers the math back end and the hash.
        Netkit::CRsaProvider::GetSharedPtr();
        KeyPair* made = new KeyPair();
        register_prng(&sprng_desc);
        int prng = find_prng("sprng");
        made->hashIndex = find_hash("sha1");
        if (rsa_make_key(nullptr, prng, 1024 / 8, 65537, &made->key) != CRYPT_OK)
            std::abort();
        unsigned char out[4096];
        unsigned long length = sizeof(out);
        if (rsa_export(out, &length, PK_PUBLIC, &made->key) != CRYPT_OK)
            std::abort();
        made->publicKey.assign(out, out + length);
        return made;
    }();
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

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

struct KitServerPeer::Client {
    int socket = -1;
    bool reading = true;
    Config config;
    ClientView view;
    Bytes stream;
    Netkit::CCryptoAesKey aes;
    Netkit::CCryptoRc4Key fast;
    uint16_t encryptCount = 0;
    uint16_t decryptCount = 0;
    struct {
        uint16_t port = 0;
    } peer;
};

KitServerPeer::Config::Config() {
    settings.m_sessionKeyBits = 128;
    settings.m_streamKeyBits = 1024;
}

KitServerPeer::KitServerPeer(const Config& config)
    : m_listener(-1), m_port(0), m_config(config), m_nextHostId(2), m_paused(false), m_stop(false) {
    ServerKeys();
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        listen(m_listener, 16) == 0) {
        socklen_t length = sizeof(address);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    m_thread = std::thread([this] { Run(); });
}

KitServerPeer::~KitServerPeer() {
    m_stop = true;
    m_thread.join();
    for (auto& client : m_clients)
        if (client->socket >= 0)
            close(client->socket);
    if (m_listener >= 0)
        close(m_listener);
}

void KitServerPeer::SetConfig(const Config& config) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_config = config;
}

void KitServerPeer::PauseAccepting(bool paused) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = paused;
}

Bytes KitServerPeer::PublicKey() {
    return ServerKeys().publicKey;
}

Bytes KitServerPeer::PublicKeySha256() {
    Bytes key = PublicKey();
    hash_state state;
    Bytes digest(32);
    sha256_init(&state);
    sha256_process(&state, key.data(), static_cast<unsigned long>(key.size()));
    sha256_done(&state, digest.data());
    return digest;
}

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
    for (int64_t i = 0; i < messages.GetCount(); ++i)
        out.push_back(ToBytes(messages[i].m_unsafeMessage));
    stream.erase(stream.begin(), stream.begin() + context.m_consumed);
    return out;
}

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

void KitServerPeer::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_actions.push_back(std::move(action));
}

KitServerPeer::Client* KitServerPeer::Find(size_t client) {
    return client < m_clients.size() ? m_clients[client].get() : nullptr;
}

void KitServerPeer::Run() {
    while (!m_stop.load()) {
        std::vector<std::function<void()>> actions;
        std::vector<pollfd> fds;
        std::vector<Client*> owners;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            actions.swap(m_actions);
            if (!m_paused) {
                fds.push_back({m_listener, POLLIN, 0});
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
            if (owners[i] == nullptr)
                Accept();
            else if (owners[i]->socket >= 0 && owners[i]->reading)
                Receive(*owners[i]);
        }
        m_changed.notify_all();
    }
}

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
        client->config = m_config;
        client->view.open = true;
        client->view.hostId = m_nextHostId++;
        client->peer.port = ntohs(address.sin_port);
        m_clients.push_back(std::move(client));
    }
}

void KitServerPeer::Receive(Client& client) {
    unsigned char buffer[65536];
    for (;;) {
        ssize_t n = recv(client.socket, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n > 0) {
            client.stream.insert(client.stream.end(), buffer, buffer + n);
            continue;
        }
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

void KitServerPeer::SendTo(Client& client, const Bytes& message) {
    if (client.socket < 0)
        return;
    Bytes frame = Frame(message, client.config.plainPacketMode);
    size_t done = 0;
    int64_t deadline = NowMs() + 5000;
    while (done < frame.size() && NowMs() < deadline) {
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

Bytes KitServerPeer::Seal(Client& client, const Bytes& message, bool reliable, int mode) {
    Bytes plain;
    plain.reserve(message.size() + 2);
    if (reliable) {
        plain.push_back(static_cast<unsigned char>(client.encryptCount & 0xFF));
        plain.push_back(static_cast<unsigned char>(client.encryptCount >> 8));
        ++client.encryptCount;
    }
    plain.insert(plain.end(), message.begin(), message.end());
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

Bytes KitServerPeer::Compress(const Bytes& message) {
    uLongf bound = compressBound(static_cast<uLong>(message.size()));
    Bytes packed(bound);
    compress(packed.data(), &bound, message.data(), static_cast<uLong>(message.size()));
    packed.resize(bound);
    CMessage compressed = NewMessage(40);
    compressed.WriteScalar(static_cast<int64_t>(packed.size()));
    compressed.WriteScalar(static_cast<int64_t>(message.size()));
    WriteBytes(compressed, packed);
    return ToBytes(compressed);
}

void KitServerPeer::SendWrapped(Client& client, const Bytes& message, const Wrapping& wrapping) {
    Bytes out = wrapping.compressed ? Compress(message) : message;
    if (wrapping.encryptedType != 0)
        out = Seal(client, out, wrapping.encryptedType == 38, wrapping.mode);
    SendTo(client, out);
}

void KitServerPeer::OnMessage(Client& client, const Bytes& message, bool record, Wrapping wrapping) {
    if (!message.empty() && (message[0] == 28 || message[0] == 29)) {
        OnServerPathMessage(client, message);
        return;
    }
    if (record)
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
        if (!ok)
            return;
        plain.resize(static_cast<size_t>(plainLength));
        size_t skip = 0;
        if (type == 38) {
            if (plain.size() < 2)
                return;
            uint16_t count = static_cast<uint16_t>(plain[0] | (plain[1] << 8));
            if (count != client.decryptCount)
                return;
            ++client.decryptCount;
            skip = 2;
        }
        Bytes inner(plain.begin() + static_cast<long>(skip), plain.end());
        client.view.opened.push_back(inner);
        Wrapping innerWrapping = wrapping;
        innerWrapping.encryptedType = type;
        innerWrapping.mode = mode;
        OnMessage(client, inner, false, innerWrapping);
        return;
    }
    if (type == 40) {
        int64_t packed = 0;
        int64_t unpacked = 0;
        if (!reader.ReadScalar(packed) || !reader.ReadScalar(unpacked) || packed < 0 || unpacked < 0 ||
            unpacked > 16 * 1024 * 1024 || packed > reader.GetLength() - reader.GetReadOffset())
            return;
        Bytes inner(static_cast<size_t>(unpacked));
        uLongf length = static_cast<uLongf>(unpacked);
        if (uncompress(inner.data(), &length, reader.GetData() + reader.GetReadOffset(),
                       static_cast<uLong>(packed)) != Z_OK ||
            length != static_cast<uLongf>(unpacked))
            return;
        client.view.opened.push_back(inner);
        Wrapping innerWrapping = wrapping;
        innerWrapping.compressed = true;
        OnMessage(client, inner, false, innerWrapping);
        return;
    }
    if (record)
        client.view.opened.push_back(message);

    switch (type) {
    case 48: {
        CMessage reply = NewMessage(5);
        switch (config.onKeyRequest) {
        case OnKeyRequest::SendServerKey:
        case OnKeyRequest::SendServerKeyWithTrailingByte:
        case OnKeyRequest::SendServerKeyCut:
        case OnKeyRequest::SendServerKeyOverlong: {
            if (!config.plainPacketMode) {
                reply.Write(static_cast<uint8_t>(config.logToServer ? 1 : 0));
                WriteBytes(reply, Settings(config.settings));
                Bytes key = config.replacePublicKey ? config.publicKey : PublicKey();
                if (config.onKeyRequest == OnKeyRequest::SendServerKeyCut) {
                    reply.WriteScalar(static_cast<int64_t>(key.size()));
                    key.resize(key.size() / 2);
                    WriteBytes(reply, key);
                } else if (config.onKeyRequest == OnKeyRequest::SendServerKeyOverlong) {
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
        if (!config.plainPacketMode) {
            Netkit::ByteArray encryptedStrong;
            Netkit::ByteArray encryptedFast;
            if (!reader.Read(encryptedStrong) || !reader.Read(encryptedFast))
                break;
            KeyPair& keys = ServerKeys();
            unsigned char strong[512];
            unsigned long strongLength = sizeof(strong);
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
            static const unsigned char none = 0;
            client.fast.SetKey(fast.empty() ? &none : fast.data(), static_cast<int>(fast.size()));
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
            if (config.onConnectInfo == OnConnectInfo::Accept)
                success.Write(Netkit::HostNamePort("127.0.0.1", client.peer.port));
            SendTo(client, ToBytes(success));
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
        const bool kitCall =
            (id >= 63001 && id <= 63019) || (id >= 64001 && id <= 64019) || (id >= 65001 && id <= 65004);
        if (config.echoApplicationRmi && message.size() >= 3 && !kitCall) {
            SendWrapped(client, message, wrapping);
            break;
        }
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
        }
        break;
    }
    case 2: {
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

KitServerPeer::ClientView KitServerPeer::Snapshot(size_t client) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Client* found = Find(client);
    return found != nullptr ? found->view : ClientView();
}

bool KitServerPeer::WaitForClients(size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_clients.size() >= count; });
}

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

bool KitServerPeer::WaitForClose(size_t client, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        Client* found = Find(client);
        return found != nullptr && !found->view.open;
    });
}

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

void KitServerPeer::SendKitMessage(size_t client, const Bytes& message) {
    Post([this, client, message] {
        if (Client* found = Find(client))
            SendTo(*found, message);
    });
}

void KitServerPeer::SendRaw(size_t client, const Bytes& bytes) {
    Post([this, client, bytes] {
        Client* found = Find(client);
        if (found != nullptr && found->socket >= 0)
            send(found->socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    });
}

void KitServerPeer::SendRmi(size_t client, uint16_t id, const std::function<void(CMessage&)>& arguments) {
    CMessage message = NewMessage(1);
    message.Write(id);
    if (arguments)
        arguments(message);
    SendKitMessage(client, ToBytes(message));
}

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

} // namespace TestSupport
