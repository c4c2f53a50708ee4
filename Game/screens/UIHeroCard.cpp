/*
 * Draws one hero's card by looking up named child nodes under the owner node and setting their
 * text, icon and hidden flag. Setting a uid leads to a refresh, which picks the hero, finds its
 * template and hands both to a chain of small fill steps. Each step looks its nodes up again and
 * copes with a missing hero or node, so layouts may leave parts out. The refresh and the title
 * step are virtual, and derived cards replace them while reusing the other steps. Content requests
 * go through the game manager and are made for the plain card type alone.
 */
#include "Game/screens/UIHeroCard.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <cstring>

namespace Game {

namespace {

// A leader's title wider than this (UI units) moves to the third line.
constexpr float kHeroCardTitleWidthLimit = 0.88f;
// Level caps past the base one and the digit their mark shows.
constexpr struct {
    // A hero whose cap is 34 gets the mark '2'. The base cap of 30 has no row, because the mark
    // stays hidden for it.
    int16_t cap;
    char digit;
} kHeroCardLimitDigits[] = {{32, '1'}, {34, '2'}, {36, '3'}, {38, '4'}, {40, '5'}};
constexpr int16_t kHeroCardBaseLevelCap = 30;

// Accepts a null node, so callers can pass a lookup result straight in without checking that the
// layout has that child.
void HeroCardShow(const Engine::PointerTo<UINode>& node, bool show) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !show);
    }
}

// The real-enchant flags are the hero's flag bits 4 and 5, the bits that also open the extra slots.
bool HeroCardFlag(const GCHero* hero, int bit) {
    // The call's return value and the value it writes are separate answers, and both must be true.
    // A null hero counts as not set.
    bool set = false;
    return hero != nullptr && hero->IsExtraSlotOpen(bit, &set) && set;
}

} // namespace

UIHeroCard::~UIHeroCard() {
    // A virtual call made in a destructor runs this class's own version, since the derived part is
    // already gone.
    ClearCard();
}

const char* UIHeroCard::GetTypeName() const {
    return "UIHeroCard";
}

Engine::WeakPointerTo<UIView> UIHeroCard::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCard>(this);
}

Engine::PointerTo<UIView> UIHeroCard::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    // The hook runs on the new view, not on this one, and is skipped when no copy was made.
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCard::CopyRaw() const {
    return Engine::PointerTo<UIHeroCard>(const_cast<UIHeroCard*>(this)).CopyRaw();
}

void UIHeroCard::OnCopied() {
    UIView::OnCopied();
}

void UIHeroCard::ClearCard() {
    heroUID = 0;
    cardSelectNode.Release();
    pressActive = 0;
    pressMoveBudget = 0;
    longPressEnabled = 0;
    pressTime = 0;
}

void UIHeroCard::Reset() {
    ClearCard();
    UIView::Reset();
}

void UIHeroCard::OnUINodeLoaded() {
    UIView::OnUINodeLoaded();
    // GetTypeName is virtual, so a derived card reports its own name here and makes no request. A
    // subclass that keeps this name would be treated as a plain card.
    if (std::strcmp(GetTypeName(), "UIHeroCard") == 0) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    }
}

void UIHeroCard::UpdateContent() {
    if (std::strcmp(GetTypeName(), "UIHeroCard") == 0) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
    }
}

void UIHeroCard::SetHeroUID(int64_t uid) {
    heroUID = static_cast<uint64_t>(uid);
    // Passing null makes the refresh use the hero of the uid just stored, so the uid has to be set
    // first.
    Refresh(nullptr);
}

GCHero* UIHeroCard::GetHero() {
    return GCHeroPool::GetInstance().Find(heroUID, true);
}

// The given hero wins over the stored one for every step but the level cap, which looks up the
// stored uid itself. An unknown hero gives a null template, and the steps then hide or blank their
// parts. Without an owner node nothing is drawn.
void UIHeroCard::Refresh(GCHero* given) {
    GCHero* stored = GetHero();
    GCHero* hero = given != nullptr ? given : stored;
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    GameManager::GetInstance().SetJobIcon(Engine::PointerTo<UINode>(owner), heroTemplate);
    // Kept in a member so that later code need not search for it; each refresh replaces it and
    // ClearCard releases it.
    cardSelectNode = owner->FindNode("card_select", true);
    ShowTitle1(heroTemplate);
    ShowPortraitIcon(hero, heroTemplate);
    FillLeaderAndTitles(hero, heroTemplate);
    ShowLevelGradeEnchant(hero);
    ShowLimitLevel();
}

void UIHeroCard::ShowTitle1(const GPMDBHeroTemplateS* heroTemplate) {
    UINode* owner = GetOwner().Get();
    Engine::PointerTo<UINode> title =
        owner != nullptr ? owner->FindNode("txt_title1", true) : Engine::PointerTo<UINode>();
    if (!title) {
        return;
    }
    // Without a template the line is hidden and its old text stays in the node, unseen.
    HeroCardShow(title, heroTemplate != nullptr);
    if (heroTemplate != nullptr) {
        title->SetText(GameManager::GetInstance().GetHeroGradeNickName(heroTemplate, true));
    }
}

void UIHeroCard::ShowPortraitIcon(GCHero* hero, const GPMDBHeroTemplateS* heroTemplate) {
    UINode* owner = GetOwner().Get();
    Engine::PointerTo<UINode> node =
        owner != nullptr ? owner->FindNode("card_hero_img", true) : Engine::PointerTo<UINode>();
    auto* icon = node ? dynamic_cast<UIIcon*>(node->GetView().Get()) : nullptr;
    if (icon == nullptr) {
        return;
    }
    // An owned hero is drawn through the costume call. With no hero the template alone decides the
    // picture, which is the path the costume shop's card takes.
    if (hero != nullptr) {
        icon->SetCostumeHeroIcon(hero, false);
    } else {
        icon->SetHeroIcon(heroTemplate, false);
    }
}

void UIHeroCard::ShowLevelGradeEnchant(GCHero* hero) {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    const auto find = [owner](const std::string& name) { return owner->FindNode(name, true); };
    const Engine::PointerTo<UINode> real[3] = {find("card_real_enchant_00"), find("card_real_enchant_01"),
                                               find("card_real_enchant_02")};
    // The three marks work as a set: if the layout lacks one of them, none is touched.
    if (real[0] && real[1] && real[2]) {
        HeroCardShow(real[0], true);
        HeroCardShow(real[1], false);
        HeroCardShow(real[2], false);
        if (hero != nullptr) {
            HeroCardShow(real[0], false);
            // The number of set flags is the index of the mark to show. With bit 4 set and bit 5
            // clear the sum is 1, so "card_real_enchant_01" appears. With neither set, mark 00 was
            // hidden just above and is shown again here.
            const int set = (HeroCardFlag(hero, 4) ? 1 : 0) + (HeroCardFlag(hero, 5) ? 1 : 0);
            HeroCardShow(real[set], true);
        }
    }
    const Engine::PointerTo<UINode> levelImage = find("img_level");
    const Engine::PointerTo<UINode> levelText = find("card_hero_level");
    if (levelImage && levelText) {
        HeroCardShow(levelImage, hero != nullptr);
        HeroCardShow(levelText, hero != nullptr);
        if (hero != nullptr) {
            levelText->SetText(Engine::IntToU32String(hero->GetLevel(), 0));
        }
    }
    // Every star node is set on each pass, so a reused card drops its former grade. Grade 3 leaves
    // just "img_grade_star_03" visible, and a null hero hides all six.
    for (int grade = 1; grade <= 6; ++grade) {
        HeroCardShow(find("img_grade_star_0" + std::to_string(grade)),
                     hero != nullptr && hero->GetGrade() == grade);
    }
    // Enchant 0 matches no node, so such a hero shows no enchant mark.
    for (int level = 1; level <= 5; ++level) {
        HeroCardShow(find("img_enchant_+" + std::to_string(level)),
                     hero != nullptr && hero->GetEnchant() == level);
    }
}

void UIHeroCard::ShowLimitLevel() {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    const Engine::PointerTo<UINode> image = owner->FindNode("img_hero_limit_level", true);
    const Engine::PointerTo<UINode> text = owner->FindNode("txt_hero_limit_level", true);
    if (!image || !text) {
        return;
    }
    // Hidden before the checks, so the early return for a missing hero or the base cap leaves no
    // mark from an earlier hero.
    HeroCardShow(image, false);
    const GCHero* hero = GetHero();
    if (hero == nullptr || hero->GetMaxLevel() == kHeroCardBaseLevelCap) {
        return;
    }
    HeroCardShow(image, true);
    for (const auto& row : kHeroCardLimitDigits) {
        if (row.cap == hero->GetMaxLevel()) {
            // Builds a string of one character from the digit.
            text->SetText(UINode::UIString(1, static_cast<unsigned int>(row.digit)));
        }
    }
}

void UIHeroCard::FillLeaderAndTitles(GCHero* hero, const GPMDBHeroTemplateS* heroTemplate) {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    const Engine::PointerTo<UINode> leader = owner->FindNode("img_leader", true);
    const Engine::PointerTo<UINode> title2 = owner->FindNode("txt_title2", true);
    const Engine::PointerTo<UINode> title3 = owner->FindNode("txt_title3", true);
    // A card without a hero is the leader's too while the user has no representative hero.
    const bool leaderCard = hero == GetRepresentativeHero();
    GameManager::ViewText title;
    if (heroTemplate != nullptr) {
        title = GameManager::GetInstance().GetHeroGradeName(heroTemplate, true);
    }
    if (!leaderCard || !leader) {
        HeroCardShow(leader, false);
        if (title2) {
            HeroCardShow(title2, heroTemplate != nullptr);
            if (heroTemplate != nullptr) {
                title2->SetText(title);
            }
        }
        if (!leaderCard) {
            HeroCardShow(title3, false);
        }
        return;
    }
    HeroCardShow(leader, true);
    bool tooWide = false;
    if (title2) {
        HeroCardShow(title2, heroTemplate != nullptr);
        if (heroTemplate != nullptr) {
            title2->SetText(title);
            auto* box = dynamic_cast<UITextbox*>(title2->GetView().Get());
            if (box != nullptr && box->GetTextWidth() > kHeroCardTitleWidthLimit) {
                HeroCardShow(title2, false);
                tooWide = true;
            }
        }
    }
    if (title3) {
        const bool show = tooWide && heroTemplate != nullptr;
        HeroCardShow(title3, show);
        if (show) {
            title3->SetText(title);
        }
    }
}

} // namespace Game
