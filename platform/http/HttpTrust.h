#pragma once

#include <string>

namespace Platform {

// Sets the authorities an HTTPS transfer on the libcurl easy handle `easyHandle` trusts: the system's store,
// plus the certificates (PEM) of `extraCaFile` when one is named. Peer and host-name verification stay on
// either way; an unreadable extra file adds nothing and is logged.
void ApplyHttpTrust(void* easyHandle, const std::string& extraCaFile);

} // namespace Platform
