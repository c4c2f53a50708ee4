#pragma once

#include "sdk/crash/FyxLocalObject.h"

#include <cstdint>
#include <string>

namespace userinfo {
struct SummaryInfo;
}

// One summary of use: a start (1), resume (2), day (3) or user change (4).
class FyxSummaryInfo : public FyxLocalObject {
public:
    const char* className() const override { return "FyxSummaryInfo"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void createQUIBModel(userinfo::SummaryInfo& record) const;

    int64_t startTime = 0;
    int32_t startType = 0;
    std::string qua;
    std::string proc;
};
