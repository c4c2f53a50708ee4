/*
 * Opens the select box popup by its UI id; the argument is ignored.
 */
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {
constexpr uint32_t kSelectBoxPopupUI = 421;
}

void GameManager::OpenSelectBoxPopup(int) {
    Action::OpenUIFileById(kSelectBoxPopupUI, false);
}

} // namespace Game
