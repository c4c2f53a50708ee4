#include "Game/screens/UICostumeScrollView.h"

namespace Game {

// The costume cards come with the costume screens.
void UICostumeScrollView::BuildCards() {}

} // namespace Game
