#pragma once

#include "sdk/payment/BaseHttpResovle.h"
#include "sdk/payment/PayRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameProductsModel;

// "order": the bill number; also the record's var item and user name and the session's bill values.
class PayOrderResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    std::string Billno;
};

class PayProvideResovle : public BasePayResovle {};
class PayCheckResovle : public BasePayResovle {};
class PayDataReportResolve : public BasePayResovle {};
class RZCorraReportRecordResp : public BasePayResovle {};

// "changekey": the key pairs deciphered from "key_info", cut to "key_info_len".
class PayChangeKeyResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    std::string secKey;
    std::string payKey;
    std::string payKeyTime;
};

class PayGetusernameResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    std::string Application;
};

// "mp": the marketing values; "list" and "present_level" are bracketed texts ("[a,b,c]").
class PayMpResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    // Empties Mplist, then appends the pieces between the first "[" and the first "]" after it.
    void transformToList(const std::string& text);
    // Splits the pairs into values and presents; an odd count or no brackets changes nothing.
    void transformToMpList(const std::string& text);

    std::string Rate;
    std::vector<std::string> Mplist;
    std::vector<std::string> MpValueList;
    std::vector<std::string> MpPresentList;
    std::string Frist_present_count;
    std::string BeginTime;
    std::string EndTime;
};

// "pay_goodsinfo": the products with their marketing tiers, and the answer's JSON for the web pages.
class PayGoodsResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    // The tier with the highest Number not above the coin count, from a list sorted ascending.
    static std::optional<Utpmpinfo> coverutpInfo(const std::vector<Utpmpinfo>& sorted,
                                                 const std::string& num);
    // The bonus coins of a tier for a coin count, as text ("0" without a tier or count).
    static std::string coverCoin(const std::string& num, const std::optional<Utpmpinfo>& tier);

    std::shared_ptr<GameProductsModel> produts;
    std::string Mpjson;
    std::string ProductListJson;
};

// "pay_get_config": "encrypt_msg" is "<hex>_<length>", deciphered under the pay key; the settings take the
// configuration.
class PayGetConfigResolve : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
};
