#include "sdk/crash/FyxUserInfoPackage.h"

#include "sdk/crash/FyxLog.h"
#include "sdk/serial/UserInfoRecords.h"

#include <sstream>

void FyxUserInfoPackage::createQUIBModel(userinfo::UserInfoPackage& record) const {
    auto copy = [](const std::string& from, std::string& to) {
        if (!from.empty()) {
            to = from;
        }
    };
    copy(guid, record.guid);
    copy(proceName, record.proceName);
    copy(imei, record.imei);
    copy(mac, record.mac);
    for (const auto& [key, value] : valueMap) {
        std::string text;
        if (const auto* string = std::get_if<std::string>(&value)) {
            text = *string;
        } else if (const auto* integer = std::get_if<int64_t>(&value)) {
            text = std::to_string(*integer);
        } else {
            std::ostringstream number;
            number << std::get<double>(value);
            text = number.str();
        }
        record.valueMap[key].assign(text.begin(), text.end());
    }
    record.type = static_cast<int8_t>(type);
    if (summaryInfos) {
        for (const auto& summary : *summaryInfos) {
            userinfo::SummaryInfo entry;
            if (summary) {
                summary->createQUIBModel(entry);
            }
            record.summaryInfos.push_back(entry);
        }
    }
    copy(idfv, record.idfv);
    if (mobileDetail) {
        mobileDetail->createQUIBModel(record.mobileDetail);
    }
}

void FyxUserInfoPackage::setDataToBuffer(analyticsplo::YnxWriter* stream) {
    if (stream == nullptr) {
        FYX_LOG("FYX_ERROR: FyxUserInfoPackage setDataToBuffer meet nil jout");
        return;
    }
    userinfo::UserInfoPackage record;
    createQUIBModel(record);
    record.writeTo(*stream);
}
