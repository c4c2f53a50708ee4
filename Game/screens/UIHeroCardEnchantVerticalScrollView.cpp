/*
 * Stores the chosen enchant materials as hero uids and looks them up in the hero pool again on
 * each read. Loading the node replaces the local user's hero sort with the screen's own and
 * refills the list; unloading puts the saved sort back, so the two belong together as a pair.
 * SetEnchantResult copies an enchant answer into members, and FillEnchantResult reads it from
 * there later. The base hero is not stored here: it is asked of the manager's hero card list
 * whenever it is needed.
 */
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {

// The screen lists its materials in this fixed sort; the player's own sort comes back on unload.
constexpr uint8_t kEnchantSortOrderFlag = 0;
constexpr uint32_t kEnchantSortMode = 6;

} // namespace

UIHeroCardEnchantVerticalScrollView::UIHeroCardEnchantVerticalScrollView() {
    SetCardsPerRow(kEnchantCardsPerRow);
}

UIHeroCardEnchantVerticalScrollView::~UIHeroCardEnchantVerticalScrollView() = default;

const char* UIHeroCardEnchantVerticalScrollView::GetTypeName() const {
    return "UIHeroCardEnchantVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroCardEnchantVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardEnchantVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroCardEnchantVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    // OnCopied runs on the new view, not on this one, and is skipped when the raw copy came back
    // empty.
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardEnchantVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardEnchantVerticalScrollView>(
               const_cast<UIHeroCardEnchantVerticalScrollView*>(this))
        .CopyRaw();
}

void UIHeroCardEnchantVerticalScrollView::SetMaterial(int slot, GCHero* hero) {
    if (slot >= 0 && slot < kEnchantTargetCount) {
        // Uid 0 marks an empty entry; GetEnchantTarget tests for it before it asks the pool.
        m_enchantTargets[slot] = hero != nullptr ? hero->GetUID() : 0;
    }
}

// The returned array is the member m_resolvedTargets, rewritten by each call, GetSelectedHero's
// included. Use the pointers at once and ask again later instead of keeping them.
GCHero* const* UIHeroCardEnchantVerticalScrollView::GetEnchantTarget() {
    GCHeroPool& pool = GCHeroPool::GetInstance();
    for (int i = 0; i < kEnchantTargetCount; ++i) {
        m_resolvedTargets[i] = m_enchantTargets[i] != 0 ? pool.Find(m_enchantTargets[i], true) : nullptr;
    }
    return m_resolvedTargets;
}

GCHero* UIHeroCardEnchantVerticalScrollView::GetSelectedHero() {
    GCHero* const* targets = GetEnchantTarget();
    // Walks down from the last entry, so with entries 0 and 2 filled the hero of entry 2 wins. If
    // that uid no longer resolves, entry 0 is returned instead.
    for (int i = kEnchantTargetCount - 1; i >= 0; --i) {
        if (targets[i] != nullptr) {
            return targets[i];
        }
    }
    return nullptr;
}

void UIHeroCardEnchantVerticalScrollView::SetEnchantResult(
    const GPPacketDataEnchantHero* const results[kEnchantTargetCount],
    const GPPacketDataHero* const removed[kRemovedHeroCount], uint32_t count) {
    for (int i = 0; i < kEnchantTargetCount; ++i) {
        const GPPacketDataEnchantHero* result = results != nullptr ? results[i] : nullptr;
        // Both the flag and the record are rewritten for all five entries, so nothing of an
        // earlier answer's results remains, even when results itself is null.
        m_hasEnchantResult[i] = result != nullptr;
        m_enchantResults[i] = result != nullptr ? *result : GPPacketDataEnchantHero();
    }
    for (int i = 0; removed != nullptr && i < kRemovedHeroCount; ++i) {
        if (removed[i] != nullptr) {
            m_removedHeroRecords[i] = *removed[i];
            m_hasRemovedHero[i] = true;
        }
    }
    // The count is capped at the array size: 9 is stored as 6, which keeps loops that run up to it
    // inside m_removedHeroRecords.
    m_removedHeroCount = count < static_cast<uint32_t>(kRemovedHeroCount) ? count : kRemovedHeroCount;
}

GCHero* UIHeroCardEnchantVerticalScrollView::GetBaseHero() {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    return list ? list->GetSelectedHero() : nullptr;
}

void UIHeroCardEnchantVerticalScrollView::OnUINodeLoaded() {
    UIHeroCardVerticalScrollView::OnUINodeLoaded();
    ApplyEnchantSort();
    SetScrollOffset(false, true, 0.0f, 0.0f);
}

void UIHeroCardEnchantVerticalScrollView::ApplyEnchantSort() {
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // A second load (each resize) must not take the screen's own sort for the player's.
        if (!m_enchantSortApplied) {
            m_savedHeroSortOrder = user->GetHeroSortOrder();
            m_savedHeroSortMode = user->GetHeroSortMode();
            m_enchantSortApplied = true;
        }
        user->SortHeroes(kEnchantSortOrderFlag, kEnchantSortMode);
        user->SetHeroSort(kEnchantSortOrderFlag, kEnchantSortMode);
    }
    // The qualified call picks the base class version directly. It stands outside the user check,
    // so the list is refilled even when there is no user to sort for.
    UIHeroCardVerticalScrollView::UpdateContent();
}

void UIHeroCardEnchantVerticalScrollView::OnUINodeUnloaded() {
    // Mode 0 is the unfiltered one for QualifiesAsMaterial, so a list filled after this no longer
    // leaves heroes out.
    GameManager::GetInstance().SetHeroGrowthMode(0);
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // Without an earlier ApplyEnchantSort the saved values are not the player's, so they must
        // not be written back.
        if (m_enchantSortApplied) {
            user->SortHeroes(m_savedHeroSortOrder, m_savedHeroSortMode);
            user->SetHeroSort(m_savedHeroSortOrder, m_savedHeroSortMode);
        }
    }
    // Clearing the flag lets the next load save the player's sort afresh.
    m_enchantSortApplied = false;
    RefreshUIViewContents(false);
}

void UIHeroCardEnchantVerticalScrollView::UpdateContent() {
    UIHeroCardVerticalScrollView::UpdateContent();
}

} // namespace Game
