#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The field-by-name coder of the SDK's stored objects: each class lists its fields (name, type, member) in
// its encode and decode operations, its own first, then its base's. The archive is a property-list
// dictionary whose keys are the field names. Empty texts and absent objects are left out; a decoded value
// must have its field's type, else the decode fails (the fields decoded so far keep their values).
namespace FyxCoder {

using Archive = Platform::PlistValue;

void Put(Archive& archive, const char* name, int64_t value);
void Put(Archive& archive, const char* name, int32_t value);
void Put(Archive& archive, const char* name, int8_t value);
void Put(Archive& archive, const char* name, bool value);
void Put(Archive& archive, const char* name, float value);
void Put(Archive& archive, const char* name, const std::string& value);
void PutBytes(Archive& archive, const char* name, const std::string& bytes);
void Put(Archive& archive, const char* name, const std::map<std::string, std::string>& value);

// True when the name is absent (the field keeps its value) or holds a value of the field's type.
bool Get(const Archive& archive, const char* name, int64_t* value);
bool Get(const Archive& archive, const char* name, int32_t* value);
bool Get(const Archive& archive, const char* name, int8_t* value);
bool Get(const Archive& archive, const char* name, bool* value);
bool Get(const Archive& archive, const char* name, float* value);
bool Get(const Archive& archive, const char* name, std::string* value);
bool GetBytes(const Archive& archive, const char* name, std::string* bytes);
bool Get(const Archive& archive, const char* name, std::map<std::string, std::string>* value);

// Nested objects: T has encodeFields(Archive&) const and decodeFields(const Archive&).
template <class T> void PutObject(Archive& archive, const char* name, const std::shared_ptr<T>& object) {
    if (object) {
        Archive nested = Archive::MakeDictionary();
        object->encodeFields(nested);
        archive.Set(name, std::move(nested));
    }
}

template <class T> bool GetObject(const Archive& archive, const char* name, std::shared_ptr<T>* object) {
    const Archive* value = archive.Find(name);
    if (value == nullptr) {
        return true;
    }
    if (!value->IsDictionary()) {
        return false;
    }
    auto decoded = std::make_shared<T>();
    if (!decoded->decodeFields(*value)) {
        return false;
    }
    *object = decoded;
    return true;
}

template <class T>
void PutList(Archive& archive, const char* name,
             const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list) {
    if (list) {
        Archive array = Archive::MakeArray();
        for (const auto& element : *list) {
            Archive nested = Archive::MakeDictionary();
            if (element) {
                element->encodeFields(nested);
            }
            array.Append(std::move(nested));
        }
        archive.Set(name, std::move(array));
    }
}

template <class T>
bool GetList(const Archive& archive, const char* name,
             std::shared_ptr<std::vector<std::shared_ptr<T>>>* list) {
    const Archive* value = archive.Find(name);
    if (value == nullptr) {
        return true;
    }
    if (!value->IsArray()) {
        return false;
    }
    auto decoded = std::make_shared<std::vector<std::shared_ptr<T>>>();
    for (const Archive& element : value->GetArray()) {
        if (!element.IsDictionary()) {
            return false;
        }
        auto object = std::make_shared<T>();
        if (!object->decodeFields(element)) {
            return false;
        }
        decoded->push_back(object);
    }
    *list = decoded;
    return true;
}

} // namespace FyxCoder
