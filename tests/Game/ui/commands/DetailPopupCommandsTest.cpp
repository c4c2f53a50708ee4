// The gem, accessory and item detail popups in a started game: the popups are typed trees written under
// res/, the item templates come from the master-data writer, and the texts the game manager makes are
// compared as it makes them.
#include "Game/screens/UIItemIcon.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace DetailPopupTests {

using DetailTests::NodeRef;
using ManagerViewsTests::ViewNode;

// The gem popup is opened by its layout path, while the accessory and item popups below are found
// through their numeric UI ids 252 and 253.
constexpr const char* kGemPopup = "ux/itembook/ui_popup_itembook_iteminfo_gem.vyu";

// Fields left out of an initializer stay zero, which the tests use to leave a stat off an item.
// Designated initializers must follow the order of these declarations.
struct DetailItem {
    uint32_t id = 0;
    std::string name = "";
    uint8_t grade = 0;
    int16_t type = 0;
    uint32_t attack = 0;
    uint32_t maxHp = 0;
    int16_t critical = 0;
    int16_t block = 0;
    int16_t icon = 0;
};

class DetailPopupCommandsTest : public TriggerTests::TriggersGame {
protected:
    // An item template with its description "d<id>" and where-obtained text "from <id>".
    void AddDetailItem(const DetailItem& f) {
        // Each call takes a byte offset within the record and then a value, so the offsets must
        // match the layout the game reads. For example the 16-bit type at 85 ends where the 32-bit
        // attack at 87 begins. The tests add all their records before StartWithData.
        m_master.Add(8)
            .U32(0, f.id)
            .Text(4, f.name)
            .U8(84, f.grade)
            .I16(85, f.type)
            .U32(87, f.attack)
            .U32(95, f.maxHp)
            .I16(99, f.critical)
            .I16(101, f.block)
            .I16(115, f.icon)
            .Text(121, "d" + std::to_string(f.id))
            .Text(365, "from " + std::to_string(f.id));
    }

    // The empty weak pointer means that no node triggered the command, so everything it needs
    // comes from the text. Several arguments are separated by "\r\n".
    void Run(const std::string& command, const std::string& text) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command,
                                  Engine::StringToU32String(text));
    }

    // Builds the item popup with four label and value pairs. With lastValue false only
    // "txt_item_desc_type4_num" is left out, giving seven of the eight row nodes, the smallest gap
    // a popup can have.
    static ViewNode ItemRows(bool lastValue) {
        ViewNode popup{.name = "item_popup",
                       .children = {{.name = "txt_inven_item_name"},
                                    {.name = "txt_get_item_info"},
                                    {.name = "icon_item", .type = "Item Icon"}}};
        for (int row = 1; row <= 4; ++row) {
            const std::string name = "txt_item_desc_type" + std::to_string(row);
            popup.children.push_back({.name = name});
            if (row < 4 || lastValue) {
                popup.children.push_back({.name = name + "_num"});
            }
        }
        return popup;
    }

    std::string ManagerText(const Game::GameManager::ViewText& text) { return Utf8(text); }
};

TEST_F(DetailPopupCommandsTest, TheGemPopupListsTheGemsOfItsTypeAndGradeWhileTheNodesLast) {
    // The ids go in unsorted, while the rows are expected in ascending id order. There are four
    // matching gems for three row nodes, so 1207 is the one that finds no place.
    for (const uint32_t id : {1207u, 1203u, 1205u, 1201u}) {
        AddDetailItem({.id = id, .name = "ruby", .grade = 2, .type = 5, .attack = 7, .icon = 4});
    }
    // One gem differs only in grade and the other in type. Their ids lie between the matching
    // ones, so a filter that ignored either field would put d1202 or d1204 into a visible row and
    // fail the checks at the end.
    AddDetailItem({.id = 1202, .name = "ruby", .grade = 3, .type = 5});
    AddDetailItem({.id = 1204, .name = "opal", .grade = 2, .type = 6});
    StartWithData();
    WriteViewTree(kGemPopup, {.name = "gem",
                              .children = {{.name = "txt_inven_item_name"},
                                           {.name = "icon_gem", .type = "Item Icon"},
                                           {.name = "txt_item_desc_type_gem"},
                                           {.name = "txt_item_desc_type_gem_value"},
                                           {.name = "txt_get_item_info"},
                                           {.name = "txt_item_desc_gem_1"},
                                           {.name = "txt_item_desc_gem_2"},
                                           {.name = "txt_item_desc_gem_3"}}});
    // No id, a zero or negative id, or one without a template opens nothing.
    for (const char* text : {"", "0", "-1205", "1299"}) {
        Run("Show gem detail.", text);
        EXPECT_FALSE(OpenRoot(kGemPopup)) << text;
    }
    // The first line is the gem id; the four further lines must not disturb the popup.
    Run("Show gem detail.", "1205\r\n9\r\n9\r\n9\r\n9");
    const NodeRef gem = OpenRoot(kGemPopup);
    ASSERT_TRUE(gem);
    const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(1205);
    // The expected texts are asked from the game manager, so the test checks which text lands in
    // which node and does not depend on how names or values are formatted.
    EXPECT_EQ(NodeText(gem, "txt_inven_item_name"), ManagerText(M().GetItemDisplayName(item, true)));
    EXPECT_EQ(NodeText(gem, "txt_item_desc_type_gem"), ManagerText(M().GetItemMainStatName(1205)));
    EXPECT_EQ(NodeText(gem, "txt_item_desc_type_gem_value"),
              ManagerText(M().GetItemMainStatValueText(1205, 0)));
    EXPECT_EQ(NodeText(gem, "txt_get_item_info"), "from 1205");
    const auto* icon = ViewAt<Game::UIItemIcon>(gem, "icon_gem");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIcon(), 4);
    EXPECT_EQ(icon->GetGrade(), 2);
    EXPECT_EQ(icon->GetItemType(), 5);
    // The rows show the description of each gem, and the gem the popup was opened for is listed
    // among them: 1205 takes the third row.
    EXPECT_EQ(NodeText(gem, "txt_item_desc_gem_1"), "d1201");
    EXPECT_EQ(NodeText(gem, "txt_item_desc_gem_2"), "d1203");
    EXPECT_EQ(NodeText(gem, "txt_item_desc_gem_3"), "d1205");
}

TEST_F(DetailPopupCommandsTest, TheAccessoryPopupNeedsAPositiveIdWithATemplate) {
    AddDetailItem({.id = 1301, .name = "ring", .grade = 4, .type = 4, .icon = 9});
    StartWithData();
    // The tree is tied to UI id 252 and can afterwards be found as "ui/id252.vyu", which is the
    // path OpenRoot gets below.
    NameTree(252, {.name = "accessory",
                   .children = {{.name = "txt_inven_accessory_name"},
                                {.name = "txt_get_item_info"},
                                {.name = "icon_accessory", .type = "Item Icon"}}});
    for (const char* text : {"", "0", "-1301", "1399"}) {
        Run("Show accessory detail.", text);
        EXPECT_TRUE(OpenIds().empty()) << text;
    }
    Run("Show accessory detail.", "1301");
    // Exact equality proves that one command opened one popup, and that the rejected texts before
    // it left nothing open.
    ASSERT_EQ(OpenIds(), std::vector<uint32_t>{252});
    const NodeRef popup = OpenRoot("ui/id252.vyu");
    EXPECT_EQ(NodeText(popup, "txt_inven_accessory_name"),
              ManagerText(M().GetItemDisplayName(GPMDBManager::GetInstance().FindItemTemplate(1301), true)));
    EXPECT_EQ(NodeText(popup, "txt_get_item_info"), "from 1301");
    EXPECT_EQ(ViewAt<Game::UIItemIcon>(popup, "icon_accessory")->GetIcon(), 9);
}

class ItemDetailTest : public DetailPopupCommandsTest {
protected:
    // Five blades of one name: main values 10, 12, 15, 12, 10; first secondary stats critical 3 and 5,
    // max HP 100 and 140 (critical behind it), block 4. A differently named blade with critical 9.
    void StartItems() {
        AddDetailItem({.id = 1001, .name = "blade", .grade = 3, .type = 1, .attack = 10, .critical = 3});
        AddDetailItem({.id = 1002, .name = "blade", .grade = 3, .type = 1, .attack = 12, .critical = 5});
        // Max HP comes before critical, so the first secondary stat of 1003 is max HP 100. Its
        // critical 1 is there to show that a stat in second place stays out of the critical range.
        AddDetailItem(
            {.id = 1003, .name = "blade", .grade = 3, .type = 1, .attack = 15, .maxHp = 100, .critical = 1});
        AddDetailItem({.id = 1004, .name = "blade", .grade = 3, .type = 1, .attack = 12, .maxHp = 140});
        AddDetailItem(
            {.id = 1005, .name = "blade", .grade = 3, .type = 1, .attack = 10, .block = 4, .icon = 6});
        // This name merely begins with "blade". Matching by prefix would stretch the main range
        // from "10 ~ 15" to "10 ~ 90" and the critical range up to 9.
        AddDetailItem({.id = 1006, .name = "blade2", .grade = 3, .type = 1, .attack = 90, .critical = 9});
        StartWithData();
    }

    // Joins label and value of each row as "label|value", so that one comparison covers all eight
    // nodes and a failure prints the whole popup.
    std::vector<std::string> Rows(const NodeRef& popup) {
        std::vector<std::string> rows;
        for (int row = 1; row <= 4; ++row) {
            const std::string name = "txt_item_desc_type" + std::to_string(row);
            rows.push_back(NodeText(popup, name) + "|" + NodeText(popup, name + "_num"));
        }
        return rows;
    }
};

TEST_F(ItemDetailTest, OwnValuesWithModeZeroAndRangesOfTheNameOtherwise) {
    StartItems();
    NameTree(253, ItemRows(true));
    // The text holds three item ids and a mode. The first id fills row 1 with its main stat and
    // row 2 with its first secondary stat; the second and third ids supply the secondary stats of
    // rows 3 and 4.
    Run("Show item detail.", "1001\r\n1003\r\n1005\r\n0");
    NodeRef popup = OpenRoot("ui/id253.vyu");
    ASSERT_TRUE(popup);
    EXPECT_EQ(NodeText(popup, "txt_get_item_info"), "from 1001");
    const std::vector<std::string> own = {
        ManagerText(M().GetItemMainStatName(1001)) + "|" + ManagerText(M().GetItemMainStatValueText(1001, 0)),
        ManagerText(M().GetItemSubStatName(1001)) + "|" + ManagerText(M().GetItemSubStatValueText(1001)),
        ManagerText(M().GetItemSubStatName(1003)) + "|" + ManagerText(M().GetItemSubStatValueText(1003)),
        ManagerText(M().GetItemSubStatName(1005)) + "|" + ManagerText(M().GetItemSubStatValueText(1005)),
    };
    EXPECT_EQ(Rows(popup), own);
    // Both later popups use the same layout path, so this one is closed first; otherwise OpenRoot
    // could return the old popup and the checks would read stale rows.
    Game::Action::CloseTopUIFile();

    Run("Show item detail.", "1005\r\n1003\r\n1001\r\n1");
    popup = OpenRoot("ui/id253.vyu");
    ASSERT_TRUE(popup);
    // Each range runs over the items named "blade" that have the stat as their first secondary
    // one. Block exists only on 1005, so its lowest and highest value are both 4 and a single
    // number is shown. Critical is 3 on 1001 and 5 on 1002, giving "3 ~ 5%" with one percent sign
    // at the end.
    const std::vector<std::string> ranges = {
        ManagerText(M().GetItemMainStatName(1005)) + "|10 ~ 15",
        ManagerText(M().GetItemSubStatName(1005)) + "|4",
        ManagerText(M().GetItemSubStatName(1003)) + "|100 ~ 140",
        ManagerText(M().GetItemSubStatName(1001)) + "|3 ~ 5%",
    };
    EXPECT_EQ(Rows(popup), ranges);
    EXPECT_EQ(ViewAt<Game::UIItemIcon>(popup, "icon_item")->GetIcon(), 6);
    Game::Action::CloseTopUIFile();

    // A row whose id has no template keeps the layout's text.
    Run("Show item detail.", "1006\r\n0\r\n1002\r\n1");
    popup = OpenRoot("ui/id253.vyu");
    ASSERT_TRUE(popup);
    // Only one item is named "blade2", so every range shrinks to a single value: attack 90 and
    // critical 9, the latter without a percent sign.
    EXPECT_EQ(NodeText(popup, "txt_item_desc_type1_num"), "90");
    EXPECT_EQ(NodeText(popup, "txt_item_desc_type2_num"), "9");
    EXPECT_EQ(NodeText(popup, "txt_item_desc_type3_num"), "");
    // Critical of the other name is no part of this range.
    EXPECT_EQ(NodeText(popup, "txt_item_desc_type4_num"), "9");
}

TEST_F(ItemDetailTest, WithoutAllEightRowNodesNoRowIsSet) {
    StartItems();
    NameTree(253, ItemRows(false));
    // An empty text, a zero id and an id without a template are all refused before the popup
    // opens.
    for (const char* text : {"", "0", "1099"}) {
        Run("Show item detail.", text);
        EXPECT_TRUE(OpenIds().empty()) << text;
    }
    Run("Show item detail.", "1001\r\n1003\r\n1005\r\n0");
    const NodeRef popup = OpenRoot("ui/id253.vyu");
    ASSERT_TRUE(popup);
    EXPECT_EQ(NodeText(popup, "txt_get_item_info"), "from 1001");
    EXPECT_EQ(NodeText(popup, "txt_inven_item_name"),
              ManagerText(M().GetItemDisplayName(GPMDBManager::GetInstance().FindItemTemplate(1001), true)));
    // The rows are filled all together or not at all: even the three complete pairs stay blank,
    // while the name and the where-obtained text above are set. "(missing)" is what NodeText gives
    // for the node the layout lacks.
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"|", "|", "|", "|(missing)"}));
}

} // namespace DetailPopupTests
} // namespace
