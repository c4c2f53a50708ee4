#include "platform/foundation/BinaryPropertyList.h"
#include "platform/foundation/KeyedArchive.h"

#include "bench/AllocationCounts.h"

#include <gtest/gtest.h>

namespace {

using Platform::BinaryPropertyList;
using Platform::KeyedArchiver;
using Platform::KeyedClassMap;
using Platform::KeyedCodable;
using Platform::KeyedUnarchiver;
using Platform::PlistValue;

class ArchivedNote : public KeyedCodable {
public:
    std::string GetArchiveClassName() const override { return "ArchivedNote"; }
    void EncodeWithCoder(KeyedArchiver& coder) const override {
        coder.EncodeString("title", title);
        coder.EncodeInt32("count", count);
        coder.EncodeBool("done", done);
        coder.EncodeData("bytes", bytes);
        coder.EncodeValue("tags", tags);
        coder.EncodeObject("next", next.get());
    }
    bool InitWithCoder(KeyedUnarchiver& coder) override {
        title = coder.DecodeString("title");
        count = coder.DecodeInt32("count");
        done = coder.DecodeBool("done");
        bytes = coder.DecodeData("bytes");
        tags = coder.DecodeValue("tags").value_or(PlistValue::MakeDictionary());
        auto object = coder.DecodeObject("next");
        next.reset(dynamic_cast<ArchivedNote*>(object.release()));
        return !coder.HasFailed();
    }

    std::optional<std::string> title;
    std::int32_t count = 0;
    bool done = false;
    std::optional<std::string> bytes;
    PlistValue tags;
    std::unique_ptr<ArchivedNote> next;
};

KeyedClassMap NoteClasses() {
    KeyedClassMap classes;
    classes.Add("ArchivedNote", [] { return std::make_unique<ArchivedNote>(); });
    return classes;
}

TEST(KeyedArchiveTest, ObjectsAndPlainValuesRoundTripInTheArchiverLayout) {
    ArchivedNote note;
    note.title = "first";
    note.count = -7;
    note.done = true;
    note.bytes = std::string("\1\2\3");
    note.tags = PlistValue::MakeDictionary();
    note.tags.Set("list", PlistValue::Array{PlistValue("a"), PlistValue(2)});
    note.next = std::make_unique<ArchivedNote>();
    note.next->title = "second";

    const auto bytes = KeyedArchiver::ArchivedData(note);
    const auto top = BinaryPropertyList::Read(bytes);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->Find("$archiver")->GetString(), "NSKeyedArchiver");
    EXPECT_EQ(top->Find("$version")->GetInteger(), 100000);
    const PlistValue* objects = top->Find("$objects");
    ASSERT_NE(objects, nullptr);
    ASSERT_FALSE(objects->GetArray().empty());
    EXPECT_EQ(objects->GetArray()[0].GetString(), "$null");

    auto back = KeyedUnarchiver::UnarchiveObject(bytes.data(), bytes.size(), NoteClasses());
    auto* read = dynamic_cast<ArchivedNote*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->title, "first");
    EXPECT_EQ(read->count, -7);
    EXPECT_TRUE(read->done);
    EXPECT_EQ(read->bytes, std::string("\1\2\3"));
    EXPECT_TRUE(read->tags == note.tags);
    ASSERT_NE(read->next, nullptr);
    EXPECT_EQ(read->next->title, "second");
    EXPECT_EQ(read->next->next, nullptr);

    const auto plain = KeyedArchiver::ArchivedData(note.tags);
    const auto value = KeyedUnarchiver::UnarchiveValue(plain.data(), plain.size());
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(*value == note.tags);
}

// Builds an archive from an edited "$objects" list.
std::vector<std::uint8_t> ArchiveWithObjects(PlistValue::Array objects, std::uint64_t root = 1) {
    PlistValue top = PlistValue::MakeDictionary();
    top.Set("$archiver", "NSKeyedArchiver");
    top.Set("$version", 100000);
    PlistValue rootRef = PlistValue::MakeDictionary();
    rootRef.Set("root", BinaryPropertyList::MakeUid(root));
    top.Set("$top", rootRef);
    top.Set("$objects", PlistValue(std::move(objects)));
    return BinaryPropertyList::Write(top);
}

PlistValue ClassEntry(const std::string& name) {
    PlistValue entry = PlistValue::MakeDictionary();
    entry.Set("$classname", name);
    entry.Set("$classes", PlistValue::Array{PlistValue(name), PlistValue("NSObject")});
    return entry;
}

PlistValue NoteObject(std::vector<std::pair<std::string, PlistValue>> fields, std::uint64_t classUid) {
    PlistValue object = PlistValue::MakeDictionary();
    for (auto& [key, value] : fields) {
        object.Set(key, value);
    }
    object.Set("$class", BinaryPropertyList::MakeUid(classUid));
    return object;
}

PlistValue Uid(std::uint64_t uid) {
    return BinaryPropertyList::MakeUid(uid);
}

TEST(KeyedArchiveTest, FaultyArchivesAndUnlistedClassesAnswerNone) {
    const PlistValue null("$null");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"class not in the allow-list",
         ArchiveWithObjects({null, NoteObject({}, 2), ClassEntry("Intruder")})},
        {"root past the objects",
         ArchiveWithObjects({null, NoteObject({}, 2), ClassEntry("ArchivedNote")}, 9)},
        {"class uid past the objects", ArchiveWithObjects({null, NoteObject({}, 7)})},
        {"object holding itself",
         ArchiveWithObjects({null, NoteObject({{"next", Uid(1)}}, 2), ClassEntry("ArchivedNote")})},
        {"field uid past the objects",
         ArchiveWithObjects({null, NoteObject({{"title", Uid(40)}}, 2), ClassEntry("ArchivedNote")})},
        {"object reference that is no uid",
         ArchiveWithObjects({null, NoteObject({{"next", PlistValue("x")}}, 2), ClassEntry("ArchivedNote")})},
        {"root that is no object", ArchiveWithObjects({null, PlistValue("text")})},
        {"not an archive", BinaryPropertyList::Write(PlistValue::MakeDictionary())},
        {"not a property list", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyedUnarchiver::UnarchiveObject(c.bytes.data(), c.bytes.size(), NoteClasses()), nullptr)
            << c.name;
    }

    // Deep chains of objects stop at the depth limit.
    PlistValue::Array chain{null, ClassEntry("ArchivedNote")};
    for (std::uint64_t i = 0; i < 100; ++i) {
        chain.push_back(NoteObject({{"next", Uid(i + 3)}}, 1));
    }
    chain.push_back(NoteObject({}, 1));
    const auto deep = ArchiveWithObjects(chain, 2);
    EXPECT_EQ(KeyedUnarchiver::UnarchiveObject(deep.data(), deep.size(), NoteClasses()), nullptr);

    // A plain array that holds itself.
    const auto loop = ArchiveWithObjects(
        {null, NoteObject({{"NS.objects", PlistValue::Array{Uid(1)}}}, 2), ClassEntry("NSArray")});
    EXPECT_FALSE(KeyedUnarchiver::UnarchiveValue(loop.data(), loop.size()).has_value());
}

// Each level holds the next one twice: a few hundred bytes that would make 2^depth values.
std::vector<std::uint8_t> SharedLevels(int depth, const PlistValue& leaf) {
    const PlistValue null("$null");
    PlistValue::Array objects{null, ClassEntry("NSArray")};
    for (int level = 0; level < depth; ++level) {
        const std::uint64_t next = static_cast<std::uint64_t>(level) + 3;
        objects.push_back(NoteObject({{"NS.objects", PlistValue::Array{Uid(next), Uid(next)}}}, 1));
    }
    objects.push_back(leaf);
    return ArchiveWithObjects(objects, 2);
}

TEST(KeyedArchiveTest, SharedReferencesBuildNoMoreThanTheBudget) {
    // Within the budget a shared value is built at each use, as written.
    const auto small = SharedLevels(3, PlistValue("leaf"));
    const auto value = KeyedUnarchiver::UnarchiveValue(small.data(), small.size());
    ASSERT_TRUE(value.has_value());
    const PlistValue leaves(PlistValue::Array{PlistValue("leaf"), PlistValue("leaf")});
    const PlistValue pairs(PlistValue::Array{leaves, leaves});
    EXPECT_TRUE(*value == PlistValue(PlistValue::Array{pairs, pairs}));

    // Past it the archive is refused, by the count of values or by the bytes of a shared text.
    const auto many = SharedLevels(30, PlistValue("leaf"));
    EXPECT_LT(many.size(), 2000u);
    EXPECT_FALSE(KeyedUnarchiver::UnarchiveValue(many.data(), many.size()).has_value());
    const auto large = SharedLevels(12, PlistValue(std::string(1 << 20, 'x')));
    EXPECT_FALSE(KeyedUnarchiver::UnarchiveValue(large.data(), large.size()).has_value());
}

TEST(KeyedArchiveTest, WhatAnArchiveBuildsStaysInProportionToItsSize) {
    // An array naming one data object at each of its uses: the binary list holds the data once and the
    // array copies it at every use, both spent from the one budget of the archive's bytes.
    constexpr std::size_t megabyte = std::size_t{1} << 20;
    const auto sharedData = [](std::size_t uses) {
        return ArchiveWithObjects(
            {PlistValue("$null"),
             NoteObject({{"NS.objects", PlistValue(PlistValue::Array(uses, Uid(3)))}}, 2),
             ClassEntry("NSArray"), PlistValue::MakeData(std::string(megabyte, 'x'))});
    };
    const std::size_t ratio = BinaryPropertyList::Budget::kBytesPerInputByte;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool read;
    } cases[] = {
        {"one use", sharedData(1), true},
        {"the list's copy and as many uses as the budget allows", sharedData(ratio - 1), true},
        {"one use more", sharedData(ratio), false},
        {"64 uses", sharedData(64), false},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = BenchAllocations::ThisThreadBytes();
        const auto value = KeyedUnarchiver::UnarchiveValue(c.bytes.data(), c.bytes.size());
        const std::uint64_t built = BenchAllocations::ThisThreadBytes() - before;
        EXPECT_EQ(value.has_value(), c.read) << c.name;
        EXPECT_LE(built, (ratio + 1) * c.bytes.size()) << c.name;
    }
}

TEST(KeyedArchiveTest, ValuesOfAnotherKindReadAsMissing) {
    const auto bytes = ArchiveWithObjects({PlistValue("$null"), NoteObject({{"title", Uid(3)}}, 2),
                                           ClassEntry("ArchivedNote"), PlistValue::MakeData("ab")});
    auto back = KeyedUnarchiver::UnarchiveObject(bytes.data(), bytes.size(), NoteClasses());
    auto* read = dynamic_cast<ArchivedNote*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->title.has_value());
    EXPECT_EQ(read->count, 0);
}

} // namespace
