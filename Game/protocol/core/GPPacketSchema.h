#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Game/protocol/core/GPPacketCatalogue.h"
#include "Game/protocol/core/GPPacketField.h"

// The packet schema at run time: the catalogue of every id and the field tables written so far, looked up
// by id in constant time. The received-packet view, the packet dump and the tests read it; the packet
// records read the same tables while compiling.
class GPPacketSchema {
public:
    static constexpr uint16_t kFirstID = 5;
    static constexpr uint16_t kLastID = 3560;

    // The catalogue entry of an id; null for an id the client does not know.
    static const GPPacketInfo* Find(uint16_t id);
    static std::span<const GPPacketInfo> GetCatalogue();

    // The fields listed for an id (empty for a header-only packet or one whose table is not written yet).
    static std::span<const GPPacketField> GetFields(uint16_t id);
    // Whether GetFields lists every field of the id.
    static bool HasCompleteFields(uint16_t id);
    static const GPPacketField* FindField(uint16_t id, std::string_view name);
    // The resend flag byte of a retained request; null when it has none.
    static const GPPacketField* FindResendFlag(uint16_t id);
};
