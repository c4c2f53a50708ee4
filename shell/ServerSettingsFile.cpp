#include "shell/ServerSettingsFile.h"

#include "Game/session/ServerSettings.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/PropertyList.h"
#include "platform/http/HttpRequest.h"
#include "platform/log/Log.h"
#include "platform/web/UIWebView.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/platform/OpenApiCommon.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <tomcrypt.h>
#include <unistd.h>
#include <vector>

namespace Shell {
namespace {

constexpr const char* kSettingsTag = "Settings";
constexpr const char* kCertificateMarker = "-----BEGIN CERTIFICATE-----";

std::string TrimBlanks(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Decimal digits only, 1..65535; 0 otherwise.
int ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5) {
        return 0;
    }
    int port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

struct SettingsUrl {
    std::string scheme;
    // "host" or "host:port".
    std::string authority;
    // From the first '/', '?' or '#' on; may be empty.
    std::string rest;
};

// An absolute http or https URL with a plain host, an optional port 1..65535, no user part and nothing
// blank or unprintable; false otherwise.
bool ParseSettingsUrl(const std::string& text, SettingsUrl& url) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            return false;
        }
    }
    const std::size_t colon = text.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    url.scheme = text.substr(0, colon);
    for (char& c : url.scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (url.scheme != "http" && url.scheme != "https") {
        return false;
    }
    const std::size_t start = colon + 3;
    const std::size_t end = text.find_first_of("/?#", start);
    url.authority = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    url.rest = end == std::string::npos ? std::string() : text.substr(end);
    const std::size_t portAt = url.authority.find(':');
    const std::string host = url.authority.substr(0, portAt);
    if (!ServerSettings::IsPlainHost(host)) {
        return false;
    }
    return portAt == std::string::npos || ParsePort(url.authority.substr(portAt + 1)) != 0;
}

bool ParseHexKey(const std::string& text, std::vector<uint8_t>& key) {
    if (text.empty() || text.size() % 2 != 0) {
        return false;
    }
    key.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::string pair = text.substr(i, 2);
        if (std::isxdigit(static_cast<unsigned char>(pair[0])) == 0 ||
            std::isxdigit(static_cast<unsigned char>(pair[1])) == 0) {
            key.clear();
            return false;
        }
        key.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
    }
    return true;
}

// A file that decides whom every connection trusts must be the user's own: a regular file owned by this
// user (or root) in a folder of theirs, neither writable by its group nor by others. Empty when it is; else
// why not.
std::string WhyNotPrivate(const std::string& path) {
    const uid_t self = ::getuid();
    const auto foreign = [self](const struct stat& status) {
        return (status.st_uid != self && status.st_uid != 0) || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    };
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return "no such file";
    }
    if (foreign(status)) {
        return "the file is another user's or writable by its group or others";
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    struct stat folderStatus = {};
    if (::stat(folder.c_str(), &folderStatus) != 0 || foreign(folderStatus)) {
        return "its folder is another user's or writable by its group or others";
    }
    return std::string();
}

// The SHA-256 of the first certificate's DER bytes, as colon-separated hex; empty when there is none.
std::string CertificateFingerprint(const std::string& pem) {
    const std::size_t begin = pem.find(kCertificateMarker);
    const std::size_t end = begin == std::string::npos ? begin : pem.find("-----END", begin + 1);
    if (end == std::string::npos) {
        return std::string();
    }
    const std::size_t start = begin + std::strlen(kCertificateMarker);
    const std::optional<std::string> der =
        Platform::PropertyList::DecodeBase64(std::string_view(pem).substr(start, end - start));
    unsigned char digest[32];
    hash_state state;
    if (!der || sha256_init(&state) != CRYPT_OK ||
        sha256_process(&state, reinterpret_cast<const unsigned char*>(der->data()), der->size()) !=
            CRYPT_OK ||
        sha256_done(&state, digest) != CRYPT_OK) {
        return std::string();
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : digest) {
        if (!hex.empty()) {
            hex.push_back(':');
        }
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 15]);
    }
    return hex;
}

void Refuse(const std::string& key, const std::string& value, const char* why) {
    Platform::Log(Platform::LogLevel::Error, kSettingsTag, "%s: %s = \"%s\" refused: %s; the default stays",
                  ServerSettingsFile::kFileName, key.c_str(), value.c_str(), why);
}

} // namespace

std::string ServerSettingsFile::GetDefaultPath() {
    return Platform::AppFolders::GetInstance().GetLibraryFolder() + "/" + kFileName;
}

void ServerSettingsFile::LoadAndApply() {
    ServerSettingsFile file;
    if (file.Read(GetDefaultPath())) {
        file.Apply();
    }
}

bool ServerSettingsFile::Read(const std::string& path) {
    *this = ServerSettingsFile();
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    // The game server's override beside the settings moves the game connection: it passes the same check.
    const std::string debugServer = folder + "/" + ServerSettings::kDebugServerFile;
    struct stat debugStatus = {};
    if (::stat(debugServer.c_str(), &debugStatus) == 0) {
        const std::string notPrivate = WhyNotPrivate(debugServer);
        if (notPrivate.empty()) {
            debugServerFile = debugServer;
        } else {
            Platform::Log(Platform::LogLevel::Error, kSettingsTag, "%s skipped: %s", debugServer.c_str(),
                          notPrivate.c_str());
        }
    }
    std::ifstream file(path);
    if (!file) {
        return !debugServerFile.empty();
    }
    const std::string notPrivate = WhyNotPrivate(path);
    if (!notPrivate.empty()) {
        Platform::Log(Platform::LogLevel::Error, kSettingsTag, "server settings %s skipped: %s", path.c_str(),
                      notPrivate.c_str());
        return !debugServerFile.empty();
    }
    Platform::Log(Platform::LogLevel::Info, kSettingsTag, "server settings from %s", path.c_str());
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        // A '#' at the start or after a blank begins a comment; one inside a value (a URL's) does not.
        for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
            if (at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1])) != 0) {
                line.resize(at);
                break;
            }
        }
        line = TrimBlanks(line);
        if (line.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            Platform::Log(Platform::LogLevel::Error, kSettingsTag, "%s line %d: not \"key = value\": \"%s\"",
                          kFileName, number, line.c_str());
            continue;
        }
        Take(TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1)), folder);
    }
    return true;
}

bool ServerSettingsFile::Take(const std::string& key, const std::string& value, const std::string& folder) {
    SettingsUrl url;
    if (key == "game_host" || key == "chat_host") {
        if (!ServerSettings::IsPlainHost(value)) {
            Refuse(key, value, "a host is letters, digits, '.', '-' and '_'");
            return false;
        }
        (key == "game_host" ? gameHost : chatHost) = value;
    } else if (key == "game_port" || key == "chat_port") {
        const int port = ParsePort(value);
        if (port == 0) {
            Refuse(key, value, "a port is a number 1..65535");
            return false;
        }
        (key == "game_port" ? gamePort : chatPort) = port;
    } else if (key == "version_url") {
        if (!ParseSettingsUrl(value, url)) {
            Refuse(key, value, "not an http or https URL with a plain host");
            return false;
        }
        versionUrl = value;
    } else if (key == "content_url") {
        if (!ParseSettingsUrl(value, url) || value.back() != '/') {
            Refuse(key, value, "not an http or https URL with a plain host, ending in '/'");
            return false;
        }
        contentUrl = value;
    } else if (key == "platform_url") {
        if (!ParseSettingsUrl(value, url) || url.scheme != "https" ||
            url.rest.find_first_of("?#") != std::string::npos) {
            Refuse(key, value, "not an https URL with a plain host and no query");
            return false;
        }
        platformUrl = value;
        while (platformUrl.back() == '/') {
            platformUrl.pop_back();
        }
    } else if (key == "payment_url") {
        if (!ParseSettingsUrl(value, url) || url.scheme != "https" ||
            (!url.rest.empty() && url.rest != "/")) {
            Refuse(key, value, "not an https URL of a plain host (and port) without a path");
            return false;
        }
        paymentHost = url.authority;
    } else if (key == "ca_file") {
        const std::string path = !value.empty() && value[0] == '/' ? value : folder + "/" + value;
        const std::string notPrivate = value.empty() ? std::string("no such file") : WhyNotPrivate(path);
        if (!notPrivate.empty()) {
            Refuse(key, value, notPrivate.c_str());
            return false;
        }
        std::ifstream file(path, std::ios::binary);
        const std::string pem = file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
        if (!file) {
            Refuse(key, value, "the file cannot be read");
            return false;
        }
        const std::string fingerprint = CertificateFingerprint(pem);
        if (fingerprint.empty()) {
            Refuse(key, value, "the file holds no PEM certificate");
            return false;
        }
        Platform::Log(Platform::LogLevel::Info, kSettingsTag,
                      "%s: every TLS connection also trusts the authority in %s (SHA-256 %s)", kFileName,
                      path.c_str(), fingerprint.c_str());
        caFile = path;
    } else if (key == "game_server_key" || key == "chat_server_key") {
        std::vector<uint8_t> bytes;
        if (!ParseHexKey(value, bytes)) {
            Refuse(key, value, "not an even number of hex digits");
            return false;
        }
        (key == "game_server_key" ? gameServerKey : chatServerKey) = bytes;
    } else {
        Platform::Log(Platform::LogLevel::Error, kSettingsTag, "%s: unknown key \"%s\" ignored", kFileName,
                      key.c_str());
        return false;
    }
    return true;
}

void ServerSettingsFile::Apply() const {
    ServerSettings::UserServers servers;
    servers.versionUrl = versionUrl;
    servers.contentUrl = contentUrl;
    servers.gameHost = gameHost;
    servers.gamePort = gamePort;
    servers.chatHost = chatHost;
    servers.chatPort = chatPort;
    servers.debugServerFile = debugServerFile;
    ServerSettings& settings = ServerSettings::GetInstance();
    settings.SetUserServers(servers);
    if (!gameServerKey.empty()) {
        settings.SetExpectedServerKey(gameServerKey);
    }
    if (!chatServerKey.empty()) {
        settings.SetExpectedChatServerKey(chatServerKey);
    }
    if (!platformUrl.empty()) {
        OpenApiCommon::SetServerUrl(platformUrl);
    }
    if (!paymentHost.empty()) {
        RZGlobalInfoManager::singleton().SetHosts(paymentHost, paymentHost, paymentHost, paymentHost);
    }
    if (!caFile.empty()) {
        Platform::HttpRequest::SetDefaultCaFile(caFile);
        Platform::UIWebView::SetTrustedCaFile(caFile);
    }
}

} // namespace Shell
