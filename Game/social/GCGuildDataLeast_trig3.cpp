// The per-login reset of the guild data: the guild lists, members and both guild records.
#include "Game/social/GCGuildData.h"

void GCGuildData::Clear() {
    m_myGuild = GPPacketDataGuild();
    m_searchGuilds.clear();
    m_requestedGuilds.clear();
    m_members.clear();
    m_visitGuild = GPPacketDataGuild();
    m_visitMembers.clear();
    m_recommendationsLoaded = 0;
}
