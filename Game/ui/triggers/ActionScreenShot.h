#pragma once

namespace Game::Action {

// The kinds of screenshot: the gacha boast shot, or a plain picture.
enum eScreenShotType : int { kScreenShotGachaBoast = 0 };

// Hides the shot-hidden nodes and shows the shot-shown ones, writes the boast text (gacha boast) and asks
// the shell for a picture; the shell's answer restores the screen (and, for the boast, opens the share
// popup). Refused while a picture is pending.
void DoScreenShot(int type);
// The share popup of the messenger the player logged in with (none for a guest); its share button is
// hidden while the boast may not be shared.
void OpenBoastSharePopup();

} // namespace Game::Action
