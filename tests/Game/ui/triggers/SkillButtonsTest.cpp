// The battle's skill buttons in a started game's skill preview: the preview is entered through its own
// button and its local start packet, and the skill buttons then post the preview's attacks locally.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPSkillCoolTime.h"
#include "Game/data/units/GPSkillCoolTimeSet.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ViewRefreshCount.h"
#include "engine/ui/UIRadioButton.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using TriggerTests::NodeRef;
using TriggerTests::ViewNode;

constexpr uint32_t kPreviewHero = 601;
constexpr uint32_t kPreviewDummy = 1101;

class SkillButtonsTest : public TriggerTests::TriggersGame {
protected:
    // Hero 601 casts skill 701 as its first active skill, which hits once; its second active skill does
    // not exist.
    void StartPreviewGame() {
        MasterData::AddHero(m_master, kPreviewHero).U32(269, 701).U32(273, 801);
        MasterData::AddHero(m_master, kPreviewDummy);
        MasterData::AddSkill(m_master, 701);
        m_master.Add(13).U32(0, kPreviewHero).I32(4, 701).I32(26, 5);
        StartConnected();
    }
    // The ids of the packets waiting in the received queue, taken out.
    static std::vector<uint16_t> TakeQueuedIds() {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        std::vector<uint16_t> ids;
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            EXPECT_EQ(buffer->source, GCPacketSource::Local);
            ids.push_back(static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8));
            parser.GetFreePool()->Push(buffer);
        }
        return ids;
    }
    uint8_t SkillUsed() { return M().IsSkillPreviewPlaying() ? 1 : 0; }
    // The local packets waiting in the received queue, taken out as (id, bytes).
    static std::vector<std::pair<uint16_t, std::vector<uint8_t>>> TakeQueued() {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> packets;
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            packets.emplace_back(static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8),
                                 std::vector<uint8_t>(buffer->bytes, buffer->bytes + buffer->length));
            parser.GetFreePool()->Push(buffer);
        }
        return packets;
    }
    static bool IsHidden(const NodeRef& root, const std::string& name) {
        return NodeOf(root, name)->HasFlag(Game::UINode::kFlagHidden);
    }
    uint32_t DeckFormation(int deck) { return User().GetDeck(deck)->GetFormation(); }
    // The radio buttons of the formation screen, the one of `checked` checked (empty: none).
    NodeRef OpenFormationRadios(const std::string& checked) {
        ViewNode screen{.name = "formation_screen"};
        for (const char* shape : {"4x1", "3x2", "2x3", "1x4"}) {
            screen.children.push_back(
                {.name = std::string("btn_formation_selection_") + shape, .type = "RadioButton"});
        }
        const NodeRef root = OpenTree("ui/formation_radios.vyu", screen);
        // As the player's touch leaves them: the chosen radio selected, the others cleared.
        for (const char* shape : {"4x1", "3x2", "2x3", "1x4"}) {
            auto* radio = ViewAt<Game::UIRadioButton>(root, std::string("btn_formation_selection_") + shape);
            if (radio != nullptr && shape != checked) {
                radio->SetChecked(false);
            }
        }
        if (!checked.empty()) {
            ViewAt<Game::UIRadioButton>(root, "btn_formation_selection_" + checked)->Select();
        }
        return root;
    }
};

TEST_F(SkillButtonsTest, InTheSkillPreviewTheButtonsPostThePreviewsOwnAttacks) {
    StartPreviewGame();
    // Outside a preview the player-skill buttons have no units to act with.
    for (const char* button : {"btn_skill03", "btn_skill04"}) {
        EXPECT_TRUE(TriggerName(button)) << button;
        EXPECT_TRUE(TakeQueuedIds().empty()) << button;
    }
    EXPECT_EQ(SkillUsed(), 0);

    Handler().heroBookHeroID = kPreviewHero;
    ASSERT_TRUE(TriggerName("btn_skill_freeview"));
    EXPECT_EQ(M().GetSkillPreviewHeroId(), kPreviewHero);
    M().ProcessReceivedPackets();
    M().ProcessReceivedPackets();
    const GPMoveObject* hero = User().GetGuestHero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(User().GetGuestUnit(), nullptr);
    EXPECT_EQ(hero->GetTemplateID(), kPreviewHero);

    struct Case {
        const char* button;
        std::vector<uint16_t> posted;
    };
    const Case cases[] = {
        {"btn_skill03", {500}},
        {"btn_skill04", {520}},
        {"btn_skill01", {610}},
        {"btn_skill02", {}}, // its skill does not exist: nothing worked out, the button still counts
    };
    for (const Case& c : cases) {
        M().SetSkillPreviewPlaying(false);
        EXPECT_TRUE(TriggerName(c.button)) << c.button;
        EXPECT_EQ(TakeQueuedIds(), c.posted) << c.button;
        EXPECT_EQ(SkillUsed(), 1) << c.button;
    }

    // The exit button ends the preview and goes back to the village; the buttons are quiet again.
    ASSERT_TRUE(TriggerName("btn_skillpreview_exit"));
    M().ProcessReceivedPackets();
    EXPECT_EQ(User().GetGuestHero(), nullptr);
    EXPECT_EQ(User().GetGuestUnit(), nullptr);
    M().SetSkillPreviewPlaying(false);
    EXPECT_TRUE(TriggerName("btn_skill03"));
    EXPECT_TRUE(TakeQueuedIds().empty());
    EXPECT_EQ(SkillUsed(), 0);
}

// A demonstration button hides the preview group (skill buttons, icons, name bar and exit) on the views'
// next fill, so no second demonstration starts over the first; the hero's return to idle, which ends the
// demonstration, shows the group again.
TEST_F(SkillButtonsTest, ADemonstrationHidesThePreviewGroupUntilTheHeroIsBackToIdle) {
    StartPreviewGame();
    Handler().heroBookHeroID = kPreviewHero;
    ASSERT_TRUE(TriggerName("btn_skill_freeview"));
    M().ProcessReceivedPackets(); // 3559: the preview's hero and dummy
    M().ProcessReceivedPackets(); // their first return to idle
    const GPMoveObject* hero = User().GetGuestHero();
    ASSERT_NE(hero, nullptr);
    const NodeRef root = OpenTree("ui/preview_screen.vyu", DetailTests::PreviewScreen());
    auto expectGroup = [&root](const char* when, bool hidden) {
        for (const char* name : DetailTests::kPreviewGroup) {
            EXPECT_EQ(IsHidden(root, name), hidden) << when << ": " << name;
        }
    };
    expectGroup("the preview entered", false);

    EXPECT_TRUE(TriggerName("btn_skill03"));
    M().ProcessReceivedPackets(); // the demonstration's attack (500) refreshes the views
    expectGroup("the demonstration", true);

    const PacketBuilder idle = PacketBuilder(510, 19).U32(6, hero->GetType()).U64(10, hero->GetUID());
    ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(idle.Data(), static_cast<int>(idle.Size()),
                                                         GCPacketSource::Local));
    M().ProcessReceivedPackets();
    expectGroup("back to idle", false);
}

TEST_F(SkillButtonsTest, TheBattleFormationButtonCyclesAndTheDeckTakesTheNextFormation) {
    StartConnected();
    ViewNode button{.name = "btn_formation"};
    for (const char* shape : {"1x4", "4x1", "2x3", "3x2"}) {
        button.children.push_back({.name = std::string("btn_formation_") + shape, .hidden = true});
    }
    const NodeRef root = OpenTree("ui/battle_formation.vyu", {.name = "hud", .children = {button}});
    const NodeRef node = NodeOf(root, "btn_formation");
    NodeOf(root, "btn_formation_2x3")->SetFlag(Game::UINode::kFlagHidden, false);
    const int deck = User().GetCurrentDeckIndex();
    struct Step {
        const char* shown;
        uint32_t formation;
    };
    // 2x3 -> 3x2 -> 1x4 -> 4x1 -> 2x3; the button shown before the touch gives the deck's formation:
    // 2x3 gives 1, 3x2 gives 4, 1x4 gives 3, 4x1 gives 2.
    const Step steps[] = {{"3x2", 1}, {"1x4", 4}, {"4x1", 3}, {"2x3", 2}, {"3x2", 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        EXPECT_TRUE(Trigger(node));
        for (const char* shape : {"1x4", "4x1", "2x3", "3x2"}) {
            EXPECT_EQ(IsHidden(root, std::string("btn_formation_") + shape), std::string(shape) != step.shown)
                << shape;
        }
        M().ProcessReceivedPackets();
        EXPECT_EQ(DeckFormation(deck), step.formation);
    }
    // No shown button: nothing changes and nothing is posted.
    NodeOf(root, "btn_formation_3x2")->SetFlag(Game::UINode::kFlagHidden, true);
    EXPECT_TRUE(Trigger(node));
    EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(SkillButtonsTest, TheFormationScreenSetsTheDeckOfItsModeAndItsCancelChecksTheDecksFormation) {
    StartConnected();
    struct Case {
        int mode;
        const char* checked;
        int deck; // -1: nothing posted
        uint32_t formation;
    };
    const int current = User().GetCurrentDeckIndex();
    const Case cases[] = {{0, "1x4", current, 3}, {1, "4x1", 4, 4},  {2, "3x2", 5, 2},
                          {4, "2x3", 3, 1},       {3, "1x4", -1, 0}, {0, "", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.checked);
        for (int deck = 0; deck < GCLocalUser::kDeckCount; ++deck) {
            User().GetDeck(deck)->SetFormation(1);
        }
        M().SetDeckEditMode(c.mode);
        const NodeRef root = OpenFormationRadios(c.checked);
        const uint64_t refreshes = Game::GetUIViewContentRefreshCount();
        EXPECT_TRUE(TriggerName("btn_set_formation"));
        EXPECT_GT(Game::GetUIViewContentRefreshCount(), refreshes) << "the views refresh in every case";
        EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), c.deck < 0 ? 0 : 1);
        M().ProcessReceivedPackets();
        for (int deck = 0; deck < GCLocalUser::kDeckCount; ++deck) {
            EXPECT_EQ(DeckFormation(deck), deck == c.deck ? c.formation : 1u) << deck;
        }
        Game::Action::CloseUIFile(root);
    }

    // Cancel: the radio of the mode's deck formation is checked again, the others cleared.
    struct CancelCase {
        int mode;
        int deck;
        uint32_t formation;
        const char* checked; // null: none
    };
    const CancelCase cancels[] = {{0, current, 4, "4x1"}, {1, 4, 3, "1x4"}, {2, 5, 2, "3x2"},
                                  {4, 3, 2, "3x2"},       {3, 3, 3, "2x3"}, {0, current, 7, nullptr}};
    for (const CancelCase& c : cancels) {
        SCOPED_TRACE(c.mode);
        for (int deck = 0; deck < GCLocalUser::kDeckCount; ++deck) {
            User().GetDeck(deck)->SetFormation(1);
        }
        User().GetDeck(c.deck)->SetFormation(c.formation);
        M().SetDeckEditMode(c.mode);
        const NodeRef root = OpenFormationRadios(c.checked != nullptr ? "" : "2x3");
        EXPECT_TRUE(TriggerName("btn_set_formation_cancel"));
        for (const char* shape : {"4x1", "3x2", "2x3", "1x4"}) {
            const bool checked = NodeOf(root, std::string("btn_formation_selection_") + shape)
                                     ->HasFlag(Game::UINode::kFlagChecked);
            if (c.checked != nullptr) {
                EXPECT_EQ(checked, std::string(shape) == c.checked) << shape;
            } else {
                EXPECT_EQ(checked, std::string(shape) == "2x3") << "another value selects none: " << shape;
            }
        }
        Game::Action::CloseUIFile(root);
    }
}

TEST_F(SkillButtonsTest, TheWildcardTogglesItsReservationUnlessTheSkillTooltipIsShown) {
    StartConnected();
    const NodeRef hud = OpenTree(
        "ui/wildcard_hud.vyu",
        {.name = "hud",
         .children = {{.name = "wildcard_00", .children = {{.name = "wildcard_reserve", .hidden = true}}},
                      {.name = "btn_wildcard"},
                      {.name = "battlefield_skill_tooltip", .hidden = true}}});
    const NodeRef button = NodeOf(hud, "btn_wildcard");
    uint8_t& flag = M().GetButtonChainFields().wildCardReserved;
    struct Step {
        uint16_t posted;
        uint8_t flag;
        bool reserveShown;
    };
    for (const Step& step : {Step{3555, 1, true}, Step{3556, 0, false}, Step{3555, 1, true}}) {
        SCOPED_TRACE(step.posted);
        EXPECT_TRUE(Trigger(button));
        const auto posted = TakeQueued();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].first, step.posted);
        EXPECT_EQ(flag, step.flag);
        EXPECT_EQ(IsHidden(hud, "wildcard_reserve"), !step.reserveShown);
    }
    // While the skill tooltip shows, the touch goes to the tooltip.
    NodeOf(hud, "battlefield_skill_tooltip")->SetFlag(Game::UINode::kFlagHidden, false);
    EXPECT_TRUE(Trigger(button));
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(IsHidden(hud, "wildcard_reserve"));
}

// The wildcard step of the tutorial reserves the wildcard; the button's next touch takes it back.
TEST_F(SkillButtonsTest, TheTutorialsWildcardReservationIsTakenBackByTheButton) {
    StartConnected();
    const NodeRef hud = OpenTree(
        "ui/wildcard_hud.vyu",
        {.name = "hud",
         .children = {{.name = "wildcard_00", .children = {{.name = "wildcard_reserve", .hidden = true}}},
                      {.name = "btn_wildcard"}}});
    Game::Tutorial& tutorial = M().GetTutorial();
    tutorial.SetStep(4, 22);
    EXPECT_TRUE(tutorial.Process(Game::Tutorial::kNoStep, -1));
    auto posted = TakeQueued();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, 3555);
    tutorial.Reset();
    EXPECT_TRUE(Trigger(NodeOf(hud, "btn_wildcard")));
    posted = TakeQueued();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, 3556);
}

TEST_F(SkillButtonsTest, AHeroSkillButtonReservesTheSkillOfItsSlotsHeroAndASecondTouchTakesItBack) {
    // Hero 602's first active skill 702 exists; its second, 802, does not.
    MasterData::AddHero(m_master, 602).U32(269, 702).U32(273, 802);
    MasterData::AddSkill(m_master, 702);
    StartConnected();
    GCLocalUser& user = User();
    const int deckIndex = user.GetCurrentDeckIndex();
    GCDeck* deck = user.GetDeck(deckIndex);
    deck->Reset();
    GCHero* first = MakeHero(31, 602);
    GCHero* second = MakeHero(32, 602);
    deck->SetHero(1, first);
    deck->SetHero(4, second); // the second occupied slot: the "player_skill02" panel's hero
    for (GCHero* hero : {first, second}) {
        hero->GetSkillCoolTime()->GetEntry(0)->Set(702, 0);
        hero->GetSkillCoolTime()->GetEntry(1)->Set(802, 0);
    }
    const NodeRef hud =
        OpenTree("ui/skill_hud.vyu",
                 {.name = "hud",
                  .children = {{.name = "player_skill02",
                                .children = {{.name = "btn_skill01"},
                                             {.name = "btn_skill02"},
                                             {.name = "icon_skill01_click_eff", .type = "SceneView"}}},
                               {.name = "battlefield_skill_tooltip", .hidden = true}}});
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    ASSERT_NE(game, nullptr);

    // First touch: the reservation of the second hero's skill is posted.
    EXPECT_TRUE(Trigger(NodeOf(hud, "btn_skill01")));
    auto posted = TakeQueued();
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0].first, 580);
    // The hero's uid at 6 (64 bits) and the skill id at 14.
    const std::vector<uint8_t>& reserve = posted[0].second;
    ASSERT_GE(reserve.size(), 18u);
    uint64_t uid = 0;
    uint32_t skill = 0;
    std::memcpy(&uid, reserve.data() + 6, sizeof uid);
    std::memcpy(&skill, reserve.data() + 14, sizeof skill);
    EXPECT_EQ(uid, 32u);
    EXPECT_EQ(skill, 702u);

    // Once reserved, the touch takes the reservation back and refreshes instead of posting.
    game->ReserveSkill(32, 702, 3);
    ASSERT_TRUE(game->IsSkillReserved(32, 702));
    const uint64_t refreshes = Game::GetUIViewContentRefreshCount();
    EXPECT_TRUE(Trigger(NodeOf(hud, "btn_skill01")));
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_FALSE(game->IsSkillReserved(32, 702));
    EXPECT_GT(Game::GetUIViewContentRefreshCount(), refreshes);

    // A skill without its template, a shown tooltip and a hero-less slot reserve nothing.
    EXPECT_TRUE(Trigger(NodeOf(hud, "btn_skill02")));
    EXPECT_TRUE(TakeQueued().empty());
    NodeOf(hud, "battlefield_skill_tooltip")->SetFlag(Game::UINode::kFlagHidden, false);
    EXPECT_TRUE(Trigger(NodeOf(hud, "btn_skill01")));
    EXPECT_TRUE(TakeQueued().empty());
    NodeOf(hud, "battlefield_skill_tooltip")->SetFlag(Game::UINode::kFlagHidden, true);
    deck->RemoveHero(4);
    EXPECT_TRUE(Trigger(NodeOf(hud, "btn_skill01")));
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_FALSE(game->IsSkillReserved(31, 702));
}

} // namespace
