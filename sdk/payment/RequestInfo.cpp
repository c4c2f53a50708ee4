#include "sdk/payment/RequestInfo.h"

RequestInfo::RequestInfo(const std::string& openid_, const std::string& openKey_,
                         const std::string& sessionId, const std::string& sessionType, const std::string& pf_,
                         const std::string& pfkey_, const std::string& productid_, int productType_,
                         const std::string& payitem_)
    : openid(openid_), openKey(openKey_), session_id(sessionId), session_type(sessionType), pf(pf_),
      pfkey(pfkey_), productid(productid_), payitem(payitem_), productType(productType_) {}

bool RequestInfo::isEqual(const RequestInfo& other) const {
    if (!receipt.empty()) {
        return receipt == other.receipt;
    }
    return other.receipt.empty() && !requestKey.empty() && requestKey == other.requestKey;
}

int PayProductTypeFromName(const std::string& name) {
    static const char* const kNames[] = {"Consumable", "NonConsumable", "AutoRenewableSubscriptions",
                                         "FreeSubscription", "NonRenewingSubscription"};
    for (int type = 0; type < 5; ++type) {
        if (name == kNames[type]) {
            return type;
        }
    }
    return -1;
}
