/*
 * Closes the guild information screen by looking up its "guild_info" node; when no such node is
 * found, nothing happens.
 */
#include "Game/manager/GameManager.h"
#include "Game/social/GuildUI.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UINode.h"

namespace Game {

void GuildUI::CloseGuildInfo() {
    if (const Engine::PointerTo<UINode> node = GameManager::GetInstance().FindUINode("guild_info")) {
        Action::CloseUIFile(node);
    }
}

} // namespace Game
