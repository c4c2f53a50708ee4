/*
 * Places tooltips next to a UI node and handles touches on the player skill buttons. A touch is
 * traced up to the button's numbered ancestor, and that number gives a row and an entry in the
 * current page's skill list. The row's chosen skill, held by GameManager, then decides: none or a
 * different one opens a learn popup, the same one shows the tooltip. The tooltip gets its text
 * before it is placed, because placement uses the view's row width and height.
 */
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerFill.h"
#include "engine/ui/UITooltip.h"

namespace Game {

using namespace UIHandlerFill;

namespace {

// The skill-tree row of each player-skill button 1..24.
constexpr int kPlayerSkillButtonRows[24] = {0, 0, 1, 1, 2, 2, 3,  4,  4,  5,  5,  6,
                                            7, 7, 8, 8, 9, 9, 10, 11, 11, 12, 12, 13};
constexpr std::size_t kPlayerSkillLongestName = 64;

} // namespace

void UIHandler::PlaceTooltipX(const Engine::PointerTo<UINode>& anchor,
                              const Engine::PointerTo<UINode>& tooltip, bool useContentRect, int forceRight,
                              float contentWidth) {
    if (!anchor || !tooltip) {
        return;
    }
    const UIRect anchorRect = useContentRect ? anchor->GetContentRect(nullptr) : anchor->GetRect();
    UIRect rect = tooltip->GetRect();
    // Left of the anchor if its x is positive and the low bit of forceRight is clear, otherwise
    // right. With x 100, tooltip width 200 and content width 50, the result is 100 - 100 - 50 =
    // -50.
    float x = anchorRect.x > 0.0f && (forceRight & 1) == 0
                  ? anchorRect.x - 0.5f * rect.width - contentWidth
                  : anchorRect.x + anchorRect.width - 0.5f * rect.width;
    // Coordinates run from the screen's centre, so the left edge is minus half the width.
    const float left = -0.5f * GameManager::GetUIScreenWidth(GameManager::GetInstance().GetViewAspect());
    if (x < left) {
        x = left;
    }
    rect.x = x;
    tooltip->SetRect(rect);
}

void UIHandler::PlaceTooltipY(const Engine::PointerTo<UINode>& anchor,
                              const Engine::PointerTo<UINode>& tooltip, bool useContentRect,
                              bool useScreenRect, float contentHeight) {
    if (!anchor || !tooltip) {
        return;
    }
    float y = anchor->GetRect().y;
    // The content rect wins when both flags are set.
    if (useContentRect) {
        y = anchor->GetContentRect(nullptr).y;
    } else if (useScreenRect) {
        y = anchor->GetScreenRectUnscaled().y;
    }
    const float bottom = -0.5f * GameManager::GetUIScreenHeight();
    // Lifts a tooltip that would reach the bottom edge. With the edge at -360 and height 100, y
    // becomes -245, which leaves a gap of 15.
    if (y - contentHeight <= bottom) {
        y = bottom + 1.15f * contentHeight;
    }
    UIRect rect = tooltip->GetRect();
    rect.y = y;
    tooltip->SetRect(rect);
}

// Returns true on each path, including touches that lead to no skill.
bool UIHandler::OnPlayerSkillTouched(const Engine::PointerTo<UINode>& node) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::ArrayOf<int>* list = manager.GetPlayerSkillGroup(manager.GetSkillTreePage());
    if (list == nullptr || list->count == 0 || !node) {
        return true;
    }
    int button = 0;
    bool found = false;
    // The nearest matching ancestor wins; the touched node's own name is not looked at.
    for (UINode* up = node->GetParent().Get(); up != nullptr && !found; up = up->GetParent().Get()) {
        const std::string& name = up->GetName();
        if (name.size() > kPlayerSkillLongestName || name.rfind("player_skill_", 0) != 0) {
            continue;
        }
        // 13 is the length of "player_skill_".
        button = Engine::StringToInt(name.substr(13));
        found = true;
    }
    // A number past the button table, or an entry past the page's list, names no skill.
    if (!found || button < 1 || button > 24) {
        return true;
    }
    const int index = button - 1;
    const int row = kPlayerSkillButtonRows[index];
    // Buttons 1 and 13 both read entry 0, but their rows are 0 and 7.
    const uint32_t entry = static_cast<uint32_t>(index % 12);
    if (entry >= list->count) {
        return true;
    }
    const int skill = (*list)[entry];
    const int chosen = manager.GetPlayerSkillSlot(row);
    if (chosen < 1) {
        const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        const int level = user != nullptr ? user->GetLevel() : 0;
        // Row 3 needs level 25; below that the ruby popup opens. Without a user the level is 0.
        if (level >= row * 5 + 10) {
            manager.OpenPlayerSkillLearnPopup(row, skill);
        } else {
            manager.OpenPlayerSkillRubyLearnPopup(row, skill);
        }
    } else if (chosen != skill) {
        manager.OpenPlayerSkillLearnPopup(row, skill);
    } else {
        ShowPlayerSkillTooltip(node, skill);
    }
    return true;
}

void UIHandler::ShowPlayerSkillTooltip(const Engine::PointerTo<UINode>& node, int skillId) {
    if (!node) {
        return;
    }
    const NodeRef tooltip = node->FindNearestNode("player_skill_tooltip", true, nullptr);
    const GPMDBSkillTemplate* skill =
        GPMDBManager::GetInstance().FindSkillTemplate(static_cast<uint32_t>(skillId));
    UITooltip* view = ViewOf<UITooltip>(tooltip);
    if (view == nullptr || skill == nullptr) {
        return;
    }
    view->ShowTooltip(Utf8Text(skill->GetDescription()), 0.0f, 0.0f, 0.25f, true, true, 1);
    Show(tooltip, true);
    tooltip->NotifyVisibilityChanged(false);
    // The anchor is the touched node's grandparent. If there is none, both placement calls leave
    // the tooltip where it is.
    UINode* parent = node->GetParent().Get();
    const NodeRef anchor = parent != nullptr ? NodeRef(parent->GetParent().Get()) : NodeRef();
    PlaceTooltipX(anchor, tooltip, false, 0, view->GetMaxRowWidth());
    PlaceTooltipY(anchor, tooltip, false, false, view->GetMaxRowHeight());
}

} // namespace Game
