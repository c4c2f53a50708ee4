#include "sdk/serial/YnxReadBudget.h"

#include "sdk/serial/YnxException.h"

#include <algorithm>

namespace analyticsplo {

YnxReadBudget::YnxReadBudget(uint64_t receivedBytes)
    : _allowed(std::clamp(std::min(receivedBytes, kMaxBytes) * kBytesPerInputByte, kMinBytes, kMaxBytes)) {}

void YnxReadBudget::spend(uint64_t bytes) {
    if (bytes > _allowed - _spent)
        ThrowYnxDecode("read budget spent: the reply builds more than %llu bytes",
                       static_cast<unsigned long long>(_allowed));
    _spent += bytes;
}

} // namespace analyticsplo
