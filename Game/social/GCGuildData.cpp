#include "Game/social/GCGuildData.h"

GCGuildData& GCGuildData::GetInstance() {
    static GCGuildData data;
    return data;
}

void GCGuildData::ResetInstance() {
    GetInstance() = GCGuildData();
}

void GCGuildData::Clear() {
    m_myGuild = GPPacketDataGuild();
    m_searchGuilds.clear();
    m_requestedGuilds.clear();
    m_members.clear();
    m_visitGuild = GPPacketDataGuild();
    m_visitMembers.clear();
    m_recommendationsLoaded = 0;
}
