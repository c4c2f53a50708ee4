// The mail list on the started game: rows filled from mail-list answers through the parser, taps and
// flings, the receive-all button, the screen's counts, marks and pages, expiry and the closing request.
#include "tests/Game/social/MailGame.h"

#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIButton.h"

#include <gtest/gtest.h>

namespace MailTests {

namespace {

// Where row order matters, the tests read it from the mailbox or look a mail up by its sender, so
// they don't depend on how the mailbox arranges an answer.
class MailListTest : public MailGame {
protected:
    void SetUp() override {
        MailGame::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // StartMail would run on a game that isn't set up.
        if (!HasFatalFailure()) {
            StartMail();
        }
    }

    // `count` mails with gems, named m0, m1, ...
    static MailListFields GemMails(int count, uint32_t total = 0) {
        // A total of 0 means "as many as are sent". GemMails(20, 51) carries 20 mails but
        // announces 51. Ids start at 1, so the mail named m2 has id 3.
        MailListFields f{.total = total == 0 ? static_cast<uint32_t>(count) : total};
        for (int i = 0; i < count; ++i) {
            f.mails.push_back(
                {.id = static_cast<uint64_t>(i + 1), .sender = "m" + std::to_string(i), .gems = 1});
        }
        return f;
    }

    // The sender texts of the rows, in row order.
    static std::vector<std::string> RowNames(Game::UIPostScrollView& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetRowCount(); ++i) {
            names.push_back(RowText(list.GetRow(i), "txt_user_name"));
        }
        return names;
    }
    // The sender names of the held mails, in mailbox order.
    static std::vector<std::string> BoxNames() {
        std::vector<std::string> names;
        for (int i = 0; i < Box().GetMailCount(); ++i) {
            names.emplace_back(Box().GetMail(i)->GetSenderName());
        }
        return names;
    }
};

TEST_F(MailListTest, LoadFillsInMailboxOrderSelectsTheFirstRowAndHidesTheBar) {
    MailListFields f = GemMails(3);
    // Three different lifetimes (50, 3600 and 9000 seconds) give the mailbox something to sort by;
    // the rows must follow whatever order it chose.
    f.mails[0].seconds = 50;
    f.mails[2].seconds = 9000;
    DeliverMailList(f);
    const NodeRef screen = OpenMailScreen();
    Game::UIPostScrollView* list = PostList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->GetTypeName(), "UIPostScrollView");
    ASSERT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(RowNames(*list), BoxNames());
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // The entry number is the mail's index in the mailbox plus one, which leaves 0 free to mean
    // that nothing is selected.
    EXPECT_EQ(list->GetSelectedEntryNumber(), 1);
    ASSERT_TRUE(list->scrollBarNode) << "the bar is found from the scene root, outside the list";
    EXPECT_FALSE(list->IsScrollBarVisible());
    // The 4 is the height that MailScreen gives hide_scroll_bar, remembered as the track before
    // the thumb is resized.
    EXPECT_EQ(list->scrollThumbRect.height, 4.0f);

    // An empty box: no rows, nothing selected, entry number 0.
    DeliverMailList({.total = 0});
    EXPECT_EQ(list->GetRowCount(), 0);
    // Asking for entry 0 must not leave a selection pointing at a row that doesn't exist.
    list->SelectEntry(0);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->GetSelectedEntryNumber(), 0);
}

TEST_F(MailListTest, AVerticalOffsetPlacesTheRowsAndShowsTheBarUntilItFades) {
    DeliverMailList(GemMails(3));
    const NodeRef screen = OpenMailScreen();
    Game::UIPostScrollView* list = PostList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    ASSERT_EQ(list->GetItemHeight(), 1.0f);
    const Game::UIRect before = list->GetRow(1)->GetRect();
    // The two flags say which of the offsets count: here only the horizontal 3 does, and the
    // vertical 9 must be ignored.
    list->SetScrollOffset(true, false, 3, 9);
    EXPECT_FALSE(list->IsScrollBarVisible()) << "a horizontal offset alone changes nothing";
    EXPECT_EQ(list->GetRow(1)->GetRect().y, before.y);

    // The offset the list stands at: the bar shows, stays 0.3 s, fades over 0.3 s and goes.
    list->SetScrollOffset(false, true, 0, list->GetScrollOffsetY());
    EXPECT_TRUE(list->IsScrollBarVisible());
    struct Step {
        double dt;
        bool visible;
        bool fading;
    };
    // The running times are 0.25, 0.35, 0.36 and 0.62 s. The step that passes 0.3 s does not set
    // the fading flag yet; the next update does. At 0.62 s the whole 0.6 s are over and the bar is
    // hidden, while the flag stays set.
    const Step steps[] = {{0.25, true, false}, {0.1, true, false}, {0.01, true, true}, {0.26, false, true}};
    for (const Step& step : steps) {
        list->Update(step.dt, 0);
        EXPECT_EQ(list->IsScrollBarVisible(), step.visible) << step.dt;
        EXPECT_EQ(list->scrollBarFading, step.fading) << step.dt;
    }
    list->SetScrollOffset(false, true, 0, 2.5f);
    for (int i = 0; i < 3; ++i) {
        const Game::UIRect rect = list->GetRow(i)->GetRect();
        // Rows are 1 apart and go downwards from the offset: the centre of row 1 lies at 2.5 - 1 =
        // 1.5, and half the height is added because y is the top edge.
        EXPECT_FLOAT_EQ(rect.y, 2.5f - static_cast<float>(i) + rect.height / 2) << i;
        EXPECT_EQ(rect.x, before.x) << i;
        EXPECT_EQ(rect.width, before.width) << i;
    }
}

TEST_F(MailListTest, ATapSelectsTheRowUnderTheReleaseAndDragsFlingsAndOtherTouchesDoNot) {
    DeliverMailList(GemMails(3));
    const NodeRef screen = OpenMailScreen();
    Game::UIPostScrollView* list = PostList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    const Game::UIRect listRect = screen->FindNode("mail_list", false)->GetScreenRect();
    const float x = listRect.x + listRect.width / 2;
    const float y = Centre(list->GetRow(1)).second;
    // The list is 4 high and its three rows take 1 each, so a point 0.1 above the lower edge is
    // inside the list but under no row.
    const float belowRows = listRect.y - listRect.height + 0.1f;
    struct Case {
        const char* what;
        float y;
        std::vector<std::pair<int, int>> moves;
        float speedX;
        int touch;
        int selected;
    };
    // Movement adds up over both axes without its sign: 12 + 8 = 20 still counts as a tap, 15 + 6
    // = 21 does not. The -6 matters, since a signed sum would give 9 and pass as a tap.
    const Case cases[] = {
        {"a tap on the second row", y, {}, 0, 0, 1},
        {"12 + 8 pixels is still a tap", y, {{12, 0}, {0, 8}}, 0, 0, 1},
        {"15 + 6 pixels is a drag: the selection stays", y, {{15, 0}, {0, -6}}, 0, 0, 0},
        {"a horizontal fling of 1.0 arms nothing", y, {}, 1.0f, 0, 0},
        {"touch index 1 is ignored", y, {}, 0, 1, 0},
        {"a release outside every row selects none", belowRows, {}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // Starting from row 0 keeps the outcomes apart: 1 means the tap selected, 0 that nothing
        // happened, -1 that the selection was cleared.
        list->SelectEntry(0);
        // The speed is set before the press, so the touch lands on a list that is already moving.
        list->SetVelocity(c.speedX, 0);
        if (c.touch == 0) {
            Tap(*list, x, c.y, c.moves);
        } else {
            Game::GameMouseInput press;
            press.began = 1;
            press.button = c.touch;
            press.screenX = x;
            press.screenY = c.y;
            list->OnMouseInput(press, false);
            // The release copies the press, so position and touch index are the same and only the
            // began and ended flags differ.
            Game::GameMouseInput release = press;
            release.began = 0;
            release.ended = 1;
            list->OnMouseInput(release, false);
        }
        EXPECT_EQ(list->GetSelectedIndex(), c.selected) << c.what;
        list->SetVelocity(0, 0);
    }
}

TEST_F(MailListTest, TheReceiveAllButtonFollowsRewardsAndTabAndItsEnabledStateOnlyItsFlags) {
    struct Case {
        bool reward;
        int tab;
        bool shown;
    };
    // The third case leaves the random box as the only content, which is not enough to show the
    // button. The second has gems but is on tab 5, where the button stays hidden.
    const Case cases[] = {{true, 1, true}, {true, 5, false}, {false, 1, false}, {true, 2, true}};
    for (const Case& c : cases) {
        MailListFields f = GemMails(2);
        f.mails[1].gems = c.reward ? 3 : 0;
        f.mails[0].gems = 0;
        f.mails[0].randomBox = 701;
        // The tab is chosen before the answer and the screen, so both already see it when the
        // button's visibility is decided.
        M().SetMailTab(c.tab);
        DeliverMailList(f);
        const NodeRef screen = OpenMailScreen();
        const NodeRef button = screen->FindNode("btn_receive_all", true);
        EXPECT_EQ(!Hidden(button), c.shown) << c.reward << " tab " << c.tab;
        Game::Action::CloseUIFile(screen);
    }
    // The last case left tab 2 and a mail with gems behind, so this screen opens with the button
    // shown. The state is still read rather than assumed, as the check is that it doesn't change.
    const NodeRef screen = OpenMailScreen();
    const NodeRef button = screen->FindNode("btn_receive_all", true);
    auto* view = dynamic_cast<Game::UIButton*>(button->GetView().Get());
    ASSERT_NE(view, nullptr);
    const bool shown = !Hidden(button);
    // Disabling comes first, so that enabling afterwards has to undo both the press effect and the
    // disabled flag.
    for (bool enabled : {false, true}) {
        M().SetPostReceiveAllEnabled(enabled);
        EXPECT_EQ(view->GetPressEffect(), enabled);
        EXPECT_EQ(Flag(button, Game::UINode::kFlagDisabled), !enabled);
        EXPECT_EQ(!Hidden(button), shown) << "visibility is not touched";
    }
}

TEST_F(MailListTest, ClosingSendsOneEmptyRequestAndRefreshesTheOpenViews) {
    DeliverMailList(GemMails(2));
    const NodeRef other = OpenMailScreen();
    const NodeRef screen = OpenMailScreen();
    Game::UIPostScrollView* remaining = PostList(other);
    ASSERT_NE(remaining, nullptr);
    // The box changes without a refresh: only the close's refresh shows it on the other list.
    Box().Clear();
    // Drops whatever was sent so far, so that the count below covers the close alone.
    TakeRequests();
    Game::Action::CloseUIFile(screen);
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(I16At(sent[0], 2), 2503);
    EXPECT_EQ(SizeOf(sent[0]), 6);
    EXPECT_EQ(remaining->GetRowCount(), 0);
}

TEST_F(MailListTest, RowsShowSenderAmountAndTimeLeftAndAnExpiredMailHasNoRow) {
    struct Case {
        const char* sender;
        int32_t seconds;
        const char* name;
        const char* date;
    };
    // The dates fit a minute being added first: 0 reads 1m, 119 becomes 179 and reads 2m, 3540
    // becomes a full hour, 1h0m. 82740 reaches 23 hours and already reads 1d, and 86486340 reaches
    // 1001 days and reads "forever". A mail with 0 seconds left still has a row; at -1 it has
    // none.
    const Case cases[] = {
        {"@event", 0, "Event Team", "1m"}, {"@", 3540, "Nobody", "1h0m"}, {"c", 82740, "c", "1d"},
        {"d", 86340, "d", "1d"},           {"e", 90000, "e", "1d1h"},     {"f", -1, "", ""},
        {"g", 86486340, "g", "forever"},   {"h", 119, "h", "2m"},
    };
    MailListFields f{.total = 8};
    uint64_t id = 1;
    for (const Case& c : cases) {
        f.mails.push_back({.id = id++, .sender = c.sender, .gems = 100, .seconds = c.seconds});
    }
    DeliverMailList(f);
    const NodeRef screen = OpenMailScreen();
    Game::UIPostScrollView* list = PostList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Box().GetMailCount(), 8) << "the expired mail stays in the box";
    ASSERT_EQ(list->GetRowCount(), 7);
    for (const Case& c : cases) {
        const NodeRef row = RowOf(*list, c.name);
        if (c.seconds < 0) {
            continue;
        }
        EXPECT_EQ(RowText(row, "num_date"), c.date) << c.sender;
        EXPECT_EQ(RowText(row, "reward_num"), "x 100") << c.sender;
    }
    // Rows follow the mailbox, the expired mail left out, and each keeps its mail's index.
    for (int i = 0; i < list->GetRowCount(); ++i) {
        // Row numbers and mailbox indices part ways once a mail is left out: with an expired mail
        // at index 0, row 0 would hold index 1. Strictly rising indices show that order is kept
        // and no mail appears twice.
        const int index = list->rowMailIndices[static_cast<size_t>(i)];
        const GPMail* mail = Box().GetMail(index);
        ASSERT_NE(mail, nullptr);
        EXPECT_GE(Game::UIPostScrollView::SecondsLeft(*mail, kNow), 0);
        if (i > 0) {
            EXPECT_GT(index, list->rowMailIndices[static_cast<size_t>(i - 1)]);
        }
    }
}

TEST_F(MailListTest, TheScreenShowsGaugesTabMarksCountsPagesAndSizesTheThumb) {
    MailListFields f = GemMails(10, 77);
    // Flags count from 0 and tabs from 1, so the set flags at 1 and 4 mark tabs 2 and 5.
    f.tabFlags = {0, 1, 0, 0, 1};
    f.serverCount = 51;
    DeliverMailList(f);
    const NodeRef screen = OpenMailScreen();
    Game::UIPostScrollView* list = PostList(screen);
    ASSERT_NE(list, nullptr);
    auto* sub = ViewAt<Game::UIBarGauge>(screen, "enchant_gauge_sub");
    auto* main = ViewAt<Game::UIBarGauge>(screen, "enchant_gauge_main");
    ASSERT_TRUE(sub != nullptr && main != nullptr);
    // The sub gauge jumps to its value at once, while the main gauge starts at 0 and moves towards
    // its target in Update.
    EXPECT_EQ(sub->GetValue(), 1.0f);
    EXPECT_EQ(main->GetValue(), 0.0f);
    EXPECT_EQ(main->GetTargetValue(), 1.0f);
    main->Update(1.0, 0);
    EXPECT_FLOAT_EQ(main->GetValue(), 0.5f) << "half a bar per second";
    std::vector<std::string> marks;
    for (int tab = 1; tab <= 5; ++tab) {
        const std::string name = "new_tab_mail_0" + std::to_string(tab);
        if (!Hidden(screen->FindNode(name, true))) {
            marks.push_back(name);
        }
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"new_tab_mail_02", "new_tab_mail_05"}));
    // The count is the announced total, not the ten mails that were sent.
    EXPECT_EQ(TextOf(screen->FindNode("mail_count", true)), "[#ffcc00]77");
    EXPECT_EQ(TextOf(screen->FindNode("mail_max_count", true)), "[#ffcc00]full");
    // The thumb is the track divided by the number of rows, but at least 0.4: ten rows give 4 / 10
    // = 0.4, twenty would give 0.2, and a single row fills all 4.
    EXPECT_NEAR(list->scrollThumbNode->GetRect().height, 0.4f, 1e-6f) << "ten rows on a track of 4";

    struct Pages {
        uint32_t total;
        int pageBefore;
        bool shown;
        int page;
        const char* min;
        const char* max;
    };
    // A page holds 50 mails, rounded up: 50 is one page and hides the box, 51 makes two. With 100
    // there are two pages, so page 3 is pulled back to 2; with 150 there are three and page 2
    // stays.
    const Pages pages[] = {{50, 1, false, 1, "", ""},
                           {51, 1, true, 1, "1", "2"},
                           {100, 3, true, 2, "2", "2"},
                           {150, 2, true, 2, "2", "3"}};
    const NodeRef box = screen->FindNode("page_dummy", true);
    for (const Pages& p : pages) {
        M().SetMailPage(p.pageBefore);
        // Emptied first, so that texts left by the case before can't pass for new ones; in the
        // first case they must stay empty because the hidden box isn't filled.
        screen->FindNode("txt_mail_page_min", true)->SetText({});
        screen->FindNode("txt_mail_page_max", true)->SetText({});
        DeliverMailList(GemMails(20, p.total));
        EXPECT_EQ(!Hidden(box), p.shown) << p.total;
        EXPECT_EQ(M().GetMailPage(), p.page) << p.total;
        EXPECT_EQ(TextOf(screen->FindNode("txt_mail_page_min", true)), p.min) << p.total;
        EXPECT_EQ(TextOf(screen->FindNode("txt_mail_page_max", true)), p.max) << p.total;
    }
    EXPECT_NEAR(list->scrollThumbNode->GetRect().height, 0.4f, 1e-6f) << "twenty rows: 0.2 raised to 0.4";
    // The last answer announced 150 mails and the text still turned to "normal", so the total does
    // not decide it; serverCount is back at 0 here.
    EXPECT_EQ(TextOf(screen->FindNode("mail_max_count", true)), "[#ffcc00]normal");
    DeliverMailList(GemMails(1));
    EXPECT_NEAR(list->scrollThumbNode->GetRect().height, 4.0f, 1e-6f);

    // A selection past the new end is clamped to the last row.
    DeliverMailList(GemMails(10));
    list->SelectEntry(7);
    DeliverMailList(GemMails(5));
    EXPECT_EQ(list->GetSelectedIndex(), 4);
}

TEST_F(MailListTest, AnExpiredMailRebuildsTheListOnceAndTheSelectionStillNamesItsMail) {
    MailListFields f = GemMails(4);
    f.mails[0].seconds = 100;
    f.mails[1].seconds = 200;
    f.mails[2].seconds = 300;
    f.mails[3].seconds = 400;
    DeliverMailList(f);
    const NodeRef screen = OpenMailScreen();
    Game::UIPostScrollView* list = PostList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 4);
    // Select the row of the mail of 300 seconds, then let an earlier mail (by box order) expire.
    int row300 = -1;
    for (int i = 0; i < 4; ++i) {
        if (RowText(list->GetRow(i), "txt_user_name") == "m2") {
            row300 = i;
        }
    }
    ASSERT_GE(row300, 0);
    list->SelectEntry(row300);
    const uint64_t selectedId = Box().GetMail(list->GetSelectedEntryNumber() - 1)->GetMailID();
    EXPECT_EQ(selectedId, 3u);

    // Only the mail of 100 seconds runs out; the next one has 50 seconds left. Moving the clock
    // changes no row by itself, the list notices in its own Update.
    SetClock(kNow + 150);
    // Kept to compare by identity: a rebuild makes new row nodes, so a different first row proves
    // that one took place.
    const NodeRef firstRow = list->GetRow(0);
    list->Update(0.01, 0);
    ASSERT_EQ(list->GetRowCount(), 3) << "the expired mail lost its row at the next frame";
    EXPECT_EQ(RowOf(*list, "m0"), NodeRef());
    const NodeRef rebuiltFirst = list->GetRow(0);
    // The clock stands still during these frames, so a list that rebuilt every frame would be
    // caught by its changed first row.
    for (int frame = 0; frame < 5; ++frame) {
        list->Update(0.01, 0);
    }
    EXPECT_EQ(list->GetRow(0), rebuiltFirst) << "no rebuild while no shown mail expires";
    EXPECT_NE(rebuiltFirst, firstRow);
    // The selection names the same mail through its mailbox index, though rows before it moved.
    const GPMail* selected = Box().GetMail(list->GetSelectedEntryNumber() - 1);
    ASSERT_NE(selected, nullptr);
    // The same selection is read in two ways, by row index and by mailbox index, and both must
    // arrive at the same sender.
    EXPECT_EQ(RowText(list->GetRow(list->GetSelectedIndex()), "txt_user_name"),
              std::string(selected->GetSenderName()));

    // Mails leave the box without a refill: the row still names its own mail, then none once it is gone.
    const uint64_t selectedMail = selected->GetMailID();
    // Removes a mail other than the selected one, normally the first, which shifts later indices
    // down: a selected mail at index 2 would move to 1 and its entry number from 3 to 2. An index
    // remembered by the row would now name the wrong mail.
    ASSERT_EQ(Box().RemoveMail(Box().GetMail(0)->GetMailID() == selectedMail ? Box().GetMail(1)->GetMailID()
                                                                             : Box().GetMail(0)->GetMailID()),
              1);
    // Checked first because 0 would make the next line ask for index -1.
    ASSERT_NE(list->GetSelectedEntryNumber(), 0);
    EXPECT_EQ(Box().GetMail(list->GetSelectedEntryNumber() - 1)->GetMailID(), selectedMail);
    ASSERT_EQ(Box().RemoveMail(selectedMail), 1);
    // The row is still on screen, as nothing refilled the list, but its mail is gone, so the entry
    // number must be 0 and not that of a neighbour.
    EXPECT_EQ(list->GetSelectedEntryNumber(), 0);
}

} // namespace

} // namespace MailTests
