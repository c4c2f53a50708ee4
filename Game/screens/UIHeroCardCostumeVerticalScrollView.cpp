/*
 * Fills a scrolling grid with one card per hero line that has costumes. The master data's costumes
 * are merged into ranked lines, and the lines are then dealt into rows, with rows from the
 * previous fill offered for reuse. Loading records the current deck formation and sort with the
 * game manager, and unloading compares against the manager's saved values to send just what
 * changed. When another list of this type is open, loading hides it and takes over its scroll
 * offset, and unloading shows it again and hands the offset back.
 */
#include "Game/screens/UIHeroCardCostumeVerticalScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIHeroCardCostume.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace Game {

namespace {

// Indexed by formation minus one, so formation 2 reads "deck_3x2". Callers must check that the
// formation lies within 1 to 4.
constexpr const char* kCostumeDeckLayouts[4] = {"deck_2x3", "deck_3x2", "deck_1x4", "deck_4x1"};
constexpr float kCostumeLineOwned[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Dims the first three components to 0.4 and leaves the fourth at full value.
constexpr float kCostumeLineMissing[4] = {0.4f, 0.4f, 0.4f, 1.0f};
// Upper limit on the cards looked up in a row, whatever the row width says.
constexpr int kCostumeCardNames = 5;

// Refreshes every open view on the next frame, once the closing layout is gone.
class CostumeListRefreshTask : public Engine::Task {
public:
    const char* GetTypeName() const override { return "UpdateContensTask"; }
    void Run() override { Action::UpdateUIViewContents(false); }
};

// Returns the first list of this type under the UI root, which may be the caller's own node.
// Callers therefore compare the result with their owner before treating it as another list. Null
// when there is no scene or root.
Engine::PointerTo<UINode> FirstCostumeListNode() {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNodeByType(UIHeroCardCostumeVerticalScrollView::kLayoutTypeName, false)
                           : Engine::PointerTo<UINode>();
}

// Gives 0 for an unknown template, and FillList relies on that value to mean "no line".
uint32_t CostumeLineOf(uint32_t templateId) {
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(templateId);
    return heroTemplate != nullptr ? heroTemplate->GetGroupID() : 0;
}

} // namespace

UIHeroCardCostumeVerticalScrollView::~UIHeroCardCostumeVerticalScrollView() = default;

const char* UIHeroCardCostumeVerticalScrollView::GetTypeName() const {
    return "UIHeroCardCostumeVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroCardCostumeVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardCostumeVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroCardCostumeVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardCostumeVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardCostumeVerticalScrollView>(
               const_cast<UIHeroCardCostumeVerticalScrollView*>(this))
        .CopyRaw();
}

// Ownership matters just for kinds 0, 2 and 3: kind 0 gives 3 when owned and 5 when not. Results
// must stay single digits, because CollectLines sorts them as text.
int UIHeroCardCostumeVerticalScrollView::RankOfKind(int kind, bool owned) {
    switch (kind) {
    case 4:
        return 1;
    case 1:
        return 2;
    case 0:
        return owned ? 3 : 5;
    case 2:
    case 3:
        return owned ? 4 : 6;
    default:
        return 0;
    }
}

// Works in three passes: gather the groups the user owns heroes of, fold the costumes into one
// line per group, then sort the lines by a text key. Without a user the owned set stays empty, so
// every line is ranked as unowned.
std::vector<UIHeroCardCostumeVerticalScrollView::Line> UIHeroCardCostumeVerticalScrollView::CollectLines() {
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    std::set<uint32_t> owned;
    if (const GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        const int capacity = GetHeroCapacity();
        for (int i = 0; i < capacity; ++i) {
            const GCHero* hero = user->GetHero(i);
            // Empty slots and heroes with an unknown template are passed over, so the latter do
            // not put group 0 into the set.
            if (hero != nullptr && mdb.FindHeroTemplate(hero->GetTemplateID()) != nullptr) {
                owned.insert(CostumeLineOf(hero->GetTemplateID()));
            }
        }
    }
    std::map<uint32_t, Line> byGroup;
    std::vector<uint32_t> order;
    for (const auto& [id, costume] : mdb.GetCostumeTemplateTable().GetMap()) {
        if (costume == nullptr) {
            continue;
        }
        const uint32_t group = costume->GetGroupID();
        const int rank = RankOfKind(costume->GetNewMark(), owned.count(group) != 0);
        auto found = byGroup.find(group);
        if (found == byGroup.end()) {
            // The first costume met supplies the template that stands for the whole line; later
            // ones can only change the rank.
            byGroup[group] = Line{group, mdb.FindHeroTemplateOfCostume(costume->GetCostumeID()), rank};
            order.push_back(group);
        } else {
            // The best-placed costume decides for the line. An owned line with kinds 0 and 1 has
            // ranks 3 and 2, and ends up with 2.
            found->second.rank = std::min(found->second.rank, rank);
        }
    }
    std::vector<std::pair<std::string, Line>> keyed;
    for (uint32_t group : order) {
        const Line& line = byGroup[group];
        // Keys compare as text, so within a rank the group numbers are not in numeric order:
        // "2_10" comes before "2_9". Each group occurs once, so no two keys are equal.
        keyed.emplace_back(std::to_string(line.rank) + "_" + std::to_string(line.group), line);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Line> lines;
    for (const auto& entry : keyed) {
        lines.push_back(entry.second);
    }
    return lines;
}

// Looks up the nodes around the list, both on load and on each content update, so the slot targets
// follow the current formation. A formation outside 1 to 4, or a missing layout, leaves the
// earlier targets in place.
void UIHeroCardCostumeVerticalScrollView::FindCostumeDeckNodes() {
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t formation = GetCurrentDeckFormation();
    // The deck layouts are searched from the parent because they are not looked for inside the
    // list's own node.
    const Engine::PointerTo<UINode> parent(own->GetParent());
    if (formation >= 1 && formation <= 4 && parent) {
        if (const Engine::PointerTo<UINode> layout =
                parent->FindNode(kCostumeDeckLayouts[formation - 1], true)) {
            for (int i = 0; i < kDeckSlotCount; ++i) {
                SetSlotTarget(i, layout->FindNode("img_target" + std::to_string(i), true));
            }
        }
    }
    const Engine::PointerTo<Scene>& scene = manager.GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    SetScrollBar(root != nullptr ? root->FindNode("scrollbar_hero", true) : Engine::PointerTo<UINode>());
    SetMoveIcon(manager.FindUINode("herodeck_move_icon"));
    if (UINode* icon = GetMoveIcon().Get()) {
        icon->SetFlag(UINode::kFlagHidden, true);
    }
}

void UIHeroCardCostumeVerticalScrollView::OnUINodeLoaded() {
    // Calls UIScrollView directly, so the load handler of the hero card list does not run; the
    // steps below take its place.
    UIScrollView::OnUINodeLoaded();
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    // Keeps the owner node referenced until the end of the function, as own is a plain pointer.
    Engine::PointerTo<UINode> hold(GetOwner());
    GameManager& manager = GameManager::GetInstance();
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->ResetCurrentDeckForBattle();
    }
    manager.selectedCardUID = 0;
    // Recorded so that unloading can tell whether the formation was changed while the list was
    // open.
    manager.SetSavedDeckFormation(GetCurrentDeckIndex(), static_cast<int>(GetCurrentDeckFormation()));

    FindCostumeDeckNodes();
    ReadThumbAndFillFromTop(own);

    const Engine::PointerTo<UINode> other = FirstCostumeListNode();
    auto* otherList =
        other ? dynamic_cast<UIHeroCardCostumeVerticalScrollView*>(other->GetView().Get()) : nullptr;
    // The search may return this very list, which must not be hidden. A real other list is hidden
    // and its vertical offset carried over, so the view stays at the same place.
    if (other && other.Get() != own) {
        if (otherList != nullptr) {
            otherList->ClearMarking();
        }
        other->SetFlag(UINode::kFlagHidden, true);
        SetScrollOffset(false, true, 0.0f, otherList != nullptr ? otherList->GetScrollOffsetY() : 0.0f);
    } else {
        SetScrollOffset(false, true, 0.0f, 0.0f);
    }
    StopScrollBar();

    const uint8_t sortOrderFlag = static_cast<uint8_t>(GetHeroSortOrder());
    const uint32_t sortMode = GetHeroSortMode();
    manager.SetHeroSort(sortOrderFlag, sortMode);
    // The box is opened just long enough to set its mark. Both steps depend on the open
    // succeeding, since closing the top file otherwise would close some other one.
    if (Action::OpenUIFileById(kSortBoxUI, false)) {
        Action::SetUIFileToNodeById(sortOrderFlag != 0 ? kSortSetUI : kSortClearUI, "align_costume");
        Action::CloseTopUIFile();
    }
}

void UIHeroCardCostumeVerticalScrollView::OnUINodeUnloaded() {
    // A derived list reports its own type name and leaves here, before anything is saved or sent.
    if (std::strcmp(GetTypeName(), "UIHeroCardCostumeVerticalScrollView") != 0) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    manager.selectedCardUID = 0;
    const uint8_t sortOrderFlag = static_cast<uint8_t>(GetHeroSortOrder());
    const uint32_t sortMode = GetHeroSortMode();
    // Only the lowest bit of the order flag is compared. An order of 1 against a saved 0 counts as
    // a change even when the mode is the same.
    const bool sortChanged = sortMode != manager.GetSavedHeroSortKind() ||
                             ((sortOrderFlag & 1) != 0) != (manager.GetSavedHeroSortOrder() != 0);
    if (sortChanged) {
        SendRequest860(sortOrderFlag, sortMode, static_cast<uint8_t>(GetItemSortOrder()));
    }
    const int deck = GetCurrentDeckIndex();
    const uint32_t formation = GetCurrentDeckFormation();
    // Sent only when the formation differs from the one recorded on load or saved since.
    if (static_cast<int>(formation) != manager.GetSavedDeckFormation(deck)) {
        ChangeDeckFormation(deck, formation);
    }

    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    const Engine::PointerTo<UINode> other = FirstCostumeListNode();
    // Undoes what loading did: the other list becomes visible again and continues from this list's
    // offset.
    if (other && other.Get() != GetOwner().Get()) {
        other->SetFlag(UINode::kFlagHidden, false);
        if (auto* list = dynamic_cast<UIHeroCardCostumeVerticalScrollView*>(other->GetView().Get())) {
            list->SetScrollOffset(false, true, 0.0f, m_scrollOffsetY);
        }
    } else if (plays.GetCurrentPlay() && plays.GetCurrentPlay().Get() == plays.GetVillagePlay().Get()) {
        PostLocalPacket3558();
    }
    ResortHeroes();
    Engine::PointerTo<CostumeListRefreshTask> task;
    task.Create();
    // Queued after the heroes are sorted again, so the refreshed views read the new order.
    manager.GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
    manager.ShowPendingQuestClearPopupIfAny();
    manager.ShowPendingAttendancePopup();
}

void UIHeroCardCostumeVerticalScrollView::UpdateContent() {
    FindCostumeDeckNodes();
    FillList();
}

// Rebuilds the grid from scratch: children are detached, the old items are moved aside for reuse,
// and each row is filled from the sorted lines. A reused card may carry state from another line,
// so visibility, content and portrait colour are set again for each card used.
void UIHeroCardCostumeVerticalScrollView::FillList() {
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    own->RemoveAllChildren();
    ItemList previous;
    // Leaves m_items empty for the new rows while the old ones stay reachable through previous.
    previous.Swap(m_items);

    const std::vector<Line> lines = CollectLines();
    const int perRow = GetCardsPerRow();
    const int costumes =
        static_cast<int>(GPMDBManager::GetInstance().GetCostumeTemplateTable().GetMap().size());
    // Rounds up, so 10 costumes at 4 a row give (10 + 3) / 4 = 3 rows. The count is of costumes,
    // and a line has at least one, so there are never more lines than places. The row width must
    // be above 0.
    const int rows = (costumes + perRow - 1) / perRow;
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();

    int reuse = previous.head;
    size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        // A null row ends the filling early, though the closing step still runs with the planned
        // row count.
        const Engine::PointerTo<UINode> row = AppendFillRow(previous, reuse, own);
        if (!row) {
            break;
        }
        for (int c = 0; c < perRow && c < kCostumeCardNames; ++c) {
            // Node names count from 1, so the first column is "card_1". A missing card is skipped
            // without using up a line.
            const Engine::PointerTo<UINode> card = row->FindNode("card_" + std::to_string(c + 1), true);
            if (!card) {
                continue;
            }
            // Several costumes can share a line, so the lines may run out first; the remaining
            // cards are hidden.
            if (next >= lines.size()) {
                card->SetFlag(UINode::kFlagHidden, true);
                continue;
            }
            const Line& line = lines[next++];
            card->SetFlag(UINode::kFlagHidden, false);
            if (auto* view = dynamic_cast<UIHeroCardCostume*>(card->GetView().Get())) {
                // The card looks up its own titles, icon and badge from this id.
                view->SetHeroTemplate(line.representative);
            }
            if (const Engine::PointerTo<UINode> portrait = card->FindNode("card_hero_img", true)) {
                const uint32_t group = CostumeLineOf(line.representative);
                bool ownsLine = false;
                for (int i = 0; user != nullptr && i < user->GetHeroCount() && !ownsLine; ++i) {
                    const GCHero* hero = user->GetHero(i);
                    // The test against 0 stops two unknown templates from matching each other as
                    // the same line. The loop ends at the first hero that matches, and without a
                    // user the line counts as not owned.
                    ownsLine = hero != nullptr && group != 0 && CostumeLineOf(hero->GetTemplateID()) == group;
                }
                portrait->SetColor(ownsLine ? kCostumeLineOwned : kCostumeLineMissing, false);
            }
        }
    }
    FinishFill(rows);
}

} // namespace Game
