#pragma once

#include <cstdint>
#include <vector>

#include "Game/session/GCPacketSequence.h"
#include "Game/session/NetClientWrapper.h"

class GPPacketBase;

// The game-server connection: the wrapper of its kit client, the login state, the sequence counter and
// the retained copy of the last request that must survive a reconnect. Until the kit client is made
// (the game manager's network objects), the bytes of each sent packet wait in an outbox, in order.
class GameNetClient : public NetClientWrapper {
public:
    // The connection's login progress.
    enum LoginState : uint32_t {
        None = 0,
        DetectDisconnect = 1,
        TryConnect = 2,
        Connecting = 3,
        AuthLoginReq = 4,
        WaitAuthLoginAck = 5,
        EnterGameServerReq = 6,
        WaitEnterGameServerAck = 7,
    };

    // The game's one game-server connection.
    static GameNetClient& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    uint32_t GetLoginState() const { return m_loginState; }
    void SetLoginState(uint32_t state) { m_loginState = state; }

    // Sends one game packet of `length` bytes.
    // Without a kit client: refuses a null packet and a length outside 6..8192, else stamps the next
    // sequence into the header and keeps the bytes in the outbox (1).
    // With one: the sequence advances on every call with a packet; a length outside 1..8192, the
    // duplicate-login block or the network switch off refuse (0). Connected, a request the table marks
    // becomes the pending request before it goes out; a send refused by the kit, or any send while not
    // connected (but the keep-alive 10 and 3414), makes the login state DetectDisconnect. Whatever the
    // outcome, a packet of the retained set becomes the retained copy, and any other id of 201 or more
    // outside the keep set clears it. Answers 1 when the kit took the packet.
    int SendPacket(GPPacketBase* packet, int length);

    // The packets sent without a kit client since the last call, oldest first.
    std::vector<std::vector<uint8_t>> TakeSentPackets();

    // The retained request: its length (0 when none) and bytes, as sent.
    uint32_t GetSavedRequestLength() const { return m_savedLength; }
    const uint8_t* GetSavedRequest() const { return m_saved.data(); }
    void ClearSavedRequest();

    void SetSequence(uint16_t sequence) { m_sequence.Set(sequence); }

    // The keep-alive, packet 10.
    bool SendHeartbeat();
    // Packet 2800 with its argument: the delayed purchase request.
    bool SendRequest2800(uint32_t argument);
    // Packet 3023, header only: the user-data refresh.
    bool SendRequest3023();

    // The login requests and those the shell's messages send (GameNetClientLogin.cpp). Texts are copied
    // bounded by their fields; a null text refuses.
    bool SendRequest11();
    bool SendAuthLogin(uint32_t appVersion, uint32_t loginPlatformCode, const char* accountId,
                       const char* extraText, uint8_t noPlatformUser, uint32_t channelId);
    bool SendRequest26_2(const char* friendKey);
    bool SendRequest3500(uint32_t appVersion, uint32_t value2, const char* userId, const char* payInfo1,
                         const char* payInfo2, const char* payInfo3, const char* payInfo4,
                         const char* payInfo5);
    bool SendRequest3503(uint32_t appVersion, uint32_t value2, const char* userId, const char* payInfo1,
                         const char* payInfo2, const char* payInfo3, const char* payInfo4,
                         const char* payInfo5);
    bool SendRequest3510(uint32_t value1, uint32_t value2, const char* accountId, uint8_t flag,
                         const char* text);
    bool SendRequest3542(const char* payInfo1, const char* payInfo2, const char* payInfo3,
                         const char* payInfo4, const char* payInfo5);
    bool SendRequest2803();
    // Builds nothing it could send: false.
    bool SendRequest2806();
    bool SendRequest2807();
    bool SendRequest3010();
    bool SendRequest3545();

private:
    void UpdateSavedRequest(const GPPacketBase* packet, int length);

    uint32_t m_loginState = None;
    GCPacketSequence m_sequence;
    uint32_t m_savedLength = 0;
    std::vector<uint8_t> m_saved = std::vector<uint8_t>(kMaxPacketLength, 0);
    std::vector<std::vector<uint8_t>> m_outbox;
};
