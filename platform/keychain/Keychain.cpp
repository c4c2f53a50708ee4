#include "platform/keychain/Keychain.h"

#include "platform/foundation/AppInfo.h"
#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Platform {
namespace {

constexpr const char* kKeychainTag = "Keychain";
constexpr const char* kKeychainHeader = "keychain 1";
constexpr int kKeychainFieldCount = 6;

std::string KeychainHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int KeychainHexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool KeychainUnhex(const std::string& text, size_t begin, size_t end, std::string* out) {
    if ((end - begin) % 2 != 0) {
        return false;
    }
    out->clear();
    out->reserve((end - begin) / 2);
    for (size_t i = begin; i < end; i += 2) {
        const int high = KeychainHexDigit(text[i]);
        const int low = KeychainHexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        out->push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

// Group names become file names: only plain names are taken.
bool KeychainGroupNameIsPlain(const std::string& group) {
    if (group.empty() || group.size() > 200 || group[0] == '.') {
        return false;
    }
    for (char c : group) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

bool KeychainMatches(const KeychainItem& item, const KeychainQuery& query) {
    return (!query.service || *query.service == item.service) &&
           (!query.account || *query.account == item.account) &&
           (!query.generic || *query.generic == item.generic);
}

bool KeychainSameKey(const KeychainItem& a, const KeychainItem& b) {
    return a.service == b.service && a.account == b.account;
}

bool KeychainWriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

bool KeychainEnsureFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) {
        return true;
    }
    if (errno != EEXIST) {
        return false;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    // A folder made by someone else's umask is made owner-only.
    if ((info.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) {
        return false;
    }
    return access(path.c_str(), R_OK | W_OK | X_OK) == 0;
}

// Other programs of the user share the store: a change reads, modifies and writes a group's file while it
// holds this lock on the folder, so no two changes lose each other's items. Held until destroyed; a folder
// that cannot be locked is left to fail at its read or write.
class KeychainFolderLock {
public:
    explicit KeychainFolderLock(const std::string& folder) {
        if (!KeychainEnsureFolder(folder)) {
            return;
        }
        m_fd = open((folder + "/" + Keychain::kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~KeychainFolderLock() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    KeychainFolderLock(const KeychainFolderLock&) = delete;
    KeychainFolderLock& operator=(const KeychainFolderLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace

Keychain& Keychain::GetInstance() {
    static Keychain keychain;
    return keychain;
}

void Keychain::ResetInstance() {
    Keychain& keychain = GetInstance();
    keychain.~Keychain();
    new (&keychain) Keychain();
}

void Keychain::SetStoreFolder(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folder = path;
}

std::string Keychain::GetStoreFolder() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return ResolveFolderLocked();
}

void Keychain::SetBundleSeedId(const std::string& seedId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seedId = seedId;
}

std::string Keychain::GetBundleSeedId() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seedId;
}

void Keychain::SetApplicationGroup(const std::string& group) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_applicationGroup = group;
}

std::string Keychain::GetApplicationGroup() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return AccessGroupsLocked().front();
}

void Keychain::SetSharedGroups(const std::vector<std::string>& groups) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sharedGroups = groups;
}

std::vector<std::string> Keychain::GetAccessGroups() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return AccessGroupsLocked();
}

void Keychain::SetServiceName(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_serviceName = name;
}

std::string Keychain::GetServiceName() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_serviceName;
}

void Keychain::SetSharedGroupName(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sharedGroupName = name;
}

std::string Keychain::GetSharedGroupName() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sharedGroupName;
}

std::vector<std::string> Keychain::AccessGroupsLocked() {
    std::vector<std::string> groups;
    if (!m_applicationGroup.empty()) {
        groups.push_back(m_applicationGroup);
    } else {
        std::string bundle = AppInfo::GetInstance().GetBundleIdentifier();
        groups.push_back(m_seedId + "." + (bundle.empty() ? std::string("app") : bundle));
    }
    if (m_sharedGroups) {
        for (const std::string& group : *m_sharedGroups) {
            if (group != groups.front()) {
                groups.push_back(group);
            }
        }
    } else {
        groups.push_back(m_seedId + "." + m_sharedGroupName);
    }
    return groups;
}

std::string Keychain::ResolveFolderLocked() {
    if (m_folder.empty()) {
        const char* data = std::getenv("XDG_DATA_HOME");
        if (data != nullptr && data[0] == '/') {
            m_folder = std::string(data) + "/" + kDefaultFolderName;
        } else {
            const char* home = std::getenv("HOME");
            m_folder = std::string(home != nullptr && home[0] != '\0' ? home : "/tmp") + "/.local/share/" +
                       kDefaultFolderName;
        }
    }
    return m_folder;
}

std::string Keychain::GroupPathLocked(const std::string& group) {
    return ResolveFolderLocked() + "/" + group + kFileSuffix;
}

int Keychain::CheckGroupLocked(const std::string& group) {
    if (!KeychainGroupNameIsPlain(group)) {
        return kParam;
    }
    const std::vector<std::string> groups = AccessGroupsLocked();
    for (const std::string& named : groups) {
        if (named == group) {
            return kSuccess;
        }
    }
    return kMissingEntitlement;
}

std::vector<std::string> Keychain::SearchGroupsLocked(const KeychainQuery& query, int* status) {
    *status = kSuccess;
    if (query.accessGroup) {
        *status = CheckGroupLocked(*query.accessGroup);
        if (*status != kSuccess) {
            return {};
        }
        return {*query.accessGroup};
    }
    return AccessGroupsLocked();
}

int Keychain::LoadLocked(const std::string& group, std::vector<KeychainItem>* items) {
    items->clear();
    const std::string folder = ResolveFolderLocked();
    if (!KeychainEnsureFolder(folder)) {
        Log(LogLevel::Error, kKeychainTag, "the keychain folder cannot be opened");
        return kNotAvailable;
    }
    const std::string path = GroupPathLocked(group);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? kSuccess : kNotAvailable;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n < 0) {
                close(fd);
                return kIO;
            }
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    // Header line, then one item per line: six hexadecimal fields separated by tabs.
    size_t pos = text.find('\n');
    if (pos == std::string::npos || text.compare(0, pos, kKeychainHeader) != 0) {
        Log(LogLevel::Error, kKeychainTag, "a keychain file cannot be decoded");
        return kDecode;
    }
    ++pos;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        KeychainItem item;
        item.accessGroup = group;
        std::string* fields[kKeychainFieldCount] = {&item.service, &item.account,     &item.generic,
                                                    &item.label,   &item.description, &item.data};
        size_t fieldStart = pos;
        for (int i = 0; i < kKeychainFieldCount; ++i) {
            size_t fieldEnd = text.find('\t', fieldStart);
            if (fieldEnd == std::string::npos || fieldEnd > end) {
                fieldEnd = end;
            }
            const bool last = i + 1 == kKeychainFieldCount;
            if ((fieldEnd == end) != last || !KeychainUnhex(text, fieldStart, fieldEnd, fields[i])) {
                Log(LogLevel::Error, kKeychainTag, "a keychain file cannot be decoded");
                items->clear();
                return kDecode;
            }
            fieldStart = fieldEnd + 1;
        }
        items->push_back(std::move(item));
        pos = end + 1;
    }
    return kSuccess;
}

int Keychain::SaveLocked(const std::string& group, const std::vector<KeychainItem>& items) {
    const std::string folder = ResolveFolderLocked();
    if (!KeychainEnsureFolder(folder)) {
        return kNotAvailable;
    }
    std::string text = std::string(kKeychainHeader) + "\n";
    for (const KeychainItem& item : items) {
        text += KeychainHex(item.service) + "\t" + KeychainHex(item.account) + "\t" +
                KeychainHex(item.generic) + "\t" + KeychainHex(item.label) + "\t" +
                KeychainHex(item.description) + "\t" + KeychainHex(item.data) + "\n";
    }
    const std::string path = GroupPathLocked(group);
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        return kNotAvailable;
    }
    const bool written = fchmod(fd, 0600) == 0 && KeychainWriteAll(fd, text) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        Log(LogLevel::Error, kKeychainTag, "a keychain file cannot be written");
        return kIO;
    }
    return kSuccess;
}

int Keychain::Add(const KeychainItem& item) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const KeychainFolderLock folderLock(ResolveFolderLocked());
    KeychainItem stored = item;
    if (stored.accessGroup.empty()) {
        stored.accessGroup = AccessGroupsLocked().front();
    }
    const int check = CheckGroupLocked(stored.accessGroup);
    if (check != kSuccess) {
        return check;
    }
    std::vector<KeychainItem> items;
    const int status = LoadLocked(stored.accessGroup, &items);
    if (status != kSuccess) {
        return status;
    }
    for (const KeychainItem& existing : items) {
        if (KeychainSameKey(existing, stored)) {
            return kDuplicateItem;
        }
    }
    items.push_back(stored);
    return SaveLocked(stored.accessGroup, items);
}

int Keychain::CopyMatching(const KeychainQuery& query, KeychainItem* out) {
    std::vector<KeychainItem> all;
    const int status = CopyAll(query, &all);
    if (status == kSuccess && out != nullptr) {
        *out = std::move(all.front());
    }
    return status;
}

int Keychain::CopyAll(const KeychainQuery& query, std::vector<KeychainItem>* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    int status = kSuccess;
    const std::vector<std::string> groups = SearchGroupsLocked(query, &status);
    if (status != kSuccess) {
        return status;
    }
    std::vector<KeychainItem> found;
    for (const std::string& group : groups) {
        std::vector<KeychainItem> items;
        status = LoadLocked(group, &items);
        if (status != kSuccess) {
            return status;
        }
        for (KeychainItem& item : items) {
            if (KeychainMatches(item, query)) {
                found.push_back(std::move(item));
            }
        }
    }
    if (found.empty()) {
        return kItemNotFound;
    }
    if (out != nullptr) {
        *out = std::move(found);
    }
    return kSuccess;
}

int Keychain::Update(const KeychainQuery& query, const KeychainChanges& changes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const KeychainFolderLock folderLock(ResolveFolderLocked());
    int status = kSuccess;
    const std::vector<std::string> groups = SearchGroupsLocked(query, &status);
    if (status != kSuccess) {
        return status;
    }
    // Every group is checked before any is written, so a refused change leaves all as they were.
    std::vector<std::pair<std::string, std::vector<KeychainItem>>> changed;
    for (const std::string& group : groups) {
        std::vector<KeychainItem> items;
        status = LoadLocked(group, &items);
        if (status != kSuccess) {
            return status;
        }
        bool any = false;
        for (KeychainItem& item : items) {
            if (!KeychainMatches(item, query)) {
                continue;
            }
            any = true;
            item.service = changes.service.value_or(item.service);
            item.account = changes.account.value_or(item.account);
            item.generic = changes.generic.value_or(item.generic);
            item.label = changes.label.value_or(item.label);
            item.description = changes.description.value_or(item.description);
            item.data = changes.data.value_or(item.data);
        }
        if (!any) {
            continue;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (KeychainSameKey(items[i], items[j])) {
                    return kDuplicateItem;
                }
            }
        }
        changed.emplace_back(group, std::move(items));
    }
    if (changed.empty()) {
        return kItemNotFound;
    }
    for (const auto& [group, items] : changed) {
        status = SaveLocked(group, items);
        if (status != kSuccess) {
            return status;
        }
    }
    return kSuccess;
}

int Keychain::Delete(const KeychainQuery& query) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const KeychainFolderLock folderLock(ResolveFolderLocked());
    int status = kSuccess;
    const std::vector<std::string> groups = SearchGroupsLocked(query, &status);
    if (status != kSuccess) {
        return status;
    }
    bool any = false;
    for (const std::string& group : groups) {
        std::vector<KeychainItem> items;
        status = LoadLocked(group, &items);
        if (status != kSuccess) {
            return status;
        }
        const size_t before = items.size();
        std::erase_if(items, [&query](const KeychainItem& item) { return KeychainMatches(item, query); });
        if (items.size() == before) {
            continue;
        }
        any = true;
        status = SaveLocked(group, items);
        if (status != kSuccess) {
            return status;
        }
    }
    return any ? kSuccess : kItemNotFound;
}

int Keychain::CheckStore(const std::string& accessGroup) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string group = accessGroup.empty() ? AccessGroupsLocked().front() : accessGroup;
    const int check = CheckGroupLocked(group);
    if (check != kSuccess) {
        return check;
    }
    std::vector<KeychainItem> items;
    const int status = LoadLocked(group, &items);
    if (status != kSuccess) {
        return status == kDecode ? kDecode : kNotAvailable;
    }
    const std::string path = GroupPathLocked(group);
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), R_OK | W_OK) != 0) {
        return kNotAvailable;
    }
    return kSuccess;
}

} // namespace Platform
