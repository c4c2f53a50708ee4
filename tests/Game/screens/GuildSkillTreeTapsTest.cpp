// Taps on a filled guild skill tree in a started game connected to a kit server on 127.0.0.1: the cells'
// touch areas and buy buttons carry what the tree wrote into them to the guild triggers, and the purchase
// goes out as the server reads it.
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/social/GCGuildData.h"
#include "tests/Game/ui/triggers/TriggersIIGame.h"
#include "devworld/LayoutWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace GuildSkillTapTests {

using TriggersII::NodeRef;
using TriggersII::ViewNode;

// Fills a guild skill tree with known levels and fires its cells' buttons, following one purchase
// from the tap through the popup to the message sent. Start must run first in each test: it writes
// texts, layouts and skill records, connects the game, sets the own guild and fills the tree into
// m_screen. CellChild then finds a button by level and type. Everything turns on type 2, which the
// guild holds at level 1, so that level 2 is the one to buy.
class GuildSkillTapsTest : public TriggersII::TriggersGame {
protected:
    // The order matters: the setting, the popup layout and the skill records are in place before
    // the game starts and loads its data, while the guild and master status, which need the
    // running game, are set before the tree is filled from them.
    void Start() {
        WriteTexts("ux/setting.txt", {{"guild_skill_max", "3"}});
        WriteViewTree("ui/p107.vyu",
                      {.name = "p107",
                       .children = {{.name = "guild_skill_learn_name", .type = "Textbox"},
                                    {.name = "guild_skill_learn_point", .type = "Textbox"},
                                    {.name = "guild_master_skill_buy_send", .type = "Button"},
                                    {.name = "player_skill_learn_icon",
                                     .children = {{.name = "icon_guild_skill", .type = "Icon"},
                                                  {.name = "icon_guild_skill_learn"},
                                                  {.name = "guild_master_skill_buy", .type = "Button"}}}}});
        // Type 2: levels 1 and 2 in the master data.
        m_master.Add(28).U32(0, 1).U32(5, 250).U8(9, 2).U8(10, 1).Text(12, "Iron skin").U32(76, 17);
        // This is the record the popup must show: the 400 at offset 5 comes back as the points and
        // the text at offset 12 as the name. Level 1 has other values, so showing the wrong level
        // would be noticed.
        m_master.Add(28).U32(0, 2).U32(5, 400).U8(9, 2).U8(10, 2).Text(12, "Steel skin").U32(76, 18);
        StartConnected();
        NameLayout(107, "ui/p107.vyu");
        GPPacketDataGuild guild;
        guild.SetMasterName("me");
        // The index is the skill type, so only type 2 has a level, and that is 1.
        const uint8_t levels[6] = {0, 0, 1, 0, 0, 0};
        guild.SetSkillLevels(levels);
        GCGuildData::GetInstance().SetMyGuild(&guild);
        M().GetGuildUI().SetMaster(true);

        ViewNode row{.name = "row", .children = {{.name = "text_guild_skill_level", .type = "Textbox"}}};
        // The nodes carry the type in their names, from 0 to 5, and the tree finds its cells
        // through these names. One row holds all six types at a single level.
        for (int t = 0; t < 6; ++t) {
            const std::string type = std::to_string(t);
            row.children.push_back({.name = "guild_skill_type" + type + "_line_01"});
            row.children.push_back({.name = "guild_skill_type" + type + "_line_02"});
            row.children.push_back({.name = "guild_skill_tree_" + type,
                                    .children = {{.name = "icon_guild_skill", .type = "Icon"},
                                                 {.name = "icon_player_skill_check"},
                                                 {.name = "icon_guild_skill_learn"},
                                                 {.name = "icon_guild_skill_lock"},
                                                 {.name = "touch_guild_skill", .type = "Button"},
                                                 {.name = "guild_master_skill_buy", .type = "Button"}}});
        }
        WriteViewTree("ui/skill_row.vyu", row);
        m_screen =
            OpenTree("ui/skills.vyu",
                     {.name = "skills",
                      .children = {{.name = "guild_scroll_skill", .type = "Guild ScrollView"},
                                   {.name = "guild_skill_tooltip", .type = "Tooltip", .hidden = true}}});
        // The row layout is attached only after the screen has opened, so the loaded call is
        // repeated by hand for the list to take it up. Filling comes last because it needs the
        // rows.
        Game::Action::SetUIFileToNode("ui/skill_row.vyu", "guild_scroll_skill");
        Node(m_screen, "guild_scroll_skill")->GetView()->OnUINodeLoaded();
        ViewAt<Game::UIGuildScrollView>(m_screen, "guild_scroll_skill")->FillGuildSkillTree();
    }

    // Rows follow the levels from 1, so level 2 is the second child of the list. A level without a
    // row gives an empty reference.
    NodeRef CellChild(int level, int type, const std::string& name) {
        int index = 0;
        for (NodeRef& row : Node(m_screen, "guild_scroll_skill")->GetChildren()) {
            if (++index == level) {
                return Node(Node(row, "guild_skill_tree_" + std::to_string(type)), name);
            }
        }
        return NodeRef();
    }
    size_t PopupsOpen() { return static_cast<size_t>(CountOpen("ui/p107.vyu")); }

    NodeRef m_screen;
};

TEST_F(GuildSkillTapsTest, TheTouchAreaShowsTheLevelsDescription) {
    Start();
    const NodeRef tooltip = Node(m_screen, "guild_skill_tooltip");
    // The tooltip is hidden in the layout, so finding it shown afterwards is the work of this
    // trigger.
    ASSERT_TRUE(Trigger(CellChild(2, 2, "touch_guild_skill")));
    EXPECT_FALSE(Hidden(tooltip));
}

TEST_F(GuildSkillTapsTest, TheBuyButtonOpensThePopupOncePerSecondAndItsSendBuysTheType) {
    Start();
    // Level 2 of type 2 is the step after the guild's level 1, and the player is master, so its
    // buy button has to show before it can be tapped.
    const NodeRef buy = CellChild(2, 2, "guild_master_skill_buy");
    ASSERT_FALSE(Hidden(buy));
    const NodeRef tooltip = Node(m_screen, "guild_skill_tooltip");

    // While the tooltip shows, the tap does nothing.
    tooltip->SetFlag(Game::UINode::kFlagHidden, false);
    Trigger(buy);
    EXPECT_EQ(PopupsOpen(), 0u);

    // A second tap within the second is dropped.
    tooltip->SetFlag(Game::UINode::kFlagHidden, true);
    // Three seconds are more than the one-second limit, so the next tap counts even if the ignored
    // one has started the wait.
    PassSeconds(3);
    Trigger(buy);
    ASSERT_EQ(PopupsOpen(), 1u);
    // No time passes between these two taps, so the count staying at 1 shows the limit at work.
    Trigger(buy);
    EXPECT_EQ(PopupsOpen(), 1u);

    // The popup is looked up after it has opened, since its texts are filled for the tapped cell:
    // level 2's name and price, not level 1's "Iron skin" and 250.
    const NodeRef popup = OpenRoot("ui/p107.vyu");
    EXPECT_EQ(TextOf(Node(popup, "guild_skill_learn_name")), "Steel skin");
    EXPECT_EQ(TextOf(Node(popup, "guild_skill_learn_point")), "400");
    Trigger(Node(popup, "guild_master_skill_buy_send"));
    // The message is taken after the send button was triggered; the taps that opened the popup are
    // not meant to send one of their own.
    const ShellTests::Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 1320);
    EXPECT_EQ(U8At(sent, 6), 6);
    EXPECT_EQ(U8At(sent, 264), 2);
    // Sending also closes the popup, so the same purchase cannot be sent from it again.
    EXPECT_EQ(PopupsOpen(), 0u);
}

} // namespace GuildSkillTapTests
} // namespace
