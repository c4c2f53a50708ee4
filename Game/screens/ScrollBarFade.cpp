/*
 * Runs a list's scroll bar through showing, fading and hiding, using a timer and a mark that the
 * caller keeps between frames.
 */
#include "Game/screens/ScrollBarFade.h"

#include "engine/ui/UINode.h"

namespace Game {
namespace ScrollBarFade {

void Show(UINode* bar, float& timer, bool& fading) {
    timer = kShowTime;
    fading = false;
    if (bar != nullptr) {
        bar->CancelFade();
        bar->SetFlag(UINode::kFlagHidden, false);
    }
}

void Hide(UINode* bar, float& timer) {
    timer = 0.0f;
    if (bar != nullptr) {
        bar->SetFlag(UINode::kFlagHidden, true);
    }
}

void Step(UINode* bar, float& timer, bool& fading, double dt) {
    if (!(timer > 0.0f)) {
        return;
    }
    // FadeOut gets the time left, so with 0.25 s remaining the fade lasts 0.25 s and ends with the
    // timer.
    if (timer < kFadeTime && !fading) {
        if (bar != nullptr) {
            bar->FadeOut(timer);
        }
        fading = true;
    }
    timer = static_cast<float>(static_cast<double>(timer) - dt);
    if (!(timer > 0.0f)) {
        Hide(bar, timer);
    }
}

} // namespace ScrollBarFade
} // namespace Game
