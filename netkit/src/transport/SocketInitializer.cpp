/*
 * Ensure ignores the returned pointer; it matters only for first-use construction.
 */
#include "transport/SocketInitializer.h"

#include "transport/Singleton.h"

namespace Netkit {

void SocketInitializer::Ensure() {
    CSingleton<SocketInitializer>::GetSharedPtr();
}

} // namespace Netkit
