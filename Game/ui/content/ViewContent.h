#pragma once

// The words every view content fill is written in: the node of a request, hide and show, texts and
// numbers, gauges, check boxes and the flags fills set directly.

#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

#include <string>

namespace Game::ViewContent {

// The user option bit that hides the messenger profile picture.
inline constexpr uint8_t kOptionProfilePicture = 0x02;

using NodeRef = Engine::PointerTo<UINode>;
using Text = std::basic_string<unsigned int>;

// The owner node of the view that asks; empty when the view is gone or has no node.
NodeRef NodeOf(const Engine::WeakPointerTo<UIView>& view);
// A copy of the node's name when the view's node exists and its name begins with one of the letters;
// empty otherwise.
std::string NameFor(const Engine::WeakPointerTo<UIView>& view, char first, char second = 0);

// The hidden flag, set directly: the view is not told.
inline void Hide(const NodeRef& node) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, true);
    }
}
inline void Show(const NodeRef& node) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, false);
    }
}
inline void ShowIf(const NodeRef& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}
inline void SetFlag(const NodeRef& node, uint32_t flag, bool on) {
    if (node) {
        node->SetFlag(flag, on);
    }
}

// The named node below (or at) the root, children searched last to first.
inline NodeRef Find(const NodeRef& root, const std::string& name) {
    return root ? root->FindNode(name, true) : NodeRef();
}
// The named node anywhere in the current scene's UI.
NodeRef FindInScene(const std::string& name);

// The view of the node when it is of that class; null for a missing node or a view of another class.
template <class View> View* ViewOf(const NodeRef& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

// Texts: an equal text lays nothing out again.
void SetText(const NodeRef& node, const Text& text);
void SetUtf8Text(const NodeRef& node, const std::string& text);
void SetNumber(const NodeRef& node, long long value);
// Plain decimal with a '-' for negatives.
Text Number(long long value);
// Grouped by thousands: -1234567 -> "-1,234,567".
std::string SeparatedNumber(long long value);
Text SeparatedNumberText(long long value);
// Widened byte by byte (formats built in code).
Text Bytes(const std::string& text);
// The UI text of a key, decoded; the key itself when the table lacks it.
Text UIText(const std::string& key);

// The node's action text read as a number.
int ActionNumber(const NodeRef& node);

// The bar gauge of the node at the fraction, at once; values outside 0..1 are clamped, values that are
// not finite give 0. Nothing when the node has no bar gauge.
void SetGauge(const NodeRef& node, double fraction);
// current / limit as a gauge; a limit of 0 or less gives 0.
void SetRatioGauge(const NodeRef& node, double current, double limit);

// Check boxes and radio buttons; nothing for a view of another class.
void SetChecked(const NodeRef& node, bool checked);
void Select(const NodeRef& node);

// The layout of a game-data UI id loaded into the first scene node of the node's name.
void LoadLayoutInto(int uiId, const std::string& nodeName);

// Icon n of a sheet (prefix, rows, columns) on the node's icon view.
void SetSheetIcon(const NodeRef& node, const char* prefix, int rows, int columns, int icon);

} // namespace Game::ViewContent
