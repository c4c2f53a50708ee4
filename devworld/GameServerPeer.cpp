/*
 * Plays the game server for a client under test, on top of a KitServerPeer that owns the sockets
 * and the server thread. A user message comes in through the callback set in the constructor, is
 * turned into a Packet, recorded per connection, and answered from the steps, the set answers, the
 * responder or the default table, in that order. The test thread fills those tables and reads the
 * record under the same m_mutex, so a script may change while the server runs. The pump helpers
 * run the client's frames on the calling thread, because the server only answers what the client
 * has sent.
 */
#include "devworld/GameServerPeer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Game/data/rules/GPGameUtil.h"
#include "Game/protocol/core/GPPacketCatalogue.h"
#include "Game/protocol/core/GPPacketDump.h"
#include "Game/session/NetClientWrapper.h"
#include "platform/log/Log.h"

namespace TestSupport {

namespace {

// Searched only after the switch in PeerDefaultAnswer. An id listed here is answered by the next
// number, so 290 gives 291 and 3429 gives 3430.
constexpr uint16_t kPeerRetainedIds[] = {290,  340,  380,  1347, 1353, 1375, 2020, 2100, 2103, 2110,
                                         2120, 2130, 2160, 2170, 2180, 2200, 2806, 3090, 3160, 3163,
                                         3166, 3172, 3175, 3411, 3419, 3422, 3426, 3429};

// The default answer of a request id; 0 for none.
uint16_t PeerDefaultAnswer(uint16_t id) {
    // The pair 50 and 200 is the one here that does not follow the id + 1 pattern.
    switch (id) {
    case 3500:
        return 3501;
    case 3503:
        return 3504;
    case 20:
        return 21;
    case 50:
        return 200;
    case 5:
        return 6;
    case 220:
        return 221;
    case 223:
        return 224;
    default:
        break;
    }
    for (const uint16_t retained : kPeerRetainedIds) {
        if (retained == id) {
            return static_cast<uint16_t>(id + 1);
        }
    }
    return 0;
}

// Puts the kit's type byte for a user message, 2, before the game packet. A bare 6-byte record
// therefore travels as 7 bytes, which is the smallest message OnUserMessage reads.
GameServerPeer::Bytes PeerUserMessage(const GameServerPeer::Bytes& packet) {
    GameServerPeer::Bytes message;
    message.reserve(packet.size() + 1);
    message.push_back(2);
    message.insert(message.end(), packet.begin(), packet.end());
    return message;
}

} // namespace

GameServerPeer::GameServerPeer() : GameServerPeer(Config()) {}

GameServerPeer::GameServerPeer(const Config& config) : m_config(config) {
    KitServerPeer::Config kit;
    kit.protocolVersion = NetClientWrapper::kProtocolVersion;
    kit.port = config.port;
    kit.address = config.address;
    kit.keyPair = config.keyPair;
    if (config.refuseConnects) {
        kit.onKeyRequest = KitServerPeer::OnKeyRequest::SendDenied;
    }
    // Tested after refuseConnects, so silence wins when both are set.
    if (config.silent) {
        kit.onKeyRequest = KitServerPeer::OnKeyRequest::Silent;
    }
    kit.recordUserMessages = config.record;
    kit.onUserMessage = [this](size_t client, const Bytes& message, int encryptedType, int mode,
                               bool compressed) {
        return OnUserMessage(client, message, encryptedType, mode, compressed);
    };
    // Creating the kit starts its thread, so this comes last: the callback may run at once and
    // reads m_config and the tables.
    m_kit = std::make_unique<KitServerPeer>(kit);
}

GameServerPeer::~GameServerPeer() {
    // Joins the server thread while the mutex and the tables its callback uses still exist.
    m_kit.reset();
}

// Storing Answer has the same effect as no entry, so it lifts an earlier Silent or Drop for the
// id.
void GameServerPeer::SetStep(uint16_t id, Step step) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_steps[id] = step;
}

// The bytes are kept unscrambled; OnUserMessage scrambles a copy for each reply. An empty answer
// still counts as given: it keeps the responder and the default table out, and nothing is sent.
void GameServerPeer::SetAnswer(uint16_t requestId, const Bytes& answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[requestId] = answer;
}

void GameServerPeer::SetResponder(Responder responder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

// The sleep gives the server thread time to answer. It also makes the 10000 rounds of PumpUntil
// last at least ten seconds.
bool GameServerPeer::PumpOnce(NetClientWrapper& wrapper) {
    const bool ran = wrapper.FrameMove();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ran;
}

// A step already done is skipped, so a wrapper that is made, connecting or connected can be passed
// in as it is.
bool GameServerPeer::Connect(NetClientWrapper& wrapper, int clientKind) {
    if (!wrapper.HasClient() && !wrapper.Create(clientKind, 10000)) {
        return false;
    }
    if (!wrapper.IsConnected() && !wrapper.IsConnecting() && !wrapper.Connect("127.0.0.1", Port())) {
        return false;
    }
    // The pump also stops when the attempt fails, so IsConnected is asked once more to tell
    // success from failure.
    return PumpUntil(wrapper, [&] { return wrapper.IsConnected() || !wrapper.IsConnecting(); }) &&
           wrapper.IsConnected();
}

GameServerPeer::Bytes GameServerPeer::ZeroRecord(uint16_t id) {
    uint16_t size = 6;
    for (const GPPacketInfo& info : kGPPacketCatalogue) {
        if (info.id == id) {
            // The fixed part counts when it is longer than the 6-byte header; otherwise the full
            // size does, raised to 6 if smaller. A fixed part of 40 gives 40 bytes; a fixed part
            // of 4 with size 300 gives 300.
            size = info.fixedPart > 6 ? info.fixedPart : std::max<uint16_t>(info.size, 6);
            break;
        }
    }
    Bytes bytes(size, 0);
    // Size and id are stored low byte first, so id 3501 (0x0DAD) becomes AD 0D. The sequence in
    // bytes 4 and 5 stays 0.
    bytes[0] = static_cast<uint8_t>(size & 0xFF);
    bytes[1] = static_cast<uint8_t>(size >> 8);
    bytes[2] = static_cast<uint8_t>(id & 0xFF);
    bytes[3] = static_cast<uint8_t>(id >> 8);
    return bytes;
}

// Runs on the server thread while the kit holds its own mutex, then takes m_mutex. Send therefore
// calls the kit without holding m_mutex; the opposite order could deadlock.
KitServerPeer::UserMessageReply GameServerPeer::OnUserMessage(size_t client, const Bytes& message,
                                                              int encryptedType, int mode, bool compressed) {
    KitServerPeer::UserMessageReply reply;
    // One type byte and the 6-byte header are the least that can be read. Anything shorter is
    // neither recorded nor answered.
    if (message.size() < 7) {
        return reply;
    }
    Packet packet;
    packet.bytes.assign(message.begin() + 1, message.end());
    // Must come before the id and sequence are read, as they are taken from the unscrambled bytes.
    if (m_config.scrambled && packet.bytes.size() >= 4) {
        GPGameUtil::Scramble(packet.bytes.data(), static_cast<int32_t>(packet.bytes.size()));
    }
    packet.id = static_cast<uint16_t>(packet.bytes[2] | (packet.bytes[3] << 8));
    packet.sequence = static_cast<uint16_t>(packet.bytes[4] | (packet.bytes[5] << 8));
    packet.encryptedType = encryptedType;
    packet.mode = mode;
    packet.compressed = compressed;
    if (Platform::GetLogLevel() <= Platform::LogLevel::Debug) {
        Platform::Log(Platform::LogLevel::Debug, "Peer", "received %s",
                      GPPacketDump::Format(packet.bytes.data(), packet.bytes.size()).c_str());
    }

    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded before the steps are looked at, so a test also sees the packets it left unanswered
    // or dropped the connection on.
    if (m_config.record) {
        m_received[client].push_back(packet);
    }
    const auto step = m_steps.find(packet.id);
    if (step != m_steps.end() && step->second == Step::Silent) {
        return reply;
    }
    if (step != m_steps.end() && step->second == Step::Drop) {
        reply.close = true;
        return reply;
    }
    std::vector<Bytes> answers;
    const auto given = m_answers.find(packet.id);
    if (given != m_answers.end()) {
        answers.push_back(given->second);
    }
    // Called with m_mutex held: a responder that called SetAnswer or Received would wait for
    // itself.
    if (answers.empty() && m_responder) {
        answers = m_responder(packet);
    }
    if (answers.empty()) {
        if (const uint16_t id = PeerDefaultAnswer(packet.id); id != 0) {
            answers.push_back(ZeroRecord(id));
        }
    }
    for (Bytes& answer : answers) {
        if (answer.empty()) {
            continue;
        }
        if (m_config.scrambled && answer.size() >= 4) {
            GPGameUtil::Scramble(answer.data(), static_cast<int32_t>(answer.size()));
        }
        reply.messages.push_back(PeerUserMessage(answer));
    }
    return reply;
}

// Returns a copy, which the caller can read without the lock. An index without packets gives an
// empty list.
std::vector<GameServerPeer::Packet> GameServerPeer::Received(size_t client) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received[client];
}

size_t GameServerPeer::Count(uint16_t id, size_t client) {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t count = 0;
    for (const Packet& packet : m_received[client]) {
        count += packet.id == id ? 1 : 0;
    }
    return count;
}

std::vector<uint16_t> GameServerPeer::IdsOnAnyConnection() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint16_t> ids;
    for (const auto& [client, packets] : m_received) {
        for (const Packet& packet : packets) {
            ids.push_back(packet.id);
        }
    }
    return ids;
}

std::vector<GameServerPeer::Packet> GameServerPeer::ReceivedOnAnyConnection(uint16_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Packet> found;
    for (const auto& [client, packets] : m_received) {
        for (const Packet& packet : packets) {
            if (packet.id == id) {
                found.push_back(packet);
            }
        }
    }
    return found;
}

bool GameServerPeer::WaitForPacket(uint16_t id, Packet* out, size_t skip, size_t client, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            size_t seen = 0;
            for (const Packet& packet : m_received[client]) {
                // The counter moves only on a matching id, so skip 2 finds the third such packet.
                if (packet.id == id && seen++ == skip) {
                    if (out != nullptr) {
                        *out = packet;
                    }
                    return true;
                }
            }
        }
        // Checked after the search, so even a zero time-out looks once. The lock is released
        // before the sleep so that the server thread can add packets.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool GameServerPeer::WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Works on a copy and only queues the message, so it may return before the kit's thread has sent
// it.
void GameServerPeer::Send(const Bytes& packet, int mode, size_t client) {
    Bytes bytes = packet;
    if (m_config.scrambled && bytes.size() >= 4) {
        GPGameUtil::Scramble(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    const Bytes message = PeerUserMessage(bytes);
    if (mode == 0) {
        m_kit->SendKitMessage(client, message);
    } else {
        m_kit->SendEncrypted(client, message, true, mode);
    }
}

} // namespace TestSupport
