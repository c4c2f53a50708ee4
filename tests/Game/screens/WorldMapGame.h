#pragma once

// A started game for the world map: the zone strip's icons are the children of an icon layout the strip
// includes, stage buttons and the star panel sit beside it in the map layout (all written with the layout
// writer), stages come from the master-data writer into the real stage progress over the local user's
// clear and star arrays, quests are the local user's records, and requests are read back at the kit server.

#include "Game/data/records/GPStageProgress.h"
#include "Game/screens/UIWorldMapStageButton.h"
#include "Game/screens/UIZoneSelectScrollView.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "tests/Game/screens/QuestListGame.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace WorldMapTests {

using GuildListsTests::LHidden;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::NodeRef;

class WorldMapGame : public QuestListTests::QuestListGame {
protected:
    static constexpr const char* kIconFile = "ui/zone_icons.vyu";
    static constexpr const char* kMapFile = "ui/world_map.vyu";
    static constexpr const char* kStripName = "zone_strip";

    void TearDown() override {
        GPStageProgress::GetInstance().SetProgressArrays(nullptr, nullptr);
        QuestListTests::QuestListGame::TearDown();
    }

    // A stage chain in the given order: sequences from 1, each stage naming the next, of the kind the
    // progress reads the latest stage from; label is the stage number text.
    void AddStageChain(const std::vector<int>& ids) {
        for (size_t i = 0; i < ids.size(); ++i) {
            const uint32_t next = i + 1 < ids.size() ? static_cast<uint32_t>(ids[i + 1]) : 0;
            m_master.Add(14)
                .U32(0, static_cast<uint32_t>(ids[i]))
                .U32(4, next)
                .I16(88, static_cast<int16_t>(i + 1))
                .U32(90, GPStageProgress::kLatestStageKind)
                .Text(626, "L" + std::to_string(ids[i]));
        }
        m_chain = ids;
    }
    // Starts connected with the stage progress reading the local user's arrays.
    void StartMap() {
        StartQuests();
        GPStageProgress::GetInstance().SetProgressArrays(User().GetStageClearCounts(),
                                                         User().GetStageStars());
    }
    // Clears the first `count` stages of the chain once: the next one is latest.
    void ClearStages(int count) {
        uint8_t* clears = User().GetStageClearCounts();
        std::memset(clears, 0, GPStageProgress::kArraySize);
        for (int s = 1; s <= count; ++s) {
            clears[s] = 1;
        }
    }
    void SetClearCount(int stage, uint8_t count) { User().GetStageClearCounts()[Sequence(stage)] = count; }
    void SetStars(int stage, uint8_t stars) { User().GetStageStars()[Sequence(stage)] = stars; }
    int Sequence(int stage) const {
        for (size_t i = 0; i < m_chain.size(); ++i) {
            if (m_chain[i] == stage) {
                return static_cast<int>(i + 1);
            }
        }
        ADD_FAILURE() << "stage " << stage << " not in the chain";
        return 0;
    }

    // The icon layout: one button per icon number; the icons named in zoneTexts hold a "txt_zone" text.
    void WriteIcons(const std::vector<int>& icons, const std::map<int, std::string>& zoneTexts = {}) {
        std::vector<LayoutWriter::Node> children;
        for (int icon : icons) {
            LayoutWriter::Node button = LNode("zone_icon_" + std::to_string(icon), "Button");
            // Stretched to its rectangle: 2 wide on screen.
            button.flags = 0;
            button.actionText = "zone " + std::to_string(icon);
            if (const auto found = zoneTexts.find(icon); found != zoneTexts.end()) {
                LayoutWriter::Node text = LNode("txt_zone", "Textbox");
                text.text = found->second;
                button.children.push_back(text);
            }
            children.push_back(button);
        }
        WriteNodes(kIconFile, LNode("zone_icons", "", children));
    }
    // The strip, 10 wide and centred, scrolling sideways, including the icon layout.
    static LayoutWriter::Node Strip() {
        LayoutWriter::Node strip = LNode(kStripName, "Zone Select ScrollView");
        strip.rect[0] = -5;
        strip.rect[1] = 3;
        strip.rect[2] = 10;
        strip.rect[3] = 1;
        strip.flags = Game::UINode::kFlagScrollX;
        strip.include = kIconFile;
        return strip;
    }
    // A stage button of that action text with every child the refresh uses.
    static LayoutWriter::Node StageButton(const std::string& name, const std::string& number) {
        LayoutWriter::Node button =
            LNode(name, "World Map Stage Button",
                  {LNode("img_level_normal", "ImageView"), LNode("img_level_hard", "ImageView"),
                   LNode("flag", "ImageView"), LNode("flag_2", "ImageView"), LNode("flag_3", "ImageView"),
                   LNode("play_focus_ef"), LHidden(LNode("btn_spot")), LNode("stage_num", "Textbox"),
                   LNode("stage_num_2", "Textbox"), LNode("stage_num_3", "Textbox"),
                   LNode("spot_star_1", "ImageView"), LNode("spot_star_2", "ImageView"),
                   LNode("spot_star_3", "ImageView"), LNode("img_boss_star_on", "ImageView"),
                   LNode("img_boss_star_off", "ImageView")});
        button.actionText = number;
        for (LayoutWriter::Node& child : button.children) {
            if (child.name.rfind("stage_num", 0) == 0) {
                child.text = "-";
            }
        }
        return button;
    }
    // The star panel, hidden, with its button, image and two counts.
    static LayoutWriter::Node StarPanel() {
        return LHidden(
            LNode("star_progress", "",
                  {LNode("go_quest", "Button"), LHidden(LNode("quest_complete_img", "ImageView")),
                   LNode("quest_ing_count", "Textbox"), LNode("quest_complete_count", "Textbox")}));
    }
    // The map: optionally the strip, then the given nodes.
    NodeRef OpenMap(bool withStrip, std::vector<LayoutWriter::Node> more = {}) {
        std::vector<LayoutWriter::Node> children;
        if (withStrip) {
            children.push_back(Strip());
        }
        children.insert(children.end(), more.begin(), more.end());
        return OpenScreen(kMapFile, LNode("world_map", "", children));
    }
    static Game::UIZoneSelectScrollView* StripOf(const NodeRef& map) {
        return ViewAt<Game::UIZoneSelectScrollView>(map, kStripName);
    }

    // The strip's node indices in list order.
    static std::vector<int> Items(const Game::UIZoneSelectScrollView& strip) {
        std::vector<int> items;
        const auto& list = strip.GetItems();
        for (int i = list.head; i != 0; i = list.Next(i)) {
            items.push_back(i);
        }
        return items;
    }
    // The node index of the icon of that number; 0 when none.
    static int ItemOfIcon(const Game::UIZoneSelectScrollView& strip, int icon) {
        for (int item : Items(strip)) {
            if (strip.GetZoneIconNumber(item) == icon) {
                return item;
            }
        }
        return 0;
    }
    static NodeRef IconNode(const Game::UIZoneSelectScrollView& strip, int icon) {
        const int item = ItemOfIcon(strip, icon);
        return item != 0 ? NodeRef(strip.GetItems().Item(item).Get()) : NodeRef();
    }
    static int SelectedIcon(const Game::UIZoneSelectScrollView& strip) {
        return strip.GetZoneIconNumber(strip.GetSelectedItem());
    }
    // The icons whose buttons fired since their last frame.
    static std::vector<int> FiredIcons(const Game::UIZoneSelectScrollView& strip) {
        std::vector<int> fired;
        for (int item : Items(strip)) {
            const Game::UINode* node = strip.GetItems().Item(item).Get();
            const auto* button = dynamic_cast<const Game::UIButton*>(node->GetView().Get());
            if (button != nullptr && button->GetClickLockFrames() != 0) {
                fired.push_back(strip.GetZoneIconNumber(item));
            }
        }
        return fired;
    }
    static int QueuedRefreshes() {
        const auto& tasks = Game::GameManager::GetInstance().GetTaskQueue()->GetTasks();
        int found = 0;
        for (int index = tasks.head; index != 0; index = tasks.Next(index)) {
            const Engine::Task* task = tasks.nodes[index].element.Get();
            found += task != nullptr && std::strcmp(task->GetTypeName(), "UpdateContentsTask") == 0 ? 1 : 0;
        }
        return found;
    }

    std::vector<int> m_chain;
};

} // namespace WorldMapTests
