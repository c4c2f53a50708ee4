// The option pages' check boxes: each stores one setting, two of them the account's messenger options.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

using OptionNodeRef = Engine::PointerTo<UINode>;
using OptionText = std::basic_string<unsigned int>;
using OptionSetter = void (GameManager::*)(int);

// The messenger boxes share request slot 1 for one second.
constexpr int kMessengerOptionSlot = 1;
// Masks within the user's option flags. They are separate bits, so changing one leaves the other
// as it was.
constexpr uint8_t kProfileImageBit = 1;
// The second mask is 2, the next single bit; a third option would need 4, as 3 would touch both
// existing ones.
constexpr uint8_t kMessengerIgnoreBit = 2;

// Turns the node's checked flag into the 1 or 0 that the int setters take.
int OptionChecked(const OptionNodeRef& node) {
    return node->HasFlag(UINode::kFlagChecked) ? 1 : 0;
}

// Stores the box's state as it stands at the tap. The setter is a template argument, so each
// option becomes its own plain function that fits the trigger table; it must be a GameManager
// member taking one int.
template <OptionSetter setter> void PlainOptionBox(UIHandler&, const OptionNodeRef& node, const OptionText&) {
    (GameManager::GetInstance().*setter)(OptionChecked(node));
}

// Stores a fixed value and never looks at the node, so a tap writes the same value whether the box
// ends up checked or not. Boxes for one setting differ only in that value.
template <OptionSetter setter, int value> void ValueOptionBox(UIHandler&, const OptionNodeRef&, const OptionText&) {
    (GameManager::GetInstance().*setter)(value);
}

// A set bit shows the box unchecked. A tap within the slot's second is undone on screen.
void MessengerOptionBox(const OptionNodeRef& node, uint8_t bit) {
    GameManager& manager = GameManager::GetInstance();
    // Holds the state after the tap, which is why undoing it below sets the opposite.
    const bool checked = node->HasFlag(UINode::kFlagChecked);
    // Both messenger boxes ask for the same slot, so tapping one and then the other within the
    // second undoes the second tap.
    if (!manager.IsRequestAllowed(kMessengerOptionSlot, 1)) {
        // Goes through the checkbox view when the node has one; otherwise the flag is set on the
        // node directly.
        if (UICheckbox* box = dynamic_cast<UICheckbox*>(node->GetView().Get())) {
            box->SetChecked(!checked);
        } else {
            node->SetFlag(UINode::kFlagChecked, !checked);
        }
        // Leaves before the option flags or the request are touched, so only the screen changes
        // back.
        return;
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // Inverted on purpose of the stored meaning: checked clears the bit, unchecked sets it.
        if (checked) {
            user->ClearOptionFlag(bit);
        } else {
            user->SetOptionFlag(bit);
        }
        // Sent after the flag has changed, so the new state is in place when the request is made.
        // Without a user nothing is stored or sent.
        manager.GetFriendState().SendRequest2990();
    }
}

void MessengerIgnoreBox(UIHandler&, const OptionNodeRef& node, const OptionText&) {
    MessengerOptionBox(node, kMessengerIgnoreBit);
}

void MessengerImageBox(UIHandler&, const OptionNodeRef& node, const OptionText&) {
    MessengerOptionBox(node, kProfileImageBit);
    // The profile icon follows the choice, also after an undone tap.
    OptionNodeRef icon = GameManager::GetInstance().FindUINode("main_ondri_profile_icon");
    // The icon may be absent from the open layouts; the option is then still stored, with nothing
    // to redraw.
    if (icon) {
        icon->RefreshContents();
    }
}

// Passes the checked state straight to the patch reset, so unchecking the box calls it too, with
// false.
void RedownloadBox(UIHandler&, const OptionNodeRef& node, const OptionText&) {
    ServerSettings::GetInstance().ResetPatchState(node->HasFlag(UINode::kFlagChecked));
}

} // namespace

// Binds 22 box names to their actions. Reserve boxes store 1 to 3, while the frame, texture and
// graphic boxes store 0 for low, 1 for middle and 2 for high.
std::span<const NodeNameTrigger> OptionBoxTriggers() {
    using M = GameManager;
    static const NodeNameTrigger triggers[] = {
        {"checkbox_music", &PlainOptionBox<&M::SetOptionBGMMute>},
        {"checkbox_sound", &PlainOptionBox<&M::SetOptionFXMute>},
        {"checkbox_safe", &PlainOptionBox<&M::SetOptionPowerSavingMode>},
        {"checkbox_raidhide", &PlainOptionBox<&M::SetOptionRaidBtnHide>},
        {"checkbox_gameend", &PlainOptionBox<&M::SetOptionVibrateAfterBattleEnd>},
        {"checkbox_action", &PlainOptionBox<&M::SetOptionSkipExtraEffects>},
        {"checkbox_action_cri", &PlainOptionBox<&M::SetOptionSkipCriticalEffects>},
        {"checkbox_skill_reserve1", &ValueOptionBox<&M::SetOptionReserveSkillMaxCount, 1>},
        {"checkbox_skill_reserve2", &ValueOptionBox<&M::SetOptionReserveSkillMaxCount, 2>},
        {"checkbox_skill_reserve3", &ValueOptionBox<&M::SetOptionReserveSkillMaxCount, 3>},
        {"checkbox_ondri_ignore", &MessengerIgnoreBox},
        {"checkbox_ondri_img", &MessengerImageBox},
        {"checkbox_frame_low", &ValueOptionBox<&M::SetOptionAnimationQuality, 0>},
        {"checkbox_frame_middle", &ValueOptionBox<&M::SetOptionAnimationQuality, 1>},
        {"checkbox_frame_high", &ValueOptionBox<&M::SetOptionAnimationQuality, 2>},
        {"checkbox_texture_low", &ValueOptionBox<&M::SetOptionTextureQualityGameObject, 0>},
        {"checkbox_texture_middle", &ValueOptionBox<&M::SetOptionTextureQualityGameObject, 1>},
        {"checkbox_texture_high", &ValueOptionBox<&M::SetOptionTextureQualityGameObject, 2>},
        {"checkbox_graphic_low", &ValueOptionBox<&M::SetOptionGraphicsQuality, 0>},
        {"checkbox_graphic_middle", &ValueOptionBox<&M::SetOptionGraphicsQuality, 1>},
        {"checkbox_graphic_high", &ValueOptionBox<&M::SetOptionGraphicsQuality, 2>},
        {"checkbox_redown001", &RedownloadBox},
    };
    // The span refers to the static array above, so it stays valid after the return.
    return triggers;
}

} // namespace Game
