#pragma once

#include <cstddef>
#include <string>

// A printable dump of a packet for logs and diagnostics: id, record, length and the bytes in hex, with every
// byte of a secret field of the schema shown as "**". Only the first maxBytes bytes are written.
class GPPacketDump {
public:
    static std::string Format(const void* data, size_t length, size_t maxBytes = 64);
};
