#include "Game/screens/UIQuestScrollView.h"

namespace Game {

UIQuestScrollView::~UIQuestScrollView() = default;

const char* UIQuestScrollView::GetTypeName() const {
    return "UIQuestScrollView";
}

Engine::WeakPointerTo<UIView> UIQuestScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIQuestScrollView>(this);
}

Engine::PointerTo<UIView> UIQuestScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIQuestScrollView::CopyRaw() const {
    return Engine::PointerTo<UIQuestScrollView>(const_cast<UIQuestScrollView*>(this)).CopyRaw();
}

int16_t UIQuestScrollView::GetRewardQuestType(int index) const {
    return index >= 0 && index < static_cast<int>(m_rewardQuests.size()) ? m_rewardQuests[index].questType
                                                                         : 0;
}

int16_t UIQuestScrollView::GetRewardQuestID(int index) const {
    return index >= 0 && index < static_cast<int>(m_rewardQuests.size()) ? m_rewardQuests[index].questId : 0;
}

} // namespace Game
