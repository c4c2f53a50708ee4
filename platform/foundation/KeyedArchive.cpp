#include "platform/foundation/KeyedArchive.h"

#include "platform/foundation/BinaryPropertyList.h"

#include <algorithm>
#include <limits>

namespace Platform {
namespace {

constexpr const char* kArchiverName = "NSKeyedArchiver";
constexpr std::int64_t kArchiverVersion = 100000;

bool IsArchiveInline(const PlistValue& value) {
    return value.Is(PlistValue::Kind::Bool) || value.Is(PlistValue::Kind::Integer) ||
           value.Is(PlistValue::Kind::Real);
}

} // namespace

std::vector<std::string> KeyedCodable::GetArchiveClassChain() const {
    return {GetArchiveClassName(), "NSObject"};
}

// ---- Archiver

std::vector<std::uint8_t> KeyedArchiver::ArchivedData(const KeyedCodable& root) {
    KeyedArchiver archiver;
    return archiver.Finish(&root, nullptr);
}

std::vector<std::uint8_t> KeyedArchiver::ArchivedData(const PlistValue& root) {
    KeyedArchiver archiver;
    return archiver.Finish(nullptr, &root);
}

void KeyedArchiver::SetClassName(const std::string& archivedName, const std::string& className) {
    m_classNames[className] = archivedName;
}

std::vector<std::uint8_t> KeyedArchiver::Finish(const KeyedCodable* rootObject, const PlistValue* rootValue) {
    m_objects.assign(1, PlistValue::MakeString("$null"));
    m_classUids.clear();
    std::uint64_t root = 0;
    if (rootObject != nullptr) {
        root = AddObject(*rootObject);
    } else if (rootValue != nullptr) {
        root = AddValue(*rootValue);
    }
    PlistValue::Dictionary top;
    top["$archiver"] = PlistValue::MakeString(kArchiverName);
    top["$version"] = PlistValue::MakeInteger(kArchiverVersion);
    top["$top"] = PlistValue::MakeDictionary({{"root", PlistValue::MakeUid(root)}});
    top["$objects"] = PlistValue::MakeArray(std::move(m_objects));
    m_objects.clear();
    return BinaryPropertyList::Write(PlistValue::MakeDictionary(std::move(top)));
}

std::uint64_t KeyedArchiver::ClassUid(const std::vector<std::string>& chain) {
    std::vector<std::string> names = chain;
    if (!names.empty()) {
        const auto mapped = m_classNames.find(names.front());
        if (mapped != m_classNames.end()) {
            names.front() = mapped->second;
        }
    }
    const std::string key = names.empty() ? std::string() : names.front();
    const auto found = m_classUids.find(key);
    if (found != m_classUids.end()) {
        return found->second;
    }
    PlistValue::Array classes;
    for (const std::string& name : names) {
        classes.push_back(PlistValue::MakeString(name));
    }
    const std::uint64_t uid = m_objects.size();
    m_objects.push_back(
        PlistValue::MakeDictionary({{"$classname", PlistValue::MakeString(key)},
                                    {"$classes", PlistValue::MakeArray(std::move(classes))}}));
    m_classUids[key] = uid;
    return uid;
}

std::uint64_t KeyedArchiver::AddObject(const KeyedCodable& object) {
    const std::uint64_t uid = m_objects.size();
    m_objects.push_back(PlistValue());
    PlistValue::Dictionary fields;
    PlistValue::Dictionary* outer = m_current;
    m_current = &fields;
    object.EncodeWithCoder(*this);
    m_current = outer;
    fields["$class"] = PlistValue::MakeUid(ClassUid(object.GetArchiveClassChain()));
    m_objects[uid] = PlistValue::MakeDictionary(std::move(fields));
    return uid;
}

std::uint64_t KeyedArchiver::AddValue(const PlistValue& value) {
    const std::uint64_t uid = m_objects.size();
    if (const auto* array = value.GetArray()) {
        m_objects.push_back(PlistValue());
        PlistValue::Array refs;
        for (const PlistValue& item : *array) {
            refs.push_back(PlistValue::MakeUid(AddValue(item)));
        }
        const std::uint64_t classUid = ClassUid({"NSArray", "NSObject"});
        m_objects[uid] = PlistValue::MakeDictionary({{"NS.objects", PlistValue::MakeArray(std::move(refs))},
                                                     {"$class", PlistValue::MakeUid(classUid)}});
        return uid;
    }
    if (const auto* dictionary = value.GetDictionary()) {
        m_objects.push_back(PlistValue());
        PlistValue::Array keys;
        PlistValue::Array refs;
        for (const auto& [key, item] : *dictionary) {
            keys.push_back(PlistValue::MakeUid(AddValue(PlistValue::MakeString(key))));
            refs.push_back(PlistValue::MakeUid(AddValue(item)));
        }
        const std::uint64_t classUid = ClassUid({"NSDictionary", "NSObject"});
        m_objects[uid] = PlistValue::MakeDictionary({{"NS.keys", PlistValue::MakeArray(std::move(keys))},
                                                     {"NS.objects", PlistValue::MakeArray(std::move(refs))},
                                                     {"$class", PlistValue::MakeUid(classUid)}});
        return uid;
    }
    m_objects.push_back(value);
    return uid;
}

void KeyedArchiver::EncodeBool(const std::string& key, bool value) {
    EncodeValue(key, PlistValue::MakeBool(value));
}

void KeyedArchiver::EncodeInt32(const std::string& key, std::int32_t value) {
    EncodeValue(key, PlistValue::MakeInteger(value));
}

void KeyedArchiver::EncodeInt64(const std::string& key, std::int64_t value) {
    EncodeValue(key, PlistValue::MakeInteger(value));
}

void KeyedArchiver::EncodeDouble(const std::string& key, double value) {
    EncodeValue(key, PlistValue::MakeReal(value));
}

void KeyedArchiver::EncodeString(const std::string& key, const std::optional<std::string>& value) {
    if (value) {
        EncodeValue(key, PlistValue::MakeString(*value));
    }
}

void KeyedArchiver::EncodeData(const std::string& key, const std::optional<PlistValue::Data>& value) {
    if (value) {
        EncodeValue(key, PlistValue::MakeData(*value));
    }
}

void KeyedArchiver::EncodeValue(const std::string& key, const PlistValue& value) {
    if (m_current == nullptr) {
        return;
    }
    if (IsArchiveInline(value)) {
        (*m_current)[key] = value;
        return;
    }
    (*m_current)[key] = PlistValue::MakeUid(AddValue(value));
}

void KeyedArchiver::EncodeObject(const std::string& key, const KeyedCodable* object) {
    if (m_current == nullptr || object == nullptr) {
        return;
    }
    PlistValue::Dictionary* current = m_current;
    const std::uint64_t uid = AddObject(*object);
    (*current)[key] = PlistValue::MakeUid(uid);
}

// ---- Class map

void KeyedClassMap::Add(const std::string& archivedName, Factory factory) {
    m_factories[archivedName] = std::move(factory);
}

std::unique_ptr<KeyedCodable> KeyedClassMap::Make(const std::string& archivedName) const {
    const auto found = m_factories.find(archivedName);
    return found == m_factories.end() || !found->second ? nullptr : found->second();
}

// ---- Unarchiver

namespace {

// The archive's "$objects" and root uid; none when the layout is not a keyed archive.
std::optional<PlistValue> ReadKeyedArchiveTop(const std::uint8_t* data, std::size_t size) {
    auto top = BinaryPropertyList::Read(data, size);
    if (!top) {
        return std::nullopt;
    }
    const std::string* archiver = top->FindString("$archiver");
    const PlistValue* objects = top->Find("$objects");
    const PlistValue::Dictionary* topKeys = top->FindDictionary("$top");
    if (archiver == nullptr || *archiver != kArchiverName || objects == nullptr ||
        objects->GetArray() == nullptr || topKeys == nullptr) {
        return std::nullopt;
    }
    const auto root = topKeys->find("root");
    if (root == topKeys->end() || !root->second.GetUid()) {
        return std::nullopt;
    }
    return top;
}

} // namespace

std::unique_ptr<KeyedCodable> KeyedUnarchiver::UnarchiveObject(const std::uint8_t* data, std::size_t size,
                                                               const KeyedClassMap& classes) {
    const auto top = ReadKeyedArchiveTop(data, size);
    if (!top) {
        return nullptr;
    }
    KeyedUnarchiver unarchiver(*top->Find("$objects")->GetArray(), &classes);
    auto object = unarchiver.ResolveObject(*top->FindDictionary("$top")->at("root").GetUid());
    if (unarchiver.m_failed) {
        return nullptr;
    }
    return object;
}

std::optional<PlistValue> KeyedUnarchiver::UnarchiveValue(const std::uint8_t* data, std::size_t size) {
    const auto top = ReadKeyedArchiveTop(data, size);
    if (!top) {
        return std::nullopt;
    }
    KeyedUnarchiver unarchiver(*top->Find("$objects")->GetArray(), nullptr);
    auto value = unarchiver.ResolveValue(top->FindDictionary("$top")->at("root"), 0);
    if (unarchiver.m_failed) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> KeyedUnarchiver::ClassNameOf(const PlistValue::Dictionary& object) const {
    const auto classRef = object.find("$class");
    if (classRef == object.end() || !classRef->second.GetUid() ||
        *classRef->second.GetUid() >= m_objects.size()) {
        return std::nullopt;
    }
    const std::string* name = m_objects[*classRef->second.GetUid()].FindString("$classname");
    if (name == nullptr) {
        return std::nullopt;
    }
    return *name;
}

std::unique_ptr<KeyedCodable> KeyedUnarchiver::ResolveObject(std::uint64_t uid) {
    if (m_failed || uid >= m_objects.size() || m_path.size() >= kMaxDepth ||
        std::find(m_path.begin(), m_path.end(), uid) != m_path.end()) {
        m_failed = true;
        return nullptr;
    }
    const PlistValue::Dictionary* fields = m_objects[uid].GetDictionary();
    const auto className = fields == nullptr ? std::nullopt : ClassNameOf(*fields);
    if (!className || m_classes == nullptr || !m_classes->Contains(*className)) {
        m_failed = true;
        return nullptr;
    }
    auto object = m_classes->Make(*className);
    if (!object) {
        m_failed = true;
        return nullptr;
    }
    const PlistValue::Dictionary* outer = m_current;
    m_current = fields;
    m_path.push_back(uid);
    const bool accepted = object->InitWithCoder(*this);
    m_path.pop_back();
    m_current = outer;
    if (!accepted || m_failed) {
        m_failed = true;
        return nullptr;
    }
    return object;
}

std::optional<PlistValue> KeyedUnarchiver::ResolveValue(const PlistValue& reference, std::size_t depth) {
    if (m_failed) {
        return std::nullopt;
    }
    const auto uid = reference.GetUid();
    if (!uid) {
        // Numbers and flags lie inline; anything else inline is not the archive's layout.
        if (IsArchiveInline(reference)) {
            return reference;
        }
        m_failed = true;
        return std::nullopt;
    }
    if (*uid >= m_objects.size() || depth >= kMaxDepth ||
        std::find(m_path.begin(), m_path.end(), *uid) != m_path.end()) {
        m_failed = true;
        return std::nullopt;
    }
    if (*uid == 0) {
        return std::nullopt; // "$null"
    }
    const PlistValue& object = m_objects[*uid];
    const PlistValue::Dictionary* fields = object.GetDictionary();
    if (fields == nullptr) {
        if (object.Is(PlistValue::Kind::Array) || object.Is(PlistValue::Kind::Uid)) {
            m_failed = true;
            return std::nullopt;
        }
        return object;
    }
    const auto className = ClassNameOf(*fields);
    if (!className) {
        m_failed = true;
        return std::nullopt;
    }
    m_path.push_back(*uid);
    std::optional<PlistValue> result;
    const auto refsOf = [&](const char* key) -> const PlistValue::Array* {
        const auto found = fields->find(key);
        return found == fields->end() ? nullptr : found->second.GetArray();
    };
    if (*className == "NSArray" || *className == "NSMutableArray") {
        if (const auto* refs = refsOf("NS.objects")) {
            PlistValue::Array items;
            for (const PlistValue& ref : *refs) {
                auto item = ResolveValue(ref, depth + 1);
                if (!item) {
                    m_failed = true;
                    break;
                }
                items.push_back(std::move(*item));
            }
            result = PlistValue::MakeArray(std::move(items));
        }
    } else if (*className == "NSDictionary" || *className == "NSMutableDictionary") {
        const auto* keys = refsOf("NS.keys");
        const auto* refs = refsOf("NS.objects");
        if (keys != nullptr && refs != nullptr && keys->size() == refs->size()) {
            PlistValue::Dictionary items;
            for (std::size_t i = 0; i < keys->size() && !m_failed; ++i) {
                auto key = ResolveValue((*keys)[i], depth + 1);
                auto item = key && key->GetString() ? ResolveValue((*refs)[i], depth + 1) : std::nullopt;
                if (!item) {
                    m_failed = true;
                    break;
                }
                items.insert_or_assign(*key->GetString(), std::move(*item));
            }
            result = PlistValue::MakeDictionary(std::move(items));
        }
    } else if (*className == "NSMutableString" || *className == "NSString") {
        const auto found = fields->find("NS.string");
        if (found != fields->end() && found->second.GetString()) {
            result = found->second;
        }
    } else if (*className == "NSMutableData" || *className == "NSData") {
        const auto found = fields->find("NS.data");
        if (found != fields->end() && found->second.GetData()) {
            result = found->second;
        }
    }
    m_path.pop_back();
    if (!result || m_failed) {
        m_failed = true;
        return std::nullopt;
    }
    return result;
}

const PlistValue* KeyedUnarchiver::Lookup(const std::string& key) const {
    if (m_current == nullptr) {
        return nullptr;
    }
    const auto found = m_current->find(key);
    return found == m_current->end() ? nullptr : &found->second;
}

bool KeyedUnarchiver::ContainsValue(const std::string& key) const {
    return Lookup(key) != nullptr;
}

bool KeyedUnarchiver::DecodeBool(const std::string& key) const {
    const PlistValue* value = Lookup(key);
    if (value == nullptr) {
        return false;
    }
    if (const auto flag = value->GetBool()) {
        return *flag;
    }
    return value->GetInteger().value_or(0) != 0;
}

std::int32_t KeyedUnarchiver::DecodeInt32(const std::string& key) const {
    const std::int64_t value = DecodeInt64(key);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    return static_cast<std::int32_t>(value);
}

std::int64_t KeyedUnarchiver::DecodeInt64(const std::string& key) const {
    const PlistValue* value = Lookup(key);
    if (value == nullptr) {
        return 0;
    }
    if (const auto flag = value->GetBool()) {
        return *flag ? 1 : 0;
    }
    return value->GetInteger().value_or(0);
}

double KeyedUnarchiver::DecodeDouble(const std::string& key) const {
    const PlistValue* value = Lookup(key);
    return value == nullptr ? 0.0 : value->GetReal().value_or(0.0);
}

std::optional<PlistValue> KeyedUnarchiver::DecodeValue(const std::string& key) {
    const PlistValue* value = Lookup(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return ResolveValue(*value, m_path.size());
}

std::optional<std::string> KeyedUnarchiver::DecodeString(const std::string& key) {
    const auto value = DecodeValue(key);
    if (!value || value->GetString() == nullptr) {
        return std::nullopt;
    }
    return *value->GetString();
}

std::optional<PlistValue::Data> KeyedUnarchiver::DecodeData(const std::string& key) {
    const auto value = DecodeValue(key);
    if (!value || value->GetData() == nullptr) {
        return std::nullopt;
    }
    return *value->GetData();
}

std::unique_ptr<KeyedCodable> KeyedUnarchiver::DecodeObject(const std::string& key) {
    const PlistValue* value = Lookup(key);
    if (value == nullptr) {
        return nullptr;
    }
    if (!value->GetUid()) {
        m_failed = true;
        return nullptr;
    }
    if (*value->GetUid() == 0) {
        return nullptr;
    }
    return ResolveObject(*value->GetUid());
}

} // namespace Platform
