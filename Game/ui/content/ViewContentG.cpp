// Fills of the names beginning with 'g': the version label, the stamina, energy and experience gauges,
// the guild screen's search box, attendance countdown and rename buttons, the gacha free-draw nodes.
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/UITouchSensor.h"

namespace Game {

namespace {

using namespace ViewContent;

// The attendance text and the attendance gauge both read this timer, which keeps the two in step.
constexpr int kGuildAttendanceTimer = 4;
constexpr int16_t kHighGachaKind = 1005;

// The free-draw timer a gacha node names in its action text: 1 or 2, else 0.
int FreeDrawTimer(const NodeRef& node) {
    // Any number other than 1 or 2 becomes 0, meaning no timer. Callers must test for 0 before
    // asking about the timer, since it is then used as a timer index.
    const int number = ActionNumber(node);
    return number == 1 || number == 2 ? number : 0;
}

bool TimerRunOut(int timer) {
    return GameManager::GetInstance().IsTimerFinished(static_cast<uint32_t>(timer));
}

void FillVersionLabel(const NodeRef& node) {
    const int environment = ServerSettings::GetInstance().GetServerEnvironment();
    const std::string hint = environment <= 1 ? " " : "";
    std::string version = GameManager::GetInstance().GetVersionText();
    // Environment 4 is told apart by a full stop after the version text.
    if (environment == 4) {
        version += ".";
    }
    // Starts from the node's template and not from the text on display: after the first fill the
    // displayed text no longer contains the placeholders, so a second fill would have nothing to
    // replace.
    Text text = node->GetTemplateText();
    text = Engine::ReplaceAllU32(text, Bytes("$debug_hint"), Bytes(hint));
    text = Engine::ReplaceAllU32(text, Bytes("$game_version"), Bytes(version));
    SetText(node, text);
}

// A countdown text: "remain" and the time while time is left, the (empty) time alone after.
void FillCountdownText(const NodeRef& node, double seconds) {
    GameManager& manager = GameManager::GetInstance();
    // The test uses the fraction while the time text gets whole seconds: with 0.5 seconds left
    // "remain" still appears, followed by the text for 0.
    Text text = seconds > 0.0 ? UIText("remain") : Text();
    text += manager.MakeRemainTimeText(static_cast<int>(seconds), 2);
    SetText(node, text);
}

// Makes the rename button dark and without action or press effect. It is called on load only, so a
// later content update does not switch the button off again after something else has enabled it.
void StartInertButton(const NodeRef& node) {
    node->SetFlag(UINode::kFlagActionSuppressed, true);
    node->SetDarkness(0.5f);
    if (auto* button = ViewOf<UIButton>(node)) {
        button->SetPressEffect(false);
    }
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_g(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 'g');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    // The stamina and experience helpers take no user argument, so this test stands in front of
    // each of them. Without a user the gauges keep their last value.
    const bool hasUser = GCClientManager::GetInstance().GetUser() != nullptr;
    if (name == "game_version") {
        FillVersionLabel(node);
    } else if (name == "guild_notice_condition_btn") {
        if (auto* sensor = ViewOf<UITouchSensor>(node)) {
            sensor->firesWhilePressed = 1;
        }
    } else if (name == "grp_test_login") {
        Hide(node);
    } else if (name == "gauge_energy") {
        if (hasUser) {
            // The energy gauge shows the tower's stamina, while "gauge_stamina" further down shows
            // the ordinary one.
            SetRatioGauge(node, GetTowerStamina(), GetMaxTowerStamina());
        }
    } else if (name == "gauge_ac_exp") {
        if (hasUser) {
            SetRatioGauge(node, GetUserExp(), GetLevelUpExp());
        }
    } else if (name == "gauge_stamina") {
        if (hasUser) {
            SetRatioGauge(node, GetStamina(), GetMaxStamina());
        }
    } else if (name == "guild_search_editbox") {
        if (auto* box = ViewOf<UITextbox>(node)) {
            box->SetMaxLength(8);
        }
    } else if (name == "guild_attendance_gauge_text") {
        FillCountdownText(node, manager.GetTimerRemaining(kGuildAttendanceTimer));
        node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    } else if (name == "guild_attendance_gauge") {
        SetGauge(node, manager.GetTimerProgress(kGuildAttendanceTimer));
        node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    } else if (name == "guildname_change_btn") {
        if (onLoad) {
            StartInertButton(node);
        }
    } else if (name == "guildname_change_checkbtn") {
        if (onLoad) {
            // Cleared on load only, so a later refresh does not take away a tick the player has
            // set since.
            node->SetFlag(UINode::kFlagChecked, false);
        }
    } else if (name == "gacha_possibility") {
        const int timer = FreeDrawTimer(node);
        // A node without a timer number is hidden, and the order of the two tests keeps timer 0
        // from being looked up.
        ShowIf(node, timer != 0 && TimerRunOut(timer));
    } else if (name == "gacha_reamin_text") {
        const int timer = FreeDrawTimer(node);
        // No timer counts as no time left, so both a missing number and a finished timer hide the
        // text. Otherwise the text is set before the node is shown.
        const double seconds = timer != 0 ? manager.GetTimerRemaining(timer) : 0.0;
        if (seconds > 0.0) {
            Text text = manager.MakeRemainTimeText(static_cast<int>(seconds), 2);
            text += UIText("free_ment3");
            SetText(node, text);
            Show(node);
        } else {
            Hide(node);
        }
    } else if (name == "gacha_reamin_gauge") {
        const int timer = FreeDrawTimer(node);
        if (timer != 0) {
            SetGauge(node, manager.GetTimerProgress(timer));
        }
    } else if (name == "gacha_shop_card_btn") {
        const int timer = FreeDrawTimer(node);
        // In contrast to "gacha_possibility", a card button without a timer number keeps the
        // visibility it has.
        if (timer != 0) {
            ShowIf(node, TimerRunOut(timer));
        }
    } else if (name == "gacha_buy_high1") {
        Engine::PointerTo<UIShopScrollView> shop = manager.GetShopScrollView();
        const GPMDBCashItemTemplate* item = shop ? shop->GetSelectedItem() : nullptr;
        // Only hides: with nothing selected, or an item of another kind, the button's visibility
        // is not changed.
        if (item != nullptr && item->GetKind() == kHighGachaKind) {
            Hide(node);
        }
    }
    // "game_server" is listed; its layout gives its content.
}

} // namespace Game
