// Mail and quest rewards: the pending counters, the receive-all runs one request at a time, the reward
// popup and the mail page request after mails were taken.
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIPostScrollView.h"
#include "Game/screens/UIQuestScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <cstring>
#include <string>

namespace Game {

namespace {

// One reward kind as the popup lists it; the counters keep the kinds in the order 2, 1, 3, 4, 10.
struct RewardsKind {
    // The number RewardsSlot searches for.
    int kind;
    // Index into the pending amounts and flags, 0 to 4. It differs from the row's place in this
    // table, so the two must not be mixed up.
    int slot;
    const char* cut;
    const char* nameKey;
    // Text between the name and the amount; null leaves it out, as for kind 10.
    const char* leadInKey;
    const char* tailKey;
};

// The popup's order.
constexpr RewardsKind kRewardsKinds[] = {
    {1, 1, "reward_2", "gem", "present_reward_text_front", "present_reward_text"},
    {2, 0, "reward_1", "gold", "present_reward_gold_front", "present_reward_gold"},
    {3, 2, "reward_4", "key", "present_reward_text_front", "present_reward_text"},
    {4, 3, "reward_3", "fame", "present_reward_text_front", "present_reward_text"},
    {10, 4, "reward_12", "topaz", nullptr, "present_reward_text"},
};

// The counter slot of a kind; -1 for kinds the counters ignore.
int RewardsSlot(int32_t kind) {
    // Kind 2 is found in the second row and gives slot 0; kind 7 is in no row and gives -1.
    for (const RewardsKind& entry : kRewardsKinds) {
        if (entry.kind == kind) {
            return entry.slot;
        }
    }
    return -1;
}

// Returns a std::string so that the popup can join the pieces with +.
std::string RewardsText(const char* key) {
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    return std::string(text.begin(), text.end());
}

// Null when there is no user, so callers must check before use.
GPMailBox* RewardsMailBox() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetMailBox() : nullptr;
}

// The view of that type under the scene's UI root, as the class; null without one.
template <class View> View* RewardsFindView(GameManager& manager, const char* typeName) {
    const Engine::PointerTo<Scene>& scene = manager.GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    Engine::PointerTo<UINode> node =
        root != nullptr ? root->FindNodeByType(typeName, true) : Engine::PointerTo<UINode>();
    // A node whose view is of another class gives null too.
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

} // namespace

// Clears the five slots the table uses; a sixth kind needs this bound raised. The quest cursor
// goes back as well, so the next receive-all run starts at the first receivable quest.
void GameManager::ClearPendingRewards() {
    for (int i = 0; i < 5; ++i) {
        m_pendingRewardAmounts[i] = 0;
        m_pendingRewardFlags[i] = 0;
    }
    m_questRewardCursor = 0;
}

// Adds to the amount only. The popup lists a kind by its flag, so MarkPendingReward has to be
// called for it too. A negative amount subtracts through unsigned wrap-around: 10 and then -3
// leave 7.
void GameManager::AddPendingReward(int32_t kind, int32_t amount) {
    const int slot = RewardsSlot(kind);
    if (slot >= 0) {
        m_pendingRewardAmounts[slot] += static_cast<uint32_t>(amount);
    }
}

void GameManager::MarkPendingReward(int32_t kind, int32_t flag) {
    (void)flag;
    const int slot = RewardsSlot(kind);
    if (slot >= 0) {
        // The flag is 1 whatever value was passed in.
        m_pendingRewardFlags[slot] = 1;
    }
}

// Lists the marked kinds in the popup, then asks for the mail page again. The counters are left as
// they are; ClearPendingRewards resets them.
void GameManager::ShowMailReceivedRewards() {
    // The popup has to be open before its rows can be found by name.
    Action::OpenUIFileById(kRewardPopupUIId, false);
    int entry = 0;
    for (const RewardsKind& kind : kRewardsKinds) {
        // Tested by flag, not by amount, so a marked kind with an amount of 0 still gets a row.
        if (m_pendingRewardFlags[kind.slot] == 0) {
            continue;
        }
        Engine::PointerTo<UINode> node = FindUINode("img_mail_receive_" + std::to_string(entry));
        // Counts marked kinds only, so the rows have no gaps: with kinds 2 and 10 marked, gold
        // takes row 0 and topaz row 1. A row missing from the layout still uses up its number.
        ++entry;
        if (!node) {
            continue;
        }
        node->UpdateViewContents();
        if (Engine::PointerTo<UINode> icon = node->FindNode("mail_receive_0", true)) {
            icon->SetCutName(kind.cut);
        }
        if (Engine::PointerTo<UINode> text = node->FindNode("txt_mail_receive_0", true)) {
            std::string line = RewardsText("!button1_no") + RewardsText(kind.nameKey) + " ";
            if (kind.leadInKey != nullptr) {
                line += RewardsText(kind.leadInKey);
            }
            // Cast back to signed, so that a total below zero is shown as -3 and not as
            // 4294967293.
            line += std::to_string(static_cast<int>(m_pendingRewardAmounts[kind.slot]));
            line += RewardsText(kind.tailKey);
            text->SetText(Engine::UTF8ToU32String(line));
        }
        // The row is revealed last, when its icon and text are in place.
        node->SetFlag(UINode::kFlagHidden, false);
    }
    if (RewardsMailBox() != nullptr) {
        RefreshMailPage();
    }
}

// Chooses the page to show after mails were taken and requests it for the current tab.
void GameManager::RefreshMailPage() {
    GPMailBox* box = RewardsMailBox();
    if (box == nullptr) {
        return;
    }
    const uint32_t total = box->GetTotalMailCount();
    // Totals up to 51 go to page 1. Above that, 101 gives 100 % 50 = 0 and steps back one page,
    // while 102 stays on the current page.
    if (total <= 51) {
        m_mailPage = 1;
    } else if ((total - 1) % 50 == 0) {
        // The last page has just become empty.
        --m_mailPage;
    }
    // m_mailPage counts from 1, the request from 0: page 1 is sent as 0.
    SendRequest2500(static_cast<uint32_t>(m_mailTab), static_cast<uint32_t>(m_mailPage - 1));
}

// Requests the first mail that still holds a reward and stops there, so a run needs one call per
// mail. When no mail has a reward left, nothing is sent.
void GameManager::RequestNextMailReward() {
    GPMailBox* box = RewardsMailBox();
    if (box == nullptr) {
        return;
    }
    for (int i = 0; i < box->GetMailCount(); ++i) {
        const GPMail* mail = box->GetMail(i);
        if (mail != nullptr && mail->HasReward()) {
            SendRequest2510(mail->GetMailID(), 0);
            return;
        }
    }
}

// Takes one step of the quest run: it requests the quest at the cursor or, past the last one, ends
// the run and shows the rewards.
void GameManager::RequestNextQuestReward() {
    UIQuestScrollView* quests = RewardsFindView<UIQuestScrollView>(*this, UIQuestScrollView::kLayoutTypeName);
    if (quests == nullptr) {
        return;
    }
    if (static_cast<int64_t>(m_questRewardCursor) < quests->receivableCount) {
        const int index = static_cast<int>(m_questRewardCursor);
        // The cursor is not moved here. It has to be advanced before the next call, or the same
        // quest is requested again.
        GameNetClient::GetInstance().SendRequest2030(
            static_cast<int16_t>(quests->GetReceivableQuestType(index)),
            static_cast<int16_t>(quests->GetReceivableQuestId(index)), 0);
        return;
    }
    m_receiveAllActive = 0;
    ShowMailReceivedRewards();
}

// Does nothing while the post view is not on screen.
void GameManager::SetPostReceiveAllEnabled(bool enabled) {
    if (UIPostScrollView* posts =
            RewardsFindView<UIPostScrollView>(*this, UIPostScrollView::kLayoutTypeName)) {
        posts->SetReceiveAllEnabled(enabled);
    }
}

// The result is shown first; the mail page is asked for again only when the caller wants it.
void GameManager::ShowRewardResult(int32_t kind, uint32_t id, bool refreshMail) {
    ShowShopPurchaseResult(kind, id);
    if (refreshMail) {
        RefreshMailPage();
    }
}

void GameManager::SendFriendHeroUsed(const char* nameField, uint8_t nameFlag, bool wildCard) {
    // The field is copied with a terminator: a full 64-byte name has none of its own.
    char name[65] = {};
    if (nameField != nullptr) {
        std::memcpy(name, nameField, strnlen(nameField, 64));
    }
    // A null field is sent as an empty name.
    SendRequest2960(name, nameFlag, wildCard ? 1 : 0);
}

// List and flag are cleared together, so the flag does not outlive the entries it came with.
void GameManager::ClearEventProbabilities() {
    m_eventProbabilities = Engine::ArrayOf<stEventProbability>();
    m_eventProbabilityFlag = 0;
}

stEventProbability GameManager::GetEventProbability(uint32_t index) const {
    // A read past the end must not lengthen the list: the count is what opens the event popup.
    if (index >= m_eventProbabilities.count) {
        return stEventProbability();
    }
    return m_eventProbabilities.elements[index];
}

// Also called by ClearLoginState. Clearing the pending rewards here keeps a receive-all run that
// was cut short from going on with old amounts or an old cursor.
void GameManager::ResetViewState() {
    m_chatMessages = Engine::ListOf<stChatting>();
    m_lastChatTimeMs = 0;
    m_receiveAllActive = 0;
    ClearPendingRewards();
    m_mailPage = 0;
    m_mailTab = 0;
}

void GameManager::RequestQuestList() {
    SendRequest2050();
}

} // namespace Game
