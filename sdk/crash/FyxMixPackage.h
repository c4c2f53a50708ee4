#pragma once

#include "sdk/crash/FyxPayloadProtocols.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Several payloads keyed by command number, as one payload: a map of int32 to bytes at tag 0.
class FyxMixPackage : public FyxPayloadObject,
                      public FyxObjTransToYnxBufferProtocol,
                      public FyxLocalObjInitWithQuibProtocol {
public:
    using MixMap = std::map<int32_t, std::shared_ptr<FyxPayloadObject>>;
    // Mix packages within mix packages read at most this deep; a deeper one is left unread (mixMap nil).
    static constexpr int kMaxNestedDepth = 4;

    void setDataToBuffer(analyticsplo::YnxWriter* stream) override;
    void createQUIBModle(std::map<int32_t, std::vector<char>>& map) const;
    void initLocalObjWithQuibBuffer(analyticsplo::YnxReader& reader) override;
    // The entries' bytes are read in place: they must outlive the call. Their readers spend from `budget`,
    // the reply's (none: unbounded).
    FyxMixPackage& initWithMXQUIBModel(const std::map<int32_t, analyticsplo::YnxByteView>& map,
                                       analyticsplo::YnxReadBudget* budget = nullptr);

    std::shared_ptr<MixMap> mixMap;
};
