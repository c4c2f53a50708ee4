#pragma once

#include "sdk/crash/FyxCoder.h"

#include <cstdint>
#include <string>

// The base of every object the crash-report SDK stores or receives: archived by field name.
class FyxLocalObject {
public:
    virtual ~FyxLocalObject() = default;
    virtual const char* className() const { return "FyxLocalObject"; }

    // Own fields, then the base's.
    virtual void encodeFields(FyxCoder::Archive& archive) const;
    virtual bool decodeFields(const FyxCoder::Archive& archive);

    // The archive's bytes; `encLen` becomes their length.
    std::string encodeData();
    // Empty data or data that cannot be decoded: false with a log line. `encLen` becomes the data's length.
    bool setEncodeData(const std::string& data);

    int64_t md5 = 0;
    int64_t time = 0;
    int32_t dcount = 0;
    int64_t encLen = 0;
};
