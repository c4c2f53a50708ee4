// The tagged format's writer and reader: wire forms, field search, skipping, containers and failures.
#include "tests/sdk/serial/SerialTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

using analyticsplo::YnxReader;
using analyticsplo::YnxWriter;
using SerialTest::Hex;
using SerialTest::ReadError;
using SerialTest::ToHex;
using SerialTest::Written;

// The worked example's record: one field of each kind the writer knows, and a two-byte head.
#define YNX_FIELDS_STREAM_TEST_WORKED(F)                                                                     \
    F(0, int32_t, number, true, 0)                                                                           \
    F(1, std::string, text, true, "")                                                                        \
    F(2, int64_t, wide, true, 0)                                                                             \
    F(3, int16_t, small, true, 0)                                                                            \
    F(4, float, ratio, true, 0)                                                                              \
    F(5, ::analyticsplo::ynx::Bytes, bytes, true, {})                                                        \
    F(6, ::analyticsplo::ynx::StringMap, names, true, {})                                                    \
    F(15, int8_t, last, true, 0)

namespace {

struct StreamWorkedRecord : analyticsplo::YnxStructBase {
    YNX_FIELDS_STREAM_TEST_WORKED(YNX_FIELD_MEMBER)
    void writeTo(YnxWriter& os) const { YNX_FIELDS_STREAM_TEST_WORKED(YNX_FIELD_WRITE) }
    void readFrom(YnxReader& is) { YNX_FIELDS_STREAM_TEST_WORKED(YNX_FIELD_READ) }
};

// Asks only for tags 1 and 15.
struct StreamSparseRecord : analyticsplo::YnxStructBase {
    std::string text;
    int8_t last = 0;
    void readFrom(YnxReader& is) {
        is.read(text, 1, true);
        is.read(last, 15, true);
    }
};

// Optional fields first, a required one last.
struct StreamOptionalFirstRecord : analyticsplo::YnxStructBase {
    int32_t number = 11;
    std::string text = "kept";
    int32_t needed = 0;
    void readFrom(YnxReader& is) {
        is.read(number, 0, false);
        is.read(text, 1, false);
        is.read(needed, 2, true);
    }
};

struct StreamIntRecord : analyticsplo::YnxStructBase {
    int32_t value = 0;
    bool optional = false;
    void writeTo(YnxWriter& os) const { os.write(value, 0); }
    void readFrom(YnxReader& is) { is.read(value, 0, !optional); }
};

StreamWorkedRecord MakeWorkedRecord() {
    StreamWorkedRecord r;
    r.text = "abc";
    r.wide = 300;
    r.small = -2;
    r.ratio = 1.5f;
    r.bytes = {1, 2};
    r.names = {{"k", "v"}};
    r.last = 7;
    return r;
}

const char* const kWorkedField = "0A 0C 16 03 61 62 63 21 01 2C 30 FE 44 3F C0 00 00 5D 00 00 02 01 02 "
                                 "68 00 01 06 01 6B 16 01 76 F0 0F 07 0B";

struct WireCase {
    const char* name;
    std::function<void(YnxWriter&)> write;
    const char* hex;
};

} // namespace

TEST(YnxOutputStream, WritesEachValueInItsWireForm) {
    const std::map<std::string, std::string> oneEntry = {{"k", "v"}};
    const WireCase cases[] = {
        {"int8 zero", [](YnxWriter& os) { os.write(int8_t{0}, 3); }, "3C"},
        {"int16 zero", [](YnxWriter& os) { os.write(int16_t{0}, 3); }, "3C"},
        {"int32 zero", [](YnxWriter& os) { os.write(int32_t{0}, 3); }, "3C"},
        {"int64 zero", [](YnxWriter& os) { os.write(int64_t{0}, 3); }, "3C"},
        {"127", [](YnxWriter& os) { os.write(int32_t{127}, 0); }, "00 7F"},
        {"128", [](YnxWriter& os) { os.write(int32_t{128}, 0); }, "01 00 80"},
        {"-128", [](YnxWriter& os) { os.write(int64_t{-128}, 0); }, "00 80"},
        {"-129", [](YnxWriter& os) { os.write(int16_t{-129}, 0); }, "01 FF 7F"},
        {"-32768", [](YnxWriter& os) { os.write(int32_t{-32768}, 0); }, "01 80 00"},
        {"32768", [](YnxWriter& os) { os.write(int32_t{32768}, 0); }, "02 00 00 80 00"},
        {"int32 max in int64", [](YnxWriter& os) { os.write(int64_t{INT32_MAX}, 0); }, "02 7F FF FF FF"},
        {"int32 min in int64", [](YnxWriter& os) { os.write(int64_t{INT32_MIN}, 0); }, "02 80 00 00 00"},
        {"2^31 in int64", [](YnxWriter& os) { os.write(int64_t{2147483648LL}, 0); },
         "03 00 00 00 00 80 00 00 00"},
        {"float 1.5", [](YnxWriter& os) { os.write(1.5f, 4); }, "44 3F C0 00 00"},
        {"float 0 in full", [](YnxWriter& os) { os.write(0.0f, 0); }, "04 00 00 00 00"},
        {"bool true", [](YnxWriter& os) { os.write(true, 2); }, "20 01"},
        {"bool false", [](YnxWriter& os) { os.write(false, 2); }, "2C"},
        {"tag 14", [](YnxWriter& os) { os.write(int8_t{1}, 14); }, "E0 01"},
        {"tag 15", [](YnxWriter& os) { os.write(int8_t{1}, 15); }, "F0 0F 01"},
        {"tag 255", [](YnxWriter& os) { os.write(std::string(), 255); }, "F6 FF 00"},
        {"empty string", [](YnxWriter& os) { os.write(std::string(), 0); }, "06 00"},
        {"string", [](YnxWriter& os) { os.write(std::string("abc"), 1); }, "16 03 61 62 63"},
        {"empty bytes", [](YnxWriter& os) { os.write(std::vector<char>(), 0); }, "0D 00 0C"},
        {"bytes",
         [](YnxWriter& os) {
             os.write(std::vector<char>{1, 2}, 5);
         },
         "5D 00 00 02 01 02"},
        {"empty map", [](YnxWriter& os) { os.write(std::map<std::string, std::string>(), 0); }, "08 0C"},
        {"map", [&](YnxWriter& os) { os.write(oneEntry, 6); }, "68 00 01 06 01 6B 16 01 76"},
        {"int-keyed map",
         [](YnxWriter& os) {
             os.write(analyticsplo::ynx::IntBytesMap{{3, {}}, {1, {9}}}, 0);
         },
         "08 00 02 00 01 1D 00 00 01 09 00 03 1D 00 0C"},
        {"list of strings", [](YnxWriter& os) { os.write(std::vector<std::string>{"a"}, 0); },
         "09 00 01 06 01 61"},
        {"empty list", [](YnxWriter& os) { os.write(std::vector<StreamIntRecord>(), 2); }, "29 0C"},
        {"record", [](YnxWriter& os) { os.write(StreamIntRecord{}, 1); }, "1A 0C 0B"},
    };
    for (const WireCase& c : cases)
        EXPECT_EQ(Written(c.write), c.hex) << c.name;
}

TEST(YnxOutputStream, PicksShortOrLongStringsByLength) {
    const std::string of255(255, 'x');
    const std::string of256(256, 'y');
    YnxWriter os;
    os.write(of255, 0);
    ASSERT_EQ(os.getLength(), 2u + 255u);
    EXPECT_EQ(ToHex(os.getBuffer(), 2), "06 FF");
    os.setLength(0);
    os.write(of256, 0);
    ASSERT_EQ(os.getLength(), 5u + 256u);
    EXPECT_EQ(ToHex(os.getBuffer(), 5), "07 00 00 01 00");
}

TEST(YnxOutputStream, StringLimitIsExactAndARefusedFieldLeavesTheWriterAsItWas) {
    const uint64_t limit = 104857600;
    std::string text(limit + 1, 'z');
    YnxWriter os;
    os.write(int8_t{5}, 0);
    try {
        os.write(text, 3);
        FAIL() << "an over-long string was written";
    } catch (const analyticsplo::YnxDecodeException& e) {
        EXPECT_STREQ(e.what(), "invalid string size, tag: 3, size: 104857601");
    }
    EXPECT_EQ(ToHex(os), "00 05");

    text.pop_back();
    os.write(text, 3);
    ASSERT_EQ(os.getLength(), 2u + 5u + limit);
    EXPECT_EQ(ToHex(os.getBuffer() + 2, 5), "37 06 40 00 00");

    // The same length reads back.
    text.clear();
    text.shrink_to_fit();
    YnxReader is;
    is.setBuffer(os.getBuffer(), os.getLength());
    is.read(text, 3, true);
    EXPECT_EQ(text.size(), limit);
    EXPECT_EQ(is.getCur(), os.getLength());
}

TEST(YnxOutputStream, WritesTheWorkedRecordAsAFieldAndAtTopLevel) {
    const StreamWorkedRecord r = MakeWorkedRecord();
    EXPECT_EQ(SerialTest::AsField(r), kWorkedField);
    const std::vector<char> field = Hex(kWorkedField);
    ASSERT_EQ(field.size(), 36u);
    EXPECT_EQ(SerialTest::TopLevel(r), ToHex(std::vector<char>(field.begin() + 1, field.end() - 1)));
}

TEST(YnxOutputStream, ReusesItsArrayAfterTheLengthGoesBackToZero) {
    YnxWriter os;
    // Growth takes twice the length needed.
    os.write(int8_t{0}, 0);
    EXPECT_EQ(os.getCapacity(), 2u);
    os.write(int8_t{1}, 0);
    EXPECT_EQ(os.getCapacity(), 6u);
    os.setLength(0);
    os.write(std::string(100, 'a'), 0);
    const char* array = os.getBuffer();
    const uint64_t capacity = os.getCapacity();
    EXPECT_GE(capacity, os.getLength());
    os.setLength(0);
    os.write(int8_t{1}, 0);
    EXPECT_EQ(os.getBuffer(), array);
    EXPECT_EQ(os.getCapacity(), capacity);
    EXPECT_EQ(ToHex(os), "00 01");
}

TEST(YnxInputStream, FindsFieldsByTagAndSkipsTheRest) {
    const std::vector<char> field = Hex(kWorkedField);
    const std::vector<char> top(field.begin() + 1, field.end() - 1);

    StreamSparseRecord sparse;
    EXPECT_EQ(ReadError(field, [&](YnxReader& is) { is.read(sparse, 0, true); }), "");
    EXPECT_EQ(sparse.text, "abc");
    EXPECT_EQ(sparse.last, 7);

    for (const bool nested : {true, false}) {
        SCOPED_TRACE(nested ? "nested" : "top level");
        YnxReader is;
        const std::vector<char>& bytes = nested ? field : top;
        is.setBuffer(bytes.data(), bytes.size());
        if (nested)
            is.skip(1);
        StreamWorkedRecord r;
        r.readFrom(is);
        EXPECT_EQ(r.wide, 300);
        EXPECT_EQ(r.small, -2);
        EXPECT_EQ(r.ratio, 1.5f);
        EXPECT_EQ(r.bytes, (std::vector<char>{1, 2}));
        EXPECT_EQ(r.names.at("k"), "v");
        is.setBuffer(bytes.data(), bytes.size());
        if (nested)
            is.skip(1);
        std::string text;
        is.read(text, 1, true);
        is.read(r.names, 6, true);
        // Tag 8 is absent: the search stops at the tag-15 head, which a following read still finds.
        const uint64_t before = is.getCur();
        EXPECT_FALSE(is.skipToTag(8));
        EXPECT_EQ(is.getCur(), before);
        int8_t last = 0;
        is.read(last, 15, true);
        EXPECT_EQ(last, 7);
        EXPECT_FALSE(is.skipToTag(16));
        EXPECT_EQ(is.getCur(), bytes.size() - (nested ? 1 : 0));
    }
}

TEST(YnxInputStream, TakesOnlyTheWireTypesOfEachDestination) {
    struct Case {
        const char* hex;
        std::function<std::string(YnxReader&)> read;
        const char* expected;
    };
    auto asInt8 = [](YnxReader& is) {
        int8_t v = 99;
        is.read(v, 0, true);
        return std::to_string(v);
    };
    auto asInt16 = [](YnxReader& is) {
        int16_t v = 99;
        is.read(v, 0, true);
        return std::to_string(v);
    };
    auto asInt32 = [](YnxReader& is) {
        int32_t v = 99;
        is.read(v, 0, true);
        return std::to_string(v);
    };
    auto asInt64 = [](YnxReader& is) {
        int64_t v = 99;
        is.read(v, 0, true);
        return std::to_string(v);
    };
    auto asString = [](YnxReader& is) {
        std::string v;
        is.read(v, 0, true);
        return v;
    };
    auto asBytes = [](YnxReader& is) {
        std::vector<char> v;
        is.read(v, 0, true);
        return ToHex(v);
    };
    auto asList = [](YnxReader& is) {
        std::vector<std::string> v;
        is.read(v, 0, true);
        return std::to_string(v.size());
    };
    auto asMap = [](YnxReader& is) {
        std::map<std::string, std::string> v;
        is.read(v, 0, true);
        return std::to_string(v.size());
    };
    auto asRecord = [](YnxReader& is) {
        StreamIntRecord v;
        is.read(v, 0, true);
        return std::to_string(v.value);
    };
    const Case cases[] = {
        {"0C", asInt8, "0"},
        {"0C", asInt16, "0"},
        {"0C", asInt32, "0"},
        {"0C", asInt64, "0"},
        {"00 FE", asInt64, "-2"},
        {"01 FF 7F", asInt32, "-129"},
        {"02 80 00 00 00", asInt64, "-2147483648"},
        {"03 00 00 00 00 80 00 00 00", asInt64, "2147483648"},
        {"01 00 80", asInt8, "read 'Char' type mismatch, tag: 0, get type: 1."},
        {"02 00 00 80 00", asInt16, "read 'Short' type mismatch, tag: 0, get type: 2."},
        {"03 00 00 00 00 80 00 00 00", asInt32, "read 'Int32' type mismatch, tag: 0, get type: 3."},
        {"06 00", asInt64, "read 'Int64' type mismatch, tag: 0, get type: 6."},
        {"04 3F C0 00 00", asInt32, "read 'Int32' type mismatch, tag: 0, get type: 4."},
        {"00 01", asString, "read 'string' type mismatch, tag: 0, get type: 0."},
        {"07 00 00 00 02 68 69", asString, "hi"},
        {"08 0C", asBytes, "type mismatch, tag: 0, type: 8"},
        {"09 00 03 00 01 0C 00 FF", asBytes, "01 00 FF"},
        {"08 0C", asList, "read 'vector' type mismatch, tag: 0, get type: 8."},
        {"09 0C", asMap, "read 'map' type mismatch, tag: 0, get type: 9."},
        {"00 01", asRecord, "read 'struct' type mismatch, tag: 0, get type: 0."},
        {"0A 00 05 0B", asRecord, "5"},
        // Types 14 and 15 met by a typed read fail with that read's text.
        {"0E", asInt32, "read 'Int32' type mismatch, tag: 0, get type: 14."},
        {"0F 00", asString, "read 'string' type mismatch, tag: 0, get type: 15."},
    };
    for (const Case& c : cases) {
        std::string got;
        const std::string error = ReadError(Hex(c.hex), [&](YnxReader& is) { got = c.read(is); });
        EXPECT_EQ(error.empty() ? got : error, c.expected) << c.hex;
    }
}

TEST(YnxInputStream, AbsentFieldsFailWhenRequiredAndLeaveTheDestinationWhenNot) {
    const std::vector<char> empty;
    int8_t c = 0;
    int32_t i = 0;
    EXPECT_EQ(ReadError(empty, [&](YnxReader& is) { is.read(c, 4, true); }),
              "require field not exist, tag: 4.");
    EXPECT_EQ(ReadError(empty, [&](YnxReader& is) { is.read(i, 4, true); }),
              "require field not exist, tag: 4");

    // An optional field of every kind, asked for below the next field's tag and at the end of the bytes.
    for (const char* hex : {"", "F0 14 01"}) {
        int8_t c8 = 1;
        int16_t s16 = 2;
        int32_t i32 = 3;
        int64_t i64 = 4;
        bool flag = true;
        std::string text = "t";
        std::vector<char> bytes = {5};
        std::vector<std::string> list = {"l"};
        std::map<std::string, std::string> map = {{"m", "n"}};
        StreamIntRecord record;
        record.value = 6;
        const std::vector<char> input = Hex(hex);
        EXPECT_EQ(ReadError(input,
                            [&](YnxReader& is) {
                                is.read(c8, 1, false);
                                is.read(s16, 2, false);
                                is.read(i32, 3, false);
                                is.read(i64, 4, false);
                                is.read(flag, 5, false);
                                is.read(text, 6, false);
                                is.read(bytes, 7, false);
                                is.read(list, 8, false);
                                is.read(map, 9, false);
                                is.read(record, 10, false);
                                EXPECT_EQ(is.getCur(), 0u);
                            }),
                  "")
            << hex;
        EXPECT_EQ(c8, 1);
        EXPECT_EQ(s16, 2);
        EXPECT_EQ(i32, 3);
        EXPECT_EQ(i64, 4);
        EXPECT_TRUE(flag);
        EXPECT_EQ(text, "t");
        EXPECT_EQ(bytes, std::vector<char>{5});
        EXPECT_EQ(list, std::vector<std::string>{"l"});
        EXPECT_EQ(map.size(), 1u);
        EXPECT_EQ(record.value, 6);
    }

    // From an empty range only the first required field fails.
    StreamOptionalFirstRecord r;
    EXPECT_EQ(ReadError(empty, [&](YnxReader& is) { r.readFrom(is); }), "require field not exist, tag: 2");
    EXPECT_EQ(r.number, 11);
    EXPECT_EQ(r.text, "kept");
}

TEST(YnxInputStream, TagZeroAtAStructEndFailsEvenWhenOptional) {
    StreamIntRecord r;
    r.optional = true;
    EXPECT_EQ(ReadError(Hex("0A 0B"), [&](YnxReader& is) { is.read(r, 0, true); }),
              "read 'Int32' type mismatch, tag: 0, get type: 11.");
}

TEST(YnxInputStream, ReadsContainers) {
    std::map<std::string, std::string> map;
    EXPECT_EQ(ReadError(Hex("08 00 02 06 01 6B 16 01 31 06 01 6B 16 01 32"),
                        [&](YnxReader& is) { is.read(map, 0, true); }),
              "");
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"k", "1"}}));

    // A re-read list has exactly the new count, each element read over what it held.
    std::vector<StreamIntRecord> list(3);
    list[0].value = 9;
    EXPECT_EQ(ReadError(Hex("09 00 02 0A 00 04 0B 0A 0C 0B"), [&](YnxReader& is) { is.read(list, 0, true); }),
              "");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].value, 4);
    EXPECT_EQ(list[1].value, 0);

    analyticsplo::ynx::IntBytesMap mix;
    EXPECT_EQ(ReadError(Hex("08 00 01 00 03 1D 00 00 01 41"), [&](YnxReader& is) { is.read(mix, 0, true); }),
              "");
    EXPECT_EQ(mix.at(3), std::vector<char>{'A'});
}

TEST(YnxInputStream, AListCountIsHeldAgainstTheBytesItsElementsNeed) {
    const auto overflows = [](const std::string& error) { return error.rfind("buffer overflow", 0) == 0; };
    // Records take at least their begin and end heads: a count that fits the bytes left only at one byte an
    // element is refused before anything is made.
    std::vector<StreamIntRecord> records;
    EXPECT_TRUE(
        overflows(ReadError(Hex("09 00 03 0A 0B 0A 0B"), [&](YnxReader& is) { is.read(records, 0, true); })));
    // A count of 16,000,000 over as many zero bytes, what an inflated reply can carry.
    std::vector<char> huge = Hex("09 02 00 F4 24 00");
    huge.resize(huge.size() + 16000000, '\0');
    EXPECT_TRUE(overflows(ReadError(huge, [&](YnxReader& is) { is.read(records, 0, true); })));
    EXPECT_EQ(records.capacity(), 0u);
    // A count the bytes can carry still grows the list only as its elements are read: these fail at the
    // first element.
    std::vector<char> zeros = Hex("09 01 4E 20");
    zeros.resize(zeros.size() + 40000, '\0');
    EXPECT_NE(ReadError(zeros, [&](YnxReader& is) { is.read(records, 0, true); }), "");
    EXPECT_LE(records.capacity(), 1024u);
    // Numbers take one byte each at least: such a count fits.
    std::vector<int32_t> numbers;
    EXPECT_EQ(ReadError(Hex("09 00 03 0C 0C 0C"), [&](YnxReader& is) { is.read(numbers, 0, true); }), "");
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 0, 0}));
    std::map<std::string, std::string> map;
    EXPECT_TRUE(overflows(
        ReadError(Hex("08 00 02 06 01 6B 16 01 31"), [&](YnxReader& is) { is.read(map, 0, true); })));
    // A map's entry takes its key's head and its value's: three entries claimed over the bytes of two are
    // refused before the map is touched.
    std::map<int32_t, int32_t> entries = {{7, 7}};
    EXPECT_TRUE(overflows(
        ReadError(Hex("08 00 03 0C 1C 00 01 1C"), [&](YnxReader& is) { is.read(entries, 0, true); })));
    EXPECT_EQ(entries, (std::map<int32_t, int32_t>{{7, 7}}));
    EXPECT_EQ(ReadError(Hex("08 00 02 0C 1C 00 01 1C"), [&](YnxReader& is) { is.read(entries, 0, true); }),
              "");
    EXPECT_EQ(entries, (std::map<int32_t, int32_t>{{0, 0}, {1, 0}}));
}

TEST(YnxInputStream, RefusesMalformedContainersAndSkips) {
    struct Case {
        const char* hex;
        std::function<void(YnxReader&)> read;
        const char* expected;
    };
    auto bytes = [](YnxReader& is) {
        std::vector<char> v;
        is.read(v, 0, true);
    };
    auto strings = [](YnxReader& is) {
        std::vector<std::string> v;
        is.read(v, 0, true);
    };
    auto map = [](YnxReader& is) {
        std::map<std::string, std::string> v;
        is.read(v, 0, true);
    };
    auto string = [](YnxReader& is) {
        std::string v;
        is.read(v, 0, true);
    };
    auto skipAll = [](YnxReader& is) { is.skipToStructEnd(); };
    const Case cases[] = {
        {"0D 10 00 01 05", bytes, "type mismatch, tag: 0, type: 13, 0"},
        {"0D 0C 0C", bytes, "type mismatch, tag: 0, type: 13, 12"},
        {"1D 0C 0C 0B", skipAll, "skipField with invalid type, type value: 13, 12."},
        {"1D 10 00 01 05 0B", skipAll, "skipField with invalid type, type value: 13, 0."},
        {"0E 0B", skipAll, "skipField with invalid type, type value:14."},
        {"2F 0B", skipAll, "skipField with invalid type, type value:15."},
        {"19 00 01 0A 1E 0B 0B 0B", skipAll, "skipField with invalid type, type value:14."},
        {"09 00 FF", strings, "invalid size, tag: 0, type: 9, size: -1"},
        {"09 00 FF", bytes, "invalid size, tag: 0, type: 9, size: -1"},
        {"0D 00 00 FF", bytes, "invalid size, tag: 0, type: 13, 0, size: -1"},
        {"1D 00 00 FF 0B", skipAll, "invalid size, tag: 0, type: 13, 0, size: -1"},
        {"08 00 FF", map, "invalid map, tag: 0, size: -1"},
        {"07 06 40 00 01", string, "invalid string size, tag: 0, size: 104857601"},
        {"02 00 00",
         [](YnxReader& is) {
             int32_t v;
             is.read(v, 0, true);
         },
         "buffer overflow when peekBuf, over 3."},
        // Counts and lengths larger than the bytes that remain are refused before anything is allocated.
        {"09 02 7F FF FF FF", strings, "buffer overflow when peekBuf, over 6."},
        {"09 02 7F FF FF FF", bytes, "buffer overflow when peekBuf, over 6."},
        {"0D 00 02 7F FF FF FF", bytes, "buffer overflow when peekBuf, over 7."},
        {"08 02 7F FF FF FF", map, "buffer overflow when peekBuf, over 6."},
        {"07 00 00 03 E8 61 62", string, "buffer overflow when peekBuf, over 7."},
        {"06 05 61", string, "buffer overflow when peekBuf, over 3."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadError(Hex(c.hex), c.read), c.expected) << c.hex;

    // A refused negative length does not move the cursor backwards.
    YnxReader is;
    const std::vector<char> negative = Hex("1D 00 00 FF 0B");
    is.setBuffer(negative.data(), negative.size());
    EXPECT_THROW(is.skipToStructEnd(), analyticsplo::YnxDecodeException);
    EXPECT_GE(is.getCur(), 4u);
}

TEST(YnxInputStream, SkipsUnknownFieldsAtAnyDepth) {
    // A record with unknown fields of every kind around the two it asks for, nested in a list in a record.
    YnxWriter os;
    os.writeHead(analyticsplo::StructBegin, 0);
    os.write(int64_t{1} << 40, 0);
    os.write(std::string(300, 'L'), 1);
    os.write(int32_t{42}, 2);
    os.writeHead(analyticsplo::Double, 3);
    os.writeBuf("\x40\x09\x21\xFB\x54\x44\x2D\x18", 8);
    os.write(std::vector<char>{1, 2, 3}, 4);
    os.writeHead(analyticsplo::List, 5);
    os.write(int32_t{2}, 0);
    os.write(MakeWorkedRecord(), 0);
    os.write(analyticsplo::ynx::StringMap{{"a", "b"}}, 0);
    os.writeHead(analyticsplo::StructBegin, 6);
    os.write(MakeWorkedRecord(), 200);
    os.writeByte(analyticsplo::StructEnd);
    os.write(std::string("found"), 20);
    os.write(std::vector<std::string>{"x"}, 21);
    os.write(2.5f, 22);
    os.writeByte(analyticsplo::StructEnd);
    os.write(int8_t{9}, 1);

    YnxReader is;
    is.setBuffer(os.getBuffer(), os.getLength());
    struct Inner : analyticsplo::YnxStructBase {
        int32_t number = 0;
        std::string text;
        void readFrom(YnxReader& in) {
            in.read(number, 2, true);
            in.read(text, 20, true);
        }
    } inner;
    int8_t after = 0;
    is.read(inner, 0, true);
    is.read(after, 1, true);
    EXPECT_EQ(inner.number, 42);
    EXPECT_EQ(inner.text, "found");
    EXPECT_EQ(after, 9);
    EXPECT_EQ(is.getCur(), os.getLength());
}

TEST(YnxInputStream, DeepNestingEndsWithoutExhaustingTheStack) {
    const std::vector<char> nested(200000, '\x0A');
    YnxReader is;
    is.setBuffer(nested.data(), nested.size());
    EXPECT_FALSE(is.skipToTag(1));
    is.setBuffer(nested.data(), nested.size());
    EXPECT_THROW(is.skipToStructEnd(), analyticsplo::YnxDecodeException);
    const std::vector<char> lists = [] {
        std::vector<char> out;
        for (int i = 0; i < 100000; ++i) {
            out.push_back('\x09');
            out.push_back('\x00');
            out.push_back('\x01');
        }
        return out;
    }();
    is.setBuffer(lists.data(), lists.size());
    EXPECT_THROW(is.skipField(analyticsplo::StructBegin), analyticsplo::YnxDecodeException);
}

TEST(YnxInputStream, EveryPrefixOfTheWorkedRecordFailsCleanly) {
    const std::vector<char> field = Hex(kWorkedField);
    for (size_t n = 0; n < field.size(); ++n) {
        StreamWorkedRecord r;
        const std::string error = ReadError(std::vector<char>(field.begin(), field.begin() + n),
                                            [&](YnxReader& is) { is.read(r, 0, true); });
        EXPECT_FALSE(error.empty()) << n;
    }
    StreamWorkedRecord whole;
    EXPECT_EQ(ReadError(field, [&](YnxReader& is) { is.read(whole, 0, true); }), "");
    EXPECT_EQ(SerialTest::AsField(whole), kWorkedField);
}

TEST(YnxInputStream, WhatAReadBuildsIsHeldToTheBudgetOfTheBytesThatCameIn) {
    using analyticsplo::YnxReadBudget;
    // A floor for small inputs, the ratio above it, a ceiling for large ones.
    const struct {
        uint64_t received;
        uint64_t allowed;
    } allowances[] = {
        {0, YnxReadBudget::kMinBytes},
        {YnxReadBudget::kMinBytes / YnxReadBudget::kBytesPerInputByte, YnxReadBudget::kMinBytes},
        {YnxReadBudget::kMinBytes / YnxReadBudget::kBytesPerInputByte + 1,
         YnxReadBudget::kMinBytes + YnxReadBudget::kBytesPerInputByte},
        {YnxReadBudget::kMaxBytes / YnxReadBudget::kBytesPerInputByte, YnxReadBudget::kMaxBytes},
        {uint64_t{1} << 62, YnxReadBudget::kMaxBytes},
    };
    for (const auto& a : allowances) {
        EXPECT_EQ(YnxReadBudget(a.received).allowed(), a.allowed) << a.received;
    }

    // Each kind of container spends what it builds: exactly the allowance is read, a little more refused.
    const uint64_t allowance = YnxReadBudget::kMinBytes;
    const uint64_t mapEntry = sizeof(std::pair<const int32_t, int32_t>) + YnxReadBudget::kMapNodeBytes;
    const auto wire = [](const std::function<void(YnxWriter&)>& write) {
        YnxWriter os;
        write(os);
        return std::vector<char>(os.getBuffer(), os.getBuffer() + os.getLength());
    };
    const auto numbers = [&](uint64_t count) {
        return wire([&](YnxWriter& os) { os.write(std::vector<int32_t>(count, 0), 0); });
    };
    const auto entries = [&](uint64_t count) {
        std::map<int32_t, int32_t> map;
        for (int32_t key = 0; key < static_cast<int32_t>(count); ++key)
            map[key] = 0;
        return wire([&](YnxWriter& os) { os.write(map, 0); });
    };
    const auto bytes = [&](uint64_t count) {
        return wire([&](YnxWriter& os) { os.write(std::vector<char>(count, 'b'), 0); });
    };
    const auto text = [&](uint64_t count) {
        return wire([&](YnxWriter& os) { os.write(std::string(count, 't'), 0); });
    };
    // A byte string as a list of single numbers: it has no contiguous form, so reading it in place still
    // builds its bytes.
    const auto numberBytes = [&](uint64_t count) {
        return wire([&](YnxWriter& os) {
            os.writeHead(analyticsplo::List, 0);
            os.write(static_cast<int32_t>(count), 0);
            for (uint64_t i = 0; i < count; ++i)
                os.write(static_cast<int8_t>('n'), 0);
        });
    };
    const struct {
        const char* name;
        std::vector<char> wire;
        std::function<void(YnxReader&)> read;
        bool fits;
    } cases[] = {
        {"numbers", numbers(allowance / 4),
         [](YnxReader& is) {
             std::vector<int32_t> v;
             is.read(v, 0, true);
         },
         true},
        {"one number more", numbers(allowance / 4 + 1),
         [](YnxReader& is) {
             std::vector<int32_t> v;
             is.read(v, 0, true);
         },
         false},
        {"map entries", entries(allowance / mapEntry),
         [](YnxReader& is) {
             std::map<int32_t, int32_t> m;
             is.read(m, 0, true);
         },
         true},
        {"one entry more", entries(allowance / mapEntry + 1),
         [](YnxReader& is) {
             std::map<int32_t, int32_t> m;
             is.read(m, 0, true);
         },
         false},
        {"bytes", bytes(allowance),
         [](YnxReader& is) {
             std::vector<char> v;
             is.read(v, 0, true);
         },
         true},
        {"one byte more", bytes(allowance + 1),
         [](YnxReader& is) {
             std::vector<char> v;
             is.read(v, 0, true);
         },
         false},
        {"a text", text(allowance),
         [](YnxReader& is) {
             std::string s;
             is.read(s, 0, true);
         },
         true},
        {"a longer text", text(allowance + 1),
         [](YnxReader& is) {
             std::string s;
             is.read(s, 0, true);
         },
         false},
        {"bytes as numbers, read in place", numberBytes(allowance),
         [](YnxReader& is) {
             analyticsplo::YnxByteView v;
             is.read(v, 0, true);
         },
         true},
        {"one number byte more", numberBytes(allowance + 1),
         [](YnxReader& is) {
             analyticsplo::YnxByteView v;
             is.read(v, 0, true);
         },
         false},
    };
    for (const auto& c : cases) {
        YnxReadBudget budget(0);
        const std::string error = ReadError(c.wire, [&](YnxReader& is) {
            is.setBudget(&budget);
            c.read(is);
        });
        EXPECT_EQ(error.rfind("read budget spent", 0) == 0, !c.fits) << c.name << ": " << error;
        EXPECT_EQ(error.empty(), c.fits) << c.name;
        // Without a budget only the bytes hold the read.
        EXPECT_EQ(ReadError(c.wire, c.read), "") << c.name;
    }

    // Readers of one reply's nested payloads spend from one budget.
    const std::vector<char> half = bytes(allowance / 2);
    YnxReadBudget shared(0);
    const auto readHalf = [&](YnxReader& is) {
        is.setBudget(&shared);
        std::vector<char> v;
        is.read(v, 0, true);
    };
    EXPECT_EQ(ReadError(half, readHalf), "");
    EXPECT_EQ(ReadError(half, readHalf), "");
    EXPECT_EQ(ReadError(half, readHalf).rfind("read budget spent", 0), 0u);
    EXPECT_EQ(shared.spent(), allowance);
}
