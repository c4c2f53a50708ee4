// The world map's star panel on a started game: the open star quest of the selected zone's range shows
// the panel with its three-star and stage counts, other quests and levels leave or hide it, and its
// button runs the quest-battle shortcut that sends 2050 to the kit server.
#include "Game/handlers/GCPacketParser.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/WorldMapGame.h"

namespace WorldMapTests {
namespace {

using Game::UINode;

class ZoneStarProgressTest : public WorldMapGame {
protected:
    void SetUp() override {
        WorldMapGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        std::vector<int> chain;
        for (int s = 1101; s <= 1110; ++s) {
            chain.push_back(s);
        }
        chain.push_back(2101);
        chain.push_back(2102);
        AddStageChain(chain);
        WriteIcons({1, 2, 103003});
    }
    void OpenPanel() {
        m_map = OpenMap(true, {StarPanel()});
        m_strip = StripOf(m_map);
        ASSERT_NE(m_strip, nullptr);
        m_panel = m_map->FindNode("star_progress", true);
    }
    std::string Count(const std::string& name) { return TextOf(m_panel->FindNode(name, true)); }
    bool PanelShown() const { return !m_panel->HasFlag(UINode::kFlagHidden); }

    NodeRef m_map;
    NodeRef m_panel;
    Game::UIZoneSelectScrollView* m_strip = nullptr;
};

TEST_F(ZoneStarProgressTest, AnOpenStarQuestShowsTheRangesThreeStarAndStageCounts) {
    StartMap();
    GiveQuest(23, 1, 1, 0, 1, 27);
    for (const auto& [stage, stars] : {std::pair{1101, 3}, {1102, 3}, {1103, 2}, {2101, 3}}) {
        SetStars(stage, static_cast<uint8_t>(stars));
    }
    OpenPanel();
    m_strip->MoveToZone(ItemOfIcon(*m_strip, 2), true);
    EXPECT_FALSE(PanelShown()) << "until the refresh";
    RunFrames(3);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Count("quest_ing_count"), "2") << "level 2's stage 2101 is not in the range";
    EXPECT_EQ(Count("quest_complete_count"), "10") << "1101..1110 exist, 1111..2100 do not";
    EXPECT_FALSE(m_panel->FindNode("quest_complete_img", true)->HasFlag(UINode::kFlagHidden));
    EXPECT_EQ(TriggersII::Utf8(m_panel->FindNode("go_quest", true)->GetActionText()), "&Go to quest battle.");

    // The shortcut's tap runs the command, which asks for the quests with 2050.
    TakeRequests();
    auto* button = dynamic_cast<Game::UIButton*>(m_panel->FindNode("go_quest", true)->GetView().Get());
    ASSERT_NE(button, nullptr);
    button->OnClick();
    RunFrames(2);
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{2050});
}

TEST_F(ZoneStarProgressTest, OnlyAnOpenQuestOfTheRangeWithTheStarConditionShowsThePanel) {
    StartMap();
    OpenPanel();
    struct Case {
        int16_t type;
        int16_t id;
        uint32_t state;
        uint32_t condition;
        bool shown;
    };
    const Case cases[] = {{23, 1, 1, 27, true},  {23, 1, 2, 27, false}, {23, 1, 0, 47, false},
                          {23, 2, 1, 27, false}, {22, 1, 1, 27, false}, {23, 1, 0, 27, true}};
    for (const Case& c : cases) {
        Quests().Reset();
        GiveQuest(c.type, c.id, c.state, 0, 1, c.condition);
        m_panel->SetFlag(UINode::kFlagHidden, !c.shown);
        m_strip->UpdateContent();
        EXPECT_EQ(PanelShown(), c.shown) << c.type << "/" << c.id << "/" << c.state << "/" << c.condition;
    }
    // The first matching quest decides; a later one is not read.
    Quests().Reset();
    GiveQuest(23, 1, 2, 0, 1, 27);
    GiveQuest(23, 1, 1, 0, 1, 27);
    m_strip->UpdateContent();
    EXPECT_TRUE(PanelShown()) << "a done quest does not match, the next one does";
}

TEST_F(ZoneStarProgressTest, OtherLevelsLeaveThePanelAndLateSubGroupsHideIt) {
    StartMap();
    GiveQuest(23, 9, 1, 0, 1, 27);
    GiveQuest(23, 1, 1, 0, 1, 27);
    OpenPanel();
    for (bool shown : {true, false}) {
        M().SetWorldMapZone(5);
        m_panel->SetFlag(UINode::kFlagHidden, !shown);
        m_strip->UpdateContent();
        EXPECT_EQ(PanelShown(), shown) << "level 5 leaves the panel";
    }
    // Level 3, icon 103003: its first stage 103016 is past the last range.
    M().SetWorldMapZone(3);
    m_strip->MoveToZone(ItemOfIcon(*m_strip, 103003), true);
    m_panel->SetFlag(UINode::kFlagHidden, false);
    m_strip->UpdateContent();
    EXPECT_FALSE(PanelShown());
    // Level 1 with the quest of range 1.
    M().SetWorldMapZone(1);
    m_strip->UpdateContent();
    EXPECT_TRUE(PanelShown());
}

TEST_F(ZoneStarProgressTest, AQuestAnswerGivesEachNewRecordItsTemplatesKind) {
    // Each template holds its kind at 94 and the other reader's kind in the word at 0.
    struct Case {
        const char* reader;
        int16_t type;
        int16_t tab;
        int16_t kind;
        uint32_t value0;
    };
    const Case cases[] = {{"quest list row", 2, 2, 47, 27}, {"star panel", 23, 3, 27, 47}};
    for (const Case& c : cases) {
        AddQuest({.type = c.type,
                  .id = 1,
                  .tab = c.tab,
                  .name = c.reader,
                  .description = "plain",
                  .kind = c.kind,
                  .value0 = c.value0});
    }
    StartMap();
    const auto deliver = [this](const PacketBuilder& p) {
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(p.Data(), static_cast<int>(p.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
    };
    // The package purchase answer: the package ends on 15 March.
    PacketBuilder credit(2801, 71);
    credit.U32(35, 1).Date(39, 2027, 1, 2).Date(55, 2027, 3, 15);
    deliver(credit);
    // The quest list answer: both quests running, not held before.
    PacketBuilder list(2051, 10 + 12 * 2);
    list.U32(6, 2);
    for (size_t i = 0; i < 2; ++i) {
        list.U16(10 + 12 * i, static_cast<uint16_t>(cases[i].type)).U16(12 + 12 * i, 1).U32(18 + 12 * i, 1);
    }
    deliver(list);
    ASSERT_EQ(Quests().GetQuestCount(), 2);

    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* quests = QuestList(screen);
    ASSERT_NE(quests, nullptr);
    ASSERT_EQ(quests->GetRowCount(), 1);
    EXPECT_EQ(RowText(*quests, 0, "txt_quest_description"), "3M15D") << cases[0].reader;
    Game::Action::CloseUIFile(screen);

    OpenPanel();
    m_strip->MoveToZone(ItemOfIcon(*m_strip, 2), true);
    RunFrames(3);
    EXPECT_TRUE(PanelShown()) << cases[1].reader;
}

TEST_F(ZoneStarProgressTest, APanelWithoutItsButtonAndCountsStillShows) {
    StartMap();
    GiveQuest(23, 1, 1, 0, 1, 27);
    m_map = OpenMap(true, {LHidden(LNode("star_progress"))});
    m_strip = StripOf(m_map);
    ASSERT_NE(m_strip, nullptr);
    m_panel = m_map->FindNode("star_progress", true);
    m_strip->UpdateContent();
    EXPECT_TRUE(PanelShown());
}

} // namespace
} // namespace WorldMapTests
