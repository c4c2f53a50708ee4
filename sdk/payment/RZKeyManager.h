#pragma once

#include "sdk/payment/RequestInfo.h"
#include "sdk/payment/SingalHttpSubject.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BaseHttpResovle;

// What the key manager tells the flow controller about an exchange.
class RZKeyManagerObserver {
public:
    virtual ~RZKeyManagerObserver() = default;
    virtual void onUpdateSecKey(const std::string& secKey, const std::string& payKey,
                                const std::string& keyTime, const RequestInfoRef& originalRequestInfo,
                                const std::string& offerId, const std::string& openId) = 0;
    virtual void onKeyUpdateError(long code, const std::string& message, const RequestInfoRef& requestInfo,
                                  const std::string& offerId, const std::string& openId) = 0;
    virtual void onUpdateKeyNetworkError(long code, BaseHttpResovle& resolve, const std::string& offerId,
                                         const std::string& openId) = 0;
};

// The rest of the SDK reaches the keys through this table.
struct RZKeyProcessor {
    // Three flags in, one of the eight stored pieces of the base key out.
    std::string (*pieceSelector)(bool, bool, bool);
    std::string (*payKey)();
    std::string (*secretKey)();
    std::string (*keyTime)();
    // A piece of digits in, its characters out.
    std::string (*pieceDecoder)(const std::string&);
};

// The pay key, secret key and key time of the payment session's user, kept enciphered per (offer id, open id)
// in "RZNewKeyInfo.plist" (owner-only) in the Library folder, and the change-key exchange that renews them.
// The base key that protects the first exchange is put together at run time from five pieces, a setting.
class RZKeyManager : public HttpControlDelegate {
public:
    // The base key the default pieces build.
    static constexpr const char* kDefaultBaseKey = "RZCorraBaseKey16";
    static constexpr std::size_t kSecretKeyLimit = 64;
    static constexpr std::size_t kPayKeyLimit = 64;
    static constexpr std::size_t kKeyTimeLimit = 128;

    static RZKeyManager& sharedInstance();
    static void ResetInstance();

    // The five pieces in the decoder's form (first digit the group width, then the character codes).
    static void SetBaseKeyPieces(const std::array<std::string, 5>& pieces);
    static std::array<std::string, 5> DefaultBaseKeyPieces();
    // The first digit w gives the group width; each group of w digits is one character code; a short last
    // group is dropped; fewer than two characters decode to "".
    static std::string DecodePiece(const std::string& piece);
    // The base key built through the processor table ("" without one).
    static std::string BaseKey();
    static std::string KeyFilePath();
    static std::string OldKeyFilePath();

    const RZKeyProcessor* getProcessor() const { return &m_processor; }

    bool updating() const { return m_updating; }
    int64_t state() const { return m_state; }
    RZKeyManagerObserver* observer() const { return m_observer; }
    void setObserver(RZKeyManagerObserver* observer) { m_observer = observer; }
    const RequestInfoRef& originalRequestInfo() const { return m_original; }
    void setOriginalRequestInfo(RequestInfoRef info) { m_original = std::move(info); }
    // Requests that asked for keys while another's exchange ran; resumed with the new keys.
    std::size_t WaitingCount() const { return m_waiting.size(); }

    // The pay key that enciphers request bodies; empty when none is held.
    const std::string& CurrentKey() const { return m_payKey; }
    const std::string& SecretKey() const { return m_secKey; }
    const std::string& KeyTime() const { return m_keyTime; }

    // Switches to a user: idle, state 4, keys cleared, then read from the key file and announced.
    void loadKeyByOfferid(const std::string& offerId, const std::string& openId);
    // Files keys for a pair as a finished exchange does (the current keys when the pair is the current one).
    void storeKeys(const std::string& offerId, const std::string& openId, const std::string& secKey,
                   const std::string& payKey, const std::string& keyTime);
    void updateKeyWithRequestInfo(const RequestInfoRef& info, int64_t state);

    void initAllKeys();
    bool checkOldKeyPersistenceFileExist() const;
    bool checkNewKeyPersistenceFileExist() const;
    void deleteOldPersistenceFile();
    void deleteNewPersistenceFile();
    void saveKeysToLocalPersistence();
    void readKeysFromLocalPersistence();
    void updateKeyByKeyType(int keyType);
    void updateSecretKeyAndPayKey();
    void updatePayKey();
    RequestInfoRef constructRequestInfo() const;
    void notifyKeyUpdate();

    void onFinish(BaseHttpResovle& resolve) override;
    void onError(BaseHttpResovle& resolve) override;

    ~RZKeyManager() override;

private:
    RZKeyManager();
    void ClearKeys();
    void StartExchange(int keyType, bool retry);

    RZKeyProcessor m_processor{};
    std::string m_secKey;
    std::string m_payKey;
    std::string m_keyTime;
    std::string m_offerId;
    std::string m_openId;
    bool m_updating = false;
    int64_t m_state = 4;
    RequestInfoRef m_original;
    std::vector<std::pair<RequestInfoRef, int64_t>> m_waiting;
    RZKeyManagerObserver* m_observer = nullptr;
};
