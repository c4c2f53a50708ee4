#pragma once

#include <string>

namespace Game::Action {

// Plays the effect at `path` (in the resource folder) once; the effect stays loaded, kept by path, until
// StopSound. A missing or unplayable file plays nothing.
void PlaySound(const std::string& path);
// Unloads the effect of that path; a path never played changes nothing.
void StopSound(const std::string& path);
// Whether the path was played and not stopped by path since.
bool IsSoundLoaded(const std::string& path);
// Unloads every effect; the paths stay remembered.
void StopAllSounds();
// Tests only: forgets every effect path, without touching the audio engine.
void ResetSoundState();
// The music channel: the MP3 at `path` (in the resource folder), once or looping; a missing file plays
// nothing and leaves the channel silent.
// The same path with the same loop flag keeps playing.
void PlayBGM(const std::string& path, bool loop);
void StopBGM();
// The path of the music PlayBGM started last; empty after StopBGM.
const std::string& GetBGMPath();
// Tests only: the music record back to none, without touching the audio engine.
void ResetMusicState();

} // namespace Game::Action
