#include "Game/screens/TowerBoast.h"

namespace Game {

// The boast layout comes with the tower screens; until then the pending boast is only used up.
void TowerBoast::ShowPopup() {
    m_pending = 0;
}

} // namespace Game
