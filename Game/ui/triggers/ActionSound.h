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

} // namespace Game::Action
