// Fills of the names beginning with 'e': the hero-enchant screen's title and material slots, the raid
// entry countdown, the development login's user id, the event buff button and the mimic event.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

#include <cmath>
#include <cstdio>

namespace Game {

namespace {

using namespace ViewContent;

// Pairs each material slot of the enchant screen with two nodes, the hero card and its success
// rate. It needs the enchant list for the materials and the hero being enchanted for the rate; if
// either is missing, no slot is changed.
void FillMaterialSlots(UIHandler& handler, const NodeRef& node) {
    GameManager& manager = GameManager::GetInstance();
    Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> list =
        manager.GetHeroCardEnchantVerticalScrollView();
    GPMoveObject* target = nullptr;
    handler.FindEnchantHeroViews(&target, nullptr);
    if (!list || target == nullptr) {
        return;
    }
    GCHero* const* materials = list->GetEnchantTarget();
    // Node names count from 1 and the material array from 0: "source_deck_1" and
    // "enchant_percent_1" show materials[0]. The array must hold kMaterialSlotCount entries, with
    // null for an empty slot.
    for (int i = 1; i <= UIHeroCardEnchantVerticalScrollView::kMaterialSlotCount; ++i) {
        NodeRef deck = Find(node, "source_deck_" + std::to_string(i));
        NodeRef percent = Find(node, "enchant_percent_" + std::to_string(i));
        // A slot whose layout lacks one of the two nodes is skipped whole, and the slots after it
        // are still filled.
        if (!deck || !percent) {
            continue;
        }
        const GCHero* material = materials[i - 1];
        if (material == nullptr) {
            Hide(deck);
            Hide(percent);
            continue;
        }
        // Needed because an earlier fill may have hidden both nodes while the slot was empty.
        Show(deck);
        Show(percent);
        if (auto* card = ViewOf<UIHeroCard>(deck)) {
            card->SetHeroUID(material->GetUID());
        }
        // The rate depends on three values: the target's grade, the target's enchant level and the
        // material's grade. If no row fits, the percent node is shown with whatever text it
        // already had.
        const GPMDBHeroEnchantTemplate* rate = GPMDBManager::GetInstance().FindHeroEnchant(
            target->GetGrade(), target->GetEnchant(), material->GetGrade());
        NodeRef text = Find(percent, "txt_percent_" + std::to_string(i));
        if (rate != nullptr && text) {
            // The rate is kept in hundredths of a percent and the division drops the rest, so 1250
            // reads "12%" and 99 reads "0%".
            SetText(text, Bytes(std::to_string(rate->GetSuccessRate() / 100) + "%"));
        }
    }
}

// "mm:ss" under an hour, else "hh:mm"; whole days are not shown.
std::string MimicChargeText(long long remaining) {
    // Takes the whole days off first: 90000 seconds leave 3600, which reads "01:00".
    const long long withinDay = remaining % 86400;
    char text[16];
    // The two forms look alike, and the switch comes at exactly one hour: 3599 gives "59:59" in
    // minutes and seconds, 3600 gives "01:00" in hours and minutes.
    if (withinDay < 3600) {
        std::snprintf(text, sizeof text, "%02lld:%02lld", (remaining % 3600) / 60, remaining % 60);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld", withinDay / 3600, (remaining % 3600) / 60);
    }
    return text;
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_e(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'e');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const double clock = manager.GetGameClock();
    // Goes through a signed 32-bit value, so a count that is negative in that form fails the "at
    // least 1" tests below and does not turn into a huge number.
    const long long mimicCount = user != nullptr ? static_cast<int32_t>(user->GetMimicCount()) : 0;
    const double chargeEnd = user != nullptr ? static_cast<double>(user->GetMimicChargeEndTime()) : 0.0;
    // Charging and ready both need at least one mimic and exclude each other. At the instant when
    // the end time equals the clock neither is true, and without a user both stay false.
    const bool charging = mimicCount >= 1 && chargeEnd > clock;
    const bool ready = mimicCount >= 1 && chargeEnd < clock;

    if (name == "enchant_result_title") {
        GCHero* hero = manager.GetSelectedHero();
        const GPMDBHeroTemplateS* heroTemplate =
            hero != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()) : nullptr;
        if (heroTemplate != nullptr) {
            SetUtf8Text(node, heroTemplate->GetName());
        }
    } else if (name == "enchant_source_deck") {
        FillMaterialSlots(*this, node);
    } else if (name == "enter_time_update") {
        const int seconds = manager.GetRaidModel().GetSelectedRaidRemainSeconds();
        // At zero seconds the word "remain" is left out, but the time text is still appended, so
        // the node is rewritten and an old countdown does not linger.
        Text text = seconds != 0 ? UIText("remain") : Text();
        text += manager.MakeRemainTimeText(seconds, 2);
        SetText(node, text);
    } else if (name == "edit_userid") {
        // Only the user id of the address file: its password never reaches a node. Without the file the
        // reader leaves its outputs alone, so the placeholder stays.
        std::string host, userId = "userID", password, character;
        int port = 0;
        manager.LoadServerAddress(host, port, userId, password, character);
        SetText(node, Bytes(userId));
    } else if (name == "event_buff_btn") {
        ShowIf(node, manager.IsEventProbabilityFlagSet());
    } else if (name == "event_mimic_ready_mode") {
        ShowIf(node, charging);
        // The state changes with the game clock alone, so the node asks to be refreshed every
        // frame. The other nodes here that depend on the clock do the same.
        node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    } else if (name == "event_mimic_charge_timer") {
        if (charging) {
            // Rounded down to whole seconds, so 59.9 seconds left read "00:59". When charging is
            // over the text is not written again and keeps its last value.
            const double left = std::floor(chargeEnd - clock);
            SetText(node, Bytes(MimicChargeText(left > 0 ? static_cast<long long>(left) : 0)));
        }
        node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    } else if (name == "event_mimic_reward_btn") {
        // With no mimic the whole button is hidden and its children are left alone. With exactly
        // one, "last_sena_img" shows; from two on, "event_mimic_reward_mode" takes its place.
        if (mimicCount < 1) {
            Hide(node);
            return;
        }
        Show(node);
        ShowIf(Find(node, "event_mimic_reward_mode"), mimicCount >= 2);
        ShowIf(Find(node, "last_sena_img"), mimicCount < 2);
    } else if (name == "event_mimic_remain_count") {
        // The number is written only when the node is shown, so a hidden node may still hold an
        // older count.
        if (ready) {
            Show(node);
            SetNumber(node, mimicCount);
        } else {
            Hide(node);
        }
        node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    } else if (name == "event_mimic_total_count") {
        ShowIf(node, ready);
        node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    }
}

} // namespace Game
