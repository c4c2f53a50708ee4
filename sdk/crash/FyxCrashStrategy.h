#pragma once

#include "sdk/crash/FyxLocalObject.h"
#include "sdk/crash/FyxPayloadProtocols.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The crash strategy: the server's merge switch for repeated crashes and its assertion settings.
class FyxCrashStrategy : public FyxLocalObject,
                         public FyxPayloadObject,
                         public FyxLocalObjInitWithQuibProtocol {
public:
    const char* className() const override { return "FyxCrashStrategy"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void initLocalObjWithQuibBuffer(analyticsplo::YnxReader& reader) override;
    bool isEqual(const FyxCrashStrategy* other) const;

    bool isMerge = false;
    // Null: unset. Never taken from a reply.
    std::shared_ptr<std::map<std::string, std::string>> valueMap;
    bool useAssert = false;
    int32_t assertUploadTime = 0;
    int32_t assertUploadCount = 0;
};
