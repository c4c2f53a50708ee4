/*
 * Keeps the application's values in one map that starts with built-in entries and is overlaid by
 * the package folder's file. The readers and SetValue go through EnsureLoaded, so the file is read
 * at the first access unless Load was called before. ParseVersionNumber stands apart and uses no
 * stored state.
 */
#include "platform/foundation/AppInfo.h"

#include "platform/foundation/AppFolders.h"

#include <cctype>
#include <fstream>
#include <new>

namespace Platform {
namespace {

std::string TrimSpaces(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

} // namespace

AppInfo::AppInfo() {
    SetDefaults();
}

AppInfo& AppInfo::GetInstance() {
    static AppInfo info;
    return info;
}

void AppInfo::ResetInstance() {
    AppInfo& info = GetInstance();
    info.~AppInfo();
    new (&info) AppInfo();
}

void AppInfo::SetDefaults() {
    m_values.clear();
    m_values[kShortVersionKey] = "1.0.0";
    m_values[kBuildVersionKey] = "1.0.0";
    m_values[kIdentifierKey] = "com.quenmar.kelvarin";
    m_values[kSystemVersionKey] = kDesktopSystemVersion;
}

bool AppInfo::Load(const std::string& path) {
    // Set before the file is opened, so a missing file is not tried again at every access.
    m_loaded = true;
    SetDefaults();
    std::ifstream file(path);
    if (!file) {
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        const std::string trimmed = TrimSpaces(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            continue;
        }
        // The first '=' splits the line, so "a = b=c" stores "b=c" under "a". A line without '='
        // or with an empty key is skipped, and a repeated key keeps its last value.
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = TrimSpaces(trimmed.substr(0, equals));
        if (!key.empty()) {
            m_values[key] = TrimSpaces(trimmed.substr(equals + 1));
        }
    }
    return true;
}

void AppInfo::EnsureLoaded() {
    if (!m_loaded) {
        Load(AppFolders::GetInstance().GetPackageFolder() + "/" + kFileName);
    }
}

std::string AppInfo::GetValue(const std::string& key, const std::string& fallback) {
    EnsureLoaded();
    const auto found = m_values.find(key);
    // The fallback is for absent keys only; a line "key =" yields an empty string.
    return found != m_values.end() ? found->second : fallback;
}

bool AppInfo::HasValue(const std::string& key) {
    EnsureLoaded();
    return m_values.count(key) != 0;
}

void AppInfo::SetValue(const std::string& key, const std::string& value) {
    // Loading must come first: a later first read would run Load, which clears the map and would
    // lose this value.
    EnsureLoaded();
    m_values[key] = value;
}

std::string AppInfo::GetLocalizedString(const std::string& key) {
    return GetValue("localized." + key, key);
}

std::string AppInfo::GetSystemVersion() {
    return GetValue(kSystemVersionKey);
}

int AppInfo::ParseVersionNumber(const std::string& text) {
    static constexpr int kWeights[3] = {100, 10, 1};
    int result = 0;
    int field = 0;
    long value = 0;
    bool any = false;
    for (size_t i = 0; i <= text.size() && field < 3; ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // Fields are capped so a silly version cannot overflow.
            value = value < 100000 ? value * 10 + (c - '0') : value;
            any = true;
            continue;
        }
        result += static_cast<int>(value) * kWeights[field];
        value = 0;
        ++field;
        if (c != '.') {
            break;
        }
    }
    return any ? result : 0;
}

} // namespace Platform
