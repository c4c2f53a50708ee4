/*
 * Checks the keychain store: items found by group, service, account or generic attribute, the
 * status each operation returns, and the files behind it. The fixture points the one shared
 * Keychain object at a temporary folder and names its groups before a test adds or searches.
 * Access is decided by group: the program reaches its own group and the shared groups it names,
 * and others are refused. The tests also play a second program, once by resetting the object and
 * once by forking, with the files as the common ground.
 */
#include "platform/keychain/Keychain.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

using Platform::Keychain;
using Platform::KeychainChanges;
using Platform::KeychainItem;
using Platform::KeychainQuery;

class KeychainTest : public testing::Test {
protected:
    // The Keychain object is shared by the whole process, so every setting a test depends on is
    // made anew here. The folder is a new one for each test.
    void SetUp() override {
        m_keychain.SetStoreFolder(m_dir.File("keychains"));
        m_keychain.SetBundleSeedId("SEED123456");
        m_keychain.SetApplicationGroup("SEED123456.com.example.game");
        m_keychain.SetSharedGroups({"SEED123456.com.example.shared"});
    }

    // An empty group leaves the choice to the keychain, which files the item under the program's
    // own group.
    static KeychainItem Item(const std::string& service, const std::string& account, const std::string& data,
                             const std::string& group = "") {
        KeychainItem item;
        item.accessGroup = group;
        item.service = service;
        item.account = account;
        item.data = data;
        return item;
    }

    TestSupport::TempDir m_dir;
    // Tests keep using this reference after ResetInstance, so a reset must restore the settings
    // within the same object and not replace it.
    Keychain& m_keychain = Keychain::GetInstance();
};

TEST_F(KeychainTest, ItemsAreKeyedByGroupServiceAndAccountAndSurviveInOwnerOnlyFiles) {
    // The explicit length keeps the leading zero byte, which would otherwise end the string. The
    // 12 bytes are the 11 written ones and the literal's closing zero.
    const std::string binary("\0\t\n\xff secret", 12);
    ASSERT_EQ(m_keychain.Add(Item("svc", "acc", binary)), Keychain::kSuccess);
    // Same service and account in the same group: a duplicate; another account or group: a new item.
    const struct {
        KeychainItem item;
        int status;
    } adds[] = {
        {Item("svc", "acc", "other"), Keychain::kDuplicateItem},
        {Item("svc", "acc2", "second"), Keychain::kSuccess},
        {Item("svc", "acc", "shared", "SEED123456.com.example.shared"), Keychain::kSuccess},
        {Item("svc", "acc", "foreign", "OTHERSEED.com.example.shared"), Keychain::kMissingEntitlement},
        {Item("svc", "acc", "bad", "../escape"), Keychain::kParam},
    };
    for (const auto& add : adds) {
        EXPECT_EQ(m_keychain.Add(add.item), add.status) << add.item.account << " " << add.item.accessGroup;
    }

    // Searching all groups finds the program's own group first.
    KeychainItem found;
    // The fields of a query are group, service, account and generic attribute in that order, and
    // one without a value matches everything.
    ASSERT_EQ(m_keychain.CopyMatching({std::nullopt, "svc", "acc", std::nullopt}, &found),
              Keychain::kSuccess);
    EXPECT_EQ(found.data, binary);
    EXPECT_EQ(found.accessGroup, "SEED123456.com.example.game");
    std::vector<KeychainItem> all;
    ASSERT_EQ(m_keychain.CopyAll({std::nullopt, "svc", "acc", std::nullopt}, &all), Keychain::kSuccess);
    // The account "acc2" does not match, and the three refused adds must have stored nothing. That
    // leaves one item in the own group and one in the shared group.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].data, "shared");
    EXPECT_EQ(m_keychain.CopyMatching({std::nullopt, "svc", "missing", std::nullopt}, &found),
              Keychain::kItemNotFound);

    struct stat info {};
    ASSERT_EQ(stat(m_dir.File("keychains").c_str(), &info), 0);
    // The mask removes the file type bits and keeps the permissions: 0700 for the folder, 0600 for
    // each file in it.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("keychains"))) {
        ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
        // The lock file must be private too, but it holds no items and does not carry the keychain
        // suffix.
        if (entry.path().filename() == Keychain::kLockFileName) {
            continue;
        }
        EXPECT_EQ(entry.path().extension(), Keychain::kFileSuffix) << "no temporary file is left behind";
    }

    // Another program naming the shared group sees its items, not the first program's own.
    Keychain::ResetInstance();
    m_keychain.SetStoreFolder(m_dir.File("keychains"));
    m_keychain.SetApplicationGroup("SEED123456.com.example.other");
    m_keychain.SetSharedGroups({"SEED123456.com.example.shared"});
    ASSERT_EQ(m_keychain.CopyAll({std::nullopt, "svc", std::nullopt, std::nullopt}, &all),
              Keychain::kSuccess);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].data, "shared");
}

TEST_F(KeychainTest, GenericAttributeFindsItemsAndUpdatesAndDeletesChangeOnlyMatches) {
    KeychainItem item = Item("", "", "");
    item.generic = "ZELKITGuestID";
    item.label = "label";
    ASSERT_EQ(m_keychain.Add(item), Keychain::kSuccess);
    ASSERT_EQ(m_keychain.Add(Item("svc", "a", "1")), Keychain::kSuccess);
    ASSERT_EQ(m_keychain.Add(Item("svc", "b", "2")), Keychain::kSuccess);

    const KeychainQuery byGeneric{std::nullopt, std::nullopt, std::nullopt, std::string("ZELKITGuestID")};
    KeychainChanges changes;
    changes.data = "guest-1";
    // The service is part of an item's key, so this update moves the item as well as changing its
    // data. Fields the change does not name, such as the label, stay.
    changes.service = "kept";
    ASSERT_EQ(m_keychain.Update(byGeneric, changes), Keychain::kSuccess);
    KeychainItem found;
    ASSERT_EQ(m_keychain.CopyMatching(byGeneric, &found), Keychain::kSuccess);
    EXPECT_EQ(found.data, "guest-1");
    EXPECT_EQ(found.service, "kept");
    EXPECT_EQ(found.label, "label");

    // Renaming "a" to "b" would make two alike: refused, nothing changed.
    KeychainChanges clash;
    clash.account = "b";
    EXPECT_EQ(m_keychain.Update({std::nullopt, "svc", "a", std::nullopt}, clash), Keychain::kDuplicateItem);
    ASSERT_EQ(m_keychain.CopyMatching({std::nullopt, "svc", "a", std::nullopt}, &found), Keychain::kSuccess);
    EXPECT_EQ(found.data, "1");
    EXPECT_EQ(m_keychain.Update({std::nullopt, "none", std::nullopt, std::nullopt}, changes),
              Keychain::kItemNotFound);

    // Removes both "a" and "b", so the same call finds nothing the second time. The generic item
    // survives because its service is now "kept".
    EXPECT_EQ(m_keychain.Delete({std::nullopt, "svc", std::nullopt, std::nullopt}), Keychain::kSuccess);
    EXPECT_EQ(m_keychain.Delete({std::nullopt, "svc", std::nullopt, std::nullopt}), Keychain::kItemNotFound);
    EXPECT_EQ(m_keychain.CopyMatching(byGeneric, &found), Keychain::kSuccess);
}

TEST_F(KeychainTest, AStoreThatCannotBeOpenedSaysSoAndADamagedFileIsNeverOverwritten) {
    // Below a regular file no folder can be made, even for root.
    m_dir.Write("plain", "x");
    m_keychain.SetStoreFolder(m_dir.File("plain/keychains"));
    KeychainItem found;
    const KeychainQuery any{};
    EXPECT_EQ(m_keychain.CheckStore(), Keychain::kNotAvailable);
    EXPECT_EQ(m_keychain.Add(Item("svc", "acc", "v")), Keychain::kNotAvailable);
    EXPECT_EQ(m_keychain.CopyMatching(any, &found), Keychain::kNotAvailable);
    EXPECT_EQ(m_keychain.Delete(any), Keychain::kNotAvailable);
    // The folder is still unusable here, yet the group is what gets reported: the right to a group
    // is checked before the store is opened.
    EXPECT_EQ(m_keychain.CheckStore("SEED123456.com.example.nobody"), Keychain::kMissingEntitlement);

    m_keychain.SetStoreFolder(m_dir.File("keychains"));
    EXPECT_EQ(m_keychain.CheckStore(), Keychain::kSuccess);
    const std::string damaged = "keychain 1\nzz\tnot hex\n";
    // The file is named after the program's own group, so both the search and the add have to read
    // it.
    const std::string path = m_dir.Write("keychains/SEED123456.com.example.game.keychain", damaged);
    EXPECT_EQ(m_keychain.CopyMatching(any, &found), Keychain::kDecode);
    EXPECT_EQ(m_keychain.Add(Item("svc", "acc", "v")), Keychain::kDecode);
    // The add must fail before it writes. Otherwise one new item would replace whatever could
    // still be recovered from the file.
    EXPECT_EQ(TestSupport::TempDir::Read(path), damaged);
}

TEST_F(KeychainTest, TwoProgramsAddingAtOnceLoseNoItem) {
    // Another program of the user sharing the store: a second process adding to the same group meanwhile.
    constexpr int kEach = 150;
    ASSERT_EQ(m_keychain.Add(Item("svc", "first", "x")), Keychain::kSuccess);
    // After the fork each process has its own copy of the Keychain object, so only the files and
    // their lock keep the two apart.
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        int failures = 0;
        for (int i = 0; i < kEach; ++i) {
            // The child only has copies of the test's results, so a failed expectation there would
            // not reach the parent. It counts failures and reports them through its exit status.
            failures += m_keychain.Add(Item("svc", "child" + std::to_string(i), "c")) != Keychain::kSuccess;
        }
        // Ends the child at once, so it neither runs on into the rest of the test nor flushes
        // output buffered before the fork.
        _exit(failures == 0 ? 0 : 1);
    }
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(m_keychain.Add(Item("svc", "parent" + std::to_string(i), "p")), Keychain::kSuccess);
    }
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    // The exit status means something only if the child ended by itself and was not killed by a
    // signal, hence the order of the two checks.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<KeychainItem> all;
    KeychainQuery query;
    query.service = "svc";
    ASSERT_EQ(m_keychain.CopyAll(query, &all), Keychain::kSuccess);
    // The first item plus 150 from each process makes 301. Fewer would mean that one process wrote
    // back a file it had read before the other's add.
    EXPECT_EQ(all.size(), 1u + 2 * kEach);
}

TEST_F(KeychainTest, SettingsHaveDefaultsAndNameTheGroups) {
    // Drops what SetUp configured, so the defaults can be seen.
    Keychain::ResetInstance();
    EXPECT_EQ(m_keychain.GetBundleSeedId(), Keychain::kDefaultSeedId);
    EXPECT_EQ(m_keychain.GetServiceName(), Keychain::kDefaultServiceName);
    m_keychain.SetBundleSeedId("ABC");
    m_keychain.SetSharedGroupName("grp");
    m_keychain.SetApplicationGroup("ABC.app");
    // The shared name is joined to the seed id with a dot, "ABC" and "grp" giving "ABC.grp". The
    // application group is used as given and comes first.
    EXPECT_EQ(m_keychain.GetAccessGroups(), (std::vector<std::string>{"ABC.app", "ABC.grp"}));
}

} // namespace
