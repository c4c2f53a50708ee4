#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 5: the encyclopedia's relationships scene, whose camera the user drags; its way back leads to
// the encyclopedia.
class RelationshipsPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 5;
    static constexpr uint32_t kScene = 20013;
    static constexpr float kDragPerPixel = 0.01f;

    RelationshipsPlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "RelationshipsPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    // Nothing: not even the base's work.
    void OnPlayModuleLoaded() override {}
    void OnMouseInput(const GameMouseInput& input) override;
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& command,
                         const std::basic_string<unsigned int>& text) override;
};

} // namespace Game
