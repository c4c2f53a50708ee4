#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// One generic-password item. An item is identified by (access group, service, account); the other
// attributes and the value data are free bytes.
struct KeychainItem {
    // The full access group ("<seed id>.<name>"); empty when adding means the program's own group.
    std::string accessGroup;
    std::string service;
    std::string account;
    // The generic attribute (what Apple calls kSecAttrGeneric), often used as a key of its own.
    std::string generic;
    std::string label;
    std::string description;
    // The secret value (kSecValueData).
    std::string data;
};

// A search: each attribute that is set must match exactly; unset ones match anything. Without an access
// group every group the program names is searched, its own first.
struct KeychainQuery {
    std::optional<std::string> accessGroup;
    std::optional<std::string> service;
    std::optional<std::string> account;
    std::optional<std::string> generic;
};

// What an update replaces; unset attributes keep their values.
struct KeychainChanges {
    std::optional<std::string> service;
    std::optional<std::string> account;
    std::optional<std::string> generic;
    std::optional<std::string> label;
    std::optional<std::string> description;
    std::optional<std::string> data;
};

// The keychain: generic-password items kept in owner-only files, one file per access group in one folder
// (0700, files 0600, every change a new file renamed over the old one). Programs of the user that name the
// same access group share its items. The store folder, the bundle seed id, the program's access groups and
// the SDKs' service and shared group names are settings. Results are the keychain's status codes. Values
// are secrets: none is ever logged. Thread-safe.
class Keychain {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kParam = -50;
    static constexpr int kIO = -36;
    static constexpr int kNotAvailable = -25291;
    static constexpr int kDuplicateItem = -25299;
    static constexpr int kItemNotFound = -25300;
    static constexpr int kDecode = -26275;
    static constexpr int kMissingEntitlement = -34018;

    static constexpr const char* kDefaultSeedId = "Q7KV3M2XRA";
    static constexpr const char* kDefaultServiceName = "com.quenmar.corra.keystoreservice";
    static constexpr const char* kDefaultSharedGroupName = "com.quenmar.corra.keystoregroup";
    // Below the XDG data folder (not the app's own: the keychain outlives a program and is shared).
    static constexpr const char* kDefaultFolderName = "quenmar-keychain";
    static constexpr const char* kFileSuffix = ".keychain";
    // The file in the store folder whose lock serialises changes between programs.
    static constexpr const char* kLockFileName = ".lock";

    static Keychain& GetInstance();
    // Tests only: every setting back to its default.
    static void ResetInstance();

    // Settings. The store folder is made on first use.
    void SetStoreFolder(const std::string& path);
    std::string GetStoreFolder();
    void SetBundleSeedId(const std::string& seedId);
    std::string GetBundleSeedId();
    // The program's own access group; default "<seed id>.<bundle identifier>".
    void SetApplicationGroup(const std::string& group);
    std::string GetApplicationGroup();
    // Further groups the program names (full names); default "<seed id>.<shared group name>".
    void SetSharedGroups(const std::vector<std::string>& groups);
    // The program's own group first, then the shared ones.
    std::vector<std::string> GetAccessGroups();
    // The service and group names the SDKs keep their items under.
    void SetServiceName(const std::string& name);
    std::string GetServiceName();
    void SetSharedGroupName(const std::string& name);
    std::string GetSharedGroupName();

    // kDuplicateItem when an item with the same group, service and account exists; kMissingEntitlement
    // for a group the program does not name.
    int Add(const KeychainItem& item);
    // The first matching item (own group first, then file order); kItemNotFound when none.
    int CopyMatching(const KeychainQuery& query, KeychainItem* out);
    int CopyAll(const KeychainQuery& query, std::vector<KeychainItem>* out);
    // Changes every matching item; kItemNotFound when none, kDuplicateItem when a change would make two
    // items alike (nothing is changed then).
    int Update(const KeychainQuery& query, const KeychainChanges& changes);
    // Deletes every matching item; kItemNotFound when none.
    int Delete(const KeychainQuery& query);
    // kSuccess when the group's store (empty: the program's own) can be read and written, else
    // kNotAvailable (or kMissingEntitlement for a group the program does not name).
    int CheckStore(const std::string& accessGroup = "");

private:
    Keychain() = default;

    std::string ResolveFolderLocked();
    int CheckGroupLocked(const std::string& group);
    std::vector<std::string> SearchGroupsLocked(const KeychainQuery& query, int* status);
    int LoadLocked(const std::string& group, std::vector<KeychainItem>* items);
    int SaveLocked(const std::string& group, const std::vector<KeychainItem>& items);
    std::string GroupPathLocked(const std::string& group);
    std::vector<std::string> AccessGroupsLocked();

    std::mutex m_mutex;
    std::string m_folder;
    std::string m_seedId = kDefaultSeedId;
    std::string m_applicationGroup;
    std::optional<std::vector<std::string>> m_sharedGroups;
    std::string m_serviceName = kDefaultServiceName;
    std::string m_sharedGroupName = kDefaultSharedGroupName;
};

} // namespace Platform
