/*
 * Runs tables of short texts through the two tag replacers and compares the whole result.
 * ReplaceRewardTag edits its text in place, while ReplaceTextTags fills a separate output and may
 * also add names to the caller's map, so the map is checked as well.
 */
#include "Game/manager/TextTags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Game::UTF8String;

UTF8String B(const std::string& text) {
    return UTF8String(text.begin(), text.end());
}

TEST(TextTagsTest, RewardTagsAreReplacedOnceEach) {
    // The third row puts the tag inside its own replacement: inserted text must not be scanned
    // again, or the replacement would never end.
    const struct {
        const char* text;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"{REWARD} and {REWARD}", "2 gems", "2 gems and 2 gems"},
        {"none here", "x", "none here"},
        {"{REWARD}", "{REWARD}!", "{REWARD}!"},
        {"a{REWARD}b", "", "ab"},
        {"{REWARD", "x", "{REWARD"},
    };
    for (const auto& c : cases) {
        UTF8String text = B(c.text);
        Game::ReplaceRewardTag(text, B(c.replacement));
        EXPECT_EQ(text, B(c.expected)) << c.text;
    }
}

TEST(TextTagsTest, TagsExpandFromTheMapAndUnknownNamesAreAddedEmpty) {
    std::map<std::string, UTF8String> tags = {{"NAME", B("Ann")}};
    // A name runs to the first closing brace, so "{{NAME}}" looks up "{NAME" and leaves one "}".
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Hello {NAME}, see {X", "Hello Ann, see "},
        {"{NAME}{NAME}", "AnnAnn"},
        {"a } b", "a } b"},
        {"{}", ""},
        {"", ""},
        {"{{NAME}}", "}"},
        {"Ünïcode {NAME}", "Ünïcode Ann"},
    };
    for (const auto& c : cases) {
        // Starts non-empty to prove that old output is dropped, even for an empty text.
        UTF8String out = B("previous");
        Game::ReplaceTextTags(out, B(c.text), tags);
        EXPECT_EQ(out, B(c.expected)) << c.text;
    }
    // "{X" never closed adds nothing; "{}" and "{{NAME}" added their names.
    EXPECT_EQ(tags.count("X"), 0u);
    EXPECT_EQ(tags.count(""), 1u);
    EXPECT_EQ(tags.count("{NAME"), 1u);

    std::map<std::string, UTF8String> empty;
    UTF8String out;
    Game::ReplaceTextTags(out, B("{Y}"), empty);
    EXPECT_EQ(out, B(""));
    ASSERT_EQ(empty.count("Y"), 1u);
    EXPECT_EQ(empty["Y"], B(""));
}

} // namespace
