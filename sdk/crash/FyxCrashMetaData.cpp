#include "sdk/crash/FyxCrashMetaData.h"

#include "platform/foundation/PropertyList.h"
#include "sdk/crash/FyxBundleUtil.h"
#include "sdk/crash/FyxLog.h"

void FyxCrashMetaData::encodeFields(FyxCoder::Archive& archive) const {
    FyxCoder::Put(archive, "md5", md5);
    FyxCoder::Put(archive, "file", file);
    FyxCoder::Put(archive, "time", time);
    FyxCoder::Put(archive, "hasNew", hasNew);
    FyxCoder::Put(archive, "uplaoded", uplaoded);
}

bool FyxCrashMetaData::decodeFields(const FyxCoder::Archive& archive) {
    return FyxCoder::Get(archive, "md5", &md5) && FyxCoder::Get(archive, "file", &file) &&
           FyxCoder::Get(archive, "time", &time) && FyxCoder::Get(archive, "hasNew", &hasNew) &&
           FyxCoder::Get(archive, "uplaoded", &uplaoded);
}

std::string FyxCrashMetaData::encodeData() const {
    FyxCoder::Archive archive = FyxCoder::Archive::MakeDictionary();
    FyxBundleUtil::encodeWithCoder(archive, *this);
    return Platform::PropertyList::Write(archive);
}

bool FyxCrashMetaData::setEncodeData(const std::string& data) {
    if (data.empty()) {
        FYX_LOG("FYX_WARN: data is nil, can not instance %s", "FyxCrashMetaData");
        return false;
    }
    std::string error;
    const std::optional<FyxCoder::Archive> archive = Platform::PropertyList::Parse(data, &error);
    if (archive && archive->IsDictionary() && FyxBundleUtil::initWithCoder(*archive, *this)) {
        return true;
    }
    FYX_LOG("FYX_ERROR: got %s in FyxCrashMetaData setEncodeData for %s",
            error.empty() ? "a bad value" : error.c_str(), "FyxCrashMetaData");
    return false;
}
