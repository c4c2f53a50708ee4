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
        *m_data = secItemFormatToDictionary(item);
        return;
    }
    *m_data = {{kService, ""}, {kAccount, ""}, {kLabel, ""}, {kDescription, ""}, {kValueData, ""}};
    const nlohmann::json fallback = getDictFromDefault();
    if (fallback.is_object()) {
        *m_data = fallback;
    }
    (*m_data)[kGeneric] = identifier;
}

Platform::KeychainItem KeychainItemWrapper::dictionaryToSecItemFormat(const nlohmann::json& dict) const {
    const auto text = [&dict](const char* key) {
        const auto found = dict.is_object() ? dict.find(key) : dict.end();
        return found != dict.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    Platform::KeychainItem item;
    item.service = text(kService);
    // The account is the identifier too: two items with empty service and account would be one item.
    item.account = m_identifier;
    item.label = text(kLabel);
    item.description = text(kDescription);
    item.generic = m_identifier;
    item.data = text(kValueData);
    return item;
}

nlohmann::json
KeychainItemWrapper::secItemFormatToDictionary(const Platform::KeychainItem& attributes) const {
    nlohmann::json dict = {{kService, attributes.service}, {kAccount, attributes.account},
                           {kLabel, attributes.label},     {kDescription, attributes.description},
                           {kGeneric, attributes.generic}, {kValueData, attributes.data}};
    // Attributes read with their data need no second look.
    if (!attributes.data.empty()) {
        return dict;
    }
    Platform::KeychainItem withData;
    if (Platform::Keychain::GetInstance().CopyMatching(KeychainQueryOf(attributes.generic), &withData) ==
        Platform::Keychain::kSuccess) {
        dict[kValueData] = withData.data;
        return dict;
    }
    nlohmann::json fallback = getDictFromDefault();
    if (!fallback.is_object()) {
        return dict;
    }
    // The value itself is a secret: only its length is logged.
    const auto value = fallback.find(kValueData);
    const std::size_t length =
        value != fallback.end() && value->is_string() ? value->get<std::string>().size() : 0;
    ZKLOG(" pass from userdefault:<%zu chars>", length);
    return fallback;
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
    const Platform::KeychainItem item = dictionaryToSecItemFormat(*m_data);
    Platform::KeychainItem existing;
    int status = keychain.CopyMatching(KeychainQueryOf(m_identifier), &existing);
    if (status == Platform::Keychain::kItemNotFound) {
        status = keychain.Add(item);
    } else if (status == Platform::Keychain::kSuccess) {
        Platform::KeychainChanges changes;
        changes.service = item.service;
        changes.account = item.account;
        changes.generic = item.generic;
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
