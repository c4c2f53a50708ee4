#pragma once

#include "devworld/LayoutWriter.h"

#include <string>
#include <vector>

namespace TestSupport {

// The battle HUD's root "UI_Root": the five skill buttons with their cool-time parts, the three stage bars
// with knight and gauge, the sixteen area titles and the day titles (hidden), the stage number, times,
// gold, pause, chat and the tutorial's containers.
LayoutWriter::Node BattleHudLayout();

} // namespace TestSupport
