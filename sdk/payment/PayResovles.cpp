#include "sdk/payment/PayResovles.h"

#include "platform/foundation/ClampedInteger.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/RZEncryptorAES.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"
#include "platform/foundation/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// A reply value as text: strings as they are, numbers in their decimal form, other kinds as JSON.
std::string PayText(const nlohmann::json& reply, const char* key) {
    const auto found = reply.find(key);
    if (found == reply.end() || found->is_null()) {
        return std::string();
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    return found->dump();
}

// A reply value as an integer: numbers truncated, texts read as their leading decimal number.
long long PayInteger(const nlohmann::json& reply, const char* key) {
    const auto found = reply.find(key);
    return found == reply.end() ? 0 : Platform::ClampedInteger<long long>(*found);
}

bool PayBoolean(const nlohmann::json& reply, const char* key) {
    return PayInteger(reply, key) != 0 ||
           (reply.contains(key) && reply[key].is_string() &&
            (reply[key].get<std::string>() == "true" || reply[key].get<std::string>() == "YES"));
}

// Compact JSON with every "\/" turned into "/".
std::string PayCompact(const nlohmann::json& value) {
    const std::string text = value.dump();
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '/') {
            continue;
        }
        out.push_back(text[at]);
    }
    return out;
}

std::vector<std::string> PaySplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The text between the first "[" and the first "]" when the "]" comes after it.
bool PayBracketInner(const std::string& text, std::string* inner) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    *inner = text.substr(open + 1, close - open - 1);
    return true;
}

const std::string& PayRequireText(const nlohmann::json& value) {
    if (!value.is_string()) {
        throw std::invalid_argument("not a text");
    }
    return value.get_ref<const std::string&>();
}

MpGoodsInfo PayGift(const nlohmann::json& gift) {
    MpGoodsInfo info;
    if (gift.is_object()) {
        info.Name = PayText(gift, "name");
        info.GoodsNumber = PayText(gift, "num");
        info.GoodsImageUrl = PayText(gift, "url");
    }
    return info;
}

Utpmpinfo PayTier(const nlohmann::json& tier, bool withSendExt) {
    Utpmpinfo info;
    if (!tier.is_object()) {
        return info;
    }
    info.Number = PayText(tier, "num");
    info.SendType = PayText(tier, "send_type");
    info.SendRate = PayText(tier, "send_rate");
    info.SendNumber = PayText(tier, "send_num");
    if (withSendExt) {
        info.sendExt = PayText(tier, "send_ext");
    }
    const auto gifts = tier.find("ex_send");
    if (gifts != tier.end() && gifts->is_array()) {
        for (const auto& gift : *gifts) {
            info.GoodsList.push_back(PayGift(gift));
        }
    }
    return info;
}

} // namespace

void PayOrderResovle::ResovleProtocol(const nlohmann::json& reply) {
    Billno = PayText(reply, "billno");
    if (Info != nullptr && reply.contains("varitem")) {
        Info->varItem = PayText(reply, "varitem");
    }
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (reply.contains("save_bill_time")) {
        session.SaveTime = PayText(reply, "save_bill_time");
    }
    if (reply.contains("save_bill_num")) {
        session.RecordNumber = PayInteger(reply, "save_bill_num");
    }
    if (reply.contains("gm_time")) {
        session.Currtime = PayText(reply, "gm_time");
    }
    if (Info != nullptr && reply.contains("user_name")) {
        Info->applicationUserName = PayText(reply, "user_name");
    }
}

void PayChangeKeyResovle::ResovleProtocol(const nlohmann::json& reply) {
    if (!reply.contains("key_info")) {
        return;
    }
    const long long plainLength = PayInteger(reply, "key_info_len");
    const std::string bytes = RZEncryptorAES::dataForHexString(PayText(reply, "key_info"));
    RZKeyManager& keys = RZKeyManager::sharedInstance();
    const std::string key =
        Info != nullptr && Info->KeyType != 0 ? keys.getProcessor()->secretKey() : keys.BaseKey();
    if (key.empty()) {
        return;
    }
    const std::optional<std::string> plain = RZEncryptorAES::decryptData(bytes, key);
    if (!plain) {
        return;
    }
    std::string text = *plain;
    // The cut never reads past the text, whatever length the reply claims.
    if (plainLength >= 0 && static_cast<unsigned long long>(plainLength) < text.size()) {
        text.resize(static_cast<std::size_t>(plainLength));
    }
    for (const std::string& pair : PaySplitText(text, '&')) {
        const std::size_t equals = pair.find('=');
        // A pair without "=" has no value: skipped.
        if (equals == std::string::npos) {
            continue;
        }
        const std::string name = pair.substr(0, equals);
        const std::string rest = pair.substr(equals + 1);
        const std::string value = rest.substr(0, rest.find('='));
        if (name == "key") {
            secKey = value;
        } else if (name == "cryptkey") {
            payKey = value;
        } else if (name == "cryptkeytime") {
            payKeyTime = value;
        }
    }
}

void PayGetusernameResovle::ResovleProtocol(const nlohmann::json& reply) {
    Application = PayText(reply, "user_name");
}

void PayMpResovle::ResovleProtocol(const nlohmann::json& reply) {
    if (reply.contains("rate")) {
        Rate = PayText(reply, "rate");
    }
    if (reply.contains("list")) {
        transformToList(PayRequireText(reply["list"]));
    }
    if (reply.contains("firstsave_present_count")) {
        Frist_present_count = PayText(reply, "firstsave_present_count");
    }
    if (reply.contains("present_level")) {
        transformToMpList(PayRequireText(reply["present_level"]));
    }
    if (reply.contains("begin_time")) {
        BeginTime = PayText(reply, "begin_time");
    }
    if (reply.contains("end_time")) {
        EndTime = PayText(reply, "end_time");
    }
}

void PayMpResovle::transformToList(const std::string& text) {
    Mplist.clear();
    std::string inner;
    if (!PayBracketInner(text, &inner) || inner.empty()) {
        return;
    }
    Mplist = PaySplitText(inner, ',');
}

void PayMpResovle::transformToMpList(const std::string& text) {
    std::string inner;
    if (!PayBracketInner(text, &inner)) {
        return;
    }
    if (inner.empty()) {
        MpPresentList.clear();
        MpValueList.clear();
        return;
    }
    const std::vector<std::string> pieces = PaySplitText(inner, ',');
    if (pieces.size() % 2 != 0) {
        return;
    }
    MpPresentList.clear();
    MpValueList.clear();
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        MpValueList.push_back(pieces[i]);
        MpPresentList.push_back(pieces[i + 1]);
    }
}

std::optional<Utpmpinfo> PayGoodsResovle::coverutpInfo(const std::vector<Utpmpinfo>& sorted,
                                                       const std::string& num) {
    const int count = PayIntValue(num);
    std::optional<Utpmpinfo> found;
    for (const Utpmpinfo& tier : sorted) {
        const int number = PayIntValue(tier.Number);
        if (number > count) {
            break;
        }
        found = tier;
        if (number == count) {
            break;
        }
    }
    return found;
}

std::string PayGoodsResovle::coverCoin(const std::string& num, const std::optional<Utpmpinfo>& tier) {
    if (!tier || num.empty()) {
        return "0";
    }
    if (tier->SendType != "1") {
        return tier->SendNumber;
    }
    const int n = PayIntValue(num);
    const int r = PayIntValue(tier->SendRate);
    const float p = static_cast<float>(n) * static_cast<float>(static_cast<double>(r) / 100.0);
    // A count and rate from the server can multiply past any int: no real offer gives such a bonus, so none
    // is shown (converting it would be undefined).
    constexpr float kLargest = 2147483520.0f; // the largest float below 2^31
    if (!(p > -kLargest && p < kLargest)) {
        return "0";
    }
    const int t = static_cast<int>(p);
    const int d = static_cast<int>(p * 100.0f - static_cast<float>(t) * 100.0f);
    char text[16];
    std::snprintf(text, sizeof text, "%d", d > 1 ? t + 1 : t);
    return text;
}

void PayGoodsResovle::ResovleProtocol(const nlohmann::json& reply) {
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    const auto mpInfo = reply.find("mp_info");
    const bool hasMp = mpInfo != reply.end() && mpInfo->is_object();
    if (hasMp) {
        Mpjson = PayCompact(*mpInfo);
    }
    session.Result_url = PayText(reply, "result_url");
    session.Mall_url = PayText(reply, "mall_url");
    session.IsFristFlag = Platform::ClampedInteger<int>(PayInteger(reply, "first_save_flag"));

    std::shared_ptr<const Utpmpinfo> firstCharge;
    if (hasMp && session.IsFristFlag == 1) {
        const auto first = mpInfo->find("first_mpinfo");
        if (first != mpInfo->end() && first->is_object() && !first->empty()) {
            firstCharge = std::make_shared<Utpmpinfo>(PayTier(*first, false));
        }
    }
    produts = GameProductsModel::gameProductsModel("", "");
    produts->setFirstChargeInfo(firstCharge);

    std::vector<Utpmpinfo> tiers;
    if (hasMp) {
        const auto list = mpInfo->find("utp_mpinfo");
        if (list != mpInfo->end() && list->is_array()) {
            for (const auto& tier : *list) {
                tiers.push_back(PayTier(tier, true));
            }
        }
    }
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const Utpmpinfo& left, const Utpmpinfo& right) { return left.myCompare(right) < 0; });

    std::vector<GameProductModel> products;
    const auto productList = reply.find("product_list");
    if (productList != reply.end() && productList->is_array()) {
        for (const auto& product : *productList) {
            if (!product.is_object()) {
                continue;
            }
            const std::string num = PayText(product, "num");
            const std::optional<Utpmpinfo> tier = coverutpInfo(tiers, num);
            GameProductModel model = GameProductModel::gameProductModel(
                PayText(product, "name"), PayText(product, "productid"), PayText(product, "price"), num,
                coverCoin(num, tier), tier ? tier->sendExt : std::string());
            if (tier) {
                model.gamePropertiesPresented = tier->GoodsList;
            }
            products.push_back(std::move(model));
        }
    }
    produts->products() = std::move(products);
    if (productList != reply.end() && (productList->is_array() || productList->is_object())) {
        ProductListJson = PayCompact(*productList);
    }
}

void PayGetConfigResolve::ResovleProtocol(const nlohmann::json& reply) {
    const auto fail = [this] {
        IsEorror = true;
        EorrorCode = 1000001;
    };
    const std::vector<std::string> pieces = PaySplitText(PayText(reply, "encrypt_msg"), '_');
    if (pieces.size() < 2) {
        fail();
        return;
    }
    const long long length = std::strtoll(pieces[1].c_str(), nullptr, 10);
    if (length <= 0) {
        fail();
        return;
    }
    const std::optional<std::string> plain = RZEncryptorAES::decryptData(
        RZEncryptorAES::dataForHexString(pieces[0]), RZKeyManager::sharedInstance().getProcessor()->payKey());
    if (!plain || plain->size() < static_cast<unsigned long long>(length)) {
        fail();
        return;
    }
    const nlohmann::json config =
        Platform::JsonReader::Parse(plain->substr(0, static_cast<std::size_t>(length)));
    if (!config.is_object() || config.empty()) {
        fail();
        return;
    }
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    session.otherPath = PayText(config, "ios_url");
    session.serviceType = PayText(config, "service_type");
    session.serviceCode = PayText(config, "service_code");
    session.quantity = Platform::ClampedInteger<int>(PayInteger(config, "quantity"));
    const bool safe = PayBoolean(config, "safe");
    if (safe != RZGlobalInfoManager::SecureOrderFlag()) {
        RZGlobalInfoManager::SetSecureOrderFlag(safe);
        session.creatUrlByOfferid();
    }
}
