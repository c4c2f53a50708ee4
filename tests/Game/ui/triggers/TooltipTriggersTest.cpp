// The tooltip triggers of hero cards, friend hero cards, portraits, battle skill buttons, the player-skill
// and guild-skill screens, help icons and the siege battle, on real tooltip views in a started game.
#include "Game/data/records/GCDeck.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "engine/ui/UITooltip.h"
#include "tests/Game/ui/triggers/DetailFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using DetailTests::NodeRef;
using DetailTests::TooltipNode;
using DetailTests::ViewNode;

// The template ids double as test input: the portrait test passes 1001 as plain text and as 0x3E9,
// so changing this value means changing those strings too.
constexpr uint32_t kKnight = 1001;
constexpr uint32_t kMage = 1002;
constexpr uint32_t kGradeSixHero = 1003;
// Every test opens its screen under this one id. StartTooltips binds the id to ui/card.vyu, and
// OpenCard fills that file with the test's own tree.
constexpr uint32_t kCardUIId = 660;

// A test first calls StartTooltips, which sets up the data and starts the game, then OpenCard with
// the screen it needs, and then Tap on single nodes. The tooltips are judged by their hidden flag,
// their row texts and, in two tests, their rectangle.
class TooltipTriggersTest : public DetailTests::DetailGame {
protected:
    // Adds one hero record to master table 5; the first number in each call places the field in
    // the record. The passive skill sits at 257, before the active ones at 269 and 273, although
    // it comes last in the parameter list. A skill id of 0 means the hero lacks that skill.
    void AddHeroTemplate(uint32_t id, int16_t job, uint8_t grade, uint32_t active1, uint32_t active2,
                         uint32_t passive1) {
        m_master.Add(5)
            .U32(0, id)
            .Text(8, "Hero")
            .I16(168, job)
            .U8(170, grade)
            .U32(257, passive1)
            .U32(269, active1)
            .U32(273, active2);
    }
    void AddNamedItem(uint32_t id, const std::string& name) { AddItem({.id = id, .name = name, .type = 1}); }

    void StartTooltips() {
        // The three heroes differ on purpose. The knight has all three skills, the mage only a
        // first active one, and the third has none but is the only hero of grade 6, which the item
        // slot checks need.
        AddHeroTemplate(kKnight, 1, 5, 301, 302, 303);
        AddHeroTemplate(kMage, 6, 5, 304, 0, 0);
        AddHeroTemplate(kGradeSixHero, 0, 6, 0, 0, 0);
        AddSkill(301, 1, "First active.");
        AddSkill(302, 2, "Second active.");
        AddSkill(303, 3, "First passive.");
        AddSkill(304, 4, "Mage strike.");
        // The three player skills are reached through the number in a holder's name, not through
        // their id: holder 12 leads to 750, 13 to 882 and 01 to 739.
        AddSkill(750, 5, "Skill twelve.");
        AddSkill(882, 6, "Skill thirteen.");
        AddSkill(739, 7, "Skill one.");
        // The guild skill is found by the two bytes 3 and 44, which the guild cases supply as the
        // two lines of a node's action text.
        m_master.Add(28).U8(9, 3).U8(10, 44).Text(12, "Guild defence.");
        // The last digit of each item id is the slot that wears it in the item test, so a wrong
        // slot shows up as a wrong name.
        for (const auto& [id, name] : std::vector<std::pair<uint32_t, std::string>>{
                 {5001, "W1"}, {5002, "AR1"}, {5003, "ACC"}, {5004, "W2"}, {5005, "AR2"}, {5006, "GEM"}}) {
            AddNamedItem(id, name);
        }
        // Only one job text is written. The job test relies on that: jobs 6 and 0 are expected to
        // show "Unknown." instead.
        WriteTexts("ux/ui_text.txt", {{"job_tooltip_melee", "Melee."},
                                      {"hero_upgrade_not_grade_6", "Grade six first."},
                                      {"hero_upgrade_not_upgrade", "Upgrade first."},
                                      {"hero_upgrade_not_transcendence", "Transcend first."}});
        WriteTexts("ux/tooltip_text.txt", {{"help_gold", "Gold buys things."}});
        // Master records and text files are complete before the game starts on them; the layouts
        // are named afterwards, on the started game.
        StartWithData();
        NameLayout(10011, "ux/tooltip_text.txt");
        NameLayout(468, "ui/tooltip_row_a.vyu");
        NameLayout(469, "ui/tooltip_row_b.vyu");
        // Both row layouts get the same tree. The child name t_text matters, because Rows looks
        // the text up by it.
        for (const char* file : {"ui/tooltip_row_a.vyu", "ui/tooltip_row_b.vyu"}) {
            WriteViewTree(file, {.name = "row",
                                 .children = {{.name = "t_image", .type = "ImageView"},
                                              {.name = "t_text", .type = "Textbox"}}});
        }
        NameLayout(kCardUIId, "ui/card.vyu");
    }

    // The tree must be written before the id is opened, since opening reads the file. A failed
    // open gives an empty reference, so each test asserts the root before using it.
    NodeRef OpenCard(const ViewNode& tree) {
        WriteViewTree("ui/card.vyu", tree);
        return Game::Action::OpenUIFileById(kCardUIId, false);
    }

    // Runs the trigger of a node directly through the UI handler, without a touch event. The text
    // is the trigger's parameter, which only the portrait skills use here. A true result doesn't
    // mean that a tooltip appeared: the tests expect true for taps that show nothing as well.
    static bool Tap(const NodeRef& node, const std::string& text = "") {
        Game::UIHandler& handler = *Game::GameManager::GetInstance().GetUIHandler();
        return handler.OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(node), "",
                                                 Engine::UTF8ToU32String(text));
    }

    // The texts of the tooltip's rows, first to last.
    static std::vector<std::string> Rows(const NodeRef& tooltip) {
        std::vector<std::string> rows;
        // A null node, a view of another type and a tooltip without a row parent all give an empty
        // list rather than a crash, so the comparison in the test reports the problem.
        auto* view = tooltip ? dynamic_cast<Game::UITooltip*>(tooltip->GetView().Get()) : nullptr;
        if (view == nullptr || !view->GetRowParent()) {
            return rows;
        }
        for (NodeRef& row : view->GetRowParent()->GetChildren()) {
            NodeRef text = row ? row->FindNode("t_text", true) : NodeRef();
            // A row without a text node still takes its place in the list, so the number of rows
            // stays right and the marker shows up in the failure message.
            rows.push_back(text ? Utf8(text->GetText()) : std::string("(no text)"));
        }
        return rows;
    }
    // Returns an empty string both when there are no rows and when the first row is empty, so a
    // check against "" accepts either.
    static std::string FirstRow(const NodeRef& tooltip) {
        const std::vector<std::string> rows = Rows(tooltip);
        return rows.empty() ? std::string() : rows.front();
    }
    // The node must not be null; it is used without a check.
    static bool IsHidden(const NodeRef& node) { return node->HasFlag(Game::UINode::kFlagHidden); }

    // The triggers for a player's own card take their hero from the selection in this view, so a
    // test sets it here before tapping. The friend triggers read the friend state instead.
    Game::UIHeroCardVerticalScrollView* HeroList(const NodeRef& root) {
        return ViewAt<Game::UIHeroCardVerticalScrollView>(root, "hero_list");
    }
};

// Builds the card shared by the skill and job tests: the hero list, one plain node per trigger
// name and the tooltip they all write to. The triggers go by node name, so the touch nodes need no
// view type.
ViewNode CardTree() {
    ViewNode card{
        .name = "hero_card",
        .children = {{.name = "hero_list", .type = Game::UIHeroCardVerticalScrollView::kLayoutTypeName}}};
    for (const char* name : {"touch_card_skill_01", "touch_card_skill_02", "touch_card_skill_03",
                             "touch_card_skill_02_friend", "touch_card_job"}) {
        card.children.push_back({.name = name});
    }
    card.children.push_back(TooltipNode("card_tooltip"));
    return card;
}

TEST_F(TooltipTriggersTest, CardSkillsShowTheSelectedHerosSkillBesideTheIcon) {
    StartTooltips();
    const NodeRef root = OpenCard(CardTree());
    ASSERT_TRUE(root);
    // The selected hero and the friend hero are both knights, so the same skill text is expected
    // from two different sources.
    HeroList(root)->SetSelectedHero(MakeHero(1, kKnight), 0);
    auto& friends = M().GetFriendState();
    GPPacketDataDeckHero friendHero;
    friendHero.Set(kKnight, 0, 0, 0, 0, 0);
    std::array<uint8_t, 44> bytes{};
    // The friend state keeps heroes as raw 44-byte records, not as packet objects, so the packet's
    // bytes are copied into an array of that size.
    std::memcpy(bytes.data(), friendHero.GetBytes(), bytes.size());
    friends.heroViews.push_back(bytes);
    friends.selectedHeroView = 0;

    const NodeRef tooltip = NodeOf(root, "card_tooltip");
    // A known width of 2 makes half the tooltip 1, which goes into the expected positions below.
    tooltip->SetRect(Game::UIRect(0, 0, 2, 1));
    struct Case {
        const char* name;
        const char* text;
        bool right; // placed right of the icon
    };
    const Case cases[] = {
        {"touch_card_skill_02", "Second active.", false},
        {"touch_card_skill_03", "First passive.", false},
        {"touch_card_skill_01", "First active.", false},
        {"touch_card_skill_02_friend", "Second active.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NodeRef icon = NodeOf(root, c.name);
        // An icon right of the screen centre.
        icon->SetRect(Game::UIRect(3, 0, 1, 1));
        EXPECT_TRUE(Tap(icon));
        EXPECT_FALSE(IsHidden(tooltip));
        EXPECT_EQ(Rows(tooltip), std::vector<std::string>{c.text});
        // The row width depends on the text just shown, so it is read after the tap and not fixed
        // in the cases.
        const float width = dynamic_cast<Game::UITooltip*>(tooltip->GetView().Get())->GetMaxRowWidth();
        const float half = 0.5f * tooltip->GetRect().width;
        // Own cards open towards the centre (left of an icon in the right half), friend cards to the right.
        EXPECT_FLOAT_EQ(tooltip->GetRect().x, c.right ? 3.0f + 1.0f - half : 3.0f - half - width);
    }
    // A frame draws the shown tooltip.
    RunFrames(1);
    EXPECT_FALSE(IsHidden(tooltip));

    // No selected hero, or a stale friend index: hidden, nothing shown.
    HeroList(root)->SetSelectedHero(nullptr, 0);
    EXPECT_TRUE(Tap(NodeOf(root, "touch_card_skill_01")));
    EXPECT_TRUE(IsHidden(tooltip));
    // The tap before this one hid the tooltip. It is made visible again because the next check is
    // that a bad friend index leaves it alone, which a hidden tooltip couldn't show.
    tooltip->SetFlag(Game::UINode::kFlagHidden, false);
    // The list holds one friend hero, so 0 is the only valid index and 1 is just past the end.
    friends.selectedHeroView = 1;
    EXPECT_TRUE(Tap(NodeOf(root, "touch_card_skill_02_friend")));
    EXPECT_FALSE(IsHidden(tooltip)) << "a friend index outside the list shows nothing and hides nothing";
}

TEST_F(TooltipTriggersTest, JobTextsByJobAndUnknownJobs) {
    StartTooltips();
    const NodeRef root = OpenCard(CardTree());
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "card_tooltip");
    struct Case {
        uint32_t hero;    // 0: none selected
        const char* text; // null: left hidden
    };
    // The jobs come from the templates: the knight has job 1, the mage 6 and the grade six hero 0.
    // Only job 1 finds a text of its own.
    const Case cases[] = {
        {kKnight, "Melee."}, {kMage, "Unknown."}, {kGradeSixHero, "Unknown."}, {0, nullptr}};
    // Each hero made in the loop gets a new uid, so no two cases share one.
    uint64_t uid = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        HeroList(root)->SetSelectedHero(c.hero != 0 ? MakeHero(uid++, c.hero) : nullptr, 0);
        // The tooltip is made visible before each tap, so finding it hidden afterwards proves that
        // the trigger hid it and not that it was never shown.
        tooltip->SetFlag(Game::UINode::kFlagHidden, false);
        EXPECT_TRUE(Tap(NodeOf(root, "touch_card_job")));
        EXPECT_EQ(IsHidden(tooltip), c.text == nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(FirstRow(tooltip), c.text);
        }
    }
}

// This screen has no hero list and no selected hero, so the template can come only from the text
// passed to the tap.
TEST_F(TooltipTriggersTest, PortraitSkillsReadTheTemplateFromTheParameterText) {
    StartTooltips();
    const NodeRef root = OpenCard({.name = "portrait",
                                   .children = {{.name = "touch_info_skill_01"},
                                                {.name = "touch_info_skill_03"},
                                                TooltipNode("information_tooltip")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "information_tooltip");
    struct Case {
        const char* name;
        const char* parameter;
        const char* text; // null: hidden
    };
    // The id may be decimal or hexadecimal: 0x3E9 is 3 * 256 + 14 * 16 + 9 = 1001, the knight.
    // Zero and text that is no number name no hero, and the mage's passive skill id is 0, so all
    // three hide the tooltip.
    const Case cases[] = {
        {"touch_info_skill_01", "1001", "First active."},
        {"touch_info_skill_03", "1001", "First passive."},
        {"touch_info_skill_01", "0", nullptr},
        {"touch_info_skill_01", "abc", nullptr},
        {"touch_info_skill_03", "1002", nullptr},
        {"touch_info_skill_01", "0x3E9", "First active."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.parameter);
        tooltip->SetFlag(Game::UINode::kFlagHidden, false);
        EXPECT_TRUE(Tap(NodeOf(root, c.name), c.parameter));
        EXPECT_EQ(IsHidden(tooltip), c.text == nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(FirstRow(tooltip), c.text);
        }
    }
}

TEST_F(TooltipTriggersTest, BattleSkillsDescribeTheDeckSlotsHeroOrThePreviewedHero) {
    StartTooltips();
    ViewNode battle{.name = "battle"};
    // The five holders contain children of the same names, so the trigger can tell the slot only
    // from the holder above the tapped node.
    for (int slot = 1; slot <= 5; ++slot) {
        battle.children.push_back({.name = "player_skill0" + std::to_string(slot),
                                   .children = {{.name = "touch_skill01"}, {.name = "touch_skill02"}}});
    }
    // This button has no numbered holder above it, so it names no deck slot and can show a skill
    // only through the previewed hero.
    battle.children.push_back({.name = "outside", .children = {{.name = "touch_skill01"}}});
    battle.children.push_back(TooltipNode("battlefield_skill_tooltip"));
    const NodeRef root = OpenCard(battle);
    ASSERT_TRUE(root);
    // Deck slots 1, 2 and 4 occupied: the third occupied slot holds the mage.
    GCDeck* deck = User().GetCurrentDeck();
    ASSERT_NE(deck, nullptr);
    deck->SetHero(1, MakeHero(21, kKnight));
    deck->SetHero(2, MakeHero(22, kKnight));
    deck->SetHero(4, MakeHero(23, kMage));
    const NodeRef tooltip = NodeOf(root, "battlefield_skill_tooltip");
    // The position 7, 7 is an arbitrary mark: if the trigger moved this tooltip as it does the
    // card tooltip, the checks on x and y would fail.
    tooltip->SetRect(Game::UIRect(7, 7, 2, 1));
    // Finds the holder first and then the button inside it; a search from the root by button name
    // alone would be ambiguous.
    auto button = [&](const char* holder, const char* name) { return NodeOf(NodeOf(root, holder), name); };
    struct Case {
        const char* holder;
        const char* name;
        uint32_t preview;
        const char* text; // null: hidden
    };
    // The holder number counts occupied slots, not deck positions: 03 leads to deck slot 4, and 05
    // finds nothing because only three heroes are set. A preview id other than 0 wins over the
    // slot, so holder 03 then shows the knight's skill instead of the mage's.
    const Case cases[] = {
        {"player_skill03", "touch_skill02", 0, nullptr}, // the mage has no second active skill
        {"player_skill03", "touch_skill01", 0, "Mage strike."},
        {"player_skill01", "touch_skill02", 0, "Second active."},
        {"player_skill05", "touch_skill01", 0, nullptr},
        {"outside", "touch_skill01", 0, nullptr},
        {"outside", "touch_skill01", kKnight, "First active."},
        {"player_skill03", "touch_skill01", kKnight, "First active."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.holder << "/" << c.name << " preview " << c.preview);
        // Set in every case, also to 0, so that a preview doesn't carry over into the next one.
        M().SetSkillPreviewHeroId(c.preview);
        tooltip->SetFlag(Game::UINode::kFlagHidden, false);
        EXPECT_TRUE(Tap(button(c.holder, c.name)));
        EXPECT_EQ(IsHidden(tooltip), c.text == nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(FirstRow(tooltip), c.text);
            EXPECT_TRUE(dynamic_cast<Game::UITooltip*>(tooltip->GetView().Get())->GetExtendLeft());
            EXPECT_FLOAT_EQ(tooltip->GetRect().x, 7.0f)
                << "the battle tooltip stays where its layout puts it";
            EXPECT_FLOAT_EQ(tooltip->GetRect().y, 7.0f);
        }
    }
}

TEST_F(TooltipTriggersTest, CardItemsByNodeSlotAndFriendItemsWithSignedLevels) {
    StartTooltips();
    ViewNode card{
        .name = "hero_card",
        .children = {{.name = "hero_list", .type = Game::UIHeroCardVerticalScrollView::kLayoutTypeName}}};
    // The names don't follow the slot numbers: 01, 02 and 03 are slots 1 to 3, 01_slot2 and
    // 02_slot2 are slots 4 and 5, and 04 is slot 6. The friend names w1, ar1, a1, w2, ar2 and a2
    // stand for indices 0 to 5.
    for (const char* name :
         {"touch_card_item_01", "touch_card_item_01_slot2", "touch_card_item_02", "touch_card_item_02_slot2",
          "touch_card_item_03", "touch_card_item_04", "touch_card_item_w1_friend",
          "touch_card_item_w2_friend", "touch_card_item_ar1_friend", "touch_card_item_ar2_friend",
          "touch_card_item_a1_friend", "touch_card_item_a2_friend"}) {
        card.children.push_back({.name = name});
    }
    card.children.push_back(TooltipNode("card_tooltip"));
    card.children.push_back(TooltipNode("touch_tooltip_text"));
    const NodeRef root = OpenCard(card);
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "card_tooltip");
    const NodeRef reason = NodeOf(root, "touch_tooltip_text");

    // Own hero: each slot wears the item of its number.
    GCHero* hero = MakeHero(31, kGradeSixHero, 1, 0, 0x70);
    for (int slot = 1; slot <= 6; ++slot) {
        // The level equals the slot number as well, so slot 4 wears item 5004 at level 4 and its
        // title ends in "W2 +4".
        Wear(hero, slot, 310 + static_cast<uint64_t>(slot), 5000 + static_cast<uint32_t>(slot),
             static_cast<uint8_t>(slot));
    }
    HeroList(root)->SetSelectedHero(hero, 0);
    // Friend hero: slot i holds item 5000 + i at level 0x7F + i (0x80 and above arrive negative).
    GPPacketDataDeckHero friendHero;
    friendHero.Set(kKnight, 0, 0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        // Index 3 gets item id 0, which makes it the empty friend slot; the tap on w2 must then
        // hide the tooltip.
        friendHero.SetValue(i, i == 3 ? 0 : 5001 + static_cast<uint32_t>(i));
        friendHero.SetByte(i, static_cast<int8_t>(0x7F + i));
    }
    std::array<uint8_t, 44> bytes{};
    std::memcpy(bytes.data(), friendHero.GetBytes(), bytes.size());
    M().GetFriendState().heroViews.push_back(bytes);
    M().GetFriendState().selectedHeroView = 0;

    struct Case {
        const char* name;
        const char* title; // how the title line ends; null: left hidden
    };
    // Friend levels run from 127 at index 0 to -128 at index 1 and -127 at index 2. A negative
    // level leaves the title of AR1, AR2 and GEM without a suffix. ACC is different: its level
    // follows without a space and whatever its sign, hence "ACC+3" and "ACC+-127".
    const Case cases[] = {
        {"touch_card_item_01", "W1 +1"},           {"touch_card_item_01_slot2", "W2 +4"},
        {"touch_card_item_02", "AR1 +2"},          {"touch_card_item_02_slot2", "AR2 +5"},
        {"touch_card_item_03", "ACC+3"},           {"touch_card_item_04", "GEM +6"},
        {"touch_card_item_w1_friend", "W1 +127"},  {"touch_card_item_ar1_friend", "AR1"},
        {"touch_card_item_a1_friend", "ACC+-127"}, {"touch_card_item_w2_friend", nullptr},
        {"touch_card_item_ar2_friend", "AR2"},     {"touch_card_item_a2_friend", "GEM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tooltip->SetFlag(Game::UINode::kFlagHidden, false);
        EXPECT_TRUE(Tap(NodeOf(root, c.name)));
        EXPECT_EQ(IsHidden(tooltip), c.title == nullptr);
        if (c.title != nullptr) {
            const std::string first = FirstRow(tooltip);
            // The first row holds several lines when more than the title is shown; without a line
            // break, find returns npos and the whole row is taken.
            const std::string title = first.substr(0, first.find('\n'));
            const std::string end = c.title;
            // Compares only the end of the title, so text in front of the item name doesn't
            // matter. The size check keeps the subtraction from wrapping round when the title is
            // shorter than the expected end.
            EXPECT_EQ(title.substr(title.size() < end.size() ? 0 : title.size() - end.size()), end);
        }
        EXPECT_TRUE(IsHidden(reason)) << "an empty friend slot shows no reason";
    }

    // Empty own slots say why they are closed (unlock bits 4..6 open slots 4..6); an open empty slot or an
    // empty first slot says nothing.
    struct EmptyCase {
        uint32_t heroTemplate;
        uint8_t unlockFlags;
        const char* name;
        const char* reason; // null: nothing shown
    };
    // For slots 4 and 5 the grade comes before the unlock bit: the knight is refused for its grade
    // even with 0x70, while a grade six hero with 0x0 is told to upgrade. For slot 6, 0x40 is the
    // one bit that counts.
    const EmptyCase empties[] = {
        {kKnight, 0x70, "touch_card_item_01_slot2", "Grade six first."},
        {kGradeSixHero, 0x0, "touch_card_item_02_slot2", "Upgrade first."},
        {kGradeSixHero, 0x70, "touch_card_item_01_slot2", nullptr},
        {kGradeSixHero, 0x0, "touch_card_item_04", "Transcend first."},
        // Slot 6 asks only its open bit, whatever the grade.
        {kKnight, 0x0, "touch_card_item_04", "Transcend first."},
        {kKnight, 0x40, "touch_card_item_04", nullptr},
        {kGradeSixHero, 0x0, "touch_card_item_01", nullptr},
    };
    uint64_t uid = 40;
    for (const EmptyCase& c : empties) {
        SCOPED_TRACE(::testing::Message() << c.name << " unlock " << int(c.unlockFlags));
        // These heroes are new and wear nothing, unlike the fully equipped one above, so each tap
        // lands on an empty slot.
        HeroList(root)->SetSelectedHero(MakeHero(uid++, c.heroTemplate, 1, 0, c.unlockFlags), 0);
        // Hidden before the tap, the reverse of the loops for items and skills: here the tap has
        // to make the reason appear, and a reason left over from the last case would pass for a
        // new one.
        reason->SetFlag(Game::UINode::kFlagHidden, true);
        EXPECT_TRUE(Tap(NodeOf(root, c.name)));
        EXPECT_EQ(IsHidden(reason), c.reason == nullptr);
        if (c.reason != nullptr) {
            EXPECT_EQ(FirstRow(reason), c.reason);
        }
    }
}

TEST_F(TooltipTriggersTest, PlayerAndGuildSkillTooltips) {
    StartTooltips();
    // Builds a holder with the touch node and a lock icon side by side, two levels down. Being
    // locked is expressed only by the lock icon being visible, so the trigger has to look at that
    // node's hidden flag.
    auto skillIcon = [](const std::string& holder, bool locked) {
        return ViewNode{.name = holder,
                        .children = {{.name = "slot",
                                      .children = {{.name = "touch_player_skill"},
                                                   {.name = "icon_player_skill_lock", .hidden = !locked}}}}};
    };
    ViewNode screen{.name = "skills"};
    screen.children.push_back(skillIcon("player_skill_12", false));
    screen.children.push_back(skillIcon("player_skill_13", false));
    screen.children.push_back(skillIcon("player_skill_14", true));
    screen.children.push_back(skillIcon("player_skill_99", false));
    // The tapped node has two numbered holders above it, 02 directly and 01 further out. The
    // expected text belongs to 01, so a search that stopped at the nearest holder would fail here.
    screen.children.push_back({.name = "player_skill_01", .children = {skillIcon("player_skill_02", false)}});
    screen.children.push_back(TooltipNode("player_skill_tooltip"));
    // A touch area is a button: the tooltip stands beside the content its view draws.
    screen.children.push_back(
        {.name = "guild_list", .children = {{.name = "touch_guild_skill", .type = "Button"}}});
    screen.children.push_back(TooltipNode("guild_skill_tooltip"));
    const NodeRef root = OpenCard(screen);
    ASSERT_TRUE(root);
    const NodeRef playerTip = NodeOf(root, "player_skill_tooltip");
    struct PlayerCase {
        const char* holder;
        const char* text; // null: hidden
    };
    const PlayerCase players[] = {{"player_skill_12", "Skill twelve."},
                                  {"player_skill_13", "Skill thirteen."},
                                  {"player_skill_02", "Skill one."}, // nested in 01: counts as 01
                                  {"player_skill_14", nullptr},      // locked
                                  {"player_skill_99", nullptr}};     // no numbered node: id 0
    for (const PlayerCase& c : players) {
        SCOPED_TRACE(c.holder);
        playerTip->SetFlag(Game::UINode::kFlagHidden, false);
        // Every holder has a child named touch_player_skill, so the holder is looked up first and
        // the child inside it.
        EXPECT_TRUE(Tap(NodeOf(NodeOf(root, c.holder), "touch_player_skill")));
        EXPECT_EQ(IsHidden(playerTip), c.text == nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(FirstRow(playerTip), c.text);
        }
    }

    const NodeRef guildTip = NodeOf(root, "guild_skill_tooltip");
    const NodeRef guildIcon = NodeOf(root, "touch_guild_skill");
    struct GuildCase {
        const char* actionText;
        const char* text;
    };
    // The second line is cut down to a byte: 300 - 256 = 44, so "300" and "44" find the same
    // record. With that line or the whole text missing, no record matches. These cases come last,
    // so the empty row also shows that the earlier text was cleared.
    const GuildCase guilds[] = {
        {"3\r\n300", "Guild defence."}, {"3\r\n44", "Guild defence."}, {"3", ""}, {"", ""}};
    for (const GuildCase& c : guilds) {
        SCOPED_TRACE(c.actionText);
        guildIcon->SetActionText(Engine::UTF8ToU32String(c.actionText));
        EXPECT_TRUE(Tap(guildIcon));
        EXPECT_FALSE(IsHidden(guildTip)) << "an unknown skill still opens the tooltip, empty";
        EXPECT_EQ(FirstRow(guildTip), c.text);
    }
}

TEST_F(TooltipTriggersTest, TextTooltipsAndSiegeMemberNamesByPlace) {
    StartTooltips();
    const NodeRef root = OpenCard(
        {.name = "help",
         .children = {
             {.name = "touch_tooltip"},
             {.name = "touch_tooltip_ondri"},
             {.name = "rank", .children = {{.name = "icon", .children = {{.name = "touch_tooltip_siege"}}}}},
             TooltipNode("touch_tooltip_text")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "touch_tooltip_text");
    struct TextCase {
        const char* name;
        const char* key;
        const char* text;
    };
    // The missing key comes after two taps that showed a text, so an empty row proves that the old
    // text was replaced. Unlike an unknown hero, an unknown key leaves the tooltip open.
    const TextCase texts[] = {{"touch_tooltip", "help_gold", "Gold buys things."},
                              {"touch_tooltip_ondri", "help_gold", "Gold buys things."},
                              {"touch_tooltip", "help_missing", ""}};
    for (const TextCase& c : texts) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.key);
        // The key travels in the node's action text, not in the parameter of Tap.
        NodeOf(root, c.name)->SetActionText(Engine::UTF8ToU32String(c.key));
        EXPECT_TRUE(Tap(NodeOf(root, c.name)));
        EXPECT_FALSE(IsHidden(tooltip));
        EXPECT_EQ(FirstRow(tooltip), c.text);
    }

    // Members 0..2; the battle placed member 2 at place 1 and member 0 at place 2.
    uint8_t records[3 * 44] = {};
    const char* names[] = {"Ana", "Bo", "Cyd"};
    for (int i = 0; i < 3; ++i) {
        // The first byte of the records is 30, 29 and 28. The place "30" below equals that of
        // member 0 and must still find nothing, so a place isn't matched against this byte.
        records[44 * i] = static_cast<uint8_t>(30 - i);
        // The name starts at byte 4 and is copied without its terminator; the zeroed array
        // supplies it.
        std::memcpy(records + 44 * i + 4, names[i], std::strlen(names[i]));
    }
    Game::SiegeInfo& siege = M().GetSiegeInfo();
    siege.SetMembers(records, 3, 3);
    siege.ClearMarkerMembers();
    // The place comes first and the member index second. Place 2 gets member 0, which checks that
    // index 0 counts as a real member and not as an empty marker.
    siege.SetMarkerMember(1, 2);
    siege.SetMarkerMember(2, 0);
    const NodeRef siegeIcon = NodeOf(root, "touch_tooltip_siege");
    struct SiegeCase {
        const char* place;
        const char* text; // null: the tooltip keeps what it showed
    };
    const SiegeCase places[] = {{"1", "Cyd"},    {"2", "Ana"},   {"3", nullptr},
                                {"30", nullptr}, {"0", nullptr}, {"-1", nullptr}};
    for (const SiegeCase& c : places) {
        SCOPED_TRACE(c.place);
        // Read anew for each case, because a place without a member must leave the text as it is:
        // after place 2 the tooltip keeps showing "Ana" to the end of the loop.
        const std::string before = FirstRow(tooltip);
        siegeIcon->SetActionText(Engine::UTF8ToU32String(c.place));
        EXPECT_TRUE(Tap(siegeIcon));
        EXPECT_EQ(FirstRow(tooltip), c.text != nullptr ? std::string(c.text) : before);
    }
}

// The node is a timer, yet its action is found by node name like that of a touch node, so Tap can
// run it without waiting.
TEST_F(TooltipTriggersTest, TheIntroTimerRaisesTheTitleReadyFlagOnce) {
    StartTooltips();
    const NodeRef root = OpenCard({.name = "intro", .children = {{.name = "tmr_end_of_pellucor_bi"}}});
    ASSERT_TRUE(root);
    Game::UIHandler& handler = *M().GetUIHandler();
    // Cleared first, so that the 1 found after the tap must come from the trigger.
    handler.titleReady = 0;
    EXPECT_TRUE(Tap(NodeOf(root, "tmr_end_of_pellucor_bi")));
    EXPECT_EQ(handler.titleReady, 1);
    // A second run leaves the flag at 1: it is set, not counted up.
    EXPECT_TRUE(Tap(NodeOf(root, "tmr_end_of_pellucor_bi")));
    EXPECT_EQ(handler.titleReady, 1);
}

} // namespace
