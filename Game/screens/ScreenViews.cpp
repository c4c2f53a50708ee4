/*
 * Fills the view factory's table from layout type names to the functions that make views of the
 * matching classes. It is one straight run of registrations with no conditions and no state of its
 * own; the entries live in ViewFactory. The headers are needed in full, because both the type name
 * and the template instance are taken from the class itself. The classes come from the screens,
 * social and shop folders and are gathered here so that one call covers them.
 */
#include "Game/screens/ScreenViews.h"

#include "Game/screens/UIArenaScrollView.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/screens/UIFriendBoastScrollView.h"
#include "Game/social/UIChattingListScrollView.h"
#include "Game/social/UIFriendScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/screens/UIGuildMarkVerticalScrollView.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardCostume.h"
#include "Game/screens/UIHeroCardSameCostume.h"
#include "Game/screens/UIHeroEncyclopediaScrollView.h"
#include "Game/screens/UIHeroCardCostumeVerticalScrollView.h"
#include "Game/screens/UIHeroCardSameCostumeScrollView.h"
#include "Game/screens/UIItemEncyclopediaScrollView.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UICostumeHeroInfoPortrait.h"
#include "Game/screens/UIHeroEnchantPortrait.h"
#include "Game/screens/UIHeroInfoPortrait.h"
#include "Game/screens/UIQuestScrollView.h"
#include "Game/screens/UIPostScrollView.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardSelectVerticalScrollView.h"
#include "Game/screens/UIHeroDeckIcon.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/screens/UIRaidListScrollView.h"
#include "Game/screens/UIRaidFriendScrollView.h"
#include "Game/screens/UIRaidShopScrollView.h"
#include "Game/screens/UISPQuestScrollView.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/screens/UIStageResultView.h"
#include "Game/screens/UIVipSkipResultView.h"
#include "Game/screens/UISiegeScrollView.h"
#include "Game/screens/UINoticeScrollView.h"
#include "Game/screens/UIResourcePatchImageView.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/screens/UIWorldMapStageButton.h"
#include "Game/screens/UIZoneSelectScrollView.h"
#include "Game/shop/UICostumeCard.h"
#include "Game/shop/UICostumeShop.h"
#include "Game/shop/UIRubyConsumeEventScrollView.h"
#include "engine/ui/ViewFactory.h"

namespace Game {

// Only the address of a TransformTo instance is passed, so no view is created while this runs. The
// calls are static and need no factory object from the caller. A class occurs once in the list,
// and its position carries no meaning: related classes are often far apart, so search for the name
// before adding an entry.
void RegisterScreenViews() {
    // The pattern for the whole list: both arguments must name the same class. Pairing one class's
    // type name with another's TransformTo would give layouts a view of the wrong class, and code
    // that finds views by dynamic_cast, as the helpers in QuestRowFill and ResultPanels do, would
    // then get null and skip its work.
    ViewFactory::RegisterClass(UIHeroCardVerticalScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardVerticalScrollView>);
    ViewFactory::RegisterClass(UIShopScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIShopScrollView>);
    // UIChattingBox and UIChattingBox_Live are separate classes with separate type names, so
    // neither entry stands in for the other. UIChattingListScrollView follows much further down.
    ViewFactory::RegisterClass(UIChattingBox::kLayoutTypeName, &ViewFactory::TransformTo<UIChattingBox>);
    ViewFactory::RegisterClass(UIChattingBox_Live::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIChattingBox_Live>);
    // Not to be confused with UIEnchantItemScrollView below, which is another class under its own
    // type name.
    ViewFactory::RegisterClass(UIHeroCardEnchantVerticalScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardEnchantVerticalScrollView>);
    ViewFactory::RegisterClass(UIArenaScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIArenaScrollView>);
    // Two of the three raid lists; UIRaidFriendScrollView is registered near the end.
    ViewFactory::RegisterClass(UIRaidListScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIRaidListScrollView>);
    ViewFactory::RegisterClass(UIRaidShopScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIRaidShopScrollView>);
    ViewFactory::RegisterClass(UIViewGacha::kLayoutTypeName, &ViewFactory::TransformTo<UIViewGacha>);
    ViewFactory::RegisterClass(UIInventoryItemScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIInventoryItemScrollView>);
    ViewFactory::RegisterClass(UIEnchantItemScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIEnchantItemScrollView>);
    // UICostumeScrollView is neither UICostumeShop nor UIHeroCardCostumeVerticalScrollView; those
    // have their own entries below.
    ViewFactory::RegisterClass(UICostumeScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UICostumeScrollView>);
    // The general icon and the item and hero icons are registered one by one, since a template
    // instance is tied to a single class. UIHeroDeckIcon, further down, is a fourth.
    ViewFactory::RegisterClass(UIIcon::kLayoutTypeName, &ViewFactory::TransformTo<UIIcon>);
    ViewFactory::RegisterClass(UIItemIcon::kLayoutTypeName, &ViewFactory::TransformTo<UIItemIcon>);
    ViewFactory::RegisterClass(UIHeroIcon::kLayoutTypeName, &ViewFactory::TransformTo<UIHeroIcon>);
    // The card and its portrait variants follow the same rule: registering UIHeroCard does not
    // cover the classes whose names extend it.
    ViewFactory::RegisterClass(UIHeroCard::kLayoutTypeName, &ViewFactory::TransformTo<UIHeroCard>);
    ViewFactory::RegisterClass(UIHeroCardPortrait::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardPortrait>);
    ViewFactory::RegisterClass(UIHeroEnchantPortrait::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroEnchantPortrait>);
    // This portrait and the costume one after it share their behaviour through
    // HeroInfoPortraitBody, but they are still two view classes and need two entries.
    ViewFactory::RegisterClass(UIHeroInfoPortrait::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroInfoPortrait>);
    ViewFactory::RegisterClass(UICostumeHeroInfoPortrait::kLayoutTypeName,
                               &ViewFactory::TransformTo<UICostumeHeroInfoPortrait>);
    // The event quest list is a different class, UISPQuestScrollView, registered near the end.
    ViewFactory::RegisterClass(UIQuestScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIQuestScrollView>);
    ViewFactory::RegisterClass(UIPostScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIPostScrollView>);
    ViewFactory::RegisterClass(UIZoneSelectScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIZoneSelectScrollView>);
    ViewFactory::RegisterClass(UIWorldMapStageButton::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIWorldMapStageButton>);
    ViewFactory::RegisterClass(UIOndriProfileIcon::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIOndriProfileIcon>);
    ViewFactory::RegisterClass(UILimitlessTowerScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UILimitlessTowerScrollView>);
    // The guild list and the guild mark list differ by one word in their names; keep both
    // arguments of a call on the same one.
    ViewFactory::RegisterClass(UIGuildScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIGuildScrollView>);
    ViewFactory::RegisterClass(UIGuildMarkVerticalScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIGuildMarkVerticalScrollView>);
    // This entry is for the costume card itself. The list UIHeroCardCostumeVerticalScrollView has
    // its own entry below.
    ViewFactory::RegisterClass(UIHeroCardCostume::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardCostume>);
    ViewFactory::RegisterClass(UIFriendBoastScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIFriendBoastScrollView>);
    // Differs from the first entry of this function only by the suffix Friend, so check both
    // arguments when editing either.
    ViewFactory::RegisterClass(UIHeroCardVerticalScrollViewFriend::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardVerticalScrollViewFriend>);
    // The item encyclopedia; its hero counterpart is registered further down, after the spending
    // event list.
    ViewFactory::RegisterClass(UIItemEncyclopediaScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIItemEncyclopediaScrollView>);
    // The card only; UIHeroCardSameCostumeScrollView is registered separately below.
    ViewFactory::RegisterClass(UIHeroCardSameCostume::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardSameCostume>);
    // The costume shop and the cards of its costume strip.
    ViewFactory::RegisterClass(UICostumeCard::kLayoutTypeName, &ViewFactory::TransformTo<UICostumeCard>);
    ViewFactory::RegisterClass(UICostumeShop::kLayoutTypeName, &ViewFactory::TransformTo<UICostumeShop>);
    // Another of the hero card lists, again with a type name of its own beside those of the plain,
    // enchant, friend and costume lists.
    ViewFactory::RegisterClass(UIHeroCardSelectVerticalScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardSelectVerticalScrollView>);
    ViewFactory::RegisterClass(UIHeroDeckIcon::kLayoutTypeName, &ViewFactory::TransformTo<UIHeroDeckIcon>);
    ViewFactory::RegisterClass(UINormalSelectDeck::kLayoutTypeName,
                               &ViewFactory::TransformTo<UINormalSelectDeck>);
    // This class and the chat list after it are declared in the social folder, not with the other
    // screens.
    ViewFactory::RegisterClass(UIFriendScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIFriendScrollView>);
    ViewFactory::RegisterClass(UIChattingListScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIChattingListScrollView>);
    // The spending event list.
    ViewFactory::RegisterClass(UIRubyConsumeEventScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIRubyConsumeEventScrollView>);
    // From here to the costume list come the counterparts of classes registered above: the hero
    // encyclopedia, then the two lists whose cards have entries of their own.
    ViewFactory::RegisterClass(UIHeroEncyclopediaScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroEncyclopediaScrollView>);
    ViewFactory::RegisterClass(UIHeroCardSameCostumeScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardSameCostumeScrollView>);
    ViewFactory::RegisterClass(UIHeroCardCostumeVerticalScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIHeroCardCostumeVerticalScrollView>);
    // The result screens of a won battle and of a VIP skip.
    ViewFactory::RegisterClass(UIStageResultView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIStageResultView>);
    ViewFactory::RegisterClass(UIVipSkipResultView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIVipSkipResultView>);
    // The event quest list and the raid participant list.
    ViewFactory::RegisterClass(UISPQuestScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UISPQuestScrollView>);
    ViewFactory::RegisterClass(UIRaidFriendScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIRaidFriendScrollView>);
    // The siege lists, the notice list and the patch screen's background.
    ViewFactory::RegisterClass(UISiegeScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UISiegeScrollView>);
    ViewFactory::RegisterClass(UINoticeScrollView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UINoticeScrollView>);
    // The last entry. A new screen class needs its header included above and one more call in this
    // function, which has to run before a layout naming that class is read.
    ViewFactory::RegisterClass(UIResourcePatchImageView::kLayoutTypeName,
                               &ViewFactory::TransformTo<UIResourcePatchImageView>);
}

} // namespace Game
