#pragma once

#include <cstdint>

#include "netkit/ByteArray.h"
#include "netkit/FastArray.h"
#include "netkit/Guid.h"
#include "netkit/KitString.h"

namespace Netkit {

// What the application passes to Connect.
class CNetConnectionParam {
public:
    CNetConnectionParam();

    // Host name or dotted IPv4 address; empty means "localhost".
    StringW m_serverAddress;
    uint16_t m_serverPort;
    CFastArray<int, true, int64_t> m_localUdpPortPool;
    // Must equal the server's protocol version.
    Guid m_protocolVersion;
    // Handed to the server with the connection request.
    ByteArray m_userData;
    bool m_slowUdpTimers;
    // Below 1 means the configuration default.
    int64_t m_sendStepIntervalMs;
    // No key exchange, no encryption, no compression, and fixed-length TCP frames.
    bool m_plainPacketMode;
    // When not empty, the server's public key (its DER bytes) or the 32-byte SHA-256 of them: a server
    // that sends another key fails the attempt before any session key is made.
    ByteArray m_expectedServerPublicKey;
    // The owner-only list where the first key seen from each server (host and port) is kept. When no key
    // is expected, later keys are checked against it and a changed key fails the attempt; when one is,
    // the key that matched it replaces the kept one. Empty: nothing is kept, and with no expected key any
    // key is taken.
    StringA m_serverKeyPinFile;
};

} // namespace Netkit
