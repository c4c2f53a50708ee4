/*
 * Keeps what the analytics calls hand over in one process-wide state object and appends log lines
 * to a file. Enabling works once: enableAnalytics sets a flag and the user id, and refuses further
 * calls until ResetInstance. Recording an action does not look at that flag, so actions given
 * before enabling are kept too. The log path stands apart from this state: it opens the file,
 * starts a new one when the line would not fit, then writes.
 */
#include "sdk/analytics_a/AnalyticsInterface.h"

#include "platform/foundation/KeptRecords.h"

#include <cctype>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct AnalyticsAState {
    std::string appKey;
    std::string userId;
    bool enabled = false;
    Platform::KeptRecords<AnalyticsInterface::UserAction> actions;
};

AnalyticsAState& AnalyticsA() {
    static AnalyticsAState state;
    return state;
}

} // namespace

void AnalyticsInterface::setAppKey(const std::string& key) {
    // An empty key leaves the earlier one in place; a longer one is cut to its first 20 bytes.
    if (!key.empty()) {
        AnalyticsA().appKey = key.substr(0, 20);
    }
}

bool AnalyticsInterface::enableAnalytics(const std::string& userId, const std::string& /*gatewayIP*/) {
    // A second call changes nothing, so the user id it brings is ignored; setUserId is the way to
    // change it later.
    if (AnalyticsA().enabled) {
        return false;
    }
    AnalyticsA().enabled = true;
    setUserId(userId);
    return true;
}

void AnalyticsInterface::setUserId(const std::string& userId) {
    // The kept id is never empty once this has run: an empty one becomes "10000", a long one keeps
    // its first 128 bytes.
    AnalyticsA().userId = userId.empty() ? "10000" : userId.substr(0, 128);
}

bool AnalyticsInterface::onUserAction(const std::string& name, bool isSucceed, int64_t elapse, int64_t size,
                                      const Params& params) {
    AnalyticsA().actions.Add({name, isSucceed, elapse, size, params, false});
    return true;
}

bool AnalyticsInterface::onDirectUserAction(const std::string& name, bool isSucceed, int64_t elapse,
                                            int64_t size, const Params& params) {
    // One refused byte drops the whole action before anything is recorded: "login:retry-2" passes,
    // "a/b" does not. An empty name passes, since the loop has nothing to check. The bytes are
    // read as unsigned char because std::isalnum is undefined for negative values.
    for (unsigned char c : name) {
        const bool allowed = std::isalnum(c) || c == '.' || c == '_' || c == ' ' || c == '(' || c == ')' ||
                             c == ':' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    AnalyticsA().actions.Add({name, isSucceed, elapse, size, params, true});
    return true;
}

bool AnalyticsInterface::onLogin(bool isSucceed, int64_t elapse, int64_t size, const Params& params) {
    return onDirectUserAction("login", isSucceed, elapse, size, params);
}

std::string AnalyticsInterface::getSDKVersion() {
    return "2.1.0";
}

bool AnalyticsInterface::onAppLogUploadAction(const std::string& line, bool /*isRealTime*/,
                                              const std::string& savePath) {
    // Owner-only: the lines name the player.
    int fd = ::open(savePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    std::string text = line;
    text.push_back('\n');
    struct stat status {};
    // The line end counts towards the limit of 1048576. With 1048570 bytes in the file, a line of
    // 5 bytes makes 6 and still fits exactly; a line of 6 starts a new file. An empty file is not
    // renamed, whatever the length of the line.
    if (::fstat(fd, &status) == 0 && status.st_size > 0 &&
        static_cast<std::size_t>(status.st_size) + text.size() > kMaxLogFileBytes) {
        // Full: the file becomes the one earlier file (replacing the last) and a new one begins.
        ::close(fd);
        const std::string earlier = savePath + kEarlierLogSuffix;
        if (::rename(savePath.c_str(), earlier.c_str()) != 0) {
            return false;
        }
        fd = ::open(savePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
    }
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so each round goes on from the bytes already done.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
    return true;
}

void AnalyticsInterface::doUploadAppLogRecords() {}

const std::string& AnalyticsInterface::GetAppKey() {
    return AnalyticsA().appKey;
}

const std::string& AnalyticsInterface::GetUserId() {
    return AnalyticsA().userId;
}

bool AnalyticsInterface::IsEnabled() {
    return AnalyticsA().enabled;
}

const std::vector<AnalyticsInterface::UserAction>& AnalyticsInterface::GetUserActions() {
    return AnalyticsA().actions.Items();
}

void AnalyticsInterface::ResetInstance() {
    AnalyticsA() = AnalyticsAState();
}
