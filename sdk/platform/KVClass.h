#pragma once

#include <optional>
#include <string>

// One key/value pair that can be archived. The archive is a small text format of our own ("KVClass1:",
// the key and the value as hex, joined by ":"); only the user defaults hold it.
class KVClass {
public:
    KVClass() = default;
    KVClass(const char* key, const char* val)
        : key(key != nullptr ? key : ""), value(val != nullptr ? val : "") {}

    std::string archive() const;
    // Nothing for a text that is not a whole archive.
    static std::optional<KVClass> unarchive(const std::string& data);
    std::string description() const { return "key=" + key + ",value=" + value; }

    std::string key;
    std::string value;
};
