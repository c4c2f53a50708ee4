#pragma once

#include <cstdint>
#include <string>

#include "netkit/ByteArray.h"
#include "netkit/KitString.h"

namespace Netkit {

// Trust on first use for servers that come with no expected key: the SHA-256 of the first public key a
// server shows is kept per host and port in an owner-only file, and every later key of that server must
// be the same. One line per server: host, port and the digest in hex, separated by spaces. The file is
// rewritten whole (temporary file, fsync, rename), so a power cut leaves the old list or the new one.
class CServerKeyPins {
public:
    enum Result {
        // The key is the one kept for the server.
        Result_Matches,
        // No key was kept for the server; this one is now.
        Result_Pinned,
        // The server shows another key than the one kept for it.
        Result_Changed,
        // The file cannot be read or written, or the host cannot be recorded: nothing can be checked.
        Result_Unusable,
    };

    // Checks the key against the file and pins it when the server has none. `explanation` receives a
    // sentence naming the server (and the file) for every result but Result_Matches.
    static Result Check(const std::string& file, const StringW& host, uint16_t port, const ByteArray& key,
                        std::string& explanation);
    // Keeps the key for the server whatever was kept before: for a key the client was told to expect.
    // Result_Pinned when the file changed, Result_Matches when it already held the key.
    static Result Replace(const std::string& file, const StringW& host, uint16_t port, const ByteArray& key,
                          std::string& explanation);

private:
    static Result Keep(const std::string& file, const StringW& host, uint16_t port, const ByteArray& key,
                       bool replace, std::string& explanation);
};

} // namespace Netkit
