#pragma once

#include "sdk/crash/FyxCoder.h"

#include <cstdint>
#include <mutex>
#include <string>

// The record of one stored crash in the store's table: its md5 (the crash's hash), its file and marks.
class FyxCrashMetaData {
public:
    void encodeFields(FyxCoder::Archive& archive) const;
    bool decodeFields(const FyxCoder::Archive& archive);
    std::string encodeData() const;
    bool setEncodeData(const std::string& data);

    std::string md5;
    std::string file;
    int64_t time = 0;
    bool hasNew = false;
    bool uplaoded = false;
};
