#pragma once

// Steps the two result screens share: node lookups under the scene's UI root with views of the expected
// class only, the account panel (name, level, experience gauges and percentage) and decimal texts.

#include "engine/core/PointerTo.h"

#include <cstdint>
#include <string>

namespace Game {

class UIBarGauge;
class UINode;
class UITextbox;

namespace ResultPanels {

using NodeRef = Engine::PointerTo<UINode>;

NodeRef SceneUIRoot();
// Empty for a missing parent or name.
NodeRef Find(const NodeRef& under, const char* name);
void Show(const NodeRef& node, bool shown);
// Null unless the node carries a view of that class.
UITextbox* TextboxOf(const NodeRef& node);
UIBarGauge* GaugeOf(const NodeRef& node);
// A strong reference to the node's text box; empty when the view is of another class.
Engine::PointerTo<UITextbox> TextboxRefOf(const NodeRef& node);
// Plain decimal, widened byte by byte.
void SetNumberText(const NodeRef& node, const std::string& text);

// floor(exp x 100 / need) in single precision, the product taken in 64 bits; 0 when need is not above 0.
int64_t ExperiencePercent(uint64_t exp, int need);

struct AccountPanel {
    UITextbox* level = nullptr;
    UITextbox* levelShadow = nullptr;
    NodeRef name;
    NodeRef nameShadow;
    UIBarGauge* gauge = nullptr;
    UIBarGauge* gaugeAtOnce = nullptr;
    NodeRef percentText;
};

// Every part must be present. The gauge runs from the experience stored before the request to the current
// one; when it did not grow the level went up, so the level counts up from level - 1 and the gauge starts
// empty.
void FillAccountPanel(const AccountPanel& panel);

} // namespace ResultPanels
} // namespace Game
