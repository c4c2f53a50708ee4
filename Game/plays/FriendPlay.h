#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 2: a friend's village visit. The friend's heroes stand in it and react to touches like the
// village's; "Go to village." leads home.
class FriendPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 2;
    static constexpr uint32_t kScene = 20009;

    FriendPlay() : BaseGamePlay(kType) {}

    void AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) override;
    const char* GetTypeName() const override { return "FriendPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void OnPlayModuleLoaded() override;
    // Only the friend state is reset; the base's unload work is not done.
    void Unload() override;
    void OnMouseInput(const GameMouseInput& input) override;
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& command,
                         const std::basic_string<unsigned int>& text) override;

    // The sprite scene of the background for the local hour.
    static uint32_t BackgroundByHour(int hour);
};

} // namespace Game
