// The views the game looks up by their layout type name, the selections read through them, the deck-slot
// events and the deck-membership questions.
#include "Game/manager/GameManager.h"

#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIRaidListScrollView.h"
#include "Game/screens/UIRaidShopScrollView.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

// The view of the first node of that type name, children last to first. A node whose view is not of the
// class (its class was never registered, so it stayed a plain view) gives nothing rather than a view of the
// wrong class.
template <class View> Engine::PointerTo<View> FindViewByTypeName(GameManager& manager, const char* typeName) {
    const Engine::PointerTo<Scene>& scene = manager.GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        // Callers get an empty pointer when there is no scene or no UI root, so each result must
        // be tested before use.
        return {};
    }
    // Searched anew on each call and not cached here, so the answer follows the layout that is in
    // the scene at that moment.
    const Engine::PointerTo<UINode> node = root->FindNodeByType(typeName, true);
    UIView* view = node ? node->GetView().Get() : nullptr;
    const View* object = dynamic_cast<View*>(view);
    // A null view fails the cast too, so a missing node ends here as well. The address comparison
    // is needed because the pointer below is rebuilt from an untyped one: if View were a base
    // placed at an offset inside the object, the cast would succeed but the rebuilt pointer would
    // point at the wrong place.
    if (object == nullptr || static_cast<const void*>(object) != static_cast<const void*>(view)) {
        return {};
    }
    Engine::PointerTo<View> found;
    // Going through a char pointer drops the static type, so the compiler no longer checks the
    // conversion; the test above is what makes it valid.
    found.BuildFromVoidPointer(Engine::PointerTo<char>(node->GetView()));
    return found;
}

} // namespace

// This getter and those after it differ only in the view class and its layout type name. The two
// must belong together, since a name that leads to a view of another class gives an empty pointer.
Engine::PointerTo<UIHeroCardVerticalScrollView> GameManager::GetHeroCardVerticalScrollView() {
    return FindViewByTypeName<UIHeroCardVerticalScrollView>(*this,
                                                            UIHeroCardVerticalScrollView::kLayoutTypeName);
}

Engine::PointerTo<UIShopScrollView> GameManager::GetShopScrollView() {
    return FindViewByTypeName<UIShopScrollView>(*this, UIShopScrollView::kLayoutTypeName);
}

Engine::PointerTo<UIChattingBox> GameManager::GetChattingBox() {
    return FindViewByTypeName<UIChattingBox>(*this, UIChattingBox::kLayoutTypeName);
}

Engine::PointerTo<UIChattingBox_Live> GameManager::GetChattingBoxLive() {
    return FindViewByTypeName<UIChattingBox_Live>(*this, UIChattingBox_Live::kLayoutTypeName);
}

Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> GameManager::GetHeroCardEnchantVerticalScrollView() {
    return FindViewByTypeName<UIHeroCardEnchantVerticalScrollView>(
        *this, UIHeroCardEnchantVerticalScrollView::kLayoutTypeName);
}

Engine::PointerTo<UIRaidListScrollView> GameManager::GetRaidListScrollView() {
    return FindViewByTypeName<UIRaidListScrollView>(*this, UIRaidListScrollView::kLayoutTypeName);
}

Engine::PointerTo<UIRaidShopScrollView> GameManager::GetRaidShopScrollView() {
    return FindViewByTypeName<UIRaidShopScrollView>(*this, UIRaidShopScrollView::kLayoutTypeName);
}

Engine::PointerTo<UIViewGacha> GameManager::GetGachaView() {
    return FindViewByTypeName<UIViewGacha>(*this, UIViewGacha::kLayoutTypeName);
}

Engine::PointerTo<UIInventoryItemScrollView> GameManager::GetInventoryItemScrollView() {
    return FindViewByTypeName<UIInventoryItemScrollView>(*this, UIInventoryItemScrollView::kLayoutTypeName);
}

Engine::PointerTo<UIEnchantItemScrollView> GameManager::GetItemEnchantScrollView() {
    return FindViewByTypeName<UIEnchantItemScrollView>(*this, UIEnchantItemScrollView::kLayoutTypeName);
}

Engine::PointerTo<UICostumeScrollView> GameManager::GetCostumeScrollView() {
    return FindViewByTypeName<UICostumeScrollView>(*this, UICostumeScrollView::kLayoutTypeName);
}

// Null when the hero list is not in the scene, so a selection can be read only while that list
// exists.
GCHero* GameManager::GetSelectedHero() {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list = GetHeroCardVerticalScrollView();
    return list ? list->GetSelectedHero() : nullptr;
}

int GameManager::GetSelectedHeroIndex() {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list = GetHeroCardVerticalScrollView();
    // 0 stands in for a missing list; the index itself is kept by the view, not by the manager.
    return list ? list->selectedHeroIndex : 0;
}

int GameManager::GetSelectedShopItemId() {
    const Engine::PointerTo<UIShopScrollView> list = GetShopScrollView();
    // An item id of 0 is likewise the answer when no shop list is found.
    return list ? static_cast<int>(list->GetSelectedItemID()) : 0;
}

// The flag lives in the gacha view. If that view is not in the scene the request is dropped and
// not remembered for later, so call this while the view exists.
void GameManager::SetGachaQuestPopupPending(bool pending) {
    if (const Engine::PointerTo<UIViewGacha> gacha = GetGachaView()) {
        gacha->questPopupPending = pending ? 1 : 0;
    }
}

// Call it after the hero has been put into the deck, because the slot is looked up there. Slot 0
// means the hero is not in the deck, and then no icon is redrawn. The general refresh does not
// depend on the list or the slot.
void GameManager::OnDeckHeroAdded(GPDeck* deck, GPMoveObject* hero, bool refresh) {
    if (const Engine::PointerTo<UIHeroCardVerticalScrollView> list = GetHeroCardVerticalScrollView()) {
        const int slot = deck != nullptr && hero != nullptr ? deck->GetHeroSlot(hero->GetUID()) : 0;
        if (slot != 0) {
            list->RefreshDeckSlotIcon(slot);
        }
    }
    if (refresh) {
        RefreshUIViewContents(false);
    }
}

void GameManager::OnDeckHeroRemoved(GPMoveObject* /*hero*/, bool refresh) {
    // The hero's slot is gone with it, so every slot shows its state again.
    if (const Engine::PointerTo<UIHeroCardVerticalScrollView> list = GetHeroCardVerticalScrollView()) {
        // Slots count from 1 up to and including kSlotCount, as 0 is the answer for a hero without
        // a slot.
        for (int slot = 1; slot <= GPDeck::kSlotCount; ++slot) {
            list->RefreshDeckSlotIcon(slot);
        }
    }
    if (refresh) {
        RefreshUIViewContents(false);
    }
}

// With currentOnly set, just the current deck is asked, and having no current deck counts as no.
// Otherwise the decks are searched in order and the first match ends the search. A null hero or a
// missing user gives false.
bool GameManager::IsHeroInDeck(const GPMoveObject* hero, bool currentOnly) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (hero == nullptr || user == nullptr) {
        return false;
    }
    if (currentOnly) {
        const GCDeck* deck = user->GetCurrentDeck();
        return deck != nullptr && deck->HasHero(hero->GetUID());
    }
    for (int index = 0; index < GCLocalUser::kDeckCount; ++index) {
        if (user->GetDeck(index)->HasHero(hero->GetUID())) {
            return true;
        }
    }
    return false;
}

// The deck number goes straight to GetDeck and counts from 0, like the loop in IsHeroInDeck. A
// number taken from GetDecksWithHero counts from 1 and must be lowered by one first.
bool GameManager::IsHeroInDeckIndex(const GPMoveObject* hero, int deck) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GCDeck* held = user != nullptr ? user->GetDeck(deck) : nullptr;
    return hero != nullptr && held != nullptr && held->HasHero(hero->GetUID());
}

// Appends to the caller's list without clearing it, so pass an empty one to get this hero's decks
// alone. With no hero or no user the list stays untouched.
void GameManager::GetDecksWithHero(const GPMoveObject* hero, std::vector<int>& out) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (hero == nullptr || user == nullptr) {
        return;
    }
    for (int index = 0; index < 3; ++index) {
        if (user->GetDeck(index)->HasHero(hero->GetUID())) {
            // Numbers are stored from 1 in rising order: a hero in the decks at index 0 and 2 adds
            // 1 and 3.
            out.push_back(index + 1);
        }
    }
}

} // namespace Game
