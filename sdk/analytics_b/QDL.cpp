/*
 * Keeps app keys, events and accounts in one shared state, each call passing the statistics switch
 * in QDLConfig first. The versioned start can turn that switch off, which silences the later calls
 * as well. QDL::ResetInstance clears the records but not the configuration, which has its own
 * reset.
 */
#include "sdk/analytics_b/QDL.h"

#include "platform/foundation/KeptRecords.h"

#include <cstdlib>

namespace {

struct QdlState {
    std::string appKey;
    Platform::KeptRecords<QDL::Event> events;
    Platform::KeptRecords<std::string> accounts;
};

QdlState& QdlShared() {
    static QdlState state;
    return state;
}

// Compares dotted version texts field by field.
int CompareQdlVersions(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    // Fields compare as numbers, and a missing field counts as 0: "1.4.2" is below "1.4.10"
    // because 2 < 10, while "1.4" equals "1.4.0". Each round moves both positions past the next
    // dot or to the end, so the loop ends.
    while (i < a.size() || j < b.size()) {
        const long x = i < a.size() ? std::strtol(a.c_str() + i, nullptr, 10) : 0;
        const long y = j < b.size() ? std::strtol(b.c_str() + j, nullptr, 10) : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
        i = a.find('.', i);
        i = i == std::string::npos ? a.size() : i + 1;
        j = b.find('.', j);
        j = j == std::string::npos ? b.size() : j + 1;
    }
    return 0;
}

} // namespace

QDLConfig& QDLConfig::getInstance() {
    static QDLConfig config;
    return config;
}

void QDLConfig::ResetInstance() {
    getInstance() = QDLConfig();
}

void QDL::startWithAppkey(const std::string& key) {
    QdlState& state = QdlShared();
    if (!QDLConfig::getInstance().GetStatEnable() || key.empty()) {
        return;
    }
    // Starting with "a" and then "b" leaves "a|b"; a repeated key is appended again.
    state.appKey = state.appKey.empty() ? key : state.appKey + "|" + key;
}

bool QDL::startWithAppkey(const std::string& key, const std::string& version) {
    if (CompareQdlVersions(kVersion, version) < 0) {
        QDLConfig::getInstance().setStatEnable(false);
        return false;
    }
    startWithAppkey(key);
    // True tells only that the version check passed; with an empty key or the switch off, no key
    // was kept.
    return true;
}

void QDL::trackCustomKeyValueEvent(const std::string& name, const std::map<std::string, std::string>& props) {
    if (!QDLConfig::getInstance().GetStatEnable()) {
        return;
    }
    QdlShared().events.Add(QDL::Event{name, props, {}});
}

void QDL::trackCustomEvent(const std::string& name, const std::vector<std::string>& args) {
    if (!QDLConfig::getInstance().GetStatEnable()) {
        return;
    }
    QdlShared().events.Add(QDL::Event{name, {}, args});
}

void QDL::reportPelta(const std::string& account) {
    if (!QDLConfig::getInstance().GetStatEnable()) {
        return;
    }
    QdlShared().accounts.Add(account);
}

const std::string& QDL::GetAppKey() {
    return QdlShared().appKey;
}

const std::vector<QDL::Event>& QDL::GetEvents() {
    return QdlShared().events.Items();
}

const std::vector<std::string>& QDL::GetReportedAccounts() {
    return QdlShared().accounts.Items();
}

void QDL::ResetInstance() {
    QdlShared() = QdlState();
}
