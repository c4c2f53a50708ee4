#include "sdk/platform/KeychainItemWrapper.h"

#include "platform/keychain/Keychain.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKRecords.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <nlohmann/json.hpp>

namespace {

Platform::KeychainQuery KeychainQueryOf(const std::string& identifier) {
    Platform::KeychainQuery query;
    query.generic = identifier;
    return query;
}

} // namespace

KeychainItemWrapper::KeychainItemWrapper(const std::string& identifier)
    : m_identifier(identifier), m_data(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    Platform::KeychainItem item;
    if (Platform::Keychain::GetInstance().CopyMatching(KeychainQueryOf(identifier), &item) ==
        Platform::Keychain::kSuccess) {
        *m_data = {{kService, item.service},         {kAccount, item.account}, {kLabel, item.label},
                   {kDescription, item.description}, {kGeneric, item.generic}, {kValueData, item.data}};
        return;
    }
    *m_data = {{kService, ""}, {kAccount, ""}, {kLabel, ""}, {kDescription, ""}, {kValueData, ""}};
    const nlohmann::json fallback = getDictFromDefault();
    if (fallback.is_object()) {
        *m_data = fallback;
    }
    (*m_data)[kGeneric] = identifier;
}

KeychainItemWrapper::~KeychainItemWrapper() = default;

std::string KeychainItemWrapper::objectForKey(const std::string& key) const {
    const auto found = m_data->find(key);
    return found != m_data->end() && found->is_string() ? found->get<std::string>() : std::string();
}

void KeychainItemWrapper::setObject(const std::string& value, const std::string& key) {
    const auto found = m_data->find(key);
    if (found != m_data->end() && found->is_string() && found->get<std::string>() == value) {
        return;
    }
    (*m_data)[key] = value;
    writeToKeychain();
}

void KeychainItemWrapper::getDefaultData() {
    Platform::Keychain::GetInstance().Delete(KeychainQueryOf(m_identifier));
    *m_data = {{kService, ""},     {kAccount, ""},           {kLabel, ""},
               {kDescription, ""}, {kGeneric, m_identifier}, {kValueData, ""}};
}

void KeychainItemWrapper::resetKeychainItem() {
    getDefaultData();
    clearDefault();
}

void KeychainItemWrapper::writeToKeychain() {
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    // The account is the identifier too: two items with empty service and account would be one item.
    Platform::KeychainItem item;
    item.service = objectForKey(kService);
    item.account = m_identifier;
    item.label = objectForKey(kLabel);
    item.description = objectForKey(kDescription);
    item.generic = m_identifier;
    item.data = objectForKey(kValueData);
    Platform::KeychainItem existing;
    int status = keychain.CopyMatching(KeychainQueryOf(m_identifier), &existing);
    if (status == Platform::Keychain::kItemNotFound) {
        status = keychain.Add(item);
    } else if (status == Platform::Keychain::kSuccess) {
        Platform::KeychainChanges changes;
        changes.service = item.service;
        changes.account = item.account;
        changes.label = item.label;
        changes.description = item.description;
        changes.data = item.data;
        status = keychain.Update(KeychainQueryOf(m_identifier), changes);
    }
    if (status != Platform::Keychain::kSuccess) {
        saveToDefault(*m_data);
    }
}

void KeychainItemWrapper::saveToDefault(const nlohmann::json& dict) {
    ZKLOG(" saveToDefault:%s", ZELKITLogger::Describe(dict).c_str());
    if (dict.is_null()) {
        ZKUserDefaults::Remove(m_identifier);
        return;
    }
    ZKUserDefaults::SetDictionary(m_identifier, dict);
}

nlohmann::json KeychainItemWrapper::getDictFromDefault() const {
    auto stored = ZKUserDefaults::GetDictionary(m_identifier);
    if (!stored) {
        return nullptr;
    }
    ZKLOG(" getDictFromDefault:%s", ZELKITLogger::Describe(*stored).c_str());
    return *stored;
}

void KeychainItemWrapper::clearDefault() {
    ZKUserDefaults::Remove(m_identifier);
}
