// The hero list's load and unload: the deck formation and sort it started with, the take-over from and
// hand-back to a second list, the sort indicators, and the requests a changed sort or formation sends.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <cstring>

namespace Game {

namespace {

// Game-data UI ids of the sort indicators: the direction box and its two marks, the order box and the
// marks of orders 1..8 after it.
constexpr uint32_t kHeroListSortDirectionUI = 46;
constexpr uint32_t kHeroListSortDescendingUI = 47;
constexpr uint32_t kHeroListSortAscendingUI = 48;
constexpr uint32_t kHeroListSortOrderUI = 49;
constexpr uint32_t kHeroListLastSortOrder = 8;

// Refreshes every open view's contents on the next frame, after the closing layout is gone.
class UpdateContensTask : public Engine::Task {
public:
    const char* GetTypeName() const override { return "UpdateContensTask"; }
    void Run() override { Action::UpdateUIViewContents(false); }
};

// The deck index and formation of a deck mode; false for modes without a deck.
bool HeroListDeckOfMode(int mode, int& deck, uint32_t& formation) {
    switch (mode) {
    case 0:
        deck = GetCurrentDeckIndex();
        formation = GetCurrentDeckFormation();
        return true;
    case 1:
        deck = 4;
        formation = GetRaidDeck1Formation();
        return true;
    case 2:
        deck = 5;
        formation = GetRaidDeck2Formation();
        return true;
    case 4:
        deck = 3;
        formation = GetArenaDeckFormation();
        return true;
    default:
        return false;
    }
}

// The first hero-list node of the scene's UI, oldest layout first; empty without a scene.
Engine::PointerTo<UINode> FirstHeroListNode() {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNodeByType(UIHeroCardVerticalScrollView::kLayoutTypeName, false)
                           : Engine::PointerTo<UINode>();
}

// Opens the indicator box, shows the mark layout in its node and closes the box again. A box that does not
// open closes nothing (the top layout is then someone else's).
void ShowHeroListSortMark(uint32_t boxId, uint32_t markId, const char* nodeName) {
    if (!Action::OpenUIFileById(boxId, false)) {
        return;
    }
    if (markId != 0) {
        Action::SetUIFileToNodeById(markId, nodeName);
    }
    Action::CloseTopUIFile();
}

} // namespace

void UIHeroCardVerticalScrollView::ReadThumbAndFillFromTop(UINode* own) {
    if (UINode* bar = m_scrollBar.Get()) {
        m_scrollThumb = bar->FindNode("hide_scroll_bar", true);
        const UIRect rect = m_scrollThumb ? m_scrollThumb->GetRect() : UIRect();
        m_thumbRect[0] = rect.x;
        m_thumbRect[1] = rect.y;
        m_thumbRect[2] = rect.width;
        m_thumbRect[3] = rect.height;
    }
    FillList();
    if (m_items.count != 0) {
        SetScrollOffset(false, true, 0.0f, 0.0f);
        const UIRect view = own->GetScreenRectUnscaled();
        m_viewHeight = view.height;
        if (UINode* first = RowAt(0)) {
            m_firstRowOffset = view.y - first->GetScreenRectUnscaled().y;
        }
    }
}

void UIHeroCardVerticalScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    GameManager& manager = GameManager::GetInstance();
    int deck = 0;
    uint32_t formation = 0;
    if (HeroListDeckOfMode(manager.GetDeckEditMode(), deck, formation)) {
        manager.SetSavedDeckFormation(deck, static_cast<int>(formation));
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->ResetCurrentDeckForBattle();
    }
    manager.selectedCardUID = 0;

    FindDeckLayoutNodes();
    ReadThumbAndFillFromTop(own);

    const Engine::PointerTo<UINode> other = FirstHeroListNode();
    auto* otherList = other ? dynamic_cast<UIHeroCardVerticalScrollView*>(other->GetView().Get()) : nullptr;
    if (std::strcmp(GetTypeName(), "UIHeroCardVerticalScrollView") == 0 && other && other.Get() != own) {
        if (otherList != nullptr) {
            otherList->ClearMarking();
        }
        other->SetFlag(UINode::kFlagHidden, true);
        SetScrollOffset(false, true, 0.0f, otherList != nullptr ? otherList->GetScrollOffsetY() : 0.0f);
    } else {
        SetScrollOffset(false, true, 0.0f, 0.0f);
    }
    StopScrollBar();

    const uint8_t sortMode = static_cast<uint8_t>(GetHeroSortOrder());
    const uint32_t sortOrder = GetHeroSortMode();
    manager.SetHeroSort(sortMode, sortOrder);
    ShowHeroListSortMark(kHeroListSortDirectionUI,
                         sortMode != 0 ? kHeroListSortDescendingUI : kHeroListSortAscendingUI, "align");
    // Orders without a mark still close the box, which would otherwise stay over the screen.
    ShowHeroListSortMark(
        kHeroListSortOrderUI,
        sortOrder >= 1 && sortOrder <= kHeroListLastSortOrder ? kHeroListSortOrderUI + sortOrder : 0,
        "align_list");
}

void UIHeroCardVerticalScrollView::OnUINodeUnloaded() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    if (!plays.GetCurrentPlay() || std::strcmp(GetTypeName(), "UIHeroCardVerticalScrollView") != 0) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    manager.selectedCardUID = 0;

    const uint8_t sortMode = static_cast<uint8_t>(GetHeroSortOrder());
    const uint32_t sortOrder = GetHeroSortMode();
    const uint8_t itemSortOrder = static_cast<uint8_t>(GetItemSortOrder());
    const bool sortChanged = sortOrder != manager.GetSavedHeroSortKind() ||
                             ((sortMode & 1) != 0) != (manager.GetSavedHeroSortOrder() != 0);
    const int mode = manager.GetDeckEditMode();
    if (mode == 0 && sortChanged) {
        SendRequest860(sortMode, sortOrder, itemSortOrder);
    }
    int deck = 0;
    uint32_t formation = 0;
    if (HeroListDeckOfMode(mode, deck, formation) &&
        static_cast<int>(formation) != manager.GetSavedDeckFormation(deck)) {
        ChangeDeckFormation(deck, formation);
    }
    if (sortChanged) {
        SendRequest860(sortMode, sortOrder, itemSortOrder);
    }

    const Engine::PointerTo<UINode> other = FirstHeroListNode();
    if (other && other.Get() != GetOwner().Get()) {
        other->SetFlag(UINode::kFlagHidden, false);
        if (auto* list = dynamic_cast<UIHeroCardVerticalScrollView*>(other->GetView().Get())) {
            list->SetScrollOffset(false, true, 0.0f, m_scrollOffsetY);
        }
    } else if (plays.GetCurrentPlay().Get() == plays.GetVillagePlay().Get()) {
        PostLocalPacket3558();
    }
    // Clears the new marks and sorts the heroes by the saved sort.
    ResortHeroes();
    Engine::PointerTo<UpdateContensTask> task;
    task.Create();
    manager.GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
}

void UIHeroCardVerticalScrollView::UpdateContent() {
    FindDeckLayoutNodes();
    FillList();
}

} // namespace Game
