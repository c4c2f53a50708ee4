#pragma once

#include "engine/ui/UIScrollView.h"

#include <cstdint>

class GCHero;
class GPPacketDataEnchantHero;
class GPPacketDataHero;

namespace Game {

// The hero list of the hero enchant screen. Layout type name "Hero Card Enchant Vertical ScrollView"; its
// content arrives with its screen.
class UIHeroCardEnchantVerticalScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Enchant Vertical ScrollView";

    UIHeroCardEnchantVerticalScrollView() = default;
    UIHeroCardEnchantVerticalScrollView(const UIHeroCardEnchantVerticalScrollView&) = default;
    UIHeroCardEnchantVerticalScrollView& operator=(const UIHeroCardEnchantVerticalScrollView&) = default;
    ~UIHeroCardEnchantVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    static constexpr int kEnchantTargetCount = 5;
    static constexpr int kRemovedHeroCount = 6;
    // The hero to enchant (entry 0 of the targets); null for none. Refreshes nothing.
    void SetEnchantTarget(GCHero* hero) { m_enchantTargets[0] = hero; }
    GCHero* const* GetEnchantTarget() const { return m_enchantTargets; }
    // The enchant answer's material results and hero-change records (not owned); a null record leaves its
    // entry as it was.
    void SetEnchantResult(const GPPacketDataEnchantHero* const results[kEnchantTargetCount],
                          const GPPacketDataHero* const removed[kRemovedHeroCount], uint32_t count);
    const GPPacketDataEnchantHero* GetEnchantResult(int i) const {
        return i >= 0 && i < kEnchantTargetCount ? m_enchantResults[i] : nullptr;
    }
    const GPPacketDataHero* GetRemovedHeroRecord(int i) const {
        return i >= 0 && i < kRemovedHeroCount ? m_removedHeroRecords[i] : nullptr;
    }
    uint32_t GetRemovedHeroCount() const { return m_removedHeroCount; }
    // The five material slots 0..4 (not owned); a slot outside is ignored.
    static constexpr int kMaterialSlotCount = 5;
    void SetMaterial(int slot, GCHero* hero) {
        if (slot >= 0 && slot < kMaterialSlotCount) {
            m_materials[slot] = hero;
        }
    }
    // The last filled material slot, searched from the fifth down to the first; null when all are empty.
    virtual GCHero* GetSelectedHero();
    // The gold the enchant of the target with the selected material costs; 0 without either or a record.
    int GetEnchantPrice();
    // View content: the five material slots, empty ones null.
    GCHero* const* GetMaterials() const { return m_materials; }
    // The gold the hero list's selected hero costs to enchant with every placed material, each recorded
    // step pricing the next one level higher until level 4; 0 without a selected hero.
    int CalculateEnchantGold();

private:
    GCHero* m_enchantTargets[kEnchantTargetCount] = {};
    const GPPacketDataEnchantHero* m_enchantResults[kEnchantTargetCount] = {};
    const GPPacketDataHero* m_removedHeroRecords[kRemovedHeroCount] = {};
    uint32_t m_removedHeroCount = 0;
    GCHero* m_materials[kMaterialSlotCount] = {};
};

} // namespace Game
