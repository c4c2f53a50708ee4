#include "sdk/crash/FyxModuleStrategy.h"

void FyxModuleStrategy::encodeFields(FyxCoder::Archive& archive) const {
    FyxCoder::Put(archive, "moduleKey", moduleKey);
    FyxCoder::Put(archive, "uploadUrl", uploadUrl);
    FyxCoder::Put(archive, "needDetail", needDetail);
    FyxLocalObject::encodeFields(archive);
}

bool FyxModuleStrategy::decodeFields(const FyxCoder::Archive& archive) {
    return FyxCoder::Get(archive, "moduleKey", &moduleKey) &&
           FyxCoder::Get(archive, "uploadUrl", &uploadUrl) &&
           FyxCoder::Get(archive, "needDetail", &needDetail) && FyxLocalObject::decodeFields(archive);
}

bool FyxModuleStrategy::isEqual(const FyxModuleStrategy* other) const {
    if (other == this) {
        return true;
    }
    return other != nullptr && moduleKey == other->moduleKey && needDetail == other->needDetail &&
           !other->uploadUrl.empty() && other->uploadUrl == uploadUrl;
}
