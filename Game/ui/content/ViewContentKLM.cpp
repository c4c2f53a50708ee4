// Fills of the names beginning with 'k' (entry keys), 'l' (the lucky mimic, always
// hidden) and 'm' (the main screen's marks).
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {

using namespace ViewContent;

// Fills views whose names start with 'k', 'l' or 'm', mostly by comparing an amount of the user's
// with a threshold and showing or hiding the node. Key names are matched against a table of rows,
// so one loop serves three kinds of keys, while the other names are compared directly. The amounts
// are read again on each update and nothing is stored here. These three limits are inclusive: a
// value equal to one already counts as full.
constexpr int kFullStamina = 1000;
constexpr long long kFullGold = 10000000;
constexpr int32_t kFullRubies = 100000;

// A key row: the prefix, the number of keys and the amount they count.
struct KeyRow {
    const char* prefix;
    int keys;
    int (*amount)();
};

// Each row pairs a name prefix with the getter its keys are measured against. KeyNumber reads a
// single digit after the prefix, so a row can't have more than nine keys.
constexpr KeyRow kKeyRows[] = {
    {"key_0", 7, &GetStamina},
    {"key_dungeon_0", 5, &GetTowerStamina},
    {"key_arena0", 5, &GetArenaStamina},
};

// The key's number when the name is one of the row's keys; 0 otherwise.
int KeyNumber(const std::string& name, const KeyRow& row) {
    const std::string prefix = row.prefix;
    // The name must be exactly one character longer than the prefix, so the last character is the
    // key's digit. "key_03" gives 3 in the first row, "key_08" gives 0 because that row ends at 7,
    // and "key_dungeon_03" fails the length test there and matches the second row instead.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const int number = name.back() - '0';
    return number >= 1 && number <= row.keys ? number : 0;
}

void FillProfilePicture(const NodeRef& node) {
    // Hidden first, so each early return below leaves no picture from an earlier user or setting.
    Hide(node);
    GameManager& manager = GameManager::GetInstance();
    if (manager.IsTestSignInMode()) {
        return;
    }
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr || !user->HasOptionFlag(kOptionProfilePicture)) {
        return;
    }
    Show(node);
    if (auto* icon = ViewOf<UIOndriProfileIcon>(node)) {
        const OndriUserData& me = manager.GetPlatformUser();
        icon->SetImageURL(me.profileImageUrl.c_str(), me.userId.c_str());
    }
}

void FillSkipComment(const NodeRef& node) {
    const uint32_t id = GameManager::GetInstance().GetSelectedStageId();
    if (id < 1) {
        return;
    }
    const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(id);
    // A stage without a template counts as cost 1 and gets "msg_skip_1". Costs other than 1 and 2
    // leave the present text unchanged, as does a stage id of 0.
    const int cost = stage != nullptr ? stage->GetStaminaCost() : 1;
    if (cost == 1 || cost == 2) {
        SetText(node,
                ResourceManager::GetInstance()->GetMessageTextU32(cost == 2 ? "msg_skip_2" : "msg_skip_1"));
    }
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_k(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    // Only 'k' names reach here: the official-account sentence ("ondri_id") is never routed to a fill.
    const std::string name = NameFor(view, 'k');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    const bool hasUser = GCClientManager::GetInstance().GetUser() != nullptr;
    for (const KeyRow& row : kKeyRows) {
        if (const int number = KeyNumber(name, row); number != 0) {
            Hide(node);
            // Key n is visible when the amount is at least n: with an amount of 3, keys 1 to 3
            // show and 4 onwards stay hidden. The user test comes first, so the getter isn't
            // called without a user.
            if (hasUser && row.amount() >= number) {
                Show(node);
            }
            return;
        }
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_l(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'l');
    if (name == "lucky_mimic_ready_mode" || name == "lucky_mimic_charge_timer" ||
        name == "lucky_mimic_reward_btn" || name == "lucky_mimic_remain_count" || name == "lucky_mimic_buy") {
        Hide(NodeOf(view));
    }
}

// The profile icon, guild icon and skip comment are handled before the user test because they have
// to be filled, or hidden, even without a user. The names after that test rely on a user, and
// without one their nodes stay as they are.
void UIHandler::OnUIViewContentUpdateNeeded_m(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'm');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (name == "main_ondri_profile_icon") {
        FillProfilePicture(node);
        return;
    }
    if (name == "my_guild_icon") {
        const int mark = GameManager::GetInstance().GetMyGuildMarkIndex();
        if (mark < 0) {
            Hide(node);
        } else {
            Show(node);
            // The mark index starts at 0 and the sheet's icons are addressed from 1, so mark 0
            // uses icon 1. A negative index means there is no mark to draw and hides the node.
            SetSheetIcon(node, "ux/ux_icon_guildmark_", 8, 8, mark + 1);
        }
        return;
    }
    if (name == "msg_skip_comment") {
        FillSkipComment(node);
        return;
    }
    if (user == nullptr) {
        return;
    }
    if (name == "mail_btn_new") {
        ShowIf(node, user->GetMailBox()->HasNewMail() != 0);
    } else if (name == "max_stamina") {
        ShowIf(node, GetStamina() >= kFullStamina);
    } else if (name == "max_gold") {
        ShowIf(node, static_cast<long long>(GetGold()) >= kFullGold);
    } else if (name == "max_zem") {
        ShowIf(node, GetRuby() >= kFullRubies);
    } else if (name == "max_hero_count") {
        SetNumber(node, GetHeroCapacity());
    } else if (name == "min_hero_count") {
        SetNumber(node, GetHeroCount());
    }
    // "monthly_buy_update" is listed; its layout gives its content.
}

} // namespace Game
