// Fills of the names beginning with 'c': the options screen's boxes, the hero detail card, coupon, cash,
// chat search, credits and the costume new mark.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

using namespace ViewContent;

// Option bits of the user info: the two messenger-profile options.
constexpr uint8_t kOptionMessengerMessages = 0x04;

// False covers both a clear bit and no local user at all. The two messenger boxes negate the
// result, so while nobody is signed in they are drawn checked.
bool UserOption(uint8_t bit) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr && user->HasOptionFlag(bit);
}

// Test sign-in: the messenger boxes keep their state but send nothing.
void MakeBoxInert(const NodeRef& node) {
    // FillMessengerIgnoreBox uses this pair for its locked state as well as for the test sign-in,
    // so a further flag added here reaches both cases.
    node->SetFlag(UINode::kFlagDisabled, true);
    node->SetFlag(UINode::kFlagActionSuppressed, true);
}

void FillMessengerIgnoreBox(const NodeRef& node) {
    GameManager& manager = GameManager::GetInstance();
    // This has to come before the lock and the option are looked at: a test sign-in leaves the
    // box's tick and its tooltip as they were.
    if (manager.IsTestSignInMode()) {
        MakeBoxInert(node);
        return;
    }
    NodeRef tooltip = node->FindNearestNode("touch_tooltip_ondri", true, nullptr);
    // The lock overrides the user's option. The box is forced to checked, darkened and closed to
    // input, and the tooltip is shown. The return matters, since the option bit read below would
    // otherwise replace the forced tick and hide the tooltip again.
    if (manager.GetFriendState().ondriIgnoreLocked != 0) {
        SetChecked(node, true);
        node->SetFlag(UINode::kFlagInputDisabled, true);
        MakeBoxInert(node);
        node->SetDarkness(0.5f);
        Show(tooltip);
        return;
    }
    // The sense is inverted: the box asks to ignore messages while the bit stands for receiving
    // them, so a user with 0x04 set gets an unchecked box.
    SetChecked(node, !UserOption(kOptionMessengerMessages));
    Hide(tooltip);
}

// Goes through the whole costume template table and stops at the first costume that is both
// unowned and marked new. An empty table, or one where every marked costume is owned, gives false.
bool HasUnseenNewCostume() {
    const GCCostumeList& owned = GCCostumeList::GetInstance();
    for (const auto& [id, costume] : GPMDBManager::GetInstance().GetCostumeTemplateTable().GetMap()) {
        if (costume == nullptr || owned.Contains(static_cast<uint32_t>(id))) {
            continue;
        }
        // Marks 1 and 4 upwards count as new; 0, 2 and 3 do not, so an unowned costume with mark 3
        // is passed over and the search goes on.
        const int mark = costume->GetNewMark();
        if (mark == 1 || mark >= 4) {
            return true;
        }
    }
    return false;
}

// Radio rows: the button of the option's value is selected; the others are left to the selection.
void SelectIfValue(const NodeRef& node, const std::string& name, const char* prefix, int value) {
    // A name's position in this array is the option value it stands for: low is 0, middle is 1,
    // high is 2. Reordering the names would select the wrong button.
    static const char* const kLevels[3] = {"low", "middle", "high"};
    for (int level = 0; level < 3; ++level) {
        // For "checkbox_frame_high" the match comes at level 2, and the button is selected only if
        // the animation quality is 2. A name with some other ending matches nothing and the node
        // stays untouched.
        if (name == std::string(prefix) + kLevels[level]) {
            if (value == level) {
                Select(node);
            }
            return;
        }
    }
}

} // namespace

// One chain of name tests, where the first match does all the work. Apart from the three prefix
// tests for the radio rows, names are compared whole, so "checkbox_action" does not swallow
// "checkbox_action_cri". The load flag matters only to the hero detail card, which passes it on.
void UIHandler::OnUIViewContentUpdateNeeded_c(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 'c');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    if (name == "checkbox_music") {
        SetChecked(node, manager.GetOptionBGMMute());
    } else if (name == "checkbox_sound") {
        SetChecked(node, manager.GetOptionFXMute());
    } else if (name == "checkbox_safe") {
        SetChecked(node, manager.GetOptionPowerSavingMode());
    } else if (name == "checkbox_raidhide") {
        SetChecked(node, manager.GetOptionRaidBtnHide());
    } else if (name == "checkbox_gameend") {
        SetChecked(node, manager.GetOptionVibrateAfterBattleEnd());
    } else if (name == "checkbox_action") {
        SetChecked(node, manager.GetOptionSkipExtraEffects());
    } else if (name == "checkbox_action_cri") {
        SetChecked(node, manager.GetOptionSkipCriticalEffects());
    } else if (name == "checkbox_skill_reserve1" || name == "checkbox_skill_reserve2" ||
               name == "checkbox_skill_reserve3") {
        // The last character of the name is the count the box stands for:
        // "checkbox_skill_reserve2" gives '2' - '0' = 2. At most one of the three is therefore
        // checked, and an option value of 0 leaves all of them unchecked.
        SetChecked(node, manager.GetOptionReserveSkillMaxCount() == name.back() - '0');
    } else if (name == "checkbox_ondri_ignore") {
        FillMessengerIgnoreBox(node);
    } else if (name == "checkbox_ondri_img") {
        if (manager.IsTestSignInMode()) {
            MakeBoxInert(node);
        } else {
            SetChecked(node, !UserOption(kOptionProfilePicture));
        }
    } else if (name.rfind("checkbox_frame_", 0) == 0) {
        SelectIfValue(node, name, "checkbox_frame_", manager.GetOptionAnimationQuality());
    } else if (name.rfind("checkbox_texture_", 0) == 0) {
        SelectIfValue(node, name, "checkbox_texture_", manager.GetOptionTextureQualityGameObject());
    } else if (name.rfind("checkbox_graphic_", 0) == 0) {
        SelectIfValue(node, name, "checkbox_graphic_", manager.GetOptionGraphicsQuality(false));
    } else if (name == "card_detail") {
        NodeRef parent(node->GetParent());
        GCHero* hero = manager.GetSelectedHero();
        // With no hero selected the detail is still filled, with uid 0 and mode 0. The fill is
        // given the parent of this node, so it can reach the nodes beside it too.
        const uint64_t uid = hero != nullptr ? hero->GetUID() : 0;
        const int mode = hero != nullptr ? manager.GetHeroCardListMode() : 0;
        FillHeroDetail(parent, uid, mode, onLoad);
    } else if (name == "coupon_input" || name == "cash_android") {
        Hide(node);
    } else if (name == "cash_ios") {
        Show(node);
    } else if (name == "chatting_friend_search") {
        if (auto* box = ViewOf<UITextbox>(node)) {
            box->SetMaxLength(8);
        }
    } else if (name == "credits") {
        // Colour and press effect are both written on each fill, in either direction, so a button
        // dimmed to 0.3 outside the village gets its full shade back there. Alpha stays at 1 in
        // both cases.
        const bool village =
            PlayModuleManager::GetInstance().GetCurrentPlayType() == PlayModuleManager::kPlayVillage;
        if (auto* button = ViewOf<UIButton>(node)) {
            button->SetPressEffect(village);
        }
        const float shade = village ? 1.0f : 0.3f;
        const float rgba[4] = {shade, shade, shade, 1.0f};
        node->SetColor(rgba, false);
    } else if (name == "costume_btn_new") {
        // This branch can only reveal the mark. When no new costume is found, the node's
        // visibility is left as it was.
        if (HasUnseenNewCostume()) {
            Show(node);
        }
    }
    // "chatting_output" and "coupon_input_inoption" are listed; their layouts give their content.
}

} // namespace Game
