#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "devworld/KitServerPeer.h"

class NetClientWrapper;

namespace TestSupport {

// A game server (or chat server) on 127.0.0.1 over the kit server peer, with the protocol Guid the client
// announces. Every user message is read as one game packet and recorded (id, sequence, bytes, how it was
// wrapped); requests are answered by script (a set answer, then a responder), by default: 3500/3503 with
// 3501/3504, 20 with 21, 50 with 200, 5 with 6, 220/223 with 221/224, a request of the retained set with its
// id + 1, the keep-alive 10 only recorded. Answers are zero records of the catalogue's size, wrapped as the
// request came. Packets are printed only through the redacting packet dump.
class GameServerPeer {
public:
    using Bytes = KitServerPeer::Bytes;

    struct Packet {
        uint16_t id = 0;
        uint16_t sequence = 0;
        Bytes bytes;
        // 0 plain, 38 or 39 enciphered; key mode 1 strong, 2 fast.
        int encryptedType = 0;
        int mode = 0;
        bool compressed = false;
    };
    // What the server does with a request id.
    enum class Step { Answer, Silent, Drop };

    struct Config {
        // Packets arrive scrambled (send mode 1): unscramble before reading, scramble answers.
        bool scrambled = false;
        // Refuse every connect (the key request is answered with a denial).
        bool refuseConnects = false;
        // Accept the TCP connection and never answer: a connect that neither succeeds nor fails.
        bool silent = false;
        // Off, packets are answered but not kept (measurements of many messages).
        bool record = true;
        // The port; 0 takes a free one (Port() tells which).
        uint16_t port = 0;
        // The loopback address it listens on (host order; KitServerPeer::Config::address).
        uint32_t address = 0x7F000001;
        // The kit server's key pair (KitServerPeer::Config::keyPair).
        int keyPair = 0;
    };

    GameServerPeer();
    explicit GameServerPeer(const Config& config);
    ~GameServerPeer();

    uint16_t Port() const { return m_kit->Port(); }
    KitServerPeer& Kit() { return *m_kit; }

    // The step for a request id from now on; Answer with an empty body answers by the default table.
    void SetStep(uint16_t id, Step step);
    // Answers the id with these bytes instead of the zero record (the header's size and id as given).
    void SetAnswer(uint16_t requestId, const Bytes& answer);
    // Answers a request, when no step or set answer applies, with the game packets it returns, sent in
    // order and wrapped as the request came; an empty list leaves the request to the default table. It
    // runs on the server's thread and must not call the peer.
    using Responder = std::function<std::vector<Bytes>(const Packet& request)>;
    void SetResponder(Responder responder);

    // Every packet received from the client so far, in order.
    std::vector<Packet> Received(size_t client = 0);
    // Waits for the n-th (skip counts earlier ones) packet of the id; false on time-out.
    bool WaitForPacket(uint16_t id, Packet* out = nullptr, size_t skip = 0, size_t client = 0,
                       int timeoutMs = 10000);
    size_t Count(uint16_t id, size_t client = 0);
    // The ids received so far over every connection a client made (a game connects again after its first
    // look), connection after connection, each in arrival order.
    std::vector<uint16_t> IdsOnAnyConnection();
    // The packets of the id received so far over every connection, in the same order.
    std::vector<Packet> ReceivedOnAnyConnection(uint16_t id);
    // Waits (bounded) until the condition holds.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
    // Sends one game packet to the client, plain or wrapped (38 with key mode 1 or 2).
    void Send(const Bytes& packet, int mode = 0, size_t client = 0);
    void Drop(size_t client = 0) { m_kit->Close(client); }

    // Makes the wrapper's kit client when it has none (kind 2 game, 3 chat), connects it to this server and
    // runs it until connected (a bounded wait); false when it did not connect.
    bool Connect(NetClientWrapper& wrapper, int clientKind = 2);
    // Runs the wrapper until the condition holds (bounded); false otherwise.
    template <class Condition> static bool PumpUntil(NetClientWrapper& wrapper, Condition condition);
    static bool PumpOnce(NetClientWrapper& wrapper);

    // The zero record of the id at the catalogue's size (6 bytes for an unknown id).
    static Bytes ZeroRecord(uint16_t id);

private:
    KitServerPeer::UserMessageReply OnUserMessage(size_t client, const Bytes& message, int encryptedType,
                                                  int mode, bool compressed);

    Config m_config;
    std::mutex m_mutex;
    std::map<uint16_t, Step> m_steps;
    std::map<uint16_t, Bytes> m_answers;
    Responder m_responder;
    std::map<size_t, std::vector<Packet>> m_received;
    std::unique_ptr<KitServerPeer> m_kit;
};

template <class Condition> bool GameServerPeer::PumpUntil(NetClientWrapper& wrapper, Condition condition) {
    for (int round = 0; round < 10000; ++round) {
        if (condition()) {
            return true;
        }
        PumpOnce(wrapper);
    }
    return condition();
}

} // namespace TestSupport
