#include "netkit/KitAssert.h"

#include <cstdio>
#include <cstdlib>

namespace Netkit {

void AssertFailed(const char* source, const char* function, const char* expression) {
    std::fprintf(stderr, "Netkit assertion failed in %s, %s(): %s\n", source, function, expression);
    std::fflush(stderr);
    std::abort();
}

} // namespace Netkit
