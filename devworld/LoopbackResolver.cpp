#include "devworld/LoopbackResolver.h"

#include "transport/SocketUtil.h"

#include <arpa/inet.h>
#include <cstring>
#include <unistd.h>

namespace TestSupport {
namespace {

Netkit::StringA ResolveOnThisMachine(const char* hostName) {
    in_addr address{};
    if (inet_pton(AF_INET, hostName, &address) == 1)
        return Netkit::StringA(hostName);
    char ownName[256] = {};
    gethostname(ownName, sizeof ownName - 1);
    if (std::strcmp(hostName, "localhost") == 0 || std::strcmp(hostName, ownName) == 0)
        return Netkit::StringA("127.0.0.1");
    return Netkit::StringA();
}

} // namespace

void UseLoopbackResolver() {
    Netkit::SetHostNameResolver(&ResolveOnThisMachine);
}

} // namespace TestSupport
