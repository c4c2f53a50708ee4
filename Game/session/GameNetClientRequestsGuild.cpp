// The guild, arena and siege requests.
#include "Game/session/GameNetClient.h"

#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/arena/GPPacket1338.h"
#include "Game/protocol/arena/GPPacket1344.h"
#include "Game/protocol/arena/GPPacket1353.h"
#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/guild/GPGuildHeaderPackets.h"
#include "Game/protocol/guild/GPPacket1302.h"
#include "Game/protocol/guild/GPPacket1305.h"
#include "Game/protocol/guild/GPPacket1308.h"
#include "Game/protocol/guild/GPPacket1311.h"
#include "Game/protocol/guild/GPPacket1317.h"
#include "Game/protocol/guild/GPPacket1320.h"
#include "Game/protocol/guild/GPPacket1326.h"
#include "Game/protocol/guild/GPPacket1329.h"
#include "Game/protocol/guild/GPPacket1332.h"
#include "Game/protocol/siege/GPPacket1363.h"
#include "Game/protocol/siege/GPPacket1366.h"
#include "Game/protocol/siege/GPPacket1369.h"
#include "Game/protocol/siege/GPPacket1372.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"

namespace {

// Guard slots shared by related requests.
constexpr int kGuildGuardSlot = 2;
// The 1344 and 1350 requests ask with this slot, while the guild requests 1326 and 1329 ask with
// slot 2, so the two groups are checked under different slots.
constexpr int kArenaGuardSlot = 4;
constexpr int kArenaDeck = 3;
// Added to 100 * area + level to form the stage number in SendRequest1372. Levels must stay below
// 100, or two areas share a number: area 1 with level 100 gives the same sum as area 2 with level
// 0.
constexpr uint32_t kSiegeStageBase = 19900;

// A template, so GetSize is called on the concrete record type. The result is only what SendPacket
// returned; true says nothing about the server's answer.
template <class Packet> bool SendGuildRecord(GameNetClient& client, Packet& packet) {
    return client.SendPacket(&packet, packet.GetSize()) != 0;
}

// A missing name record goes out as zeros.
const GPUserName& GuildNameOrZero(const GPUserName* name) {
    // Static, because the function hands out a reference: the zero record has to outlive the call.
    // In the other case the reference is to the caller's own record.
    static const GPUserName zero;
    return name != nullptr ? *name : zero;
}

// On false the callers return before a packet is built, so a held-back request and a failed send
// look the same to the screen.
bool GuildRequestAllowed(int slot, uint32_t seconds) {
    return Game::GameManager::GetInstance().IsRequestAllowed(slot, seconds);
}

// The arena deck's formation number; 0 without a user.
uint8_t ArenaDeckFormation() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GCDeck* deck = user != nullptr ? user->GetDeck(kArenaDeck) : nullptr;
    // Only the low 8 bits of the formation number fit the result; a missing deck gives 0 just as a
    // missing user does.
    return deck != nullptr ? static_cast<uint8_t>(deck->GetFormation()) : 0;
}

} // namespace

bool GameNetClient::SendRequest1302(const GPUserName* guildName) {
    GPPacket1302 packet;
    packet.Set(&GuildNameOrZero(guildName));
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1305(const GPUserName* guildName, int16_t value, const char* introduction) {
    GPPacket1305 packet;
    packet.Set(&GuildNameOrZero(guildName), introduction, static_cast<uint16_t>(value));
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1308(const GPUserName* guildName, int8_t value) {
    // The name is stored before the send and stays stored when the send returns false.
    Game::GameManager::GetInstance().GetGuildUI().SetJoinRequestGuildName(guildName);
    GPPacket1308 packet;
    packet.Set(&GuildNameOrZero(guildName), static_cast<uint8_t>(value));
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1311(uint32_t accept, const GPUserName* name) {
    GPPacket1311 packet;
    // Any nonzero accept becomes 1. An accept of 256 therefore still counts as a yes, where its
    // low byte alone would be 0.
    packet.Set(&GuildNameOrZero(name), accept != 0 ? 1 : 0);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1314() {
    GPPacket1314 packet;
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1317(const GPUserName* memberName) {
    GPPacket1317 packet;
    packet.Set(&GuildNameOrZero(memberName));
    return SendGuildRecord(*this, packet);
}

// Kind selects the one field that is filled: 1 the notice, 2 the introduction, 3 the join option.
// Any other kind goes out with just the kind set. For kind 3 the text is not read.
bool GameNetClient::SendRequest1320(int8_t kind, const char* text) {
    // Refused before anything is built, so for a player who is not the master no request leaves
    // for kind 3. The other kinds are not checked here.
    if (kind == 3 && !Game::GameManager::GetInstance().GetGuildUI().IsMaster()) {
        return false;
    }
    GPPacket1320 packet;
    packet.SetKind(static_cast<uint8_t>(kind));
    if (kind == 1) {
        packet.SetNotice(text);
    } else if (kind == 2) {
        packet.SetIntroduction(text);
    } else if (kind == 3) {
        // The request asks for the opposite of the guild's current setting.
        const uint32_t flag = GCGuildData::GetInstance().GetMyGuild().GetJoinOption();
        // Only the lowest bit of the stored option counts: 0 or 2 asks for 1, while 1 or 3 asks
        // for 0. The local guild data is not changed here.
        packet.SetJoinOption((flag & 1u) == 0 ? 1 : 0);
    }
    return SendGuildRecord(*this, packet);
}

// Fills the skill setting of the same 1320 record. The kind is not checked against the field, so
// the caller has to pass the kind that belongs to it.
bool GameNetClient::SendRequest1320_2(int8_t kind, uint8_t value) {
    GPPacket1320 packet;
    packet.SetKind(static_cast<uint8_t>(kind));
    packet.SetSkillSetting(value);
    return SendGuildRecord(*this, packet);
}

// The siege form of 1320 fills two fields, and the kind again comes unchecked from the caller.
bool GameNetClient::SendRequest1320_3(int8_t kind, uint32_t value, uint8_t value2) {
    GPPacket1320 packet;
    packet.SetKind(static_cast<uint8_t>(kind));
    packet.SetSiegeValue(value);
    packet.SetSiegeSetting(value2);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1323() {
    GPPacket1323 packet;
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1326(int8_t kind, const GPUserName* guildName) {
    // The guard is asked only for kinds 2 and 6; for the others the && stops early and
    // IsRequestAllowed is not called at all.
    if ((kind == 2 || kind == 6) && !GuildRequestAllowed(kGuildGuardSlot, 2)) {
        return false;
    }
    GPPacket1326 packet;
    packet.Set(static_cast<uint8_t>(kind), &GuildNameOrZero(guildName));
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1329(uint8_t flag, const GPUserName* guildName) {
    // Only the lowest bit decides: flags 0 and 2 ask the guard, 1 and 3 pass it by. The slot is
    // the one 1326 uses, here with 1 second instead of 2. The record still gets the whole flag
    // byte.
    if ((flag & 1u) == 0 && !GuildRequestAllowed(kGuildGuardSlot, 1)) {
        return false;
    }
    GPPacket1329 packet;
    packet.Set(&GuildNameOrZero(guildName), flag);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1332(const GPUserName* name) {
    GPPacket1332 packet;
    packet.Set(&GuildNameOrZero(name));
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1335() {
    GPPacket1335 packet;
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1338(int8_t value) {
    GPPacket1338 packet;
    packet.Set(static_cast<uint8_t>(value));
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1344(const GPUserName* opponentName) {
    if (!GuildRequestAllowed(kArenaGuardSlot, 1)) {
        return false;
    }
    GPPacket1344 packet;
    // This form sends 0 first, the opponent's name and a closing 1. SendRequest1344_2 sends its
    // value first, the zero name and a closing 0, so both fill one record type in different ways.
    packet.Set(0, ArenaDeckFormation(), &GuildNameOrZero(opponentName), 1);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1344_2(uint8_t value) {
    // The match's result then goes to the server as a report, not through the local post.
    Game::GameManager::GetInstance().GetArenaModel().SetLocalResultFlag(false);
    GPPacket1344 packet;
    packet.Set(value, ArenaDeckFormation(), &GuildNameOrZero(nullptr), 0);
    GPDateTime now;
    // The time is this device's clock at the moment of sending, and SetNow has to run before the
    // record takes it over.
    now.SetNow();
    packet.SetDateTime(now);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1350() {
    // Same slot and interval as SendRequest1344, so the two requests are checked against one
    // guard.
    if (!GuildRequestAllowed(kArenaGuardSlot, 1)) {
        return false;
    }
    GPPacket1350 packet;
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1353(uint32_t value, uint16_t value2, uint64_t retryValue) {
    GPPacket1353 packet;
    // The retry value is the last argument here but the first of Set. The types convert into each
    // other silently, so a wrong order would still compile.
    packet.Set(retryValue, value, value2);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1357() {
    GPPacket1357 packet;
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1360() {
    GPPacket1360 packet;
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1363(int8_t value) {
    GPPacket1363 packet;
    packet.Set(static_cast<uint8_t>(value));
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1366(uint32_t value, uint8_t flag, uint8_t value2) {
    GPPacket1366 packet;
    packet.Set(value, flag, value2);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1369(uint32_t value) {
    GPPacket1369 packet;
    packet.Set(value);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1372(uint32_t area, uint32_t level, uint8_t value) {
    // Cleared before the send, so the siege damage is 0 even when the request then fails.
    Game::GameManager::GetInstance().SetSiegeDamage(0);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Without a user the request still goes out, with deck index 0.
    const uint8_t deckIndex = user != nullptr ? user->GetCurrentDeckIndex() : 0;
    GPDateTime now;
    now.SetNow();
    GPPacket1372 packet;
    // The level goes out twice, alone and inside the stage number: area 1 and level 5 give 19900 +
    // 100 + 5 = 20005.
    packet.Set(level, kSiegeStageBase + 100u * area + level, deckIndex, value, &now);
    return SendGuildRecord(*this, packet);
}

bool GameNetClient::SendRequest1378() {
    GPPacket1378 packet;
    return SendGuildRecord(*this, packet);
}
