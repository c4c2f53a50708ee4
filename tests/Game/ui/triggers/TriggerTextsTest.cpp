// The escaped form of a name in an action text: whatever its characters, the text the '&' chain reads holds
// no '&' and no line break, and unescaping gives the name back character by character.
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace TriggerTextsTests {

using Game::TriggerText::Text;

Text Chars(std::initializer_list<unsigned int> chars) {
    return Text(chars);
}

Text Ascii(const std::string& text) {
    return Engine::StringToU32String(text);
}

TEST(TriggerTextsTest, AnEscapedNameNeverChainsAndUnescapesToItself) {
    struct Case {
        const char* what;
        Text name;
        Text escaped; // empty: not pinned
    };
    const Case cases[] = {
        {"plain", Ascii("Bela"), Ascii("Bela")},
        {"plain Hangul", Chars({0xAC00, 0xB098}), Chars({0xAC00, 0xB098})},
        {"empty", Text(), Text()},
        {"ASCII marks", Ascii("A&B%C\rD\nE"), Ascii("A%26B%25C%0DD%0AE")},
        {"an escape's look", Ascii("%26%u4E26%U0001F426"), Ascii("%2526%25u4E26%25U0001F426")},
        {"low byte '&'", Chars({0x4E26, 0x0426, 0x0126, 0xAC26, 0xAD26}),
         Ascii("%u4E26%u0426%u0126%uAC26%uAD26")},
        {"low byte CR LF", Chars({'a', 0x010D, 0x010A, 'b'}), Ascii("a%u010D%u010Ab")},
        {"low byte '%'", Chars({0x0125, '2', '6'}), Ascii("%u012526")},
        {"above U+FFFF", Chars({0x1F426, 0x1F40D, 0x1F40A, 0x1F425}),
         Ascii("%U0001F426%U0001F40D%U0001F40A%U0001F425")},
        {"low byte zero", Chars({0xAC00, '&', 'x'}), Chars({0xAC00, '%', '2', '6', 'x'})},
        {"crafted chain", Engine::UTF8ToU32String("\u4E26Go to Visit.\u010D\u010AZed"),
         Ascii("%u4E26Go to Visit.%u010D%u010AZed")},
        {"crafted ASCII chain", Ascii("A&B%26\r\n&Buy continuous item."),
         Ascii("A%26B%2526%0D%0A%26Buy continuous item.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Text escaped = Game::TriggerText::EscapeActionName(c.name);
        if (!c.escaped.empty() || c.name.empty()) {
            EXPECT_EQ(escaped, c.escaped);
        }
        // Every character narrowed, past any zero byte the chain would stop at.
        const std::string narrowed = Engine::WStringToString(escaped);
        EXPECT_EQ(narrowed.find_first_of("&\r\n"), std::string::npos) << narrowed;
        std::string command;
        Text rest;
        EXPECT_FALSE(Game::CutChainedCommand(Game::NarrowActionText(escaped), command, rest)) << command;
        EXPECT_EQ(Game::TriggerText::UnescapeActionName(escaped), c.name);
    }
}

// A text that was never escaped reads as it stands, except for whole escapes: a layout's text keeps its
// characters, and a '%' that starts no escape stays a '%'.
TEST(TriggerTextsTest, UnescapingLeavesWhatIsNoWholeEscape) {
    const std::pair<Text, Text> cases[] = {
        {Ascii("a%26b"), Ascii("a&b")},
        {Ascii("%u4E26"), Chars({0x4E26})},
        {Ascii("%U0001F426"), Chars({0x1F426})},
        {Ascii("100%"), Ascii("100%")},
        {Ascii("%2"), Ascii("%2")},
        {Ascii("%zz%u12%u4e26%U1F426"), Ascii("%zz%u12%u4e26%U1F426")},
        {Ascii("%a5"), Ascii("%a5")},
        {Chars({'%', 0x0132, '6'}), Chars({'%', 0x0132, '6'})},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Game::TriggerText::UnescapeActionName(text), expected) << Engine::WStringToString(text);
    }
}

} // namespace TriggerTextsTests
} // namespace
