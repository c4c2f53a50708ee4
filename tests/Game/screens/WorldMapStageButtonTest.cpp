// The world map's stage buttons on a started game: the stage they stand for on each level, the zone
// filter fed by the strip's deferred refresh, clear flags, labels, the focus on the stage to play next,
// stars, and the sub-groups of five stages under the level-3 icons.
#include "tests/Game/screens/WorldMapGame.h"

namespace WorldMapTests {
namespace {

using Game::UINode;

// Each test calls StartMap first, then OpenButtons, and drives the buttons in two ways: SelectIcon
// goes through the strip and waits for its deferred refresh, while Refresh updates the open views
// at once. What the buttons show depends on three inputs: the level set on the manager, the icon
// selected in the strip, and the clear and star arrays. The helpers read the result back as node
// flags and texts under m_map.
class WorldMapStageButtonTest : public WorldMapGame {
protected:
    void SetUp() override {
        WorldMapGame::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the master data is written.
        if (HasFatalFailure()) {
            return;
        }
        std::vector<int> chain;
        // Sequences run 1 to 10 for 1101-1110, 11 to 20 for 2101-2110, 21 to 30 for 3801-3810, and
        // 4101 is the 31st. ClearStages counts along this order, so ClearStages(22) makes the 23rd
        // stage, 3803, the latest. Inserting a stage shifts every count used in the tests.
        for (int level : {1100, 2100, 3800}) {
            for (int s = 1; s <= 10; ++s) {
                chain.push_back(level + s);
            }
        }
        chain.push_back(4101);
        AddStageChain(chain);
        // The strip includes this layout by file name, so it must be written before OpenButtons
        // opens the map.
        WriteIcons({1, 2, 3800, 3801});
    }
    NodeRef OpenButtons(bool withStrip = true) {
        // The action text is the stage number without its level: "807" becomes stage 3807 on level
        // 3. The node name is only the tests' handle.
        m_map = OpenMap(withStrip,
                        {StageButton("b101", "101"), StageButton("b102", "102"), StageButton("b103", "103"),
                         StageButton("b105", "105"), StageButton("b807", "807")});
        return m_map;
    }
    // Selects the icon and lets the strip's deferred refresh reach the buttons.
    void SelectIcon(int icon) {
        Game::UIZoneSelectScrollView* strip = StripOf(m_map);
        ASSERT_NE(strip, nullptr);
        // ItemOfIcon gives 0 for an icon that is not in the strip, so only the icons written in
        // SetUp make sense here. The three frames cover the 0.2 s delay; one frame does not, as
        // the first test shows.
        strip->MoveToZone(ItemOfIcon(*strip, icon), true);
        RunFrames(3);
    }
    void Refresh() { Game::Action::UpdateUIViewContents(false); }
    Game::UIWorldMapStageButton* Button(const std::string& name) {
        return ViewAt<Game::UIWorldMapStageButton>(m_map, name);
    }
    NodeRef Child(const std::string& button, const std::string& name) {
        // The button must exist, because its node is dereferenced at once. A missing child comes
        // back as an empty reference.
        return m_map->FindNode(button, true)->FindNode(name, true);
    }
    bool Shown(const std::string& button, const std::string& child = "") {
        // A missing node counts as not shown, so a misspelt child name passes an expectation that
        // it is hidden. For a child only its own flag is read: it can count as shown under a
        // hidden button.
        const NodeRef node = child.empty() ? m_map->FindNode(button, true) : Child(button, child);
        return node && !node->HasFlag(UINode::kFlagHidden);
    }
    std::vector<std::string> ShownOf(const std::string& button, const std::vector<std::string>& names) {
        std::vector<std::string> shown;
        // The result keeps the order of the names passed in, so expected lists must use that order
        // too.
        for (const std::string& name : names) {
            if (Shown(button, name)) {
                shown.push_back(name);
            }
        }
        return shown;
    }
    // Takes the whole flag word of each direct child in list order, so comparing two snapshots
    // catches a change to any flag. Grandchildren and texts are not covered.
    std::vector<uint32_t> ChildFlags(const std::string& button) {
        std::vector<uint32_t> flags;
        const NodeRef node = m_map->FindNode(button, true);
        const auto& children = node->GetChildren();
        for (int i = children.head; i != 0; i = children.Next(i)) {
            flags.push_back(children.Item(i)->GetFlags());
        }
        return flags;
    }

    NodeRef m_map;
};

TEST_F(WorldMapStageButtonTest, AButtonStandsForItsStageOnTheLevelAndShowsOnlyInTheSelectedZone) {
    StartMap();
    OpenButtons();
    Game::UIWorldMapStageButton* button = Button("b101");
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetTypeName(), "UIWorldMapStageButton");
    // Level 1 and number 101 give 1 * 1000 + 101 = 1101, and the zone is 101 / 100 = 1.
    EXPECT_EQ(button->stageId, 1101);
    EXPECT_EQ(button->zone, 1);
    EXPECT_FALSE(Shown("b101")) << "nothing selected yet";

    // The selection reaches the buttons only through the strip's refresh 0.2 s later.
    Game::UIZoneSelectScrollView* strip = StripOf(m_map);
    strip->MoveToZone(ItemOfIcon(*strip, 1), true);
    // One frame is shorter than the 0.2 s delay, so the button must still be hidden although the
    // strip has already selected icon 1.
    RunFrames(1);
    EXPECT_FALSE(Shown("b101"));
    RunFrames(2);
    EXPECT_TRUE(Shown("b101"));
    const NodeRef node = m_map->FindNode("b101", true);
    EXPECT_FALSE(node->HasFlag(UINode::kFlagDisabled));
    // A shown button need not take input. Here it is not disabled but input is off, and stage_num
    // stands in for the nodes below it.
    EXPECT_TRUE(node->HasFlag(UINode::kFlagInputDisabled));
    EXPECT_TRUE(Child("b101", "stage_num")->HasFlag(UINode::kFlagInputDisabled)) << "the whole subtree";
    EXPECT_FALSE(Shown("b807")) << "zone 8";

    struct LevelCase {
        int level;
        int stageId;
        std::vector<std::string> overlays;
    };
    // The level changes the stage and the overlays but never the zone. Stage 3101 is not in the
    // chain, yet the button still takes that id and shows.
    const LevelCase levels[] = {{1, 1101, {}},
                                {2, 2101, {"img_level_normal"}},
                                {3, 3101, {"img_level_normal", "img_level_hard"}},
                                {4, 4101, {"img_level_normal", "img_level_hard"}}};
    for (const LevelCase& c : levels) {
        // Despite its name, this setter receives the level here; the zone comes from the icon
        // selected in the strip.
        M().SetWorldMapZone(c.level);
        Refresh();
        EXPECT_EQ(button->stageId, c.stageId);
        EXPECT_EQ(button->zone, 1);
        EXPECT_TRUE(Shown("b101")) << c.level;
        EXPECT_EQ(ShownOf("b101", {"img_level_normal", "img_level_hard"}), c.overlays) << c.level;
    }

    // Another zone: hidden, its children as they were.
    M().SetWorldMapZone(1);
    Refresh();
    // Taken while the button is shown on level 1, so any child the hiding refresh touched would
    // differ afterwards.
    const std::vector<uint32_t> before = ChildFlags("b101");
    SelectIcon(2);
    EXPECT_FALSE(Shown("b101"));
    EXPECT_EQ(ChildFlags("b101"), before);

    // The copy comes back as the base view type, so the cast also proves that the concrete type
    // survives. It is made before Reset, which clears both ids to 0.
    const Engine::PointerTo<Game::UIView> copy = button->CopyRaw();
    const auto* copied = dynamic_cast<const Game::UIWorldMapStageButton*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->stageId, 1101);
    EXPECT_EQ(copied->zone, 1);
    button->Reset();
    EXPECT_EQ(button->stageId, 0);
    EXPECT_EQ(button->zone, 0);
}

// With no strip there is no selected zone to match, so no button shows, but the stage id still
// follows the level.
TEST_F(WorldMapStageButtonTest, WithoutAStripEveryButtonIsHiddenAndItsChildrenUntouched) {
    StartMap();
    OpenButtons(false);
    // Taken after the map is open, so the comparison covers the later refresh and not the loading.
    const std::vector<uint32_t> before = ChildFlags("b807");
    for (const char* name : {"b101", "b105", "b807"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
    M().SetWorldMapZone(3);
    Refresh();
    EXPECT_FALSE(Shown("b807"));
    EXPECT_EQ(Button("b807")->stageId, 3807);
    EXPECT_EQ(ChildFlags("b807"), before);
}

TEST_F(WorldMapStageButtonTest, AnOpenStageShowsTheClearFlagAndLabelOfItsLevel) {
    StartMap();
    OpenButtons();
    const std::vector<std::string> flags = {"flag", "flag_2", "flag_3"};
    struct Case {
        int level;
        int stage;
        uint8_t clears;
        std::vector<std::string> shown;
        std::vector<std::string> labels;
    };
    // The order matters, since labels persist between cases. stage_num already holds L1101 in the
    // level 2 case because SelectIcon refreshed on level 1 before the loop, and stage_num_2 keeps
    // L2101 once the first case has written it. Level 3 is never visited, so stage_num_3 keeps its
    // initial "-".
    const Case cases[] = {
        {2, 2101, 3, {"flag_2"}, {"L1101", "L2101", "-"}},
        {1, 1101, 0, {}, {"L1101", "L2101", "-"}},
        {1, 1101, 1, {"flag"}, {"L1101", "L2101", "-"}},
    };
    // Ten clears open the 11th stage, 2101, which the first case needs. This comes before
    // SelectIcon so that its refresh already sees the progress.
    ClearStages(10);
    SelectIcon(1);
    for (const Case& c : cases) {
        SetClearCount(c.stage, c.clears);
        M().SetWorldMapZone(c.level);
        Refresh();
        EXPECT_EQ(ShownOf("b101", flags), c.shown) << c.stage;
        EXPECT_EQ(TextOf(Child("b101", "stage_num")), c.labels[0]) << c.stage;
        EXPECT_EQ(TextOf(Child("b101", "stage_num_2")), c.labels[1]) << c.stage;
        EXPECT_EQ(TextOf(Child("b101", "stage_num_3")), c.labels[2]) << c.stage;
    }
    // Level 4, its stage open: flags and labels as they were.
    ClearStages(30);
    // After 30 clears the 31st stage, 4101, is open. The flag and label expected below are
    // leftovers of the last level 1 case, which a level 4 refresh must not touch.
    M().SetWorldMapZone(4);
    Refresh();
    EXPECT_EQ(ShownOf("b101", flags), std::vector<std::string>{"flag"});
    EXPECT_EQ(TextOf(Child("b101", "stage_num")), "L1101");
}

TEST_F(WorldMapStageButtonTest, TheFocusMarksTheStageToPlayNextAndTheNextLockedBoss) {
    StartMap();
    OpenButtons();
    SelectIcon(1);
    const uint32_t blocked =
        UINode::kFlagInputDisabled | UINode::kFlagActionSuppressed | UINode::kFlagDisabled;
    struct Case {
        int cleared;                    // stages of the chain cleared
        std::vector<std::string> focus; // buttons whose focus shows
        bool spotOn105;
    };
    // With 2 cleared the latest is 1103, so b103 has the focus and the next boss, 1105, is marked
    // with its spot. With 4 cleared the latest is 1105 itself: it has the focus as the stage to
    // play, and no spot.
    const Case cases[] = {
        // Latest 1102 while 1102 is still locked: the first stage is the one to play.
        {0, {"b101", "b105"}, true},
        {2, {"b103", "b105"}, true},
        {4, {"b105"}, false},
    };
    for (const Case& c : cases) {
        ClearStages(c.cleared);
        // Hidden again before each refresh, so a spot seen below was shown by this refresh and not
        // left over from the case before.
        Child("b105", "btn_spot")->SetFlag(UINode::kFlagHidden, true);
        Refresh();
        std::vector<std::string> focus;
        for (const char* name : {"b101", "b102", "b103", "b105"}) {
            if (Shown(name, "play_focus_ef")) {
                focus.push_back(name);
            }
        }
        EXPECT_EQ(focus, c.focus) << c.cleared;
        EXPECT_EQ(Shown("b105", "btn_spot"), c.spotOn105) << c.cleared;
        EXPECT_TRUE(Shown("b105")) << "a locked stage still shows";
    }
    // Latest 1103: the open stage 1102 is not focused and its effect is blocked.
    ClearStages(2);
    Refresh();
    // Comparing the masked value with the mask demands all three flags; a plain non-zero test
    // would accept any one of them.
    EXPECT_EQ(Child("b102", "play_focus_ef")->GetFlags() & blocked, blocked);
    // The spot is visible after two clears, but it must neither take input nor run its action
    // while the boss is locked.
    const NodeRef spot = Child("b105", "btn_spot");
    EXPECT_TRUE(spot->HasFlag(UINode::kFlagInputDisabled));
    EXPECT_TRUE(spot->HasFlag(UINode::kFlagActionSuppressed));
    EXPECT_EQ(ShownOf("b105", {"flag", "flag_2", "flag_3"}), std::vector<std::string>{}) << "locked: no flag";
}

TEST_F(WorldMapStageButtonTest, StarsShowOneImageAndTheBossStarFollowsThem) {
    StartMap();
    OpenButtons();
    SelectIcon(1);
    const std::vector<std::string> images = {"spot_star_1", "spot_star_2", "spot_star_3", "img_boss_star_on",
                                             "img_boss_star_off"};
    struct Case {
        uint8_t stars; // 0 reads as none (-1)
        std::vector<std::string> shown;
    };
    // Each case starts from the images the case before left on, so every refresh must also hide
    // the old one. Zero comes last to prove that both the star image and the lit boss star go away
    // again.
    const Case cases[] = {{2, {"spot_star_2", "img_boss_star_on"}},
                          {1, {"spot_star_1", "img_boss_star_on"}},
                          {3, {"spot_star_3", "img_boss_star_on"}},
                          {0, {"img_boss_star_off"}}};
    for (const Case& c : cases) {
        SetStars(1101, c.stars);
        Refresh();
        EXPECT_EQ(ShownOf("b101", images), c.shown) << int{c.stars};
    }
}

TEST_F(WorldMapStageButtonTest, ALevelThreeSubGroupShowsTheIconsBlockUpToTheLatestStagesBlock) {
    StartMap();
    OpenButtons();
    M().SetWorldMapZone(3);
    struct Case {
        int icon;
        int cleared; // 22: latest 3803; 27: latest 3808
        bool shown;
    };
    // Stage 3807 lies in the block 3806-3810, which belongs to icon 3801. With latest 3803 the
    // shown blocks end at 3805, so it stays hidden; with latest 3808 they end at 3810 and it
    // shows. Icon 3800 covers 3801-3805, so it never shows this button.
    const Case cases[] = {{3801, 22, false}, {3801, 27, true}, {3800, 27, false}, {3800, 22, false}};
    for (const Case& c : cases) {
        // Progress is set before the selection, so the strip's deferred refresh and the explicit
        // one both work from the same latest stage.
        ClearStages(c.cleared);
        SelectIcon(c.icon);
        Refresh();
        EXPECT_EQ(Button("b807")->stageId, 3807);
        EXPECT_EQ(Shown("b807"), c.shown) << c.icon << "/" << c.cleared;
    }
}

} // namespace
} // namespace WorldMapTests
