#include "platform/push/PushService.h"

#include "platform/foundation/AppFolders.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace Platform {
namespace {

constexpr const char* kPushTag = "Push";

bool FillRandom(std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = getrandom(data + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ParseHexToken(const std::string& text, std::vector<std::uint8_t>* token) {
    if (text.size() != PushService::kTokenSize * 2) {
        return false;
    }
    token->clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            const char c = text[i + j];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) {
                return false;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        token->push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

} // namespace

PushService::PushService() : m_localNotifications(new std::vector<nlohmann::json>()) {}

PushService::~PushService() {
    delete m_localNotifications;
}

PushService& PushService::GetInstance() {
    static PushService service;
    return service;
}

void PushService::RegisterForRemoteNotificationTypes(int types) {
    m_registeredTypes = types;
    m_categories.clear();
    RequestDeviceToken();
}

void PushService::UnregisterForRemoteNotifications() {
    m_registeredTypes = 0;
    m_categories.clear();
}

void PushService::RegisterUserNotificationSettings(int types, std::vector<NotificationCategory> categories) {
    m_registeredTypes = types;
    m_categories = std::move(categories);
}

void PushService::ResetInstance() {
    PushService& service = GetInstance();
    service.~PushService();
    new (&service) PushService();
}

const std::string& PushService::GetTokenFilePath() {
    if (m_tokenPath.empty()) {
        m_tokenPath = AppFolders::GetInstance().GetDocumentsFolder() + "/" + kTokenFileName;
    }
    return m_tokenPath;
}

std::string PushService::TokenToHex(const std::vector<std::uint8_t>& token) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : token) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::vector<std::uint8_t> PushService::GetDeviceToken() {
    if (!m_token.empty()) {
        return m_token;
    }
    const std::string& path = GetTokenFilePath();
    const int existing = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (existing >= 0) {
        char text[kTokenSize * 2 + 1] = {};
        const ssize_t n = read(existing, text, kTokenSize * 2);
        close(existing);
        std::vector<std::uint8_t> token;
        if (n == static_cast<ssize_t>(kTokenSize * 2) &&
            ParseHexToken(std::string(text, kTokenSize * 2), &token)) {
            m_token = token;
            return m_token;
        }
        Log(LogLevel::Warning, kPushTag, "the stored device token is not usable; a new one is made");
    }
    std::vector<std::uint8_t> token(kTokenSize);
    if (!FillRandom(token.data(), token.size())) {
        Log(LogLevel::Error, kPushTag, "no random bytes for a device token: %s", std::strerror(errno));
        return {};
    }
    // Owner-only from the start; a new file beside the old one is renamed over it.
    const std::string temporary = path + ".new";
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    const std::string hex = TokenToHex(token);
    if (fd < 0 || write(fd, hex.data(), hex.size()) != static_cast<ssize_t>(hex.size()) || fsync(fd) != 0 ||
        rename(temporary.c_str(), path.c_str()) != 0) {
        Log(LogLevel::Error, kPushTag, "cannot store the device token in %s: %s", path.c_str(),
            std::strerror(errno));
        if (fd >= 0) {
            close(fd);
        }
        unlink(temporary.c_str());
        return {};
    }
    close(fd);
    m_token = token;
    return m_token;
}

void PushService::RegisterForRemoteNotifications(const TokenHandler& onToken,
                                                 const FailureHandler& onFailure) {
    const std::vector<std::uint8_t> token = GetDeviceToken();
    if (token.empty()) {
        if (onFailure) {
            onFailure("no device token could be made or stored");
        }
        return;
    }
    if (onToken) {
        onToken(token);
    }
}

void PushService::ScheduleLocalNotification(const nlohmann::json& payload) {
    m_localNotifications->push_back(payload);
}

const std::vector<nlohmann::json>& PushService::GetLocalNotifications() const {
    return *m_localNotifications;
}

void PushService::CancelAllLocalNotifications() {
    m_localNotifications->clear();
}

} // namespace Platform
