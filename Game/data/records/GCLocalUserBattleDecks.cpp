#include "Game/data/records/GCLocalUser.h"

// The wave spawn arms the decks through the snapshot: the ally side also marks it taken.
uint32_t GCLocalUser::SetDeckForBattle(const GPDeck* deck) {
    return TakeAllySnapshot(deck);
}

uint32_t GCLocalUser::SetEnemyDeckForBattle(const GPDeck* deck) {
    return TakeEnemySnapshot(deck);
}
