#pragma once

#include <string>

namespace Game {

// One positioned, coloured diagnostics text; the overlay owns it once queued and deletes it after drawing
// or dropping it.
struct _TDEBUG_TEXT {
    // Left and top in the 1024 x 1024 canvas (origin top left, y down) stretched over the viewport.
    int x = 0;
    int y = 0;
    // One byte per character.
    std::string text;
    float colour[4] = {1, 1, 1, 1};
};

// The diagnostics overlay over the UI. The scene's UI pass calls both draws once per frame after the UI
// nodes; each empties its list once drawn, so producers queue again every frame. The first frame with
// something to draw only loads the font ("boot2/font/default.ttf").
void DrawDebugTexts();
void DrawDebugLines();

// Producers. A queued text is owned by the overlay; texts are drawn only while the overlay is enabled and
// are otherwise deleted unseen at the next draw. Lines (UTF-8) are drawn whatever the flag.
void QueueDebugText(_TDEBUG_TEXT* text);
void QueueDebugLine(const std::string& line);
void SetDebugTextsEnabled(bool enabled);
bool IsDebugTextsEnabled();
// Texts waiting to be drawn (queued or taken for a frame the font could not draw) and lines waiting.
int CountDebugTexts();
int CountDebugLines();
// Tests only: every record deleted, the font dropped (while its GL context is current), disabled.
void ResetDebugOverlay();

} // namespace Game
