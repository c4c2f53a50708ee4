#pragma once

// A started game for the event quest list and its attainment panel, on the quest list's fixture: quest
// templates of the special tab with their categories and account kinds, the event screen with the new
// marks, the receive-all button and the one-day and week panels, and the list of type "Quest SP ScrollView".

#include "Game/screens/UISPQuestScrollView.h"
#include "tests/Game/screens/QuestListGame.h"

#include <algorithm>
#include <string>

namespace QuestListTests {

struct SpecialQuest {
    int16_t type = 1;
    int16_t id = 1;
    int16_t category = 3;
    int16_t sortOrder = 0;
    uint32_t goal = 5;
    int32_t accountKind = 0;
    int16_t rewardType = 2;
    uint32_t rewardValue = 10;
    int16_t tab = 1;
};

class SpecialQuestListGame : public QuestListGame {
protected:
    static constexpr const char* kSpecialScreenFile = "ui/sp_quest_screen.vyu";
    static constexpr const char* kSpecialRowFile = "ui/sp_quest_row.vyu";

    void AddSpecial(const SpecialQuest& q) {
        m_master.Add(16)
            .I16(4, q.category)
            .Text(6, "Q" + std::to_string(q.type) + "-" + std::to_string(q.id))
            .U32(86, static_cast<uint32_t>(q.accountKind))
            .I16(90, q.type)
            .I16(92, q.id)
            .U32(100, q.goal)
            .I16(104, q.rewardType)
            .U32(106, q.rewardValue)
            .U32(110, 3)
            .I16(358, q.sortOrder)
            .I16(360, q.tab);
    }

    // The five check marks of one panel.
    static LayoutWriter::Node Marks(const std::string& group, const std::string& prefix) {
        std::vector<LayoutWriter::Node> marks;
        for (int k = 1; k <= 5; ++k) {
            marks.push_back(LNode(prefix + std::to_string(k), "ImageView"));
        }
        return LNode(group, "", marks);
    }

    static LayoutWriter::Node Panel() {
        LayoutWriter::Node button = LNode("btn_recieve_attain", "Button");
        button.rect[0] = 3;
        button.rect[1] = -2;
        return LNode("img_not_month", "",
                     {LNode("day_quest_txt", "Textbox"), LNode("week_quest_txt", "Textbox"),
                      LNode("attain_gauge_txt", "Textbox"), LNode("attain_gauge", "BarGauge"), button});
    }

    // The quest row with its claim button in front of the other nodes.
    static LayoutWriter::Node SpecialRow() {
        LayoutWriter::Node row = QuestRow();
        auto button = std::find_if(row.children.begin(), row.children.end(),
                                   [](const LayoutWriter::Node& n) { return n.name == "btn_item_get"; });
        LayoutWriter::Node moved = *button;
        row.children.erase(button);
        row.children.push_back(moved);
        return row;
    }

    NodeRef OpenSpecialScreen(const LayoutWriter::Node& row = SpecialRow()) {
        WriteNodes(kSpecialRowFile, row);
        LayoutWriter::Node list = GuildListsTests::List(kListName, "Quest SP ScrollView", kSpecialRowFile);
        // Wide enough to hold every node of a row, so a touch on a row's button stays inside the list.
        list.rect[2] = 8;
        return OpenScreen(
            kSpecialScreenFile,
            LNode("sp_quest_screen", "",
                  {QuestBar(), LNode("quest_new_1"), LNode("quest_new_2"), LNode("quest_new_3"),
                   LHidden(LNode("btn_recieve_all", "Button")), Marks("quest_group_day", "quest_day_"),
                   Marks("quest_group_week", "quest_week_"), Panel(),
                   LNode("num_reward_count_link", "Textbox"), LNode("reward_icon_link", "Icon"), list}));
    }
    static Game::UISPQuestScrollView* SpecialList(const NodeRef& screen) {
        return ViewAt<Game::UISPQuestScrollView>(screen, kListName);
    }
    std::string SceneText(const std::string& name) { return TextOf(M().FindUINode(name)); }
    std::string CutOf(const std::string& name) {
        const NodeRef node = M().FindUINode(name);
        Game::UIView* view = node ? node->GetView().Get() : nullptr;
        return view != nullptr ? view->GetCutName() : "<no view>";
    }
};

} // namespace QuestListTests
