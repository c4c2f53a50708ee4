#pragma once

// The steps by which the tooltip actions show one text in a tooltip node: hide first (where an action wants
// a touch on something without a text to close the tooltip), fill, show and tell the subtree, place beside
// an anchor.

#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/PointerTo.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITooltip.h"

#include <string>

namespace Game::TooltipSteps {

// The hidden flag alone; the views are not told.
inline void HideFirst(const Engine::PointerTo<UINode>& tooltip) {
    if (tooltip) {
        tooltip->SetFlag(UINode::kFlagHidden, true);
    }
}

inline UITooltip* TooltipView(const Engine::PointerTo<UINode>& tooltip) {
    return tooltip ? dynamic_cast<UITooltip*>(tooltip->GetView().Get()) : nullptr;
}

// One text replacing the earlier entries (left aligned, image shown, margin 0.25), then shown; null (and
// nothing done) when the node holds no tooltip view.
inline UITooltip* FillAndShow(const Engine::PointerTo<UINode>& tooltip,
                              const std::basic_string<unsigned int>& text) {
    UITooltip* view = TooltipView(tooltip);
    if (view == nullptr) {
        return nullptr;
    }
    view->ShowTooltip(text, 0.0f, 0.0f, 0.25f, true, true, 1);
    tooltip->SetFlag(UINode::kFlagHidden, false);
    tooltip->NotifyVisibilityChanged(false);
    return view;
}

// Beside the anchor by the content size the fill recorded.
inline void Place(const Engine::PointerTo<UINode>& anchor, const Engine::PointerTo<UINode>& tooltip,
                  const UITooltip& view, bool useContentRect, bool forceRight) {
    UIHandler::PlaceTooltipX(anchor, tooltip, useContentRect, forceRight ? 1 : 0, view.GetMaxRowWidth());
    UIHandler::PlaceTooltipY(anchor, tooltip, useContentRect, false, view.GetMaxRowHeight());
}

// The parent of the node's parent; empty when the node stands less than two levels deep.
inline Engine::PointerTo<UINode> Grandparent(const Engine::PointerTo<UINode>& node) {
    UINode* parent = node ? node->GetParent().Get() : nullptr;
    return parent != nullptr ? Engine::PointerTo<UINode>(parent->GetParent().Get())
                             : Engine::PointerTo<UINode>();
}

} // namespace Game::TooltipSteps
