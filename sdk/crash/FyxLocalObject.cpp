#include "sdk/crash/FyxLocalObject.h"

#include "platform/foundation/PropertyList.h"
#include "sdk/crash/FyxBundleUtil.h"
#include "sdk/crash/FyxLog.h"

void FyxLocalObject::encodeFields(FyxCoder::Archive& archive) const {
    FyxCoder::Put(archive, "md5", md5);
    FyxCoder::Put(archive, "time", time);
    FyxCoder::Put(archive, "dcount", dcount);
    FyxCoder::Put(archive, "encLen", encLen);
}

bool FyxLocalObject::decodeFields(const FyxCoder::Archive& archive) {
    return FyxCoder::Get(archive, "md5", &md5) && FyxCoder::Get(archive, "time", &time) &&
           FyxCoder::Get(archive, "dcount", &dcount) && FyxCoder::Get(archive, "encLen", &encLen);
}

std::string FyxLocalObject::encodeData() {
    FyxCoder::Archive archive = FyxCoder::Archive::MakeDictionary();
    FyxBundleUtil::encodeWithCoder(archive, *this);
    std::string data = Platform::PropertyList::Write(archive);
    encLen = static_cast<int64_t>(data.size());
    return data;
}

bool FyxLocalObject::setEncodeData(const std::string& data) {
    if (data.empty()) {
        FYX_LOG("FYX_WARN: data is nil, can not instance %s", className());
        return false;
    }
    std::string error;
    const std::optional<FyxCoder::Archive> archive = Platform::PropertyList::Parse(data, &error);
    bool decoded = false;
    if (!archive || !archive->IsDictionary()) {
        error = error.empty() ? "not a dictionary" : error;
    } else if (!FyxBundleUtil::initWithCoder(*archive, *this)) {
        error = "a value of the wrong type";
    } else {
        decoded = true;
    }
    encLen = static_cast<int64_t>(data.size());
    if (!decoded) {
        FYX_LOG("FYX_ERROR: got %s in FyxPersistObject setEncodeData for %s", error.c_str(), className());
    }
    return decoded;
}
