#pragma once

#include "sdk/crash/FyxLocalObject.h"

#include <cstdint>
#include <string>

// One entry of the common strategy's module table; key 3 is the crash module.
class FyxModuleStrategy : public FyxLocalObject {
public:
    const char* className() const override { return "FyxModuleStrategy"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    bool isEqual(const FyxModuleStrategy* other) const;

    int32_t moduleKey = 0;
    // Empty: unset.
    std::string uploadUrl;
    bool needDetail = false;
};
