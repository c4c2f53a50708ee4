#pragma once

namespace TestSupport {

// Makes the kit's name lookup answer from this machine only: dotted IPv4 addresses as they are,
// "localhost" and this machine's own name as 127.0.0.1, anything else as unresolved. Tests never send a
// lookup to a name server.
void UseLoopbackResolver();

} // namespace TestSupport
