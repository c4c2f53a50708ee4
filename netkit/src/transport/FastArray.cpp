#include "netkit/FastArray.h"

namespace Netkit {

void ThrowMemoryAllocationFailure() {
    throw Exception(L"Memory allocation failure!");
}

} // namespace Netkit
