#pragma once

#include "devworld/LoopbackHttpServer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// The payment server for tests of the payment SDK, over the loopback TLS server with the shared test CA. It
// tells requests apart by their form ("cmd", "action", the path), deciphers "encrypt_msg" with the key the
// request must use, checks store receipts against the local store's key, enciphers the replies that are
// enciphered (key exchange, configuration) and answers each request key with a default success unless a
// reply was scripted for that call. Configure() points the SDK's hosts and the HTTP CA at it.
class PaymentServerPeer {
public:
    struct Seen {
        std::string key;
        std::string path;
        std::map<std::string, std::string> form;
        std::string body;
        // The deciphered "encrypt_msg" (empty without one, "<undecipherable>" when the key was wrong).
        std::string plain;
        // For "provide" and "check": whether the receipt's signature holds.
        bool receiptValid = false;
        // For "changekey": enciphered under the secret key (a pay-key-only exchange).
        bool underSecretKey = false;
        std::string receiptProduct;
    };

    PaymentServerPeer();
    ~PaymentServerPeer();

    void Configure();
    LoopbackHttpServer& Server() { return *m_server; }
    // The path a request key goes to under the environment's prefix ("/v1/r/" or "/v1/800/").
    std::string PathOf(const std::string& key, const std::string& prefix = "/v1/r/") const;

    // The n-th request of that key gets the n-th reply; later ones get the default.
    void Script(const std::string& key, std::vector<std::string> jsonReplies);
    // Raw reply bodies (not JSON) for that key, in order.
    void ScriptRaw(const std::string& key, std::vector<std::string> bodies);
    // The next `count` requests of that key get no answer: the connection closes.
    void ScriptDrop(const std::string& key, int count = 1);
    void SetIosUrl(const std::string& url) { m_iosUrl = url; }
    void SetUserName(const std::string& name) { m_userName = name; }
    // The key requests to the marketing path count as: "pay_goodsinfo" (the default) or "mp". The two
    // requests carry the same form, so a server cannot tell them apart.
    void SetMpInfoKey(const std::string& key) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mpInfoKey = key;
    }

    std::vector<Seen> Requests(const std::string& key = std::string()) const;
    std::vector<std::string> Keys() const;
    int Count(const std::string& key) const;

    std::string offerId = "1450000001";
    std::string baseKey;
    std::string secKey = "SecretKey0123456";
    std::string payKey = "PayKey0123456789";
    std::string keyTime = "1765751400";
    std::string receiptKey;

private:
    LoopbackHttpServer::Reply Answer(const LoopbackHttpServer::Request& request);
    std::string Seal(const std::string& text, const std::string& key) const;

    std::unique_ptr<LoopbackHttpServer> m_server;
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
    std::map<std::string, std::vector<std::string>> m_scripts;
    std::map<std::string, std::vector<std::string>> m_raw;
    std::map<std::string, std::size_t> m_calls;
    std::map<std::string, int> m_drops;
    std::string m_iosUrl;
    std::string m_userName = "player-user-name";
    int m_bills = 0;
    std::string m_mpInfoKey = "pay_goodsinfo";
};

} // namespace TestSupport
