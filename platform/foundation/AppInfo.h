#pragma once

#include <map>
#include <string>

namespace Platform {

// The application's information: versions, bundle identifier, property-list values, localised texts and
// the system version. It is read from the key/value file "Info.txt" of the package folder on first use:
// one "key = value" per line, '#' starts a comment line. Localised texts are the keys "localized.<key>".
class AppInfo {
public:
    static constexpr const char* kFileName = "Info.txt";
    static constexpr const char* kShortVersionKey = "CFBundleShortVersionString";
    static constexpr const char* kBuildVersionKey = "CFBundleVersion";
    static constexpr const char* kIdentifierKey = "CFBundleIdentifier";
    // Overrides the running system's version (for tests and odd systems).
    static constexpr const char* kSystemVersionKey = "SystemVersion";

    static AppInfo& GetInstance();
    // Tests only: the built-in values, nothing read yet.
    static void ResetInstance();

    // Replaces the values with the built-in ones, then those of the file; false when it cannot be read
    // (the built-in values stay).
    bool Load(const std::string& path);
    // The value, or `fallback` when the key is absent.
    std::string GetValue(const std::string& key, const std::string& fallback = "");
    bool HasValue(const std::string& key);
    void SetValue(const std::string& key, const std::string& value);

    std::string GetShortVersion() { return GetValue(kShortVersionKey); }
    std::string GetBuildVersion() { return GetValue(kBuildVersionKey); }
    std::string GetBundleIdentifier() { return GetValue(kIdentifierKey); }
    // The translation of `key`, or the key itself when there is none.
    std::string GetLocalizedString(const std::string& key);
    // "6.1.0" style text: the override, else the kernel release's leading numbers.
    std::string GetSystemVersion();

    // Parses the fields before the first character that is neither digit nor '.': major × 100 + minor × 10
    // + patch, each field read whole ("10" → 1000, "10.3" → 1030, "8.1" → 810); 0 for no number.
    static int ParseVersionNumber(const std::string& text);

private:
    AppInfo();
    void EnsureLoaded();
    void SetDefaults();

    std::map<std::string, std::string> m_values;
    bool m_loaded = false;
};

} // namespace Platform
