#pragma once

#include "engine/ui/UIScrollView.h"

#include <cstdint>
#include <map>
#include <vector>

class GPMDBCashItemTemplate;

namespace Game {

// The cash shop's item list: one horizontally scrolling tab of goods, chosen by the list node's name
// ("scrollview_display_" + tab). Each entry is a copy of the node's entry layout, filled from one cash item
// of the tab; a tap selects the entry and hands its record to the game manager's purchase check.
class UIShopScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Shop ScrollView";
    static constexpr const char* kHelpButtonName = "shop_item_help";
    // Purchase-count slots 0..10 and how often each may be bought.
    static constexpr int kPurchaseSlotCount = 11;
    static constexpr uint32_t kPurchaseLimits[kPurchaseSlotCount] = {3, 5, 5, 30, 10, 3, 10, 10, 10, 10, 5};
    // Tab 8's one-time flags cover the first ten records of the tab; later ones are always listed.
    static constexpr int kOneTimeFlagCount = 10;

    UIShopScrollView();
    UIShopScrollView(const UIShopScrollView&) = default;
    UIShopScrollView& operator=(const UIShopScrollView&) = default;
    ~UIShopScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // The cash item of the selected entry; null when nothing (or nothing findable) is selected.
    virtual const GPMDBCashItemTemplate* GetSelectedItem() const;
    // Its id; 0 without one.
    uint32_t GetSelectedItemID() const;
    // Tab 8: the ordinal among the tab's records of the selected entry's position; -1 without one.
    int32_t GetSelectedOrdinal() const;

    // Rebuilds the entries of the current tab; nothing for tab 0, 9 or another number.
    void Fill();
    void FillTab1();
    void FillTab2();
    void FillTab3();
    void FillTab4();
    void FillTab5();
    void FillTab6();
    void FillTab7();
    void FillTab8();
    void FillTab10();

    // Whether the record is a candidate of the tab before the one-time check: its tab, a list flag above
    // 0 and the tab's own exclusions.
    static bool IsListedInTab(const GPMDBCashItemTemplate& item, int32_t tab);

    int32_t GetTab() const { return m_tab; }
    void SetTab(int32_t tab) { m_tab = tab; }
    uint32_t GetSelectedEntry() const { return m_selectedEntry; }
    bool IsTapCandidate() const { return m_tapCandidate; }
    int32_t GetTapTolerance() const { return m_tapTolerance; }
    bool HasFilledTab1() const { return m_firstFill; }
    const std::map<int, int>& GetPositionMap() const { return m_positionMap; }

private:
    // What one tab's fill differs in.
    struct TabRules {
        int32_t tab;
        // Price currencies tried, in the order gem, dollar, fame, VIP coins, siege: the first n.
        int currencies;
        bool needsUser;
        bool firstPurchaseBonus;
        bool gachaGroup;
        const std::vector<int>* countSlots;
    };
    void FillTabWith(const TabRules& rules);
    void FillEntry(UINode& entry, const GPMDBCashItemTemplate& item, const TabRules& rules, int made);
    void ResetShopState();
    // The selected element's position in the entry list; -1 when it is not there.
    int SelectedPosition() const;
    UINode* SelectedEntryNode() const;

    bool m_firstFill = false;
    bool m_tapCandidate = false;
    int32_t m_tapTolerance = 0;
    uint32_t m_selectedEntry = 0;
    int32_t m_tab = 0;
    std::map<int, int> m_positionMap;
    std::vector<int> m_tab6Slots;
    std::vector<int> m_tab7Slots;
};

} // namespace Game
