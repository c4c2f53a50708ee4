#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Platform {
struct KeychainItem;
}

#include <memory>
#include <string>

// One generic-password item of the keychain, found by its generic attribute (the identifier), with a
// fallback copy in the user defaults under the identifier for when the keychain cannot be written.
// Attributes are read and written by their keychain keys: "svce" (service), "acct" (account), "labl",
// "desc", "gena" (generic) and "v_Data" (the value, as text).
class KeychainItemWrapper {
public:
    static constexpr const char* kService = "svce";
    static constexpr const char* kAccount = "acct";
    static constexpr const char* kLabel = "labl";
    static constexpr const char* kDescription = "desc";
    static constexpr const char* kGeneric = "gena";
    static constexpr const char* kValueData = "v_Data";

    explicit KeychainItemWrapper(const std::string& identifier);
    ~KeychainItemWrapper();

    // "" when the attribute is not set.
    std::string objectForKey(const std::string& key) const;
    // Ignores a value equal to the present one; else stores it and writes the item.
    void setObject(const std::string& value, const std::string& key);
    // Deletes the keychain item and the fallback copy; every attribute back to "".
    void resetKeychainItem();
    const std::string& keychainIdentifier() const { return m_identifier; }

    // The fallback copy; null json when there is none.
    nlohmann::json getDictFromDefault() const;
    void clearDefault();

    // The item's attributes as the keychain stores them, the value as text ("" when missing or not text).
    Platform::KeychainItem dictionaryToSecItemFormat(const nlohmann::json& dict) const;
    // The attributes of a found item with its value read from the keychain; when the keychain cannot give
    // the value, the fallback copy instead (the attributes with an empty value when there is none).
    nlohmann::json secItemFormatToDictionary(const Platform::KeychainItem& attributes) const;

private:
    void getDefaultData();
    void writeToKeychain();
    void saveToDefault(const nlohmann::json& dict);

    std::string m_identifier;
    std::unique_ptr<nlohmann::json> m_data;
};
