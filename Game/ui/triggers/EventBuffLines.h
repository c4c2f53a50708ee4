#pragma once

// The event-buff popup's texts, composed as UTF-8 from the UI text table.

#include <string>

#include "Game/manager/EventProbability.h"

namespace Game::EventBuffLines {

// Begin and end as month, day, hour and two-digit minute with their unit texts, joined by " ~ ".
std::string Period(const stEventProbability& event);
// The stage part of a drop event's line; empty when no stage lies in 1000..3999.
std::string StageHead(const stEventProbability& event);
// The event's line; false for a kind that shows no line.
bool Line(const stEventProbability& event, std::string& out);

} // namespace Game::EventBuffLines
