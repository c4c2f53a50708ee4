#pragma once

#include "Game/protocol/guild/GPPacketDataGuild.h"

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

private:
    GCGuildData() = default;

    GPPacketDataGuild m_myGuild;
};
