/*
 * Writes and reads keyed archives: a flat "$objects" list whose entries name each other by index
 * (uid), wrapped in a binary property list. The archiver walks objects and values depth first,
 * gives each an entry and lets EncodeWithCoder fill the fields that m_current points at. The
 * unarchiver follows uids back from the root, with m_current as the fields being decoded and
 * m_path as the uids being resolved. One budget covers both the list and what is resolved from it,
 * and m_failed, once set, makes the whole result none.
 */
#include "platform/foundation/KeyedArchive.h"

#include "platform/foundation/BinaryPropertyList.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>

namespace Platform {
namespace {

// The reader refuses an archive whose "$archiver" differs from this name; it doesn't look at
// "$version".
constexpr const char* kArchiverName = "NSKeyedArchiver";
constexpr std::int64_t kArchiverVersion = 100000;

// The kinds that stand directly in an object's fields instead of behind a uid. Archiver and
// unarchiver both ask here, so a change alters what is written and what is accepted together.
bool IsArchiveInline(const PlistValue& value) {
    return value.IsBoolean() || value.IsInteger() || value.IsReal();
}

PlistValue ArchiveUid(std::uint64_t uid) {
    return BinaryPropertyList::MakeUid(uid);
}

PlistValue ArchiveDictionary(std::initializer_list<std::pair<const char*, PlistValue>> entries) {
    PlistValue value = PlistValue::MakeDictionary();
    for (const auto& [key, item] : entries) {
        value.Set(key, item);
    }
    return value;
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

// Entry 0 is "$null", so real entries start at uid 1 and a reference to 0 means no value. Both
// tables start afresh because the uids in m_classUids are only good for the m_objects list they
// were made with.
std::vector<std::uint8_t> KeyedArchiver::Finish(const KeyedCodable* rootObject, const PlistValue* rootValue) {
    m_objects.assign(1, PlistValue("$null"));
    m_classUids.clear();
    std::uint64_t root = 0;
    if (rootObject != nullptr) {
        root = AddObject(*rootObject);
    } else if (rootValue != nullptr) {
        root = AddValue(*rootValue);
    }
    PlistValue top = ArchiveDictionary({{"$archiver", PlistValue(kArchiverName)},
                                        {"$version", PlistValue(kArchiverVersion)},
                                        {"$top", ArchiveDictionary({{"root", ArchiveUid(root)}})}});
    // The list goes in only after the root has been added, as adding it is what fills the list.
    top.Set("$objects", PlistValue(std::move(m_objects)));
    m_objects.clear();
    return BinaryPropertyList::Write(top);
}

// Gives the uid of the class entry for a chain, adding it on first use. Only the front name is
// mapped; the ancestors stay as they are. Entries are found by the mapped front name alone, so two
// classes mapped to one name share the entry, with the chain of whichever came first.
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
        classes.push_back(PlistValue(name));
    }
    const std::uint64_t uid = m_objects.size();
    m_objects.push_back(
        ArchiveDictionary({{"$classname", PlistValue(key)}, {"$classes", PlistValue(classes)}}));
    m_classUids[key] = uid;
    return uid;
}

// Reserves the object's entry before encoding it, so its uid is fixed while nested entries are
// added behind it. A root with one text field gives: root 1, text 2, class 3. Nothing is shared
// between calls: an object encoded under two keys is written twice.
std::uint64_t KeyedArchiver::AddObject(const KeyedCodable& object) {
    const std::uint64_t uid = m_objects.size();
    m_objects.push_back(PlistValue());
    // The fields are gathered in a local, not in the reserved entry, because adding nested entries
    // can move the list's storage and would leave m_current dangling.
    PlistValue fields = PlistValue::MakeDictionary();
    PlistValue* outer = m_current;
    m_current = &fields;
    object.EncodeWithCoder(*this);
    // Back to the enclosing object's fields, so that its EncodeWithCoder can go on after a nested
    // EncodeObject.
    m_current = outer;
    fields.Set("$class", ArchiveUid(ClassUid(object.GetArchiveClassChain())));
    m_objects[uid] = std::move(fields);
    return uid;
}

// Adds a value and all it contains, and returns its uid. Inside containers even numbers and flags
// get entries of their own: the root array [true, "a"] becomes array 1, true 2, "a" 3 and class 4.
// The placeholder keeps the container's uid ahead of its items, and is filled by index once they
// are in.
std::uint64_t KeyedArchiver::AddValue(const PlistValue& value) {
    const std::uint64_t uid = m_objects.size();
    if (value.IsArray()) {
        m_objects.push_back(PlistValue());
        PlistValue::Array refs;
        for (const PlistValue& item : value.GetArray()) {
            refs.push_back(ArchiveUid(AddValue(item)));
        }
        const std::uint64_t classUid = ClassUid({"NSArray", "NSObject"});
        m_objects[uid] =
            ArchiveDictionary({{"NS.objects", PlistValue(refs)}, {"$class", ArchiveUid(classUid)}});
        return uid;
    }
    if (value.IsDictionary()) {
        m_objects.push_back(PlistValue());
        PlistValue::Array keys;
        PlistValue::Array refs;
        // Keys and values go to two parallel lists; the reader pairs them by position, so both
        // must grow together.
        for (const auto& [key, item] : value.GetEntries()) {
            keys.push_back(ArchiveUid(AddValue(PlistValue(key))));
            refs.push_back(ArchiveUid(AddValue(item)));
        }
        const std::uint64_t classUid = ClassUid({"NSDictionary", "NSObject"});
        m_objects[uid] = ArchiveDictionary({{"NS.keys", PlistValue(keys)},
                                            {"NS.objects", PlistValue(refs)},
                                            {"$class", ArchiveUid(classUid)}});
        return uid;
    }
    m_objects.push_back(value);
    return uid;
}

void KeyedArchiver::EncodeBool(const std::string& key, bool value) {
    EncodeValue(key, PlistValue(value));
}

void KeyedArchiver::EncodeInt32(const std::string& key, std::int32_t value) {
    EncodeValue(key, PlistValue(static_cast<std::int64_t>(value)));
}

void KeyedArchiver::EncodeInt64(const std::string& key, std::int64_t value) {
    EncodeValue(key, PlistValue(value));
}

void KeyedArchiver::EncodeDouble(const std::string& key, double value) {
    EncodeValue(key, PlistValue(value));
}

// An absent value writes no key at all, which DecodeString reads back as none. An empty text is
// still written and stays distinct from that.
void KeyedArchiver::EncodeString(const std::string& key, const std::optional<std::string>& value) {
    if (value) {
        EncodeValue(key, PlistValue(*value));
    }
}

void KeyedArchiver::EncodeData(const std::string& key, const std::optional<std::string>& value) {
    if (value) {
        EncodeValue(key, PlistValue::MakeData(*value));
    }
}

// Works only while an object is being encoded; without current fields the call does nothing.
// Numbers and flags are stored in place, anything else gets an entry and the field holds its uid.
void KeyedArchiver::EncodeValue(const std::string& key, const PlistValue& value) {
    if (m_current == nullptr) {
        return;
    }
    if (IsArchiveInline(value)) {
        m_current->Set(key, value);
        return;
    }
    PlistValue* current = m_current;
    const std::uint64_t uid = AddValue(value);
    current->Set(key, ArchiveUid(uid));
}

// A null object leaves the key out instead of writing a reference to "$null"; DecodeObject answers
// null for both.
void KeyedArchiver::EncodeObject(const std::string& key, const KeyedCodable* object) {
    if (m_current == nullptr || object == nullptr) {
        return;
    }
    PlistValue* current = m_current;
    const std::uint64_t uid = AddObject(*object);
    current->Set(key, ArchiveUid(uid));
}

// ---- Class map

void KeyedClassMap::Add(const std::string& archivedName, Factory factory) {
    // Adding a name again replaces its earlier factory.
    m_factories[archivedName] = std::move(factory);
}

// Null both for a name that was not added and for one added with an empty factory.
std::unique_ptr<KeyedCodable> KeyedClassMap::Make(const std::string& archivedName) const {
    const auto found = m_factories.find(archivedName);
    return found == m_factories.end() || !found->second ? nullptr : found->second();
}

// ---- Unarchiver

namespace {

// The archive's "$objects" and root uid; none when the layout is not a keyed archive.
std::optional<PlistValue> ReadKeyedArchiveTop(const std::uint8_t* data, std::size_t size,
                                              BinaryPropertyList::Budget& budget) {
    // What the list costs to build is already taken from the budget when resolving starts.
    auto top = BinaryPropertyList::Read(data, size, budget);
    if (!top) {
        return std::nullopt;
    }
    const PlistValue* archiver = top->Find("$archiver");
    const PlistValue* objects = top->Find("$objects");
    const PlistValue* topKeys = top->Find("$top");
    if (archiver == nullptr || archiver->GetString() != kArchiverName || objects == nullptr ||
        !objects->IsArray() || topKeys == nullptr) {
        return std::nullopt;
    }
    // Callers dereference "$objects", "$top", "root" and its uid without checks of their own, so
    // each of these tests must stay ahead of the return.
    const PlistValue* root = topKeys->Find("root");
    if (root == nullptr || !BinaryPropertyList::AsUid(*root)) {
        return std::nullopt;
    }
    return top;
}

} // namespace

std::unique_ptr<KeyedCodable> KeyedUnarchiver::UnarchiveObject(const std::uint8_t* data, std::size_t size,
                                                               const KeyedClassMap& classes) {
    // Resolving spends again for every visit to an entry, so a small archive that names one large
    // entry many times runs out here even if its list was cheap to read.
    BinaryPropertyList::Budget budget(size);
    const auto top = ReadKeyedArchiveTop(data, size, budget);
    if (!top) {
        return nullptr;
    }
    KeyedUnarchiver unarchiver(top->Find("$objects")->GetArray(), &classes, budget);
    auto object = unarchiver.ResolveObject(*BinaryPropertyList::AsUid(*top->Find("$top")->Find("root")));
    if (unarchiver.m_failed) {
        return nullptr;
    }
    return object;
}

std::optional<PlistValue> KeyedUnarchiver::UnarchiveValue(const std::uint8_t* data, std::size_t size) {
    BinaryPropertyList::Budget budget(size);
    const auto top = ReadKeyedArchiveTop(data, size, budget);
    if (!top) {
        return std::nullopt;
    }
    KeyedUnarchiver unarchiver(top->Find("$objects")->GetArray(), nullptr, budget);
    // A root that refers to "$null" gives none as well, without setting m_failed.
    auto value = unarchiver.ResolveValue(*top->Find("$top")->Find("root"), 0);
    if (unarchiver.m_failed) {
        return std::nullopt;
    }
    return value;
}

// Follows "$class" to the class entry and takes its "$classname"; none if any step is missing, out
// of range or of the wrong kind. The ancestors in "$classes" are not consulted.
std::optional<std::string> KeyedUnarchiver::ClassNameOf(const PlistValue& object) const {
    const PlistValue* classRef = object.Find("$class");
    const auto uid = classRef == nullptr ? std::nullopt : BinaryPropertyList::AsUid(*classRef);
    if (!uid || *uid >= m_objects.size()) {
        return std::nullopt;
    }
    const PlistValue* name = m_objects[*uid].Find("$classname");
    if (name == nullptr || !name->IsString()) {
        return std::nullopt;
    }
    return name->GetString();
}

// Builds one object by its uid. m_path holds only the entries now being resolved, so a uid found
// in it is a cycle, while siblings may name the same entry and each get an object of their own.
// The range test must come before Spend, which indexes the list. Any refusal fails the whole
// archive, not just this object.
std::unique_ptr<KeyedCodable> KeyedUnarchiver::ResolveObject(std::uint64_t uid) {
    if (m_failed || uid >= m_objects.size() || m_path.size() >= kMaxDepth ||
        std::find(m_path.begin(), m_path.end(), uid) != m_path.end() || !Spend(m_objects[uid])) {
        m_failed = true;
        return nullptr;
    }
    const PlistValue* fields = m_objects[uid].IsDictionary() ? &m_objects[uid] : nullptr;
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
    const PlistValue* outer = m_current;
    // The Decode calls made by InitWithCoder read from these fields. Nested objects do the same in
    // turn, so both the fields and the path are put back afterwards.
    m_current = fields;
    m_path.push_back(uid);
    const bool accepted = object->InitWithCoder(*this);
    m_path.pop_back();
    m_current = outer;
    // InitWithCoder may return true although something nested was refused, because the Decode
    // calls hand it just an empty result; m_failed still tells.
    if (!accepted || m_failed) {
        m_failed = true;
        return nullptr;
    }
    return object;
}

bool KeyedUnarchiver::Spend(const PlistValue& value) {
    // Texts and data are the only kinds that hold bytes; the other accessors answer "" for them.
    if (!m_budget.Spend(value.GetString().size() + value.GetData().size())) {
        m_failed = true;
        return false;
    }
    return true;
}

// Rebuilds a plain value from a reference. None has two meanings: with m_failed set the archive is
// bad, without it the reference was to "$null".
std::optional<PlistValue> KeyedUnarchiver::ResolveValue(const PlistValue& reference, std::size_t depth) {
    if (m_failed) {
        return std::nullopt;
    }
    const auto uid = BinaryPropertyList::AsUid(reference);
    if (!uid) {
        // Numbers and flags lie inline; anything else inline is not the archive's layout.
        if (IsArchiveInline(reference) && Spend(reference)) {
            return reference;
        }
        m_failed = true;
        return std::nullopt;
    }
    // The range test also covers uid 0, so an empty "$objects" fails here rather than passing as
    // "$null".
    if (*uid >= m_objects.size() || depth >= kMaxDepth ||
        std::find(m_path.begin(), m_path.end(), *uid) != m_path.end()) {
        m_failed = true;
        return std::nullopt;
    }
    if (*uid == 0) {
        return std::nullopt; // "$null"
    }
    const PlistValue& object = m_objects[*uid];
    if (!Spend(object)) {
        return std::nullopt;
    }
    // Texts, data, numbers and flags are entries as they stand. A bare array, or an entry that is
    // itself a reference, is refused; containers have to come as dictionaries with a "$class".
    if (!object.IsDictionary() || BinaryPropertyList::AsUid(object)) {
        if (object.IsArray() || object.IsDictionary()) {
            m_failed = true;
            return std::nullopt;
        }
        return object;
    }
    const PlistValue* fields = &object;
    const auto className = ClassNameOf(*fields);
    if (!className) {
        m_failed = true;
        return std::nullopt;
    }
    // From here to the pop below there must be no early return, or the uid would stay on the path
    // and a later reference to it would look like a cycle. That is why the loops break out on
    // failure.
    m_path.push_back(*uid);
    std::optional<PlistValue> result;
    const auto refsOf = [&](const char* key) -> const PlistValue::Array* {
        const PlistValue* found = fields->Find(key);
        return found == nullptr || !found->IsArray() ? nullptr : &found->GetArray();
    };
    if (*className == "NSArray" || *className == "NSMutableArray") {
        if (const auto* refs = refsOf("NS.objects")) {
            PlistValue::Array items;
            for (const PlistValue& ref : *refs) {
                auto item = ResolveValue(ref, depth + 1);
                // This includes an item that refers to "$null": a plain array has no way to hold
                // it, so the archive is refused.
                if (!item) {
                    m_failed = true;
                    break;
                }
                items.push_back(std::move(*item));
            }
            result = PlistValue(std::move(items));
        }
    } else if (*className == "NSDictionary" || *className == "NSMutableDictionary") {
        const auto* keys = refsOf("NS.keys");
        const auto* refs = refsOf("NS.objects");
        if (keys != nullptr && refs != nullptr && keys->size() == refs->size()) {
            std::map<std::string, PlistValue> items;
            for (std::size_t i = 0; i < keys->size() && !m_failed; ++i) {
                auto key = ResolveValue((*keys)[i], depth + 1);
                // The value is resolved only once its key has proved to be a text.
                auto item = key && key->IsString() ? ResolveValue((*refs)[i], depth + 1) : std::nullopt;
                if (!item) {
                    m_failed = true;
                    break;
                }
                // When a key occurs twice the later value wins. The map also hands the entries to
                // the dictionary sorted by key, whatever their order in the archive.
                items.insert_or_assign(key->GetString(), std::move(*item));
            }
            PlistValue dictionary = PlistValue::MakeDictionary();
            for (auto& [key, item] : items) {
                dictionary.Set(key, std::move(item));
            }
            result = std::move(dictionary);
        }
    } else if (*className == "NSMutableString" || *className == "NSString") {
        const PlistValue* found = fields->Find("NS.string");
        if (found != nullptr && found->IsString()) {
            result = *found;
        }
    } else if (*className == "NSMutableData" || *className == "NSData") {
        const PlistValue* found = fields->Find("NS.data");
        if (found != nullptr && found->IsData()) {
            result = *found;
        }
    }
    m_path.pop_back();
    // No result means an unknown class or a missing or mistyped field. Wrapped text and data are
    // paid for here, as the entry's own charge saw only a dictionary: an NSMutableString of "abc"
    // costs one value and 0 bytes for the entry, then one value and 3 bytes. Items of containers
    // were charged as they were resolved.
    if (!result || m_failed || ((result->IsString() || result->IsData()) && !Spend(*result))) {
        m_failed = true;
        return std::nullopt;
    }
    return result;
}

const PlistValue* KeyedUnarchiver::Lookup(const std::string& key) const {
    if (m_current == nullptr) {
        return nullptr;
    }
    return m_current->Find(key);
}

// True also for a key that refers to "$null", where DecodeValue and DecodeObject give nothing.
bool KeyedUnarchiver::ContainsValue(const std::string& key) const {
    return Lookup(key) != nullptr;
}

// A real counts as false, whatever its value.
bool KeyedUnarchiver::DecodeBool(const std::string& key) const {
    const PlistValue* value = Lookup(key);
    if (value == nullptr) {
        return false;
    }
    return (value->IsBoolean() || value->IsInteger()) && value->GetInteger() != 0;
}

// Beyond the 32-bit range the low 32 bits are kept rather than the nearest end: 4294967297 (2^32 +
// 1) gives 1, and 2147483648 gives -2147483648.
std::int32_t KeyedUnarchiver::DecodeInt32(const std::string& key) const {
    const std::int64_t value = DecodeInt64(key);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    return static_cast<std::int32_t>(value);
}

// Reads only a number or flag lying in the field itself. A reference is not followed and gives 0,
// as a missing key does.
std::int64_t KeyedUnarchiver::DecodeInt64(const std::string& key) const {
    const PlistValue* value = Lookup(key);
    if (value == nullptr) {
        return 0;
    }
    return value->IsBoolean() || value->IsInteger() || value->IsReal() ? value->GetInteger() : 0;
}

double KeyedUnarchiver::DecodeDouble(const std::string& key) const {
    const PlistValue* value = Lookup(key);
    return value == nullptr || !value->IsNumber() ? 0.0 : value->GetReal();
}

std::optional<PlistValue> KeyedUnarchiver::DecodeValue(const std::string& key) {
    const PlistValue* value = Lookup(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Depth goes on from the objects already open, so nested objects and the values inside them
    // share one limit.
    return ResolveValue(*value, m_path.size());
}

// A value of another kind gives none without failing the archive; a reference that can't be
// resolved does fail it.
std::optional<std::string> KeyedUnarchiver::DecodeString(const std::string& key) {
    const auto value = DecodeValue(key);
    if (!value || !value->IsString()) {
        return std::nullopt;
    }
    return value->GetString();
}

std::optional<std::string> KeyedUnarchiver::DecodeData(const std::string& key) {
    const auto value = DecodeValue(key);
    if (!value || !value->IsData()) {
        return std::nullopt;
    }
    return value->GetData();
}

// A missing key and a reference to "$null" both give null and leave the archive good, so an
// optional object needs no special case. A field that holds no reference at all fails the archive.
std::unique_ptr<KeyedCodable> KeyedUnarchiver::DecodeObject(const std::string& key) {
    const PlistValue* value = Lookup(key);
    if (value == nullptr) {
        return nullptr;
    }
    const auto uid = BinaryPropertyList::AsUid(*value);
    if (!uid) {
        m_failed = true;
        return nullptr;
    }
    if (*uid == 0) {
        return nullptr;
    }
    return ResolveObject(*uid);
}

} // namespace Platform
