// The deck screen's header, filled by the wild-card list on a started game: stage names and numbers, tower
// floors, the secret dungeon, the week dungeon's entry count and level, the raid count and the wild-card
// cover by battle kind.
#include "Game/data/records/GCLocalUser.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "tests/Game/screens/DeckScreenGame.h"

#include <cstring>

namespace DeckScreenTests {

namespace {

// Opens the deck screen on a started game and drives its wild-card list directly. A test sets the
// battle kind and stage, usually through Fill, and reads the header nodes back from m_screen. The
// helpers use m_screen and m_list unchecked, so they depend on SetUp having succeeded.
class BattleDeckHeaderTest : public DeckScreenGame {
protected:
    void SetUp() override {
        DeckScreenGame::SetUp();
        // A fatal failure inside the base SetUp returns only from that call. Without this check
        // the steps below would go on without a working game.
        if (HasFatalFailure()) {
            return;
        }
        // Stages have to be added before Start, the call that receives the data.
        TestSupport::MasterDataWriter data;
        for (uint32_t id :
             {1107u, 2105u, 803u, 808u, 813u, 818u, 825u, 100105u, 10009u, 10010u, 10099u, 10100u, 5001u}) {
            MasterData::AddStage(data, id, 0, 1);
        }
        Start(data);
        if (HasFatalFailure()) {
            return;
        }
        m_screen = Game::Action::OpenUIFileById(kDeckScreenId, false);
        ASSERT_TRUE(m_screen);
        const PointerTo<UINode> node = m_screen->FindNode("wildcard_list", false);
        // Null when the view is of another type; the assert below makes that a setup failure and
        // not a crash in Fill.
        m_list = dynamic_cast<Game::UINormalSelectDeck*>(node->GetView().Get());
        ASSERT_NE(m_list, nullptr);
    }

    // One fill of the list for a battle kind and stage, with the header flag set.
    void Fill(int kind, uint32_t stageId) {
        // Every name starts hidden again.
        const PointerTo<UINode> top = m_screen->FindNode("area_name_top", false);
        // Otherwise ShownAreaNames would also report the name shown by the previous fill. rfind at
        // position 0 is a prefix test, so other children are left alone.
        for (PointerTo<UINode>& child : top->GetChildren()) {
            if (child->GetName().rfind("txt_", 0) == 0) {
                child->SetFlag(UINode::kFlagHidden, true);
            }
        }
        M().SetBattleMode(kind);
        M().SetSelectedStageId(stageId);
        M().SetDeckHeaderRefresh(1);
        // Kind, stage and flag have to be in place before this call. It uses up the request, so
        // the flag must be 0 afterwards for each kind a test passes in.
        m_list->UpdateContent();
        EXPECT_EQ(M().GetDeckHeaderRefresh(), 0) << kind << " " << stageId;
    }

    // The names of the shown "txt_area_<k>" nodes.
    std::vector<std::string> ShownAreaNames() {
        std::vector<std::string> shown;
        // Goes by number, so the names come in ascending order and a second shown name makes a
        // comparison with one name fail.
        for (int k = 1; k <= 16; ++k) {
            const std::string name = "txt_area_" + std::to_string(k);
            if (!HiddenIn(m_screen, name)) {
                shown.push_back(name);
            }
        }
        return shown;
    }

    PointerTo<UINode> m_screen;
    // Plain pointer to the list's view in the opened screen; it does not own the view.
    Game::UINormalSelectDeck* m_list = nullptr;
};

} // namespace

// The part after the dash is the id's last two digits: 1107 gives 7 and 825 gives 25. 1107 and
// 2105 both belong to area 1. In the 8xx ids the name changes while the number keeps its 8: 803
// shows txt_area_8, 808 txt_area_9, 813 txt_area_10, 818 txt_area_11, and 825 goes back to
// txt_area_8.
TEST_F(BattleDeckHeaderTest, StagesNameTheirAreaAndNumber) {
    struct Case {
        uint32_t stage;
        const char* name;
        const char* number;
    };
    const std::vector<Case> cases = {
        {1107, "txt_area_1", "1-7"}, {2105, "txt_area_1", "1-5"},     {803, "txt_area_8", "8-3"},
        {808, "txt_area_9", "8-8"},  {813, "txt_area_10", "8-13"},    {818, "txt_area_11", "8-18"},
        {825, "txt_area_8", "8-25"}, {100105, "txt_area_15", "10-5"},
    };
    for (const Case& c : cases) {
        Fill(2, c.stage);
        EXPECT_EQ(ShownAreaNames(), std::vector<std::string>{c.name}) << c.stage;
        EXPECT_EQ(TextOf(m_screen, "area_num"), c.number) << c.stage;
        EXPECT_TRUE(HiddenIn(m_screen, "wildcard_hide")) << c.stage;
    }
    // The number sits after the name: its x moved by the name's width less half its own.
    const PointerTo<UINode> number = m_screen->FindNode("area_num", false);
    // Taken before the fill, because the expected place is counted from where the number stood and
    // not from a fixed origin.
    const float before = number->GetRect().x;
    const float nameWidth = m_screen->FindNode("txt_area_1", false)->GetScreenRect(nullptr, true).width;
    Fill(2, 1107);
    EXPECT_NEAR(number->GetRect().x, before + nameWidth - number->GetRect().width / 2, 1e-4);
    EXPECT_EQ(number->GetAnchorMode(), 6);
}

// The floor is the id less 10000, so 10009 reads "9". The gap grows with the digits: 0.75 for one,
// 1.0 for two, 1.2 for three, and the rows sit on both sides of each change. For 10100 the word's
// x is the number's x plus 1.2, less half the number's width.
TEST_F(BattleDeckHeaderTest, TowerFloorsPlaceTheFloorWordByTheirDigits) {
    const PointerTo<UINode> floor = m_screen->FindNode("tower_num", false);
    const PointerTo<UINode> word = m_screen->FindNode("tower_floor_num", false);
    struct Case {
        uint32_t stage;
        const char* text;
        float gap;
    };
    for (const Case& c : std::vector<Case>{
             {10009, "9", 0.75f}, {10010, "10", 1.0f}, {10099, "99", 1.0f}, {10100, "100", 1.2f}}) {
        Fill(3, c.stage);
        EXPECT_FALSE(HiddenIn(m_screen, "txt_area_tower")) << c.stage;
        EXPECT_EQ(TextOf(m_screen, "tower_num"), c.text) << c.stage;
        const Game::UIRect placed = floor->GetRect();
        EXPECT_NEAR(word->GetRect().x, placed.x + c.gap - placed.width / 2, 1e-4) << c.stage;
        EXPECT_EQ(word->GetRect().y, placed.y) << c.stage;
        // Kind 3 shows the cover that kind 2 hides.
        EXPECT_FALSE(HiddenIn(m_screen, "wildcard_hide")) << c.stage;
    }
    // Uses the same screen after the tower fills, so the floor number and its word have to be
    // hidden by this fill.
    Fill(8, 5001);
    EXPECT_FALSE(HiddenIn(m_screen, "txt_secret_dungeon"));
    EXPECT_TRUE(floor->HasFlag(UINode::kFlagHidden));
    EXPECT_TRUE(word->HasFlag(UINode::kFlagHidden));
}

// The battle command that opens the ready screen asks for the header; the next fill of the list shows the
// floor, later fills leave it.
TEST_F(BattleDeckHeaderTest, TheReadyScreenCommandHasTheNextFillNameTheFloor) {
    struct Case {
        uint32_t record;
        const char* text;
    };
    const PointerTo<UINode> floor = m_screen->FindNode("tower_num", false);
    ASSERT_TRUE(floor);
    // The floor shown is one above the record: 10008 is floor 8 and the header says 9, and 10099
    // leads to 100, across the change to three digits.
    for (const Case& c : std::vector<Case>{{10008, "9"}, {10099, "100"}}) {
        M().SetBattleMode(3);
        // Cleared first, so that the command alone can be what asks for the header.
        M().SetDeckHeaderRefresh(0);
        User().SetTowerRecordStage(c.record);
        ASSERT_TRUE(M().GetUIHandler());
        M().GetUIHandler()->OnTriggerAction(Engine::WeakPointerTo<UINode>(), "Go to battlefield.",
                                            Engine::StringToU32String("1"));
        // A mark that a header fill overwrites. It must be gone after the first fill and still
        // there after the second, when the request has been used up.
        floor->SetText(Engine::StringToU32String("-"));
        m_list->UpdateContent();
        EXPECT_EQ(TextOf(m_screen, "tower_num"), c.text) << c.record;
        floor->SetText(Engine::StringToU32String("-"));
        m_list->UpdateContent();
        EXPECT_EQ(TextOf(m_screen, "tower_num"), "-") << c.record;
    }
}

TEST_F(BattleDeckHeaderTest, OtherKindsOnlyCoverTheWildCardAndClearTheFlag) {
    Fill(2, 1107);
    ASSERT_EQ(TextOf(m_screen, "area_num"), "1-7");
    // Kind 4 shows the cover and clears the flag but writes neither name nor number: stage 2105
    // would read "1-5", and the text stays "1-7".
    Fill(4, 2105);
    EXPECT_FALSE(HiddenIn(m_screen, "wildcard_hide"));
    EXPECT_EQ(TextOf(m_screen, "area_num"), "1-7");
    EXPECT_TRUE(ShownAreaNames().empty());

    // Without the flag only the cover follows the kind.
    M().SetBattleMode(2);
    M().SetSelectedStageId(2105);
    // Called directly because Fill would set the flag.
    m_list->UpdateContent();
    EXPECT_TRUE(HiddenIn(m_screen, "wildcard_hide"));
    EXPECT_EQ(TextOf(m_screen, "area_num"), "1-7");

    // A raid without the player among its participants.
    Fill(9, 0);
    EXPECT_EQ(TextOf(m_screen, "txt_raid_enter_count"), "0");
}

// The level picks one of the five bytes, not in plain order: level 2 reads byte 2, level 3 byte 0
// and level 4 byte 4. Levels 5 and -1 give "0" although four bytes are set, so a level outside the
// range must not be used as an index.
TEST_F(BattleDeckHeaderTest, WeekDungeonEntryReadsOnlyTheFiveLevels) {
    struct Case {
        std::vector<uint8_t> bytes;
        int level;
        const char* count;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0}, 2, "0"}, {{0, 0, 1, 0, 0}, 2, "1"}, {{1, 0, 0, 0, 0}, 3, "1"},
        {{0, 0, 0, 0, 1}, 4, "1"}, {{0, 1, 1, 1, 1}, 5, "0"}, {{0, 1, 1, 1, 1}, -1, "0"},
    };
    for (const Case& c : cases) {
        User().SetWildCardBytes(c.bytes.data());
        M().SetOptionWeekDungeonLevel(c.level);
        // The level name does not follow the option level: for 40103 it stays txt_day_area_lev_3
        // while the level goes from 2 to 5 and then to -1.
        M().SetWeekDungeonStageId(40103);
        // The selected stage can be 0 because this kind has its stage set through
        // SetWeekDungeonStageId.
        Fill(7, 0);
        EXPECT_EQ(TextOf(m_screen, "txt_day_enter_count_num"), c.count) << c.level;
        EXPECT_FALSE(HiddenIn(m_screen, "txt_day_area_level")) << c.level;
        EXPECT_FALSE(HiddenIn(m_screen, "txt_day_area_lev_3")) << c.level;
        EXPECT_TRUE(HiddenIn(m_screen, "txt_day_area_lev_2")) << c.level;
    }
}

} // namespace DeckScreenTests
