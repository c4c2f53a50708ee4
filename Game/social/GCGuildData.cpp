/*
 * Holds the guild records that answers delivered, in one shared object built on first use. Join
 * requests carry a record from the search map to the requested map, or build a summary from the
 * visited guild when the search map lacks the name. Rankings are sorted once on arrival, so
 * readers of castleRanks can walk the entries in order up to count.
 */
#include "Game/social/GCGuildData.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>

GCGuildData& GCGuildData::GetInstance() {
    static GCGuildData data;
    return data;
}

void GCGuildData::ResetInstance() {
    GetInstance() = GCGuildData();
}

GCGuildData::GCGuildData() {
    Clear();
}

GCGuildData::~GCGuildData() {
    Clear();
}

void GCGuildData::Clear() {
    m_searchGuilds.clear();
    m_requestedGuilds.clear();
    m_myMembers.clear();
    m_visitMembers.clear();
    ClearCastleRanks();
}

void GCGuildData::ClearCastleRanks() {
    for (CastleRankSet& set : castleRanks) {
        set = CastleRankSet();
    }
}

void GCGuildData::MarkGuildRequested(const char* name) {
    if (name == nullptr) {
        return;
    }
    const std::string key(name);
    if (const auto it = m_searchGuilds.find(key); it != m_searchGuilds.end()) {
        // The insert must come before the erase, because it->second lives inside the search entry.
        // A guild already requested keeps its older record but still leaves the search map.
        m_requestedGuilds.try_emplace(key, it->second);
        m_searchGuilds.erase(it);
        return;
    }
    if (key != m_visitGuild.GetName()) {
        return;
    }
    GPPacketDataSimpleGuild summary;
    summary.Set(static_cast<int16_t>(m_visitGuild.GetMark()), std::string(m_visitGuild.GetName()).c_str(),
                std::string(m_visitGuild.GetMasterName()).c_str(),
                static_cast<uint8_t>(m_visitGuild.GetSummaryByte()),
                static_cast<int8_t>(m_visitGuild.GetJoinOption()));
    m_requestedGuilds.try_emplace(key, summary);
}

void GCGuildData::SetCastleRanks(const CastleRankRecord* first, int count, int previousSeason) {
    CastleRankSet& set = GetCastleRanks(previousSeason);
    set = CastleRankSet();
    set.requested = 1;
    if (first == nullptr || count <= 0) {
        set.count = count;
        return;
    }
    const int n = std::min(count, CastleRankSet::kMaxEntries);
    set.count = n;
    // Equal points keep the answer's order in the multimap; walking it backwards puts the later one first.
    std::multimap<int32_t, const CastleRankRecord*> byPoints;
    // With points 10, 30, 30 for records 0, 1, 2, the map holds 0, 1, 2 and the backward walk
    // writes 2, 1, 0.
    for (int i = 0; i < n; ++i) {
        byPoints.emplace(first[i].GetSiegePoints(), &first[i]);
    }
    int at = 0;
    for (auto it = byPoints.rbegin(); it != byPoints.rend(); ++it) {
        set.entries[static_cast<size_t>(at++)] = *it->second;
    }
}
