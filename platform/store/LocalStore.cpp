#include "platform/store/LocalStore.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "platform/foundation/JsonReader.h"

#include <nlohmann/json.hpp>
#include <tomcrypt.h>
// libtomcrypt defines a macro named byte, which other headers use as a name.
#undef byte

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <new>

namespace Platform {

namespace {

const char* const kStoreLogTag = "Store";

std::string StoreBase64(const std::string& bytes) {
    unsigned long length = static_cast<unsigned long>(4 * ((bytes.size() + 2) / 3) + 1);
    std::string out(length, '\0');
    if (base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      reinterpret_cast<unsigned char*>(out.data()), &length) != CRYPT_OK) {
        return std::string();
    }
    out.resize(length);
    return out;
}

// Skips characters outside the alphabet, as receipt readers do.
std::string StoreUnbase64(const std::string& text) {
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

std::string StoreSign(const std::string& bytes, const std::string& key) {
    static const int hash = [] {
        register_hash(&sha256_desc);
        return find_hash("sha256");
    }();
    unsigned char mac[32];
    unsigned long length = sizeof mac;
    if (key.empty() || hmac_memory(hash, reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                                   reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), mac,
                                   &length) != CRYPT_OK) {
        return std::string();
    }
    return StoreBase64(std::string(reinterpret_cast<const char*>(mac), length));
}

std::string StoreGmtDate(double seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S Etc/GMT", &parts);
    return text;
}

// The value of `"key" = "value";` entries of a text-form list.
std::vector<std::pair<std::string, std::string>> StoreEntries(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::size_t at = 0;
    while ((at = text.find('"', at)) != std::string::npos) {
        const std::size_t keyEnd = text.find('"', at + 1);
        if (keyEnd == std::string::npos) {
            break;
        }
        const std::size_t equals = text.find('=', keyEnd);
        const std::size_t valueStart = equals == std::string::npos ? equals : text.find('"', equals);
        const std::size_t valueEnd =
            valueStart == std::string::npos ? valueStart : text.find('"', valueStart + 1);
        if (valueEnd == std::string::npos) {
            break;
        }
        entries.emplace_back(text.substr(at + 1, keyEnd - at - 1),
                             text.substr(valueStart + 1, valueEnd - valueStart - 1));
        at = valueEnd + 1;
    }
    return entries;
}

} // namespace

LocalStore& LocalStore::GetInstance() {
    // Never destroyed: the payment SDK's own statics unregister their observers when the program exits, in
    // an order no destructor of this store could be sure to come after.
    static LocalStore* store = new LocalStore();
    return *store;
}

void LocalStore::ResetInstance() {
    LocalStore& store = GetInstance();
    store.~LocalStore();
    new (&store) LocalStore();
}

bool LocalStore::LoadProducts(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        Log(LogLevel::Warning, kStoreLogTag, "no product file");
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const nlohmann::json document = JsonReader::Parse(text);
    if (!document.is_object() || !document.contains("products") || !document["products"].is_array()) {
        Log(LogLevel::Warning, kStoreLogTag, "the product file is not a product list");
        return false;
    }
    std::vector<StoreProduct> products;
    for (const auto& entry : document["products"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            Log(LogLevel::Warning, kStoreLogTag, "a product without an id is skipped");
            continue;
        }
        StoreProduct product;
        product.productIdentifier = entry["id"].get<std::string>();
        product.localizedTitle = entry.value("title", std::string());
        if (entry.contains("price") && entry["price"].is_number()) {
            product.price = entry["price"].get<double>();
        } else if (entry.contains("price") && entry["price"].is_string()) {
            product.price = std::atof(entry["price"].get<std::string>().c_str());
        }
        product.priceLocaleIdentifier = entry.value("priceLocale", std::string());
        products.push_back(product);
    }
    for (const StoreProduct& product : products) {
        AddProduct(product);
    }
    return true;
}

void LocalStore::AddProduct(const StoreProduct& product) {
    for (StoreProduct& known : m_products) {
        if (known.productIdentifier == product.productIdentifier) {
            known = product;
            return;
        }
    }
    m_products.push_back(product);
}

const StoreProduct* LocalStore::FindProduct(const std::string& identifier) const {
    for (const StoreProduct& product : m_products) {
        if (product.productIdentifier == identifier) {
            return &product;
        }
    }
    return nullptr;
}

void LocalStore::RequestProducts(const std::vector<std::string>& identifiers, ProductsHandler handler,
                                 ProductsFailure failure) {
    std::weak_ptr<int> generation = m_generation;
    if (m_failProducts) {
        m_failProducts = false;
        const StoreError error = m_productError;
        MainQueue::GetInstance().Post([generation, failure, error] {
            if (!generation.expired() && failure) {
                failure(error);
            }
        });
        return;
    }
    std::vector<StoreProduct> products;
    std::vector<std::string> invalid;
    for (const std::string& identifier : identifiers) {
        const StoreProduct* product = FindProduct(identifier);
        if (product != nullptr) {
            products.push_back(*product);
        } else {
            invalid.push_back(identifier);
        }
    }
    MainQueue::GetInstance().Post([generation, handler, products, invalid] {
        if (!generation.expired() && handler) {
            handler(products, invalid);
        }
    });
}

void LocalStore::FailNextProductRequest(const StoreError& error) {
    m_failProducts = true;
    m_productError = error;
}

void LocalStore::AddTransactionObserver(StoreTransactionObserver* observer) {
    if (observer == nullptr ||
        std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
        return;
    }
    m_observers.push_back(observer);
    std::vector<StoreTransactionRef> unfinished;
    for (const StoreTransactionRef& transaction : m_queue) {
        if (transaction->state == StoreTransaction::kPurchased) {
            unfinished.push_back(transaction);
        }
    }
    if (unfinished.empty()) {
        return;
    }
    std::weak_ptr<int> generation = m_generation;
    MainQueue::GetInstance().Post([this, generation, observer, unfinished] {
        if (generation.expired() ||
            std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
            return;
        }
        observer->UpdatedTransactions(unfinished);
    });
}

void LocalStore::RemoveTransactionObserver(StoreTransactionObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void LocalStore::Notify(std::vector<StoreTransactionRef> transactions) {
    std::weak_ptr<int> generation = m_generation;
    MainQueue::GetInstance().Post([this, generation, transactions] {
        if (generation.expired()) {
            return;
        }
        // Observers registered when the change is delivered; one removed meanwhile is skipped.
        const std::vector<StoreTransactionObserver*> observers = m_observers;
        for (StoreTransactionObserver* observer : observers) {
            if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
                observer->UpdatedTransactions(transactions);
            }
        }
    });
}

void LocalStore::AddPayment(const std::string& productIdentifier, int quantity,
                            const std::string& applicationUsername) {
    auto transaction = std::make_shared<StoreTransaction>();
    transaction->transactionIdentifier = std::to_string(m_nextTransaction++);
    transaction->productIdentifier = productIdentifier;
    transaction->quantity = quantity;
    transaction->applicationUsername = applicationUsername;
    transaction->date = WallClock::Now();
    m_queue.push_back(transaction);

    Outcome outcome = Outcome::kPurchase;
    if (!m_outcomes.empty()) {
        outcome = m_outcomes.front();
        m_outcomes.erase(m_outcomes.begin());
    }
    if (FindProduct(productIdentifier) == nullptr) {
        outcome = Outcome::kFailOther;
    }
    // The queue reports the payment purchasing, then its outcome: two changes, as the store sends them.
    auto purchasing = std::make_shared<StoreTransaction>(*transaction);
    Notify({purchasing});
    switch (outcome) {
    case Outcome::kPurchase:
        transaction->state = StoreTransaction::kPurchased;
        transaction->receipt = MakeReceipt(*transaction);
        break;
    case Outcome::kCancel:
        transaction->state = StoreTransaction::kFailed;
        transaction->error = {"SKErrorDomain", 2, "The payment was cancelled"};
        break;
    case Outcome::kNetworkError:
        transaction->state = StoreTransaction::kFailed;
        transaction->error = {"NSURLErrorDomain", -1009, "The Internet connection appears to be offline."};
        break;
    case Outcome::kFailOther:
        transaction->state = StoreTransaction::kFailed;
        transaction->error = {"SKErrorDomain", 0, "Cannot connect to the store"};
        break;
    case Outcome::kDefer:
        transaction->state = StoreTransaction::kDeferred;
        m_deferred.push_back(transaction);
        break;
    }
    Notify({transaction});
}

void LocalStore::ScriptNextOutcome(Outcome outcome) {
    m_outcomes.push_back(outcome);
}

void LocalStore::ApproveDeferred() {
    std::vector<StoreTransactionRef> approved;
    approved.swap(m_deferred);
    for (const StoreTransactionRef& transaction : approved) {
        transaction->state = StoreTransaction::kPurchased;
        transaction->receipt = MakeReceipt(*transaction);
    }
    if (!approved.empty()) {
        Notify(approved);
    }
}

void LocalStore::FinishTransaction(const StoreTransactionRef& transaction) {
    if (transaction == nullptr) {
        return;
    }
    const auto found = std::find_if(m_queue.begin(), m_queue.end(), [&](const StoreTransactionRef& queued) {
        return queued->transactionIdentifier == transaction->transactionIdentifier;
    });
    if (found == m_queue.end()) {
        return;
    }
    if ((*found)->state == StoreTransaction::kPurchased) {
        m_history.push_back(*found);
    }
    m_queue.erase(found);
}

void LocalStore::RestoreCompletedTransactions(const std::string& applicationUsername) {
    std::weak_ptr<int> generation = m_generation;
    if (m_failRestore) {
        m_failRestore = false;
        const StoreError error = m_restoreError;
        MainQueue::GetInstance().Post([this, generation, error] {
            if (generation.expired()) {
                return;
            }
            const std::vector<StoreTransactionObserver*> observers = m_observers;
            for (StoreTransactionObserver* observer : observers) {
                observer->RestoreCompletedTransactionsFailed(error);
            }
        });
        return;
    }
    std::vector<StoreTransactionRef> restored;
    for (const StoreTransactionRef& original : m_history) {
        if (!applicationUsername.empty() && original->applicationUsername != applicationUsername) {
            continue;
        }
        auto copy = std::make_shared<StoreTransaction>(*original);
        copy->transactionIdentifier = std::to_string(m_nextTransaction++);
        copy->state = StoreTransaction::kRestored;
        m_queue.push_back(copy);
        restored.push_back(copy);
    }
    if (!restored.empty()) {
        Notify(restored);
    }
    MainQueue::GetInstance().Post([this, generation] {
        if (generation.expired()) {
            return;
        }
        const std::vector<StoreTransactionObserver*> observers = m_observers;
        for (StoreTransactionObserver* observer : observers) {
            observer->RestoreCompletedTransactionsFinished();
        }
    });
}

void LocalStore::FailNextRestore(const StoreError& error) {
    m_failRestore = true;
    m_restoreError = error;
}

std::string LocalStore::MakeReceipt(const StoreTransaction& transaction) const {
    const std::string purchaseInfo = "{\n\t\"original-purchase-date\" = \"" + StoreGmtDate(transaction.date) +
                                     "\";\n\t\"product-id\" = \"" + transaction.productIdentifier +
                                     "\";\n\t\"original-transaction-id\" = \"" +
                                     transaction.transactionIdentifier + "\";\n\t\"transaction-id\" = \"" +
                                     transaction.transactionIdentifier + "\";\n\t\"quantity\" = \"" +
                                     std::to_string(transaction.quantity) + "\";\n}";
    return "{\n\t\"signature\" = \"" + StoreSign(purchaseInfo, m_receiptKey) +
           "\";\n\t\"purchase-info\" = \"" + StoreBase64(purchaseInfo) +
           "\";\n\t\"environment\" = \"Local\";\n}";
}

bool LocalStore::VerifyReceipt(const std::string& receipt, const std::string& key) {
    std::string signature;
    std::string info;
    for (const auto& [name, value] : StoreEntries(receipt)) {
        if (name == "signature" && signature.empty()) {
            signature = value;
        } else if (name == "purchase-info" && info.empty()) {
            info = value;
        }
    }
    const std::string plain = StoreUnbase64(info);
    if (signature.empty() || plain.empty()) {
        return false;
    }
    // Every byte is compared whatever differs first, so the time taken tells nothing of the signature.
    const std::string expected = StoreSign(plain, key);
    unsigned char difference = expected.size() == signature.size() ? 0 : 1;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        difference |= static_cast<unsigned char>(signature[i] ^
                                                 expected[i % std::max<std::size_t>(expected.size(), 1)]);
    }
    return difference == 0;
}

std::vector<std::pair<std::string, std::string>> LocalStore::ReadPurchaseInfo(const std::string& receipt) {
    for (const auto& [name, value] : StoreEntries(receipt)) {
        if (name == "purchase-info") {
            return StoreEntries(StoreUnbase64(value));
        }
    }
    return {};
}

} // namespace Platform
