/*
 * Works out which stage a map button stands for, then shows or hides the button's parts from the
 * stage progress. Loading and UpdateContent both run Refresh, which derives stageId and zone anew
 * from the node's action text and the manager's world map zone. Refresh settles visibility in two
 * passes: first by whether the button's zone is the selected one, then, for stages 3801 to 3999,
 * by the selected icon's block. The second pass can overrule the first, so their order matters.
 */
#include "Game/screens/UIWorldMapStageButton.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIZoneSelectScrollView.h"
#include "Game/screens/WorldMapZoneIds.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <array>

namespace Game {

namespace {

using StageButtonNode = Engine::PointerTo<UINode>;

void ShowStageButtonNode(const StageButtonNode& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// The three nodes of a group, or none when one of them is missing.
bool FindStageButtonGroup(UINode& root, const char* const (&names)[3], std::array<StageButtonNode, 3>& out) {
    // On a false return, out may already hold the first nodes; callers use it only after true.
    for (size_t i = 0; i < 3; ++i) {
        out[i] = root.FindNode(names[i], true);
        if (!out[i]) {
            return false;
        }
    }
    return true;
}

constexpr const char* kStageButtonFlags[3] = {"flag", "flag_2", "flag_3"};
constexpr const char* kStageButtonNumbers[3] = {"stage_num", "stage_num_2", "stage_num_3"};
constexpr const char* kStageButtonStars[3] = {"spot_star_1", "spot_star_2", "spot_star_3"};
constexpr uint32_t kStageButtonFocusBlocked =
    UINode::kFlagInputDisabled | UINode::kFlagActionSuppressed | UINode::kFlagDisabled;

} // namespace

UIWorldMapStageButton::UIWorldMapStageButton() {
    ResetButtonState();
    stageId = 0;
    zone = 0;
}

UIWorldMapStageButton::~UIWorldMapStageButton() {
    stageId = 0;
    zone = 0;
}

const char* UIWorldMapStageButton::GetTypeName() const {
    return "UIWorldMapStageButton";
}

Engine::WeakPointerTo<UIView> UIWorldMapStageButton::GetWeakPointer() {
    return Engine::WeakPointerTo<UIWorldMapStageButton>(this);
}

Engine::PointerTo<UIView> UIWorldMapStageButton::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIWorldMapStageButton::CopyRaw() const {
    return Engine::PointerTo<UIWorldMapStageButton>(const_cast<UIWorldMapStageButton*>(this)).CopyRaw();
}

void UIWorldMapStageButton::Reset() {
    ResetButtonState();
    stageId = 0;
    zone = 0;
    UIButton::Reset();
}

void UIWorldMapStageButton::OnUINodeLoaded() {
    Refresh();
}

void UIWorldMapStageButton::UpdateContent() {
    Refresh();
}

void UIWorldMapStageButton::Refresh() {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    // Keeps a PointerTo on the node for the whole method, since the code below works through the
    // raw pointer.
    Engine::PointerTo<UINode> hold(GetOwner());
    GameManager& manager = GameManager::GetInstance();
    const GPStageProgress& progress = GPStageProgress::GetInstance();

    const int number = Engine::StringToInt(Engine::WStringToString(node->GetActionText()));
    zone = WorldMapZoneIds::ZoneOfButtonNumber(number);
    // The world map zone becomes the thousands digit: button number 815 in world map zone 3 is
    // stage 3815. The same digit serves as the level below, while the member zone comes from the
    // button number alone.
    stageId = number + 1000 * manager.GetWorldMapZone();
    const uint32_t id = static_cast<uint32_t>(stageId);

    Engine::PointerTo<UIZoneSelectScrollView> zones = manager.GetZoneSelectScrollView();
    // Without a zone selector, or with another zone selected, the button is only hidden and its
    // parts are left as they were.
    if (!zones || zones->GetSelectedZone() != zone) {
        node->SetFlag(UINode::kFlagHidden, true);
    } else {
        const int level = manager.GetWorldMapZone();
        const bool open = progress.IsStageOpen(id) != 0;
        // The disabled flag is cleared for closed stages too; the closed state is passed on by
        // NotifyDisabledChanged instead.
        node->SetFlag(UINode::kFlagDisabled, false);
        node->NotifyDisabledChanged(!open);
        node->SetFlag(UINode::kFlagHidden, false);
        node->SetInputDisabled(true);
        // The level images add up: level 1 shows neither, level 2 the normal one, and level 3
        // both.
        ShowStageButtonNode(node->FindNode("img_level_normal", true), level >= 2);
        ShowStageButtonNode(node->FindNode("img_level_hard", true), level >= 3);

        std::array<StageButtonNode, 3> flags;
        const bool hasFlags = FindStageButtonGroup(*node, kStageButtonFlags, flags);
        const StageButtonNode focus = node->FindNode("play_focus_ef", true);
        const int latest = static_cast<int>(progress.GetLatestStage());
        if (open) {
            if (hasFlags && level >= 1 && level <= 3) {
                const bool cleared = progress.GetClearCount(id) != 0;
                for (int i = 0; i < 3; ++i) {
                    // At most one flag shows, the one for the current level, and only after a
                    // clear: level 2 gives flag_2. The other two are hidden in the same loop.
                    ShowStageButtonNode(flags[static_cast<size_t>(i)], i == level - 1 && cleared);
                }
            }
            if (focus) {
                // Before and after the first clear the progress names the second stage as latest.
                int target = latest;
                // While stage 1102 is named as latest but is not open yet, the focus belongs on
                // 1101.
                if (latest == 1102 && progress.IsStageOpen(1102) == 0) {
                    target = 1101;
                }
                if (stageId == target) {
                    focus->SetFlag(UINode::kFlagHidden, false);
                } else {
                    focus->SetFlag(UINode::kFlagHidden, true);
                    focus->SetFlag(kStageButtonFocusBlocked, true);
                }
            }
            std::array<StageButtonNode, 3> numbers;
            // Only the number node of the current level gets the text: level 3 writes to
            // stage_num_3 and leaves the other two alone.
            if (level >= 1 && level <= 3 && FindStageButtonGroup(*node, kStageButtonNumbers, numbers)) {
                if (const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(id)) {
                    numbers[static_cast<size_t>(level - 1)]->SetText(
                        Engine::UTF8ToU32String(stage->GetStageNumberText()));
                }
            }
        } else {
            // A closed stage shows no flag, which also removes one left from an earlier refresh.
            if (hasFlags) {
                for (const StageButtonNode& flag : flags) {
                    ShowStageButtonNode(flag, false);
                }
            }
            ShowStageButtonNode(focus, false);
            // The next boss stage is announced while it is still closed, so the focus that was
            // just hidden comes back for it.
            if (stageId == WorldMapZoneIds::NextBossStage(latest)) {
                ShowStageButtonNode(focus, true);
                if (StageButtonNode spot = node->FindNode("btn_spot", true)) {
                    spot->SetFlag(UINode::kFlagHidden, false);
                    // The spot can be seen but takes no input, because the stage is not open yet.
                    spot->SetFlag(UINode::kFlagInputDisabled | UINode::kFlagActionSuppressed, true);
                }
            }
        }

        const int stars = progress.GetStageStars(id);
        std::array<StageButtonNode, 3> starImages;
        if (FindStageButtonGroup(*node, kStageButtonStars, starImages)) {
            const StageButtonNode on = node->FindNode("img_boss_star_on", true);
            const StageButtonNode off = node->FindNode("img_boss_star_off", true);
            // The boss pair is used only when both images exist; a button with just one of them
            // keeps it unchanged.
            const bool boss = on && off;
            for (const StageButtonNode& star : starImages) {
                // All three are hidden first, so a picture from an earlier star count does not
                // stay beside the new one.
                ShowStageButtonNode(star, false);
            }
            if (boss) {
                ShowStageButtonNode(on, stars >= 1);
                ShowStageButtonNode(off, stars < 1);
            }
            if (stars >= 1) {
                // One picture stands for the whole count: 1 star shows spot_star_1, 2 show
                // spot_star_2, and 3 or more show spot_star_3. With 0 stars none is shown.
                ShowStageButtonNode(starImages[stars <= 1 ? 0 : stars == 2 ? 1 : 2], true);
            }
        }
        node->InvalidateTransform(true, true);
    }

    // The level-3 sub-groups of zones 8 and 9 show only the selected icon's block of five, never past the
    // block that holds the latest stage.
    if (stageId < 3801 || stageId > 3999) {
        return;
    }
    const int latest = static_cast<int>(progress.GetLatestStage());
    // Without a zone selector the button is already hidden.
    if (!zones || zones->GetSelectedItem() <= 0) {
        return;
    }
    // Hidden up front, so that both tests below only have to decide whether the button comes back.
    node->SetFlag(UINode::kFlagHidden, true);
    // The limit is the end of the latest stage's block, not the latest stage itself: if BlockEnd
    // gives 3810, stage 3810 can still show but 3811 cannot.
    if (stageId > WorldMapZoneIds::BlockEnd(latest)) {
        return;
    }
    if (WorldMapZoneIds::IsInIconBlock(stageId, zones->GetSelectedZoneIcon())) {
        node->SetFlag(UINode::kFlagHidden, false);
    }
}

} // namespace Game
