#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <string>

namespace Game {

class GameManager;
class SceneEffect;
class UINode;
class UIView;

// The game's UI action handler: what a touched node's action and a view's content request end in. The
// object itself keeps the few values those operations share from one touch to the next (login guards,
// the open hero-book page, the chat channel entry, one selection effect) and splits action texts into
// their parameter lines. Main thread only.
class UIHandler {
public:
    static constexpr int kHeroBookFirstLevel = 30;

    UIHandler();
    ~UIHandler();
    UIHandler(const UIHandler&) = default;
    UIHandler& operator=(const UIHandler&) = default;

    void Reset();

    // The parameter lines of an action text (one byte per character): separated by CR LF only, empty
    // lines kept, ending before a line that begins with '&' (a chained command the caller handles).
    static Engine::ArrayOf<std::string> SplitActionLines(const std::string& text);

    // A touched node's action: the node-name triggers, then the action commands. Always handled.
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                         const std::basic_string<unsigned int>& text);
    // A view asks for its content, filled by its node's name.
    void OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> view, bool afterLoad);
    // A node left the screen: the log-out dialog's going clears its pending mark.
    void OnUINodeUnloaded(Engine::WeakPointerTo<UINode> node);
    // The logout answer: after the player's own log-out, back to the login with the flags cleared.
    void FinishLogout();
    // Fills an item panel (name, grade, stat and description lines) for the template at the level.
    void FillItemInfo(const Engine::PointerTo<UINode>& panel, int itemTemplateId, int flag, int itemLevel);

    uint8_t loginBusy = 0;
    uint8_t logoutPending = 0;
    uint8_t guestTestChosen = 0;
    uint8_t guestBusy = 0;
    Engine::PointerTo<SceneEffect> selectionEffect;
    // Not owned.
    GameManager* gameManager = nullptr;
    int32_t heroBookLevel = kHeroBookFirstLevel;
    int32_t heroBookEnchant = 0;
    Engine::PointerTo<UINode> heroBookNode;
    uint32_t heroBookHeroID = 0;
    uint8_t channelInputPending = 0;
    // The brand animation on the title has ended; the title play waits for it.
    uint8_t titleReady = 0;
};

} // namespace Game
