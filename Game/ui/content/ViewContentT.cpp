// Fills of the letter-'t' chain that show the player's resources: account level and experience, the three
// staminas with their recovery countdowns, the top bar's counters, the siege entry rows, the chat channel,
// the custom village music and background, the tower's top floor and the chosen stage's stamina cost.
// The chain's first member also holds the chosen hero's stat labels and level cap; the last one the raid
// tabs.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UITextbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Game {

namespace {

using namespace ViewContent;

// Top-bar display caps: above them the counter hides instead of shortening the number.
constexpr long long kTopBarGoldCap = 9999999;
// Exclusive, unlike the gold cap: 99999 rubies are still shown, 100000 hide the counter.
constexpr uint32_t kTopBarRubyLimit = 100000;
constexpr int kTopBarFameCap = 999;
constexpr uint32_t kTopBarVipLimit = 100000;
// The siege counter does not hide above its cap; it shows the cap with a "+" behind it.
constexpr uint32_t kTopBarSiegeCap = 999999;
// Stamina counters show their count only up to this; the village shows a full mark beyond.
constexpr int kStaminaShownCap = 999;
// At this count or below, "txt_min_stamina" takes over from "txt_stamina" and the recovery
// countdown appears.
constexpr int kStaminaLowMark = 6;
// Tower and arena entries cost this much; the counter shows the cost while it is affordable.
constexpr int kStaminaEntryCost = 5;
// Subtracted from the stored top floor before display, so 10025 reads as floor 25.
constexpr int kTowerFloorBase = 10000;
constexpr uint32_t kChatKindChannel = 3;
constexpr uint32_t kChatKindGuild = 4;
constexpr const char* kSiegePriceTag = "[#de340c]";

// Copies the UI text into a plain byte string so that callers can join it with numbers or use it
// as a key.
std::string UITextBytesT(const std::string& key) {
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    return std::string(text.begin(), text.end());
}

// "mm:ss" of the milliseconds until the charge time, minutes at least two digits; the node keeps
// refreshing every frame while time is left.
void FillStaminaCountdownT(const NodeRef& node, uint64_t chargeTimeMs) {
    // Both times are unsigned, so they are made signed before subtracting; otherwise a charge time
    // already past would wrap to a huge remainder instead of being clamped to 0 below.
    const long long left = static_cast<long long>(chargeTimeMs) - static_cast<long long>(GetNowMs());
    const long long ms = std::max(left, 0LL);
    // The flag is written both ways: it is also cleared once nothing is left, which ends the
    // per-frame refresh.
    SetFlag(node, UINode::kFlagRefreshEveryFrame, ms >= 1);
    // Rounds up, so "00:00" appears only when no time is left: 61200 ms become 62 seconds and read
    // "01:02".
    const int secs = static_cast<int>(std::ceil(static_cast<float>(ms) / 1000.0f));
    const int minutes = secs / 60;
    const int seconds = secs - 60 * minutes;
    SetText(node, Bytes(Engine::IntToString(minutes, 2) + ":" + Engine::IntToString(seconds, 2)));
}

// Experience toward the next level in whole percent; a level outside the table (nothing needed) reads 0.
int ExperiencePercentT() {
    const long long needed = GetLevelUpExp();
    if (needed == 0) {
        return 0;
    }
    // Widened before multiplying so that large experience values do not overflow an int. The
    // fraction is dropped: 450 of 1200 gives 37. Nothing caps the result at 100.
    const long long scaled = static_cast<long long>(GetUserExp()) * 100;
    return static_cast<int>(static_cast<float>(scaled) / static_cast<float>(needed));
}

std::string SettingBytesT(const std::string& key) {
    const UTF8String text = ResourceManager::GetInstance()->GetSettingText(key);
    return std::string(text.begin(), text.end());
}

// The entry count of the siege level the guild holds at the castle level viewed.
int SiegeEnterCountT() {
    // This number serves twice: as the suffix of the setting key for the most entries, and as the
    // 1-based index into the price table.
    return GameManager::GetInstance().GetSiegeInfo().GetSiegeLevel();
}

std::string SiegeEnterMaxKeyT() {
    return "siege_enter_count_max_" + std::to_string(SiegeEnterCountT());
}

GCHero* ChosenHeroT() {
    // Null without a hero list, so callers must test the result.
    Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    return list ? list->GetSelectedHero() : nullptr;
}

// Rows of the first member that need no local user.
bool FillFirstMemberFreeRowT(const std::string& name, const NodeRef& node) {
    // The result tells whether the name belongs to this group, not whether the node was changed: a
    // known row whose hero, target or chat room is missing still returns true, and the caller then
    // stops.
    GameManager& manager = GameManager::GetInstance();
    if (name == "txt_stat_magic" || name == "txt_stat_attack") {
        if (GCHero* hero = ChosenHeroT()) {
            // The two labels test for different attack types, 2 for magic and 1 for attack, so at
            // most one of them meets its condition. Without a chosen hero the node is left as it
            // was.
            ShowIf(node, hero->GetAttackType() == (name == "txt_stat_magic" ? 2u : 1u));
        }
    } else if (name == "tower_max_floor_num") {
        const std::string text = UITextBytesT("!sub_t1") +
                                 std::to_string(manager.GetLimitlessTowerMaxFloor() - kTowerFloorBase) +
                                 UITextBytesT("limitless_tower_stage_floor");
        SetUtf8Text(node, text);
    } else if (name == "txt_customBGM" || name == "txt_customBG") {
        const bool music = name == "txt_customBGM";
        const std::string key = music ? "custom_BGM_" + std::to_string(manager.GetCustomBGM())
                                      : "custom_BG_" + std::to_string(manager.GetCustomBG());
        // Two lookups in a row: the text found under, say, "custom_BGM_2" is itself the key of the
        // text that is shown.
        SetText(node, UIText(Engine::UTF8ToNarrowString(UITextBytesT(key))));
    } else if (name == "txt_max_level_now") {
        GPMoveObject* target = nullptr;
        // Only the target is wanted, hence the null second argument. The target starts as null, so
        // the check below also covers a search that finds nothing.
        manager.GetUIHandler()->FindEnchantHeroViews(&target, nullptr);
        if (target != nullptr) {
            SetNumber(node, target->GetMaxLevel());
        }
    } else if (name == "txt_channel_name") {
        const GCClientManager& clients = GCClientManager::GetInstance();
        // A channel reads as its number, a space and the word for channel; the guild room has a
        // fixed text. In other kinds of room the node keeps its previous text.
        if (clients.GetChatRoomKind() == kChatKindChannel) {
            Text text = Number(clients.GetChatChannel());
            text += static_cast<unsigned int>(' ');
            text += UIText("channel");
            SetText(node, text);
        } else if (clients.GetChatRoomKind() == kChatKindGuild) {
            SetText(node, UIText("guild_channel"));
        }
    } else if (name == "txt_stamina_need") {
        const GPMDBStageTemplate* stage =
            GPMDBManager::GetInstance().FindStageTemplate(manager.GetSelectedStageId());
        // A stage without a template counts as costing 1. The cost is shown negated, so 5 reads as
        // -5.
        const long long cost = stage != nullptr ? stage->GetStaminaCost() : 1;
        SetNumber(node, -cost);
    } else {
        return false;
    }
    return true;
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_t(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    // These rows come before the user check so that they still fill while there is no local user;
    // level and experience below need one.
    if (FillFirstMemberFreeRowT(name, node)) {
        return;
    }
    if (GCClientManager::GetInstance().GetUser() == nullptr) {
        return;
    }
    if (name == "text_ac_level") {
        if (auto* box = ViewOf<UITextbox>(node)) {
            box->SetNumber(GetUserLevel());
        }
    } else if (name == "text_ac_exp_per") {
        SetText(node, Bytes(std::to_string(ExperiencePercentT()) + "%"));
    }
}

// The siege entry rows are answered before the local user is fetched, because they depend only on
// the siege info and the settings. The counters after that check read the player's resources, and
// most of them also switch their node's visibility.
void UIHandler::OnUIViewContentUpdateNeeded_t_9(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "txt_siege_enter_count_max") {
        SetUtf8Text(node, SettingBytesT(SiegeEnterMaxKeyT()));
        return;
    }
    if (name == "txt_siege_enter_count") {
        // The setting is stored as text under a key that ends in the siege level, for example
        // "siege_enter_count_max_2", so it has to be parsed.
        const int most = Engine::StringToInt(Engine::UTF8ToNarrowString(SettingBytesT(SiegeEnterMaxKeyT())));
        // The entry count the siege answers report, against the level's most.
        const int reported = GameManager::GetInstance().GetSiegeInfo().remainingEntries;
        // With a most of 3 and 1 reported, 2 is shown; a reported count above the most shows 0
        // rather than a negative number.
        SetNumber(node, std::max(static_cast<long long>(most) - reported, 0LL));
        return;
    }
    if (name == "txt_siege_remain_price_1" || name == "txt_siege_remain_price_2") {
        static constexpr const char* kSiegePrices[] = {"60", "120", "180"};
        const int count = SiegeEnterCountT();
        std::string text = kSiegePriceTag;
        // Guards the table index: a count of 2 picks "120", while a count outside 1 to 3 leaves
        // just the colour tag. Both price nodes get the same text.
        if (count >= 1 && count <= 3) {
            text += kSiegePrices[count - 1];
        }
        SetText(node, Bytes(text));
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    if (name == "txt_stamina_arena") {
        const int arena = GetArenaStamina();
        // Shows the entry cost, not the stamina held. From 5 to 999 this node is visible; below 5
        // the countdown row takes its place, and above 999 both are hidden.
        if (arena >= kStaminaEntryCost && arena <= kStaminaShownCap) {
            SetText(node, Bytes("x5"));
            Show(node);
        } else {
            Hide(node);
        }
    } else if (name == "txt_stamina_arena_recovery") {
        if (GetArenaStamina() >= kStaminaEntryCost) {
            Hide(node);
        } else {
            FillStaminaCountdownT(node, GetArenaStaminaChargeTime());
            Show(node);
        }
    } else if (name == "text_siege_point") {
        const uint32_t points = GetSiegePoints();
        const bool capped = points > kTopBarSiegeCap;
        SetText(node, Bytes(SeparatedNumber(capped ? kTopBarSiegeCap : points) + (capped ? "+" : "")));
        Show(node);
    } else if (name == "text_gold") {
        // Clamped before the cast: a count above the signed maximum would otherwise turn negative,
        // pass the cap test and be displayed.
        const long long gold = static_cast<long long>(std::min<uint64_t>(GetGold(), INT64_MAX));
        if (gold > kTopBarGoldCap) {
            Hide(node);
        } else {
            SetText(node, SeparatedNumberText(gold));
            Show(node);
        }
    } else if (name == "text_cash") {
        const uint32_t rubies = static_cast<uint32_t>(GetRuby());
        if (rubies >= kTopBarRubyLimit) {
            Hide(node);
        } else {
            SetText(node, SeparatedNumberText(rubies));
            Show(node);
        }
    } else if (name == "text_fame") {
        const int fame = GetFame();
        // Only the fame held is tested; the limit after the slash is printed whatever its size.
        if (fame > kTopBarFameCap) {
            Hide(node);
        } else {
            SetText(node, Bytes(std::to_string(fame) + "/" + std::to_string(GetFameLimit())));
            Show(node);
        }
    } else if (name == "text_vip_point") {
        const uint32_t points = user->GetInventory()->GetVipPoints();
        if (points >= kTopBarVipLimit) {
            Hide(node);
        } else {
            SetNumber(node, points);
            Show(node);
        }
    } else if (name == "text_vip_point_max") {
        // The exact opposite of the condition that shows "text_vip_point", so the points and this
        // mark swap at 100000. Keep both on the same limit, or they could overlap or both vanish.
        ShowIf(node, user->GetInventory()->GetVipPoints() >= kTopBarVipLimit);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_t_10(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "tab_raid_01" || name == "tab_raid_02" || name == "tab_raid_03") {
        // The last digit of the name gives a zero-based tab, so "tab_raid_02" matches list tab 1.
        // Only the matching tab is selected; the others are not touched here. No local user is
        // needed.
        if (GameManager::GetInstance().GetRaidModel().GetListTab() == name.back() - '1') {
            Select(node);
        }
        return;
    }
    if (GCClientManager::GetInstance().GetUser() == nullptr) {
        return;
    }
    if (name == "txt_stamina" || name == "txt_min_stamina") {
        const int stamina = GetStamina();
        // The ranges do not overlap: 7 to 999 belongs to "txt_stamina", 6 and below to
        // "txt_min_stamina". At 1000 neither shows.
        const bool shown = name == "txt_stamina" ? stamina > kStaminaLowMark && stamina <= kStaminaShownCap
                                                 : stamina <= kStaminaLowMark;
        if (shown) {
            SetText(node, Bytes("x" + std::to_string(stamina)));
            Show(node);
        } else {
            Hide(node);
        }
    } else if (name == "txt_stamina_recovery") {
        // The same mark as for the low counter, so the countdown and "txt_min_stamina" appear and
        // disappear together.
        if (GetStamina() > kStaminaLowMark) {
            Hide(node);
        } else {
            FillStaminaCountdownT(node, GetStaminaChargeTime());
            Show(node);
        }
    } else if (name == "txt_energy") {
        const int energy = GetTowerStamina();
        // Follows the arena counter: "x5" is the cost, shown while the tower stamina covers one
        // entry and is not above 999.
        if (energy >= kStaminaEntryCost && energy <= kStaminaShownCap) {
            SetText(node, Bytes("x5"));
            Show(node);
        } else {
            Hide(node);
        }
    } else if (name == "txt_energy_recovery") {
        if (GetTowerStamina() >= kStaminaEntryCost) {
            Hide(node);
        } else {
            FillStaminaCountdownT(node, GetTowerStaminaChargeTime());
            Show(node);
        }
    } else if (name == "txt_energy_recovery_shadow") {
        // Uses the same charge time as "txt_energy_recovery", so both read alike, but this row
        // changes just the text and the refresh flag, never the visibility.
        FillStaminaCountdownT(node, GetTowerStaminaChargeTime());
    }
}

} // namespace Game
