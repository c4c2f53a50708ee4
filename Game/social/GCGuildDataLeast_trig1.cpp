#include "Game/social/GCGuildData.h"

// Everything of the last login's guild state goes: own and visited guild, the lists and the siege records.
void GCGuildData::Clear() {
    m_myGuild = GPPacketDataGuild();
    m_visitGuild = GPPacketDataGuild();
    m_searchGuilds.clear();
    m_requestedGuilds.clear();
    m_members.clear();
    m_visitMembers.clear();
    m_recommendationsLoaded = 0;
    ClearSiegeRecords();
}
