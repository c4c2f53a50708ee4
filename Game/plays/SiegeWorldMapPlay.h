#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 4: the siege map with its seven castles. It refreshes the siege data when the village's return
// to the siege is pending, plays the siege music with one of three NPC greetings, passes touches straight to
// its scene and handles "Go to village.".
class SiegeWorldMapPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 4;
    static constexpr const char* kGreetings[3] = {"/snd/npc/npc_man/npc_siegewarfare_01.wav",
                                                  "/snd/npc/npc_man/npc_siegewarfare_02.wav",
                                                  "/snd/npc/npc_man/npc_siegewarfare_03.wav"};

    SiegeWorldMapPlay();
    ~SiegeWorldMapPlay() override;

    const char* GetTypeName() const override { return "SiegeWorldMapPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void OnPlayModuleLoaded() override;
    // Straight to the scene; no copy of the input is kept.
    void OnMouseInput(const GameMouseInput& input) override;
    // "Go to village." switches to the village (kept loaded) and posts local packet 3558; other commands are
    // left to the UI handler.
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& command,
                         const std::basic_string<unsigned int>& text) override;

    void Reset();
};

} // namespace Game
