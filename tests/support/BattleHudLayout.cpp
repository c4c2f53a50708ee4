/*
 * Builds the battle HUD's node tree from the bottom up: child nodes are collected in vectors and
 * handed to LayoutWriter::SmallNode together with their parent's name. BattleHudLayout makes the
 * skill buttons through HudSkillButton, adds bars, titles, texts and images in order, and wraps
 * them in UI_Root. Nothing is shared between calls, so each call yields a tree of its own.
 */
#include "tests/support/BattleHudLayout.h"

#include "Game/plays/BaseBattlePlay.h"
#include "engine/ui/UINode.h"

namespace TestSupport {

namespace {

// The index counts from zero while the node names count from one, so k = 0 gives player_skill01.
// The zero before the digit is fixed text, which keeps the number two digits wide up to k = 8.
LayoutWriter::Node HudSkillButton(int k) {
    std::vector<LayoutWriter::Node> parts = {LayoutWriter::SmallNode("icon_skill01_cool_end", "SceneView"),
                                             LayoutWriter::SmallNode("icon_skill02_cool_end", "SceneView"),
                                             LayoutWriter::SmallNode("cooltime_txt_1", "Textbox"),
                                             LayoutWriter::SmallNode("cooltime_txt_2", "Textbox")};
    // The inner views carry the same names under both skills, so the wrapper, such as
    // cooltime_02_left, is what tells them apart.
    for (const char* skill : {"01", "02"}) {
        parts.push_back(
            LayoutWriter::SmallNode(std::string("cooltime_") + skill + "_left", "",
                                    {LayoutWriter::SmallNode("cooltime_left_view", "SceneView")}));
        parts.push_back(
            LayoutWriter::SmallNode(std::string("cooltime_") + skill + "_right", "",
                                    {LayoutWriter::SmallNode("cooltime_right_view", "SceneView")}));
    }
    return LayoutWriter::SmallNode("player_skill0" + std::to_string(k + 1), "", parts);
}

} // namespace

LayoutWriter::Node BattleHudLayout() {
    std::vector<LayoutWriter::Node> nodes;
    // The game's own constant sets the count, so the layout follows the play code when the number
    // of buttons changes.
    for (int k = 0; k < Game::BaseBattlePlay::kSkillButtons; ++k) {
        nodes.push_back(HudSkillButton(k));
    }
    for (const char* bar : {"stagebar_1", "stagebar_2", "stagebar_3"}) {
        nodes.push_back(LayoutWriter::SmallNode(bar, "",
                                                {LayoutWriter::SmallNode("img_knight", "ImageView"),
                                                 LayoutWriter::SmallNode("img_stagebar_gauge", "BarGauge")}));
    }
    std::vector<LayoutWriter::Node> titles;
    for (int k = 1; k <= 16; ++k) {
        LayoutWriter::Node title = LayoutWriter::SmallNode("txt_area_" + std::to_string(k), "Textbox");
        title.rect[2] = 3;
        title.flags |= Game::UINode::kFlagHidden;
        titles.push_back(title);
    }
    for (const char* day : {"txt_day_area_1", "txt_day_area_3", "txt_day_area_level", "txt_day_area_lev_3",
                            "txt_day_area_lev_12"}) {
        titles.push_back(LayoutWriter::SmallNode(day, "Textbox"));
        titles.back().flags |= Game::UINode::kFlagHidden;
    }
    nodes.push_back(LayoutWriter::SmallNode("stage_name", "", titles));
    for (const char* text : {"txt_stage_num", "stage_times", "txt_gold"}) {
        nodes.push_back(LayoutWriter::SmallNode(text, "Textbox"));
    }
    for (const char* image : {"btn_pause", "btn_chatting"}) {
        nodes.push_back(LayoutWriter::SmallNode(image, "ImageView"));
    }
    nodes.push_back(LayoutWriter::SmallNode("ContainerView_72"));
    nodes.push_back(LayoutWriter::SmallNode("wildcard_00"));
    return LayoutWriter::SmallNode("UI_Root", "", nodes);
}

} // namespace TestSupport
