#pragma once

#include "engine/core/WeakPointerTo.h"

#include <string>

namespace Game {

class UINode;
class UIView;

// Receiver of a UI tree's two requests: a view asking for its content, and a node's action. The game
// manager and the plays implement it; a node may carry one of its own, which then answers that node's
// queued actions first.
class UIEventHandler {
public:
    virtual ~UIEventHandler();

    virtual void OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> view, bool afterLoad);
    // True when the action was handled.
    virtual bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                                 const std::basic_string<unsigned int>& text);
};

} // namespace Game
