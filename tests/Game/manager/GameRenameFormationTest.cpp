// The rename result box, the village refresh, the decimals of percentage texts and the formation screens
// over master data written with the master-data writer and loaded from the data folder.
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/DecimalDigitCount.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/ManagerViewsGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <limits>

namespace {

using ManagerViewsTests::ViewNode;

// Drives the game manager's rename, village and formation calls against small layouts built on the
// fly, then reads the resulting node texts, flags and cut names back. The formation tests share
// one setup: StartWithFormations writes texts and four records and then sets the user's levels,
// FormationList builds the nodes, and SetOld marks their texts so that an untouched node can be
// told from a filled one. Texts and records have to be in place before the game starts, and a
// layout has to be open before the manager is asked to fill it.
class GameRenameFormationTest : public ManagerViewsTests::ManagerViewsGame {
protected:
    // A formation record: slot-1 defence, slot-5 attack and the upgrade gold.
    void AddFormation(uint32_t key, float defence, float attack, uint32_t gold) {
        m_master.Add(21).U32(0, key).F32(12, defence).F32(56, attack).U32(68, gold);
    }
    void StartWithFormations() {
        WriteTexts("ux/ui_text.txt", {{"fomation_enchant_defense", "DEF+"},
                                      {"fomation_enchant_attack", "ATK+"},
                                      {"fomation_enchant_back", "%"},
                                      {"!title", "Upgrade "},
                                      {"select_deck_formation_name_23", "Wedge"},
                                      {"select_deck_formation_name_14", "Line"}});
        // A record's key is formation index * 40 + level, which ties these four to the levels set
        // below: index 0 at 40 is key 40, index 1 at 39 is 79, index 2 at 7 is 87, and 88 is its
        // next level. Index 3 at level 1 would be 121, left out on purpose to cover a missing
        // record. Changing a key or a level alone breaks that pairing.
        AddFormation(40, 12.0f, 12.5f, 1234567);
        AddFormation(79, 5.0f, 2.5f, 100);
        AddFormation(87, 12.55f, 1.25f, 2500);
        AddFormation(88, 13.0f, 1.5f, 3000);
        StartWithData();
        const int levels[4] = {40, 39, 7, 1};
        for (int i = 0; i < 4; ++i) {
            User().SetFormationLevel(i, static_cast<int16_t>(levels[i]));
        }
    }
    // The formation list's nodes, each text "old" and each button hidden; `skip` names one left out.
    static ViewNode FormationList(const std::string& skip, bool withGoldAndButtons) {
        // An empty `skip` matches no name, so the full set is built. The caller still has to run
        // SetOld on the opened tree, because the nodes made here carry no text.
        ViewNode root{.name = "formation_list"};
        // The order is the formation index: 23 is index 0, 32 is 1, 14 is 2 and 41 is 3. Buttons
        // are numbered by position instead, so index 2 pairs suffix 14 with button 03.
        const char* suffixes[] = {"23", "32", "14", "41"};
        for (int i = 0; i < 4; ++i) {
            std::vector<std::string> names = {
                std::string("fomation_level_") + suffixes[i], std::string("fomation_attack_") + suffixes[i],
                std::string("fomation_defense_") + suffixes[i], std::string("fomation_gold_") + suffixes[i]};
            if (withGoldAndButtons) {
                names.push_back("btn_enchant_fomation_0" + std::to_string(i + 1));
            }
            for (const std::string& name : names) {
                if (name != skip) {
                    // rfind with position 0 is a prefix test: only names starting with "btn_"
                    // begin hidden. A button found shown later must therefore have been shown by
                    // the manager.
                    root.children.push_back({.name = name, .hidden = name.rfind("btn_", 0) == 0});
                }
            }
        }
        return root;
    }
    // Every node under the opened layout reads "old".
    static void SetOld(const Engine::PointerTo<Game::UINode>& node) {
        // Recurses depth first through the descendants; the node passed in keeps its own text.
        for (Engine::PointerTo<Game::UINode>& child : node->GetChildren()) {
            child->SetText(U32("old"));
            SetOld(child);
        }
    }
};

// One row of inputs with the outcome expected from them. A mark of -1 means no guild mark is
// selected, while 0 already counts as a selected one.
struct RenameCase {
    int result;
    int paymentCode;
    int mark;
    const char* openNode; // a node of an open guild name popup; null: none
    const char* key;      // the box's message key; null: no box, the token is refreshed
};

TEST_F(GameRenameFormationTest, RenameResultsShowTheirKeyOrRefreshTheToken) {
    // Box titles are message-table texts.
    WriteTexts("ux/message_text.txt", {{"System", "System"}});
    StartGame();
    // Results 402 and 403 have a character and a guild wording; a selected mark or an open guild
    // name node is each enough to pick the guild one. The payment code matters only for 800: 3
    // refreshes the token without a box, 2 reports the lack of ruby, and other codes are appended
    // to a key, so -4 gives err_msg_corra_-4. A result with no message of its own is shown as its
    // number, as 400 is even with payment code 2.
    const std::vector<RenameCase> cases = {
        {401, 0, -1, nullptr, "err_msg_rename_LackOfRuby"},
        {402, 0, 3, nullptr, "err_msg_rename_WrongName_Guild"},
        {402, 0, -1, nullptr, "err_msg_rename_WrongName_Char"},
        {402, 0, -1, "guild_change_name", "err_msg_rename_WrongName_Guild"},
        {403, 0, -1, nullptr, "err_msg_rename_DuplicateName_Char"},
        {403, 0, -1, "guild_change_name_check", "err_msg_rename_DuplicateName_Guild"},
        {403, 0, 0, nullptr, "err_msg_rename_DuplicateName_Guild"},
        {404, 0, 3, "guild_change_name", "err_msg_rename_NotBelongtoGuild"},
        {405, 0, -1, nullptr, "err_msg_rename_NotGuildMaster"},
        {406, 0, -1, nullptr, "err_msg_rename_NotSelectGuildMark"},
        {407, 0, -1, nullptr, "err_msg_rename_IncludeWrongKeyword"},
        {408, 0, -1, nullptr, "err_msg_rename_NameLengthError"},
        {409, 0, -1, nullptr, "err_msg_rename_LoadingGuildInfo"},
        {410, 0, -1, nullptr, "err_msg_rename_LoadingGuildMemberInfo"},
        {411, 0, -1, nullptr, "err_msg_rename_DBSPFail"},
        {800, 3, -1, nullptr, nullptr},
        {800, 2, -1, nullptr, "err_msg_LackOfRuby"},
        {800, 0, -1, nullptr, "err_msg_corra_0"},
        {800, 1018, -1, nullptr, "err_msg_corra_1018"},
        {800, -4, -1, nullptr, "err_msg_corra_-4"},
        {412, 0, -1, nullptr, "412"},
        {0, 0, -1, nullptr, "0"},
        {-7, 0, -1, nullptr, "-7"},
        {400, 2, -1, nullptr, "400"},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.result << "/" << c.paymentCode << " mark " << c.mark
                                          << (c.openNode ? c.openNode : ""));
        // The recorder outlives a single row, so it is emptied here; otherwise the refresh from
        // the 800/3 row would make the later emptiness checks fail.
        TestSupport::Bridge().calls.clear();
        M().SetSelectedGuildMark(c.mark);
        Engine::PointerTo<Game::UINode> popup;
        if (c.openNode != nullptr) {
            popup =
                OpenTree("ui/guild_name.vyu", {.name = "guild_popup", .children = {{.name = c.openNode}}});
            ASSERT_TRUE(popup);
        }
        // Counted after the guild popup is opened, so the difference below is due to the message
        // box alone.
        const size_t before = OpenLayouts().size();
        M().ShowGuildRenameResult(c.result, c.paymentCode);
        if (c.key == nullptr) {
            EXPECT_EQ(OpenLayouts().size(), before);
            EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeRefreshMoorloToken").size(), 1u);
        } else {
            ASSERT_EQ(OpenLayouts().size(), before + 1);
            Engine::PointerTo<Game::UINode> box = OpenRoot("ui/message_box.vyu");
            EXPECT_EQ(NodeText(box, "txt_error_title"), "System");
            // The message table written above holds only "System", so a key without an entry comes
            // back as its own text and can be compared directly.
            EXPECT_EQ(NodeText(box, "txt_error_msg"), c.key);
            EXPECT_TRUE(TestSupport::Bridge().CallsNamed("NativeRefreshMoorloToken").empty());
            // Closing the box keeps the next row's OpenRoot from finding this one.
            Game::Action::CloseUIFile(box);
        }
        // A guild popup left open would turn the following character rows into guild ones: the 403
        // row after guild_change_name expects the _Char key.
        if (popup) {
            Game::Action::CloseUIFile(popup);
        }
    }
}

TEST_F(GameRenameFormationTest, TheVillageRefreshSetsTheVillagePlaysFlagOnly) {
    StartGame();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    // The manager hands out the base play type, and the refresh flag is reached through
    // VillagePlay, hence the cast and the null check before use.
    auto* village = dynamic_cast<Game::VillagePlay*>(plays.GetVillagePlay().Get());
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->GetRefreshFlag(), 0);
    M().RequestVillageRefresh();
    EXPECT_EQ(village->GetRefreshFlag(), 1);

    // Without a village play (another play in its place) nothing is set and nothing breaks.
    Engine::PointerTo<Game::BaseGamePlay> kept = plays.GetVillagePlay();
    // Slot 1 is the one GetVillagePlay reads. It is given an empty pointer here, while `kept`
    // holds the play so it can be put back at the end.
    plays.SetPlay(1, Engine::PointerTo<Game::BaseGamePlay>());
    // The flag was left at 1 by the first request; without this reset the check below could not
    // tell whether the second request wrote to it.
    village->SetRefreshFlag(0);
    M().RequestVillageRefresh();
    EXPECT_EQ(village->GetRefreshFlag(), 0);
    // The play manager is reached through GetInstance, so the slot is restored rather than left
    // empty for code that runs afterwards.
    plays.SetPlay(1, kept);
}

TEST(GameDecimalDigitCountTest, DecimalsFollowTheHundredthsTruncatedTowardsZero) {
    // The count comes from the value times 100 cut to an integer: 1.257 gives 125, so two digits;
    // 2.5 gives 250, so one; 0.004 gives 0, so none. 100.1f is the delicate row: it is stored
    // slightly below 100.1, and only a product rounded to float reaches 10010 and one digit,
    // whereas a double product would be cut to 10009 and give two.
    const std::vector<std::pair<float, int>> cases = {
        {5.0f, 0}, {2.5f, 1},   {1.25f, 2},  {1.257f, 2}, {-2.5f, 1}, {0.004f, 0},
        {0.0f, 0}, {-0.05f, 2}, {12.55f, 2}, {100.1f, 1}, {1e6f, 0},
    };
    for (const auto& [value, digits] : cases) {
        EXPECT_EQ(Game::GetDecimalDigitCount(value), digits) << value;
    }
    // Values beyond any integer still answer a count.
    for (const float value :
         {3e38f, -3e38f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // Only the range is checked, since infinity, NaN and huge values have no meaningful
        // hundredths. The caller still needs a usable digit count for formatting.
        const int digits = Game::GetDecimalDigitCount(value);
        EXPECT_TRUE(digits >= 0 && digits <= 2) << value;
    }
}

// Expected state of one formation after an update. "old" means the text was not touched, and a
// null gold means the layout has no such node to read.
struct FormationRow {
    const char* suffix;
    const char* level;
    const char* defence;
    const char* attack;
    const char* gold;
    const char* button; // "hidden", "shown"
};

// A formation is filled as a unit: with fomation_gold_32 missing, its level, defence and attack
// stay "old" and its button stays hidden, while the other three are filled as before. The button
// goes by level, hidden at 40 and shown below it. Numbers use the shortest decimals, so 12.0 reads
// 12 and 12.5 keeps one digit, and gold is grouped by thousands.
TEST_F(GameRenameFormationTest, TheUpgradeListFillsEachFormationWhoseFiveNodesExist) {
    StartWithFormations();
    struct Variant {
        const char* what;
        const char* skip;
        std::vector<FormationRow> rows;
    };
    const std::vector<Variant> variants = {
        {"all nodes",
         "",
         {{"23", "40", "DEF+12%", "ATK+12.5%", "1,234,567", "hidden"},
          {"32", "39", "DEF+5%", "ATK+2.5%", "100", "shown"},
          {"14", "7", "DEF+12.55%", "ATK+1.25%", "2,500", "shown"},
          // Level 1 of the fourth formation has no record: only its level and button change.
          {"41", "1", "old", "old", "old", "shown"}}},
        {"no gold node of the second formation",
         "fomation_gold_32",
         {{"23", "40", "DEF+12%", "ATK+12.5%", "1,234,567", "hidden"},
          {"32", "old", "old", "old", nullptr, "hidden"},
          {"14", "7", "DEF+12.55%", "ATK+1.25%", "2,500", "shown"},
          {"41", "1", "old", "old", "old", "shown"}}},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        Engine::PointerTo<Game::UINode> list = OpenTree("ui/formation_list.vyu", FormationList(v.skip, true));
        ASSERT_TRUE(list);
        SetOld(list);
        M().UpdateFormationUpgradeList();
        for (size_t i = 0; i < v.rows.size(); ++i) {
            const FormationRow& r = v.rows[i];
            SCOPED_TRACE(r.suffix);
            const std::string s = r.suffix;
            EXPECT_EQ(NodeText(list, "fomation_level_" + s), r.level);
            EXPECT_EQ(NodeText(list, "fomation_defense_" + s), r.defence);
            EXPECT_EQ(NodeText(list, "fomation_attack_" + s), r.attack);
            if (r.gold != nullptr) {
                EXPECT_EQ(NodeText(list, "fomation_gold_" + s), r.gold);
            }
            // The button number is the row position plus one, so the rows of a variant must stay
            // in formation index order.
            EXPECT_EQ(Hidden(list, "btn_enchant_fomation_0" + std::to_string(i + 1)),
                      std::string(r.button) == "hidden");
        }
        // Closed before the next variant opens the same layout, so the update cannot fill a stale
        // list.
        Game::Action::CloseUIFile(list);
    }

    // One level less: the first formation's button comes back.
    User().SetFormationLevel(0, 39);
    Engine::PointerTo<Game::UINode> list = OpenTree("ui/formation_list.vyu", FormationList("", true));
    NodeOf(list, "btn_enchant_fomation_01")->SetFlag(Game::UINode::kFlagHidden, true);
    M().UpdateFormationUpgradeList();
    EXPECT_FALSE(Hidden(list, "btn_enchant_fomation_01"));
}

// Here a formation needs only its level, attack and defence nodes. The layout does include gold
// nodes, which proves they stay untouched, and it omits fomation_attack_41, which makes the fourth
// formation be skipped whole.
TEST_F(GameRenameFormationTest, TheBonusPanelsFillWithoutGoldOrButtons) {
    StartWithFormations();
    // The bonus screens carry no buttons; their gold nodes (when a layout has them) are left alone.
    Engine::PointerTo<Game::UINode> panels =
        OpenTree("ui/formation_bonus.vyu", FormationList("fomation_attack_41", false));
    SetOld(panels);
    M().UpdateFormationBonusTexts();
    EXPECT_EQ(NodeText(panels, "fomation_level_23"), "40");
    EXPECT_EQ(NodeText(panels, "fomation_defense_23"), "DEF+12%");
    EXPECT_EQ(NodeText(panels, "fomation_attack_32"), "ATK+2.5%");
    EXPECT_EQ(NodeText(panels, "fomation_attack_14"), "ATK+1.25%");
    EXPECT_EQ(NodeText(panels, "fomation_gold_23"), "old");
    EXPECT_EQ(NodeText(panels, "fomation_level_41"), "old") << "its attack node is missing";
}

TEST_F(GameRenameFormationTest, TheUpgradePopupShowsTheRecordsBeforeAndAfter) {
    StartWithFormations();
    // Ties the layout id to a file, so that opening by id finds the tree written below.
    NameLayout(Game::GameManager::kFormationUpgradePopupUIId, "ui/formation_popup.vyu");
    NameLayout(Game::GameManager::kFormationUpgradeResultUIId, "ui/formation_result.vyu");
    const std::vector<std::string> names = {
        "txt_fomation_name",     "before_level", "before_attack_point", "before_defense_point",
        "fomation_upgrade_gold", "after_level",  "after_attack_point",  "after_defense_point"};
    // The picture node is an ImageView because its cut name is read back from the view at the end
    // of each case.
    ViewNode tree{.name = "formation_popup", .children = {{.name = "img_fomation", .type = "ImageView"}}};
    for (const std::string& name : names) {
        tree.children.push_back({.name = name});
    }
    WriteViewTree("ui/formation_popup.vyu", tree);
    struct Case {
        int index;
        std::vector<std::string> texts; // in the order of `names`
        const char* cut;
    };
    // The before texts come from the record at the current level and the after texts from the one
    // a level higher, each side filled only if its record exists. Index 3 would need keys 121 and
    // 122, so even its level stays "old", unlike in the upgrade list. Index 7 is outside the four
    // formations: the name and the cut name become empty and the rest is left alone. A name key
    // without a text is shown as the key.
    const std::vector<Case> cases = {
        // Index 2 at level 7: keys 87 and 88.
        {2, {"Upgrade Line", "7", "1.25", "12.55", "2,500", "8", "1.5", "13"}, "img_1x4"},
        // Index 1 at level 39: key 79 before, no key 80 after.
        {1,
         {"Upgrade select_deck_formation_name_32", "39", "2.5", "5", "100", "old", "old", "old"},
         "img_3x2"},
        // Index 3 at level 1: neither record.
        {3,
         {"Upgrade select_deck_formation_name_41", "old", "old", "old", "old", "old", "old", "old"},
         "img_4x1"},
        {7, {"", "old", "old", "old", "old", "old", "old", "old"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Engine::PointerTo<Game::UINode> popup =
            Game::Action::OpenUIFileById(Game::GameManager::kFormationUpgradePopupUIId, false);
        ASSERT_TRUE(popup);
        // Also marks the name node, so the empty name expected for index 7 has to be written by
        // the fill and is not just a blank default.
        SetOld(popup);
        M().SetSelectedFormation(c.index);
        M().FillFormationUpgradePopup();
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(NodeText(popup, names[i]), c.texts[i]) << names[i];
        }
        EXPECT_EQ(NodeOf(popup, "img_fomation")->GetView()->GetCutName(), c.cut);
        Game::Action::CloseUIFile(popup);
    }

    // ShowFormationUpgradeResult opens this layout itself, so the file must be written before the
    // call. Index 0 is at level 40, and the popup shows the current level, not the next one.
    WriteViewTree("ui/formation_result.vyu",
                  {.name = "formation_result",
                   .children = {{.name = "txt_fomation_name"}, {.name = "fomation_level"}}});
    M().SetSelectedFormation(0);
    M().ShowFormationUpgradeResult();
    Engine::PointerTo<Game::UINode> result = OpenRoot("ui/formation_result.vyu");
    ASSERT_TRUE(result);
    EXPECT_EQ(NodeText(result, "txt_fomation_name"), "Wedge");
    EXPECT_EQ(NodeText(result, "fomation_level"), "40");
}

TEST_F(GameRenameFormationTest, ALevelUpAnswerRefillsTheListAndShowsTheFormationsNewLevel) {
    StartWithFormations();
    NameLayout(Game::GameManager::kFormationUpgradeResultUIId, "ui/formation_result.vyu");
    WriteViewTree("ui/formation_result.vyu",
                  {.name = "formation_result",
                   .children = {{.name = "txt_fomation_name"}, {.name = "fomation_level"}}});
    // The list is open before the answer arrives, because the handler refills an open list rather
    // than opening one.
    Engine::PointerTo<Game::UINode> list = OpenTree("ui/formation_list.vyu", FormationList("", true));
    ASSERT_TRUE(list);
    SetOld(list);
    M().SetSelectedFormation(2);
    // Formation index 2 from level 7 to 8 (record key 88), the gold after the upgrade.
    PacketBuilder answer(3201, 18);
    // The index is at offset 6, the new level at 8 and the 64-bit gold at 10, which ends at 18,
    // the size given to the builder.
    answer.U16(6, 2).U16(8, 8).U64(10, 777);
    EXPECT_TRUE(GCPacketParser::OnPacket3201(GPPacketView(answer.Data(), answer.Size())));
    EXPECT_EQ(User().GetFormationLevel(2), 8);
    // The gold in the answer replaces the balance as it stands; no cost is subtracted from it
    // here.
    EXPECT_EQ(User().GetInventory()->GetGold(), 777u);
    // Level 8 of index 2 selects key 2 * 40 + 8 = 88, whose 13.0 and 3000 give the texts below.
    // The list's gold is therefore the new record's upgrade price, not the user's 777.
    EXPECT_EQ(NodeText(list, "fomation_level_14"), "8");
    EXPECT_EQ(NodeText(list, "fomation_defense_14"), "DEF+13%");
    EXPECT_EQ(NodeText(list, "fomation_gold_14"), "3,000");
    Engine::PointerTo<Game::UINode> result = OpenRoot("ui/formation_result.vyu");
    ASSERT_TRUE(result) << "the result popup opens";
    EXPECT_EQ(NodeText(result, "txt_fomation_name"), "Line");
    EXPECT_EQ(NodeText(result, "fomation_level"), "8");
}

} // namespace
