#pragma once

namespace Game {

class UIHeroPortraitView;
struct GameMouseInput;

// What the two info portraits (plain and costume) add to their card portrait: the role read from the node
// name, the info pose, the victory animation played 0.3 s after each load and the input (drag turning on a
// detail portrait, a hero tap on a hero-slot portrait). Each info portrait holds one and calls it from its
// own overrides.
class HeroInfoPortraitBody {
public:
    static constexpr int kDefaultVictoryAnimation = 109;
    static constexpr float kVictoryDelay = 0.3f;
    static constexpr int kPlainAnimation = 9;
    static constexpr int kVictorySlotCount = 8;
    static constexpr float kEventFramesPerSecond = 30.0f;
    static constexpr int kSkillPopupLevel = 30;

    // Sets the role flags from the node name; `detailName` names the detail portrait.
    void ReadRole(const UIHeroPortraitView& view, const char* detailName);
    // After the card portrait's load: the info pose, then (detail portraits) the plain loop and the queued
    // victory. The costume portrait's victory first stops the sounds its callback played.
    void LoadCharacter(UIHeroPortraitView& view, bool stopSoundsFirst);
    // `result` is the scene view's answer.
    bool OnMouseInput(UIHeroPortraitView& view, const GameMouseInput& input, bool result);

    bool isDragging = false;
    float yaw = 0;
    bool isHeroSlot = false;
    bool isHeroDetail = false;
    int victoryAnimationNumber = kDefaultVictoryAnimation;

private:
    bool OnHeroTap(UIHeroPortraitView& view, const GameMouseInput& input);
};

} // namespace Game
