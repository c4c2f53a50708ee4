#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 6: the hero book's scene; loading it opens the encyclopedia screen.
class EncyclopediaPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 6;
    static constexpr uint32_t kScene = 20006;

    EncyclopediaPlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "EncyclopediaPlay"; }
    void Load(int width, int height) override;
    // Only the village music keeps or starts playing.
    void OnPlayModuleLoaded() override;
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& command,
                         const std::basic_string<unsigned int>& text) override;
};

} // namespace Game
