#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace DevWorld {

// The stand-in game server's answers to the requests of the game's road: the version information (5), the
// platform login (3500, 3503), the guest account (11), the auth login (20), the enter request (50) with the
// account pushed after it (81, 3442, 90, 3151), the stage start (260) and result (290), the quest list
// (2050), the mail check (2503) and the balance (2830). Any other request that makes the client wait gets
// the first answer that ends the wait, as an empty record, so that the client never times out into a
// reconnect. The heroes and the stage come from the content pack's ids. Runs on the server's thread.
class RoadServer {
public:
    using Bytes = std::vector<unsigned char>;

    struct Config {
        // The three patch versions of the version answer: full package, newest patch, master data. They
        // must match the content server's patch tree.
        int fullVersion = 1;
        int newestVersion = 1;
        int masterDataVersion = 1;
    };

    RoadServer();
    explicit RoadServer(const Config& config);

    // The answers to one request (whole game packets, in order); empty when the request gets none.
    std::vector<Bytes> Answer(const Bytes& request);

    // Ids the account carries.
    static constexpr uint64_t kAccountSerial = 7000001;
    static constexpr uint32_t kUserIndex = 1;
    static constexpr const char* kPlayerName = "Traveller";
    static constexpr uint64_t kFirstHeroUid = 500001;

    // The answer id that ends the wait of a request, 0 for a request that makes the client wait for
    // nothing (or an id the client does not send).
    static uint16_t SoundAnswerId(uint16_t requestId);

private:
    Bytes VersionInfo() const;
    Bytes GuestAccount();
    Bytes AuthLogin() const;
    std::vector<Bytes> EnterGameServer() const;
    Bytes AccountSnapshot() const;
    Bytes HeroesAndDecks() const;
    Bytes StageStart(const Bytes& request);
    Bytes StageClear(const Bytes& request);
    Bytes Balance() const;

    Config m_config;
    std::mutex m_mutex;
    uint32_t m_guests = 0;
    uint64_t m_battleSerial = 0;
    uint64_t m_gold = 1000;
    uint32_t m_exp = 0;
};

} // namespace DevWorld
