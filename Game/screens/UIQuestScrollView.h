#pragma once

#include "engine/ui/UIScrollView.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Game {

// The quest list; its receivable entries (quest type and id) are refilled with its content.
class UIQuestScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Quest ScrollView";

    UIQuestScrollView() = default;
    UIQuestScrollView(const UIQuestScrollView&) = default;
    UIQuestScrollView& operator=(const UIQuestScrollView&) = default;
    ~UIQuestScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    struct RewardEntry {
        int16_t questType = 0;
        int16_t questId = 0;
    };
    void SetRewardQuests(std::vector<RewardEntry> entries) {
        m_rewardQuests = std::move(entries);
        receivableCount = static_cast<int32_t>(m_rewardQuests.size());
    }
    // 0 outside the receivable entries.
    int16_t GetRewardQuestType(int index) const;
    int16_t GetRewardQuestID(int index) const;

    // Selected quest
    // The two keys of the selected quest entry; 0 when nothing is selected.
    void SetSelectedQuest(int32_t questId, int32_t subId);
    int32_t GetSelectedQuestId() const;
    int32_t GetSelectedQuestSubId() const;
    int32_t selectedQuestId = 0;
    int32_t selectedQuestSubId = 0;

    int32_t receivableCount = 0;
    // The selected entry of the list (-1: none).
    int32_t selectedEntry = -1;

private:
    std::vector<RewardEntry> m_rewardQuests;
};

} // namespace Game
