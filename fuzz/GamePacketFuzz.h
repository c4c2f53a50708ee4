#pragma once

// What the game-packet targets share: the answer ids of a range of the catalogue, and the packet an input
// makes under one of them (its first two bytes pick the id, the rest is the body) handed to the game's
// registered handlers from both connections, once as it is and once padded to the id's read extent.
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace GamePacketFuzz {

// The ids the servers answer with, from `first` up to but not including `end`.
inline std::vector<uint16_t> AnswerIDs(uint16_t first, uint32_t end) {
    std::vector<uint16_t> out;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (info.id >= first && info.id < end && (info.directions & GPDirection::Answer) != 0) {
            out.push_back(info.id);
        }
    }
    return out;
}

// The game's own handlers behind the parser's checks, as both connections would reach them.
inline void ReachHandlers(const uint8_t* packet, size_t length) {
    FuzzSupport::UseTemporaryAppFolders();
    static const bool ready = Game::GameManager::GetInstance().InitNetworkObjects();
    if (!ready) {
        return;
    }
    GCPacketParser& parser = GCPacketParser::GetInstance();
    parser.Dispatch(packet, length, GCPacketSource::GameServer);
    parser.Dispatch(packet, length, GCPacketSource::Chat);
}

// Builds the packet of the input under one of `ids` and hands it (then its padded form) to `use`.
inline void WithPackets(const uint8_t* data, size_t size, const std::vector<uint16_t>& ids,
                        const std::function<void(const uint8_t*, size_t)>& use) {
    if (size < 2 || ids.empty()) {
        return;
    }
    const uint16_t id = ids[(data[0] | data[1] << 8) % ids.size()];
    // A header that names the chosen id and agrees with the length, so that the inputs reach the field
    // reads; an allocation of exactly the packet's length.
    const size_t length = 6 + (size - 2 < 8186 ? size - 2 : 8186);
    std::unique_ptr<uint8_t[]> packet(new uint8_t[length]);
    packet[0] = static_cast<uint8_t>(length);
    packet[1] = static_cast<uint8_t>(length >> 8);
    packet[2] = static_cast<uint8_t>(id);
    packet[3] = static_cast<uint8_t>(id >> 8);
    packet[4] = 0;
    packet[5] = 0;
    std::memcpy(packet.get() + 6, data + 2, length - 6);
    use(packet.get(), length);
    // A short body again, padded with zeros to the id's read extent, so that every id is read.
    const GPPacketInfo* info = GPPacketSchema::Find(id);
    if (info != nullptr && length < info->size) {
        std::unique_ptr<uint8_t[]> padded(new uint8_t[info->size]());
        std::memcpy(padded.get(), packet.get(), length);
        padded[0] = static_cast<uint8_t>(info->size);
        padded[1] = static_cast<uint8_t>(info->size >> 8);
        use(padded.get(), info->size);
    }
}

} // namespace GamePacketFuzz
