#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

// The platform SDK's typed view of the standard user defaults: texts as they are, numbers and booleans as
// decimal texts, dictionaries as JSON texts. Every write is saved at once (the defaults' synchronise).
class ZKUserDefaults {
public:
    static std::optional<std::string> GetText(const std::string& key);
    static void SetText(const std::string& key, const std::string& value);
    static int64_t GetInteger(const std::string& key, int64_t fallback = 0);
    static void SetInteger(const std::string& key, int64_t value);
    // "1"/"true"/"YES" and non-zero numbers are true; anything else, or nothing, is false.
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    // Only a stored JSON object counts as a dictionary.
    static std::optional<nlohmann::json> GetDictionary(const std::string& key);
    static void SetDictionary(const std::string& key, const nlohmann::json& value);
    static void Remove(const std::string& key);
};
