// The stage, deck, quest, item, friend, event and raid requests the client-state helpers call.
#include "Game/session/GameNetClient.h"

#include "Game/protocol/battle/GPBattleHeaderPackets.h"
#include "Game/protocol/battle/GPPacket302.h"
#include "Game/protocol/battle/GPPacket3070.h"
#include "Game/protocol/battle/GPPacket310.h"
#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GPFriendsHeaderPackets.h"
#include "Game/protocol/guild/GPGuildHeaderPackets.h"
#include "Game/protocol/heroes/GPPacket2100.h"
#include "Game/protocol/heroes/GPPacket2103.h"
#include "Game/protocol/heroes/GPPacket2110.h"
#include "Game/protocol/heroes/GPPacket2120.h"
#include "Game/protocol/heroes/GPPacket2130.h"
#include "Game/protocol/heroes/GPPacket2140.h"
#include "Game/protocol/heroes/GPPacket2150.h"
#include "Game/protocol/heroes/GPPacket2300.h"
#include "Game/protocol/heroes/GPPacket810.h"
#include "Game/protocol/heroes/GPPacket820.h"
#include "Game/protocol/heroes/GPPacket830.h"
#include "Game/protocol/heroes/GPPacket840.h"
#include "Game/protocol/heroes/GPPacket850.h"
#include "Game/protocol/heroes/GPPacket853.h"
#include "Game/protocol/heroes/GPPacket860.h"
#include "Game/protocol/heroes/GPPacket880.h"
#include "Game/protocol/login/GPPacket2203.h"
#include "Game/protocol/login/GPPacket260.h"
#include "Game/protocol/login/GPPacket2790.h"
#include "Game/protocol/login/GPPacket2800.h"
#include "Game/protocol/login/GPPacket2806.h"
#include "Game/protocol/mail/GPPacket2030.h"
#include "Game/protocol/mail/GPPacket2500.h"
#include "Game/protocol/mail/GPPacket2510.h"
#include "Game/protocol/raid/GPPacket3406.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"

namespace {

// The step field of 830 and 880: -1 (no tutorial step) travels as 0.
constexpr uint32_t kRequestNoTutorialStep = 0xFFFFFFFFu;
// Turns 0xFFFFFFFF into 0 and passes other steps through, so the receiver cannot tell "no step"
// from step 0.
uint32_t RequestTutorialStep(uint32_t step) {
    return step == kRequestNoTutorialStep ? 0 : step;
}

// The device's local time now; all zero when the clock cannot be read.
GPDateTime RequestLocalDateTime() {
    // Taken at the moment of the call, so each request that carries a date builds its own value
    // just before sending.
    GPDateTime now;
    now.SetNow();
    return now;
}

// The shared last step of the requests here: a packet is built on the stack, filled, and sent with
// the size its own type reports. True means SendPacket returned non-zero; it says nothing about
// the server's answer, which is not waited for here.
template <class Packet> bool SendRequestRecord(GameNetClient& client, Packet& packet) {
    return client.SendPacket(&packet, packet.GetSize()) != 0;
}

} // namespace

bool GameNetClient::SendRequest260(uint32_t stageId, uint8_t deckIndex, uint8_t flag) {
    GPPacket260 packet;
    const GPDateTime now = RequestLocalDateTime();
    // The date is passed by address, and the local it points to lives until the method returns,
    // past the send.
    packet.Set(stageId, deckIndex, &now, flag);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest302(uint32_t stageId, uint32_t count) {
    GPPacket302 packet;
    packet.Set(stageId, count);
    return SendRequestRecord(*this, packet);
}

// Fills its packet in the same order as 260, with a tower floor's stage ID in the first place.
bool GameNetClient::SendRequest310(uint32_t floorStageId, uint8_t deckIndex, uint8_t flag) {
    GPPacket310 packet;
    const GPDateTime now = RequestLocalDateTime();
    packet.Set(floorStageId, deckIndex, &now, flag);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest810(uint64_t heroUid) {
    GPPacket810 packet;
    packet.Set(heroUid);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest820(const uint32_t* formations) {
    GPPacket820 packet;
    // A result of 0 from Set means the formations were not accepted, and the request is given up
    // before anything is sent. The other requests here do not check what Set returns.
    if (packet.Set(formations) == 0) {
        return false;
    }
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest830(uint8_t deckIndex, uint32_t slot, uint64_t heroUid, uint32_t fightingPower,
                                   uint32_t tutorialStep) {
    GPPacket830 packet;
    // The packet takes the tutorial step before the fighting power, the reverse of this method's
    // parameters. Both are 32-bit numbers, so swapping them would compile without a warning.
    packet.Set(deckIndex, slot, heroUid, RequestTutorialStep(tutorialStep), fightingPower);
    return SendRequestRecord(*this, packet);
}

// The deck index is 32 bits wide here, while 830, 850 and 853 take it as 8 bits.
bool GameNetClient::SendRequest840(uint32_t deckIndex, uint32_t slot, uint64_t heroUid,
                                   uint32_t fightingPower) {
    GPPacket840 packet;
    packet.Set(deckIndex, slot, heroUid, fightingPower);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest850(uint8_t deckIndex, uint32_t slot, uint64_t heroUid, uint64_t newHeroUid,
                                   uint32_t fightingPower) {
    GPPacket850 packet;
    // Two hero IDs of the same type stand side by side, the present one first and the new one
    // second. The compiler cannot catch a swap.
    packet.Set(deckIndex, slot, heroUid, newHeroUid, fightingPower);
    return SendRequestRecord(*this, packet);
}

// No field is filled in: the packet goes out just as its constructor leaves it. The other requests
// without parameters work the same way, except 3020, which is sent once, and 2806, which is not
// sent.
bool GameNetClient::SendRequest305() {
    GPPacket305 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest853(uint8_t deckIndex, int64_t uid1, int64_t uid2, int64_t uid3, int64_t uid4,
                                   int64_t uid5, uint32_t fightingPower) {
    GPPacket853 packet;
    // The deck index and the fighting power are set first, then the hero list is added entry by
    // entry.
    packet.Set(deckIndex, fightingPower);
    // Empty places (0) and negative ids leave no gap: the list is packed from its first entry.
    for (const int64_t uid : {uid1, uid2, uid3, uid4, uid5}) {
        // The IDs are signed so that this test can drop negative ones before the cast would turn
        // them into huge numbers. IDs 7, 0, 9, -1 and 4 are sent as 7, 9, 4, so an entry's place
        // in the list is not its deck slot.
        if (uid >= 1) {
            packet.AddValue(static_cast<uint64_t>(uid));
        }
    }
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest860(uint8_t heroSortMode, uint32_t heroSortOrder, uint8_t itemSortOrder) {
    GPPacket860 packet;
    packet.Set(heroSortMode, heroSortOrder, itemSortOrder);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest880(uint64_t heroUid, uint64_t itemUid, uint8_t mode, uint32_t tutorialStep) {
    GPPacket880 packet;
    // The tutorial step is converted here as in 830, so callers may pass -1 as an unsigned number.
    packet.Set(heroUid, itemUid, mode, RequestTutorialStep(tutorialStep));
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2030(int16_t questType, int16_t questId, uint32_t value) {
    GPPacket2030 packet;
    // The casts keep the bit pattern: a type or ID of -1 would travel as 65535.
    packet.Set(static_cast<uint16_t>(questType), static_cast<uint16_t>(questId), value);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2050() {
    GPPacket2050 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest1341() {
    GPPacket1341 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2100(uint64_t id, const uint64_t* ids) {
    // Without a list there is nothing to read, so the request ends before a packet is made.
    if (ids == nullptr) {
        return false;
    }
    GPPacket2100 packet;
    packet.SetHeroUID(id);
    // Reads a fixed number of entries, so the caller's array must hold at least kMaxMaterials of
    // them, with unused places filled in. Unlike in 853, zeros are not filtered here but handed to
    // the packet.
    for (int i = 0; i < GPPacket2100::kMaxMaterials; ++i) {
        packet.AddMaterialUID(ids[i]);
    }
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2103(uint64_t a, uint64_t b, uint8_t c) {
    GPPacket2103 packet;
    // Both IDs have the same type, here and in 2110, 2120 and 2130, so the order of the arguments
    // is the only thing that tells them apart.
    packet.Set(a, b, c);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2110(uint64_t a, uint64_t b) {
    GPPacket2110 packet;
    packet.Set(a, b);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2120(uint64_t a, uint64_t b) {
    GPPacket2120 packet;
    packet.Set(a, b);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2130(uint64_t a, uint64_t b) {
    GPPacket2130 packet;
    packet.Set(a, b);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2140(uint64_t id) {
    GPPacket2140 packet;
    packet.Set(id);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2150(uint64_t id) {
    GPPacket2150 packet;
    packet.Set(id);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2203(uint32_t a, uint32_t b, uint8_t c, uint8_t d) {
    GPPacket2203 packet;
    // Two 32-bit values come first, then two 8-bit ones; within each pair a swap would go
    // unnoticed by the compiler.
    packet.Set(a, b, c, d);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2300(uint64_t id) {
    GPPacket2300 packet;
    packet.Set(id);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2500(uint32_t a, uint32_t b) {
    GPPacket2500 packet;
    packet.Set(a, b);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2503() {
    GPPacket2503 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2510(uint64_t id, uint32_t value) {
    GPPacket2510 packet;
    // The third field is fixed at 0; callers have no way to set it.
    packet.Set(id, value, 0);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2790(uint32_t value) {
    GPPacket2790 packet;
    packet.Set(value);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2800(uint32_t value) {
    GPPacket2800 packet;
    packet.Set(value);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2803() {
    GPPacket2803 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2806() {
    // The record is made and dropped: nothing of it goes to the server.
    GPPacket2806 packet;
    (void)packet;
    // Returns false although nothing went wrong, so a caller must not read it as a failed send.
    return false;
}

bool GameNetClient::SendRequest2807() {
    GPPacket2807 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest2830() {
    GPPacket2830 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest3010() {
    GPPacket3010 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest3020() {
    // Once a send has succeeded, further calls stop here and return false. False therefore means
    // either already sent or not sent this time.
    if (m_request3020Sent != 0) {
        return false;
    }
    GPPacket3020 packet;
    if (!SendRequestRecord(*this, packet)) {
        return false;
    }
    // Set only after a successful send, so a failed attempt can be repeated. Setting it earlier
    // would block the retry.
    m_request3020Sent = 1;
    return true;
}

bool GameNetClient::SendRequest3023() {
    GPPacket3023 packet;
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest3070(uint32_t stageId, uint8_t deckIndex, uint32_t value, uint8_t flag) {
    GPPacket3070 packet;
    const GPDateTime now = RequestLocalDateTime();
    // The extra value comes between the deck index and the date; apart from it the order is that
    // of 260 and 310.
    packet.Set(stageId, deckIndex, value, &now, flag);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest3406(uint32_t value, uint64_t raidId, uint32_t value2) {
    GPPacket3406 packet;
    const GPDateTime now = RequestLocalDateTime();
    // The date comes last here, after both values and the raid ID. The two 32-bit values stand on
    // either side of the 64-bit ID, and a swap of them would still compile.
    packet.Set(value, raidId, value2, &now);
    return SendRequestRecord(*this, packet);
}

bool GameNetClient::SendRequest3545() {
    GPPacket3545 packet;
    return SendRequestRecord(*this, packet);
}
