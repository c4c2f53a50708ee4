/*
 * Sets up and clears the state the UI operations share, cuts action texts into lines and drops the
 * log-out mark when its dialog unloads.
 */
#include "Game/ui/triggers/UIHandler.h"

#include "Game/manager/GameManager.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"

namespace Game {

UIHandler::UIHandler() {
    // Has to come first, because Reset also nulls gameManager.
    Reset();
    gameManager = &GameManager::GetInstance();
}

UIHandler::~UIHandler() {
    heroBookNode.Release();
    selectionEffect.Release();
}

void UIHandler::Reset() {
    gameManager = nullptr;
    heroBookLevel = kHeroBookFirstLevel;
    heroBookEnchant = 0;
    heroBookNode.Release();
    heroBookHeroID = 0;
    channelInputPending = 0;
    loginBusy = 0;
    logoutPending = 0;
    guestTestChosen = 0;
    guestBusy = 0;
    selectionEffect.Release();
    titleReady = 0;
}

Engine::ArrayOf<std::string> UIHandler::SplitActionLines(const std::string& text) {
    Engine::ArrayOf<std::string> lines;
    std::size_t position = 0;
    while (!text.empty()) {
        // The size check covers a text ending in CR LF, where position equals the size: "a\r\n"
        // gives "a" and an empty line.
        if (position < text.size() && text[position] == '&') {
            break;
        }
        const std::size_t end = text.find("\r\n", position);
        lines.PushBack(text.substr(position, end == std::string::npos ? std::string::npos : end - position));
        if (end == std::string::npos) {
            break;
        }
        position = end + 2;
    }
    return lines;
}

void UIHandler::OnUINodeUnloaded(Engine::WeakPointerTo<UINode> node) {
    // The weak reference may already be empty, so it is tested before the name is read.
    if (const UINode* object = node.Get(); object != nullptr && object->GetName() == "logout_dlg") {
        logoutPending = 0;
    }
}

} // namespace Game
