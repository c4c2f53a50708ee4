/*
 * Shows one numbered picture inside a group node, for a grade or an enchant level. Both methods
 * hand a child-name prefix and a range to one helper, which hides everything before it reveals the
 * match, so a mark from an earlier call does not linger.
 */
#include "Game/manager/GameManager.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

void DetailMarkShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// Hides the group and its numbered children, then shows the child of that number and the group.
void ShowNumberedDetailMark(const Engine::PointerTo<UINode>& group, const char* prefix, int first, int last,
                            int number) {
    if (!group) {
        return;
    }
    DetailMarkShow(group, false);
    for (int n = first; n <= last; ++n) {
        DetailMarkShow(group->FindNode(prefix + std::to_string(n), true), false);
    }
    // Checked after the hiding, so level 0 leaves the whole group hidden.
    if (number < first || number > last) {
        return;
    }
    DetailMarkShow(group->FindNode(prefix + std::to_string(number), true), true);
    DetailMarkShow(group, true);
}

} // namespace

void GameManager::ShowGradeStar(const Engine::PointerTo<UINode>& group, int grade) {
    // Grade 3 shows the child img_grade_star_03.
    ShowNumberedDetailMark(group, "img_grade_star_0", 1, 7, grade);
}

void GameManager::ShowEnchantMark(const Engine::PointerTo<UINode>& group, int level) {
    ShowNumberedDetailMark(group, "enchant_+", 1, 5, level);
}

} // namespace Game
