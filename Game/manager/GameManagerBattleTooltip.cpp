// The battle HUD tooltip "battlefield_skill_tooltip2": refused skills, skills without a target, the
// reserved wild card and free texts. It stays where the battle layout puts it, grows to the left and hides
// itself after five seconds; the reserved wild card's message is kept as the tooltip's back-up so that it
// comes back after every other message and survives touches until it is released.
#include "Game/battle/BattleUnitFields.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UITooltip.h"

#include <string>

namespace Game {

namespace {

using BattleTooltipText = std::basic_string<unsigned int>;

constexpr int kBattleTooltipBackUpIndex = 14;

Engine::PointerTo<UINode> FindBattleTooltipNode() {
    return ManagerViews::Find(ManagerViews::SceneRoot(), "battlefield_skill_tooltip2");
}

BattleTooltipText BattleTooltipCut(const BattleTooltipText& text) {
    const std::size_t end = text.find(0u);
    return end == BattleTooltipText::npos ? text : text.substr(0, end);
}

void ShowBattleTooltipRow(UITooltip& view, const BattleTooltipText& text) {
    view.ShowTooltip(BattleTooltipCut(text), 0.0f, 0.0f, 0.25f, true, true, 1);
}

// Line style 1, shown with its five-second clock started, growing left, then the text.
void RunBattleTooltipShow(const BattleTooltipText& text) {
    const Engine::PointerTo<UINode> node = FindBattleTooltipNode();
    UITooltip* view = ManagerViews::ViewOf<UITooltip>(node);
    if (view == nullptr) {
        return;
    }
    view->SetLayoutVariant(1);
    view->SetShown(true);
    view->SetExtendLeft(true);
    ShowBattleTooltipRow(*view, text);
}

// A UI text read as UTF-8 and decoded.
BattleTooltipText BattleTooltipUIText(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return Engine::StringToU32String(key);
    }
    const std::basic_string<unsigned char> text = resources->GetUIText(key);
    return Engine::UTF8ToU32String(std::string(text.begin(), text.end()));
}

const char* NoTargetTooltipKey(int targetType) {
    switch (targetType) {
    case 4:
        return "tooltip_skill_check04";
    case 5:
        return "tooltip_skill_check05";
    case 6:
        return "tooltip_skill_check03";
    case 7:
        return "tooltip_skill_check02";
    default:
        return "tooltip_skill_check01";
    }
}

} // namespace

void GameManager::ShowBattleTooltip(const std::basic_string<unsigned int>& text) {
    const Engine::PointerTo<UINode> node = FindBattleTooltipNode();
    UITooltip* view = ManagerViews::ViewOf<UITooltip>(node);
    if (view == nullptr) {
        return;
    }
    const Engine::PointerTo<UINode> parent = node->FindNode("tooltip_parent", true);
    const Engine::PointerTo<UINode> sample = node->FindNode("tooltip_sample", true);
    if (!parent || !sample) {
        return;
    }
    sample->SetFlag(UINode::kFlagHidden, true);
    sample->SetText(BattleTooltipCut(text));
    RunBattleTooltipShow(text);
}

void GameManager::ShowSkillCheckTooltip(int index) {
    const BattleTooltipText text = ManagerViews::UIText("tooltip_skill_check" + std::to_string(index));
    const Engine::PointerTo<UINode> node = FindBattleTooltipNode();
    UITooltip* view = ManagerViews::ViewOf<UITooltip>(node);
    if (view == nullptr) {
        return;
    }
    view->SetLayoutVariant(1);
    view->SetExtendLeft(true);
    ShowBattleTooltipRow(*view, text);
    view->SetShown(true);
    if (index == kBattleTooltipBackUpIndex && GetButtonChainFields().wildCardReserved != 0) {
        view->SetSticky(true);
        view->SetStickyText(text);
    }
}

void GameManager::ShowBattleTooltipUIText(const char* key) {
    if (key != nullptr) {
        RunBattleTooltipShow(BattleTooltipUIText(key));
    }
}

void GameManager::ShowSkillNoTargetTooltip(int /*reason*/, const GPMDBSkillTemplate* skill) {
    if (skill == nullptr) {
        return;
    }
    // The side and kind of unit the skill looks for decides what the player is told is missing.
    ShowBattleTooltipUIText(NoTargetTooltipKey(BattleRecord::GetTargetRule(skill)));
}

void GameManager::ReleaseBattleTooltipBackUp() {
    const Engine::PointerTo<UINode> node = FindBattleTooltipNode();
    UITooltip* view = ManagerViews::ViewOf<UITooltip>(node);
    if (view == nullptr) {
        return;
    }
    view->SetSticky(false);
    // The back-up text on screen goes at once; any other text runs out its own five seconds.
    if (view->IsUseBackUpMessage()) {
        node->SetFlag(UINode::kFlagHidden, true);
    }
}

} // namespace Game
