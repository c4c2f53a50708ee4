#pragma once

#include <cstdint>
#include <vector>

#include "Game/session/GCPacketSequence.h"
#include "Game/session/NetClientWrapper.h"

class GCGame;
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
    // The login sub-state kept beside the login state; an ended session sets it back to 0.
    uint32_t GetLoginSubState() const { return m_loginSubState; }
    void ClearLoginSubState() { m_loginSubState = 0; }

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
    bool SendRequest305();
    // Only uids of 1 or more are listed, packed from the first entry.
    bool SendRequest853(uint8_t deckIndex, int64_t uid1, int64_t uid2, int64_t uid3, int64_t uid4,
                        int64_t uid5, uint32_t fightingPower);

    // ---- Battle-result reports (GameNetClientReports.cpp). The filling ones gather the report from the
    // stage state, the user and the master data and, sent or refused, reset the battle statistics after.
    // False without a stage state or user record.
    bool SendRequest290(GCGame* stageState, uint32_t stars, uint32_t playSeconds, int32_t tutorialStep);
    // A floor without a tower entry sends nothing; one with a select box opens its popup instead.
    bool SendRequest340_2(uint32_t playSeconds, int32_t tutorialStep);
    // The tower's hero selection: the header with an empty report.
    bool SendRequest340(uint32_t value1, uint32_t value2);
    bool SendRequest3090(uint32_t playSeconds);
    // Only the lowest bit of `win` counts; the arena result state becomes 3 after sending.
    bool SendRequest1347(uint32_t win, int8_t resultValue);
    bool SendRequest1375(int8_t waveIndex, uint8_t won, uint32_t damage, uint32_t stageId, int8_t deckIndex,
                         uint32_t playSeconds);
    // The raid report: header only, the report left empty.
    bool SendRequest3411();
    // The siege's second report record is built and dropped: nothing goes to the server, false.
    bool SendRequest380();

    // ---- Guild, arena and siege (GameNetClientRequestsGuild.cpp). A null name record or text leaves its
    // field zero and the request still goes out.
    bool SendRequest1302(const GPUserName* guildName);
    bool SendRequest1305(const GPUserName* guildName, int16_t value, const char* introduction);
    // The guild window keeps a copy of the name record first.
    bool SendRequest1308(const GPUserName* guildName, int8_t value);
    bool SendRequest1311(uint32_t accept, const GPUserName* name);
    bool SendRequest1314();
    bool SendRequest1317(const GPUserName* memberName);
    // Kind 1 and 2 carry the text; kind 3 only while the guild window is open (false otherwise).
    bool SendRequest1320(int8_t kind, const char* text);
    bool SendRequest1320_2(int8_t kind, uint8_t value);
    bool SendRequest1320_3(int8_t kind, uint32_t value, uint8_t value2);
    bool SendRequest1323();
    // Kinds 2 and 6 share the guild guard slot (2 s).
    bool SendRequest1326(int8_t kind, const GPUserName* guildName);
    // A flag with bit 0 clear shares the guild guard slot (1 s).
    bool SendRequest1329(uint8_t flag, const GPUserName* guildName);
    bool SendRequest1332(const GPUserName* name);
    bool SendRequest1335();
    bool SendRequest1338(int8_t value);
    // Friend battle, on the arena guard slot (1 s).
    bool SendRequest1344(const GPUserName* opponentName);
    // Arena match: clears the arena model's local-result flag first.
    bool SendRequest1344_2(uint8_t value);
    bool SendRequest1350();
    bool SendRequest1353(uint32_t value, uint16_t value2, uint64_t retryValue);
    bool SendRequest1357();
    bool SendRequest1360();
    bool SendRequest1363(int8_t value);
    bool SendRequest1366(uint32_t value, uint8_t flag, uint8_t value2);
    bool SendRequest1369(uint32_t value);
    // Stage 19900 + 100 x area + level; zeroes the siege damage value first.
    bool SendRequest1372(uint32_t area, uint32_t level, uint8_t value);
    bool SendRequest1378();

    // ---- Items, friends, events and raids (GameNetClientRequestsSocial.cpp).
    bool SendRequest2160(uint64_t itemUid, uint64_t m1, uint64_t m2, uint64_t m3, uint64_t m4, uint64_t m5);
    bool SendRequest2170(uint64_t itemUid, uint64_t materialUid, uint8_t kind);
    bool SendRequest2180(uint64_t itemUid);
    bool SendRequest2200(uint32_t value1, uint32_t value2, uint8_t byte1, uint8_t byte2, uint64_t serial,
                         uint8_t byte3, uint32_t value3);
    // The friend list of a kind, no entries (12 bytes).
    bool SendRequest2900(uint32_t listKind);
    bool SendRequest2920(const char* friendKey, uint8_t kind);
    bool SendRequest2930(const char* friendKey, uint8_t kind, uint8_t answerKind);
    bool SendRequest2940(const char* friendKey, uint8_t kind);
    // On the friend guard slot (1 s); the second form unguarded.
    bool SendRequest2950(const GPUserName* name);
    bool SendRequest2950_2(const GPUserName* name);
    bool SendRequest2963();
    bool SendRequest2966(uint32_t value, uint16_t rewardIndex);
    bool SendRequest2970(const GPUserName* name);
    bool SendRequest2980(const GPUserName* name);
    // Account and guild renames: at most 9 bytes of the typed name.
    bool SendRequest3060(const char* name, uint8_t check);
    bool SendRequest3060_2(const char* name, uint16_t value, uint8_t check);
    bool SendRequest3080();
    // The third and fourth arguments are not sent.
    bool SendRequest3100(uint32_t value1, uint32_t value2, uint32_t value3, int32_t value4, int16_t value5,
                         uint8_t value6);
    bool SendRequest3150();
    bool SendRequest3153(uint32_t kind, uint64_t heroUid);
    bool SendRequest3160(uint64_t retryValue);
    bool SendRequest3163(uint64_t retryValue);
    bool SendRequest3166(uint64_t value, uint64_t retryValue);
    bool SendRequest3172(uint64_t a, uint64_t b, uint8_t c, uint64_t retryValue);
    bool SendRequest3175(uint64_t ownerUid, uint64_t itemUid, uint8_t c, uint64_t retryValue);
    bool SendRequest3178();
    bool SendRequest3200(int16_t formationIndex);
    bool SendRequest3300(uint32_t value);
    bool SendRequest3303(uint32_t value);
    bool SendRequest3400(uint32_t value);
    // With the selected raid id.
    bool SendRequest3403(uint32_t value);
    bool SendRequest3416(uint32_t value, uint64_t raidId);
    bool SendRequest3419(uint32_t value, uint64_t raidId);
    // 3422, 3426 and 3429 carry the next request serial.
    bool SendRequest3422(uint32_t value, uint8_t kind);
    bool SendRequest3426(uint32_t value);
    bool SendRequest3429(uint32_t value);
    bool SendRequest3435();
    bool SendRequest3438();
    // True when a friend search for `text` must not go out (a message box was shown, or a known friend);
    // false when it may.
    bool CheckFriendSearchTarget(const char* text);

    // Quests, items, friends, events and raids.
    bool SendRequest2030(int16_t questType, int16_t questId, uint32_t value);
    bool SendRequest2050();
    // Header only: the arena friend ranking.
    bool SendRequest1341();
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
    // The header-only local packet 3558 into the received queue, handled like a server answer; false when
    // the queue has no free buffer.
    static bool PostLocalPacket3558();
    bool SendRequest3070(uint32_t stageId, uint8_t deckIndex, uint32_t value, uint8_t flag);
    bool SendRequest3406(uint32_t value, uint64_t raidId, uint32_t value2);
    bool SendRequest3545();

private:
    void UpdateSavedRequest(const GPPacketBase* packet, int length);

    uint32_t m_loginState = None;
    uint32_t m_loginSubState = 0;
    uint8_t m_request3020Sent = 0;
    GCPacketSequence m_sequence;
    uint32_t m_savedLength = 0;
    // The bytes of the buffer written since it was last cleared.
    uint32_t m_savedDirty = 0;
    std::vector<uint8_t> m_saved = std::vector<uint8_t>(kMaxPacketLength, 0);
    std::vector<uint8_t> m_resendBuffer = std::vector<uint8_t>(kMaxPacketLength, 0);
};
