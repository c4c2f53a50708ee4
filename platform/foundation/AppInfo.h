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
    // The system version every part of the program reads (the SDKs' views, their device reports, the
    // keyboard's placement). A desktop behaves like the systems from 8.0 on (screen bounds follow the window,
    // keyboard frames come in the window's coordinates), so the built-in value is one of those; the kernel's
    // release is no version of that line and would send the views back to their oldest layouts.
    static constexpr const char* kSystemVersionKey = "SystemVersion";
    static constexpr const char* kDesktopSystemVersion = "9.0";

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
    // "9.3" style text: the file's value, else kDesktopSystemVersion.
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
