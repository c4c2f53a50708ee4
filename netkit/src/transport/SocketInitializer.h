#pragma once

namespace Netkit {

// Platform socket set-up, made before the first descriptor; Linux needs none.
class SocketInitializer {
public:
    SocketInitializer() {}
    ~SocketInitializer() {}
    // Makes sure the process-wide instance exists.
    static void Ensure();
};

} // namespace Netkit
