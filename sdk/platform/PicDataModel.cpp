/*
 * Turns one picture row into a model, or into nothing when the row is not a JSON object. The type
 * is worked out from the picture URL, so the URL has to be read first; the path falls back to
 * empty text.
 */
#include "sdk/platform/PicDataModel.h"

#include "sdk/platform/KFExtension.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZELKITLogger.h"

#include <nlohmann/json.hpp>

std::optional<PicDataModel> PicDataModel::parserDataFromJSON(const nlohmann::json& row) {
    if (!row.is_object()) {
        ZKLOG(" pic dict is null, parserDataFromJSON return");
        return std::nullopt;
    }
    PicDataModel model;
    model.picUrl = KFExtension::stringValueForKey(row, "picUrl", "", 2);
    model.type = ZELKITImgManger::getPicType(model.picUrl);
    model.picPath = ZELKITImgManger::sharedImgManger().getPathForKey(row).value_or("");
    model.screenDir = KFExtension::longLongValueForKey(row, "screenDir", 0);
    model.hashValue = KFExtension::stringValueForKey(row, "hashValue", "", 2);
    return model;
}
