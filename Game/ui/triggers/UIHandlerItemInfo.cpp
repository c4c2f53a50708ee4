#include "Game/ui/triggers/UIHandler.h"

namespace Game {

// The item panel's lines come with the node-name triggers' item views; until then the panel keeps what
// its layout shows.
void UIHandler::FillItemInfo(const Engine::PointerTo<UINode>& panel, int itemTemplateId, int flag,
                             int itemLevel) {
    (void)panel;
    (void)itemTemplateId;
    (void)flag;
    (void)itemLevel;
}

} // namespace Game
