/*
 * Checks the text side of the resource manager: tables looked up by key, the word filter and the
 * random tips. Each test writes its tables below the resource folder and then asks the manager,
 * which reads a table at the first request and answers from its cache until Reset. What differs
 * between the getters is the answer for a key that is not there: either the key itself or an empty
 * text. Because of the caching, tables have to be written before the first request, unless a test
 * wants to show the opposite.
 */
#include "engine/core/KeyValueFile.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/resources/ResourceManagerFixture.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {
namespace ResourceManagerTextsTests {

using Engine::PointerTo;
using Game::ResourceManager;
using Game::UIString;
using Game::UTF8String;

// Copies the bytes unchanged, so expected values are compared byte for byte with no conversion
// that could hide a difference.
UTF8String B(const std::string& text) {
    return UTF8String(text.begin(), text.end());
}
UIString U(const std::string& text) {
    return Engine::UTF8ToU32String(text);
}

class ResourceManagerTextsTest : public TestSupport::ResourceManagerFixture {};

TEST_F(ResourceManagerTextsTest, EachGetterReadsItsTableWithItsDefault) {
    WriteTable("ux/ui_text.txt", {{"msgbox_ok_btn", "OK"}, {"attack_speed", "Attack speed"}});
    WriteTable("ux/ui_text_message.txt", {{"msg_skip_1", "Skip?"}});
    WriteTable("ux/ui_text_setting.txt", {{"limitless_tower_max_floor", "100"}});
    WriteTable("ux/ui_text_tooltip.txt", {{"tip_a", "Änderung"}});
    ResourceManager& m = Manager();
    // For a missing key the interface texts and GetText return the key, so a gap shows on screen;
    // the message, setting and tooltip getters and GetTextOrEmpty return an empty text.
    const struct {
        UTF8String actual, expected;
    } cases[] = {
        {m.GetUIText("msgbox_ok_btn"), B("OK")},
        {m.GetUIText("missing_key"), B("missing_key")},
        {m.GetMessageText("msg_skip_1"), B("Skip?")},
        {m.GetMessageText("missing_key"), B("")},
        {m.GetSettingText("limitless_tower_max_floor"), B("100")},
        {m.GetSettingText("missing_key"), B("")},
        {m.GetTooltipText("tip_a"), B("Änderung")},
        {m.GetTooltipText("missing_key"), B("")},
        {m.GetText("ux/ui_text.txt", "attack_speed"), B("Attack speed")},
        {m.GetText("ux/none.txt", "attack_speed"), B("attack_speed")},
        {m.GetTextOrEmpty("ux/ui_text.txt", "attack_speed"), B("Attack speed")},
        {m.GetTextOrEmpty("ux/ui_text.txt", "missing_key"), B("")},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].actual, cases[i].expected) << i;
    }
    // The 32-bit forms decode the same entries: "Änderung" is nine bytes in UTF-8 but eight
    // characters here.
    EXPECT_EQ(m.GetTooltipTextU32("tip_a"), U("Änderung"));
    EXPECT_EQ(m.GetUITextU32("msgbox_ok_btn"), U("OK"));
    EXPECT_EQ(m.GetMessageTextU32("msg_skip_1"), U("Skip?"));
}

// Every cache remembers a missing table as an empty one, and every cache is emptied with the others.
TEST_F(ResourceManagerTextsTest, AMissingTableIsCachedEmptyUntilTheCachesAreCleared) {
    ResourceManager& m = Manager();
    // Asks each cached table once, so one call fills the caches and a later call shows whether
    // they were used.
    const auto answers = [&m] {
        return std::vector<UTF8String>{
            m.GetUIText("msgbox_ok_btn"),
            m.GetText("ux/other.txt", "key"),
            m.GetMessageText("msg"),
            m.GetSettingText("limit"),
            m.GetTextOrEmpty("ux/other.txt", "key"),
            m.GetTooltipText("tip"),
            m.GetRandomTip(0),
            Engine::U32StringToUTF8(m.FilterBannedWords(U("so bad"))),
        };
    };
    const std::vector<UTF8String> missing = {B("msgbox_ok_btn"), B("key"),   B(""), B(""), B(""), B(""),
                                             B("!title"),        B("so bad")};
    EXPECT_EQ(answers(), missing);
    WriteTable("ux/ui_text.txt", {{"msgbox_ok_btn", "OK"}, {"!title", "Tip: "}});
    WriteTable("ux/other.txt", {{"key", "K"}});
    WriteTable("ux/ui_text_message.txt", {{"msg", "M"}});
    WriteTable("ux/ui_text_setting.txt", {{"limit", "100"}});
    WriteTable("ux/ui_text_tooltip.txt", {{"tip", "T"}});
    // Both lines that kind 0 can draw hold the same text, so the expected tip does not depend on
    // the random number.
    WriteTable("ux/ui_text_tip.txt", {{"0", "x"}, {"1", "x"}});
    m_dir.Write("res/ux/ui_text_banned.txt", "bad\n");
    // The files exist by now, but the empty tables remembered from the first round still answer.
    EXPECT_EQ(answers(), missing);
    m.Reset();
    EXPECT_EQ(answers(), (std::vector<UTF8String>{B("OK"), B("K"), B("M"), B("100"), B("K"), B("T"),
                                                  B("Tip: x"), B("so ***")}));
    // Nothing is written back.
    EXPECT_FALSE(Engine::IsFileExist(Res("ux/none.txt")));
}

TEST_F(ResourceManagerTextsTest, TextFilesAreNullWhileMissingAndSharedWithGetText) {
    ResourceManager& m = Manager();
    EXPECT_FALSE(m.GetTextFile("../config.txt"));
    // Asking twice before the file exists shows that an absent file is not remembered here: the
    // request after it is written finds it, unlike the text getters.
    EXPECT_FALSE(m.GetTextFile("../config.txt"));
    {
        Engine::KeyValueFile file;
        file.SetInt("Skip_Tutorial_9_14Stage", 1);
        ASSERT_TRUE(file.SaveAs(m_dir.File("config.txt").c_str(), false));
        file.SetWriteBack(false);
    }
    PointerTo<Engine::KeyValueFile> config = m.GetTextFile("../config.txt");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetInt("Skip_Tutorial_9_14Stage", 0), 1);
    EXPECT_TRUE(m.GetTextFile("../config.txt") == config);
    // The value is set just in the shared object in memory. GetText finds it, so both ways of
    // access use one cached table.
    config->SetString("shared", "yes");
    EXPECT_EQ(m.GetText("../config.txt", "shared"), B("yes"));
    EXPECT_FALSE(config->GetWriteBack());
}

TEST_F(ResourceManagerTextsTest, BannedWordsAreMaskedIgnoringASCIICase) {
    // One word a line; "*" matches the masks themselves, which the round bound ends. A listed word with
    // capitals matches as lowered too.
    Engine::MakeDirectories(Res("ux"));
    m_dir.Write("res/ux/ui_text_banned.txt", "bad\naa\n//comment\nÄrger\nViLE\n*\n");
    ResourceManager& m = Manager();
    // Matches are taken from the left without overlap, so "aaa" gives one mask and a rest, "aaaa"
    // two masks. A mask has one star per character, five for "Ärger". Case is ignored for ASCII
    // letters alone, which is why "ärger" stays, and the list line starting with "//" bans
    // nothing.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"xBADy", "x***y"},
        {"Bad bAd BAD", "*** *** ***"},
        {"aaa", "**a"},
        {"aaaa", "****"},
        {"Ärger ärger", "***** ärger"},
        {"good text", "good text"},
        {"", ""},
        {"comment", "comment"},
        {"a*b", "a*b"},
        {"so vile", "so ****"},
        {"SO VILE", "SO ****"},
        {"a vIlE one", "a **** one"},
        {"ViLE", "****"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.FilterBannedWords(U(c.text)), U(c.expected)) << c.text;
    }
}

TEST_F(ResourceManagerTextsTest, WithoutABannedWordListTextsStayAsTheyAre) {
    ResourceManager& m = Manager();
    // Lowering is used for matching only; the capitals of the caller's text come back untouched.
    EXPECT_EQ(m.FilterBannedWords(U("anything BAD")), U("anything BAD"));
}

TEST_F(ResourceManagerTextsTest, RandomTipsTakeTheirKeyByKindAfterTheTitle) {
    WriteTable("ux/ui_text.txt", {{"!title", "Tip: "}});
    WriteTable("ux/ui_text_tip.txt", {{"0", "a0"},
                                      {"1", "a1"},
                                      {"100", "b0"},
                                      {"101", "b1"},
                                      {"200", "c0"},
                                      {"201", "c1"},
                                      {"300", "d0"},
                                      {"301", "d1"}});
    ResourceManager& m = Manager();
    // Under a fixed seed the first call draws twice (the table loads in between), later calls once.
    std::srand(7);
    // Repeats the manager's own draws in advance. The first request uses the second number of the
    // sequence, so the first one is thrown away; seeding again then replays the same numbers for
    // the manager.
    const int discarded = std::rand() % 2;
    (void)discarded;
    const int first = std::rand() % 2;
    const int second = std::rand() % 2;
    std::srand(7);
    EXPECT_EQ(m.GetRandomTip(1), B("Tip: b" + std::to_string(first)));
    // The key is 100 times the kind plus the drawn 0 or 1, so kind 1 with a 1 reads "101". Kinds
    // outside 0 to 3, such as 7 and -1, are treated as 3 and read "300" or "301".
    EXPECT_EQ(m.GetRandomTip(7), B("Tip: d" + std::to_string(second)));

    const struct {
        int kind;
        char letter;
    } kinds[] = {{0, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'd'}, {-1, 'd'}, {7, 'd'}};
    for (const auto& k : kinds) {
        std::set<UTF8String> seen;
        for (int i = 0; i < 64; ++i) {
            seen.insert(m.GetRandomTip(k.kind));
        }
        // Comparing the whole set proves two things at once: both lines of the kind turn up within
        // 64 draws, and no line of another kind does.
        EXPECT_EQ(seen, (std::set<UTF8String>{B(std::string("Tip: ") + k.letter + "0"),
                                              B(std::string("Tip: ") + k.letter + "1")}))
            << k.kind;
    }
}

TEST_F(ResourceManagerTextsTest, ARandomTipWithoutTitleOrLineKeepsTheLiteralTitle) {
    ResourceManager& m = Manager();
    // The title falls back to its own key and the missing tip line to an empty text, so the two
    // joined are just the key.
    EXPECT_EQ(m.GetRandomTip(0), B("!title"));
}

} // namespace ResourceManagerTextsTests
} // namespace
