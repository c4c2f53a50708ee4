#include "sdk/payment/PayResovles.h"

#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/RZEncryptorAES.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

std::string PayText(const nlohmann::json& reply, const char* key) {
    if (!reply.contains(key)) {
        return std::string();
    }
    const auto& value = reply[key];
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.is_null() ? std::string() : value.dump();
}

std::string PayCompact(const nlohmann::json& value) {
    std::string text = value.dump();
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '/') {
            continue;
        }
        out.push_back(text[at]);
    }
    return out;
}

} // namespace

void PayOrderResovle::ResovleProtocol(const nlohmann::json& reply) {
    Billno = PayText(reply, "billno");
    if (Info != nullptr) {
        if (reply.contains("varitem")) {
            Info->varItem = PayText(reply, "varitem");
        }
        if (reply.contains("user_name")) {
            Info->applicationUserName = PayText(reply, "user_name");
        }
    }
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    session.SaveTime = PayText(reply, "save_bill_time");
    session.RecordNumber = std::strtoll(PayText(reply, "save_bill_num").c_str(), nullptr, 10);
    session.Currtime = PayText(reply, "gm_time");
}

void PayChangeKeyResovle::ResovleProtocol(const nlohmann::json& reply) {
    if (!reply.contains("key_info")) {
        return;
    }
    const long plainLength = reply.contains("key_info_len") && reply["key_info_len"].is_number()
                                 ? reply["key_info_len"].get<long>()
                                 : std::strtol(PayText(reply, "key_info_len").c_str(), nullptr, 10);
    const std::optional<std::string> bytes = RZEncryptorAES::dataForHexString(PayText(reply, "key_info"));
    RZKeyManager& keys = RZKeyManager::sharedInstance();
    const std::string key = Info != nullptr && Info->KeyType != 0 ? keys.SecretKey() : keys.BaseKey();
    if (!bytes || key.empty()) {
        return;
    }
    const std::optional<std::string> plain = RZEncryptorAES::decryptData(*bytes, key);
    if (!plain) {
        return;
    }
    std::string text = *plain;
    if (plainLength >= 0 && static_cast<std::size_t>(plainLength) < text.size()) {
        text.resize(static_cast<std::size_t>(plainLength));
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            const std::string name = pair.substr(0, equals);
            const std::string value = pair.substr(equals + 1);
            if (name == "key") {
                secKey = value;
            } else if (name == "cryptkey") {
                payKey = value;
            } else if (name == "cryptkeytime") {
                payKeyTime = value;
            }
        }
        start = end + 1;
    }
}

void PayGetusernameResovle::ResovleProtocol(const nlohmann::json& reply) {
    Application = PayText(reply, "user_name");
}

void PayMpResovle::ResovleProtocol(const nlohmann::json& reply) {
    BeginTime = PayText(reply, "begin_time");
    EndTime = PayText(reply, "end_time");
    Rate = PayText(reply, "rate");
    Frist_present_count = PayText(reply, "first_present_count");
    Mplist = PayText(reply, "mp_list");
    MpPresentList = PayText(reply, "mp_present_list");
    MpValueList = PayText(reply, "mp_value_list");
}

void PayGoodsResovle::ResovleProtocol(const nlohmann::json& reply) {
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (reply.contains("mp_info") && reply["mp_info"].is_object()) {
        Mpjson = PayCompact(reply["mp_info"]);
    }
    session.Result_url = PayText(reply, "result_url");
    session.Mall_url = PayText(reply, "mall_url");
    session.IsFristFlag = reply.contains("first_save_flag") && reply["first_save_flag"].is_number()
                              ? reply["first_save_flag"].get<int>()
                              : 0;
    if (reply.contains("product_list") &&
        (reply["product_list"].is_object() || reply["product_list"].is_array())) {
        ProductListJson = PayCompact(reply["product_list"]);
    }
    produts = GameProductsModel::gameProductsModel("", "");
}

void PayGetConfigResolve::ResovleProtocol(const nlohmann::json& reply) {
    const std::optional<std::string> bytes = RZEncryptorAES::dataForHexString(PayText(reply, "encrypt_msg"));
    const std::optional<std::string> plain =
        bytes ? RZEncryptorAES::decryptData(*bytes, RZKeyManager::sharedInstance().CurrentKey())
              : std::nullopt;
    if (!plain) {
        IsEorror = true;
        EorrorCode = 1000001;
        EorrorMessage = "parse json exception, protocol changed! request key = pay_get_config";
        return;
    }
    std::string text = *plain;
    const long length = std::strtol(PayText(reply, "msg_len").c_str(), nullptr, 10);
    if (length >= 0 && static_cast<std::size_t>(length) < text.size()) {
        text.resize(static_cast<std::size_t>(length));
    }
    const nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
    if (!config.is_object()) {
        IsEorror = true;
        EorrorCode = 1000001;
        EorrorMessage = "parse json exception, protocol changed! request key = pay_get_config";
        return;
    }
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    session.otherPath = PayText(config, "ios_url");
    session.serviceType = PayText(config, "service_type");
    session.serviceCode = PayText(config, "service_code");
    if (config.contains("quantity")) {
        session.quantity = std::atoi(PayText(config, "quantity").c_str());
    }
}
