// Hero cards, the hero and select-box popups, the hero enchant list's updates and the disabled node.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIIcon.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {

using ManagerViews::NodeRef;

// These names serve only to hide every plain job icon on a card without a hero; with a hero,
// SetJobIcon chooses the icon instead.
constexpr const char* kHeroCardJobIcons[] = {"icon_job_melee", "icon_job_magic", "icon_job_tanker",
                                             "icon_job_support", "icon_job_hybrid"};
constexpr int kHeroCardGrades = 6;

// The zero is a fixed part of the name, so this works for one-digit grades only: 3 gives
// "img_grade_star_03".
std::string HeroCardStarName(int grade) {
    return "img_grade_star_0" + std::to_string(grade);
}

} // namespace

// A card node can be filled again and again, so each call first hides the stars and the level and
// then shows what the new hero needs. A null hero leaves a blank card, with image, job icons and
// titles hidden; a null card is ignored.
void GameManager::FillHeroCard(const Engine::PointerTo<UINode>& card, const GPMDBHeroTemplateS* hero) {
    if (!card) {
        return;
    }
    const NodeRef image = card->FindNode("card_hero_img", true);
    // An earlier hero may have left its star node visible, so all six are hidden before the one
    // for the new grade is shown.
    for (int grade = 1; grade <= kHeroCardGrades; ++grade) {
        ManagerViews::Show(card->FindNode(HeroCardStarName(grade), true), false);
    }
    // A template card shows no level, and the pair is hidden only together.
    const NodeRef levelImage = card->FindNode("img_level", true);
    const NodeRef level = card->FindNode("card_hero_level", true);
    if (levelImage && level) {
        ManagerViews::Show(levelImage, false);
        ManagerViews::Show(level, false);
    }
    const NodeRef title1 = card->FindNode("txt_title1", true);
    const NodeRef title2 = card->FindNode("txt_title2", true);
    if (hero == nullptr) {
        ManagerViews::Show(image, false);
        for (const char* job : kHeroCardJobIcons) {
            ManagerViews::Show(card->FindNode(job, true), false);
        }
        ManagerViews::Show(title1, false);
        ManagerViews::Show(title2, false);
        return;
    }
    ManagerViews::Show(image, true);
    if (UIIcon* icon = ManagerViews::ViewOf<UIIcon>(image)) {
        icon->SetHeroIcon(hero, false);
    }
    SetJobIcon(card, hero);
    const int grade = hero->GetGrade();
    // Outside 1 to 6 there is no star node to ask for, and the card stays without stars.
    if (grade >= 1 && grade <= kHeroCardGrades) {
        ManagerViews::Show(card->FindNode(HeroCardStarName(grade), true), true);
    }
    if (title1) {
        ManagerViews::Show(title1, true);
        title1->SetText(GetHeroGradeNickName(hero, true));
    }
    if (title2) {
        ManagerViews::Show(title2, true);
        title2->SetText(GetHeroGradeName(hero, true));
    }
}

// The choice goes back to 0 and the box id is stored before the screen opens, so no choice from an
// earlier box carries over. The trigger name becomes the action text of the select button.
void GameManager::OpenHeroControlSelect(int selectBoxId, const std::string& triggerName) {
    m_selectBoxChoice = 0;
    m_selectBoxId = selectBoxId;
    const NodeRef root = Action::OpenUIFile("ux/enchant/ui_herocontrol_select.vyu", false);
    if (NodeRef button = ManagerViews::Find(root, "btn_select_hero")) {
        button->SetActionText(Engine::UTF8ToU32String(triggerName));
    }
}

void GameManager::OpenSelectBoxPopup(int selectBoxId) {
    m_selectBoxChoice = 0;
    m_selectBoxId = selectBoxId;
    Action::OpenUIFileById(kSelectBoxPopupUIId, false);
}

void GameManager::OpenSelectBoxPopupAlt(int selectBoxId) {
    m_selectBoxChoice = 0;
    m_selectBoxId = selectBoxId;
    Action::OpenUIFileById(kSelectBoxPopupAltUIId, false);
}

void GameManager::ClearHeroEnchantTarget() {
    if (!ManagerViews::SceneRoot()) {
        return;
    }
    Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> list = GetHeroCardEnchantVerticalScrollView();
    if (UIHeroCardEnchantVerticalScrollView* view = list.Get()) {
        view->SetEnchantTarget(nullptr);
    }
}

// The array sizes in the signature are not checked by the compiler, since both parameters are
// plain pointers. Without an enchant list the results are dropped.
void GameManager::SetHeroEnchantResult(const GPPacketDataEnchantHero* const results[5],
                                       const GPPacketDataHero* const removed[6], uint32_t count) {
    Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> list = GetHeroCardEnchantVerticalScrollView();
    if (UIHeroCardEnchantVerticalScrollView* view = list.Get()) {
        view->SetEnchantResult(results, removed, count);
    }
}

// Lifts the disabled flag and the darkening, then lets go of the node, so a second call finds
// nothing to do.
void GameManager::ReleaseDisabledNode() {
    if (UINode* node = m_disabledNode.Get()) {
        node->SetFlag(UINode::kFlagDisabled, false);
        node->SetDarkness(0);
        m_disabledNode.Release();
    }
}

} // namespace Game
