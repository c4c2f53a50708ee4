// The packets below id 2000 that the servers send (login, account, stage, battle, guild, arena and siege
// answers and notices): arbitrary bodies under each such id, read by the received-packet view and handed to
// the game's registered handlers from both connections.
#include "Game/protocol/core/GPPacketView.h"
#include "fuzz/GamePacketFuzz.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ServerPacketFuzzTarget {

volatile uint64_t g_serverPacketSink;

void ReadView(const uint8_t* packet, size_t length) {
    GPPacketView view(packet, length);
    if (!view.IsValid()) {
        return;
    }
    for (const GPPacketField& field : view.GetFields()) {
        g_serverPacketSink = g_serverPacketSink + static_cast<uint64_t>(view.ReadInteger(field)) +
                             view.ReadText(field).size() + view.ReadBytes(field).size();
    }
}

} // namespace ServerPacketFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ServerPacketFuzzTarget;
    static const std::vector<uint16_t> ids = GamePacketFuzz::AnswerIDs(0, 2000);
    GamePacketFuzz::WithPackets(data, size, ids, [](const uint8_t* packet, size_t length) {
        ReadView(packet, length);
        GamePacketFuzz::ReachHandlers(packet, length);
    });
    return 0;
}
