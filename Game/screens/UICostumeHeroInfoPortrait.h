#pragma once

#include "Game/screens/HeroInfoPortraitBody.h"
#include "Game/screens/UICostumeHeroCardPortrait.h"

class GCHero;

namespace Game {

class UINode;

// The info portrait of the costume screens: the chosen hero in the chosen costume, turning under the finger
// and playing its victory after each load. "costume_hero_detail" is its detail node. Layout type name
// "Costume Hero Info Portrait".
class UICostumeHeroInfoPortrait : public UICostumeHeroCardPortrait {
public:
    static constexpr const char* kLayoutTypeName = "Costume Hero Info Portrait";
    static constexpr const char* kDetailNodeName = "costume_hero_detail";

    UICostumeHeroInfoPortrait() = default;
    UICostumeHeroInfoPortrait(const UICostumeHeroInfoPortrait&) = default;
    UICostumeHeroInfoPortrait& operator=(const UICostumeHeroInfoPortrait&) = default;
    ~UICostumeHeroInfoPortrait() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    void LoadCharacter() override;

    // Shows the hero (the costume shop's hero when null) in the costume, in the detail portrait beside this
    // view's node.
    void ShowHero(const GCHero* hero, int costumeId);
    // Loads the hero into the "costume_hero_detail" portrait under `parent`; nothing without a parent, a
    // template of the id, the node or a costume info portrait on it.
    static void ShowHeroInDetailNode(const Engine::PointerTo<UINode>& parent, int heroTemplateId,
                                     int costumeId);

    const HeroInfoPortraitBody& GetInfo() const { return m_info; }

private:
    HeroInfoPortraitBody m_info;
};

} // namespace Game
