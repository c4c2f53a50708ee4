#include "Game/screens/UIViewGacha.h"

namespace Game {

// The card presentation comes with the gacha screens.
void UIViewGacha::SetupCards() {}

} // namespace Game
