/*
 * Writes one text to two stores: the key model, whose file changes only with persistAllKey, and a
 * keychain item found by service and account.
 */
#include "sdk/analytics_a/LumarkBundleUtil.h"

#include "platform/keychain/Keychain.h"
#include "sdk/analytics_a/LumarkAnaModel.h"

void LumarkBundleUtil::saveOstrel(const std::string* ostrel) {
    if (ostrel == nullptr) {
        return;
    }
    LumarkAnaModel::getDefault().setKey(kOstrelKey, *ostrel);
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    Platform::KeychainQuery query;
    query.service = kService;
    query.account = kOstrelAccount;
    Platform::KeychainChanges changes;
    changes.data = *ostrel;
    // Update comes first so that an existing item is replaced; only a not-found result leads to
    // Add.
    if (keychain.Update(query, changes) == Platform::Keychain::kItemNotFound) {
        Platform::KeychainItem item;
        item.service = kService;
        item.label = kService;
        item.account = kOstrelAccount;
        item.data = *ostrel;
        keychain.Add(item);
    }
}
