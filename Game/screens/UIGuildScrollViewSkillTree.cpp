/*
 * Builds the guild skill tree as one row per level and one cell per skill type, from level 1 up to
 * the limit in the settings table. For each cell, the guild's learned level for that type decides
 * whether the level is learned, next to learn or out of reach, and lines, icon, check, overlay and
 * buttons follow from that. Rows of the previous fill are reused in order before new ones are
 * added. The rows live both as children of the owner node and as entries in the item list, so the
 * two are emptied and refilled together.
 */
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/screens/UIIcon.h"
#include "Game/social/GCGuildData.h"
#include "Game/social/GuildUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

constexpr int kSkillTreeTypes = 6;

void SkillTreeShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// The highest level the tree lists, from the settings table; 0 when it is missing or no number.
int SkillTreeMaxLevel() {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String raw = resources->GetSettingText("guild_skill_max");
    std::string narrow;
    // Each code point is cut down to one char, which leaves plain digits unchanged.
    for (unsigned int c : Engine::UTF8ToU32String(std::string(raw.begin(), raw.end()))) {
        narrow += static_cast<char>(c);
    }
    return Engine::StringToInt(narrow);
}

void FillSkillTreeCell(const Engine::PointerTo<UINode>& row, int type, int level, int maxLevel, int learned,
                       bool master) {
    const std::string column = std::to_string(type);
    Engine::PointerTo<UINode> line1 = row->FindNode("guild_skill_type" + column + "_line_01", false);
    Engine::PointerTo<UINode> line2 = row->FindNode("guild_skill_type" + column + "_line_02", false);
    // Both connecting lines are required: without either one the whole cell is left as it is.
    if (!line1 || !line2) {
        return;
    }
    Engine::PointerTo<UINode> cell = row->FindNode("guild_skill_tree_" + column, false);
    if (!cell) {
        return;
    }
    // With 3 levels learned, levels 1 to 3 are learned, 4 is next, and 5 and above are neither.
    // With 0 learned, level 1 is next.
    const bool isLearned = level <= learned;
    const bool isNext = level == learned + 1;
    const bool reachable = isLearned || isNext;

    SkillTreeShow(line1, true);
    SkillTreeShow(line2, true);
    // The last row has nothing to connect to, so it shows neither line. With 3 learned of 5, level
    // 3 shows both lines, level 4 only the first and level 5 none.
    if (level == maxLevel) {
        SkillTreeShow(line1, false);
        SkillTreeShow(line2, false);
    }
    if (level > learned) {
        SkillTreeShow(line2, false);
    }

    if (const GPMDBGuildSkillTemplate* skill = GPMDBManager::GetInstance().FindGuildSkill(type, level)) {
        if (Engine::PointerTo<UINode> icon = cell->FindNode("icon_guild_skill", false)) {
            // The icon is hidden first and comes back only for a reachable level, so levels
            // further up show no skill icon.
            SkillTreeShow(icon, false);
            if (reachable) {
                if (auto* view = dynamic_cast<UIIcon*>(icon->GetView().Get())) {
                    view->SetIconSheet("ux/ux_icon_guildskill_", 8, 8);
                    view->SetIcon(static_cast<int>(skill->GetIconID()));
                }
                SkillTreeShow(icon, true);
                Engine::PointerTo<UINode> check = cell->FindNode("icon_player_skill_check", false);
                SkillTreeShow(check, true);
                // The next level shows its icon like a learned one, but without the check.
                if (isNext) {
                    SkillTreeShow(check, false);
                }
            }
        }
    }

    // The overlay covers levels not yet learned. The next level keeps it but loses the lock, and a
    // learned level loses the overlay itself.
    Engine::PointerTo<UINode> overlay = cell->FindNode("icon_guild_skill_learn", false);
    SkillTreeShow(overlay, true);
    if (isNext) {
        SkillTreeShow(cell->FindNode("icon_guild_skill_lock", false), false);
    } else if (isLearned) {
        SkillTreeShow(overlay, false);
    }

    // The buttons receive type and level as two lines of text: type 2 at level 4 becomes 2, a
    // carriage return and line feed, then 4.
    std::basic_string<unsigned int> action = Engine::IntToU32String(type, 0);
    action += static_cast<unsigned int>('\r');
    action += static_cast<unsigned int>('\n');
    action += Engine::IntToU32String(level, 0);

    if (Engine::PointerTo<UINode> touch = cell->FindNode("touch_guild_skill", false)) {
        SkillTreeShow(touch, false);
        touch->SetActionText(action);
        SkillTreeShow(touch, reachable);
    }
    if (Engine::PointerTo<UINode> buy = cell->FindNode("guild_master_skill_buy", false)) {
        // Buying is offered to the master alone and only for the next level, so levels cannot be
        // skipped from here. Elsewhere the button is both hidden and disabled.
        const bool offered = master && isNext;
        buy->SetFlag(UINode::kFlagHidden, !offered);
        buy->SetFlag(UINode::kFlagDisabled, !offered);
        if (offered) {
            buy->SetActionText(action);
        }
    }
}

} // namespace

void UIGuildScrollView::FillGuildSkillTree() {
    UINode* node = OwnerOrReport("UIGuildScrollView::FillGuildSkillTree");
    if (node == nullptr) {
        return;
    }
    node->RemoveAllChildren();
    ItemList kept;
    // The swap leaves m_items empty for the new fill, while kept holds the old rows after they
    // have left the node.
    kept.Swap(m_items);

    const int maxLevel = SkillTreeMaxLevel();
    const GPPacketDataGuild& guild = GCGuildData::GetInstance().GetMyGuild();
    const bool master = GameManager::GetInstance().GetGuildUI().IsMaster();

    int reuse = kept.head;
    // A limit of 0 runs no pass, so the list ends up empty.
    for (int level = 1; level <= maxLevel; ++level) {
        Engine::PointerTo<UINode> row;
        if (reuse != 0) {
            row = kept.Item(reuse);
            reuse = kept.Next(reuse);
            const int index = node->AddChild(row, true);
            // AddChild returns the row's new child index; the entry is built anew with it because
            // the index from the last fill no longer applies.
            m_items.InsertTail(Engine::IndexTo<UINode>(row, index));
        } else {
            row = AddItem();
        }
        if (!row) {
            // Without a row layout there is nothing to copy for the remaining levels.
            break;
        }
        if (Engine::PointerTo<UINode> text = row->FindNode("text_guild_skill_level", false)) {
            text->SetText(Engine::IntToU32String(level, 0));
        }
        for (int type = 0; type < kSkillTreeTypes; ++type) {
            // The level is read as a signed byte, so 255 becomes -1. The next level would then be
            // 0, which is not listed, and no cell of that type is reachable.
            const int learned = static_cast<int>(static_cast<int8_t>(guild.GetSkillLevel(type)));
            FillSkillTreeCell(row, type, level, maxLevel, learned, master);
        }
    }
    // Rows of the last fill that were not reused go with `kept`.
}

} // namespace Game
