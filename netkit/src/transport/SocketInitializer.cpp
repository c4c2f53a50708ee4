#include "SocketInitializer.h"

#include "Singleton.h"

namespace Netkit {

void SocketInitializer::Ensure() {
    CSingleton<SocketInitializer>::GetSharedPtr();
}

} // namespace Netkit
