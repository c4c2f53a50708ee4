/*
 * Gives tests a play whose overrides append to public logs, so a test can drive the managers and
 * then compare what arrived. Most calls share one ordered list of strings, such as "load 800x600",
 * while frame updates and mouse inputs go to lists of their own, so their order relative to the
 * strings is not kept. The installer registers such a play with the play manager singleton and
 * hands back a raw pointer for reading the logs.
 */
#pragma once

#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TestPlays {

// A play that notes what the game manager and the play manager ask of it, in order.
class RecordingPlay : public Game::BaseGamePlay {
public:
    explicit RecordingPlay(Game::PlayType type = 1) : BaseGamePlay(type) {}

    void Load(int width, int height) override { calls.push_back("load " + Size(width, height)); }
    void OnPlayModuleLoaded() override { calls.push_back("loaded"); }
    void Unload() override { calls.push_back("unload"); }
    void Finalize() override { calls.push_back("finalize"); }
    void Update(double frameTime, double scaledTime, double realTime, double gameTime) override {
        updates.push_back({frameTime, scaledTime, realTime, gameTime});
    }
    void Render() override { calls.push_back("render"); }
    void OnMouseInput(const Game::GameMouseInput& input) override { inputs.push_back(input); }
    void OnResize(int width, int height) override { calls.push_back("resize " + Size(width, height)); }
    void OnGraphicsReloaded() override {
        calls.push_back("graphics reloaded");
        // Calling an empty std::function throws, so the hook is optional. It runs after the entry
        // is logged, so calls it triggers appear later in the list.
        if (onGraphicsReloaded) {
            onGraphicsReloaded();
        }
    }
    void UpdateCharacterUI() override {
        calls.push_back("refresh");
        if (onRefresh) {
            onRefresh();
        }
    }

    struct UpdateCall {
        double frameTime;
        double scaledTime;
        double realTime;
        double gameTime;
    };
    std::vector<std::string> calls;
    std::vector<UpdateCall> updates;
    std::vector<Game::GameMouseInput> inputs;
    std::function<void()> onRefresh;
    std::function<void()> onGraphicsReloaded;

private:
    static std::string Size(int width, int height) {
        return std::to_string(width) + "x" + std::to_string(height);
    }
};

// Installs a recording play of `type` and makes it current without initialising it.
inline RecordingPlay* InstallCurrentPlay(Game::PlayType type) {
    Engine::PointerTo<RecordingPlay> play;
    RecordingPlay* object = play.Create();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    plays.SetPlay(type, play);
    plays.ChangePlay(type, false, false, true);
    // Drops the strings that the switch itself logged, so a test compares from an empty list. The
    // update and input lists are left as they are.
    object->calls.clear();
    return object;
}

} // namespace TestPlays
