// Feeds arbitrary bytes to what the payment SDK reads from others: the store receipt's text form and every
// reply class of the payment server (the parse errors they raise are caught as the request's finish does).
// The first byte picks what reads the rest: a reply class with its key type, the receipt, or the price
// lists; one reader per input, so an input costs one parse and not one per class.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "sdk/payment/AppIAPPayTool.h"
#include "sdk/payment/HttpFactory.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"

namespace PaymentReplyFuzzTarget {

const char* const kPaymentReplyKeys[] = {"order",          "provide",      "changekey",    "report",
                                         "check",          "mp",           "get_username", "pay_goodsinfo",
                                         "pay_get_config", "report_record"};

void PaymentReplyFuzzSetUp() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    FuzzSupport::UseTemporaryAppFolders();
    RZGlobalInfoManager::singleton();
    RZKeyManager::sharedInstance().storeKeys("offer", "open", "SecretKey0123456", "PayKey0123456789", "1");
    RZKeyManager::sharedInstance().loadKeyByOfferid("offer", "open");
}

} // namespace PaymentReplyFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace PaymentReplyFuzzTarget;
    PaymentReplyFuzzSetUp();
    if (size == 0 || size > (1u << 20)) {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    constexpr size_t kReplies = std::size(kPaymentReplyKeys) * 2;
    const size_t pick = data[0] % (kReplies + 2);
    if (pick == kReplies) {
        AppIAPPayTool::resloveReceipt(body);
        return 0;
    }
    if (pick == kReplies + 1) {
        PayMpResovle mp;
        mp.transformToList(body);
        mp.transformToMpList(body);
        return 0;
    }
    auto info = std::make_shared<RequestInfo>();
    info->requestKey = kPaymentReplyKeys[pick / 2];
    info->KeyType = static_cast<int>(pick % 2);
    std::shared_ptr<BaseHttpResovle> reply = HttpFactory::creatHttpResovleByRequstInfo(info);
    if (reply == nullptr) {
        return 0;
    }
    reply->Info = info;
    try {
        reply->onFinishResovle(body);
    } catch (const std::exception&) {
        // A reply the parser cannot take is a protocol error of its request.
    }
    return 0;
}
