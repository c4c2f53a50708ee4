#include "sdk/crash/FyxExpParts.h"

#include "sdk/serial/ExceptionUploadRecords.h"

using FyxCoder::Get;
using FyxCoder::Put;

void FyxExpAttachment::encodeFields(FyxCoder::Archive& archive) const {
    Put(archive, "type", type);
    Put(archive, "fileName", fileName);
    FyxCoder::PutBytes(archive, "data", data);
    FyxLocalObject::encodeFields(archive);
}

bool FyxExpAttachment::decodeFields(const FyxCoder::Archive& archive) {
    return Get(archive, "type", &type) && Get(archive, "fileName", &fileName) &&
           FyxCoder::GetBytes(archive, "data", &data) && FyxLocalObject::decodeFields(archive);
}

void FyxExpAttachment::createQUIBModel(exceptionupload::Attachment& record) const {
    record.type = type;
    if (!fileName.empty()) {
        record.fileName = fileName;
    }
    if (!data.empty()) {
        record.data.assign(data.begin(), data.end());
    }
}

void FyxMobileInfo::encodeFields(FyxCoder::Archive& archive) const {
    Put(archive, "symbol", symbol);
    Put(archive, "brand", brand);
    Put(archive, "model", model);
    Put(archive, "guid", guid);
    Put(archive, "cpuType", cpuType);
    Put(archive, "cpuName", cpuName);
    Put(archive, "osVer", osVer);
    Put(archive, "memSize", memSize);
    Put(archive, "diskSzie", diskSzie);
    Put(archive, "valueMap", valueMap);
    FyxLocalObject::encodeFields(archive);
}

bool FyxMobileInfo::decodeFields(const FyxCoder::Archive& archive) {
    return Get(archive, "symbol", &symbol) && Get(archive, "brand", &brand) &&
           Get(archive, "model", &model) && Get(archive, "guid", &guid) &&
           Get(archive, "cpuType", &cpuType) && Get(archive, "cpuName", &cpuName) &&
           Get(archive, "osVer", &osVer) && Get(archive, "memSize", &memSize) &&
           Get(archive, "diskSzie", &diskSzie) && Get(archive, "valueMap", &valueMap) &&
           FyxLocalObject::decodeFields(archive);
}

void FyxMobileInfo::createQUIBModel(exceptionupload::MobileDetail& record) const {
    auto copy = [](const std::string& from, std::string& to) {
        if (!from.empty()) {
            to = from;
        }
    };
    copy(symbol, record.symbol);
    copy(guid, record.guid);
    copy(brand, record.brand);
    copy(model, record.model);
    copy(osVer, record.osVer);
    record.diskSzie = diskSzie;
    record.memSize = memSize;
    copy(cpuType, record.cpuType);
    copy(cpuName, record.cpuName);
    for (const auto& [key, value] : valueMap) {
        record.valueMap[key] = value;
    }
}

void FyxContactInfo::encodeFields(FyxCoder::Archive& archive) const {
    Put(archive, "all", all);
    Put(archive, "tel", tel);
    Put(archive, "qua", qua);
    Put(archive, "email", email);
    Put(archive, "comment", comment);
    Put(archive, "other", other);
    FyxLocalObject::encodeFields(archive);
}

bool FyxContactInfo::decodeFields(const FyxCoder::Archive& archive) {
    return Get(archive, "all", &all) && Get(archive, "tel", &tel) && Get(archive, "qua", &qua) &&
           Get(archive, "email", &email) && Get(archive, "comment", &comment) &&
           Get(archive, "other", &other) && FyxLocalObject::decodeFields(archive);
}

void FyxContactInfo::createQUIBModel(exceptionupload::ContactInfo& record) const {
    const std::pair<const std::string*, std::string*> fields[] = {
        {&all, &record.all},     {&tel, &record.tel},         {&qua, &record.qua},
        {&email, &record.email}, {&comment, &record.comment}, {&other, &record.other},
    };
    for (const auto& [from, to] : fields) {
        if (!from->empty()) {
            *to = *from;
        }
    }
}

void FyxRunInfo::encodeFields(FyxCoder::Archive& archive) const {
    Put(archive, "battery", battery);
    Put(archive, "cpu", cpu);
    Put(archive, "freeMem", freeMem);
    Put(archive, "freeStorage", freeStorage);
    Put(archive, "freeSDCard", freeSDCard);
    FyxLocalObject::encodeFields(archive);
}

bool FyxRunInfo::decodeFields(const FyxCoder::Archive& archive) {
    return Get(archive, "battery", &battery) && Get(archive, "cpu", &cpu) &&
           Get(archive, "freeMem", &freeMem) && Get(archive, "freeStorage", &freeStorage) &&
           Get(archive, "freeSDCard", &freeSDCard) && FyxLocalObject::decodeFields(archive);
}

void FyxRunInfo::createQUIBModel(exceptionupload::RunInfo& record) const {
    record.battery = battery;
    record.cpu = cpu;
    record.freeMem = freeMem;
    record.freeStorage = freeStorage;
    record.freeSDCard = freeSDCard;
}

void FyxAppInfo::encodeFields(FyxCoder::Archive& archive) const {
    Put(archive, "processName", processName);
    Put(archive, "cpuArchVersion", cpuArchVersion);
    Put(archive, "processUUID", processUUID);
    Put(archive, "processBaseAddr", processBaseAddr);
    FyxLocalObject::encodeFields(archive);
}

bool FyxAppInfo::decodeFields(const FyxCoder::Archive& archive) {
    return Get(archive, "processName", &processName) && Get(archive, "cpuArchVersion", &cpuArchVersion) &&
           Get(archive, "processUUID", &processUUID) && Get(archive, "processBaseAddr", &processBaseAddr) &&
           FyxLocalObject::decodeFields(archive);
}

void FyxAppInfo::createQUIBModel(exceptionupload::AppInfo& record) const {
    const std::pair<const std::string*, std::string*> fields[] = {
        {&processName, &record.processName},
        {&cpuArchVersion, &record.cpuArchVersion},
        {&processUUID, &record.processUUID},
        {&processBaseAddr, &record.processBaseAddr},
    };
    for (const auto& [from, to] : fields) {
        if (!from->empty()) {
            *to = *from;
        }
    }
}
