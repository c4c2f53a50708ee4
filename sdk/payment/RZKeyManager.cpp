#include "sdk/payment/RZKeyManager.h"

#include "platform/foundation/PropertyList.h"
#include "platform/log/Log.h"
#include "sdk/payment/BaseHttpResovle.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZConfigManager.h"
#include "sdk/payment/RZEncryptorAES.h"
#include "sdk/payment/RZGlobalInfoManager.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace {

std::unique_ptr<RZKeyManager>& PayKeySlot() {
    static std::unique_ptr<RZKeyManager> slot;
    return slot;
}

struct PayPieceFlags {
    bool a;
    bool b;
    bool c;
};
// The base key takes five of the eight stored pieces, in this order of flags.
constexpr PayPieceFlags kPayKeyPieceFlags[5] = {
    {true, false, true}, {false, true, true}, {true, true, false}, {false, false, true}, {true, true, true}};
// Digits that decode to nothing the key uses.
constexpr const char* kPayKeyDecoys[3] = {"2708380", "3065066067068", "2495051"};

std::size_t PayPieceIndex(bool a, bool b, bool c) {
    return (a ? 4u : 0u) + (b ? 2u : 0u) + (c ? 1u : 0u);
}

std::array<std::string, 8> PayArrangePieces(const std::array<std::string, 5>& pieces) {
    std::array<std::string, 8> stored;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PayPieceFlags& flags = kPayKeyPieceFlags[i];
        stored[PayPieceIndex(flags.a, flags.b, flags.c)] = pieces[i];
    }
    int decoy = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        bool used = false;
        for (const PayPieceFlags& flags : kPayKeyPieceFlags) {
            used = used || PayPieceIndex(flags.a, flags.b, flags.c) == i;
        }
        if (!used) {
            stored[i] = kPayKeyDecoys[decoy++];
        }
    }
    return stored;
}

std::array<std::string, 8>& PayKeyPieces() {
    static std::array<std::string, 8> pieces = PayArrangePieces(RZKeyManager::DefaultBaseKeyPieces());
    return pieces;
}

std::string PaySelectPiece(bool a, bool b, bool c) {
    return PayKeyPieces()[PayPieceIndex(a, b, c)];
}

std::string PayHeldPayKey() {
    return PayKeySlot() ? PayKeySlot()->CurrentKey() : std::string();
}
std::string PayHeldSecretKey() {
    return PayKeySlot() ? PayKeySlot()->SecretKey() : std::string();
}
std::string PayHeldKeyTime() {
    return PayKeySlot() ? PayKeySlot()->KeyTime() : std::string();
}

std::string PayCut(const std::string& text, std::size_t limit) {
    return text.size() > limit ? text.substr(0, limit) : text;
}

// Padded with "a" to whole 16-byte blocks (bytes, so that any UTF-8 text fills its blocks); nothing when the
// cipher refuses the protecting key.
std::optional<Platform::PlistValue> PaySealEntry(const std::string& text, const std::string& key) {
    std::string padded = text;
    if (padded.size() % 16 != 0) {
        padded.append(16 - padded.size() % 16, 'a');
    }
    // By the protecting key's length: 16 characters seal with AES-128, 32 with AES-256.
    const std::optional<std::string> sealed = RZEncryptorAES::commonEncryptData(padded, key);
    if (!sealed || sealed->empty()) {
        return std::nullopt;
    }
    Platform::PlistValue entry = Platform::PlistValue::MakeDictionary();
    entry.Set("l", Platform::PlistValue(std::to_string(text.size())));
    entry.Set("d", Platform::PlistValue::MakeData(*sealed));
    return entry;
}

// Bytes deciphered under the wrong key are no text: that is how a key file of another base key shows.
bool PayIsUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + extra >= bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// The entry's text; "" when it is missing, short of data, of a length below 1 or beyond its deciphered text.
std::string PayOpenEntry(const Platform::PlistValue& user, const char* name, const std::string& key) {
    const Platform::PlistValue* entry = user.Find(name);
    if (entry == nullptr || !entry->IsDictionary()) {
        return std::string();
    }
    const Platform::PlistValue* length = entry->Find("l");
    const Platform::PlistValue* data = entry->Find("d");
    if (length == nullptr || data == nullptr || !data->IsData()) {
        return std::string();
    }
    const std::string& lengthText = length->IsString() ? length->GetString() : std::string();
    char* end = nullptr;
    const long count = std::strtol(lengthText.c_str(), &end, 10);
    if (lengthText.empty() || *end != '\0' || count < 1) {
        return std::string();
    }
    const std::optional<std::string> plain = RZEncryptorAES::decryptData(data->GetData(), key);
    if (!plain || static_cast<std::size_t>(count) > plain->size() || !PayIsUtf8(*plain)) {
        return std::string();
    }
    return plain->substr(0, static_cast<std::size_t>(count));
}

bool PayFileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

RZKeyManager& RZKeyManager::sharedInstance() {
    std::unique_ptr<RZKeyManager>& slot = PayKeySlot();
    if (!slot) {
        slot.reset(new RZKeyManager());
    }
    return *slot;
}

void RZKeyManager::ResetInstance() {
    if (PayKeySlot()) {
        SingalHttpSubject::getIntanceHttpSubject().unregisterObserver(PayKeySlot().get());
    }
    PayKeySlot().reset();
    PayKeyPieces() = PayArrangePieces(DefaultBaseKeyPieces());
}

RZKeyManager::RZKeyManager() {
    m_processor.pieceSelector = &PaySelectPiece;
    m_processor.payKey = &PayHeldPayKey;
    m_processor.secretKey = &PayHeldSecretKey;
    m_processor.keyTime = &PayHeldKeyTime;
    m_processor.pieceDecoder = &RZKeyManager::DecodePiece;
    SingalHttpSubject::getIntanceHttpSubject().registerObserver(this);
}

// Unregistering is ResetInstance's: at exit the broadcaster may be gone already.
RZKeyManager::~RZKeyManager() = default;

void RZKeyManager::SetBaseKeyPieces(const std::array<std::string, 5>& pieces) {
    PayKeyPieces() = PayArrangePieces(pieces);
}

std::array<std::string, 5> RZKeyManager::DefaultBaseKeyPieces() {
    return {"3082090067111114", "3114097066097", "3115101075", "3101121", "3049054"};
}

std::string RZKeyManager::DecodePiece(const std::string& piece) {
    if (piece.size() < 2 || piece[0] < '1' || piece[0] > '9') {
        return std::string();
    }
    const std::size_t width = static_cast<std::size_t>(piece[0] - '0');
    std::string text;
    for (std::size_t at = 1; at + width <= piece.size(); at += width) {
        int code = 0;
        for (std::size_t i = at; i < at + width; ++i) {
            if (piece[i] < '0' || piece[i] > '9') {
                return std::string();
            }
            code = code * 10 + (piece[i] - '0');
        }
        text.push_back(static_cast<char>(code & 0xff));
    }
    return text;
}

std::string RZKeyManager::BaseKey() {
    const RZKeyProcessor* processor = sharedInstance().getProcessor();
    if (processor == nullptr || processor->pieceSelector == nullptr || processor->pieceDecoder == nullptr) {
        return std::string();
    }
    std::string key;
    for (const PayPieceFlags& flags : kPayKeyPieceFlags) {
        key += processor->pieceDecoder(processor->pieceSelector(flags.a, flags.b, flags.c));
    }
    return key;
}

std::string RZKeyManager::KeyFilePath() {
    return RZConfigManager::PersistencePath("NewKey");
}

std::string RZKeyManager::OldKeyFilePath() {
    return RZConfigManager::PersistencePath("key");
}

void RZKeyManager::ClearKeys() {
    m_secKey.clear();
    m_payKey.clear();
    m_keyTime.clear();
}

void RZKeyManager::loadKeyByOfferid(const std::string& offerId, const std::string& openId) {
    if (offerId.empty() || openId.empty()) {
        return;
    }
    m_updating = false;
    m_state = 4;
    m_offerId = offerId;
    m_openId = openId;
    // Requests that waited for the previous user's keys have no keys coming.
    m_waiting.clear();
    ClearKeys();
    initAllKeys();
}

void RZKeyManager::initAllKeys() {
    if (checkOldKeyPersistenceFileExist()) {
        deleteOldPersistenceFile();
    }
    if (checkNewKeyPersistenceFileExist()) {
        readKeysFromLocalPersistence();
    }
    notifyKeyUpdate();
}

bool RZKeyManager::checkOldKeyPersistenceFileExist() const {
    return PayFileExists(OldKeyFilePath());
}

bool RZKeyManager::checkNewKeyPersistenceFileExist() const {
    return PayFileExists(KeyFilePath());
}

void RZKeyManager::deleteOldPersistenceFile() {
    std::error_code error;
    std::filesystem::remove(OldKeyFilePath(), error);
}

void RZKeyManager::deleteNewPersistenceFile() {
    std::error_code error;
    std::filesystem::remove(KeyFilePath(), error);
}

void RZKeyManager::readKeysFromLocalPersistence() {
    ClearKeys();
    if (m_offerId.empty() || m_openId.empty()) {
        return;
    }
    const std::optional<Platform::PlistValue> table = Platform::PropertyList::ReadFile(KeyFilePath());
    bool damaged = !table || !table->IsDictionary();
    if (!damaged) {
        const Platform::PlistValue* offer = table->Find(m_offerId);
        const Platform::PlistValue* user =
            offer != nullptr && offer->IsDictionary() ? offer->Find(m_openId) : nullptr;
        if (offer == nullptr || offer->Size() == 0 || user == nullptr || !user->IsDictionary() ||
            user->Size() == 0) {
            return;
        }
        const std::string secKey = PayOpenEntry(*user, "s", BaseKey());
        std::string payKey;
        std::string keyTime;
        if (!secKey.empty()) {
            payKey = PayOpenEntry(*user, "p", secKey);
            keyTime = PayOpenEntry(*user, "t", secKey);
        }
        damaged = secKey.empty() || payKey.empty() || keyTime.empty();
        if (!damaged) {
            m_secKey = secKey;
            m_payKey = payKey;
            m_keyTime = keyTime;
        }
    }
    if (damaged) {
        Platform::Log(Platform::LogLevel::Warning, "Payment", "NewKey: destroyed");
        ClearKeys();
        deleteNewPersistenceFile();
    }
}

void RZKeyManager::saveKeysToLocalPersistence() {
    if (m_offerId.empty() || m_openId.empty()) {
        return;
    }
    std::optional<Platform::PlistValue> read = Platform::PropertyList::ReadFile(KeyFilePath());
    Platform::PlistValue table =
        read && read->IsDictionary() ? *read : Platform::PlistValue::MakeDictionary();
    Platform::PlistValue* offer = table.Find(m_offerId);
    if (offer == nullptr || !offer->IsDictionary()) {
        table.Set(m_offerId, Platform::PlistValue::MakeDictionary());
        offer = table.Find(m_offerId);
    }
    Platform::PlistValue* user = offer->Find(m_openId);
    if (user == nullptr || !user->IsDictionary()) {
        offer->Set(m_openId, Platform::PlistValue::MakeDictionary());
        user = offer->Find(m_openId);
    }
    if (!m_secKey.empty()) {
        if (std::optional<Platform::PlistValue> entry = PaySealEntry(m_secKey, BaseKey())) {
            user->Set("s", std::move(*entry));
        }
        if (!m_payKey.empty()) {
            if (std::optional<Platform::PlistValue> entry = PaySealEntry(m_payKey, m_secKey)) {
                user->Set("p", std::move(*entry));
            }
        }
        if (!m_keyTime.empty()) {
            if (std::optional<Platform::PlistValue> entry = PaySealEntry(m_keyTime, m_secKey)) {
                user->Set("t", std::move(*entry));
            }
        }
    }
    // Owner-only: the entries are keys.
    Platform::PropertyList::WriteFile(KeyFilePath(), table, 0600);
}

void RZKeyManager::storeKeys(const std::string& offerId, const std::string& openId, const std::string& secKey,
                             const std::string& payKey, const std::string& keyTime) {
    const std::string heldOffer = m_offerId;
    const std::string heldOpen = m_openId;
    const std::string heldSec = m_secKey;
    const std::string heldPay = m_payKey;
    const std::string heldTime = m_keyTime;
    m_offerId = offerId;
    m_openId = openId;
    m_secKey = PayCut(secKey, kSecretKeyLimit);
    m_payKey = PayCut(payKey, kPayKeyLimit);
    m_keyTime = PayCut(keyTime, kKeyTimeLimit);
    saveKeysToLocalPersistence();
    if (offerId != heldOffer || openId != heldOpen) {
        m_offerId = heldOffer;
        m_openId = heldOpen;
        m_secKey = heldSec;
        m_payKey = heldPay;
        m_keyTime = heldTime;
    }
}

void RZKeyManager::updateKeyWithRequestInfo(const RequestInfoRef& info, int64_t state) {
    if (m_updating && m_state != 4) {
        // Another request's exchange is in flight: this one waits for the same keys.
        if (info != nullptr) {
            m_waiting.emplace_back(info, state);
        }
        return;
    }
    m_state = state;
    m_original = info;
    updateKeyByKeyType(m_secKey.empty() ? 0 : 1);
}

void RZKeyManager::updateKeyByKeyType(int keyType) {
    if (keyType != 0 && keyType != 1) {
        return;
    }
    m_updating = true;
    if (keyType == 1) {
        updatePayKey();
    } else {
        updateSecretKeyAndPayKey();
    }
}

void RZKeyManager::updateSecretKeyAndPayKey() {
    StartExchange(0, false);
}

void RZKeyManager::updatePayKey() {
    StartExchange(1, false);
}

RequestInfoRef RZKeyManager::constructRequestInfo() const {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    auto request = std::make_shared<RequestInfo>();
    request->appid = m_offerId.empty() ? session.OfferID : m_offerId;
    request->openid = m_openId.empty() ? session.OpenId : m_openId;
    request->openKey = session.OpenKey;
    request->session_id = session.SessionID;
    request->session_type = session.SessionType;
    request->pf = session.PfStr;
    request->pfkey = session.PfKeyStr;
    request->requestKey = "changekey";
    request->url = session.ChangeKeyUrl();
    request->changeKeyType = 4;
    return request;
}

void RZKeyManager::StartExchange(int keyType, bool retry) {
    // Registered at creation; again here in case the broadcaster was released since.
    SingalHttpSubject::getIntanceHttpSubject().registerObserver(this);
    RequestInfoRef request = constructRequestInfo();
    request->KeyType = keyType;
    request->changeKeyType = retry ? 4 : static_cast<int>(m_state);
    request->isChangeKey = retry;
    HttpClientHelper::start(request);
    HttpClientHelper::report("sdk.iap.changekey", std::to_string(request->changeKeyType),
                             std::to_string(keyType));
}

void RZKeyManager::notifyKeyUpdate() {
    RequestInfoRef original = std::move(m_original);
    m_original.reset();
    std::vector<std::pair<RequestInfoRef, int64_t>> waiting;
    waiting.swap(m_waiting);
    if (m_observer == nullptr) {
        return;
    }
    // Copies: the observer may start another exchange that changes the held keys.
    const std::string secKey = m_secKey;
    const std::string payKey = m_payKey;
    const std::string keyTime = m_keyTime;
    const std::string offerId = m_offerId;
    const std::string openId = m_openId;
    m_observer->onUpdateSecKey(secKey, payKey, keyTime, original, offerId, openId);
    for (const auto& waited : waiting) {
        m_observer->onUpdateSecKey(secKey, payKey, keyTime, waited.first, offerId, openId);
    }
}

void RZKeyManager::onFinish(BaseHttpResovle& resolve) {
    if (resolve.Info == nullptr || resolve.Info->requestKey != "changekey") {
        return;
    }
    const RequestInfoRef request = resolve.Info;
    if (request->appid != m_offerId || request->openid != m_openId) {
        // Keys for a user other than the one now paying: they are not filed under the new one.
        Platform::Log(Platform::LogLevel::Info, "Payment", "a key exchange for an earlier user was dropped");
        return;
    }
    const std::string source = std::to_string(request->changeKeyType);
    const std::string extension = std::to_string(request->KeyType);
    if (!resolve.IsEorror) {
        PayTool::singleton().AppleLog("changekey sucess!");
        m_updating = false;
        HttpClientHelper::report("sdk.iapchangekey.success", source, extension);
        const auto* change = dynamic_cast<const PayChangeKeyResovle*>(&resolve);
        if (change == nullptr || (request->KeyType != 0 && request->KeyType != 1)) {
            return;
        }
        if (request->KeyType == 1) {
            if (!change->secKey.empty()) {
                m_payKey = PayCut(change->secKey, kPayKeyLimit);
            }
        } else {
            if (!change->payKey.empty()) {
                m_payKey = PayCut(change->payKey, kPayKeyLimit);
            }
            if (!change->secKey.empty()) {
                m_secKey = PayCut(change->secKey, kSecretKeyLimit);
            }
        }
        if (!change->payKeyTime.empty()) {
            m_keyTime = PayCut(change->payKeyTime, kKeyTimeLimit);
        }
        notifyKeyUpdate();
        saveKeysToLocalPersistence();
        return;
    }
    const long code = resolve.EorrorCode;
    HttpClientHelper::report("sdk.iap.changekey", source,
                             std::to_string(request->KeyType) + "_" + std::to_string(code) + "_" +
                                 resolve.EorrorMessage);
    const bool retry = (code == 1094 || code == 1099) ? !request->isChangeKey
                                                      : request->KeyType == 1 && !request->isChangeKey;
    if (retry) {
        StartExchange(0, true);
        return;
    }
    m_updating = false;
    m_original.reset();
    m_waiting.clear();
    if (m_observer != nullptr) {
        m_observer->onKeyUpdateError(code, resolve.EorrorMessage, request, m_offerId, m_openId);
    }
}

void RZKeyManager::onError(BaseHttpResovle& resolve) {
    if (resolve.Info == nullptr || resolve.Info->requestKey != "changekey") {
        return;
    }
    if (resolve.Info->appid != m_offerId || resolve.Info->openid != m_openId) {
        return;
    }
    m_updating = false;
    HttpClientHelper::report("sdk.iapchangekey.failure", std::to_string(resolve.Info->changeKeyType),
                             std::to_string(resolve.Info->KeyType));
    m_original.reset();
    m_waiting.clear();
    if (m_observer != nullptr) {
        m_observer->onUpdateKeyNetworkError(1, resolve, m_offerId, m_openId);
    }
}
