#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Game/protocol/guild/GCPacketDataGuildMember.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/protocol/guild/GPPacketDataSimpleGuild.h"
#include "Game/protocol/siege/GPPacketCastleRankAck.h"

// The client's cache of the guilds it knows: search results, join requests, the own and the visited guild
// with their members, and the castle-war rankings. Copies of the answers' records; it sends and draws
// nothing. One process-wide instance; main thread only.
class GCGuildData {
public:
    using GuildList = std::map<std::string, GPPacketDataSimpleGuild, std::less<>>;
    using MemberList = std::map<std::string, GCPacketDataGuildMember, std::less<>>;
    using CastleRankRecord = GPPacketCastleRankAck::CAGuildRecord;

    // One castle level's guild ranking, highest siege points first; entries past `count` are zero.
    struct CastleRankSet {
        static constexpr int kMaxEntries = 50;
        uint8_t requested = 0;
        int32_t count = 0;
        std::array<CastleRankRecord, kMaxEntries> entries;
    };

    static GCGuildData& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCGuildData();
    ~GCGuildData();
    GCGuildData(const GCGuildData&) = default;
    GCGuildData& operator=(const GCGuildData&) = default;

    // Empties the four maps and both ranking sets; the two guild records and recommendRequested stay.
    void Clear();
    void ClearSearchGuilds() { m_searchGuilds.clear(); }
    void ClearRequestedGuilds() { m_requestedGuilds.clear(); }
    void ClearMyMembers() { m_myMembers.clear(); }
    void ClearVisitMembers() { m_visitMembers.clear(); }
    void ClearCastleRanks();

    // Inserts keep the first copy of a name.
    void AddSearchGuild(const GPPacketDataSimpleGuild& guild) {
        m_searchGuilds.try_emplace(std::string(guild.GetName()), guild);
    }
    void AddRequestedGuild(const GPPacketDataSimpleGuild& guild) {
        m_requestedGuilds.try_emplace(std::string(guild.GetName()), guild);
    }
    GPPacketDataSimpleGuild* FindSearchGuild(std::string_view name) { return Find(m_searchGuilds, name); }
    GPPacketDataSimpleGuild* FindRequestedGuild(std::string_view name) {
        return Find(m_requestedGuilds, name);
    }
    const GuildList& GetSearchGuilds() const { return m_searchGuilds; }
    const GuildList& GetRequestedGuilds() const { return m_requestedGuilds; }
    void RemoveSearchGuild(const char* name) { Erase(m_searchGuilds, name); }
    void RemoveSearchGuild(std::string_view name) { Erase(m_searchGuilds, name); }
    void RemoveRequestedGuild(const char* name) { Erase(m_requestedGuilds, name); }
    void RemoveRequestedGuild(std::string_view name) { Erase(m_requestedGuilds, name); }
    // A join request waits for the master: the searched guild moves to the requested ones, or the visited
    // guild of that name is added there as a summary. A null or unknown name changes nothing.
    void MarkGuildRequested(const char* name);

    // A null record changes nothing.
    void SetMyGuild(const GPPacketDataGuild* guild) {
        if (guild != nullptr) {
            m_myGuild = *guild;
        }
    }
    void SetVisitGuild(const GPPacketDataGuild* guild) {
        if (guild != nullptr) {
            m_visitGuild = *guild;
        }
    }
    const GPPacketDataGuild& GetMyGuild() const { return m_myGuild; }
    GPPacketDataGuild& GetMyGuild() { return m_myGuild; }
    const GPPacketDataGuild& GetVisitGuild() const { return m_visitGuild; }
    GPPacketDataGuild& GetVisitGuild() { return m_visitGuild; }

    void AddMyMember(const GCPacketDataGuildMember& member) {
        m_myMembers.try_emplace(std::string(member.GetName()), member);
    }
    void AddVisitMember(const GCPacketDataGuildMember& member) {
        m_visitMembers.try_emplace(std::string(member.GetName()), member);
    }
    GCPacketDataGuildMember* FindMyMember(std::string_view name) { return Find(m_myMembers, name); }
    const MemberList& GetMyMembers() const { return m_myMembers; }
    const MemberList& GetVisitMembers() const { return m_visitMembers; }

    // Stores a ranking answer into set 1 (previous season) or set 0, ordered by siege points, highest
    // first, a later record before an earlier one of equal points. At most 50 records are read; a count of
    // zero or less stores none but still marks the set asked for with that count.
    void SetCastleRanks(const CastleRankRecord* first, int count, int previousSeason);
    CastleRankSet& GetCastleRanks(int set) { return castleRanks[set != 0 ? 1 : 0]; }

    // 1 once the recommended guilds were asked for or received.
    uint8_t recommendRequested = 0;
    // Set 0 the current season, set 1 the previous one; the siege ranking list reads and marks them.
    CastleRankSet castleRanks[2];

private:
    template <class Map> static typename Map::mapped_type* Find(Map& map, std::string_view name) {
        const auto it = map.find(name);
        return it == map.end() ? nullptr : &it->second;
    }
    template <class Map> static void Erase(Map& map, std::string_view name) {
        const auto it = map.find(name);
        if (it != map.end()) {
            map.erase(it);
        }
    }
    template <class Map> static void Erase(Map& map, const char* name) {
        if (name != nullptr) {
            Erase(map, std::string_view(name));
        }
    }

    GuildList m_searchGuilds;
    GuildList m_requestedGuilds;
    GPPacketDataGuild m_myGuild;
    MemberList m_myMembers;
    GPPacketDataGuild m_visitGuild;
    MemberList m_visitMembers;
};
