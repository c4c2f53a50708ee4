/*
 * Answers the game client's requests with ready-made packets. Answer takes the mutex, reads the
 * request's id and picks a builder; an id without a case goes to SoundAnswerId, which searches the
 * wait tables for an answer id to send as an empty record. The builders fill fields by name
 * through PacketWriter and take heroes and the enemy from Ids(). Guest count, battle serial, gold
 * and experience last between requests, so a snapshot sent after a stage clear carries the raised
 * totals.
 */
#include "devworld/RoadServer.h"

#include <algorithm>

#include "Game/data/rules/GPGameUtil.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "devworld/ContentPack.h"
#include "devworld/PacketWriter.h"

namespace DevWorld {

namespace {

// Bytes per hero in the packed Heroes field: the last value written, the level cap, takes 2 bytes
// at offset 27 and so ends at 29.
constexpr size_t kRoadHeroEntrySize = 29;
// Three 4-byte values fill bytes 0 to 11 of the wave, so the enemy's record starts at 12. Its own
// offsets count from there: the float at 31 lands at byte 43 of Waves.
constexpr size_t kRoadWaveUnitOffset = 12;
constexpr int kRoadDeckCount = 6;
constexpr int kRoadDeckSlots = 5;
// Not counted down between stages: the snapshot sends 50 and each stage start sends 49.
constexpr int16_t kRoadStamina = 50;
constexpr uint32_t kRoadRuby = 100;
// Gold and experience per wave are read by both StageStart and StageClear, so the amounts
// announced and the amounts credited stay equal.
constexpr uint32_t kRoadWaveGold = 50;
constexpr uint32_t kRoadWaveExp = 10;

uint16_t RoadId(const RoadServer::Bytes& packet) {
    // The id is little-endian in bytes 2 and 3: AC 0D reads as 3500. A packet under 6 bytes gives
    // 0, which matches no case in Answer.
    return packet.size() >= 6 ? static_cast<uint16_t>(packet[2] | (packet[3] << 8)) : 0;
}

uint32_t RoadU32(const RoadServer::Bytes& packet, size_t offset) {
    // A value that would run past the end reads as 0, so a short request still gets an answer. At
    // offset 6 the packet needs 10 bytes or more.
    if (packet.size() < offset + 4) {
        return 0;
    }
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(packet[offset]) | (static_cast<uint32_t>(packet[offset + 1]) << 8) |
           (static_cast<uint32_t>(packet[offset + 2]) << 16) |
           (static_cast<uint32_t>(packet[offset + 3]) << 24);
}

uint8_t RoadU8(const RoadServer::Bytes& packet, size_t offset) {
    return packet.size() > offset ? packet[offset] : 0;
}

} // namespace

// Delegates, so that the default server builds the wait tables too.
RoadServer::RoadServer() : RoadServer(Config()) {}

RoadServer::RoadServer(const Config& config) : m_config(config) {
    // The wait tables are built once, before the server's thread reads them.
    GPGameUtil::GetInstance();
}

uint16_t RoadServer::SoundAnswerId(uint16_t requestId) {
    // The tables read a packet's header; a bare header of the id is enough.
    auto marked = [](uint16_t id, uint8_t (*table)(const GPPacketBase*)) {
        // Uses the layout RoadId reads, low id byte first: id 260 gives 04 01 at bytes 2 and 3.
        // The alignment is there because the table functions read this array through a
        // GPPacketBase pointer.
        alignas(8) uint8_t header[GPPacketBase::kHeaderSize] = {
            GPPacketBase::kHeaderSize,     0, static_cast<uint8_t>(id & 0xFF),
            static_cast<uint8_t>(id >> 8), 0, 0};
        return table(reinterpret_cast<const GPPacketBase*>(header)) != 0;
    };
    if (!marked(requestId, &GPGameUtil::IsPendingRequestPacket)) {
        return 0;
    }
    // Takes the nearest answer id at most 10 above the request: for 100 it tries 101 to 110 in
    // order. The counter is 32 bits wide so that the loop also ends near 65535, where a 16-bit one
    // would wrap and stay below the bound.
    for (uint32_t id = requestId + 1u; id <= requestId + 10u; ++id) {
        if (marked(static_cast<uint16_t>(id), &GPGameUtil::IsPendingAnswerPacket)) {
            return static_cast<uint16_t>(id);
        }
    }
    return 0;
}

std::vector<RoadServer::Bytes> RoadServer::Answer(const Bytes& request) {
    // Held for the whole answer, since the builders read and change the counters without locking.
    // SoundAnswerId uses no member and needs no lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (RoadId(request)) {
    case 5:
        return {VersionInfo()};
    case 3500:
        return {PacketWriter(3501).Set("AccountValue", kAccountSerial).Get()};
    case 3503:
        return {PacketWriter(3504).Set("AccountValue", kAccountSerial).Get()};
    case 11:
        return {GuestAccount()};
    case 20:
        return {AuthLogin()};
    // Needs its own case: the answer 200 lies 150 above the request, outside the 10 ids
    // SoundAnswerId tries.
    case 50:
        return EnterGameServer();
    case 260:
        return {StageStart(request)};
    case 290:
        return {StageClear(request)};
    case 2050:
        // No quests.
        return {PacketWriter(2051).Set("Count", 0).Get()};
    case 2503:
        // No new mail: the notice names no user.
        return {PacketWriter(2504).Set("AccountValue", 0).Get()};
    case 2830:
        return {Balance()};
    default:
        break;
    }
    const uint16_t answer = SoundAnswerId(RoadId(request));
    if (answer == 0) {
        return {};
    }
    return {PacketWriter(answer).Get()};
}

RoadServer::Bytes RoadServer::VersionInfo() const {
    // No app version is too old: both limits 0.
    return PacketWriter(6)
        .Set("ClientValue1", 0)
        .Set("ClientValue2", 0)
        .Set("SettingValue1", static_cast<uint32_t>(m_config.fullVersion))
        .Set("SettingValue2", static_cast<uint32_t>(m_config.newestVersion))
        .Set("SettingValue3", static_cast<uint32_t>(m_config.masterDataVersion))
        .Get();
}

RoadServer::Bytes RoadServer::GuestAccount() {
    // Raised first, so the first guest is devworld-guest-1. The count starts again with each new
    // RoadServer.
    ++m_guests;
    return PacketWriter(12)
        .SetText("GuestID", "devworld-guest-" + std::to_string(m_guests))
        .SetText("GuestLogin", "devworld")
        .Get();
}

// Takes nothing from the request, so each login gets the same account and player name, whichever
// guest sends it.
RoadServer::Bytes RoadServer::AuthLogin() const {
    return PacketWriter(21)
        .Set("Result", 0)
        .Set("AccountValue", kAccountSerial)
        .PutText("Name", 0, kPlayerName, 31)
        .Set("ClientValue1", 0)
        .Set("ClientValue2", 0)
        .Get();
}

std::vector<RoadServer::Bytes> RoadServer::EnterGameServer() const {
    // The answer, then the whole account: snapshot, heroes with their decks, items (none), costumes (none).
    return {PacketWriter(200).Get(), AccountSnapshot(), HeroesAndDecks(),
            PacketWriter(90).Set("Count", 0).Get(), PacketWriter(3151).Set("Count", 0).Get()};
}

RoadServer::Bytes RoadServer::AccountSnapshot() const {
    PacketWriter snapshot(81);
    // Level stays 1 however much experience is added, and StageClear reports the same 1; a change
    // here must be made there too.
    snapshot.Set("UserIndex", kUserIndex)
        .Set("AccountValue", kUserIndex)
        .Set("Level", 1)
        .Set("Exp", m_exp)
        .Set("Ruby", kRoadRuby)
        .Set("Gold", m_gold)
        .Set("Stamina", kRoadStamina)
        .Set("TowerStamina", 10)
        .Set("ArenaStamina", 10)
        .Set("DeckIndex", 0)
        .Set("BattleSpeed", 1)
        // The balance is known: the enter answer asks for none.
        .Set("BalanceCheckValue", 1);
    // Every tutorial step done: the road plays without the tutorial.
    for (uint32_t i = 0; i < 100; ++i) {
        snapshot.Put("TutorialFlags", i, 1, 1);
    }
    return snapshot.Get();
}

RoadServer::Bytes RoadServer::HeroesAndDecks() const {
    const WorldIds& ids = Ids();
    PacketWriter heroes(3442);
    // Capped at the 5 slots filled below, so each hero sent also stands in the deck. With no
    // templates the count is 0, the representative UID is 0 and the loop writes nothing.
    const uint32_t count = static_cast<uint32_t>(std::min<size_t>(ids.heroTemplates.size(), kRoadDeckSlots));
    heroes.Set("OwnerUserIndex", kUserIndex)
        .Set("RepresentativeHeroUID", count > 0 ? kFirstHeroUid : 0)
        .Set("HeroEntryCount", count);
    for (uint32_t i = 0; i < count; ++i) {
        // The third hero (i = 2) starts at byte 58: UID 500003 at 58, its template at 66, its
        // level at 71 and its level cap at 85. Its deck slot is the 8 bytes from 16.
        const uint32_t entry = i * kRoadHeroEntrySize;
        heroes.Put("Heroes", entry + 0, kFirstHeroUid + i, 8)
            .Put("Heroes", entry + 8, static_cast<uint32_t>(ids.heroTemplates[i]), 4)
            .Put("Heroes", entry + 12, 1, 1)   // owned
            .Put("Heroes", entry + 13, 1, 2)   // level
            .Put("Heroes", entry + 27, 30, 2); // level cap
        // Deck 0, slots 1.. in order.
        heroes.Put("DeckSlotHeroUIDs", 8 * i, kFirstHeroUid + i, 8);
    }
    // All six decks get a formation, though heroes are placed in deck 0 only.
    for (int deck = 0; deck < kRoadDeckCount; ++deck) {
        heroes.Put("DeckFormations", static_cast<uint32_t>(deck), 1, 1);
    }
    // Four 2-byte levels, at offsets 0, 2, 4 and 6.
    for (uint32_t level = 0; level < 4; ++level) {
        heroes.Put("FormationLevels", 2 * level, 1, 2);
    }
    return heroes.Get();
}

// The stage id is only echoed: whichever stage is asked for, the wave holds the same single enemy.
RoadServer::Bytes RoadServer::StageStart(const Bytes& request) {
    // Raised before use, so the first battle is 1 and a repeated start of the same stage still
    // gets a new value.
    ++m_battleSerial;
    const uint32_t stage = RoadU32(request, 6);
    PacketWriter start(261);
    start.Set("StageID", stage)
        .Set("WaveCount", 1)
        .Set("DeckIndex", RoadU8(request, 10))
        .Set("StartValue1", 0)
        .Set("StartValue2", 0) // the boss drops coins
        .Set("StartValue3", 1) // the boss stands in slot 1
        .Set("Stamina", kRoadStamina - 1)
        .Set("StaminaChargeSeconds", 0)
        .Set("BattleValue", m_battleSerial);
    // One wave of one enemy.
    start.Put("Waves", 0, kRoadWaveExp, 4)
        .Put("Waves", 4, kRoadWaveGold, 4)
        .Put("Waves", 8, 1, 4)
        .Put("Waves", kRoadWaveUnitOffset + 0, static_cast<uint32_t>(Ids().enemyTemplate), 4)
        .Put("Waves", kRoadWaveUnitOffset + 5, 1, 2)
        .PutFloat("Waves", kRoadWaveUnitOffset + 31, 1.0f)
        .Put("Waves", kRoadWaveUnitOffset + 35, 1, 1)
        .Put("Waves", kRoadWaveUnitOffset + 36, 1, 1);
    return start.Get();
}

// Raises the totals before the packet is built, so Gold and Exp are the new sums while ResultValue
// is the gain alone. From the initial 1000 gold, the first clear reports 1050 gold and 10
// experience, the second 1100 and 20.
RoadServer::Bytes RoadServer::StageClear(const Bytes& request) {
    m_gold += kRoadWaveGold;
    m_exp += kRoadWaveExp;
    return PacketWriter(300)
        .Set("StageID", RoadU32(request, 6))
        .Set("ResultValue", kRoadWaveGold)
        .Set("Gold", m_gold)
        .Set("Level", 1)
        .Set("Exp", m_exp)
        .Set("ClearStars", 3)
        .Set("ClearTime", 1)
        .SetFloat("ResultFloat", 1.0f)
        .Get();
}

// Sends the same constant as the snapshot; no request changes the ruby amount, so the two agree.
RoadServer::Bytes RoadServer::Balance() const {
    return PacketWriter(2831).Set("Ruby", kRoadRuby).Get();
}

} // namespace DevWorld
