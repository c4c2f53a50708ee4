#pragma once

#include <cstdint>
#include <vector>

#include "Game/session/GCPacketSequence.h"
#include "Game/session/NetClientWrapper.h"

class GPPacketBase;
class GPUserName;

// The game-server connection: the wrapper of its kit client, the login state, the sequence counter and
// the retained copy of the last request that must survive a reconnect. Every game request leaves through
// SendPacket.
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

    // Sends one game packet of `length` bytes. The sequence advances on every call with a packet; a length
    // outside 1..8192, the duplicate-login block or the network switch off refuse (0). Connected, a request
    // the table marks becomes the pending request before it goes out; a send refused by the kit, or any
    // send while not connected (but the keep-alive 10 and 3414), makes the login state DetectDisconnect.
    // Whatever the outcome, a packet of the retained set becomes the retained copy (unscrambled), and any
    // other id of 201 or more outside the keep set clears it. Answers 1 when the kit took the packet.
    int SendPacket(GPPacketBase* packet, int length);

    // The retained request: its length (0 when none) and bytes, as sent.
    uint32_t GetSavedRequestLength() const { return m_savedLength; }
    const uint8_t* GetSavedRequest() const { return m_saved.data(); }
    // The answer handlers mark the copy as a resend before it goes out again.
    uint8_t* GetSavedRequest() { return m_saved.data(); }
    void ClearSavedRequest();

    // The game manager starts the count at 1 before every connect.
    void SetSequence(uint16_t sequence) { m_sequence.Set(sequence); }
    uint16_t GetSequence() const { return m_sequence.Peek(); }

    // Sends the retained copy again through SendPacket (a new sequence, pending again); false when none.
    bool ResendSavedRequest();

    // ---- Request builders: each builds its record on the stack, fills it and hands it to SendPacket;
    // true when SendPacket took it. Texts are copied bounded by their field and cut at a UTF-8 boundary;
    // credentials are never logged. (GameNetClientLogin.cpp, GameNetClientRequests.cpp)
    // The server settings' version request.
    bool SendRequest5(uint32_t value);
    // The keep-alive, packet 10.
    bool SendHeartbeat();
    bool SendRequest11();
    bool SendRequest14();
    // Refuses a null text.
    bool SendRequest17(uint32_t value, const char* text);
    // Auth login (170 bytes); the account serial is the client manager's. Refuses a null account id or
    // extra text.
    bool SendAuthLogin(uint32_t appVersion, uint32_t loginPlatformCode, const char* accountId,
                       const char* extraText, uint8_t noPlatformUser, uint32_t channelId);
    // Fame send: value 2 and the friend key (null leaves it zero); the second form value 1 and flag 0.
    bool SendRequest26(const char* friendKey, uint8_t flag);
    bool SendRequest26_2(const char* friendKey);
    // Refuses a null name record.
    bool SendRequest30(const GPUserName* name, uint32_t loginPlatformCode, const char* accountId);
    bool SendRequest40(const GPUserName* name, uint32_t loginPlatformCode, const char* text, uint8_t flag);
    // Enter game server (1163 bytes), the device texts in wire order (at 55, 119, 183); refuses any of its
    // nine pointers null.
    bool SendEnterGameServer(uint64_t accountSerial, const GPUserName* name, uint8_t reconnect,
                             uint32_t value, const char* deviceText1, const char* deviceText2,
                             const char* deviceText3, uint32_t channelId, const char* payInfo1,
                             const char* payInfo2, const char* payInfo3, const char* payInfo4,
                             const char* payInfo5);
    bool SendRequest60(uint64_t value, const GPUserName* name, uint32_t value2);
    bool SendRequest70();
    // Platform logins (990 bytes): app version, value 2, the 64-byte platform user id, the payment texts
    // (256, 256, 256, 128 and 16 bytes). Refuses a null pointer.
    bool SendRequest3500(uint32_t appVersion, uint32_t value2, const char* userId, const char* payInfo1,
                         const char* payInfo2, const char* payInfo3, const char* payInfo4,
                         const char* payInfo5);
    bool SendRequest3503(uint32_t appVersion, uint32_t value2, const char* userId, const char* payInfo1,
                         const char* payInfo2, const char* payInfo3, const char* payInfo4,
                         const char* payInfo5);
    // Missing texts stay zero.
    bool SendRequest3510(uint32_t value1, uint32_t value2, const char* accountId, uint8_t flag,
                         const char* text);
    bool SendRequest3432();
    bool SendRequest3536();
    bool SendRequest3539(uint8_t value);
    // The payment texts again; sent with a missing text as zeros.
    bool SendRequest3542(const char* payInfo1, const char* payInfo2, const char* payInfo3,
                         const char* payInfo4, const char* payInfo5);
    // Local posts: into the received queue, nothing to the server (a full pool drops them).
    static void PostLocalPacket400();
    static void PostLocalPacket580(uint64_t id, uint32_t value);

    // Stage entries and decks.
    bool SendRequest260(uint32_t stageId, uint8_t deckIndex, uint8_t flag);
    bool SendRequest302(uint32_t stageId, uint32_t count);
    bool SendRequest310(uint32_t floorStageId, uint8_t deckIndex, uint8_t flag);
    bool SendRequest810(uint64_t heroUid);
    // Six formations in deck order; refuses null.
    bool SendRequest820(const uint32_t* formations);
    // A tutorial step of -1 goes as 0.
    bool SendRequest830(uint8_t deckIndex, uint32_t slot, uint64_t heroUid, uint32_t fightingPower,
                        uint32_t tutorialStep);
    bool SendRequest840(uint32_t deckIndex, uint32_t slot, uint64_t heroUid, uint32_t fightingPower);
    bool SendRequest850(uint8_t deckIndex, uint32_t slot, uint64_t heroUid, uint64_t newHeroUid,
                        uint32_t fightingPower);
    bool SendRequest860(uint8_t heroSortMode, uint32_t heroSortOrder, uint8_t itemSortOrder);
    bool SendRequest880(uint64_t heroUid, uint64_t itemUid, uint8_t mode, uint32_t tutorialStep);

    // Quests, items, friends, events and raids.
    bool SendRequest2030(int16_t questType, int16_t questId, uint32_t value);
    bool SendRequest2050();
    // The five ids whatever their values (count 5); refuses null.
    bool SendRequest2100(uint64_t id, const uint64_t* ids);
    bool SendRequest2103(uint64_t a, uint64_t b, uint8_t c);
    bool SendRequest2110(uint64_t a, uint64_t b);
    bool SendRequest2120(uint64_t a, uint64_t b);
    bool SendRequest2130(uint64_t a, uint64_t b);
    bool SendRequest2140(uint64_t id);
    bool SendRequest2150(uint64_t id);
    bool SendRequest2203(uint32_t a, uint32_t b, uint8_t c, uint8_t d);
    bool SendRequest2300(uint64_t id);
    bool SendRequest2500(uint32_t a, uint32_t b);
    bool SendRequest2503();
    bool SendRequest2510(uint64_t id, uint32_t value);
    bool SendRequest2790(uint32_t value);
    // The delayed purchase request.
    bool SendRequest2800(uint32_t value);
    bool SendRequest2803();
    // Builds nothing it could send: false.
    bool SendRequest2806();
    bool SendRequest2807();
    bool SendRequest2830();
    bool SendRequest2960(const char* text, uint8_t value, uint8_t kind);
    bool SendRequest3010();
    // At most once per run.
    bool SendRequest3020();
    // The user-data refresh.
    bool SendRequest3023();
    bool SendRequest3070(uint32_t stageId, uint8_t deckIndex, uint32_t value, uint8_t flag);
    bool SendRequest3406(uint32_t value, uint64_t raidId, uint32_t value2);
    bool SendRequest3545();

private:
    void UpdateSavedRequest(const GPPacketBase* packet, int length);

    uint32_t m_loginState = None;
    uint8_t m_request3020Sent = 0;
    GCPacketSequence m_sequence;
    uint32_t m_savedLength = 0;
    std::vector<uint8_t> m_saved = std::vector<uint8_t>(kMaxPacketLength, 0);
    std::vector<uint8_t> m_resendBuffer = std::vector<uint8_t>(kMaxPacketLength, 0);
};
