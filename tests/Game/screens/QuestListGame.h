#pragma once

// A started game for the quest list: quest templates, items, heroes and boxes come from the master-data
// writer, the player's quests are the local user's quest records, the quest screen and its row layout
// are written with the layout writer (the list node includes the row layout), the UI texts are a real
// text table, and requests are read back at the kit server on 127.0.0.1.

#include "Game/data/records/GPQuestList.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIQuestScrollView.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/screens/GuildListsGame.h"

#include <string>
#include <vector>

namespace QuestListTests {

using GuildListsTests::LHidden;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::NodeRef;

struct QuestFields {
    int16_t type = 1;
    int16_t id = 1;
    int16_t tab = 2;
    int16_t sortOrder = 0;
    uint32_t goal = 5;
    int16_t category = 0;
    int16_t rewardType = 0;
    uint32_t rewardValue = 0;
    uint32_t rewardIcon = 0;
    uint32_t icon = 0;
    std::string name = "";
    std::string description = "";
    // The kind a new quest record takes (47 package, 23/24 attainment, 27 star) and the word before it.
    int16_t kind = 0;
    uint32_t value0 = 0;
};

class QuestListGame : public GuildListsTests::GuildListsGame {
protected:
    static constexpr const char* kQuestRowFile = "ui/quest_row.vyu";
    static constexpr const char* kQuestScreenFile = "ui/quest_screen.vyu";
    static constexpr const char* kListName = "quest_list";

    void AddQuest(const QuestFields& f) {
        m_master.Add(16)
            .U32(0, f.value0)
            .I16(4, f.category)
            .Text(6, f.name)
            .I16(90, f.type)
            .I16(92, f.id)
            .I16(94, f.kind)
            .U32(100, f.goal)
            .I16(104, f.rewardType)
            .U32(106, f.rewardValue)
            .U32(110, f.icon)
            .Text(114, f.description)
            .U32(354, f.rewardIcon)
            .I16(358, f.sortOrder)
            .I16(360, f.tab);
    }

    // Texts, the row layout, the master data; then the game starts connected on quest tab 2.
    void StartQuests() {
        WriteTexts("ux/ui_text.txt", {{"data_percent", "/"},
                                      {"package_quest_ment1", "M"},
                                      {"package_quest_ment2", "D"},
                                      {"quest_type_event", "Event"},
                                      {"quest_type_link", "Link"},
                                      {"quest_type_oneday", "Day"},
                                      {"quest_type_week", "Week"},
                                      {"quest_type_monthly", "Month"},
                                      {"!chat_txt", "[c]"},
                                      {"!quest_color", "[q]"}});
        WriteNodes(kQuestRowFile, QuestRow());
        StartConnected();
        M().SetQuestTab(2);
    }

    // Every node the fill uses, in a row 2 wide and 1 high.
    static LayoutWriter::Node QuestRow() {
        return LNode("quest_row", "",
                     {LNode("txt_quest_name", "Textbox"), LNode("txt_quest_description", "Textbox"),
                      LNode("txt_clear", "Textbox"), LNode("num_quest_count", "Textbox"),
                      LNode("btn_item_get", "Button"), LNode("quest_box", "ImageView"),
                      LNode("gauge_quest_achieve", "BarGauge"), LNode("quest_in_box", "ImageView"),
                      LNode("quest_completed", "ImageView"),
                      LHidden(LNode("img_quest_completed", "ImageView")),
                      LHidden(LNode("img_quest_reward", "ImageView")), LNode("leader_icon", "Icon"),
                      LNode("reward_icon", "Icon"), LNode("num_reward_count", "Textbox"),
                      LNode("img_itemselection", "ImageView")});
    }

    // A quest bar whose thumb travels 3 high.
    static LayoutWriter::Node QuestBar() {
        LayoutWriter::Node thumb = LNode("hide_scroll_bar", "ImageView");
        thumb.rect[1] = 1.5f;
        thumb.rect[3] = 3;
        return LNode("scrollbar_quest", "", {thumb});
    }

    // The quest screen: the bar, the four tab markers (shown), the receive-all button and the list.
    NodeRef OpenQuestScreen(const std::string& listType = "Quest ScrollView",
                            const std::string& file = kQuestScreenFile) {
        LayoutWriter::Node list = GuildListsTests::List(kListName, listType, kQuestRowFile);
        return OpenScreen(file,
                          LNode("quest_screen", "",
                                {QuestBar(), LNode("quest_new_2"), LNode("quest_new_3"), LNode("quest_new_4"),
                                 LNode("quest_new_5"), LNode("btn_recieve_all", "Button"), list}));
    }
    static Game::UIQuestScrollView* QuestList(const NodeRef& screen) {
        return ViewAt<Game::UIQuestScrollView>(screen, kListName);
    }

    GPQuestList& Quests() { return *User().GetQuests(); }
    void GiveQuest(int16_t type, int16_t id, uint32_t state, uint32_t progress, uint8_t receiveAll = 1,
                   uint32_t condition = 0) {
        Quests().AddQuest(type, id, state, condition, progress, receiveAll);
    }

    // The quest ids of the rows, in row order.
    static std::vector<int> RowIds(Game::UIQuestScrollView& list) {
        std::vector<int> ids;
        for (uint32_t i = 0; i < list.questIds.count; ++i) {
            ids.push_back(list.questIds.elements[i]);
        }
        return ids;
    }
    static NodeRef RowChild(Game::UIQuestScrollView& list, int row, const std::string& name) {
        const NodeRef node = list.GetRow(row);
        return node ? node->FindNode(name, true) : NodeRef();
    }
    static std::string RowText(Game::UIQuestScrollView& list, int row, const std::string& name) {
        return TextOf(RowChild(list, row, name));
    }
    template <class View>
    static View* RowView(Game::UIQuestScrollView& list, int row, const std::string& name) {
        const NodeRef node = RowChild(list, row, name);
        return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }
    bool SceneHidden(const std::string& name) { return Hidden(M().FindUINode(name)); }
};

} // namespace QuestListTests
