#pragma once

#include <functional>

class GCDeck;
class GCLocalUser;
class GPMoveObject;

namespace Game {

// Puts the heroes of a deck on the battlefield at the start of a battle: each hero with a template goes
// to its formation place, is made ready to fight and gets its character.
class BattleHeroPlacement {
public:
    // Told of each slot in order once it is done: the hero placed there, or null for a slot left empty.
    using SlotVisitor = std::function<void(int slot, GPMoveObject* hero)>;

    // The heroes start `walkIn` behind their places and walk in to as far ahead of them.
    static void PlaceDeckHeroes(GCLocalUser* user, GCDeck* deck, int formationKind, float walkIn,
                                const SlotVisitor& onSlot = {});
};

} // namespace Game
