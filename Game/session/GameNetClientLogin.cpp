// The login requests and the requests below 100: built on the stack, filled and handed to SendPacket.
#include "Game/session/GameNetClient.h"

#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/battle/GPBattleHeaderPackets.h"
#include "Game/protocol/battle/GPPacket580.h"
#include "Game/protocol/connection/GPPacket5.h"
#include "Game/protocol/friends/GPPacket26.h"
#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/protocol/login/GPPacket17.h"
#include "Game/protocol/login/GPPacket20.h"
#include "Game/protocol/login/GPPacket30.h"
#include "Game/protocol/login/GPPacket3500.h"
#include "Game/protocol/login/GPPacket3503.h"
#include "Game/protocol/login/GPPacket3510.h"
#include "Game/protocol/login/GPPacket3542.h"
#include "Game/protocol/login/GPPacket40.h"
#include "Game/protocol/login/GPPacket50.h"
#include "Game/protocol/login/GPPacket60.h"
#include "Game/protocol/mail/GPPacket3536.h"
#include "Game/protocol/mail/GPPacket3539.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"
#include "Game/session/GCClientManager.h"

namespace {

// The value every login-group request carries beside its caller's.
constexpr uint32_t kLoginFixedValue = 2;
// A missing text travels as zeros.
const char* LoginTextOrEmpty(const char* text) {
    // Hands a given pointer through without copying, so the text must stay valid until the
    // packet's Set has read it.
    return text != nullptr ? text : "";
}

// The shared last step of the builders: the record supplies its own length, and SendPacket's 1 or
// 0 becomes the bool. False can mean a refused length, a blocked or missing connection, or a
// refusal by the kit; by then the sequence has already advanced and the login state may have
// changed.
template <class Packet> bool SendLoginRecord(GameNetClient& client, Packet& packet) {
    return client.SendPacket(&packet, packet.GetSize()) != 0;
}

} // namespace

bool GameNetClient::SendRequest5(uint32_t value) {
    GPPacket5 packet;
    packet.Set(value);
    return SendLoginRecord(*this, packet);
}

// SendPacket exempts id 10 from its lost-connection rule: an unsent keep-alive returns false and
// leaves the login state alone. It still uses up a sequence number; with the counter at 10 it
// takes 10 and the next packet gets 1. Being below 201, it also leaves the retained request in
// place.
bool GameNetClient::SendHeartbeat() {
    GPPacket10 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest11() {
    GPPacket11 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest14() {
    GPPacket14 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest17(uint32_t value, const char* text) {
    GPPacket17 packet;
    // A refusal by Set returns before SendPacket, so it uses no sequence number and touches
    // neither the login state nor the retained request. The other builders that test Set work the
    // same way.
    if (packet.Set(value, kLoginFixedValue, text) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendAuthLogin(uint32_t appVersion, uint32_t loginPlatformCode, const char* accountId,
                                  const char* extraText, uint8_t noPlatformUser, uint32_t channelId) {
    GPPacket20 packet;
    // The account serial is read at the moment of the call, so a repeated login picks up whatever
    // the client manager holds by then.
    if (packet.Set(appVersion, loginPlatformCode, accountId, kLoginFixedValue, extraText, noPlatformUser,
                   GCClientManager::GetInstance().GetAccountSerial(), channelId) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest26(const char* friendKey, uint8_t flag) {
    GPPacket26 packet;
    packet.Set(kLoginFixedValue, friendKey, flag);
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest26_2(const char* friendKey) {
    GPPacket26 packet;
    // A literal 1, not kLoginFixedValue: this first value is what separates the two forms of
    // packet 26, so it must not follow the constant.
    packet.Set(1, friendKey, 0);
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest30(const GPUserName* name, uint32_t loginPlatformCode, const char* accountId) {
    GPPacket30 packet;
    // A null account id is replaced first and does not stop the request; a null name record does.
    if (packet.Set(name, loginPlatformCode, LoginTextOrEmpty(accountId)) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest40(const GPUserName* name, uint32_t loginPlatformCode, const char* text,
                                  uint8_t flag) {
    GPPacket40 packet;
    // The fixed value goes between the text and the flag here, while packet 17 takes it before the
    // text. Each Set has its own argument order.
    if (packet.Set(name, loginPlatformCode, LoginTextOrEmpty(text), kLoginFixedValue, flag) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendEnterGameServer(uint64_t accountSerial, const GPUserName* name, uint8_t reconnect,
                                        uint32_t value, const char* deviceText1, const char* deviceText2,
                                        const char* deviceText3, uint32_t channelId, const char* payInfo1,
                                        const char* payInfo2, const char* payInfo3, const char* payInfo4,
                                        const char* payInfo5) {
    GPPacket50 packet;
    // The pointers go in without LoginTextOrEmpty, so a single null among the nine stops the
    // request. A caller with no payment or device text has to pass an empty one.
    if (packet.Set(accountSerial, name, reconnect, value, deviceText1, deviceText2, deviceText3, channelId,
                   payInfo1, payInfo2, payInfo3, payInfo4, payInfo5) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest60(uint64_t value, const GPUserName* name, uint32_t value2) {
    GPPacket60 packet;
    if (packet.Set(value, name, value2) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest70() {
    GPPacket70 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3500(uint32_t appVersion, uint32_t value2, const char* userId,
                                    const char* payInfo1, const char* payInfo2, const char* payInfo3,
                                    const char* payInfo4, const char* payInfo5) {
    GPPacket3500 packet;
    // Once handed to SendPacket, id 3500 clears the retained request, as it is above 200 and in
    // neither id table. A kept 2100, for example, is gone afterwards and ResendSavedRequest
    // answers false.
    if (packet.Set(appVersion, value2, userId, payInfo1, payInfo2, payInfo3, payInfo4, payInfo5) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3503(uint32_t appVersion, uint32_t value2, const char* userId,
                                    const char* payInfo1, const char* payInfo2, const char* payInfo3,
                                    const char* payInfo4, const char* payInfo5) {
    GPPacket3503 packet;
    // Takes the same arguments in the same order as packet 3500 but fills a separate record type,
    // so a change to one has to be made in the other by hand.
    if (packet.Set(appVersion, value2, userId, payInfo1, payInfo2, payInfo3, payInfo4, payInfo5) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3510(uint32_t value1, uint32_t value2, const char* accountId, uint8_t flag,
                                    const char* text) {
    GPPacket3510 packet;
    // Both texts are replaced when null and Set's result is not consulted, so the request reaches
    // SendPacket whatever the caller passes.
    packet.Set(value1, value2, LoginTextOrEmpty(accountId), flag, LoginTextOrEmpty(text));
    return SendLoginRecord(*this, packet);
}

// Unlike the low ids 11, 14 and 70, this one clears the retained request when it passes through
// SendPacket.
bool GameNetClient::SendRequest3432() {
    GPPacket3432 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3536() {
    GPPacket3536 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3539(uint8_t value) {
    GPPacket3539 packet;
    // The value goes into the record unchecked; keeping it in range is up to the caller.
    packet.Set(value);
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3542(const char* payInfo1, const char* payInfo2, const char* payInfo3,
                                    const char* payInfo4, const char* payInfo5) {
    GPPacket3542 packet;
    // Each text is replaced separately, so one missing text leaves the other four as given.
    // Packets 3500 and 3503 refuse the same input.
    packet.Set(LoginTextOrEmpty(payInfo1), LoginTextOrEmpty(payInfo2), LoginTextOrEmpty(payInfo3),
               LoginTextOrEmpty(payInfo4), LoginTextOrEmpty(payInfo5));
    return SendLoginRecord(*this, packet);
}

void GameNetClient::PostLocalPacket400() {
    GPPacket400 packet;
    // Goes straight to the parser and around SendPacket: no sequence number, no pending mark, no
    // change to the retained request, and no connection needed.
    GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), packet.GetSize(), GCPacketSource::Local);
}

void GameNetClient::PostLocalPacket580(uint64_t id, uint32_t value) {
    GPPacket580 packet;
    // The fields must be filled before the push below. Nothing is returned, so the caller does not
    // learn whether the post was queued.
    packet.Set(id, value);
    GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), packet.GetSize(), GCPacketSource::Local);
}
