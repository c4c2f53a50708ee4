#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Game/protocol/guild/GCPacketDataGuildMember.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/protocol/guild/GPPacketDataSimpleGuild.h"
#include "Game/protocol/siege/GPPacketCastleRankAck.h"

// The guild data the client keeps; so far the user's own guild record as received (zero without a guild).
// One process-wide instance; main thread only.
class GCGuildData {
public:
    static GCGuildData& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    const GPPacketDataGuild& GetMyGuild() const { return m_myGuild; }
    // Copies the record; a null record clears it.
    void SetMyGuild(const GPPacketDataGuild* guild) {
        m_myGuild = guild != nullptr ? *guild : GPPacketDataGuild();
    }

    // Guild lists and members of the guild answers
    using GuildList = std::map<std::string, GPPacketDataSimpleGuild, std::less<>>;
    using MemberList = std::map<std::string, GCPacketDataGuildMember, std::less<>>;
    // The guilds found by a search and those the player asked to join, by name.
    void ClearSearchGuilds() { m_searchGuilds.clear(); }
    void AddSearchGuild(const GPPacketDataSimpleGuild& guild) {
        m_searchGuilds[std::string(guild.GetName())] = guild;
    }
    void RemoveSearchGuild(std::string_view name) { Erase(m_searchGuilds, name); }
    GPPacketDataSimpleGuild* FindSearchGuild(std::string_view name) { return Find(m_searchGuilds, name); }
    const GuildList& GetSearchGuilds() const { return m_searchGuilds; }
    void ClearRequestedGuilds() { m_requestedGuilds.clear(); }
    void AddRequestedGuild(const GPPacketDataSimpleGuild& guild) {
        m_requestedGuilds[std::string(guild.GetName())] = guild;
    }
    void RemoveRequestedGuild(std::string_view name) { Erase(m_requestedGuilds, name); }
    GPPacketDataSimpleGuild* FindRequestedGuild(std::string_view name) {
        return Find(m_requestedGuilds, name);
    }
    const GuildList& GetRequestedGuilds() const { return m_requestedGuilds; }
    bool AreRecommendationsLoaded() const { return m_recommendationsLoaded != 0; }
    void SetRecommendationsLoaded(bool loaded) { m_recommendationsLoaded = loaded ? 1 : 0; }
    // The own guild's members, and the visited guild with its members, by member name.
    void ClearMembers() { m_members.clear(); }
    void AddMember(const GCPacketDataGuildMember& member) {
        m_members[std::string(member.GetName())] = member;
    }
    GCPacketDataGuildMember* FindMember(std::string_view name) { return Find(m_members, name); }
    const MemberList& GetMembers() const { return m_members; }
    const MemberList& GetMyMembers() const { return m_members; }
    const GPPacketDataGuild& GetVisitGuild() const { return m_visitGuild; }
    void SetVisitGuild(const GPPacketDataGuild* guild) {
        m_visitGuild = guild != nullptr ? *guild : GPPacketDataGuild();
    }
    void ClearVisitMembers() { m_visitMembers.clear(); }
    void AddVisitMember(const GCPacketDataGuildMember& member) {
        m_visitMembers[std::string(member.GetName())] = member;
    }
    const MemberList& GetVisitMembers() const { return m_visitMembers; }
    // Everything above and the own guild, as at start.
    void Clear();

    // Castle ranking of the siege answers
    static constexpr size_t kSiegeRecordSize = 46;
    // Keeps count records of 46 bytes (a negative count as 0) with the season flag (1 = current season).
    void SetSiegeRecords(const uint8_t* records, int count, uint8_t seasonFlag) {
        const size_t n = records != nullptr && count > 0 ? static_cast<size_t>(count) : 0;
        m_siegeRecords.assign(records, records + n * kSiegeRecordSize);
        m_siegeSeasonFlag = seasonFlag;
    }
    void ClearSiegeRecords() {
        m_siegeRecords.clear();
        m_siegeSeasonFlag = 0;
    }
    int GetSiegeRecordCount() const { return static_cast<int>(m_siegeRecords.size() / kSiegeRecordSize); }
    // Record i's 46 bytes; null outside.
    const uint8_t* GetSiegeRecord(int i) const {
        return i >= 0 && i < GetSiegeRecordCount()
                   ? m_siegeRecords.data() + kSiegeRecordSize * static_cast<size_t>(i)
                   : nullptr;
    }
    uint8_t GetSiegeSeasonFlag() const { return m_siegeSeasonFlag; }

    // Castle rankings the siege ranking lists read in place: set 0 the current season, set 1 the previous.
    static constexpr int kCastleRankCapacity = 50;
    struct CastleRankSet {
        uint8_t requested = 0;
        int32_t count = 0;
        GPPacketCastleRankAck::CAGuildRecord entries[kCastleRankCapacity];
    };
    CastleRankSet castleRanks[2];
    // n records of 46 bytes from first into set 1 (previousSeason non-zero) or set 0, highest points first,
    // of equal points the later record first; the set is marked requested and keeps n as its count.
    void SetCastleRanks(const uint8_t* first, int n, uint8_t previousSeason);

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

    GCGuildData() = default;

    GPPacketDataGuild m_myGuild;
    GuildList m_searchGuilds;
    GuildList m_requestedGuilds;
    MemberList m_members;
    GPPacketDataGuild m_visitGuild;
    MemberList m_visitMembers;
    uint8_t m_recommendationsLoaded = 0;
    // Castle ranking of the siege answers
    std::vector<uint8_t> m_siegeRecords;
    uint8_t m_siegeSeasonFlag = 0;
};
