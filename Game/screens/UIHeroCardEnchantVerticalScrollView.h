#pragma once

#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/heroes/GPPacketDataEnchantHero.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"

#include <cstdint>

class GCHero;

namespace Game {

class UINode;

// The material list of the hero improvement screens: the player's heroes that may serve the base hero
// (the hero chosen in the screen's hero card list) under the current list mode, three cards a row. A tap
// makes a hero the enchant target; the list keeps up to five targets, prices them, keeps the last enchant
// answer's records and fills the enchant result view from them. Layout type name
// "Hero Card Enchant Vertical ScrollView".
class UIHeroCardEnchantVerticalScrollView : public UIHeroCardVerticalScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Enchant Vertical ScrollView";
    static constexpr int kEnchantTargetCount = 5;
    static constexpr int kRemovedHeroCount = 6;
    static constexpr int kMaterialSlotCount = kEnchantTargetCount;
    static constexpr int kEnchantCardsPerRow = 3;
    // Templates that modes 4 and 5 accept in place of a matching hero, and that mode 1 never offers.
    static constexpr uint32_t kEnchantStandInHero = 5024;
    static constexpr uint32_t kGradeSixStandInHero = 5025;

    UIHeroCardEnchantVerticalScrollView();
    UIHeroCardEnchantVerticalScrollView(const UIHeroCardEnchantVerticalScrollView&) = default;
    UIHeroCardEnchantVerticalScrollView& operator=(const UIHeroCardEnchantVerticalScrollView&) = default;
    ~UIHeroCardEnchantVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    // The hero of the highest filled target entry (4 down to 0); null when all are empty.
    GCHero* GetSelectedHero() override;
    void FillList() override;

    // Saves the player's hero sort, sorts the heroes for the screen (order flag 0, mode 6) and refills.
    void ApplyEnchantSort();
    // Entry 0 of the targets; null clears it. Refreshes nothing.
    void SetEnchantTarget(GCHero* hero) { SetMaterial(0, hero); }
    // Target entry 0..4; an entry outside is ignored. Targets are kept by uid, so a hero that left the
    // pool (or whose record now holds another hero) reads as empty.
    void SetMaterial(int slot, GCHero* hero);
    // The five targets as they resolve now (empty entries null).
    GCHero* const* GetEnchantTarget();
    uint64_t GetEnchantTargetUid(int slot) const {
        return slot >= 0 && slot < kEnchantTargetCount ? m_enchantTargets[slot] : 0;
    }

    // The enchant answer's material results and removed-hero records, copied: the answer's buffer is
    // recycled before the result view opens. A null removed record leaves its entry as it was.
    void SetEnchantResult(const GPPacketDataEnchantHero* const results[kEnchantTargetCount],
                          const GPPacketDataHero* const removed[kRemovedHeroCount], uint32_t count);
    const GPPacketDataEnchantHero* GetEnchantResult(int i) const {
        return i >= 0 && i < kEnchantTargetCount && m_hasEnchantResult[i] ? &m_enchantResults[i] : nullptr;
    }
    const GPPacketDataHero* GetRemovedHeroRecord(int i) const {
        return i >= 0 && i < kRemovedHeroCount && m_hasRemovedHero[i] ? &m_removedHeroRecords[i] : nullptr;
    }
    uint32_t GetRemovedHeroCount() const { return m_removedHeroCount; }

    // The gold the targets cost the base hero: each recorded step prices the next target one enchant
    // level higher, until level 4. Stored and returned; 0 without a base hero.
    int CalculateEnchantGold();
    int GetEnchantGold() const { return m_enchantGold; }
    // Fills the enchant result view under the root from the stored answer (nothing for an empty root).
    void FillEnchantResult(const Engine::PointerTo<UINode>& root);

    // Whether the hero may serve the base hero as material under the list mode; counting and choosing
    // the cards both ask this.
    static bool QualifiesAsMaterial(const GCHero& hero, const GCHero* base, uint32_t mode);
    // The base hero: the hero card list's selected hero; null without the list or a selection.
    static GCHero* GetBaseHero();

private:
    void FillMaterialCard(const Engine::PointerTo<UINode>& card, GCHero* hero, const GCHero* base,
                          const GCHero* target);

    uint64_t m_enchantTargets[kEnchantTargetCount] = {};
    GCHero* m_resolvedTargets[kEnchantTargetCount] = {};
    GPPacketDataEnchantHero m_enchantResults[kEnchantTargetCount];
    bool m_hasEnchantResult[kEnchantTargetCount] = {};
    GPPacketDataHero m_removedHeroRecords[kRemovedHeroCount];
    bool m_hasRemovedHero[kRemovedHeroCount] = {};
    uint32_t m_removedHeroCount = 0;
    int32_t m_enchantGold = 0;
    uint8_t m_savedHeroSortOrder = 0;
    uint32_t m_savedHeroSortMode = 0;
    bool m_enchantSortApplied = false;
};

} // namespace Game
