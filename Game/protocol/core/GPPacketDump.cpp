/*
 * Turns raw packet bytes into one line of text, using the packet id to find the record name and
 * the fields whose bytes are masked.
 */
#include "Game/protocol/core/GPPacketDump.h"

#include <cstdio>

#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPWire.h"

namespace {

bool IsSecretByte(std::span<const GPPacketField> fields, size_t at) {
    for (const GPPacketField& field : fields) {
        if (field.IsSecret() && at >= field.offset && at < field.End()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string GPPacketDump::Format(const void* data, size_t length, size_t maxBytes) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr) {
        return "packet (null)";
    }
    // The id occupies bytes 2 and 3, so a shorter buffer is looked up as id 0 instead of being
    // read past its end.
    uint16_t id = length >= 4 ? GPWire::LoadU16(bytes + 2) : 0;
    const GPPacketInfo* info = GPPacketSchema::Find(id);
    std::span<const GPPacketField> fields = GPPacketSchema::GetFields(id);

    char head[96];
    std::snprintf(head, sizeof(head), "packet %u (%s) %zu bytes:", static_cast<unsigned>(id),
                  info ? info->record : "unknown", length);
    std::string out = head;
    size_t shown = length < maxBytes ? length : maxBytes;
    // Three characters for each byte shown, plus four for the closing " ...".
    out.reserve(out.size() + shown * 3 + 4);
    for (size_t i = 0; i < shown; ++i) {
        if (IsSecretByte(fields, i)) {
            out += " **";
        } else {
            // Room for a space, two hex digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof(hex), " %02x", bytes[i]);
            out += hex;
        }
    }
    if (shown < length) {
        out += " ...";
    }
    return out;
}
