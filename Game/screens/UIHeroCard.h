#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>

class GCHero;
class GPMDBHeroTemplateS;

namespace Game {

// A hero's card: it stands for one hero of the pool by uid. Layout type name "Hero Card".
class UIHeroCard : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card";

    UIHeroCard() = default;
    UIHeroCard(const UIHeroCard&) = default;
    UIHeroCard& operator=(const UIHeroCard&) = default;
    ~UIHeroCard() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    // A plain card asks for its content; derived cards fill themselves.
    void OnUINodeLoaded() override;
    void UpdateContent() override;

    // Stores the uid (0: no hero).
    virtual void SetHeroUID(uint64_t uid);
    // The pool's hero of the uid; null for 0 or a hero no longer held.
    virtual GCHero* GetHero();

    uint64_t heroUID = 0;

    // Long press: with `longPressEnabled`, a press held 501 ms selects the card (its "card_select" mark
    // and the game manager's `selectedCardUID`); a touch-down or lift clears the selection, moving the
    // finger more than 20 units cancels the press.
    void Update(double dt, double time) override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;
    // A copy looks its own "card_select" up again.
    void OnCopied() override;
    // The "card_select" child, looked up once.
    UINode* GetCardSelectNode();
    uint8_t pressActive = 0;
    int32_t pressMoveBudget = 0;
    uint8_t longPressEnabled = 0;
    uint32_t pressTime = 0;
    Engine::PointerTo<UINode> cardSelectNode;

    // Card filling that derived cards replace: redraw (null: the pooled hero of the uid), clearing, titles,
    // the grade-nick title ("txt_title1") and the portrait icon ("card_hero_img").
    virtual void Refresh(GCHero* hero);
    virtual void ClearCard();
    virtual void FillLeaderAndTitles(GCHero* hero, const GPMDBHeroTemplateS* heroTemplate);
    void ShowTitle1(const GPMDBHeroTemplateS* heroTemplate);
    void ShowPortraitIcon(GCHero* hero, const GPMDBHeroTemplateS* heroTemplate);
};

} // namespace Game
