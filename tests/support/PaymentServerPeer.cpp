#include "tests/support/PaymentServerPeer.h"

// A source before this one in a unity batch may have included libtomcrypt, whose macro named byte breaks
// the JSON header.
#undef byte
#include <nlohmann/json.hpp>

#include "platform/http/HttpRequest.h"
#include "platform/store/LocalStore.h"
#include "sdk/payment/RZEncryptorAES.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"
#include "devworld/TestCertificateAuthority.h"

#include <tomcrypt.h>

#include <algorithm>
#undef byte

namespace TestSupport {

namespace {

const char* const kPeerEndings[][2] = {
    {"order", "iap_proc"},
    {"provide", "iap_proc"},
    {"get_username", "iap_proc"},
    {"check", "iap_reprovide"},
    {"pay_get_config", "mobile_get_config"},
    {"changekey", "mobile_get_key"},
    {"mp", "mobile_mp_info"},
    {"pay_goodsinfo", "mobile_mp_info"},
    {"report_record", "mobile_standalong_proc"},
    {"report", "log_data"},
};

std::string PeerUrlDecode(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16)));
            at += 2;
        } else if (text[at] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(text[at]);
        }
    }
    return out;
}

std::map<std::string, std::string> PeerForm(const std::string& body) {
    std::map<std::string, std::string> form;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) {
            end = body.size();
        }
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            form.emplace(pair.substr(0, equals), PeerUrlDecode(pair.substr(equals + 1)));
        }
        start = end + 1;
    }
    return form;
}

std::string PeerUnbase64(const std::string& text) {
    unsigned long length = static_cast<unsigned long>(text.size());
    std::string out(length + 3, '\0');
    if (base64_decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      reinterpret_cast<unsigned char*>(out.data()), &length) != CRYPT_OK) {
        return std::string();
    }
    out.resize(length);
    return out;
}

} // namespace

PaymentServerPeer::PaymentServerPeer()
    : baseKey(RZKeyManager::kDefaultBaseKey), receiptKey(Platform::LocalStore::kDefaultReceiptKey) {
    m_server = std::make_unique<LoopbackHttpServer>(TestCertificateAuthority::Shared());
    for (const char* prefix : {"/v1/r/", "/v1/800/"}) {
        for (const auto& ending : kPeerEndings) {
            m_server->SetHandler(
                prefix + offerId + "/" + ending[1],
                [this](const LoopbackHttpServer::Request& request) { return Answer(request); });
        }
    }
}

PaymentServerPeer::~PaymentServerPeer() {
    m_server->Stop();
}

void PaymentServerPeer::Configure() {
    const std::string base = m_server->GetBaseUrl();
    RZGlobalInfoManager::singleton().SetHosts(base, base, base, base);
    Platform::HttpRequest::SetDefaultCaFile(TestCertificateAuthority::Shared().GetCaFile());
}

std::string PaymentServerPeer::PathOf(const std::string& key, const std::string& prefix) const {
    for (const auto& ending : kPeerEndings) {
        if (key == ending[0]) {
            return prefix + offerId + "/" + ending[1];
        }
    }
    return std::string();
}

void PaymentServerPeer::Script(const std::string& key, std::vector<std::string> replies) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[key] = std::move(replies);
    m_raw.erase(key);
    m_calls[key] = 0;
}

void PaymentServerPeer::ScriptRaw(const std::string& key, std::vector<std::string> bodies) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raw[key] = std::move(bodies);
    m_scripts.erase(key);
    m_calls[key] = 0;
}

void PaymentServerPeer::ScriptDrop(const std::string& key, int count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_drops[key] = count;
}

std::vector<PaymentServerPeer::Seen> PaymentServerPeer::Requests(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (key.empty()) {
        return m_seen;
    }
    std::vector<Seen> matching;
    for (const Seen& seen : m_seen) {
        if (seen.key == key) {
            matching.push_back(seen);
        }
    }
    return matching;
}

std::vector<std::string> PaymentServerPeer::Keys() const {
    std::vector<std::string> keys;
    for (const Seen& seen : Requests()) {
        keys.push_back(seen.key);
    }
    return keys;
}

int PaymentServerPeer::Count(const std::string& key) const {
    return static_cast<int>(Requests(key).size());
}

std::string PaymentServerPeer::Seal(const std::string& text, const std::string& key) const {
    std::string padded = text;
    while (padded.size() % 16 != 0) {
        padded.push_back('a');
    }
    const auto sealed = RZEncryptorAES::encryptData(padded, key);
    return sealed ? RZEncryptorAES::hexStringForData(*sealed) : std::string();
}

LoopbackHttpServer::Reply PaymentServerPeer::Answer(const LoopbackHttpServer::Request& request) {
    Seen seen;
    seen.path = request.path;
    seen.body = request.body;
    seen.form = PeerForm(request.body);
    const auto endsWith = [&](const char* ending) {
        const std::string tail = ending;
        return request.path.size() >= tail.size() &&
               request.path.compare(request.path.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith("/log_data")) {
        seen.key = "report";
    } else if (endsWith("/mobile_get_key")) {
        seen.key = "changekey";
    } else if (endsWith("/mobile_mp_info")) {
        // The marketing and goods requests send the same form to the same path: the test says which.
        std::lock_guard<std::mutex> lock(m_mutex);
        seen.key = m_mpInfoKey;
    } else if (seen.form.count("action") != 0) {
        seen.key = seen.form["action"];
    } else if (seen.form.count("cmd") != 0) {
        seen.key = seen.form["cmd"];
    } else if (seen.form.count("offerid") != 0) {
        seen.key = "pay_goodsinfo";
    }
    const auto encrypted = seen.form.find("encrypt_msg");
    if (encrypted != seen.form.end()) {
        // A pay-key-only exchange comes under the secret key, a first one under the base key.
        const std::vector<std::string> keys = seen.key == "changekey"
                                                  ? std::vector<std::string>{baseKey, secKey}
                                                  : std::vector<std::string>{payKey};
        const std::string bytes = RZEncryptorAES::dataForHexString(encrypted->second);
        const std::size_t length = std::strtoul(seen.form["msg_len"].c_str(), nullptr, 10);
        seen.plain = "<undecipherable>";
        for (const std::string& key : keys) {
            const auto plain = RZEncryptorAES::decryptData(bytes, key);
            const bool printable =
                plain && length <= plain->size() &&
                std::all_of(plain->begin(), plain->begin() + static_cast<std::ptrdiff_t>(length),
                            [](char c) { return c >= 0x20 && c < 0x7f; });
            if (printable || (plain && length <= plain->size() && key == keys.back())) {
                seen.plain = plain->substr(0, length);
                seen.underSecretKey = seen.key == "changekey" && key == secKey;
                break;
            }
        }
    }
    if (seen.key == "provide" || seen.key == "check") {
        const std::string receipt = PeerUnbase64(seen.form["receipt"]);
        seen.receiptValid = Platform::LocalStore::VerifyReceipt(receipt, receiptKey);
        for (const auto& [name, value] : Platform::LocalStore::ReadPurchaseInfo(receipt)) {
            if (name == "product-id") {
                seen.receiptProduct = value;
            }
        }
    }

    std::unique_lock<std::mutex> lock(m_mutex);
    m_seen.push_back(seen);
    int& drops = m_drops[seen.key];
    if (drops > 0) {
        --drops;
        LoopbackHttpServer::Reply dropped;
        dropped.closeWithoutAnswer = true;
        return dropped;
    }
    const std::size_t call = m_calls[seen.key]++;
    const auto raw = m_raw.find(seen.key);
    if (raw != m_raw.end() && call < raw->second.size()) {
        LoopbackHttpServer::Reply reply;
        reply.body = raw->second[call];
        return reply;
    }
    const auto script = m_scripts.find(seen.key);
    if (script != m_scripts.end() && call < script->second.size()) {
        return LoopbackHttpServer::Json(script->second[call]);
    }
    lock.unlock();

    nlohmann::json reply = {{"ret", 0}};
    if (seen.key == "changekey") {
        const bool payKeyOnly = seen.underSecretKey;
        const std::string pairs = payKeyOnly
                                      ? "key=" + payKey + "&cryptkeytime=" + keyTime
                                      : "key=" + secKey + "&cryptkey=" + payKey + "&cryptkeytime=" + keyTime;
        reply["key_info"] = Seal(pairs, payKeyOnly ? secKey : baseKey);
        reply["key_info_len"] = pairs.size();
    } else if (seen.key == "pay_get_config") {
        const std::string config = nlohmann::json{
            {"ios_url", m_iosUrl},
            {"service_type", "gem"},
            {"service_code", "GEM"},
            {"quantity", "1"}}.dump();
        reply["encrypt_msg"] = Seal(config, payKey) + "_" + std::to_string(config.size());
    } else if (seen.key == "order") {
        std::lock_guard<std::mutex> again(m_mutex);
        reply["billno"] = "BILL" + std::to_string(++m_bills);
        reply["user_name"] = m_userName;
    } else if (seen.key == "provide" || seen.key == "check") {
        if (!seen.receiptValid) {
            reply = {{"ret", 1001}, {"msg", "receipt rejected"}};
        }
    } else if (seen.key == "get_username") {
        reply["user_name"] = m_userName;
    } else if (seen.key == "mp") {
        reply["begin_time"] = "20261201";
        reply["end_time"] = "20261231";
        reply["rate"] = "10";
    } else if (seen.key == "pay_goodsinfo") {
        reply["product_list"] = nlohmann::json::array(
            {{{"name", "60 gems"}, {"price", "600"}, {"num", "60"}, {"productid", "com.quenmar.gem60"}}});
        reply["mp_info"] = nlohmann::json::object();
    }
    return LoopbackHttpServer::Json(reply.dump());
}

} // namespace TestSupport
