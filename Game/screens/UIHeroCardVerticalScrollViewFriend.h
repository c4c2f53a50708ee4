#pragma once

#include "engine/ui/UINode.h"
#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>

class GCHero;
class GPMDBHeroTemplateS;
class GPPacketDataDeckHero;

namespace Game {

// The visited friend's heroes, three cards a row. The layout load leaves it empty: the friend logic fills
// it when the hero views arrive, and every card's "btn_card" shows its hero in "friend_hero_info".
class UIHeroCardVerticalScrollViewFriend : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Vertical ScrollView Friend";
    static constexpr int kColumns = 3;

    UIHeroCardVerticalScrollViewFriend();
    UIHeroCardVerticalScrollViewFriend(const UIHeroCardVerticalScrollViewFriend&) = default;
    UIHeroCardVerticalScrollViewFriend& operator=(const UIHeroCardVerticalScrollViewFriend&) = default;
    ~UIHeroCardVerticalScrollViewFriend() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    // Content requests never refill this list: only the friend logic does.
    void UpdateContent() override {}

    // Rebuilds every row from the friend state's hero views and shows the first one in the panel.
    void FillFriendHeroes();
    // A temporary hero record made from a hero view with the game's stat rules (values of items only).
    static void BuildFriendHero(const GPPacketDataDeckHero& view, const GPMDBHeroTemplateS* heroTemplate,
                                GCHero& hero);
    // Fills one card's descendants from the view and its rebuilt record.
    static void FillFriendHeroCard(const Engine::PointerTo<UINode>& card, const GPPacketDataDeckHero& view,
                                   GCHero& hero, const GPMDBHeroTemplateS* heroTemplate);

    const Engine::PointerTo<UINode>& GetScrollBar() const { return scrollBarNode; }
    const Engine::PointerTo<UINode>& GetThumb() const { return scrollThumbNode; }
    const UIRect& GetTrack() const { return scrollThumbRect; }
    bool IsTapArmed() const { return tapArmed; }

protected:
    const char* GetScrollBarName() const override { return "scrollbar_hero"; }
    int GetClassColumns() const override { return kColumns; }
    const char* GetCellName(int column) const override;
    // A card from hero view `entry`; its "btn_card" shows that hero, and the first is shown at once.
    void FillCell(const Engine::PointerTo<UINode>& cell, int entry) override;
    // The rows come from the friend logic, not from the load.
    bool RefreshesOnLoad() const override { return false; }
};

} // namespace Game
