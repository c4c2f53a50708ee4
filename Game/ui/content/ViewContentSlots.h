#pragma once

// The battle skill panels: a node inside panel "player_skill01".."player_skill05" finds its panel a fixed
// number of parents up; the panel's number picks the hero of that current-deck slot.

#include "engine/core/PointerTo.h"

class GCHero;
class GPMoveObject;

namespace Game {

class UINode;

namespace ViewContent {

// The k-th ancestor (1: the parent); empty when the tree ends first.
Engine::PointerTo<UINode> Ancestor(const Engine::PointerTo<UINode>& node, int k);
// 1..5 for "player_skill01".."player_skill05", 0 for any other node or none.
int PanelNumber(const Engine::PointerTo<UINode>& panel);
// The pool's hero record of a unit (deck heroes and the preview hero are pool heroes); null otherwise.
GCHero* PoolHero(const GPMoveObject* unit);

} // namespace ViewContent

} // namespace Game
