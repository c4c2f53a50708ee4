#include "sdk/payment/AppIAPPayTool.h"

#include "platform/log/Log.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/RZGlobalInfoManager.h"

#include <tomcrypt.h>
// libtomcrypt defines a macro named byte, which other headers use as a name.
#undef byte

#include <ctime>

namespace {

std::unique_ptr<AppIAPPayTool>& PayToolInstance() {
    // Never destroyed at exit: its destructor unregisters from the store, whose own end comes in no order.
    static auto* instance = new std::unique_ptr<AppIAPPayTool>();
    return *instance;
}

bool g_payToolSpent = false;

std::vector<std::string> PaySplit(const std::string& text, char separator) {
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

std::string PayDecodeBase64Loose(const std::string& text) {
    std::string clean;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
            c == '/' || c == '=') {
            clean.push_back(c);
        }
    }
    unsigned long length = static_cast<unsigned long>(clean.size());
    std::string out(length + 3, '\0');
    if (base64_decode(reinterpret_cast<const unsigned char*>(clean.data()), clean.size(),
                      reinterpret_cast<unsigned char*>(out.data()), &length) != CRYPT_OK) {
        return std::string();
    }
    out.resize(length);
    return out;
}

// The text after the first "=", split at double quotes: the first part with something besides spaces.
bool PayReceiptValue(const std::string& piece, std::string& value) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    for (const std::string& part : PaySplit(piece.substr(equals + 1), '"')) {
        if (part.find_first_not_of(" \t\r\n") != std::string::npos &&
            part.find_first_not_of(' ') != std::string::npos) {
            std::string stripped;
            for (const char c : part) {
                if (c != ' ') {
                    stripped.push_back(c);
                }
            }
            if (!stripped.empty()) {
                value = part;
                return true;
            }
        }
    }
    return false;
}

// "yyyy-MM-dd HH:mm:ss 'Etc/GMT'": the zone is GMT, so the time is read as GMT whatever the machine's zone.
double PayParseGmtDate(const std::string& text) {
    std::tm parts{};
    const char* rest = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S Etc/GMT", &parts);
    if (rest == nullptr || *rest != '\0') {
        return 0.0;
    }
    return static_cast<double>(timegm(&parts));
}

} // namespace

AppIAPPayTool* AppIAPPayTool::sharedInstance() {
    if (!PayToolInstance() && !g_payToolSpent) {
        PayToolInstance().reset(new AppIAPPayTool());
    }
    return PayToolInstance().get();
}

void AppIAPPayTool::releaseInstance() {
    if (PayToolInstance()) {
        PayToolInstance()->unRegisterPayment();
        PayToolInstance()->m_delegate = nullptr;
        PayToolInstance().reset();
    }
    g_payToolSpent = true;
}

void AppIAPPayTool::ResetInstance() {
    if (PayToolInstance()) {
        PayToolInstance()->unRegisterPayment();
    }
    PayToolInstance().reset();
    g_payToolSpent = false;
}

AppIAPPayTool::~AppIAPPayTool() {
    unRegisterPayment();
}

void AppIAPPayTool::pay(const std::string& offerId, const std::string& openId, const std::string& openKey,
                        const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                        const std::string& pfkey, const std::string& payItem, const std::string& productId,
                        bool isDepositGameCoin, int productType, const std::string& zoneId,
                        const std::string& varItem) {
    auto info = std::make_shared<RequestInfo>(openId, openKey, sessionId, sessionType, pf, pfkey, productId,
                                              productType, payItem);
    info->appid = offerId;
    info->isDepositGameCoin = isDepositGameCoin;
    info->zoneid = zoneId;
    info->varItem = varItem;
    info->isChangeKey = false;
    RZGlobalInfoManager::singleton().Info = info;
    HttpClientHelper::report("sdk.iap.start");
    requestProductData({productId});
    HttpClientHelper::report("sdk.iap.getproductinfo.begin", std::string(), productId);
}

void AppIAPPayTool::requestProductData(const std::vector<std::string>& productIds) {
    if (productIds.empty()) {
        return;
    }
    Platform::LocalStore::GetInstance().RequestProducts(
        productIds,
        [](const std::vector<Platform::StoreProduct>& products, const std::vector<std::string>& invalid) {
            AppIAPPayTool* tool = sharedInstance();
            if (tool == nullptr) {
                return;
            }
            Platform::Log(Platform::LogLevel::Debug, "Payment", "-----------收到产品反馈信息--------------");
            if (tool->m_delegate != nullptr) {
                tool->m_delegate->receiveProducts(products);
            }
            if (!products.empty()) {
                HttpClientHelper::report("sdk.iap.getproductinfo.success", std::string(),
                                         products.front().productIdentifier);
            } else {
                HttpClientHelper::report("sdk.iap.getproductinfo.invalid", std::string(),
                                         invalid.empty() ? std::string() : invalid.front());
            }
            Platform::Log(Platform::LogLevel::Debug, "Payment", "----------反馈信息结束--------------");
            if (tool->m_delegate != nullptr) {
                tool->m_delegate->receiveProductFinish();
            }
        },
        [](const Platform::StoreError& error) {
            AppIAPPayTool* tool = sharedInstance();
            if (tool == nullptr) {
                return;
            }
            HttpClientHelper::report("sdk.iap.getproductinfo.failure", std::string(),
                                     std::to_string(error.code) + "," + error.localizedDescription);
            Platform::Log(Platform::LogLevel::Debug, "Payment", "-----------产品失败信息--------------");
            if (tool->m_delegate != nullptr) {
                tool->m_delegate->receiveProductsFail(error);
            }
        });
}

void AppIAPPayTool::payWithProduct(const RequestInfoRef& info) {
    if (info == nullptr || !judgeCanPay() || !info->product) {
        return;
    }
    // Systems before 7.0 take no application user name with a payment.
    const bool takesUserName = Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() >= 7.0;
    Platform::LocalStore::GetInstance().AddPayment(info->product->productIdentifier, info->Quantity(),
                                                   takesUserName ? info->applicationUserName : std::string());
    HttpClientHelper::report("sdk.iap.pay", info->applicationUserName);
}

bool AppIAPPayTool::judgeCanPay() {
    return Platform::LocalStore::GetInstance().CanMakePayments();
}

void AppIAPPayTool::restoreCompletedTransactionsWithApplicationUsername(
    const std::string& applicationUsername) {
    Platform::LocalStore::GetInstance().RestoreCompletedTransactions(applicationUsername);
}

void AppIAPPayTool::restoreCompletedTransactions() {
    restoreCompletedTransactionsWithApplicationUsername(std::string());
}

std::string AppIAPPayTool::getTransactionReceipt(const Platform::StoreTransactionRef& transaction) {
    return transaction != nullptr ? transaction->receipt : std::string();
}

void AppIAPPayTool::finishTransaction(const Platform::StoreTransactionRef& transaction) {
    Platform::LocalStore::GetInstance().FinishTransaction(transaction);
}

ReceiptInfo AppIAPPayTool::resloveReceipt(const std::string& receipt) {
    ReceiptInfo info;
    std::string purchase;
    bool found = false;
    for (const std::string& piece : PaySplit(receipt, ';')) {
        if (piece.find("purchase-info") != std::string::npos) {
            purchase = piece;
            found = true;
            break;
        }
    }
    if (!found) {
        return info;
    }
    const std::size_t equals = purchase.find('=');
    if (equals == std::string::npos || equals + 2 >= purchase.size()) {
        return info;
    }
    const std::string encoded = purchase.substr(equals + 2, purchase.size() - (equals + 2) - 1);
    for (const std::string& piece : PaySplit(PayDecodeBase64Loose(encoded), ';')) {
        std::string value;
        if (piece.find("\"original-purchase-date\"") != std::string::npos && PayReceiptValue(piece, value)) {
            info.Time = PayParseGmtDate(value);
        }
        if (piece.find("\"product-id\"") != std::string::npos && PayReceiptValue(piece, value)) {
            info.ProductId = value;
        }
        if (piece.find("\"original-transaction-id\"") != std::string::npos && PayReceiptValue(piece, value)) {
            info.Transactionid = value;
        }
    }
    return info;
}

void AppIAPPayTool::registerPayment() {
    if (m_bRegistered) {
        return;
    }
    m_bRegistered = true;
    Platform::LocalStore::GetInstance().AddTransactionObserver(this);
}

void AppIAPPayTool::unRegisterPayment() {
    if (m_bRegistered) {
        Platform::LocalStore::GetInstance().RemoveTransactionObserver(this);
        m_bRegistered = false;
    }
}

void AppIAPPayTool::UpdatedTransactions(const std::vector<Platform::StoreTransactionRef>& transactions) {
    for (const Platform::StoreTransactionRef& transaction : transactions) {
        switch (transaction->state) {
        case Platform::StoreTransaction::kPurchased:
            if (m_delegate != nullptr) {
                m_delegate->completeTransaction(transaction, getTransactionReceipt(transaction));
            }
            break;
        case Platform::StoreTransaction::kFailed:
            finishTransaction(transaction);
            if (m_delegate != nullptr) {
                m_delegate->failedTransaction(transaction);
            }
            break;
        case Platform::StoreTransaction::kRestored:
            finishTransaction(transaction);
            if (m_delegate != nullptr) {
                m_delegate->restoreTransaction(transaction, getTransactionReceipt(transaction));
            }
            break;
        default:
            break;
        }
    }
}

void AppIAPPayTool::RestoreCompletedTransactionsFailed(const Platform::StoreError& error) {
    if (m_delegate != nullptr) {
        m_delegate->restoreTransactionFail(error);
    }
}

// The restored purchases have reported themselves; the end of the restore adds nothing.
void AppIAPPayTool::RestoreCompletedTransactionsFinished() {}
