#include "Game/social/GCGuildData.h"

// The per-login reset: every list and record back to the starting state.
void GCGuildData::Clear() {
    m_myGuild = GPPacketDataGuild();
    m_searchGuilds.clear();
    m_requestedGuilds.clear();
    m_members.clear();
    m_visitGuild = GPPacketDataGuild();
    m_visitMembers.clear();
    m_recommendationsLoaded = 0;
    m_siegeRecords.clear();
    m_siegeSeasonFlag = 0;
}
