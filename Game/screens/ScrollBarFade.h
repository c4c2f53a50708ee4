#pragma once

namespace Game {

class UINode;

// The scroll bar of the game's vertical lists: shown by a scroll, kept up for kShowTime, faded over its
// last kFadeTime and then hidden. The list keeps the timer and the fading mark; these steps are shared.
namespace ScrollBarFade {

constexpr float kShowTime = 0.6f;
constexpr float kFadeTime = 0.3f;

// A scroll: the bar shows again (a running fade is cancelled) for the whole show time.
void Show(UINode* bar, float& timer, bool& fading);
// The bar goes at once and its timer stops.
void Hide(UINode* bar, float& timer);
// One frame of dt seconds: the fade starts once within its last part, the bar hides when the time is up.
void Step(UINode* bar, float& timer, bool& fading, double dt);

} // namespace ScrollBarFade

} // namespace Game
