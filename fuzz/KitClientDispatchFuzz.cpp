// Feeds one received kit message of arbitrary bytes to a client that looks connected, with one direct peer
// (its own UDP socket, pair keys) and one relayed peer in a group, as from the server, from either peer, on
// the direct peer's socket or not, then runs one frame so queued entity messages are handled too. Nothing
// may read past the message or stop the program.
#include "fuzz/KitFuzzClient.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 1 << 16)
        return 0;
    KitFuzz::Client& client = KitFuzz::Client::Get();
    client.Canonicalise();
    client.Dispatch(data[0], data + 1, size - 1);
    client.Frame();
    return 0;
}
