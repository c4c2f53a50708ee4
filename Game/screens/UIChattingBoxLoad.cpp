/*
 * Runs the scroll view's own load first, then hides the live chat line if the game manager has
 * one.
 */
#include "Game/manager/GameManager.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/screens/UIChattingBox_Live.h"

namespace Game {

void UIChattingBox::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    if (const Engine::PointerTo<UIChattingBox_Live> live = GameManager::GetInstance().GetChattingBoxLive()) {
        live->Hide();
    }
}

} // namespace Game
