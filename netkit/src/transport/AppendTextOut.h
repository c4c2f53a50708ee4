#pragma once

#include <cstdint>

#include "netkit/ByteArray.h"
#include "netkit/Guid.h"
#include "netkit/KitString.h"

namespace Netkit {

// Text forms of received remote-call arguments, for the stubs' traces.
void AppendTextOut(StringW& out, bool value);
void AppendTextOut(StringW& out, int32_t value);
void AppendTextOut(StringW& out, int64_t value);
void AppendTextOut(StringW& out, double value);
void AppendTextOut(StringW& out, const ByteArray& value);
void AppendTextOut(StringW& out, const Guid& value);

} // namespace Netkit
