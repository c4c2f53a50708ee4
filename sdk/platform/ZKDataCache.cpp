#include "sdk/platform/ZKDataCache.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/WallClock.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

ZKDataCache& ZKDataCache::GetInstance() {
    static ZKDataCache cache;
    return cache;
}

void ZKDataCache::ResetInstance() {
    GetInstance().m_maxAge = kDefaultMaxAgeSeconds;
}

bool ZKDataCache::IsSafeKey(const std::string& key) {
    return !key.empty() && key.find('/') == std::string::npos && key.find('\\') == std::string::npos &&
           key.find("..") == std::string::npos && key.find('\0') == std::string::npos;
}

std::string ZKDataCache::GetFolder() const {
    return Platform::AppFolders::GetInstance().GetCachesFolder() + "/" + kFolderName;
}

std::optional<std::string> ZKDataCache::FilePathForKey(const std::string& key) const {
    if (!IsSafeKey(key)) {
        return std::nullopt;
    }
    return GetFolder() + "/" + key;
}

std::optional<std::string> ZKDataCache::DataForKey(const std::string& key) {
    const std::optional<std::string> path = FilePathForKey(key);
    struct stat info;
    if (!path || stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    if (Platform::WallClock::Now() - static_cast<double>(info.st_mtime) > m_maxAge) {
        std::remove(path->c_str());
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ZKDataCache::StoreData(const std::string& key, const std::string& bytes) {
    const std::optional<std::string> path = FilePathForKey(key);
    if (!path) {
        return false;
    }
    mkdir(Platform::AppFolders::GetInstance().GetCachesFolder().c_str(), 0700);
    mkdir(GetFolder().c_str(), 0700);
    const std::string temporary = *path + ".part";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            close(fd);
            std::remove(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The entry's age runs on the wall clock the rest of the SDK reads.
    const double now = Platform::WallClock::Now();
    struct timeval times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(now);
    times[0].tv_usec = times[1].tv_usec = 0;
    futimes(fd, times);
    if (close(fd) != 0 || std::rename(temporary.c_str(), path->c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void ZKDataCache::RemoveKey(const std::string& key) {
    if (const std::optional<std::string> path = FilePathForKey(key)) {
        std::remove(path->c_str());
    }
}
