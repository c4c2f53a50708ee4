#pragma once

#include "Game/screens/UIScrollBarListView.h"
#include "engine/core/ArrayOf.h"

#include <cstdint>
#include <string>

class GPMDBQuestTemplate;

namespace Game {

class UIIcon;

// The player's quests of the selected quest tab, one row per quest with its progress and reward. The rows
// keep the quest keys in the row order, so the selection and the receive-all run read the list as shown.
class UIQuestScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Quest ScrollView";
    static constexpr const char* kTypeName = "UIQuestScrollView";
    static constexpr const char* kBarName = "scrollbar_quest";

    UIQuestScrollView() = default;
    UIQuestScrollView(const UIQuestScrollView&) = default;
    UIQuestScrollView& operator=(const UIQuestScrollView&) = default;
    ~UIQuestScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    // The list state goes back to its start; the node references and the quest arrays stay.
    void Reset() override;
    void OnUINodeLoaded() override;
    // Only the quest list itself (not a list derived from it) closes the quest screen's round trip.
    void OnUINodeUnloaded() override;
    void UpdateContent() override { FillList(); }

    // Rebuilds the rows from the local user's quests of the selected tab.
    virtual void FillList();

    // The frame's list state as after construction, and no receivable quests.
    void ResetListState();
    // Back to the top with the bar hidden when the list holds a row at index (nothing without apply).
    void ScrollToItem(int index, bool apply) { ResetScrollIfRowExists(index, apply); }
    // The end of a fill: the selected row kept in view, or, with none selected, back to the first row.
    void FinishFill();

    // Quest type and quest id of the selected row; 0 without a selected row.
    int GetSelectedQuestId() const;
    int GetSelectedQuestSubId() const;
    // Entry index of the quests whose reward can be received now; 0 outside the receivable entries.
    int GetReceivableQuestType(int index) const;
    int GetReceivableQuestId(int index) const;

    // Writes the reward of a quest into a row's count text and reward icon.
    static void SetQuestReward(short rewardType, const GPMDBQuestTemplate* quest, std::string prefix,
                               Engine::PointerTo<UINode> countNode, Engine::PointerTo<UIIcon> icon);

    int32_t receivableCount = 0;
    Engine::ArrayOf<int> questTypes;
    Engine::ArrayOf<int> receivableQuestTypes;
    Engine::ArrayOf<int> questIds;
    Engine::ArrayOf<int> receivableQuestIds;

protected:
    const char* GetScrollBarName() const override { return kBarName; }
    bool UsesScaledListRect() const override { return true; }
    bool OnListTap(float x, float y, bool baseResult) override { return SelectRowAt(x, y, baseResult); }
    // The element of a row array at the selected row; 0 without one.
    int SelectedElement(const Engine::ArrayOf<int>& values) const;
};

} // namespace Game
