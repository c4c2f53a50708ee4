// Automatic fame sending. The run walks the game-friends list (friend screen tab 3), which holds its mode;
// without that list open there is nothing to ask about or send.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/social/UIFriendScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr int kFameGameFriendTab = 3;
constexpr int kFameLimit = 300;
constexpr uint32_t kFameNobodyUIId = 428;
constexpr uint32_t kFameConfirmUIId = 429;
constexpr uint32_t kFameWaitUIId = 430;
constexpr uint32_t kFameLimitUIId = 478;

UIFriendScrollView* FameGameFriendView() {
    const Engine::PointerTo<UIView> view = Friend::FindFriendListView(kFameGameFriendTab);
    return dynamic_cast<UIFriendScrollView*>(view.Get());
}

// The fame one gift gives, from the setting table; 0 when it does not parse.
int FamePerGift() {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText("friend_fame_send");
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

// Whether one more gift keeps the player's fame within the limit.
bool FameGiftWithinLimit() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const int fame = user != nullptr ? user->GetFame() : 0;
    return static_cast<long long>(fame) + FamePerGift() <= kFameLimit;
}

} // namespace

void Friend::CheckFameAutoSend() {
    UIFriendScrollView* view = FameGameFriendView();
    if (view == nullptr) {
        return;
    }
    if (view->FindFameSendableRow() == 0) {
        Action::OpenUIFileById(kFameNobodyUIId, false);
    } else if (FameGiftWithinLimit()) {
        Action::OpenUIFileById(kFameConfirmUIId, false);
    } else {
        Action::OpenUIFileById(kFameLimitUIId, false);
    }
}

void Friend::StepFameAutoSend() {
    UIFriendScrollView* view = FameGameFriendView();
    if (view == nullptr) {
        return;
    }
    if (view->fameOverflowAccepted == 0 && !FameGiftWithinLimit()) {
        GameManager& manager = GameManager::GetInstance();
        if (const Engine::PointerTo<UINode> title = manager.FindUINode("friend_auto_title")) {
            Action::CloseUIFile(Engine::PointerTo<UINode>(title->GetParent()));
        }
        view->fameOverflowAccepted = 0;
        view->autoSendRunning = 0;
        const Engine::PointerTo<UINode> warning = Action::OpenUIFileById(kFameLimitUIId, false);
        if (const Engine::PointerTo<UINode> send =
                warning ? warning->FindNode("ondri_fame_send", true) : Engine::PointerTo<UINode>()) {
            send->SetActionName("Ondri Fame Auto1.");
            send->SetActionText(UIString());
        }
        return;
    }
    view->autoSendRunning = 1;
    if (!view->SendNextAutoFame()) {
        view->fameOverflowAccepted = 0;
        view->autoSendRunning = 0;
    }
}

void Friend::EndFameAutoSend() {
    if (UIFriendScrollView* view = FameGameFriendView()) {
        view->fameOverflowAccepted = 0;
        view->autoSendRunning = 0;
        // With the run cleared this sends nothing and closes the progress popup.
        view->SendNextAutoFame();
    }
    // The step timer of a run goes with it.
    if (const Engine::PointerTo<UINode> timer =
            GameManager::GetInstance().FindUINode("friend_auto_time_check")) {
        Action::CloseUIFile(timer);
    }
}

void Friend::OnFameSent() {
    ++fameSentCount;
    UIFriendScrollView* view = FameGameFriendView();
    if (view != nullptr && view->autoSendRunning != 0) {
        Action::OpenUIFileByIdNoBack(kFameWaitUIId, false, false);
    }
}

// Sets or clears the player's consent to run past the fame limit on the game-friends list, when it is open.
void Friend::SetFameOverflowAccepted(bool accepted) {
    if (UIFriendScrollView* view = FameGameFriendView()) {
        view->fameOverflowAccepted = accepted ? 1 : 0;
    }
}

} // namespace Game
