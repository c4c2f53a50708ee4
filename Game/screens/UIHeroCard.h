#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>

class GCHero;
class GPMDBHeroTemplateS;

namespace Game {

class UINode;

// One hero of the pool, held by uid: each refresh reads the hero and its template anew and sets the
// children's visibility and texts (picture, job, grade, enchant, level, level cap, real-enchant mark,
// leader mark and titles). Layout type name "Hero Card".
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
    // Hides "card_select" once another hero is dragged; runs the long-press selection when switched on.
    void Update(double dt, double time) override;
    // Only the plain card asks for its content; derived cards are filled by their lists.
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    // The card never claims a touch; with the long-press switch on it tracks the press.
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;
    void OnCopied() override;

    // Stores the uid and refreshes from the pool.
    virtual void SetHeroUID(int64_t uid);
    // The pool's hero of the stored uid; null when absent.
    virtual GCHero* GetHero();
    // Fills every child from the given hero, else from the stored uid's hero.
    virtual void Refresh(GCHero* hero);
    // No hero, no selection mark, long-press state and switch cleared.
    virtual void ClearCard();
    // The leader mark and title lines 2 and 3.
    virtual void FillLeaderAndTitles(GCHero* hero, const GPMDBHeroTemplateS* heroTemplate);

    void ShowTitle1(const GPMDBHeroTemplateS* heroTemplate);
    void ShowPortraitIcon(GCHero* hero, const GPMDBHeroTemplateS* heroTemplate);
    void ShowLevelGradeEnchant(GCHero* hero);
    // Follows the stored uid's hero, whatever hero the refresh was given.
    void ShowLimitLevel();

    // The "card_select" child, looked up when not kept yet.
    UINode* GetCardSelectNode();

    uint64_t heroUID = 0;
    // The long-press selection, which nothing in the game switches on.
    uint8_t pressActive = 0;
    int32_t pressMoveBudget = 0;
    uint8_t longPressEnabled = 0;
    uint32_t pressTime = 0;
    Engine::PointerTo<UINode> cardSelectNode;
};

} // namespace Game
