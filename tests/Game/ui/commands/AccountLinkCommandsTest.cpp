// The account, link and formation commands of letter O in a started game: typed layouts, master data from
// the master-data writer, UI texts as a key/value file and requests to a game-server peer on 127.0.0.1.
#include "Game/data/records/GPChatServerList.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/Clock.h"
#include "engine/ui/UIButton.h"
#include "tests/Game/ui/triggers/DetailFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace AccountLinkCommandTests {

using DetailTests::NodeRef;
using DetailTests::ViewNode;

// Fixture for commands that are handed directly to the UI handler. StartLinks comes first in each
// test, except that extra master-data records are added before it, because it starts the game with
// the data collected so far.
class AccountLinkCommandsTest : public DetailTests::DetailGame {
protected:
    void StartLinks() {
        // These three pieces are joined around a number, so a defense bonus of 1.5 reads "Def
        // 1.5%". Texts and records must be in place before StartWithData.
        WriteTexts("ux/ui_text.txt", {{"fomation_enchant_defense", "Def "},
                                      {"fomation_enchant_attack", "Atk "},
                                      {"fomation_enchant_back", "%"}});
        StartWithData();
        // Popups are opened by numeric id, so each id is mapped to a file that the test writes
        // itself. A test then recognizes the popup by its path, such as "ui/p343.vyu" for the
        // hero.
        for (const uint32_t id : {240u, 241u, 242u, 343u, 403u}) {
            NameLayout(id, "ui/p" + std::to_string(id) + ".vyu");
        }
        WriteViewTree("ui/p240.vyu", {.name = "item_popup"});
        WriteViewTree("ui/p241.vyu", {.name = "npc_popup"});
        WriteViewTree("ui/p343.vyu", {.name = "hero_popup",
                                      .children = {{.name = "touch_info_skill_01"},
                                                   {.name = "touch_info_skill_02"},
                                                   {.name = "touch_info_skill_03"}}});
        WriteViewTree("ui/p403.vyu",
                      {.name = "box", .children = {{.name = "txt_error_title"}, {.name = "txt_error_msg"}}});
        // Four formations with three texts each give twelve nodes, named like "fomation_level_23".
        // The spelling has to match the names the command looks up.
        ViewNode formations{.name = "formations"};
        for (const char* suffix : {"23", "32", "14", "41"}) {
            for (const char* kind : {"level", "attack", "defense"}) {
                formations.children.push_back({.name = std::string("fomation_") + kind + "_" + suffix});
            }
        }
        WriteViewTree("ui/p242.vyu", formations);
    }

    // Without a node the handler gets an empty weak pointer, as for a command that no button sent.
    void Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command,
                                  Engine::StringToU32String(text));
    }
};

TEST_F(AccountLinkCommandsTest, OverlapAccountConnectsFirstThenSendsNineCharactersAndLocksTheButton) {
    StartLinks();
    const NodeRef form = OpenTree(
        "ui/account.vyu",
        {.name = "account",
         .children = {
             {.name = "edit_create_account"},
             {.name = "btn_check", .type = "Button", .children = {{.name = "label", .type = "ImageView"}}}}});
    const NodeRef button = NodeOf(form, "btn_check");
    Game::UIButton* view = ViewAt<Game::UIButton>(form, "btn_check");
    ASSERT_NE(view, nullptr);
    // Switched on beforehand so that the later false can come just from the lock.
    view->SetPressEffect(true);

    // An empty name shows its message and sends nothing.
    Run("Overlap Account.", "", button);
    EXPECT_FALSE(button->HasFlag(Game::UINode::kFlagActionSuppressed));

    // Disconnected: the command only connects, to the kept game-server address.
    NodeOf(form, "edit_create_account")->SetText(U32("abcdefghijkl"));
    StartPeer();
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    // The address needs the port of the running peer, so StartPeer has to come before it.
    GPChatServerList::GetInstance().SetGameServerAddress("127.0.0.1", m_peer->Port());
    GameNetClient::GetInstance().SetLoginState(GameNetClient::TryConnect);
    Run("Overlap Account.", "", button);
    // The connection is made while the client is pumped, not inside the command. Until then the
    // button stays unlocked, since the player has to press again for the name to be sent.
    ASSERT_TRUE(PumpUntil([] { return GameNetClient::GetInstance().IsConnected(); }));
    EXPECT_FALSE(button->HasFlag(Game::UINode::kFlagActionSuppressed));
    EXPECT_TRUE(view->GetPressEffect());
    EXPECT_TRUE(TakeRequests().empty());

    Run("Overlap Account.", "", button);
    const std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 30);
    EXPECT_EQ(sent[0].size(), 110u);
    // The request's fields start at byte 6, and the name has a field of 36 bytes. Of the twelve
    // letters typed, "abcdefghijkl", nine arrive.
    EXPECT_EQ(TextAt(sent[0], 6, 36), "abcdefghi");
    // The lock has three parts: the action flag stops further presses, the press effect goes off,
    // and the button darkens to 0.5 together with its child image.
    EXPECT_TRUE(button->HasFlag(Game::UINode::kFlagActionSuppressed));
    EXPECT_FALSE(view->GetPressEffect());
    EXPECT_FLOAT_EQ(view->GetDarkness(), 0.5f);
    EXPECT_FLOAT_EQ(ViewAt<Game::UIView>(form, "label")->GetDarkness(), 0.5f);
}

TEST_F(AccountLinkCommandsTest, AUserLinkToOneselfSendsNothing) {
    StartLinks();
    ConnectToPeer();
    const GPUserName me("Rowan", 1);
    User().SetName(&me);
    // The user-information request is guarded by the client's frame clock: one a second.
    Engine::Clock::SetTestTime(1000.0);
    // Both commands below run at this same instant. The second one is sent nevertheless, so the
    // link to oneself must return before it uses up the guard's second.
    GCClientManager::GetInstance().SetTimeMs(1000000);
    Run("Open User link.", "Rowan");
    // An escaped '&' belongs to the name and adds no command.
    Run("Open User link.", "Ro%26wan");
    const std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 2950);
    // The link's %26 has become '&' in the request. Decoding has to come after the text is split
    // into commands, or the name would end at "Ro" and "wan" would run as a command.
    EXPECT_EQ(TextAt(sent[0], 6, 36), "Ro&wan");
}

TEST_F(AccountLinkCommandsTest, LinkNumbersComeFromTheNodesOwnText) {
    StartLinks();
    const NodeRef line = OpenTree("ui/chat.vyu", {.name = "chat", .children = {{.name = "link"}}});
    const NodeRef link = NodeOf(line, "link");
    // The number is the first line, 1234; the second line must not reach the skill nodes. The
    // command below passes 99 in its own text, so reading the argument instead of the node would
    // show 99.
    link->SetActionText(U32("1234\r\nmore"));
    // Chained after another command, the hero link still reads the node's own text.
    Run("Open Npc link", "&Open Hero link.\r\n99", link);
    EXPECT_TRUE(OpenRoot("ui/p241.vyu"));
    const NodeRef hero = OpenRoot("ui/p343.vyu");
    ASSERT_TRUE(hero);
    for (const char* skill : {"touch_info_skill_01", "touch_info_skill_02", "touch_info_skill_03"}) {
        EXPECT_EQ(Utf8(NodeOf(hero, skill)->GetActionText()), "1234") << skill;
    }
    Run("Open Item link.", "", link);
    EXPECT_TRUE(OpenRoot("ui/p240.vyu"));
}

TEST_F(AccountLinkCommandsTest, TheLiveChatLineRefreshesWhenItIsThere) {
    StartLinks();
    // No chat line is open yet, so the command has to cope with finding none.
    Run("Open Chatting Live.", "");
    const NodeRef chat = OpenTree(
        "ui/live.vyu", {.name = "live", .children = {{.name = "line", .type = "Chatting Box Live"}}});
    Game::UIChattingBox_Live* live = ViewAt<Game::UIChattingBox_Live>(chat, "line");
    ASSERT_NE(live, nullptr);
    // A pending message shows again on the command.
    live->Hide();
    Game::GameManager::GetInstance().SetLastChatTimeMs(1000);
    Run("Open Chatting Live.", "");
    EXPECT_FALSE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
}

TEST_F(AccountLinkCommandsTest, TheFormationOverviewWaitsForItsTutorialThenShowsLevelsAndBonuses) {
    // Formation 2 at level 3 reads key 3 + 40 x 2; formation 0 at level 0 key 0.
    m_master.Add(21).U32(0, 83).F32(12, 1.5f).F32(56, 0.25f);
    // The record key is at byte 0, the defense bonus at 12 and the attack bonus at 56. Key 83
    // fills the texts ending in 14 and key 0 those ending in 23.
    m_master.Add(21).U32(0, 0).F32(12, 2.0f).F32(56, 2.0f);
    StartLinks();
    User().SetFormationLevel(2, 3);
    User().SetTutorialFlag(20, 0);
    Run("Open selected fomation.", "");
    EXPECT_FALSE(OpenRoot("ui/p242.vyu"));
    // The message appears as its bare key because the text file written above has no entry for it.
    EXPECT_EQ(NodeText(OpenRoot("ui/p403.vyu"), "txt_error_msg"), "new_tuto_ment_e_5");

    User().SetTutorialFlag(20, 1);
    Run("Open selected fomation.", "");
    const NodeRef root = OpenRoot("ui/p242.vyu");
    ASSERT_TRUE(root);
    // Bonuses are printed without trailing zeros: 2.0 becomes "2%" and 0.25 "0.25%". The formation
    // 32 is at level 0 and has no record under its key, so its level still shows while its attack
    // text stays empty, without prefix or percent sign.
    const std::pair<const char*, const char*> texts[] = {
        {"fomation_level_23", "0"}, {"fomation_defense_23", "Def 2%"},   {"fomation_attack_23", "Atk 2%"},
        {"fomation_level_14", "3"}, {"fomation_defense_14", "Def 1.5%"}, {"fomation_attack_14", "Atk 0.25%"},
        {"fomation_level_32", "0"}, {"fomation_attack_32", ""},
    };
    for (const auto& [name, text] : texts) {
        EXPECT_EQ(NodeText(root, name), text) << name;
    }
}

} // namespace AccountLinkCommandTests
} // namespace
