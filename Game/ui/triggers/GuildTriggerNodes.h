#pragma once

// Node helpers the guild triggers share.

#include <string>

#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UINode.h"

namespace Game::GuildTriggerNodes {

using NodeRef = Engine::PointerTo<UINode>;
using Text = std::basic_string<unsigned int>;

// Guild requests share request slot 2.
constexpr int kGuildRequestSlot = 2;

inline NodeRef Find(const NodeRef& root, const char* name) {
    return root ? root->FindNode(name, false) : NodeRef();
}

// The parent of the node's parent; empty without one.
inline NodeRef Grandparent(const NodeRef& node) {
    NodeRef parent(node->GetParent());
    return parent ? NodeRef(parent->GetParent()) : NodeRef();
}

inline UIEditbox* Editbox(const NodeRef& node) {
    return node ? dynamic_cast<UIEditbox*>(node->GetView().Get()) : nullptr;
}

// A form button usable (full colour, press effect) or inert (disabled, grey, no press effect).
inline void SetFormButtonEnabled(const NodeRef& button, bool enabled) {
    const float shade = enabled ? 1.0f : 0.4f;
    const float rgba[4] = {shade, shade, shade, 1.0f};
    button->SetFlag(UINode::kFlagDisabled, !enabled);
    button->SetColor(rgba, false);
    if (UIButton* view = dynamic_cast<UIButton*>(button->GetView().Get())) {
        view->SetPressEffect(enabled);
    }
}

// The UTF-8 text of a node's first `count` characters.
inline std::string TypedUTF8(const NodeRef& node, size_t count) {
    return TriggerText::ToUTF8(TriggerText::FirstChars(node->GetText(), count));
}

// The name a guild screen keeps escaped in a button's action text, unescaped.
inline Text ActionNameText(const NodeRef& node) {
    return TriggerText::UnescapeActionName(node->GetActionText());
}

// The same, as UTF-8.
inline std::string ActionName(const NodeRef& node) {
    return TriggerText::ToUTF8(ActionNameText(node));
}

// A popup by UI id with its name text and its send button's action text set to the name (as written, not
// escaped). The name shows as written; the send button keeps it escaped, so it runs as no command of its own.
inline NodeRef OpenNamedPopup(uint32_t uiId, const char* nameNode, const char* sendButton, const Text& name) {
    NodeRef root = Action::OpenUIFileById(uiId, false);
    if (!root) {
        return root;
    }
    if (NodeRef text = Find(root, nameNode)) {
        text->SetText(name);
    }
    if (sendButton != nullptr) {
        if (NodeRef send = Find(root, sendButton)) {
            send->SetActionText(TriggerText::EscapeActionName(name));
        }
    }
    return root;
}

} // namespace Game::GuildTriggerNodes
