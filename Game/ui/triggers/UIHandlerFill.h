#pragma once

// Small helpers the UI handler's fill operations share: node lookup in a subtree, the hidden flag, typed
// views and the texts they set.

#include "engine/core/PointerTo.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

#include <string>

namespace Game::UIHandlerFill {

using NodeRef = Engine::PointerTo<UINode>;
using Text = std::basic_string<unsigned int>;

// The named node in the subtree (children last to first); empty for an empty root.
inline NodeRef Find(const NodeRef& root, const std::string& name) {
    return root ? root->FindNode(name, true) : NodeRef();
}

inline void Show(const NodeRef& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// The node's view when it is of that class; null otherwise (a view of another class counts as missing).
template <class View> View* ViewOf(const NodeRef& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

inline void SetText(const NodeRef& node, const Text& text) {
    if (node) {
        node->SetText(text);
    }
}

inline Text Utf8Text(const std::string& text) {
    return Engine::UTF8ToU32String(text);
}

inline Text Number(long long value) {
    return Engine::StringToU32String(std::to_string(value));
}

// "img_grade_star_" and the number in two digits.
inline std::string GradeStarName(int number) {
    return std::string("img_grade_star_") + (number < 10 ? "0" : "") + std::to_string(number);
}

// The two-digit name of a numbered node: prefix + "01".."99".
inline std::string TwoDigitName(const char* prefix, int number) {
    return std::string(prefix) + (number < 10 ? "0" : "") + std::to_string(number);
}

} // namespace Game::UIHandlerFill
