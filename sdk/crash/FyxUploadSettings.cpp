#include "sdk/crash/FyxUploadSettings.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

std::mutex g_fyxSettingsMutex;
std::string g_fyxUploadHost = FyxUploadSettings::kDefaultUploadHost;
std::vector<std::string> g_fyxAllowedHosts;
// The server's published keys; a deployment with its own server sets its own.
const char* const kFyxDefaultUploadKey = "%+&Z~Z&?";
const char* const kFyxDefaultReplyKey = "W[%T%T%]";
std::string g_fyxUploadKey = kFyxDefaultUploadKey;
std::string g_fyxReplyKey = kFyxDefaultReplyKey;

std::string FyxLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void FyxUploadSettings::setUploadHost(const std::string& host) {
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    g_fyxUploadHost = host;
}

std::string FyxUploadSettings::uploadHost() {
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    return g_fyxUploadHost;
}

std::string FyxUploadSettings::defaultUploadUrl() {
    return "https://" + uploadHost() + kUploadPath;
}

void FyxUploadSettings::setAllowedHosts(const std::vector<std::string>& hosts) {
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    g_fyxAllowedHosts = hosts;
}

std::string FyxUploadSettings::originOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) {
        return "";
    }
    const std::size_t hostStart = scheme + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // User information would let "https://host@elsewhere" pass as "host".
    if (authority.empty() || authority.find('@') != std::string::npos) {
        return "";
    }
    return FyxLower(url.substr(0, hostStart) + authority);
}

bool FyxUploadSettings::isAllowedUrl(const std::string& url) {
    const std::string origin = originOf(url);
    if (origin.rfind("https://", 0) != 0) {
        return false;
    }
    const std::string host = origin.substr(8);
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    if (host == FyxLower(g_fyxUploadHost)) {
        return true;
    }
    return std::any_of(g_fyxAllowedHosts.begin(), g_fyxAllowedHosts.end(),
                       [&host](const std::string& allowed) { return FyxLower(allowed) == host; });
}

void FyxUploadSettings::setUploadKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    g_fyxUploadKey = key;
}

std::string FyxUploadSettings::uploadKey() {
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    return g_fyxUploadKey;
}

void FyxUploadSettings::setReplyKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    g_fyxReplyKey = key;
}

std::string FyxUploadSettings::replyKey() {
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    return g_fyxReplyKey;
}

void FyxUploadSettings::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_fyxSettingsMutex);
    g_fyxUploadHost = kDefaultUploadHost;
    g_fyxAllowedHosts.clear();
    g_fyxUploadKey = kFyxDefaultUploadKey;
    g_fyxReplyKey = kFyxDefaultReplyKey;
}
