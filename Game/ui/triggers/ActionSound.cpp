/*
 * Plays sound effects and one music channel through the shared audio engine, and remembers by path
 * what was asked for. Effects are loaded at their first play and their ids kept in one map, which
 * the play, stop and query calls share. Music has a single record of path and loop flag, which
 * decides whether a request restarts the channel.
 */
#include "Game/ui/triggers/ActionSound.h"

#include "engine/core/FileUtility.h"
#include "engine/resources/ResourcePath.h"
#include "platform/audio/AudioEngine.h"

#include <cstdint>
#include <map>

namespace Game::Action {

namespace {

// Maps each path as the caller wrote it to the engine's effect id. An id of 0 never gets in,
// because a failed load returns before the insert.
std::map<std::string, uint32_t>& LoadedEffects() {
    static std::map<std::string, uint32_t> effects;
    return effects;
}

} // namespace

void PlaySound(const std::string& path) {
    Platform::AudioEngine& audio = Platform::AudioEngine::GetInstance();
    std::map<std::string, uint32_t>& effects = LoadedEffects();
    auto found = effects.find(path);
    // An audio engine that was shut down has forgotten its effects: load again.
    if (found != effects.end() && !audio.HasEffect(found->second)) {
        effects.erase(found);
        found = effects.end();
    }
    if (found == effects.end()) {
        const ResourcePath file(path);
        if (!Engine::IsFileExist(file.c_str())) {
            return;
        }
        const uint32_t effect = audio.LoadEffect(file.c_str());
        // Id 0 means the load failed. Nothing is remembered, so the next play of this path tries
        // again.
        if (effect == 0) {
            return;
        }
        found = effects.emplace(path, effect).first;
    }
    audio.PlayEffect(found->second);
}

void StopSound(const std::string& path) {
    std::map<std::string, uint32_t>& effects = LoadedEffects();
    const auto found = effects.find(path);
    if (found == effects.end()) {
        return;
    }
    Platform::AudioEngine::GetInstance().UnloadEffect(found->second);
    effects.erase(found);
}

// Answers from the map alone, so a path stays true after StopAllSounds.
bool IsSoundLoaded(const std::string& path) {
    return LoadedEffects().count(path) != 0;
}

void StopAllSounds() {
    // The paths stay remembered: a later StopAllSounds unloads them again, a later play loads them again.
    for (const auto& entry : LoadedEffects()) {
        Platform::AudioEngine::GetInstance().UnloadEffect(entry.second);
    }
}

void ResetSoundState() {
    LoadedEffects().clear();
}

namespace {

struct CurrentMusic {
    std::string path;
    bool loop = false;
};

CurrentMusic& PlayingMusic() {
    static CurrentMusic music;
    return music;
}

} // namespace

void PlayBGM(const std::string& path, bool loop) {
    CurrentMusic& music = PlayingMusic();
    // A path of one character never counts as playing.
    if (music.path.size() >= 2 && music.path == path && music.loop == loop) {
        return;
    }
    Platform::AudioEngine& audio = Platform::AudioEngine::GetInstance();
    audio.StopMusic();
    // The record is written before the file check, so a missing file's path is also what
    // GetBGMPath returns, and repeating that request returns early.
    music.path = path;
    music.loop = loop;
    const ResourcePath file(path);
    if (Engine::IsFileExist(file.c_str())) {
        audio.PlayMusic(file.c_str(), loop);
    }
}

const std::string& GetBGMPath() {
    return PlayingMusic().path;
}

void ResetMusicState() {
    PlayingMusic() = CurrentMusic();
}

void StopBGM() {
    // With the path empty, the next PlayBGM of the same music starts it again. The loop flag may
    // stay, since an empty path fails the length test first.
    PlayingMusic().path.clear();
    Platform::AudioEngine::GetInstance().StopMusic();
}

} // namespace Game::Action
