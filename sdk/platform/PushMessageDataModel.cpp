/*
 * Turns a message row into a notice model and the model into the record handed to callers. Parsing
 * copies the fields and, for content type 1, looks up the picture rows by message id, has
 * screenCompare judge them as a group and only then builds the picture models. A picture notice
 * therefore comes out with at least one picture or not at all.
 */
#include "sdk/platform/PushMessageDataModel.h"

#include "platform/foundation/ClampedInteger.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKCommonMethods.h"

#include <nlohmann/json.hpp>

namespace {

// Keeps a missing or null value apart from empty text: the first gives no value, the second an
// empty string.
std::optional<std::string> NoticeText(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return std::nullopt;
    }
    return KFExtension::stringValueForKey(row, key, "", 2);
}

} // namespace

std::optional<PushMessageDataModel> PushMessageDataModel::parserDataFromJSON(const nlohmann::json& row) {
    if (!row.is_object()) {
        ZKLOG(" PushMessageDataModel json error!!!");
        return std::nullopt;
    }
    PushMessageDataModel model;
    model.msgID = NoticeText(row, "messageId");
    model.openID = NoticeText(row, "openId");
    model.msgTitle = NoticeText(row, "messageTitle");
    model.msgContent = NoticeText(row, "messageContent");
    model.msgUrl = NoticeText(row, "messageUrl");
    // Goes through the setter, which keeps 0 and turns any other number into 1, so a stored 5
    // becomes 1.
    model.setNoticeType(KFExtension::intValueForKey(row, "noticeType", 0));
    model.showStyle = KFExtension::longLongValueForKey(row, "showStyle", 0);
    model.showTime = KFExtension::longLongValueForKey(row, "showTime", 0);
    model.messageScene = NoticeText(row, "scene");
    model.startTime = NoticeText(row, "beginTime");
    model.endTime = NoticeText(row, "endTime");
    model.contentType = KFExtension::intValueForKey(row, "contentType", 0);
    model.contentUrl = NoticeText(row, "contentUrl");
    // Only type 1 needs pictures; other notices return here without touching the picture table.
    if (model.contentType != 1) {
        return model;
    }
    const nlohmann::json rows = PicDBHelper::shareInstance()->query(
        "", {{"messageId", nlohmann::json::array({model.msgID.value_or("")})}}, nullptr);
    if (screenCompare(rows)) {
        for (const auto& pictureRow : rows) {
            if (auto picture = PicDataModel::parserDataFromJSON(pictureRow)) {
                model.picArray.push_back(*picture);
            }
        }
    }
    // Reached with an empty list when the group was rejected as well as when no row could be
    // parsed.
    if (model.picArray.empty()) {
        return std::nullopt;
    }
    return model;
}

bool PushMessageDataModel::screenCompare(const nlohmann::json& rows) {
    if (!rows.is_array() || rows.empty()) {
        return false;
    }
    bool portrait = false;
    bool landscape = false;
    bool mismatch = false;
    for (const auto& row : rows) {
        // One picture that is not stored rejects the whole group at once. A hash mismatch is only
        // remembered, so that later mismatches are logged too before the group is rejected.
        if (KFExtension::stringValueForKey(row, "picStatus", "", 2) != "success") {
            return false;
        }
        const int64_t dir = KFExtension::longLongValueForKey(row, "screenDir", 0);
        portrait = portrait || dir == 1;
        landscape = landscape || dir == 2;
        if (KFExtension::stringValueForKey(row, "hashValue", "", 2) !=
            KFExtension::stringValueForKey(row, "localHashValue", "", 2)) {
            ZKLOG(" different hashValue");
            mismatch = true;
        }
    }
    if (mismatch || (!portrait && !landscape)) {
        return false;
    }
    // Screen direction 2 needs a landscape picture, 1 a portrait one and 0 both. Rows with
    // screenDir 1 and 2 together pass in all three cases; a lone screenDir 1 passes only for
    // direction 1. Extra orientations do no harm.
    switch (ZKCommonMethods::getScreenDir()) {
    case 2:
        return landscape;
    case 1:
        return portrait;
    case 0:
        return portrait && landscape;
    default:
        return false;
    }
}

std::string PushMessageDataModel::getHashValue(const std::string& path) {
    if (path.empty()) {
        ZKLOG(" picPath is null");
        return "";
    }
    // "/a/b/abc.def.png" gives "abc", and a name without a dot is returned whole. A path ending in
    // "/" has no name and gives empty text.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        ZKLOG(" picName is null");
        return "";
    }
    return name.substr(0, name.find('.'));
}

NoticeInfo PushMessageDataModel::toNoticeInfo() const {
    // Missing texts become empty strings here, so the record no longer tells a missing field from
    // an empty one.
    NoticeInfo info;
    info.msg_id = getCString(msgID);
    info.open_id = getCString(openID);
    info.msg_url = getCString(msgUrl);
    info.msg_type = noticeType;
    info.msg_scene = getCString(messageScene);
    info.start_time = getCString(startTime);
    info.end_time = getCString(endTime);
    info.content_type = contentType;
    info.content_url = getCString(contentUrl);
    for (const PicDataModel& picture : picArray) {
        info.picArray.push_back(
            {Platform::ClampedInteger<int32_t>(picture.screenDir), picture.picPath, picture.hashValue});
    }
    info.msg_title = getCString(msgTitle);
    info.msg_content = getCString(msgContent);
    return info;
}
