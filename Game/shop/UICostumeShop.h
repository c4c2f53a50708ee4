#pragma once

#include "engine/core/WeakPointerTo.h"
#include "engine/ui/UIView.h"

#include <cstdint>

class GCHero;
class GPPacket3154;

namespace Game {

class UICostumeScrollView;

// The costume shop screen (UI 254). It draws nothing: it links the hero detail "costume_hero_detail", the
// same-hero list "scr_same_hero_list" and the costume strip "scr_costume_list" beside it, answers which hero
// and which costume are selected, and redraws the lists after a purchase or a costume change.
// Layout type name "Costume Shop".
class UICostumeShop : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Costume Shop";
    // The selected costume id when the strip has no selection.
    static constexpr uint32_t kNoCostume = 0xFFFFFFFFu;

    UICostumeShop() = default;
    UICostumeShop(const UICostumeShop&) = default;
    UICostumeShop& operator=(const UICostumeShop&) = default;
    ~UICostumeShop() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;

    // The hero selected in the same-hero list; null when none (or no longer in the pool).
    GCHero* GetSelectedHero();
    void SetSelectedHero(const GCHero* hero);
    // The strip's selected costume; kNoCostume without a strip or a selection.
    uint32_t GetSelectedCostumeID() const;
    // Shows the selected hero in the costume the strip has selected.
    void UpdateHeroDetail();
    // Redraws every card of both lists from the current data.
    void RefreshLists();
    // After a costume change: the lists redrawn and, for a put-on, the costume's bonuses shown.
    void OnCostumeEquipAnswer(const GPPacket3154& answer);
    // Applies a costume change to the ownership list and the heroes, then lets an open shop redraw.
    static void ApplyCostumeEquipAnswer(const GPPacket3154& answer);

    const Engine::WeakPointerTo<UIView>& GetHeroDetail() const { return m_heroDetail; }
    const Engine::WeakPointerTo<UIView>& GetSameHeroList() const { return m_sameHeroList; }
    const Engine::WeakPointerTo<UICostumeScrollView>& GetCostumeList() const { return m_costumeList; }

    // The "costume_hero_detail" portrait shows the selected hero (the shop's hero without one) in the
    // costume.
    void ShowHeroInDetailPortrait(int costumeId);

private:
    void SetupCloseButton(UINode* parent);

    Engine::WeakPointerTo<UIView> m_heroDetail;
    Engine::WeakPointerTo<UIView> m_sameHeroList;
    Engine::WeakPointerTo<UICostumeScrollView> m_costumeList;
    uint64_t m_selectedHeroUID = 0;
};

} // namespace Game
