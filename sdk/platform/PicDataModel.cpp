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
    model.screenDir = KFExtension::longLongValueForKey(row, "screenDir", 0);
    model.hashValue = KFExtension::stringValueForKey(row, "hashValue", "", 2);
    model.picPath = ZELKITImgManger::PicturePath(KFExtension::stringValueForKey(row, "picName", "", 2));
    const size_t dot = model.picUrl.find_last_of('.');
    model.picType = dot == std::string::npos ? "" : model.picUrl.substr(dot + 1);
    return model;
}
