// What each mail reason and reward kind puts on its row, read from the rows the list builds from one
// mail-list answer: letter and hero icons, reward pictures, amounts and reward names, and the message.
#include "tests/Game/social/FriendScreenGame.h"
#include "tests/Game/social/MailGame.h"

#include "Game/manager/FriendRecordStore.h"
#include "Game/screens/UIIcon.h"

#include <gtest/gtest.h>

namespace MailTests {

namespace {

// Builds one mail-list answer from a table of expected rows, delivers it, opens the mail screen
// and compares what each row shows with its table entry. The fixture starts the mail game before
// the test body runs, but not after a fatal failure in the base setup, because a fatal assertion
// there leaves only the base function. Sender names tie a table entry to its row, so they must
// stay unique in the table. Hero and item icon cells have no column in the table and are checked
// after the loop.
class MailRulesTest : public MailGame {
protected:
    void SetUp() override {
        MailGame::SetUp();
        if (!HasFatalFailure()) {
            StartMail();
        }
    }
};

// Expected row: letter icon cell (0: as laid out) and whether the hero icon shows; the pictures'
// cuts ("-": hidden); the count text and the message.
struct RuleCase {
    // The id stays unset in the table; the test numbers the mails while filling the answer.
    MailFields mail;
    int letter;
    bool heroShown;
    // An empty string is not the same as "-": the picture is visible but has no cut, as for random
    // box 799, whose name reads ERR.
    const char* gift;
    const char* siege;
    const char* count;
    const char* message;
};

// The letter cell follows the reason, not the reward: in this table 10, 90, 2000, 4101 and 4104
// give cell 1, 76 and 121 give 2, 50 and 60 give 4, and 130 keeps the laid-out icon.
TEST_F(MailRulesTest, EachReasonAndRewardKindFillsItsRow) {
    // A game friend whose representative hero is 502.
    FriendRecordStore::GetInstance().Add(
        FriendScreenTests::FriendRecord({.nick = "Ann", .id = "ann", .state = 1, .hero = 502}));
    // Some entries pin a choice. "goldhero" carries 500 gold and hero 501, and the gold wins with
    // reward_1 and "x 500". Reasons 121 and 76 use the siege picture, so mail_gift is hidden and
    // the count stays empty despite 5 gems or 9 gold. Text value 501 resolves to Arlen, while 999
    // finds no name and leaves "Lv !".
    const RuleCase cases[] = {
        {{.sender = "vip", .reason = 4101, .gems = 100}, 1, false, "reward_2", "-", "x 100", "VIP 100 Gems"},
        {{.sender = "svip", .reason = 4104, .gold = 7}, 1, false, "reward_1", "-", "x 7", "SVIP up"},
        {{.sender = "raid", .reason = 121, .gems = 5}, 2, false, "-", "reward_6", "", "Raid (RaidPlay)"},
        {{.sender = "siege", .reason = 76, .gold = 9}, 2, false, "-", "reward_6", "", "Siege (Siege6)"},
        {{.sender = "box130", .reason = 130, .gems = 3}, 0, true, "reward_2", "-", "x 3", ""},
        {{.sender = "lv", .reason = 90, .textValue = 999}, 1, false, "", "", "", "Lv !"},
        {{.sender = "lv2", .reason = 90, .textValue = 501}, 1, false, "", "", "", "Lv Arlen!"},
        {{.sender = "Zed", .reason = 60}, 4, true, "", "", "", "Gift (ERR)"},
        {{.sender = "Ann", .reason = 50, .fame = 20},
         4,
         true,
         "reward_3",
         "-",
         "x 20",
         "Fame from friend 20 fame"},
        {{.sender = "rb1", .reason = 10, .randomBox = 701},
         1,
         false,
         "reward_5",
         "-",
         "Gold Chest",
         "Event: (Gold Chest+box)"},
        {{.sender = "rb2", .reason = 10, .randomBox = 702},
         1,
         false,
         "reward_6",
         "-",
         "Iron Chest",
         "Event: (Iron Chest+box)"},
        {{.sender = "rb3", .reason = 10, .randomBox = 703},
         1,
         false,
         "reward_7",
         "-",
         "Item Chest",
         "Event: (Item Chest+box)"},
        {{.sender = "rb4", .reason = 10, .randomBox = 704},
         1,
         false,
         "reward_8",
         "-",
         "Wood Chest",
         "Event: (Wood Chest+box)"},
        {{.sender = "rb0", .reason = 10, .randomBox = 799}, 1, false, "", "", "", "Event: (ERR)"},
        {{.sender = "sb1", .reason = 10, .selectBox = 801},
         1,
         false,
         "reward_6",
         "-",
         "",
         "Event: (Pick1select_box)"},
        {{.sender = "sb4", .reason = 10, .selectBox = 804},
         1,
         false,
         "reward_7",
         "-",
         "",
         "Event: (Pick4select_box)"},
        {{.sender = "sb5", .reason = 10, .selectBox = 805},
         1,
         false,
         "",
         "-",
         "",
         "Event: (Pick5select_box)"},
        {{.sender = "goldhero", .reason = 2000, .gold = 500, .hero = 501},
         1,
         false,
         "reward_1",
         "-",
         "x 500",
         "Coupon 500 Gold"},
        {{.sender = "hero", .reason = 10, .hero = 501},
         1,
         false,
         "-",
         "-",
         "4* Arlen",
         "Event: (Brave Arlen)"},
        {{.sender = "item", .reason = 10, .item = 601}, 1, false, "-", "-", "Sword", "Event: (Sword)"},
        {{.sender = "topaz", .reason = 2000, .topaz = 7},
         1,
         false,
         "reward_12",
         "-",
         "x 7",
         "Coupon 7 topaz"},
        {{.sender = "none", .reason = 130}, 0, true, "", "", "", ""},
    };
    // The total is larger than the number of mails sent, so the row count checked below has to
    // come from the mails themselves.
    MailListFields f{.total = 50};
    uint64_t id = 1;
    for (const RuleCase& c : cases) {
        // The table is const, so each mail is copied before it gets its own id, counting up from
        // 1.
        MailFields mail = c.mail;
        mail.id = id++;
        f.mails.push_back(mail);
    }
    DeliverMailList(f);
    const NodeRef screen = OpenMailScreen();
    Game::UIPostScrollView* list = PostList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), static_cast<int>(std::size(cases)));
    // Hidden is tested first, so a picture that still has a cut but is not shown reads "-".
    const auto cutOrHidden = [](const NodeRef& row, const char* name) {
        return RowHidden(row, name) ? std::string("-") : CutOf(row, name);
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.mail.sender);
        // Rows are found by sender and not by index, so the order of the list is not part of this
        // test.
        const NodeRef row = RowOf(*list, c.mail.sender);
        ASSERT_TRUE(row);
        auto* letter = RowView<Game::UIIcon>(row, "post_sender_icon");
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->GetIcon(), c.letter);
        // Cell 0 means the icon was left as laid out, so no letter sheet is expected there. For
        // the others, rfind from position 0 is a prefix test that leaves the rest of the file name
        // open.
        if (c.letter != 0) {
            EXPECT_EQ(letter->GetSheetFile().rfind("ux/ux_icon_letter_", 0), 0u) << letter->GetSheetFile();
        }
        EXPECT_EQ(!RowHidden(row, "post_sender_hero_icon"), c.heroShown);
        EXPECT_EQ(cutOrHidden(row, "mail_gift"), c.gift);
        EXPECT_EQ(cutOrHidden(row, "mail_gift_siege"), c.siege);
        EXPECT_EQ(RowText(row, "reward_num"), c.count);
        EXPECT_EQ(RowText(row, "mail_reason1"), c.message);
    }

    // Gifts from friends: the friend's hero, or cell 32 of the quest sheet for a sender no friend has.
    auto* friendHero = RowView<Game::UIIcon>(RowOf(*list, "Ann"), "post_sender_hero_icon");
    auto* strangerHero = RowView<Game::UIIcon>(RowOf(*list, "Zed"), "post_sender_hero_icon");
    ASSERT_TRUE(friendHero != nullptr && strangerHero != nullptr);
    // Cell 11 belongs to hero 502, taken from Ann's friend record; her mail itself names no hero.
    EXPECT_EQ(friendHero->GetIcon(), 11);
    EXPECT_EQ(strangerHero->GetIcon(), 32);
    EXPECT_EQ(strangerHero->GetSheetFile().rfind("ux/ux_icon_quest_", 0), 0u) << strangerHero->GetSheetFile();
    // Hero and item rewards show on the reward icon.
    EXPECT_EQ(RowView<Game::UIIcon>(RowOf(*list, "hero"), "reward_icon")->GetIcon(), 9);
    auto* itemIcon = RowView<Game::UIIcon>(RowOf(*list, "item"), "reward_icon");
    EXPECT_EQ(itemIcon->GetIcon(), 17);
    EXPECT_EQ(itemIcon->GetSheetFile().rfind("ux/ux_icon_item_", 0), 0u) << itemIcon->GetSheetFile();
    // Hero 501 gives cell 9 in the "hero" row, so cell 0 here shows that the same hero was passed
    // over.
    EXPECT_EQ(RowView<Game::UIIcon>(RowOf(*list, "goldhero"), "reward_icon")->GetIcon(), 0)
        << "gold comes before heroes: the hero is not shown";
}

} // namespace

} // namespace MailTests
