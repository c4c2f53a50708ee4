/*
 * Fills a hero card's two title lines and its portrait from the hero's template, and resets the
 * card's state. Refresh finds the hero and template once and hands them to three fillers, each of
 * which looks up its own node under the card's owner and leaves quietly when the layout lacks it.
 */
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIIcon.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

// A card without an owner and an owner without the named child both give an empty pointer, so
// callers need just one test.
Engine::PointerTo<UINode> HeroCardLeastChild(const UIView& card, const char* name) {
    UINode* owner = card.GetOwner().Get();
    return owner != nullptr ? owner->FindNode(name, true) : Engine::PointerTo<UINode>();
}

} // namespace

void UIHeroCard::Refresh(GCHero* hero) {
    // A null hero means the card's own hero, as found by GetHero, which may be null too.
    GCHero* shown = hero != nullptr ? hero : GetHero();
    const GPMDBHeroTemplateS* heroTemplate =
        shown != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(shown->GetTemplateID()) : nullptr;
    ShowTitle1(heroTemplate);
    FillLeaderAndTitles(shown, heroTemplate);
    ShowPortraitIcon(shown, heroTemplate);
}

// Ends a press in progress and forgets the cached mark node, so the next use looks it up again.
// longPressEnabled is left as it was.
void UIHeroCard::ClearCard() {
    heroUID = 0;
    pressActive = 0;
    pressMoveBudget = 0;
    pressTime = 0;
    cardSelectNode = Engine::PointerTo<UINode>();
}

void UIHeroCard::FillLeaderAndTitles(GCHero* /*hero*/, const GPMDBHeroTemplateS* heroTemplate) {
    const Engine::PointerTo<UINode> title = HeroCardLeastChild(*this, "txt_title2");
    if (!title) {
        return;
    }
    // The flag is written both ways, so a title hidden for lack of a template comes back when the
    // card later gets one.
    title->SetFlag(UINode::kFlagHidden, heroTemplate == nullptr);
    if (heroTemplate != nullptr) {
        title->SetText(GameManager::GetInstance().GetHeroGradeName(heroTemplate, true));
    }
}

void UIHeroCard::ShowTitle1(const GPMDBHeroTemplateS* heroTemplate) {
    const Engine::PointerTo<UINode> title = HeroCardLeastChild(*this, "txt_title1");
    if (!title) {
        return;
    }
    title->SetFlag(UINode::kFlagHidden, heroTemplate == nullptr);
    if (heroTemplate != nullptr) {
        title->SetText(GameManager::GetInstance().GetHeroGradeNickName(heroTemplate, true));
    }
}

void UIHeroCard::ShowPortraitIcon(GCHero* hero, const GPMDBHeroTemplateS* heroTemplate) {
    const Engine::PointerTo<UINode> image = HeroCardLeastChild(*this, "card_hero_img");
    // Gives null when the node's view is some other type, and the portrait is then left alone.
    auto* icon = image ? dynamic_cast<UIIcon*>(image->GetView().Get()) : nullptr;
    if (icon == nullptr) {
        return;
    }
    if (hero != nullptr) {
        icon->SetCostumeHeroIcon(hero, false);
    } else {
        // When Refresh is the caller, no hero also means no template, so SetHeroIcon gets null
        // here.
        icon->SetHeroIcon(heroTemplate, false);
    }
}

} // namespace Game
