// The attendance grid and the skill tree are filled by their own screens' code; until then these lists
// build no rows.
#include "Game/screens/UIGuildScrollView.h"

namespace Game {

void UIGuildScrollView::FillAttendance() {}

void UIGuildScrollView::FillGuildSkillTree() {}

} // namespace Game
