#pragma once

#include "engine/ui/UIEditbox.h"
#include "engine/ui/UINode.h"

namespace Game::TriggerEditbox {

// Hides the keyboard. The node's action is held back meanwhile, so leaving the box does not run the
// action that confirmed it a second time.
inline void DetachWithoutAction(UINode& node, UIEditbox& box) {
    const bool suppressed = node.HasFlag(UINode::kFlagActionSuppressed);
    node.SetFlag(UINode::kFlagActionSuppressed, true);
    box.DetachWithIME();
    node.SetFlag(UINode::kFlagActionSuppressed, suppressed);
}

} // namespace Game::TriggerEditbox
