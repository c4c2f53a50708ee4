// The view content dispatch: routing by the name's first letter, the fill words, and the names the
// dispatch fills itself (VIP badge, world-map level layout, policy web pages).
#include "Game/manager/GameManager.h"
#include "Game/ui/content/PolicyPages.h"
#include "Game/ui/content/ViewContent.h"
#include "tests/Game/ui/content/ContentFixture.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "engine/ui/UIBarGauge.h"

#include <cmath>

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

// Checks how filling one named view picks the code for that name, and what the fill then leaves on
// the node. The tests open a small tree of named nodes, set game state through User() or M(), call
// Fill for one name and read back text, flags, gauge values or recorded native calls. The
// fixture's SetUp starts the game with its data, so the TEST_F bodies can change state at once.
// The two plain TEST cases use free functions of Game::ViewContent and need no running game. State
// set in a loop carries over to the next case, so the order of cases and the resets between them
// matter.
class DispatchTest : public ContentTests::ContentGame {
protected:
    void SetUp() override {
        ContentGame::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this one has to
        // ask for it before it starts a game on a half-built fixture.
        if (!HasFatalFailure()) {
            StartWithData();
        }
    }
};

// Grade 0 hides the badge and any higher grade tried here shows it. The badge is filled by its own
// name only, yet the text nested in it must read the new grade, hidden or not.
TEST_F(DispatchTest, VipBadgeFollowsTheGrade) {
    NodeRef root =
        Open({.name = "vip",
              .children = {{.name = "vip_grade_img",
                            .type = "ImageView",
                            .children = {{.name = "vip_grade_txt", .type = "Textbox"}}},
                           {.name = "alone", .children = {{.name = "vip_grade_txt", .type = "Textbox"}}}}});
    // Two nodes carry the name vip_grade_txt, so each lookup starts from the parent whose text is
    // meant. Searching from the root could find the wrong one.
    NodeRef alone = NodeOf(root, "alone");
    struct Case {
        uint8_t grade;
        bool badgeShown;
        std::string badgeText;
    };
    // The badge's own text fills itself as it loads, so a hidden badge still reads the grade.
    for (const Case& c : {Case{0, false, "0"}, Case{3, true, "3"}, Case{10, true, "10"}}) {
        User().SetVipGrade(c.grade);
        Fill(root, "vip_grade_img");
        // The grade is a uint8_t, which a stream would print as a character; the int cast makes a
        // failure message show the number.
        EXPECT_EQ(!IsHidden(root, "vip_grade_img"), c.badgeShown) << int(c.grade);
        EXPECT_EQ(TextOf(NodeOf(root, "vip_grade_img"), "vip_grade_txt"), c.badgeText) << int(c.grade);
        // The same text name outside a badge is filled directly, which shows that it does not
        // depend on the badge around it.
        Fill(alone, "vip_grade_txt");
        EXPECT_EQ(TextOf(alone, "vip_grade_txt"), std::to_string(c.grade));
    }
}

// Zones 1 to 4 each include a layout of their own, while 0 and 5, just outside that range, must
// leave the holder without a child.
TEST_F(DispatchTest, WorldMapLevelIncludesItsLayout) {
    for (int level = 1; level <= 4; ++level) {
        const std::string file = "ui/worldmap_" + std::to_string(level) + ".vyu";
        WriteViewTree(file, {.name = "level_root_" + std::to_string(level)});
        // The layout ids follow the level: level 1 is registered as 66 and level 4 as 69. A
        // different offset here would leave the fill looking up ids that have no file.
        NameLayout(static_cast<uint32_t>(65 + level), file);
    }
    NodeRef root = Open({.name = "map", .children = {{.name = "worldmap_level", .type = "ImageView"}}});
    NodeRef holder = NodeOf(root, "worldmap_level");
    struct Case {
        int level;
        std::string included;
    };
    // Level 4 comes before level 1, so the second case has to change to another layout, and the
    // two levels outside the range run after a layout has been included.
    for (const Case& c : {Case{4, "level_root_4"}, Case{1, "level_root_1"}, Case{0, ""}, Case{5, ""}}) {
        // Drops the file reference of the previous case. Without it, the child included for level
        // 1 could still be there when level 0 expects none.
        holder->SetFileReference({});
        M().SetWorldMapZone(c.level);
        Fill(root, "worldmap_level");
        // A head of 0 stands for an empty child list.
        const bool hasChild = holder->GetChildren().head != 0;
        EXPECT_EQ(hasChild, !c.included.empty()) << c.level;
        if (!c.included.empty()) {
            // The root names differ by level, so finding this name shows that the right file was
            // included and not merely some file.
            EXPECT_TRUE(NodeOf(holder, c.included)) << c.level;
        }
    }
}

// A policy page is queued while its view loads and opened when frames run. A refresh in between
// must not open it a second time, closing the file first must cancel it, and a view that is no
// WebView must not open one.
TEST_F(DispatchTest, PolicyPageOpensOnceOnTheFrameAfterTheLoad) {
    struct Case {
        const char* name;
        const char* type;
        bool refresh;
        bool closeFirst;
        int opened;
    };
    const Case cases[] = {
        {"web_terms_of_use_1", "WebView", false, false, 1},
        {"web_terms_of_use_2", "WebView", false, false, 1},
        {"web_terms_of_use_1", "WebView", true, false, 1},
        {"web_terms_of_use_1", "WebView", false, true, 0},
        {"web_terms_of_use_1", "ImageView", false, false, 0},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases, so calls kept from the previous one would be
        // counted again below.
        TestSupport::Bridge().webViews.clear();
        // The web view asks for its content as it loads.
        NodeRef root = Open({.name = "terms", .children = {{.name = c.name, .type = c.type}}});
        // An image view gets its fill by hand here. The expected count of 0 then comes from the
        // kind of view and not from a fill that never ran.
        if (std::string(c.type) == "ImageView") {
            Fill(root, c.name, true);
        }
        EXPECT_TRUE(TestSupport::Bridge().webViews.empty()) << "nothing before the queue runs";
        // Two kinds of refresh run while the page is still waiting, one for the single row and one
        // for the views as a whole; the count must stay at 1.
        if (c.refresh) {
            Fill(root, c.name, false);
            M().UpdateUIViewContents(false);
        }
        // The file goes away between the queuing and the frames, so the waiting entry meets a view
        // that is closed and must open nothing.
        if (c.closeFirst) {
            Game::Action::CloseUIFile(root);
        }
        // The page is due on the first frame. The second gives a repeated opening the chance to
        // show up in the count.
        RunFrames(2);
        int opened = 0;
        for (const auto& call : TestSupport::Bridge().webViews) {
            if (call.open) {
                ++opened;
                EXPECT_EQ(call.name, c.name);
                // Index 17 is the last character of names such as web_terms_of_use_1, so '1' - '0'
                // gives page 1. A renamed row of another length needs another index.
                EXPECT_EQ(call.url, Game::ViewContent::PolicyPageAddress(c.name[17] - '0'));
            }
        }
        EXPECT_EQ(opened, c.opened) << c.name << " " << c.type << " refresh " << c.refresh << " closed "
                                    << c.closeFirst;
        // Closes the tree unless the case has done so already, so that the next case does not run
        // its frames with this one still open.
        if (!c.closeFirst) {
            Game::Action::CloseUIFile(root);
        }
    }
}

// An address is taken only for page 1 or 2, with the https scheme and something after it. A
// refused one leaves the page's default in force, and page 3, which has no default, reads as
// empty.
TEST(PolicyPagesTest, OnlyHttpsAddressesAreTaken) {
    struct Case {
        int page;
        const char* address;
        bool taken;
    };
    const Case cases[] = {
        {1, "https://pages.example/terms", true}, {2, "https://pages.example/privacy", true},
        {1, "http://pages.example/terms", false}, {1, "https://", false},
        {3, "https://pages.example/x", false},    {2, "file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        // Addresses outlive a case. Without the reset, the refused http address for page 1 would
        // read back the address taken by the first case instead of the default.
        Game::ViewContent::ResetPolicyPageAddresses();
        EXPECT_EQ(Game::ViewContent::SetPolicyPageAddress(c.page, c.address), c.taken) << c.address;
        const std::string expected = c.taken       ? c.address
                                     : c.page == 1 ? Game::ViewContent::kDefaultPolicyPage1
                                     : c.page == 2 ? Game::ViewContent::kDefaultPolicyPage2
                                                   : "";
        EXPECT_EQ(Game::ViewContent::PolicyPageAddress(c.page), expected) << c.address;
    }
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the default begins with https.
    EXPECT_EQ(std::string(Game::ViewContent::kDefaultPolicyPage1).rfind("https://", 0), 0u);
    EXPECT_EQ(std::string(Game::ViewContent::kDefaultPolicyPage2).rfind("https://", 0), 0u);
}

// Names of letters without fills, or outside 'a'..'w', change nothing; the same node named as a key row
// is filled.
TEST_F(DispatchTest, OnlyLettersWithFillsAreFilled) {
    // With no stamina the key row hides itself. That gives the fill a visible effect whose absence
    // can be checked for the other names.
    User().SetStamina(0);
    // The letters j, o and u lie inside 'a'..'w' but have no fills; the capital K, x, z, the digit
    // and the underscore lie outside it.
    const char* const unfilled[] = {"Key_01",  "jkey_01", "okey_01", "ukey_01",
                                    "xkey_01", "zkey_01", "9key_01", "_key_01"};
    for (const char* name : unfilled) {
        NodeRef root = Open({.name = "keys", .children = {{.name = name, .type = "ImageView"}}});
        NodeRef node = NodeOf(root, name);
        // A marker text, so that a fill which writes text is noticed as well as one which hides
        // the node.
        node->SetText(Game::ViewContent::Bytes("kept"));
        Fill(root, name);
        EXPECT_FALSE(IsHidden(root, name)) << name;
        EXPECT_EQ(TextOf(root, name), "kept") << name;
    }
    // The counterpart to the loop: under the name key_01 the same kind of node is hidden, so the
    // rows above stayed visible because of their names and not because of the stamina.
    NodeRef root = Open({.name = "keys", .children = {{.name = "key_01", .type = "ImageView"}}});
    Fill(root, "key_01");
    EXPECT_TRUE(IsHidden(root, "key_01"));
}

// Every member of the 'i' chain runs for every 'i' name: names of the first, third and fourth members act.
TEST_F(DispatchTest, EveryChainMemberRuns) {
    User().SetLevel(20);
    User().SetVipGrade(10);
    // The index counts from 0, so deck 1 belongs to img_deckgroup_02, the button expected to be
    // checked below.
    User().SetCurrentDeckIndex(1);
    NodeRef root =
        Open({.name = "tabs",
              .children = {{.name = "group",
                            .children = {{.name = "img_deckgroup_01", .type = "RadioButton", .hidden = true},
                                         {.name = "img_deckgroup_02", .type = "RadioButton"}}},
                           {.name = "img_vip_grade_gauge_over", .type = "ImageView", .hidden = true},
                           {.name = "item_type_align", .type = "ImageView"}}});
    Fill(root, "img_deckgroup_01");
    Fill(root, "img_deckgroup_02");
    Fill(root, "img_vip_grade_gauge_over");
    // This node and the gauge image were opened hidden, so being visible now can only come from
    // their fills.
    EXPECT_FALSE(IsHidden(root, "img_deckgroup_01"));
    EXPECT_TRUE(NodeOf(root, "img_deckgroup_02")->HasFlag(Game::UINode::kFlagChecked));
    EXPECT_FALSE(NodeOf(root, "img_deckgroup_01")->HasFlag(Game::UINode::kFlagChecked));
    EXPECT_FALSE(IsHidden(root, "img_vip_grade_gauge_over"));
}

// The calls with an empty or expired view pass if they return without a crash; there is nothing
// else to compare.
TEST_F(DispatchTest, AViewGoneOrWithoutNodeIsIgnored) {
    Handler().OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<Game::UIView>(), true);
    Engine::WeakPointerTo<Game::UIView> gone;
    {
        NodeRef root = Open({.name = "gone", .children = {{.name = "vip_grade_img", .type = "ImageView"}}});
        // Only a weak pointer leaves the block. The root reference ends with the block, so the
        // test itself does not keep the closed tree in use.
        gone = NodeOf(root, "vip_grade_img")->GetView()->GetWeakPointer();
        Game::Action::CloseUIFile(root);
    }
    RunFrames(1);
    Handler().OnUIViewContentUpdateNeeded(gone, true);
    // A node without a name.
    NodeRef root = Open({.name = "holder", .children = {{.name = "", .type = "ImageView"}}});
    // A lookup by name cannot find a node with an empty name, so it is taken from the child list
    // by its position.
    Game::UINode::ChildList& children = NodeOf(root, "holder")->GetChildren();
    // Head 0 would mean no child, and the item fetched next would not exist.
    ASSERT_NE(children.head, 0);
    NodeRef nameless = children.Item(children.head);
    ASSERT_TRUE(nameless->GetView());
    Handler().OnUIViewContentUpdateNeeded(nameless->GetView()->GetWeakPointer(), true);
    EXPECT_TRUE(nameless->GetName().empty());
}

// The minus sign does not count as a digit when groups of three are formed: -100 stays without a
// comma and -1234567 becomes -1,234,567.
TEST(FillWordsTest, NumbersWithSeparators) {
    struct Case {
        long long value;
        const char* text;
    };
    for (const Case& c : {Case{-1234567, "-1,234,567"}, Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
                          Case{9999999, "9,999,999"}, Case{-100, "-100"}}) {
        EXPECT_EQ(Game::ViewContent::SeparatedNumber(c.value), c.text);
    }
}

TEST_F(DispatchTest, HideAndShowSetOnlyTheHiddenBit) {
    NodeRef root = Open({.name = "words", .children = {{.name = "n", .type = "ImageView"}}});
    NodeRef node = NodeOf(root, "n");
    // The whole flag word is kept and compared, so a change to any other bit fails as well.
    const uint32_t before = node->GetFlags();
    Game::ViewContent::Hide(node);
    EXPECT_EQ(node->GetFlags(), before | Game::UINode::kFlagHidden);
    Game::ViewContent::Show(node);
    EXPECT_EQ(node->GetFlags(), before & ~Game::UINode::kFlagHidden);
}

// The ratio is held within 0 and 1: 150 of 100 gives 1.0 and -5 of 10 gives 0.0. A limit of 0
// gives 0.0 instead of an infinite value, and because that case follows 0.5, a skipped write would
// be noticed.
TEST_F(DispatchTest, GaugesTakeOnlyFiniteFractions) {
    NodeRef root = Open({.name = "g", .children = {{.name = "bar", .type = "BarGauge"}}});
    NodeRef bar = NodeOf(root, "bar");
    // The cast gives null when the node was built with another kind of view, and the assertion
    // then stops before the gauge is used.
    auto* gauge = dynamic_cast<Game::UIBarGauge*>(bar->GetView().Get());
    ASSERT_NE(gauge, nullptr);
    struct Case {
        double current;
        double limit;
        float shown;
    };
    for (const Case& c : {Case{150, 100, 1.0f}, Case{50, 100, 0.5f}, Case{5, 0, 0.0f}, Case{-5, 10, 0.0f}}) {
        Game::ViewContent::SetRatioGauge(bar, c.current, c.limit);
        EXPECT_FLOAT_EQ(gauge->GetValue(), c.shown) << c.current << "/" << c.limit;
    }
    // NaN fails every ordered comparison, so a plain clamp to 0 and 1 can let it through; it needs
    // handling of its own.
    Game::ViewContent::SetGauge(bar, std::nan(""));
    EXPECT_FLOAT_EQ(gauge->GetValue(), 0.0f);
}

} // namespace
