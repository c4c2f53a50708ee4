// The game manager's tooltips and the hero information popup on a started game: the hero card's skill and
// equipment tooltips, the battle HUD tooltip with its back-up message and the wild-card button's helper
// hint, the hero information popup opened from a hero icon, and the hero card's long press. Widths come
// from a real font.
#include "Game/data/records/GCGame.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/UITooltip.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/ui/triggers/DetailFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using DetailTests::NodeRef;
using DetailTests::TooltipNode;
using DetailTests::ViewNode;

// The id of the hero record that StartTips writes. Hero cases that use another id test a missing
// hero.
constexpr uint32_t kTipHero = 1001;
// The UI id under which OpenTipCard opens whatever tree a test gives it.
constexpr uint32_t kTipCardUIId = 661;
// A path below the resource folder. StartTips copies the font there, and the row texts and the
// tooltip's sample node name it, so their widths are measured with the same font.
constexpr const char* kTipFont = "font/sans.ttf";

// Fixture for tooltips made of rows. StartTips prepares the data, the font and the row layouts,
// OpenTipCard opens the tree that holds the tooltip node, and RowNodes and RowTexts read back what
// the manager put into it. Tests add their items and skills before StartTips, because that call
// starts the game with the data.
class GameHeroTooltipsTest : public DetailTests::DetailGame {
protected:
    void StartTips() {
        // The numbers before the values are byte offsets in the record. The skill at 269 is the
        // card's slot 1, the one at 273 slot 2 and the one at 257 slot 3, as the skill slot test
        // shows.
        m_master.Add(5).U32(0, kTipHero).Text(8, "Arin").U8(170, 5).U32(257, 303).U32(269, 301).U32(273, 302);
        AddSkill(301, 1, "First active.");
        AddSkill(302, 2, "Second active.");
        AddSkill(303, 3, "First passive.");
        // The check texts are just their own numbers, so a row reading "C12" tells which index was
        // picked. The two PvP texts enclose the value: "PvP " + "1.8" + "% up".
        WriteTexts("ux/ui_text.txt", {{"accessory_pvp_up_state", "PvP "},
                                      {"accessory_pvp_up_state_next", "% up"},
                                      {"tooltip_skill_check01", "C01"},
                                      {"tooltip_skill_check02", "C02"},
                                      {"tooltip_skill_check03", "C03"},
                                      {"tooltip_skill_check04", "C04"},
                                      {"tooltip_skill_check05", "C05"},
                                      {"tooltip_skill_check06", "C06"},
                                      {"tooltip_skill_check07", "C07"},
                                      {"tooltip_skill_check08", "C08"},
                                      {"tooltip_skill_check09", "C09"},
                                      {"tooltip_skill_check10", "C10"},
                                      {"tooltip_skill_check11", "C11"},
                                      {"tooltip_skill_check12", "C12"},
                                      {"tooltip_skill_check14", "C14"}});
        StartWithData();
        // The folder has to exist before the copy, and the font before a row that names it is
        // measured. copy_file throws if the source font is not installed. Overwriting lets the
        // copy succeed over a file from an earlier start.
        std::filesystem::create_directories(m_dir.File("res/font"));
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   m_dir.File("res/" + std::string(kTipFont)),
                                   std::filesystem::copy_options::overwrite_existing);
        // Both row variants get the same tree, so RowTexts can read a tooltip without knowing
        // which variant it uses.
        NameLayout(468, "ui/tip_row_a.vyu");
        NameLayout(469, "ui/tip_row_b.vyu");
        WriteRowLayout("ui/tip_row_a.vyu");
        WriteRowLayout("ui/tip_row_b.vyu");
        NameLayout(kTipCardUIId, "ui/tip_card.vyu");
    }

    // A tooltip row: frame image and text box, the text in the test font.
    void WriteRowLayout(const std::string& file) {
        // A null type makes a plain node without a view, which is what the row itself needs as a
        // mere parent of image and text.
        auto make = [](const char* name, const char* type) {
            NodeRef node;
            node.Create()->SetName(name);
            if (type != nullptr) {
                node->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
            }
            return node;
        };
        NodeRef row = make("row", nullptr);
        row->AddChild(make("t_image", "ImageView"), true);
        NodeRef text = make("t_text", "Textbox");
        text->SetFontName(kTipFont);
        row->AddChild(text, true);
        // The layout's folder may not exist yet, and the file is written into it next.
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        // A failed ASSERT returns from this helper alone: the test is marked as failed, but
        // StartTips carries on.
        ASSERT_TRUE(
            Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), Game::UINode::kTagLayoutRoot, row));
    }

    // Writes the tree behind the fixture's UI id and opens it. The caller checks the returned
    // root.
    NodeRef OpenTipCard(const ViewNode& tree) {
        WriteViewTree("ui/tip_card.vyu", tree);
        NodeRef root = Game::Action::OpenUIFileById(kTipCardUIId, false);
        // The sample node gets the test font once it is open. Trees without a tooltip, such as the
        // icon and card lists, have no such node and are left as they are.
        if (NodeRef sample = NodeOf(root, "tooltip_sample")) {
            sample->SetFontName(kTipFont);
        }
        return root;
    }

    // Gives null for an empty node and for a node whose view is not a tooltip, so callers can pass
    // on a failed lookup. The pointer is borrowed from the node.
    static Game::UITooltip* TipView(const NodeRef& node) {
        return node ? dynamic_cast<Game::UITooltip*>(node->GetView().Get()) : nullptr;
    }
    // Returns the rows in child order. A tooltip that has no row parent gives an empty list, so a
    // comparison fails cleanly instead of crashing.
    static std::vector<NodeRef> RowNodes(const NodeRef& tooltip) {
        std::vector<NodeRef> rows;
        if (Game::UITooltip* view = TipView(tooltip); view != nullptr && view->GetRowParent()) {
            for (NodeRef& row : view->GetRowParent()->GetChildren()) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    static std::vector<std::string> RowTexts(const NodeRef& tooltip) {
        std::vector<std::string> texts;
        for (const NodeRef& row : RowNodes(tooltip)) {
            // The text node is used without a check, since both row layouts written by StartTips
            // contain "t_text".
            texts.push_back(Utf8(row->FindNode("t_text", true)->GetText()));
        }
        return texts;
    }
    // Tests the node's own flag. A node under a hidden parent still counts as shown.
    static bool Hidden(const NodeRef& node) { return node->HasFlag(Game::UINode::kFlagHidden); }

    // The expected names and stats are asked from the manager itself. The tests thus check how a
    // tooltip arranges them, not how they are worded.
    std::string ItemName(uint32_t id) {
        return Utf8(M().GetItemDisplayName(GPMDBManager::GetInstance().FindItemTemplate(id), true));
    }
    std::string MainLabel(uint32_t id) {
        return Utf8(M().GetItemMainStatPrefix(id) + M().GetItemMainStatName(id));
    }
    std::string MainValue(uint32_t id, int level) {
        return Utf8(M().GetItemMainStatPrefix(id) + M().GetItemMainStatValueText(id, level));
    }

    // A first-finger touch at the centre of the node, straight into the scene's UI tree.
    void TouchNode(const NodeRef& node, bool began) {
        // In these rects y is the top edge and the height runs downwards, hence the minus below: a
        // rect at x -1, y 1 with size 2 by 2 has its centre at 0, 0.
        const Game::UIRect rect = node->GetScreenRect(nullptr, true);
        Game::GameMouseInput input;
        input.began = began ? 1 : 0;
        input.ended = began ? 0 : 1;
        // A lift is sent with the position flag off, although the coordinates are filled in.
        input.hasPosition = began ? 1 : 0;
        input.screenX = rect.x + rect.width / 2;
        input.screenY = rect.y - rect.height / 2;
        // The input skips the frame loop, so what a view does at once is visible after the call.
        // What it queues still needs RunFrames.
        M().GetScene()->GetUIRoot()->OnMouseInput(input);
    }
};

TEST_F(GameHeroTooltipsTest, AccessoryTitlesAndPvpBonusByGradeAndLevel) {
    struct Case {
        uint8_t grade;
        int level;
        // Added to the name as it stands: level 2 gives "+2", level 0 nothing, and level -2 the
        // odd-looking "+-2".
        const char* suffix; // after the display name
        const char* bonus;  // null: no bonus line
    };
    // The bonus grows with the level by a step set by the grade. At grade 4 level 3 gives 1.8 and
    // level 5 gives 3, which is 0.6 a level; grade 6 gives 4 at level 2. Grade 3 still has the
    // line, with 0. Levels of 0 and below have no line.
    const Case cases[] = {
        {3, 2, "+2", "0"}, {4, 3, "+3", "1.8"}, {4, 5, "+5", "3"},       {6, 2, "+2", "4"},
        {5, 1, "+1", "1"}, {4, 0, "", nullptr}, {4, -2, "+-2", nullptr},
    };
    // Ids count up from 7100 in table order, and the second loop starts at 7100 again, so a case
    // meets its own item even though several share a grade.
    uint32_t id = 7100;
    for (const Case& c : cases) {
        AddItem({.id = id++, .name = "Ring", .grade = c.grade, .type = 3});
    }
    // Written as a raw record to give it a description, the text at offset 121.
    m_master.Add(8).U32(0, 7199).Text(4, "Band").U8(84, 4).Text(121, "Bright band.");
    StartTips();
    const NodeRef root =
        OpenTipCard({.name = "card", .children = {{.name = "anchor"}, TooltipNode("card_tooltip")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "card_tooltip");
    id = 7100;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "grade " << int(c.grade) << " level " << c.level);
        M().ShowAccessoryTooltip(NodeOf(root, "anchor"), id, c.level);
        // The newline ends the title. The description would follow it, but these rings have none,
        // so the bonus line's own newline leaves an empty line between title and bonus.
        std::string expected = ItemName(id) + c.suffix + "\n";
        if (c.bonus != nullptr) {
            expected += std::string("\nPvP ") + c.bonus + "% up";
        }
        EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{expected});
        EXPECT_FALSE(Hidden(tooltip));
        ++id;
    }
    M().ShowAccessoryTooltip(NodeOf(root, "anchor"), 7199, 0);
    EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{ItemName(7199) + "\nBright band."});
    // An unknown item leaves the tooltip hidden.
    M().ShowAccessoryTooltip(NodeOf(root, "anchor"), 9999, 1);
    // The tooltip was visible after the call before, so the unknown item has to hide it and not
    // merely leave it alone.
    EXPECT_TRUE(Hidden(tooltip));
}

TEST_F(GameHeroTooltipsTest, EquipmentStatLinesSitRightOfTheirLabels) {
    // The critical value gives the first item a second stat line; the other item has none.
    AddItem({.id = 7201, .name = "Blade", .grade = 2, .type = 1, .attack = 40, .critical = 5});
    AddItem({.id = 7202, .name = "Plain", .grade = 2, .type = 1, .attack = 40});
    StartTips();
    const NodeRef root =
        OpenTipCard({.name = "card", .children = {{.name = "anchor"}, TooltipNode("card_tooltip")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "card_tooltip");
    struct Case {
        uint32_t id;
        int level;
        const char* suffix;
    };
    // Unlike an accessory, equipment puts a space before the plus and shows no suffix for a
    // negative level.
    const Case cases[] = {{7201, 3, " +3"}, {7201, 0, ""}, {7201, -1, ""}, {7202, 2, " +2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " level " << c.level);
        M().ShowEquipItemTooltip(NodeOf(root, "anchor"), c.id, c.level);
        const std::string subName = Utf8(M().GetItemSubStatName(c.id));
        const std::string subValue = Utf8(M().GetItemSubStatValueText(c.id));
        // The tooltip is two rows side by side. The left text is the title and the labels. The
        // right one starts with a newline, so the first value lands on the second line, beside the
        // main label and not beside the title.
        std::string labels = MainLabel(c.id);
        std::string values = "\n" + MainValue(c.id, c.level);
        // A missing second stat must not leave a lone prefix or an empty line, so label and value
        // are both added on condition.
        if (!subName.empty()) {
            labels += "\n" + Utf8(M().GetItemSubStatPrefix(c.id)) + subName;
        }
        if (!subValue.empty()) {
            values += "\n" + Utf8(M().GetItemSubStatPrefix(c.id)) + subValue;
        }
        EXPECT_EQ(RowTexts(tooltip),
                  (std::vector<std::string>{ItemName(c.id) + c.suffix + "\n" + labels, values}));
        const std::vector<NodeRef> rows = RowNodes(tooltip);
        ASSERT_EQ(rows.size(), 2u);
        // The frame of the label row surrounds both, so a second frame would draw over it.
        EXPECT_FALSE(Hidden(rows[0]->FindNode("t_image", true)));
        EXPECT_TRUE(Hidden(rows[1]->FindNode("t_image", true))) << "values have no frame of their own";
        EXPECT_FALSE(Hidden(tooltip));
    }
    // Makes sure that the second item really took the branch without a second stat.
    EXPECT_TRUE(Utf8(M().GetItemSubStatName(7202)).empty()) << "the plain item has one stat line";
}

TEST_F(GameHeroTooltipsTest, SecondAccessoryValueKeepsToTheHeaderWidth) {
    // Sixty wide letters make the description far wider than the title and the label.
    const std::string wide(60, 'W');
    // The two items differ in their description alone. Their headers are equally wide, so the
    // values must sit at the same x.
    m_master.Add(8).U32(0, 7301).Text(4, "Gem").U8(84, 3).I16(85, 6).U32(87, 10).Text(121, wide);
    m_master.Add(8).U32(0, 7302).Text(4, "Gem").U8(84, 3).I16(85, 6).U32(87, 10).Text(121, "");
    StartTips();
    const NodeRef root =
        OpenTipCard({.name = "card", .children = {{.name = "anchor"}, TooltipNode("card_tooltip")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "card_tooltip");
    // Shows the item at level 2 and returns the x of the last row's text, which is the value.
    // Without rows it returns 0, so the test fails on a comparison instead of reading an empty
    // list.
    auto valueX = [&](uint32_t id) {
        M().ShowSecondAccessoryTooltip(NodeOf(root, "anchor"), id, 2);
        const std::vector<NodeRef> rows = RowNodes(tooltip);
        EXPECT_EQ(rows.size(), 2u);
        return rows.empty() ? 0.0f : rows.back()->FindNode("t_text", true)->GetRect().x;
    };
    const float shortX = valueX(7302);
    EXPECT_EQ(RowTexts(tooltip), (std::vector<std::string>{ItemName(7302) + " +2\n" + MainLabel(7302) + "\n",
                                                           "\n" + MainValue(7302, 2)}));
    const float wideX = valueX(7301);
    ASSERT_FALSE(RowTexts(tooltip).empty());
    EXPECT_EQ(RowTexts(tooltip).front(), ItemName(7301) + " +2\n" + MainLabel(7301) + "\n" + wide);
    const float content = TipView(tooltip)->GetMaxRowWidth();
    // The premise of the next check: if the description had not widened the tooltip, equal
    // positions would prove nothing.
    EXPECT_GT(content - 0.125f, wideX + 1.0f) << "the description widened the tooltip well past the header";
    EXPECT_FLOAT_EQ(wideX, shortX) << "the value stays at the header's right edge";
    // A further right-aligned row with a minimum narrower than the content keeps to the content's edge.
    auto nextRightRowX = [&] {
        // The new row is appended, so it is the last one. Its minimum width of 1 is where its text
        // would sit if the flag still applied; without the flag it goes to the content's edge.
        TipView(tooltip)->ShowTooltip(Engine::UTF8ToU32String("x"), 0, 1.0f, 0.0f, false, true, 2);
        const std::vector<NodeRef> rows = RowNodes(tooltip);
        return rows.empty() ? 0.0f : rows.back()->FindNode("t_text", true)->GetRect().x;
    };
    EXPECT_FLOAT_EQ(nextRightRowX(), TipView(tooltip)->GetMaxRowWidth())
        << "the aligned row used the flag up";
    // A replace clears a flag left set.
    TipView(tooltip)->SetAlignToMinWidth(true);
    M().ShowAccessoryTooltip(NodeOf(root, "anchor"), 7302, 0);
    EXPECT_FLOAT_EQ(nextRightRowX(), TipView(tooltip)->GetMaxRowWidth());
}

TEST_F(GameHeroTooltipsTest, CardSkillSlotsAndFriendPlacement) {
    StartTips();
    const NodeRef root =
        OpenTipCard({.name = "card", .children = {{.name = "anchor"}, TooltipNode("card_tooltip")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "card_tooltip");
    const NodeRef anchor = NodeOf(root, "anchor");
    struct SkillCase {
        uint32_t hero;
        int slot;
        const char* text; // null: left hidden
    };
    // Slots 1 to 3 name the hero's skills. The slots just outside that range and a hero id of 0
    // have to hide the tooltip.
    const SkillCase skills[] = {{kTipHero, 1, "First active."},  {kTipHero, 2, "Second active."},
                                {kTipHero, 3, "First passive."}, {kTipHero, 0, nullptr},
                                {kTipHero, 4, nullptr},          {0, 1, nullptr}};
    for (const SkillCase& c : skills) {
        SCOPED_TRACE(::testing::Message() << c.hero << " slot " << c.slot);
        // Shown first on purpose, so that the cases without a text prove that the call hides it.
        tooltip->SetFlag(Game::UINode::kFlagHidden, false);
        M().ShowHeroSkillTooltip(anchor, c.hero, c.slot, false);
        EXPECT_EQ(Hidden(tooltip), c.text == nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{c.text});
        }
    }
    // A friend card opens right of an anchor in the right half of the screen.
    anchor->SetRect(Game::UIRect(3, 0, 1, 1));
    // The distance from the tooltip node's left edge to its middle; both placements below are
    // measured from that middle.
    const float half = 0.5f * tooltip->GetRect().width;
    M().ShowHeroSkillTooltip(anchor, kTipHero, 1, true);
    // The anchor covers 3 to 4, so on a friend card the tooltip's middle lands on 4, the anchor's
    // right edge.
    EXPECT_FLOAT_EQ(tooltip->GetRect().x, 3.0f + 1.0f - half);
    M().ShowHeroSkillTooltip(anchor, kTipHero, 1, false);
    // Otherwise the middle lies one content width left of 3, leaving room for the text between it
    // and the anchor.
    EXPECT_FLOAT_EQ(tooltip->GetRect().x, 3.0f - half - TipView(tooltip)->GetMaxRowWidth());
}

TEST_F(GameHeroTooltipsTest, BattleTooltipRefusalsAndMissingTargets) {
    // Skills 901 to 908 carry the types 1 to 8, so the id is 900 plus the type.
    for (int16_t type = 1; type <= 8; ++type) {
        m_master.Add(10).U32(0, 900 + static_cast<uint32_t>(type)).I16(84, type);
    }
    StartTips();
    const NodeRef root =
        OpenTipCard({.name = "hud", .children = {TooltipNode("battlefield_skill_tooltip2")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "battlefield_skill_tooltip2");
    struct RefusalCase {
        int code;
        const char* text; // null: nothing changes
    };
    // Codes 2 to 8 have a text. The codes on either side, 1 and 9, must leave the tooltip as it
    // was.
    const RefusalCase refusals[] = {{2, "C12"}, {3, "C06"}, {4, "C10"},   {5, "C11"},  {6, "C09"},
                                    {7, "C08"}, {8, "C07"}, {1, nullptr}, {9, nullptr}};
    // The refusal of a skill button, posted locally as packet 582, names the code.
    for (const RefusalCase& c : refusals) {
        SCOPED_TRACE(c.code);
        // Hidden before every refusal, so a visible tooltip belongs to this code and not to the
        // one before.
        tooltip->SetFlag(Game::UINode::kFlagHidden, true);
        const PacketBuilder refusal = PacketBuilder(582, 10).U32(6, static_cast<uint32_t>(c.code));
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(refusal.Data(), static_cast<int>(refusal.Size()),
                                                             GCPacketSource::Local));
        // Pushing merely queues the packet; the tooltip changes when the queue is worked off here.
        M().ProcessReceivedPackets();
        EXPECT_EQ(Hidden(tooltip), c.text == nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{c.text});
            // The battle tooltip uses settings of its own: it extends to the left and takes layout
            // variant 1.
            EXPECT_TRUE(TipView(tooltip)->GetExtendLeft());
            EXPECT_EQ(TipView(tooltip)->GetLayoutVariant(), 1);
        }
    }
    // Indexed by type minus 1. Types 4 to 7 have their own texts, the rest share C01, and so does
    // a null skill below.
    const char* noTarget[] = {"C01", "C01", "C01", "C04", "C05", "C03", "C02", "C01"};
    for (int type = 1; type <= 8; ++type) {
        SCOPED_TRACE(type);
        M().ShowSkillNoTargetTooltip(
            2, GPMDBManager::GetInstance().FindSkillTemplate(900 + static_cast<uint32_t>(type)));
        EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{noTarget[type - 1]});
    }
    M().ShowSkillNoTargetTooltip(2, nullptr);
    EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{"C01"});
    M().ShowBattleTooltip(Engine::UTF8ToU32String("Auto off."));
    EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{"Auto off."});
    // The text goes into the sample node as well as into the row.
    EXPECT_EQ(Utf8(NodeOf(tooltip, "tooltip_sample")->GetText()), "Auto off.");

    // In the arena a hero's skill button only says why it cannot be used (the key stands in for the
    // UI text the table lacks).
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(11);
    for (const bool friendBattle : {false, true}) {
        M().GetArenaModel().SetFriendBattle(friendBattle);
        Engine::PointerTo<Game::UINode> button;
        // The handler works from the node's name, so a loose node without a layout is enough. This
        // variable keeps the node alive, as the handler gets just a weak pointer.
        button.Create()->SetName("btn_skill01");
        EXPECT_TRUE(M().GetUIHandler()->OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(button),
                                                                  "", {}));
        EXPECT_EQ(RowTexts(tooltip),
                  std::vector<std::string>{friendBattle ? "arena_friend_skill_fail" : "arena_skill_fail"});
    }
}

TEST_F(GameHeroTooltipsTest, ReservedWildCardMessageOutlivesTimeoutsAndTouchesUntilReleased) {
    StartTips();
    const NodeRef root =
        OpenTipCard({.name = "hud", .children = {TooltipNode("battlefield_skill_tooltip2")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "battlefield_skill_tooltip2");
    // Gives the tooltip an area around 0, 0, so that the touches aimed at its centre land on it.
    tooltip->SetRect(Game::UIRect(-3, 3, 6, 6));
    Engine::Clock::SetTestTime(100.0);
    // A reference into the manager's own fields: writing to it reserves or releases without
    // tapping the button.
    uint8_t& reserved = M().GetButtonChainFields().wildCardReserved;

    // Not reserved: an ordinary message that a touch hides two task-queue runs later.
    reserved = 0;
    M().ShowSkillCheckTooltip(14);
    EXPECT_FALSE(Hidden(tooltip));
    EXPECT_FALSE(TipView(tooltip)->IsSticky());
    // The touch hides nothing by itself. The tooltip is still there right after it and goes in one
    // of the next two runs.
    TouchNode(tooltip, true);
    EXPECT_FALSE(Hidden(tooltip));
    RunFrames(2);
    EXPECT_TRUE(Hidden(tooltip));

    // Reserved: index 14 becomes the back-up; another index never touches it.
    reserved = 1;
    M().ShowSkillCheckTooltip(14);
    EXPECT_TRUE(TipView(tooltip)->IsSticky());
    // Another message covers the back-up without replacing it: C12 shows now, and C14 must be back
    // once C12 has run out.
    M().ShowSkillRefusalTooltip(2);
    EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{"C12"});
    Engine::Clock::AdvanceTestTime(5.5);
    RunFrames(1);
    EXPECT_FALSE(Hidden(tooltip));
    EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{"C14"}) << "back after the other message's 5 s";
    TouchNode(tooltip, true);
    TouchNode(tooltip, false);
    RunFrames(3);
    EXPECT_FALSE(Hidden(tooltip)) << "touches leave the back-up";
    M().ShowSkillCheckTooltip(12);
    // Index 12 is shown while the wild card is reserved, yet the kept text is still C14, because
    // just index 14 may set it.
    EXPECT_EQ(Utf8(TipView(tooltip)->GetStickyText()), "C14");

    // After the release the same text is an ordinary message again, so a touch hides it as in the
    // first part.
    M().ReleaseBattleTooltipBackUp();
    EXPECT_FALSE(TipView(tooltip)->IsSticky());
    TouchNode(tooltip, true);
    RunFrames(2);
    EXPECT_TRUE(Hidden(tooltip));
    Engine::Clock::UseSystemTime();
}

TEST_F(GameHeroTooltipsTest, TheWildCardButtonHintsAtTheHelperOnlyOverAFullLivingDeck) {
    StartTips();
    // The reserve mark starts hidden, so its state later shows whether the wild card counts as
    // reserved.
    const NodeRef root = OpenTipCard(
        {.name = "hud",
         .children = {{.name = "btn_wildcard"},
                      {.name = "wildcard_00", .children = {{.name = "wildcard_reserve", .hidden = true}}},
                      TooltipNode("battlefield_skill_tooltip2")}});
    ASSERT_TRUE(root);
    const NodeRef tooltip = NodeOf(root, "battlefield_skill_tooltip2");
    const NodeRef button = NodeOf(root, "btn_wildcard");
    uint8_t& reserved = M().GetButtonChainFields().wildCardReserved;
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    ASSERT_NE(game, nullptr);
    Engine::Clock::SetTestTime(100.0);
    // The player's tap: reserving posts 3555, releasing 3556; the game drains them in its next frame.
    auto tap = [&] {
        EXPECT_TRUE(M().GetUIHandler()->OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(button),
                                                                  "", {}));
        M().ProcessReceivedPackets();
    };
    // The back-up is released before the node is hidden. With the flag alone a kept message could
    // come back in a later frame and spoil the next case.
    auto hideTooltip = [&] {
        M().ReleaseBattleTooltipBackUp();
        tooltip->SetFlag(Game::UINode::kFlagHidden, true);
    };

    struct Case {
        const char* what;
        uint8_t today;
        uint8_t joined;
        uint32_t helper;
        uint8_t ready; // the helper-ready flag after the reservation
        bool released; // an earlier reservation's message goes
    };
    // The weekday cannot be read: the wild card of the day has no hero.
    User().GetWildCards()->SetClock([]() { return static_cast<time_t>(-1); });
    // The ready value is read against the 9 planted before the tap: 9 means not touched, 1 that
    // the helper is ready, 0 that there is none. A friend who already joined therefore leaves 9.
    const Case cases[] = {
        {"a friend who already joined", 0, 1, kTipHero, 9, false},
        {"a friend, the deck not full", 0, 0, kTipHero, 1, false},
        {"no helper", 0, 0, 0, 0, true},
        {"the wild card of the day without a hero", 1, 1, kTipHero, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->SetUseTodayHero(c.today);
        game->SetWildCardState(c.joined);
        game->SetSelectedWildCard(c.helper, 1, 0, "", 0);
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(earlier ? "an earlier reservation on screen" : "nothing on screen");
            hideTooltip();
            // A message shown while reserved is kept as the back-up. The field then goes back to
            // 0, so the tap below makes a reservation and does not release one, while the earlier
            // message is still on screen.
            if (earlier) {
                reserved = 1;
                M().ShowSkillCheckTooltip(14);
            }
            reserved = 0;
            // A value that the tap does not write itself, so an untouched flag can be told from a
            // cleared one.
            game->SetWildCardRequest(9);
            tap();
            EXPECT_EQ(reserved, 1);
            EXPECT_EQ(game->GetWildCardRequest(), c.ready);
            EXPECT_EQ(Hidden(tooltip), !earlier) << "nothing new is shown";
            // Five seconds on, only a message still kept as the back-up is there.
            Engine::Clock::AdvanceTestTime(5.5);
            RunFrames(1);
            // With an earlier message, the two friend cases still show it, because it is still the
            // back-up. In the two cases without a helper the tap gave it up, so it has timed out.
            EXPECT_EQ(Hidden(tooltip), !earlier || c.released);
        }
    }

    // Five heroes in the deck: the hint shows while all of them live.
    std::vector<GCHero*> heroes;
    // The heroes get the UIDs 801 to 805 and fill slots 1 to 5. The deck answers 1 when it has
    // taken a hero.
    for (int slot = 1; slot <= 5; ++slot) {
        heroes.push_back(MakeHero(800 + static_cast<uint64_t>(slot), kTipHero));
        ASSERT_EQ(User().GetCurrentDeck()->AddHero(slot, heroes.back()), 1);
    }
    game->SetUseTodayHero(0);
    game->SetWildCardState(0);
    game->SetSelectedWildCard(kTipHero, 1, 0, "", 0);
    // The state is saved before the hero falls, so that the same hero can be brought back for the
    // next part.
    const uint32_t living = heroes.back()->GetActionState();
    heroes.back()->SetActionState(GPMoveObject::kDeadState);
    hideTooltip();
    reserved = 0;
    tap();
    EXPECT_TRUE(Hidden(tooltip)) << "a fallen hero";
    // The helper is ready all the same: the fallen hero suppresses the hint, not the reservation.
    EXPECT_EQ(game->GetWildCardRequest(), 1);

    heroes.back()->SetActionState(living);
    // The tap before has set the field to 1. Without this reset the next tap would release the
    // reservation instead of making one.
    reserved = 0;
    tap();
    EXPECT_FALSE(Hidden(tooltip));
    EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{"C14"});
    EXPECT_TRUE(TipView(tooltip)->IsSticky()) << "reserved: the hint stays as the back-up";
    EXPECT_FALSE(Hidden(NodeOf(root, "wildcard_reserve")));

    Engine::Clock::AdvanceTestTime(5.5);
    RunFrames(1);
    EXPECT_FALSE(Hidden(tooltip)) << "the reservation keeps the hint past five seconds";

    // Releasing the reservation lets the hint run out.
    tap();
    EXPECT_EQ(reserved, 0);
    EXPECT_EQ(game->GetWildCardRequest(), 0);
    EXPECT_FALSE(TipView(tooltip)->IsSticky());
    EXPECT_TRUE(Hidden(NodeOf(root, "wildcard_reserve")));
    Engine::Clock::AdvanceTestTime(5.5);
    RunFrames(1);
    EXPECT_TRUE(Hidden(tooltip));
    Engine::Clock::UseSystemTime();
}

TEST_F(GameHeroTooltipsTest, HeroInfoPopupTagsSkillAreasAndDimsOnlyWhenAsked) {
    StartTips();
    NameLayout(343, "ui/hero_info.vyu");
    WriteViewTree("ui/hero_info.vyu", {.name = "hero_info",
                                       .children = {{.name = "touch_info_skill_01"},
                                                    {.name = "touch_info_skill_02"},
                                                    {.name = "touch_info_skill_03"},
                                                    {.name = "txt_hero_name", .type = "Textbox"},
                                                    {.name = "popup_black_bg", .hidden = true}}});
    struct Case {
        int id;
        bool dim;
        const char* text;
    };
    // The id is written out as plain text, sign included, on all three skill areas.
    const Case cases[] = {{-7, true, "-7"}, {static_cast<int>(kTipHero), false, "1001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        M().ShowSkillInfoPopup(c.id, 30, false, c.dim);
        const NodeRef popup = NodeOf(M().GetScene()->GetUIRoot(), "hero_info");
        ASSERT_TRUE(popup);
        for (const char* name : {"touch_info_skill_01", "touch_info_skill_02", "touch_info_skill_03"}) {
            EXPECT_EQ(Utf8(NodeOf(popup, name)->GetActionText()), c.text) << name;
        }
        EXPECT_EQ(Hidden(NodeOf(popup, "popup_black_bg")), !c.dim);
        // This popup stays open, so it is renamed. Otherwise the lookup in the next pass could
        // find this one instead of the new popup.
        popup->SetName("hero_info_seen");
    }
}

TEST_F(GameHeroTooltipsTest, TouchedHeroIconOpensTheDarkenedPopup) {
    StartTips();
    NameLayout(343, "ui/hero_info.vyu");
    // This layout has one skill area instead of three, so the popup must also open where the
    // others are missing.
    WriteViewTree("ui/hero_info.vyu", {.name = "hero_info",
                                       .children = {{.name = "touch_info_skill_01"},
                                                    {.name = "txt_hero_name", .type = "Textbox"},
                                                    {.name = "popup_black_bg", .hidden = true}}});
    const NodeRef root = OpenTipCard({.name = "list", .children = {{.name = "icon", .type = "Hero Icon"}}});
    ASSERT_TRUE(root);
    const NodeRef iconNode = NodeOf(root, "icon");
    iconNode->SetRect(Game::UIRect(-1, 1, 2, 2));
    auto* icon = dynamic_cast<Game::UIHeroIcon*>(iconNode->GetView().Get());
    ASSERT_NE(icon, nullptr);
    // The hero is set on the view itself, as no list fills this icon.
    icon->heroTemplateId = kTipHero;

    TouchNode(iconNode, true);
    EXPECT_FALSE(NodeOf(M().GetScene()->GetUIRoot(), "hero_info")) << "no flag, no popup";

    icon->SetHeroInfoOnTouch(true);
    // The flag is on by now, so it is the kind of touch that makes the difference: a lift opens
    // nothing, the next press does.
    TouchNode(iconNode, false);
    EXPECT_FALSE(NodeOf(M().GetScene()->GetUIRoot(), "hero_info")) << "a lift opens nothing";
    TouchNode(iconNode, true);
    const NodeRef popup = NodeOf(M().GetScene()->GetUIRoot(), "hero_info");
    ASSERT_TRUE(popup);
    EXPECT_EQ(Utf8(NodeOf(popup, "touch_info_skill_01")->GetActionText()), "1001");
    EXPECT_FALSE(Hidden(NodeOf(popup, "popup_black_bg")));
    // The name text has one character ahead of the name, which is cut off before comparing.
    EXPECT_EQ(Utf8(NodeOf(popup, "txt_hero_name")->GetText()).substr(1), "Arin") << "the page is filled";
}

TEST_F(GameHeroTooltipsTest, HeroCardLongPressSelectsAfterHalfASecond) {
    StartTips();
    const NodeRef root = OpenTipCard(
        {.name = "list",
         .children = {
             {.name = "card", .type = "Hero Card", .children = {{.name = "card_select", .hidden = true}}}}});
    ASSERT_TRUE(root);
    const NodeRef cardNode = NodeOf(root, "card");
    cardNode->SetRect(Game::UIRect(-1, 1, 2, 2));
    auto* card = dynamic_cast<Game::UIHeroCard*>(cardNode->GetView().Get());
    ASSERT_NE(card, nullptr);
    const NodeRef mark = NodeOf(cardNode, "card_select");
    card->heroUID = 55;
    Engine::Clock::SetTestTime(50.0);

    // Without the long press the card leaves everything alone.
    M().selectedCardUID = 9;
    TouchNode(cardNode, true);
    Engine::Clock::AdvanceTestTime(1.0);
    // The step passed in is 0. The press is timed by the engine clock, which the test moves by
    // hand.
    card->Update(0.0, 0.0);
    EXPECT_EQ(M().selectedCardUID, 9u);
    EXPECT_TRUE(Hidden(mark));
    TouchNode(cardNode, false);

    card->longPressEnabled = 1;
    // The mark is shown beforehand to prove that a new press hides it and clears the selection,
    // here from 9 to 0.
    mark->SetFlag(Game::UINode::kFlagHidden, false);
    TouchNode(cardNode, true);
    EXPECT_TRUE(Hidden(mark));
    EXPECT_EQ(M().selectedCardUID, 0u);
    Engine::Clock::AdvanceTestTime(0.4);
    card->Update(0.0, 0.0);
    EXPECT_TRUE(Hidden(mark));
    // 0.4 seconds were too short; 0.4 + 0.11 = 0.51 is just past the half second.
    Engine::Clock::AdvanceTestTime(0.11);
    card->Update(0.0, 0.0);
    EXPECT_FALSE(Hidden(mark));
    EXPECT_EQ(M().selectedCardUID, 55u);
    // Lifting the finger undoes the selection, so it lasts no longer than the press.
    TouchNode(cardNode, false);
    EXPECT_TRUE(Hidden(mark));
    EXPECT_EQ(M().selectedCardUID, 0u);

    // A press that wanders more than 20 pixels is no long press.
    TouchNode(cardNode, true);
    Game::GameMouseInput move;
    move.moved = 1;
    move.button = 255;
    // Neither 15 nor 10 exceeds 20, and the straight distance is about 18. The two lengths added
    // up make 25, so it is their sum that ends the press.
    move.deltaX = 15;
    move.deltaY = -10;
    card->OnMouseInput(move, false);
    Engine::Clock::AdvanceTestTime(1.0);
    card->Update(0.0, 0.0);
    EXPECT_TRUE(Hidden(mark));
    EXPECT_EQ(M().selectedCardUID, 0u);
    // The clock is shared, so later tests get the system time back.
    Engine::Clock::UseSystemTime();
}

} // namespace
