// The login requests and the requests of the shell's messages: built on the stack, filled and handed to
// SendPacket.
#include "Game/session/GameNetClient.h"

#include "Game/protocol/friends/GPFriendsHeaderPackets.h"
#include "Game/protocol/friends/GPPacket26.h"
#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/protocol/login/GPPacket20.h"
#include "Game/protocol/login/GPPacket3500.h"
#include "Game/protocol/login/GPPacket3503.h"
#include "Game/protocol/login/GPPacket3510.h"
#include "Game/protocol/login/GPPacket3542.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"
#include "Game/session/GCClientManager.h"

#include <cstring>

namespace {

// A text in a zero-padded buffer of a fixed field's width, so the field is copied whole.
template <std::size_t N> struct LoginFixedText {
    explicit LoginFixedText(const char* text) {
        if (text != nullptr) {
            std::memcpy(bytes, text, strnlen(text, N));
        }
    }
    char bytes[N] = {};
};

template <class Packet> bool SendLoginRecord(GameNetClient& client, Packet& packet) {
    return client.SendPacket(&packet, packet.GetSize()) != 0;
}

template <class Packet>
bool SendAccountLoginRecord(GameNetClient& client, uint32_t appVersion, uint32_t value2, const char* userId,
                            const char* payInfo1, const char* payInfo2, const char* payInfo3,
                            const char* payInfo4, const char* payInfo5) {
    if (userId == nullptr || payInfo5 == nullptr) {
        return false;
    }
    const LoginFixedText<64> name(userId);
    const LoginFixedText<16> fifth(payInfo5);
    Packet packet;
    if (packet.Set(appVersion, value2, name.bytes, payInfo1, payInfo2, payInfo3, payInfo4, fifth.bytes) ==
        0) {
        return false;
    }
    return SendLoginRecord(client, packet);
}

} // namespace

bool GameNetClient::SendRequest11() {
    GPPacket11 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendAuthLogin(uint32_t appVersion, uint32_t loginPlatformCode, const char* accountId,
                                  const char* extraText, uint8_t noPlatformUser, uint32_t channelId) {
    GPPacket20 packet;
    if (packet.Set(appVersion, loginPlatformCode, accountId, 2, extraText, noPlatformUser,
                   GCClientManager::GetInstance().GetAccountSerial(), channelId) == 0) {
        return false;
    }
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest26_2(const char* friendKey) {
    const LoginFixedText<64> key(friendKey);
    GPPacket26 packet;
    packet.Set(1, friendKey != nullptr ? key.bytes : nullptr, 0);
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3500(uint32_t appVersion, uint32_t value2, const char* userId,
                                    const char* payInfo1, const char* payInfo2, const char* payInfo3,
                                    const char* payInfo4, const char* payInfo5) {
    return SendAccountLoginRecord<GPPacket3500>(*this, appVersion, value2, userId, payInfo1, payInfo2,
                                                payInfo3, payInfo4, payInfo5);
}

bool GameNetClient::SendRequest3503(uint32_t appVersion, uint32_t value2, const char* userId,
                                    const char* payInfo1, const char* payInfo2, const char* payInfo3,
                                    const char* payInfo4, const char* payInfo5) {
    return SendAccountLoginRecord<GPPacket3503>(*this, appVersion, value2, userId, payInfo1, payInfo2,
                                                payInfo3, payInfo4, payInfo5);
}

bool GameNetClient::SendRequest3510(uint32_t value1, uint32_t value2, const char* accountId, uint8_t flag,
                                    const char* text) {
    GPPacket3510 packet;
    packet.Set(value1, value2, accountId != nullptr ? accountId : "", flag, text != nullptr ? text : "");
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3542(const char* payInfo1, const char* payInfo2, const char* payInfo3,
                                    const char* payInfo4, const char* payInfo5) {
    const LoginFixedText<16> fifth(payInfo5);
    GPPacket3542 packet;
    packet.Set(payInfo1 != nullptr ? payInfo1 : "", payInfo2 != nullptr ? payInfo2 : "",
               payInfo3 != nullptr ? payInfo3 : "", payInfo4 != nullptr ? payInfo4 : "", fifth.bytes);
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest2803() {
    GPPacket2803 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest2806() {
    return false;
}

bool GameNetClient::SendRequest2807() {
    GPPacket2807 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3010() {
    GPPacket3010 packet;
    return SendLoginRecord(*this, packet);
}

bool GameNetClient::SendRequest3545() {
    GPPacket3545 packet;
    return SendLoginRecord(*this, packet);
}
