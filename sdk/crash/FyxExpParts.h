#pragma once

// The parts of a crash upload object; small records that only travel inside FyxExpObj.

#include "sdk/crash/FyxLocalObject.h"

#include <map>
#include <string>

namespace exceptionupload {
struct Attachment;
struct MobileDetail;
struct ContactInfo;
struct RunInfo;
struct AppInfo;
} // namespace exceptionupload

class FyxExpAttachment : public FyxLocalObject {
public:
    const char* className() const override { return "FyxExpAttachment"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void createQUIBModel(exceptionupload::Attachment& record) const;

    int8_t type = 0;
    std::string fileName;
    std::string data;
};

class FyxMobileInfo : public FyxLocalObject {
public:
    const char* className() const override { return "FyxMobileInfo"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void createQUIBModel(exceptionupload::MobileDetail& record) const;

    std::string symbol;
    std::string brand;
    std::string model;
    std::string guid;
    std::string cpuType;
    std::string cpuName;
    std::string osVer;
    int64_t memSize = 0;
    int64_t diskSzie = 0;
    std::map<std::string, std::string> valueMap;
};

class FyxContactInfo : public FyxLocalObject {
public:
    const char* className() const override { return "FyxContactInfo"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void createQUIBModel(exceptionupload::ContactInfo& record) const;

    std::string all;
    std::string tel;
    std::string qua;
    std::string email;
    std::string comment;
    std::string other;
};

class FyxRunInfo : public FyxLocalObject {
public:
    const char* className() const override { return "FyxRunInfo"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void createQUIBModel(exceptionupload::RunInfo& record) const;

    float battery = 0.0f;
    float cpu = 0.0f;
    int64_t freeMem = 0;
    int64_t freeStorage = 0;
    int64_t freeSDCard = 0;
};

class FyxAppInfo : public FyxLocalObject {
public:
    const char* className() const override { return "FyxAppInfo"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void createQUIBModel(exceptionupload::AppInfo& record) const;

    std::string processName;
    std::string cpuArchVersion;
    std::string processUUID;
    std::string processBaseAddr;
};
