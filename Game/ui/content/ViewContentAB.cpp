// Fills of the names beginning with 'a' and 'b': sort buttons, account and area titles, battle speed,
// auto and pause buttons, formation buttons, sound gauges, login and invite buttons.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPGame.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/TowerBoast.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UIButton.h"

namespace Game {

namespace {

using namespace ViewContent;

// The play type in which the auto battle box follows the user's setting even before the tutorial
// flag is set.
constexpr PlayType kArenaPlayType = 11;
// Index of the user's tutorial flag that, once not 0, lets the auto battle box show the stored
// setting.
constexpr int kAutoBattleTutorialByte = 18;

// Formations: 1 "2x3", 2 "3x2", 3 "1x4", 4 "4x1".
uint32_t EditedDeckFormation(const GPUserInfo& /*user*/) {
    // The edit mode picks the deck: 0 the current one, 1 and 2 the raid decks, any other value the
    // arena deck.
    switch (GameManager::GetInstance().GetDeckEditMode()) {
    case 0:
        return GetCurrentDeckFormation();
    case 1:
        return GetRaidDeck1Formation();
    case 2:
        return GetRaidDeck2Formation();
    default:
        return GetArenaDeckFormation();
    }
}

// Gives the number that ends a "txt_area_" node name. Areas 8 to 10 have separate titles for
// blocks of five stages: area 10 stage 7 gives 16, area 9 stage 12 gives 14, area 8 stage 3 gives
// 8. Other areas use their own number.
int AreaTitleNumber(int area, int stage) {
    const bool first = stage >= 1 && stage <= 5;
    const bool second = stage >= 6 && stage <= 10;
    switch (area) {
    case 10:
        return first ? 15 : second ? 16 : 10;
    case 9:
        return first ? 12 : second ? 13 : (stage >= 11 && stage <= 15) ? 14 : 9;
    case 8:
        return first ? 8 : second ? 9 : 10;
    default:
        return area;
    }
}

// The selected stage's area title and its "area-stage" number, placed after the title.
void FillAreaTitle(const NodeRef& node) {
    GameManager& manager = GameManager::GetInstance();
    const uint32_t id = manager.GetSelectedStageId();
    // Ids below 100000 hold the area in the hundreds digit, longer ones in everything above the
    // last four digits; the stage is the last two digits in both. So 2405 reads as "4-5" and
    // 100203 as "10-3".
    const int area = id < 100000 ? static_cast<int>((id % 1000) / 100) : static_cast<int>(id / 10000);
    const int stage = static_cast<int>(id % 100);
    float titleWidth = 0.0f;
    NodeRef title = Find(node, "txt_area_" + std::to_string(AreaTitleNumber(area, stage)));
    if (title) {
        Show(title);
        // Stays 0 when the title node is missing; the number is then still filled and placed.
        titleWidth = title->GetScreenRect(nullptr, true).width;
    }
    NodeRef number = node->FindNearestNode("area_num", true, nullptr);
    if (!number) {
        return;
    }
    // The anchor and the text are set before the rectangle is read, because the shift below builds
    // on the position and width found at that point.
    number->SetAnchor(manager.GetUIScreenRect(), 6);
    SetText(number, Bytes(std::to_string(area) + "-" + std::to_string(stage)));
    UIRect rect = number->GetRect();
    // Moves right by the title's width and back by half the number's own: x 100, title 80 and
    // number 40 wide give 160.
    rect.x = rect.x + titleWidth - rect.width * 0.5f;
    number->SetRect(rect);
}

// Until the tutorial flag is set the box is shown unchecked, except on stages 1201 and 10001 and
// in the arena. Only the box is cleared; the user's stored setting stays as it is.
void FillAutoBattleBox(const NodeRef& node, const GCLocalUser& user) {
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    // Without a stage state the id is 0, which matches neither of the two excepted stages.
    const uint32_t stageId = game != nullptr ? game->GetStageID() : 0;
    const bool inArena = PlayModuleManager::GetInstance().GetCurrentPlayType() == kArenaPlayType;
    if (user.GetTutorialFlag(kAutoBattleTutorialByte) == 0 && stageId != 1201 && stageId != 10001 &&
        !inArena) {
        SetChecked(node, false);
        return;
    }
    SetChecked(node, user.GetAutoBattle() != 0);
}

// Active means full brightness and a press effect, inactive a 0.3 grey without one. Alpha stays 1
// in both cases, and the colour is applied even when the view is not a button.
void SetPressLook(const NodeRef& node, bool active) {
    if (auto* button = ViewOf<UIButton>(node)) {
        button->SetPressEffect(active);
    }
    const float shade = active ? 1.0f : 0.3f;
    const float rgba[4] = {shade, shade, shade, 1.0f};
    node->SetColor(rgba, false);
}

// Buttons that act only after the player's own choice: no action, dimmed, no press effect.
void StartInert(const NodeRef& node) {
    node->SetFlag(UINode::kFlagActionSuppressed, true);
    node->SetDarkness(0.5f);
    if (auto* button = ViewOf<UIButton>(node)) {
        button->SetPressEffect(false);
    }
}

// The user can be null, so every branch that reads it tests it first. A name without a branch
// leaves its node untouched.
void FillA(const NodeRef& node, const std::string& name, bool onLoad) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The sort buttons show the direction (the order flag, 0 or 1); the list of kinds marks the kind (1..8).
    if (name == "align") {
        if (user != nullptr) {
            // The order flag selects between two layouts, which are loaded into the node of the
            // button's own name.
            LoadLayoutInto(user->GetHeroSortOrder() == 0 ? 48 : 47, name);
        }
    } else if (name == "align_costume") {
        if (user != nullptr) {
            LoadLayoutInto(user->GetHeroSortOrder() == 0 ? 32 : 31, name);
        }
    } else if (name == "align_list") {
        const uint32_t kind = user != nullptr ? user->GetHeroSortMode() : 0;
        if (kind >= 1 && kind <= 8) {
            // Kinds 1 to 8 map to layouts 50 to 57. Without a user the kind is 0 and nothing is
            // loaded.
            LoadLayoutInto(49 + static_cast<int>(kind), name);
        }
    } else if (name == "account_name") {
        if (user != nullptr) {
            SetUtf8Text(node, GetMyNickname());
        }
    } else if (name == "advencemode_liimttower_txt_02") {
        if (user != nullptr) {
            // Progress 10000 is floor 1 and 10059 is floor 60; anything higher still shows 60.
            const long long floor =
                std::min<long long>(static_cast<long long>(GetStageProgress()) - 9999, 60);
            Text text = UIText("!title");
            text += Number(floor);
            text += UIText("limitless_tower_stage_floor");
            SetText(node, text);
        }
    } else if (name == "area_name_top") {
        FillAreaTitle(node);
    } else if (name == "account_change_btn") {
        // Only on load: a later refresh would otherwise lock the button again after the player's
        // choice had freed it.
        if (onLoad) {
            StartInert(node);
        }
    } else if (name == "account_change_checkbtn") {
        // Cleared on load only, so that a refresh doesn't undo the player's tick.
        if (onLoad) {
            node->SetFlag(UINode::kFlagChecked, false);
        }
    }
}

void FillFormationButton(const NodeRef& node, uint32_t shownFor) {
    ShowIf(node, GetCurrentDeckFormation() == shownFor);
}

void FillB(const NodeRef& node, const std::string& name, bool onLoad) {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // 0 stands for no user and leaves both speed boxes unchecked.
    const int speed = user != nullptr ? user->GetBattleSpeed() : 0;
    if (name == "battlefield_speed_2x") {
        // Speed 4 checks this box as well as the 4x one; speed 2 checks this one alone.
        SetChecked(node, speed == 2 || speed == 4);
    } else if (name == "battlefield_speed_4x") {
        SetChecked(node, speed == 4);
    } else if (name == "btn_worldmap_level_normal" || name == "btn_worldmap_level_nightmare" ||
               name == "btn_worldmap_level_hell") {
        // Passes on the disabled flag the node already has: the flag doesn't change, the node is
        // only notified of it again.
        node->NotifyDisabledChanged(node->HasFlag(UINode::kFlagDisabled));
    } else if (name == "btn_leaderdeck_icon") {
        GCHero* leader = user != nullptr ? GetRepresentativeHero() : nullptr;
        auto* icon = ViewOf<UIIcon>(node);
        if (leader != nullptr && icon != nullptr) {
            icon->SetCostumeHeroIcon(leader, false);
        }
    } else if (name == "btn_pause") {
        // Hidden while an exchange is pending, and from the final march on (the second battle flag).
        ShowIf(node, GCClientManager::GetInstance().IsBattleSyncPending() == 0 && !IsSecondBattleFlagSet());
    } else if (name == "bg_sound_gauge") {
        // SetGauge limits the volume to 0..1.
        SetGauge(node, manager.GetOptionBGMVolume());
    } else if (name == "btn_2x") {
        // Only ever turned on: the box's own touch turns it off.
        if (speed != 0) {
            SetChecked(node, true);
        }
    } else if (name == "btn_auto") {
        if (user != nullptr) {
            FillAutoBattleBox(node, *user);
        }
    } else if (name == "btn_raid_skip") {
        // As with "btn_2x", the box is only turned on here; with the option off it keeps its
        // state.
        if (manager.GetOptionRaidSkip() != 0) {
            SetChecked(node, true);
        }
    } else if (name == "btn_formation_1x4") {
        if (user != nullptr) {
            FillFormationButton(node, 4);
        }
    } else if (name == "btn_formation_4x1") {
        if (user != nullptr) {
            FillFormationButton(node, 3);
        }
    } else if (name == "btn_formation_2x3") {
        if (user != nullptr) {
            FillFormationButton(node, 2);
        }
    } else if (name == "btn_formation_3x2") {
        if (user != nullptr) {
            FillFormationButton(node, 1);
        }
    } else if (name == "base_deck") {
        if (auto* card = ViewOf<UIHeroCard>(node)) {
            GCHero* hero = manager.GetSelectedHero();
            // Without a selected hero the card is given UID 0, so it doesn't keep the UID of an
            // earlier one.
            card->SetHeroUID(hero != nullptr ? hero->GetUID() : 0);
        }
    } else if (name == "btn_formation_selection_4x1" || name == "btn_formation_selection_3x2" ||
               name == "btn_formation_selection_2x3" || name == "btn_formation_selection_1x4") {
        if (user == nullptr) {
            return;
        }
        // The last three characters are the shape. The condition above admits four names, so the
        // final 3 can only mean "1x4".
        const std::string shape = name.substr(name.size() - 3);
        const uint32_t formation = shape == "4x1" ? 4 : shape == "3x2" ? 2 : shape == "2x3" ? 1 : 3;
        // Compares with the deck being edited, which in edit modes other than 0 is not the current
        // deck. Only the matching radio button is selected; the others are not touched.
        if (EditedDeckFormation(*user) == formation) {
            Select(node);
        }
    } else if (name == "btn_terms_of_use_ok") {
        // Follows the node's disabled flag, so an enabled button is bright and a disabled one
        // grey.
        SetPressLook(node, !node->HasFlag(UINode::kFlagDisabled));
    } else if (name == "btn_login_using_guest_test") {
        // Hidden on every fill, whatever the user or options, while "btn_login_using_guest" is
        // shown on every fill.
        Hide(node);
    } else if (name == "btn_login_using_guest") {
        Show(node);
    } else if (name == "btn_friend_invite") {
        if (onLoad) {
            const bool shown = !manager.IsFriendInviteHidden();
            ShowIf(node, shown);
            // The event node follows the same option as the button; ShowIf ignores it when the
            // layout has none.
            ShowIf(node->FindNearestNode("btn_friend_invite_event", true, nullptr), shown);
        }
    } else if (name == "btn_skilltree") {
        NodeRef skills[3] = {Find(node, "select_skill_1"), Find(node, "select_skill_2"),
                             Find(node, "select_skill_3")};
        // All three marks must exist or none is changed. Preset index 0 shows "select_skill_1"; an
        // index outside 0 to 2 hides all three.
        if (user != nullptr && skills[0] && skills[1] && skills[2]) {
            for (int i = 0; i < 3; ++i) {
                ShowIf(skills[i], user->GetSkillPresetIndex() == i);
            }
        }
    } else if (name == "boast_tower_my_record") {
        manager.GetTowerBoast().FillMyRecord(node->GetView().Get());
    } else if (name == "btn_my_pelta_vip") {
        // Listed; the layout gives it its content.
    } else if (name == "btn_bigboss") {
        NodeRef boss = Find(node, "img_bigboss");
        NodeRef rear = Find(node, "img_bigboss_rear");
        // Both images are required, because exactly one of them is shown: the first when the raid
        // model has a raid of type 2, the rear one otherwise.
        if (boss && rear) {
            const bool rare = manager.GetRaidModel().HasRaidOfType2();
            ShowIf(boss, rare);
            ShowIf(rear, !rare);
        }
    }
}

} // namespace

// Serves the names of both letters, despite its suffix. The fills use the node without testing it,
// which relies on the early return: a name that isn't empty means the view and its node were
// found.
void UIHandler::OnUIViewContentUpdateNeeded_a(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 'a', 'b');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    // NameFor lets only 'a' and 'b' through, so the other branch is certain to be a 'b' name.
    if (name[0] == 'a') {
        FillA(node, name, onLoad);
    } else {
        FillB(node, name, onLoad);
    }
}

} // namespace Game
