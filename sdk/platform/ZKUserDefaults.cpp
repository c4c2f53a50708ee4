/*
 * Keeps typed settings as text in Platform::UserDefaults. Setters format a value and pass it to
 * SetText; getters fetch it with GetText and parse it on each read. An absent key gives the
 * caller's fallback, false or nullopt, depending on the type.
 */
#include "sdk/platform/ZKUserDefaults.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

std::optional<std::string> ZKUserDefaults::GetText(const std::string& key) {
    return Platform::UserDefaults::GetInstance().GetString(key);
}

void ZKUserDefaults::SetText(const std::string& key, const std::string& value) {
    Platform::UserDefaults::GetInstance().SetString(key, value);
}

int64_t ZKUserDefaults::GetInteger(const std::string& key, int64_t fallback) {
    const auto text = GetText(key);
    if (!text || text->empty()) {
        return fallback;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text->c_str(), &end, 10);
    // Without leading digits end stays at the start: "abc" gives the fallback, "12abc" gives 12.
    return end == text->c_str() ? fallback : static_cast<int64_t>(value);
}

void ZKUserDefaults::SetInteger(const std::string& key, int64_t value) {
    SetText(key, std::to_string(value));
}

bool ZKUserDefaults::GetBool(const std::string& key) {
    const auto text = GetText(key);
    if (!text) {
        return false;
    }
    if (*text == "true" || *text == "YES" || *text == "yes") {
        return true;
    }
    // Other text counts as a number: "2" is true, "0" and "no" are false.
    return std::strtoll(text->c_str(), nullptr, 10) != 0;
}

void ZKUserDefaults::SetBool(const std::string& key, bool value) {
    SetText(key, value ? "1" : "0");
}

std::optional<nlohmann::json> ZKUserDefaults::GetDictionary(const std::string& key) {
    const auto text = GetText(key);
    if (!text) {
        return std::nullopt;
    }
    nlohmann::json value = Platform::JsonReader::Parse(*text);
    // Valid JSON that is no object, such as [1], is treated like an absent key.
    if (!value.is_object()) {
        return std::nullopt;
    }
    return value;
}

void ZKUserDefaults::SetDictionary(const std::string& key, const nlohmann::json& value) {
    // Strings in value must be UTF-8: dump throws on invalid bytes, before anything is stored.
    SetText(key, value.dump());
}

void ZKUserDefaults::Remove(const std::string& key) {
    Platform::UserDefaults::GetInstance().Remove(key);
}
