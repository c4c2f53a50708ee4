/*
 * Fills a scroll list, when its layout loads, with friends whose tower record stage is exactly one
 * below the local user's. Loading first gathers up to two stored game records for each messenger
 * friend, then filters them by stage and builds a row for each match. A row gets its names, floor,
 * picture and the boast button's action text. The scroll position is set last, once the rows
 * exist.
 */
#include "Game/screens/UIFriendBoastScrollView.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/QuenmarID.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <string>
#include <vector>

namespace Game {

namespace {

// A candidate row: the messenger side of a friend with one of the friend's game records.
struct FriendBoastEntry {
    std::string nickname;
    // Points to a record found in FriendRecordStore and is not owned here; it is used only while
    // the load runs.
    const GCPacketDataFriend* record;
    std::string profileImageUrl;
    std::string userId;
};

// A layout without the named node simply goes without that text.
void FriendBoastSetText(UINode& row, const char* name, const std::basic_string<unsigned int>& text) {
    if (Engine::PointerTo<UINode> node = row.FindNode(name, false)) {
        node->SetText(text);
    }
}

} // namespace

UIFriendBoastScrollView::~UIFriendBoastScrollView() = default;

const char* UIFriendBoastScrollView::GetTypeName() const {
    return "UIFriendBoastScrollView";
}

Engine::WeakPointerTo<UIView> UIFriendBoastScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIFriendBoastScrollView>(this);
}

// The copy gets its OnCopied call here; CopyRaw alone leaves that step out.
Engine::PointerTo<UIView> UIFriendBoastScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIFriendBoastScrollView::CopyRaw() const {
    return Engine::PointerTo<UIFriendBoastScrollView>(const_cast<UIFriendBoastScrollView*>(this)).CopyRaw();
}

void UIFriendBoastScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    // Without a user there is no stage to compare with, so the load ends before the old rows are
    // cleared.
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const int stage = static_cast<int>(user->GetTowerRecordStage());
    ClearItems();

    FriendRecordStore& store = FriendRecordStore::GetInstance();
    std::vector<FriendBoastEntry> candidates;
    for (const OndriUserData& entry : GameManager::GetInstance().GetQuenmarFriends()) {
        const std::string id = Engine::UTF8ToNarrowString(entry.userId);
        // The store is asked twice under the same id, with 1 and then 0. A friend with both
        // records can get two rows, the first lookup's row coming first.
        GCPacketDataFriend* first = store.Find(id.c_str(), 1);
        GCPacketDataFriend* second = store.Find(id.c_str(), 0);
        if (first != nullptr) {
            candidates.push_back({entry.nickname, first, entry.profileImageUrl, entry.userId});
        }
        if (second != nullptr) {
            candidates.push_back({entry.nickname, second, entry.profileImageUrl, entry.userId});
        }
    }

    for (const FriendBoastEntry& candidate : candidates) {
        const GCPacketDataFriend& record = *candidate.record;
        // Only the stage directly below matches: a user at 10012 sees friends at 10011, but not
        // those at 10012 or 10010.
        if (record.GetTowerRecordStage() != stage - 1) {
            continue;
        }
        Engine::PointerTo<UINode> row = AddItem();
        if (!row) {
            continue;
        }
        // Stage 10011 gives floor 11. A stage under 10000 gives a negative floor, which is shown
        // as "-1" whatever its size.
        const int floor = record.GetTowerRecordStage() - kFirstTowerStage;
        if (Engine::PointerTo<UINode> boast = row->FindNode("btn_friend_boast", false)) {
            // The account id comes from outside: escaped, so it cannot add command lines to the action.
            const std::string id =
                QuenmarID::ToString(record.GetName(), static_cast<uint8_t>(record.GetKind()));
            boast->SetActionText(TriggerText::EscapeActionName(Engine::StringToU32String(id)));
        }
        FriendBoastSetText(*row, "ondri_nickname", Engine::UTF8ToU32String(candidate.nickname));
        FriendBoastSetText(*row, "game_nickname", Engine::UTF8ToU32String(std::string(record.GetNickname())));
        FriendBoastSetText(*row, "txt_floor",
                           floor >= 0 ? Engine::IntToU32String(floor, 0) : Engine::StringToU32String("-1"));
        if (Engine::PointerTo<UINode> picture = row->FindNode("game_profile_icon", false)) {
            // If the node holds another kind of view, or none, the cast gives null and the picture
            // stays as laid out.
            if (auto* icon = dynamic_cast<UIOndriProfileIcon*>(picture->GetView().Get())) {
                icon->SetImageURL(candidate.profileImageUrl.c_str(), candidate.userId.c_str());
            }
        }
    }
    // The rows are placed at once rather than on the first drag.
    const UINode* node = GetOwner().Get();
    // The order of the two calls matters: the second offset is worked out after the first call has
    // run, so ClampScrollY corrects the position left by that call. An empty list has nothing to
    // place.
    if (node != nullptr && m_items.count != 0) {
        SetScrollOffset(false, true, 0, 0);
        SetScrollOffset(false, true, 0, m_scrollOffsetY + ClampScrollY());
    }
}

} // namespace Game
