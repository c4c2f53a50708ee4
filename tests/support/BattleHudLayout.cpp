#include "tests/support/BattleHudLayout.h"

#include "Game/plays/BaseBattlePlay.h"
#include "engine/ui/UINode.h"

namespace TestSupport {

namespace {

LayoutWriter::Node HudSkillButton(int k) {
    std::vector<LayoutWriter::Node> parts = {
        HudNode("icon_skill01_cool_end", "SceneView"), HudNode("icon_skill02_cool_end", "SceneView"),
        HudNode("cooltime_txt_1", "Textbox"), HudNode("cooltime_txt_2", "Textbox")};
    for (const char* skill : {"01", "02"}) {
        parts.push_back(HudNode(std::string("cooltime_") + skill + "_left", "",
                                {HudNode("cooltime_left_view", "SceneView")}));
        parts.push_back(HudNode(std::string("cooltime_") + skill + "_right", "",
                                {HudNode("cooltime_right_view", "SceneView")}));
    }
    return HudNode("player_skill0" + std::to_string(k + 1), "", parts);
}

} // namespace

LayoutWriter::Node HudNode(const std::string& name, const std::string& type,
                           std::vector<LayoutWriter::Node> children) {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    n.hasView = !type.empty();
    n.rect[2] = 2;
    n.rect[3] = 1;
    n.children = std::move(children);
    return n;
}

LayoutWriter::Node BattleHudLayout() {
    std::vector<LayoutWriter::Node> nodes;
    for (int k = 0; k < Game::BaseBattlePlay::kSkillButtons; ++k) {
        nodes.push_back(HudSkillButton(k));
    }
    for (const char* bar : {"stagebar_1", "stagebar_2", "stagebar_3"}) {
        nodes.push_back(HudNode(
            bar, "", {HudNode("img_knight", "ImageView"), HudNode("img_stagebar_gauge", "BarGauge")}));
    }
    std::vector<LayoutWriter::Node> titles;
    for (int k = 1; k <= 16; ++k) {
        LayoutWriter::Node title = HudNode("txt_area_" + std::to_string(k), "Textbox");
        title.rect[2] = 3;
        title.flags |= Game::UINode::kFlagHidden;
        titles.push_back(title);
    }
    for (const char* day : {"txt_day_area_1", "txt_day_area_3", "txt_day_area_level", "txt_day_area_lev_3",
                            "txt_day_area_lev_12"}) {
        titles.push_back(HudNode(day, "Textbox"));
        titles.back().flags |= Game::UINode::kFlagHidden;
    }
    nodes.push_back(HudNode("stage_name", "", titles));
    for (const char* text : {"txt_stage_num", "stage_times", "txt_gold"}) {
        nodes.push_back(HudNode(text, "Textbox"));
    }
    for (const char* image : {"btn_pause", "btn_chatting"}) {
        nodes.push_back(HudNode(image, "ImageView"));
    }
    nodes.push_back(HudNode("ContainerView_72"));
    nodes.push_back(HudNode("wildcard_00"));
    return HudNode("UI_Root", "", nodes);
}

} // namespace TestSupport
