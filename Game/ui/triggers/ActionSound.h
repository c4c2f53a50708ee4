#pragma once

#include <string>

namespace Game::Action {

// Plays the effect at `path` (in the resource folder) once; the effect stays loaded, kept by path, until
// StopSound. A missing or unplayable file plays nothing.
void PlaySound(const std::string& path);
// Unloads the effect of that path; a path never played changes nothing.
void StopSound(const std::string& path);
bool IsSoundLoaded(const std::string& path);
// Unloads every effect (shutdown).
void StopAllSounds();
// The music channel: the MP3 at `path` (in the resource folder), once or looping; a missing file plays
// nothing and leaves the channel silent.
// The same path with the same loop flag keeps playing.
void PlayBGM(const std::string& path, bool loop);
void StopBGM();
// The path of the music PlayBGM started last; empty after StopBGM.
const std::string& GetBGMPath();

} // namespace Game::Action
