/*
 * Writes typed fields into a property-list dictionary and reads them back by name, with one
 * overload per field type. Writers widen numbers to 64-bit integers or doubles and leave out empty
 * texts, byte strings and maps. Readers treat a missing name as success and leave the target
 * alone, so an object's preset values survive; a value of the wrong kind makes them return false.
 */
#include "sdk/crash/FyxCoder.h"

namespace FyxCoder {
namespace {

// A null result has two meanings that ok tells apart: true for an absent name, false for a value
// that is neither number nor boolean. Both kinds are accepted for every numeric and bool field.
const Archive* FyxNumberField(const Archive& archive, const char* name, bool* ok) {
    const Archive* value = archive.Find(name);
    *ok = value == nullptr || value->IsNumber() || value->IsBoolean();
    return *ok ? value : nullptr;
}

} // namespace

void Put(Archive& archive, const char* name, int64_t value) {
    archive.Set(name, value);
}

// Small integers are stored as 64-bit ones, so the archive has a single integer form and the
// matching Get narrows it again.
void Put(Archive& archive, const char* name, int32_t value) {
    archive.Set(name, static_cast<int64_t>(value));
}

void Put(Archive& archive, const char* name, int8_t value) {
    archive.Set(name, static_cast<int64_t>(value));
}

void Put(Archive& archive, const char* name, bool value) {
    archive.Set(name, value);
}

void Put(Archive& archive, const char* name, float value) {
    archive.Set(name, static_cast<double>(value));
}

// Since an empty text is not written, decoding into an object that already holds a text there
// keeps the old text. Decode into a fresh object to get the empty value back.
void Put(Archive& archive, const char* name, const std::string& value) {
    if (!value.empty()) {
        archive.Set(name, value);
    }
}

// Bytes are stored as a data value, not as a string, so GetBytes() must read them; the string
// Get() rejects such a value.
void PutBytes(Archive& archive, const char* name, const std::string& bytes) {
    if (!bytes.empty()) {
        archive.Set(name, Archive::MakeData(bytes));
    }
}

void Put(Archive& archive, const char* name, const std::map<std::string, std::string>& value) {
    if (value.empty()) {
        return;
    }
    Archive dictionary = Archive::MakeDictionary();
    for (const auto& [key, text] : value) {
        dictionary.Set(key, text);
    }
    archive.Set(name, std::move(dictionary));
}

// An absent name gives true with the target untouched, a wrong kind gives false, and only a usable
// value is written. The other numeric overloads work the same way.
bool Get(const Archive& archive, const char* name, int64_t* value) {
    bool ok = false;
    if (const Archive* found = FyxNumberField(archive, name, &ok)) {
        *value = found->GetInteger();
    }
    return ok;
}

bool Get(const Archive& archive, const char* name, int32_t* value) {
    bool ok = false;
    if (const Archive* found = FyxNumberField(archive, name, &ok)) {
        *value = static_cast<int32_t>(found->GetInteger());
    }
    return ok;
}

bool Get(const Archive& archive, const char* name, int8_t* value) {
    bool ok = false;
    if (const Archive* found = FyxNumberField(archive, name, &ok)) {
        *value = static_cast<int8_t>(found->GetInteger());
    }
    return ok;
}

bool Get(const Archive& archive, const char* name, bool* value) {
    bool ok = false;
    if (const Archive* found = FyxNumberField(archive, name, &ok)) {
        *value = found->GetBoolean();
    }
    return ok;
}

bool Get(const Archive& archive, const char* name, float* value) {
    bool ok = false;
    if (const Archive* found = FyxNumberField(archive, name, &ok)) {
        *value = static_cast<float>(found->GetReal());
    }
    return ok;
}

bool Get(const Archive& archive, const char* name, std::string* value) {
    const Archive* found = archive.Find(name);
    if (found == nullptr) {
        return true;
    }
    if (!found->IsString()) {
        return false;
    }
    *value = found->GetString();
    return true;
}

bool GetBytes(const Archive& archive, const char* name, std::string* bytes) {
    const Archive* found = archive.Find(name);
    if (found == nullptr) {
        return true;
    }
    if (!found->IsData()) {
        return false;
    }
    *bytes = found->GetData();
    return true;
}

bool Get(const Archive& archive, const char* name, std::map<std::string, std::string>* value) {
    const Archive* found = archive.Find(name);
    if (found == nullptr) {
        return true;
    }
    if (!found->IsDictionary()) {
        return false;
    }
    // Built aside and moved in at the end, so a non-string entry halfway through leaves the
    // caller's map as it was. On success the whole map is replaced, not merged.
    std::map<std::string, std::string> decoded;
    for (const auto& [key, text] : found->GetEntries()) {
        if (!text.IsString()) {
            return false;
        }
        decoded[key] = text.GetString();
    }
    *value = std::move(decoded);
    return true;
}

} // namespace FyxCoder
