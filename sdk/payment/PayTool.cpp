#include "sdk/payment/PayTool.h"

#include "platform/log/Log.h"
#include "sdk/payment/RZGlobalInfoManager.h"

#include <string_view>

PayTool& PayTool::singleton() {
    static PayTool instance;
    return instance;
}

void PayTool::releaseInstance() {
    singleton() = PayTool();
}

void PayTool::AppleLog(const std::string& text) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (session.IsPrintLog) {
        Platform::Log(Platform::LogLevel::Info, "Payment", "ApplePay(version:%s) Log : %s",
                      session.Version.c_str(), text.c_str());
    }
    if (m_delegate != nullptr) {
        m_delegate->logwithMessage(text);
    }
}

namespace {

// Made to start and end with "/".
std::string PayH5Directory(const std::string& directory) {
    std::string path = directory;
    if (path.empty() || path.front() != '/') {
        path.insert(path.begin(), '/');
    }
    if (path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// The session's part of every page's query, from "offerId" to "sdkVersion".
std::string PayH5SessionQuery(const std::string& gameName, bool deposit) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    return "offerId=" + session.OfferID + "&openId=" + session.OpenId + "&openKey=" + session.OpenKey +
           "&sessionId=" + session.SessionID + "&sessionType=" + session.SessionType +
           "&saveType=" + (deposit ? "1" : "0") + "&pf=" + session.PfStr + "&pfKey=" + session.PfKeyStr +
           "&zoneId=" + session.ZoneId + "&gameCoinName=" + gameName + "&sdkVersion=" + session.Version;
}

} // namespace

std::optional<std::string> PayTool::getH5ListPagePathByDirectory(const std::string& directory,
                                                                 const std::string& gameName, bool deposit,
                                                                 const std::string& mpJson,
                                                                 const std::string& productListJson,
                                                                 bool landscape, long long now) {
    if (directory.empty()) {
        return std::nullopt;
    }
    return PayH5Directory(directory) + (landscape ? "mp_hor.html" : "mp.html") + "?reqFrom=sdk&page=list&" +
           PayH5SessionQuery(gameName, deposit) + "&mpJson=" + mpJson + "&recommendList=" + productListJson +
           "&firstCharge=" + std::to_string(RZGlobalInfoManager::singleton().IsFristFlag) +
           "&ts=" + std::to_string(now);
}

std::optional<std::string>
PayTool::getH5ResultPagePathByDirectory(const std::string& directory, const std::string& gameName,
                                        bool deposit, const std::string& mpJson,
                                        const std::string& productListJson, const std::string& productId,
                                        const std::string& itemCount, bool landscape, long long now) {
    if (directory.empty()) {
        return std::nullopt;
    }
    return PayH5Directory(directory) + (landscape ? "mp_hor.html" : "mp.html") + "?reqFrom=sdk&page=result&" +
           PayH5SessionQuery(gameName, deposit) + "&mpJson=" + mpJson + "&recommendList=" + productListJson +
           "&firstCharge=" + std::to_string(RZGlobalInfoManager::singleton().IsFristFlag) +
           "&saveNumber=" + itemCount + "&productid=" + productId + "&ts=" + std::to_string(now);
}

std::optional<std::string>
PayTool::getH5ChannelPagePathWithgameName(const std::string& gameName, bool deposit,
                                          const std::string& productId, const std::string& payItem,
                                          const std::string& varItem, bool landscape, long long now) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (session.otherPath.empty()) {
        return std::nullopt;
    }
    return PayH5Directory(session.otherPath) + (landscape ? "pay_hor.html" : "pay.html") + "?reqFrom=sdk&" +
           PayH5SessionQuery(gameName, deposit) + "&firstCharge=" + std::to_string(session.IsFristFlag) +
           "&productid=" + productId + "&payItem=" + payItem + "&varItem=" + varItem +
           "&ts=" + std::to_string(now) + "&saveNumber=" + std::to_string(session.quantity) +
           "&serviceType=" + session.serviceType + "&serviceCode=" + session.serviceCode;
}

std::string PayTool::getH5Host() {
    return RZGlobalInfoManager::singleton().H5Host();
}

std::string PayTool::H5Url(const std::string& host, const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "https://" + host;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool keep = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') ||
                          std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
        if (keep) {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(kHex[byte >> 4]);
            url.push_back(kHex[byte & 0xF]);
        }
    }
    return url;
}
