#pragma once

#include <cstdint>

#include "Game/session/GCPacketSequence.h"
#include "Game/session/NetClientWrapper.h"

class GPPacketBase;

// The chat connection: the wrapper of its kit client, a sequence counter of its own, the chat switch and
// the connect-now flag of the chat upkeep.
class ChatNetClient : public NetClientWrapper {
public:
    // The game's one chat connection.
    static ChatNetClient& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // The sequence advances on every call with a packet; a length outside 1..8192, the duplicate-login
    // block or the network switch off refuse; else the chat send mode's send, 1 when the kit took it. No
    // pending request, retained copy or login state here.
    int Send(GPPacketBase* packet, int length);

    // While chat is off the chat connection is neither kept up nor run.
    bool IsChatEnabled() const { return m_chatEnabled != 0; }
    void SetChatEnabled(bool enabled) { m_chatEnabled = enabled ? 1 : 0; }
    // Makes the next upkeep connect without waiting for the chat view or the reconnect time; set at start.
    bool IsConnectNowRequested() const { return m_connectNow != 0; }
    void SetConnectNowRequested(bool requested) { m_connectNow = requested ? 1 : 0; }
    void SetSequence(uint16_t sequence) { m_sequence.Set(sequence); }
    // The room was entered (the sink's enter state 2).
    bool IsEntered() const;

    // The keep-alive, packet 10.
    bool SendHeartbeat();
    // Enter channel chat (220) with the channel group, or guild chat (223) with the guild index; false
    // without an account id.
    bool SendRequest220(uint32_t appVersion, const char* accountId, uint64_t accountSerial,
                        uint32_t channelGroup);
    bool SendRequest223(uint32_t appVersion, const char* accountId, uint64_t accountSerial,
                        uint32_t guildIndex);
    // Only once the room is entered: a chat line of 1..199 bytes (2000), a broadcast notice (2010), a
    // channel switch on the current server (2013).
    bool SendRequest2000(uint32_t kind, const char* text);
    bool SendRequest2010(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e);
    bool SendRequest2013(uint32_t channelGroup);

private:
    uint8_t m_connectNow = 1;
    uint8_t m_chatEnabled = 0;
    GCPacketSequence m_sequence;
};
