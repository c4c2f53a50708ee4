#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Platform {

// The user defaults: string values by key, kept in one owner-only file ("UserDefaults.txt" in the Documents
// folder unless set). Every change rewrites the file atomically (a new file, then renamed over the old), so
// a crash leaves the old or the new values, never half of them. Values may hold tokens: none is ever logged.
// Any thread: the SDKs' worker threads read and write it while the main thread does, so every call holds
// the store's lock.
class UserDefaults {
public:
    static constexpr const char* kFileName = "UserDefaults.txt";

    static UserDefaults& GetInstance();
    // Tests only: nothing loaded, the default file.
    static void ResetInstance();

    // Another file; its values are read on next use.
    void SetFilePath(const std::string& path);
    std::string GetFilePath();

    std::optional<std::string> GetString(const std::string& key);
    // False when the file could not be written (the value is kept in memory all the same).
    bool SetString(const std::string& key, const std::string& value);
    bool Remove(const std::string& key);
    int GetInteger(const std::string& key, int fallback = 0);
    // The registration domain: a value read when the key has no stored value; kept in memory only, never
    // written to the file.
    void RegisterDefault(const std::string& key, const std::string& value);
    bool SetInteger(const std::string& key, int value);

private:
    UserDefaults() = default;
    // Each with the lock held.
    const std::string& FilePathLocked();
    void EnsureLoaded();
    bool Save();

    std::recursive_mutex m_mutex;
    std::string m_path;
    std::map<std::string, std::string> m_values;
    std::map<std::string, std::string> m_registered;
    bool m_loaded = false;
};

} // namespace Platform
