#pragma once

#include <cstdint>

#include "netkit/KitString.h"

namespace Netkit {

// IPv4 name lookup: the first address of the name as dotted text, empty when the name does not resolve.
StringA ResolveHostNameToIPText(const char* hostName);

// Replaces the system's name lookup for the whole process (null restores it). Tests install one that
// answers from this machine only, so no lookup ever leaves it.
using HostNameResolver = StringA (*)(const char* hostName);
void SetHostNameResolver(HostNameResolver resolver);
// The same for this machine's own name; empty when the name cannot be read or resolved.
StringW LookupLocalIPText();

// Binds to the dotted address (null = any address) and port; 0 or the platform's error number.
int BindSocket(int descriptor, const char* addressText, uint16_t port);
int BindSocket(int descriptor, uint32_t binaryAddress, uint16_t port);

// Warns on the console when closing the socket would wait for unsent data.
void CheckCloseSocketLinger(int descriptor);

} // namespace Netkit
