#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The on-disk cache of the notice and ad pictures: byte blobs in files named by their key inside one folder
// under Caches. Entries expire a day after they were stored (on the wall clock). Keys that could name a file
// elsewhere ("/", "\", "..", or empty) are refused: nothing is read, written or deleted outside the folder.
// Main thread only.
class ZKDataCache {
public:
    static constexpr double kDefaultMaxAgeSeconds = 86400.0;
    static constexpr const char* kFolderName = "ZKPictures";

    static ZKDataCache& GetInstance();
    // Tests only: the default age.
    static void ResetInstance();

    static bool IsSafeKey(const std::string& key);
    std::string GetFolder() const;
    // The folder joined with the key; none for a refused key.
    std::optional<std::string> FilePathForKey(const std::string& key) const;
    // The bytes under the key when the entry exists and has not expired (an expired one is removed).
    std::optional<std::string> DataForKey(const std::string& key);
    // Written atomically; false for a refused key or a failed write.
    bool StoreData(const std::string& key, const std::string& bytes);
    void RemoveKey(const std::string& key);
    void SetMaxAgeSeconds(double seconds) { m_maxAge = seconds; }

private:
    ZKDataCache() = default;
    double m_maxAge = kDefaultMaxAgeSeconds;
};
