#pragma once

#include "sdk/platform/PicDataModel.h"
#include "sdk/platform/ZKRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

// One stored notice, from its MESSAGEINFO row (with its pictures for a picture notice).
class PushMessageDataModel {
public:
    // Nothing for a row that is not a dictionary, or a picture notice without usable pictures.
    static std::optional<PushMessageDataModel> parserDataFromJSON(const nlohmann::json& row);
    // The pictures are all stored, match their hashes and fit the supported orientations.
    static bool screenCompare(const nlohmann::json& rows);
    static std::string getCString(const std::optional<std::string>& text) { return text.value_or(""); }
    // The last path component before its first ".".
    static std::string getHashValue(const std::string& path);
    NoticeInfo toNoticeInfo() const;

    void setNoticeType(int type) { noticeType = type == 0 ? 0 : 1; }

    std::optional<std::string> msgID;
    std::optional<std::string> openID;
    std::optional<std::string> msgTitle;
    std::optional<std::string> msgContent;
    std::optional<std::string> msgUrl;
    int32_t noticeType = 1;
    int64_t showStyle = 0;
    int64_t showTime = 0;
    std::optional<std::string> messageScene;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
    int32_t contentType = 0;
    std::optional<std::string> contentUrl;
    std::vector<PicDataModel> picArray;
};
