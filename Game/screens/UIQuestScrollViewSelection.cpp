#include "Game/screens/UIQuestScrollView.h"

namespace Game {

void UIQuestScrollView::SetSelectedQuest(int32_t questId, int32_t subId) {
    selectedQuestId = questId;
    selectedQuestSubId = subId;
}

int32_t UIQuestScrollView::GetSelectedQuestId() const {
    return selectedQuestId;
}

int32_t UIQuestScrollView::GetSelectedQuestSubId() const {
    return selectedQuestSubId;
}

} // namespace Game
