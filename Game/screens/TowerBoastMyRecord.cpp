#include "Game/screens/TowerBoast.h"

namespace Game {

// The boast list's own row is the friends-and-mail screens' to fill; until then the layout's row stays.
void TowerBoast::FillMyRecord(UIView* /*view*/) {}

} // namespace Game
