#pragma once

#include "engine/ui/UINode.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>

class GCHero;
class GPMDBHeroTemplateS;
class GPPacketDataDeckHero;

namespace Game {

// The visited friend's heroes, three cards a row. The layout load leaves it empty: the friend logic fills
// it when the hero views arrive, and every card's "btn_card" shows its hero in "friend_hero_info".
class UIHeroCardVerticalScrollViewFriend : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Vertical ScrollView Friend";
    static constexpr int kColumns = 3;
    static constexpr int kTapBudget = 20;
    static constexpr float kScrollBarShowTime = 0.6f;
    static constexpr float kScrollBarFadeTime = 0.3f;
    static constexpr float kMinThumbHeight = 0.4f;

    UIHeroCardVerticalScrollViewFriend();
    UIHeroCardVerticalScrollViewFriend(const UIHeroCardVerticalScrollViewFriend&) = default;
    UIHeroCardVerticalScrollViewFriend& operator=(const UIHeroCardVerticalScrollViewFriend&) = default;
    ~UIHeroCardVerticalScrollViewFriend() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    // Content requests never refill this list: only the friend logic does.
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;

    // Finds the scroll bar and its thumb and hides the bar; the rows stay as they are.
    void InitScrollBar();
    // Rebuilds every row from the friend state's hero views and shows the first one in the panel.
    void FillFriendHeroes();
    // A temporary hero record made from a hero view with the game's stat rules (values of items only).
    static void BuildFriendHero(const GPPacketDataDeckHero& view, const GPMDBHeroTemplateS* heroTemplate,
                                GCHero& hero);
    // Fills one card's descendants from the view and its rebuilt record.
    static void FillFriendHeroCard(const Engine::PointerTo<UINode>& card, const GPPacketDataDeckHero& view,
                                   GCHero& hero, const GPMDBHeroTemplateS* heroTemplate);

    const Engine::PointerTo<UINode>& GetScrollBar() const { return scrollBar; }
    const Engine::PointerTo<UINode>& GetThumb() const { return thumb; }
    const UIRect& GetTrack() const { return track; }
    bool IsTapArmed() const { return tapArmed != 0; }

    int32_t columns = kColumns;
    uint8_t tapArmed = 0;
    int32_t tapBudget = 0;
    Engine::PointerTo<UINode> scrollBar;
    Engine::PointerTo<UINode> thumb;
    float fadeTimer = 0.0f;
    uint8_t fading = 0;
    UIRect track{0, 0, 0, 0};

private:
    // Scrolls to the top and sizes the thumb by the row count.
    void ScrollToTopAndSizeThumb();
};

} // namespace Game
