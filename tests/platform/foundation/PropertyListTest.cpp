/*
 * Checks the XML property list reader and writer, along with the value type they exchange. One
 * sample tree goes through Write and Parse, and through WriteFile and ReadFile, and must compare
 * equal afterwards. Hand-written texts then cover forms the writer need not produce, and malformed
 * ones that have to fail with a reason. The remaining tests cover reading a value as another type,
 * and the date and base64 helpers.
 */
#include "platform/foundation/PropertyList.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>

namespace {

using Platform::PlistValue;
using Platform::PropertyList;

// Builds a tree that holds every kind of value at an awkward point: the ends of the 64-bit range,
// characters that XML reserves, text outside ASCII, and empty strings, data and containers.
PlistValue SampleList() {
    PlistValue root = PlistValue::MakeDictionary();
    root.Set("text", "a <b> & \"c\" 暂");
    root.Set("empty", "");
    // The smallest value is written as a subtraction because 9223372036854775808 on its own does
    // not fit a signed 64-bit literal.
    root.Set("int", int64_t{-9223372036854775807LL - 1});
    root.Set("big", int64_t{9223372036854775807LL});
    root.Set("real", 0.1);
    root.Set("yes", true);
    root.Set("no", false);
    root.Set("date", PlistValue::MakeDateFromUnix(1425690301.0));
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    root.Set("data", PlistValue::MakeData(std::string("\0\x01\xff", 3)));
    root.Set("none", PlistValue::MakeData(""));
    PlistValue list = PlistValue::MakeArray();
    list.Append(1);
    list.Append(PlistValue::MakeDictionary());
    list.Append(PlistValue::MakeArray());
    root.Set("list", list);
    return root;
}

TEST(PropertyListTest, EveryTypeRoundTripsThroughTextAndAnOwnerOnlyFile) {
    const PlistValue root = SampleList();
    const std::string xml = PropertyList::Write(root);
    EXPECT_NE(xml.find("<date>2015-03-07T01:05:01Z</date>"), std::string::npos);
    // The bytes 00 01 FF split into the six-bit groups 0, 0, 7 and 63, which base64 writes as A,
    // A, H and a slash.
    EXPECT_NE(xml.find("<data>AAH/</data>"), std::string::npos);
    // Quotes stay as they are, since XML reserves them inside attribute values and not in element
    // text.
    EXPECT_NE(xml.find("<string>a &lt;b&gt; &amp; \"c\" 暂</string>"), std::string::npos);
    std::string error;
    const std::optional<PlistValue> back = PropertyList::Parse(xml, &error);
    ASSERT_TRUE(back.has_value()) << error;
    // Equality includes the real 0.1, so the writer must print enough digits to give back the same
    // double.
    EXPECT_EQ(*back, root);
    EXPECT_EQ(back->Find("date")->GetDateUnix(), 1425690301.0);

    TestSupport::TempDir dir;
    ASSERT_TRUE(PropertyList::WriteFile(dir.File("a.plist"), root));
    struct stat info {};
    ASSERT_EQ(stat(dir.File("a.plist").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A single entry in the folder shows that writing left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    EXPECT_EQ(PropertyList::ReadFile(dir.File("a.plist")), root);
    // A folder that does not exist: false, and nothing else changes.
    EXPECT_FALSE(PropertyList::WriteFile(dir.File("missing/a.plist"), root));
}

TEST(PropertyListTest, TheSystemsOwnFormsAreRead) {
    // Packs many legal forms into one text: a byte order mark, a document type, a comment,
    // character references, a CDATA section, self-closing tags, an empty key and a hexadecimal
    // integer with blanks around it. The key "s" appears twice on purpose, and the later value
    // replaces the earlier one.
    const std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
                            "<plist version=\"1.0\"><!-- c --><dict>\n"
                            "<key>s</key><string>x&#233;&#x4E2D;<![CDATA[<raw>]]></string>\n"
                            "<key>e</key><string/>\n<key/><string>empty key</string>"
                            "<key>i</key><integer> 0x1F </integer>\n"
                            "<key>r</key><real>-infinity</real><key>t</key><true></true>\n"
                            "<key>d</key><data>\n\tQU\n\tJD\n</data>\n"
                            "<key>s</key><string>later wins</string>"
                            "</dict></plist>\n";
    std::string error;
    const std::optional<PlistValue> value = PropertyList::Parse(xml, &error);
    ASSERT_TRUE(value.has_value()) << error;
    EXPECT_EQ(value->Find("s")->GetString(), "later wins");
    EXPECT_EQ(value->Find("e")->GetString(), "");
    EXPECT_EQ(value->Find("")->GetString(), "empty key");
    EXPECT_EQ(value->Find("i")->GetInteger(), 31);
    EXPECT_TRUE(std::isinf(value->Find("r")->GetReal()));
    EXPECT_TRUE(value->Find("t")->GetBoolean());
    // The line breaks and tabs inside the data are skipped, so "QU" and "JD" join into "QUJD",
    // which decodes to "ABC".
    EXPECT_EQ(value->Find("d")->GetData(), "ABC");
    // The first "s" above was overwritten, so its text is parsed again alone. The references
    // become U+00E9 (C3 A9) and U+4E2D (E4 B8 AD) in UTF-8, and the CDATA part keeps its angle
    // brackets.
    EXPECT_EQ(
        PropertyList::Parse("<plist><string>x&#233;&#x4E2D;<![CDATA[<raw>]]></string></plist>")->GetString(),
        "x\xC3\xA9\xE4\xB8\xAD<raw>");
}

TEST(PropertyListTest, BadInputIsRefusedWithAReason) {
    std::string nested;
    for (int i = 0; i < PropertyList::kMaxDepth + 1; ++i) {
        nested += "<array>";
    }
    // Several rows sit just past a limit. 9223372036854775808 is one more than the largest signed
    // 64-bit integer, 1114112 is 0x110000, one past the last Unicode code point, and D800 is a
    // surrogate, which is no character. A lone base64 "Q" carries six bits, too few for a byte.
    // Entities declared in the document type are refused, not expanded.
    const char* cases[] = {
        "",
        "<plist>",
        "<plist><string>x</plist>",
        "<plist><string>x</string></plist>trailing",
        "<plist><integer>12a</integer></plist>",
        "<plist><integer>9223372036854775808</integer></plist>",
        "<plist><real>1.5x</real></plist>",
        "<plist><date>2015-13-07T01:05:01Z</date></plist>",
        "<plist><data>QQ=Q</data></plist>",
        "<plist><data>Q</data></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>k</key></dict></plist>",
        "<plist><string>&unknown;</string></plist>",
        "<plist><string>&#0;</string></plist>",
        "<plist><string>&#xD800;</string></plist>",
        "<plist><string>&#1114112;</string></plist>",
        "<plist><string>&amp</string></plist>",
        "<plist><string><![CDATA[x</string></plist>",
        "<plist><!-- x </plist>",
        "<!DOCTYPE plist [<!ENTITY a \"b\">]><plist><string>&a;</string></plist>",
        "<dict/>",
        "<plist><unknown/></plist>",
        "<plist><string attr=\"></plist>",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(PropertyList::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_FALSE(PropertyList::Parse("<plist>" + nested + "</plist>").has_value());
    EXPECT_FALSE(PropertyList::ReadFile("/nonexistent/file.plist").has_value());
}

TEST(PropertyListTest, ValuesReadAsAnotherTypeGiveNeutralValues) {
    // Text is not parsed as a number, so "12" reads as 0. Reals are cut towards zero, 2.9 to 2 and
    // -2.9 to -2, and 1e300 is held at the largest integer instead of overflowing.
    const struct {
        PlistValue value;
        int64_t integer;
        double real;
        bool boolean;
    } cases[] = {
        {PlistValue("12"), 0, 0.0, false},      {PlistValue(2.9), 2, 2.9, true},
        {PlistValue(-2.9), -2, -2.9, true},     {PlistValue(1e300), INT64_MAX, 1e300, true},
        {PlistValue(true), 1, 1.0, true},       {PlistValue::MakeArray(), 0, 0.0, false},
        {PlistValue(int64_t{7}), 7, 7.0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.GetInteger(), c.integer);
        EXPECT_EQ(c.value.GetReal(), c.real);
        EXPECT_EQ(c.value.GetBoolean(), c.boolean);
        EXPECT_EQ(c.value.GetString(), c.value.IsString() ? "12" : "");
        // None of these values is a dictionary, and Find must answer null for them, not fail.
        EXPECT_EQ(c.value.Find("x"), nullptr);
    }
    PlistValue dictionary = PlistValue::MakeDictionary();
    dictionary.Set("b", 1);
    dictionary.Set("a", 2);
    dictionary.Set("b", 3);
    ASSERT_EQ(dictionary.Size(), 2u);
    // Entries come back in key order, not in the order they were set: "b" went in first. Setting
    // "b" again replaced its value, which keeps the size at 2.
    EXPECT_EQ(dictionary.GetEntries()[0].first, "a");
    EXPECT_EQ(dictionary.Find("b")->GetInteger(), 3);
    EXPECT_TRUE(dictionary.Remove("a"));
    EXPECT_FALSE(dictionary.Remove("a"));
}

TEST(PropertyListTest, DatesAndBase64FollowTheirStandards) {
    // The fourth row covers rounding before 1970. The time -86400.5 goes down to -86401, one
    // second before midnight of 31 December, where cutting towards zero would give midnight
    // itself.
    const struct {
        double unix;
        const char* text;
    } dates[] = {
        {0.0, "1970-01-01T00:00:00Z"},          {978307200.0, "2001-01-01T00:00:00Z"},
        {951782400.0, "2000-02-29T00:00:00Z"},  {-86400.5, "1969-12-30T23:59:59Z"},
        {4102444799.0, "2099-12-31T23:59:59Z"},
    };
    for (const auto& d : dates) {
        // The formatter and parser count from the list's own reference date, so the offset is
        // subtracted on the way in and added back on the way out.
        EXPECT_EQ(PropertyList::FormatDate(d.unix - PlistValue::kReferenceDateOffset), d.text);
        EXPECT_EQ(PropertyList::ParseDate(d.text).value_or(-1) + PlistValue::kReferenceDateOffset,
                  std::floor(d.unix));
    }
    // RFC 4648 vectors.
    const char* vectors[][2] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(PropertyList::EncodeBase64(v[0]), v[1]);
        // The fallback text differs from every expected result, so a failed decode cannot pass for
        // the empty string of the first row.
        EXPECT_EQ(PropertyList::DecodeBase64(v[1]).value_or("<bad>"), v[0]);
    }
}

} // namespace
