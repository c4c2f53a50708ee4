#pragma once

#include "sdk/crash/FyxPayloadProtocols.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fyx {
struct ResponsePackage;
}
namespace analyticsplo {
class YnxReadBudget;
}

// One reply, its payload decoded by the object registered for its command.
class FyxResponsePackage {
public:
    // Never null; may throw the payload reader's exceptions. The payload's readers spend from `budget`, made
    // for the bytes the reply came in (none: unbounded beyond the payload's own length).
    static std::shared_ptr<FyxResponsePackage>
    initWithQUIBModel(const fyx::ResponsePackage& record, analyticsplo::YnxReadBudget* budget = nullptr);

    int8_t result = 0;
    int32_t cmd = 0;
    std::shared_ptr<FyxPayloadObject> sBuffer;
    std::string gateWayIp;
    int8_t encryType = 0;
    int8_t zipType = 0;
    int64_t serverTime = 0;
};
