#pragma once

// A started game for the UI handler's detail fills: popup layouts are typed trees written under res/ and
// opened in the current scene, master data is written with the master-data writer, heroes and items are
// real records of the pools, and the UI and setting texts are real key/value files.

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/ui/triggers/UIHandler.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/ManagerViewsGame.h"

#include <string>
#include <vector>

namespace DetailTests {

using ManagerViewsTests::ViewNode;
using NodeRef = Engine::PointerTo<Game::UINode>;

// A group node holding numbered children: prefix + 1..count (two digits when `twoDigits`).
inline ViewNode NumberedGroup(const std::string& name, const std::string& prefix, int first, int last,
                              bool twoDigits) {
    ViewNode group{.name = name};
    for (int n = first; n <= last; ++n) {
        group.children.push_back({.name = prefix + (twoDigits && n < 10 ? "0" : "") + std::to_string(n)});
    }
    return group;
}
inline ViewNode Stars(const std::string& name, int highest = 7) {
    return NumberedGroup(name, "img_grade_star_", 1, highest, true);
}
inline ViewNode EnchantMarks(const std::string& name) {
    return NumberedGroup(name, "enchant_+", 1, 5, false);
}
inline ViewNode UpgradeMarks(const std::string& name) {
    return {.name = name, .children = {{.name = "item_upgrade_1_4"}, {.name = "item_upgrade_5"}}};
}
// A real tooltip view, hidden: its row template and the parent the rows go under.
inline ViewNode TooltipNode(const std::string& name) {
    return {.name = name,
            .type = "Tooltip",
            .children = {{.name = "tooltip_sample", .type = "Textbox", .hidden = true},
                         {.name = "tooltip_parent"}},
            .hidden = true};
}

// The skill preview's first panel (its skill icons six levels down) under the group that holds its name bar.
inline ViewNode PreviewScreen() {
    auto deep = [](const std::string& prefix, ViewNode leaf) {
        for (int level = 5; level >= 1; --level) {
            leaf = ViewNode{.name = prefix + std::to_string(level), .children = {leaf}};
        }
        return leaf;
    };
    ViewNode panel{.name = "player_skill01"};
    panel.children = {deep("a", {.name = "icon_skill01", .type = "Icon"}),
                      deep("b", {.name = "icon_skill02", .type = "Icon"}),
                      deep("c", {.name = "icon_skill03", .type = "Icon"}),
                      {.name = "btn_skill01"},
                      {.name = "frame01"},
                      {.name = "btn_skill02", .hidden = true},
                      {.name = "frame02", .hidden = true},
                      {.name = "btn_skill03"},
                      {.name = "btn_skill04"},
                      {.name = "icon_mask"}};
    ViewNode grades{.name = "grp_grade"};
    for (int i = 1; i <= 6; ++i) {
        grades.children.push_back({.name = "img_grade_star_0" + std::to_string(i)});
    }
    return {.name = "preview",
            .children = {panel,
                         {.name = "ihero_name_preview", .type = "Textbox"},
                         {.name = "ihero_name_preview2"},
                         {.name = "btn_skillpreview_exit"},
                         {.name = "btn_chatting"},
                         {.name = "hero_name_back_box"},
                         grades,
                         {.name = "hero_name_back"}}};
}

// The nodes of that screen the preview shows and hides together, as the first skill's row shows them.
inline constexpr const char* kPreviewGroup[] = {
    "icon_skill01",       "btn_skill01",         "frame01",
    "btn_skill03",        "btn_skill04",         "icon_mask",
    "ihero_name_preview", "ihero_name_preview2", "btn_skillpreview_exit",
    "btn_chatting",       "hero_name_back_box",  "grp_grade",
    "hero_name_back"};

class DetailGame : public ManagerViewsTests::ManagerViewsGame {
protected:
    Game::UIHandler& Handler() { return *M().GetUIHandler(); }

    // A packet as the server's, handled now.
    bool Deliver(const PacketBuilder& packet) {
        const bool queued = GCPacketParser::GetInstance().PushPacket(
            packet.Data(), static_cast<int>(packet.Size()), GCPacketSource::GameServer);
        M().ProcessReceivedPackets();
        return queued;
    }

    // A hero of the pool and the local user's list, made as the server's hero records are.
    GCHero* MakeHero(uint64_t uid, uint32_t templateId, int16_t level = 1, uint8_t enchant = 0,
                     uint8_t unlockFlags = 0, uint32_t exp = 0) {
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        hero->SetUID(uid);
        const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(templateId);
        hero->Init(templateId, 1, level, exp, enchant, 0, unlockFlags, 0, heroTemplate);
        if (heroTemplate != nullptr) {
            hero->InitStatsFromTemplate(heroTemplate, 1.0f);
        }
        hero->SetMaxLevel(30);
        EXPECT_TRUE(GCHeroPool::GetInstance().Add(hero, true));
        EXPECT_TRUE(User().AddHero(hero));
        return hero;
    }
    // An item of the pool worn in the slot.
    GPItem* Wear(GCHero* hero, int slot, uint64_t uid, uint32_t templateId, uint8_t level, int16_t type = 1) {
        GPItem* item = GCItemPool::GetInstance().Acquire(true);
        item->SetUID(uid);
        item->SetTemplateID(templateId);
        item->SetLevel(level);
        item->SetItemType(type);
        item->SetOwnerUID(hero->GetUID());
        item->SetEquipSlot(static_cast<uint32_t>(slot));
        EXPECT_TRUE(GCItemPool::GetInstance().Add(item, true));
        EXPECT_TRUE(hero->SetEquipItem(slot, item));
        return item;
    }
    // A skill with its icon and description.
    void AddSkill(uint32_t id, int16_t icon, const std::string& description = "") {
        m_master.Add(10).U32(0, id).I16(95, icon).Text(97, description);
    }
    // A costume with its bonuses.
    void AddCostume(uint32_t id, int16_t hp, int16_t attack, int16_t attackAlt, int16_t defence,
                    uint32_t speed) {
        m_master.Add(25)
            .U32(0, id)
            .I16(88, hp)
            .I16(90, attack)
            .I16(92, attackAlt)
            .I16(94, defence)
            .U32(96, speed);
    }

    bool Shown(const NodeRef& root, const std::string& name) {
        NodeRef node = root ? root->FindNode(name, true) : NodeRef();
        EXPECT_TRUE(node) << name;
        return node && !node->HasFlag(Game::UINode::kFlagHidden);
    }
    static bool ShownIn(const NodeRef& group, const std::string& name) {
        NodeRef node = group ? group->FindNode(name, true) : NodeRef();
        EXPECT_TRUE(node) << name;
        return node && !node->HasFlag(Game::UINode::kFlagHidden);
    }
    // The names of the shown children of a group, in order.
    static std::vector<std::string> ShownChildren(const NodeRef& group) {
        std::vector<std::string> names;
        if (group) {
            for (NodeRef& child : group->GetChildren()) {
                if (child && !child->HasFlag(Game::UINode::kFlagHidden)) {
                    names.push_back(child->GetName());
                }
            }
        }
        return names;
    }
    // Every node of the subtree shown again, as a freshly loaded layout has them.
    static void ShowAll(const NodeRef& node) {
        node->SetFlag(Game::UINode::kFlagHidden, false);
        for (NodeRef& child : node->GetChildren()) {
            ShowAll(child);
        }
    }
    static void HideAll(const NodeRef& node) {
        node->SetFlag(Game::UINode::kFlagHidden, true);
        for (NodeRef& child : node->GetChildren()) {
            HideAll(child);
        }
    }
};

} // namespace DetailTests
