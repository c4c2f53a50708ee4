/*
 * Checks the reading and writing of binary property lists from three sides: written values must
 * read back equal, lists built byte by byte must be accepted or refused as their structure
 * demands, and shared references must not build far more than the input's size allows.
 * BplistBuilder lays out header, objects, offset table and trailer, so a case can bend one part
 * and keep the rest valid. The tests on growth take their limits from BinaryPropertyList::Budget,
 * and assert first that their lists fall on the intended side of them where the margin is narrow.
 */
#include "platform/foundation/BinaryPropertyList.h"

#include "bench/AllocationCounts.h"
#include "tests/support/SharedDataPropertyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::BinaryPropertyList;
using Platform::PlistValue;
using Bytes = std::vector<std::uint8_t>;

// Assembles a binary property list from raw object bytes, so a test can break any one part of it.
struct BplistBuilder {
    // Each entry is one whole object, marker byte first. Its index is the number by which other
    // objects refer to it.
    std::vector<Bytes> objects;
    unsigned offsetSize = 1;
    // Only declared in the trailer: the references inside the objects are raw bytes, which the
    // test must write in this width itself.
    unsigned refSize = 1;
    std::uint64_t top = 0;
    // Overrides of the trailer's fields, when set.
    std::optional<std::uint64_t> count;
    std::optional<std::uint64_t> tableOffset;
    // Replaces the computed offsets from the first object on; objects past the end of this list
    // keep theirs.
    std::vector<std::uint64_t> offsetOverrides;

    // The header takes 8 bytes, then come the objects, their offsets and a trailer of 32 bytes.
    // Objects of 3, 2 and 2 bytes get the offsets 8, 11 and 13, the table starts at 15, and with
    // one byte per offset the list is 15 + 3 + 32 = 50 bytes long.
    Bytes Build() const {
        Bytes out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        std::vector<std::uint64_t> offsets;
        for (const Bytes& object : objects) {
            offsets.push_back(out.size());
            out.insert(out.end(), object.begin(), object.end());
        }
        for (std::size_t i = 0; i < offsetOverrides.size() && i < offsets.size(); ++i) {
            offsets[i] = offsetOverrides[i];
        }
        // Taken before the offsets are appended, as the trailer must name the start of the table
        // and not its end.
        const std::uint64_t table = out.size();
        for (const std::uint64_t offset : offsets) {
            Put(out, offset, offsetSize);
        }
        // The trailer: six zero bytes, the two widths, and three 8-byte numbers, 6 + 2 + 24 = 32
        // bytes.
        out.insert(out.end(), 6, 0);
        out.push_back(static_cast<std::uint8_t>(offsetSize));
        out.push_back(static_cast<std::uint8_t>(refSize));
        Put(out, count.value_or(objects.size()), 8);
        Put(out, top, 8);
        Put(out, tableOffset.value_or(table), 8);
        return out;
    }

    // Writes the low `bytes` bytes of the value, highest first: 0x0102 in two bytes gives 01 02.
    // Higher bytes are cut off without notice, and a width of zero writes nothing.
    static void Put(Bytes& out, std::uint64_t value, unsigned bytes) {
        for (unsigned i = bytes; i-- > 0;) {
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
};

PlistValue SampleMessage() {
    PlistValue entry = PlistValue::MakeDictionary();
    entry.Set("command", "1010");
    entry.Set("title", "标题 😀");
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    entry.Set("thumbData", PlistValue::MakeData(std::string("\x89PNG\0\1", 6)));
    entry.Set("flag", true);
    entry.Set("count", -3);
    entry.Set("big", int64_t{0x123456789LL});
    entry.Set("ratio", 0.6);
    entry.Set("when", PlistValue::MakeDate(1234.5));
    // The integers step over the one-byte and two-byte limits: 255 fits one byte, 256 needs two
    // and 65536 more than two.
    entry.Set("list", PlistValue::Array{PlistValue(255), PlistValue(256), PlistValue(65536),
                                        BinaryPropertyList::MakeUid(7)});
    entry.Set("empty", PlistValue::MakeDictionary());
    PlistValue all = PlistValue::MakeDictionary();
    all.Set("app1", entry);
    return all;
}

TEST(BinaryPropertyListTest, EveryKindRoundTrips) {
    // The long text and data do not fit the count in the marker's low four bits, so their counts
    // are stored as integers of their own; 70000 needs more than two bytes there.
    const PlistValue cases[] = {
        SampleMessage(),
        PlistValue(""),
        PlistValue(std::string(40, 'x')),
        PlistValue::MakeData(std::string(70000, '\xAB')),
        PlistValue(int64_t{INT64_MIN}),
        PlistValue(int64_t{INT64_MAX}),
        PlistValue(false),
        PlistValue::MakeArray(),
    };
    for (const PlistValue& value : cases) {
        const Bytes bytes = BinaryPropertyList::Write(value);
        ASSERT_TRUE(BinaryPropertyList::HasHeader(bytes.data(), bytes.size()));
        const auto back = BinaryPropertyList::Read(bytes);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == value);
    }
}

TEST(BinaryPropertyListTest, ManyObjectsWidenReferencesAndOffsets) {
    PlistValue::Array items;
    // With the array itself this makes 70001 objects, past the 65536 that a two-byte reference can
    // tell apart.
    for (int i = 0; i < 70000; ++i) {
        items.push_back(PlistValue(i));
    }
    const PlistValue value(std::move(items));
    // The widths follow six bytes of the 32-byte trailer, so they stand 26 and 25 bytes before the
    // end.
    const Bytes bytes = BinaryPropertyList::Write(value);
    // Trailer: offsets and references both need more than two bytes.
    EXPECT_EQ(bytes[bytes.size() - 26], 4);
    EXPECT_EQ(bytes[bytes.size() - 25], 4);
    const auto back = BinaryPropertyList::Read(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == value);
}

TEST(BinaryPropertyListTest, TextIsStoredAsTheFormatExpects) {
    // ASCII stays one byte per character; other text is big-endian UTF-16 counted in units.
    Bytes ascii = BinaryPropertyList::Write(PlistValue("abc"));
    // The object starts right after the 8-byte header. The marker's high half gives the kind and
    // the low half the count: 5 for ASCII text, 3 characters.
    EXPECT_EQ(ascii[8], 0x53);
    Bytes wide = BinaryPropertyList::Write(PlistValue("é😀"));
    // Kind 6 is UTF-16, and the count is three units for two characters: one for "é" and a
    // surrogate pair, D83D DE00, for the emoji.
    EXPECT_EQ(wide[8], 0x63);
    EXPECT_EQ((Bytes{wide.begin() + 9, wide.begin() + 15}), (Bytes{0x00, 0xE9, 0xD8, 0x3D, 0xDE, 0x00}));
}

TEST(BinaryPropertyListTest, FaultyInputAnswersNone) {
    // A valid base: an array [1, "a"].
    const auto base = [] {
        BplistBuilder b;
        // 0xA2 is an array of two references, to objects 1 and 2; 0x10 is a one-byte integer, and
        // 0x51 a text of one character.
        b.objects = {{0xA2, 1, 2}, {0x10, 1}, {0x51, 'a'}};
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    {
        const Bytes good = base().Build();
        // Were the base refused, the refusals of its broken copies would prove nothing.
        ASSERT_TRUE(BinaryPropertyList::Read(good).has_value());
        cases.push_back({"empty", {}});
        cases.push_back({"header only", Bytes(good.begin(), good.begin() + 8)});
        cases.push_back({"truncated by one", Bytes(good.begin(), good.end() - 1)});
        Bytes magic = good;
        magic[7] = '1';
        cases.push_back({"other version", magic});
    }
    {
        auto b = base();
        // Three objects are numbered 0 to 2, so 3 is the first number that names none.
        b.objects[0] = {0xA2, 1, 3};
        cases.push_back({"reference past the objects", b.Build()});
    }
    {
        auto b = base();
        // Object 0 is the array itself; following the reference would never end.
        b.objects[0] = {0xA2, 1, 0};
        cases.push_back({"array holding itself", b.Build()});
    }
    {
        auto b = base();
        b.objects = {{0xA1, 1}, {0xA1, 0}};
        cases.push_back({"two arrays holding each other", b.Build()});
    }
    {
        auto b = base();
        // Five references are claimed and two given, so the next are taken from the bytes of the
        // following objects. The third is 0x10, that is 16, which names no object.
        b.objects[0] = {0xA5, 1, 2};
        cases.push_back({"count past the end", b.Build()});
    }
    {
        auto b = base();
        // A low half of 15 says that the count follows as an integer; 0x13 announces eight bytes,
        // here the largest signed 64-bit number. Arithmetic on such a count overflows unless it is
        // checked against the data first.
        b.objects[0] = {0xAF, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2};
        cases.push_back({"huge extended count", b.Build()});
    }
    {
        auto b = base();
        b.objects[2] = {0x5F, 0x10, 200, 'a'};
        cases.push_back({"text longer than the data", b.Build()});
    }
    {
        auto b = base();
        // One UTF-16 unit, 0xDC00, which is valid only as the second half of a pair.
        b.objects[2] = {0x61, 0xDC, 0x00};
        cases.push_back({"lone low surrogate", b.Build()});
    }
    {
        auto b = base();
        // Offset 0 is the "b" of the header, 0x62, which taken as a marker would pass for a text
        // of two UTF-16 units. Only a lower bound on offsets refuses it.
        b.offsetOverrides = {0, 9, 11};
        cases.push_back({"offset inside the header", b.Build()});
    }
    {
        auto b = base();
        b.offsetOverrides = {8, 9, 200};
        cases.push_back({"offset past the end", b.Build()});
    }
    {
        auto b = base();
        b.count = 1000;
        cases.push_back({"more objects than the table holds", b.Build()});
    }
    {
        auto b = base();
        b.top = 3;
        cases.push_back({"top object past the count", b.Build()});
    }
    {
        auto b = base();
        b.tableOffset = 1u << 30;
        cases.push_back({"table past the end", b.Build()});
    }
    {
        auto b = base();
        // The builder then writes no offsets at all, and the trailer follows the objects directly.
        b.offsetSize = 0;
        cases.push_back({"offset size zero", b.Build()});
    }
    {
        auto b = base();
        b.refSize = 9;
        cases.push_back({"reference size nine", b.Build()});
    }
    {
        auto b = base();
        // 0xD1 is a dictionary of one pair, key reference first; the key here is the integer 1.
        b.objects = {{0xD1, 1, 2}, {0x10, 1}, {0x10, 2}};
        cases.push_back({"dictionary key that is no text", b.Build()});
    }
    {
        auto b = base();
        b.objects = {{0x00}};
        cases.push_back({"null object", b.Build()});
    }
    {
        auto b = base();
        b.objects = {{0x70}};
        cases.push_back({"unknown marker", b.Build()});
    }
    {
        auto b = base();
        // 0x14 announces 2^4 = 16 bytes. The leading 1 makes the value 2^120, which no 64-bit
        // integer holds.
        b.objects = {{0x14, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        cases.push_back({"128-bit integer out of range", b.Build()});
    }
    {
        // 300 arrays each holding the next: deeper than the limit.
        BplistBuilder b;
        // The numbers run up to 300 and the offsets past 900, so one byte is enough for neither.
        b.refSize = 2;
        b.offsetSize = 2;
        for (int i = 0; i < 300; ++i) {
            b.objects.push_back(
                {0xA1, static_cast<std::uint8_t>((i + 1) >> 8), static_cast<std::uint8_t>(i + 1)});
        }
        // A plain `true` as object 300 ends the chain properly, so the depth alone is at fault.
        b.objects.push_back({0x09});
        cases.push_back({"deep nesting", b.Build()});
    }
    {
        // Each array holds the next one twice: 2^40 values if shared references were followed freely.
        BplistBuilder b;
        for (int i = 0; i < 40; ++i) {
            b.objects.push_back({0xA2, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 1)});
        }
        // The whole list takes 8 + 121 + 41 + 32 = 202 bytes, so its size gives no hint of what it
        // would build.
        b.objects.push_back({0x09});
        cases.push_back({"exponential sharing", b.Build()});
    }
    for (const Case& c : cases) {
        // A heap copy of exactly the size, so any overread shows under the address sanitizer.
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[c.bytes.size() + 1]);
        // An empty vector may give a null pointer, which memcpy must not be handed even for zero
        // bytes.
        if (!c.bytes.empty()) {
            std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
        }
        EXPECT_FALSE(BinaryPropertyList::Read(exact.get(), c.bytes.size()).has_value()) << c.name;
    }
}

TEST(BinaryPropertyListTest, EveryTruncationOfAValidListIsSafe) {
    const Bytes good = BinaryPropertyList::Write(SampleMessage());
    // Starts with no bytes at all and stops one short of the whole list. The trailer is found from
    // the end, so every cut puts other bytes in its place.
    for (std::size_t size = 0; size < good.size(); ++size) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        cut.shrink_to_fit();
        EXPECT_FALSE(BinaryPropertyList::Read(cut.data(), cut.size()).has_value()) << size;
    }
}

TEST(BinaryPropertyListTest, EitherFormatIsReadAndUidsTravelAsTheirXmlForm) {
    // XML has no uid element; a dictionary with the single key CF$UID stands for one.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                            "<key>a</key><string>b</string><key>u</key><dict><key>CF$UID</key><integer>3"
                            "</integer></dict></dict></plist>";
    const auto fromXml = BinaryPropertyList::ReadAnyFormat(xml);
    ASSERT_TRUE(fromXml.has_value());
    EXPECT_EQ(fromXml->Find("a")->GetString(), "b");
    EXPECT_EQ(BinaryPropertyList::AsUid(*fromXml->Find("u")), 3u);
    const Bytes binary = BinaryPropertyList::Write(*fromXml);
    // The uid is written as the format's own uid object.
    EXPECT_NE(std::find(binary.begin(), binary.end(), std::uint8_t{0x80}), binary.end());
    const auto fromBinary = BinaryPropertyList::ReadAnyFormat(std::string(binary.begin(), binary.end()));
    ASSERT_TRUE(fromBinary.has_value());
    // The uid object comes back as the same CF$UID dictionary, so values from both formats can be
    // compared directly.
    EXPECT_TRUE(*fromBinary == *fromXml);
    EXPECT_FALSE(BinaryPropertyList::ReadAnyFormat("neither").has_value());
}

TEST(BinaryPropertyListTest, SharedReferencesWithinTheLimitsAreRead) {
    // Objects written once and referenced twice come back twice.
    BplistBuilder b;
    // Both items name object 1. Sharing is valid in itself; only what it builds is limited.
    b.objects = {{0xA2, 1, 1}, {0x51, 'q'}};
    const auto value = BinaryPropertyList::Read(b.Build());
    ASSERT_TRUE(value.has_value());
    ASSERT_EQ(value->GetArray().size(), 2u);
    EXPECT_EQ(value->GetArray()[1].GetString(), "q");
}

// An array naming one small array `count` times, which names `true` `inner` times: each outer reference
// builds 1 + `inner` values from a single byte of the list.
struct SharedSmallValues {
    Bytes bytes;
    // How many values reading the list would build, the outer array included.
    std::size_t values;
};
// `inner` must stay below 15, as it goes into the marker's low half, where 15 would announce a
// separate count. For 2900 references the list is about 2950 bytes long and builds 1 + 2900 * 2 =
// 5801 values with `inner` 1, or 1 + 2900 * 3 = 8701 with 2.
SharedSmallValues BuildSharedSmallValues(std::size_t count, std::uint8_t inner) {
    BplistBuilder b;
    // The second object starts behind the outer array, at 8 + 4 + 2900 = 2912 for 2900 references,
    // past what one byte can hold.
    b.offsetSize = 2;
    // 0x11 announces a two-byte count: 2900 is 0x0B54, written 0B 54.
    Bytes outer{0xAF, 0x11, static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)};
    outer.insert(outer.end(), count, 1);
    Bytes shared{static_cast<std::uint8_t>(0xA0 | inner)};
    shared.insert(shared.end(), inner, 2);
    b.objects = {outer, shared, {0x09}};
    return {b.Build(), 1 + count * (1 + inner)};
}

TEST(BinaryPropertyListTest, ManySmallSharedValuesStayInProportionToTheListSize) {
    using Budget = BinaryPropertyList::Budget;
    const struct {
        const char* name;
        std::uint8_t inner;
        bool read;
    } cases[] = {
        {"two values per reference", 1, true},
        {"three values per reference", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // About 3 KB: past the floor of values, so the ratio alone decides.
        const SharedSmallValues list = BuildSharedSmallValues(2900, c.inner);
        const std::size_t allowed = Budget::kValuesPerInputByte * list.bytes.size();
        // These checks guard the test itself: the list must be above the floor of values and below
        // the limit on bytes, so that no other rule decides. If the budget's numbers change, they
        // fail here instead of letting the cases test something else.
        ASSERT_GT(list.values, Budget::kMinValues);
        ASSERT_LT(list.values, Budget::kBytesPerInputByte * list.bytes.size());
        ASSERT_EQ(list.values <= allowed, c.read) << list.values << " values from " << list.bytes.size();
        const auto value = BinaryPropertyList::Read(list.bytes);
        EXPECT_EQ(value.has_value(), c.read);
        if (value) {
            ASSERT_EQ(value->GetArray().size(), 2900u);
            EXPECT_EQ(value->GetArray().back().GetArray().size(), std::size_t{c.inner});
        }
    }
}

TEST(BinaryPropertyListTest, WhatAListBuildsStaysInProportionToItsSize) {
    using Budget = BinaryPropertyList::Budget;
    const std::size_t megabyte = std::size_t{1} << 20;
    const std::size_t sharedAtMost = Budget::kBytesPerInputByte;
    // Each naming of the data object asks for another megabyte from a list that holds it once, so
    // the limit falls between sharedAtMost and one more. The small case asks for 64 times 1/128 of
    // the floor, half of what any list may build.
    const struct {
        const char* name;
        Bytes bytes;
        bool read;
    } cases[] = {
        {"one data object named once", TestSupport::WriteSharedDataPropertyList(1, megabyte), true},
        {"named as often as the budget allows",
         TestSupport::WriteSharedDataPropertyList(sharedAtMost, megabyte), true},
        {"named once more", TestSupport::WriteSharedDataPropertyList(sharedAtMost + 1, megabyte), false},
        {"named 64 times", TestSupport::WriteSharedDataPropertyList(64, megabyte), false},
        // Small lists may share up to a floor of their own.
        {"a small object named 64 times",
         TestSupport::WriteSharedDataPropertyList(64, Budget::kMinBytes / 128), true},
    };
    for (const auto& c : cases) {
        // Read before and after on the same thread, so the difference is what the reader
        // allocated.
        const std::uint64_t before = BenchAllocations::ThisThreadBytes();
        const auto value = BinaryPropertyList::Read(c.bytes);
        const std::uint64_t built = BenchAllocations::ThisThreadBytes() - before;
        EXPECT_EQ(value.has_value(), c.read) << c.name;
        // Holds for refused lists too: the reader must give up before it has built the excess, not
        // after. The extra share above the budget leaves room for the other memory the reader
        // takes, and small lists are measured against the floor.
        EXPECT_LE(built, (sharedAtMost + 1) * std::max(c.bytes.size(), Budget::kMinBytes)) << c.name;
    }
}

} // namespace
