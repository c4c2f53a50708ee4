// Fills of the 'i' chain's second and fifth to eighth members: the battle skill panels, the wild-card
// hero, hero icons and the skill preview's name bar and button group.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPWildCardList.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/content/ViewContentSlots.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UITextbox.h"

#include <array>

namespace Game {

namespace {

using namespace ViewContent;

// Fills views whose names start with 'i' by looking up game state for each one and writing it into
// the node. The handlers at the end match the view's name and call one fill, which finds its hero
// through the user, the deck or the manager and then the hero's template. Skill icons and preview
// buttons share one set of sibling nodes found from the battle panel, so filling one view also
// shows or hides others. That set depends on whether a guest hero exists and whether a skill
// preview is playing. Fills keep no state of their own and can run again on each update.
constexpr uint8_t kOptionDailyWildCard = 0x10;
constexpr float kFallenPanelDimming = 0.8f;
// Both depths are handed to Ancestor to get from a node to its battle panel, so they are tied to
// how deeply the layout nests these nodes. Adding or removing a wrapper node in the layout means
// changing them too, or the panel number is read from the wrong node.
constexpr int kSkillIconDepth = 6;
constexpr int kReservationDepth = 4;
constexpr int kGradeStars = 6;
constexpr const char* kSkillSheet = "ux/ux_icon_skill_";

const GPMDBHeroTemplateS* HeroTemplate(uint32_t id) {
    return GPMDBManager::GetInstance().FindHeroTemplate(id);
}

// "img_grade_star_01".."06" below the group: only the grade's star shown.
void ShowGradeStar(const NodeRef& group, int grade) {
    // Every star is hidden before the match is shown, so a star left from an earlier grade
    // disappears. A grade outside 1 to 6 matches nothing and leaves the whole row hidden.
    for (int i = 1; i <= kGradeStars; ++i) {
        NodeRef star = Find(group, std::string("img_grade_star_0") + std::to_string(i));
        Hide(star);
        if (i == grade) {
            Show(star);
        }
    }
}

// Fills the icon and also controls the separate scene node "wildcard_00". The mark is shown only
// with a game, a user, a known hero template and a wild card state of 0. On the paths that hide
// the mark the icon is not touched, so it keeps its earlier picture.
void FillWildCard(const NodeRef& node) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCGame* game = clients.GetStageState();
    GCLocalUser* user = clients.GetUser();
    if (game == nullptr || user == nullptr) {
        return;
    }
    uint32_t id = 0;
    if (game->GetUseTodayHero() != 0) {
        // In today's-hero mode the daily hero counts only if the user has the option flag; without
        // it the id stays 0, which ends with the mark hidden. The selected wild card is not used
        // as a substitute.
        id = user->HasOptionFlag(kOptionDailyWildCard) ? user->GetWildCards()->GetTodayHeroTemplateID() : 0;
    } else {
        id = game->GetSelectedWildCardTemplateID();
    }
    const GPMDBHeroTemplateS* heroTemplate = HeroTemplate(id);
    NodeRef mark = FindInScene("wildcard_00");
    if (id == 0) {
        Hide(mark);
    }
    if (heroTemplate == nullptr) {
        Hide(mark);
        return;
    }
    if (!mark) {
        return;
    }
    if (game->GetWildCardState() != 0) {
        Hide(mark);
        return;
    }
    ShowGradeStar(mark, heroTemplate->GetGrade());
    Show(mark);
    if (auto* icon = ViewOf<UIIcon>(node)) {
        icon->SetHeroIcon(heroTemplate, false);
    }
}

// Serves both the reservation mark and its number. The hero comes from the panel's number, the
// skill from the hero's template, and the game state gives that skill's place in the reservations.
// Any gap in this chain hides the node, so a panel without a hero shows no stale mark.
void FillReservationMark(const NodeRef& node, bool firstSkill, bool text) {
    const GPMoveObject* hero =
        GameManager::GetInstance().GetCurrentDeckHero(PanelNumber(Ancestor(node, kReservationDepth)));
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    const GPMDBHeroTemplateS* heroTemplate = hero != nullptr ? HeroTemplate(hero->GetTemplateID()) : nullptr;
    const GPMDBSkillTemplate* skill =
        heroTemplate != nullptr
            ? GPMDBManager::GetInstance().FindSkillTemplate(firstSkill ? heroTemplate->GetActiveSkillID1()
                                                                       : heroTemplate->GetActiveSkillID2())
            : nullptr;
    if (skill == nullptr || game == nullptr) {
        Hide(node);
        return;
    }
    const int32_t skillId = static_cast<int32_t>(skill->GetID());
    // hero needs no null test here: a non-null skill implies a template, which implies a hero. An
    // order of 0 means no reservation; an order of 2 shows the node, and the text variant also
    // writes 2 into it.
    const int order = game->GetReservedSkillOrder(hero->GetUID(), skillId);
    if (order == 0) {
        Hide(node);
        return;
    }
    if (text) {
        SetNumber(node, order);
    }
    Show(node);
}

// With no hero, or a template id of 0, every field is reset so that a reused icon doesn't keep the
// previous hero's values. A hero whose template can't be found gets picture 0 but still shows its
// own grade, enchant and level.
void ShowHeroOnIcon(UIHeroIcon& icon, const GCHero* hero) {
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr && hero->GetTemplateID() != 0 ? HeroTemplate(hero->GetTemplateID()) : nullptr;
    if (hero == nullptr || hero->GetTemplateID() == 0) {
        icon.SetIcon(0);
        icon.SetGrade(0);
        icon.SetEnchantLevel(0);
        icon.SetLevel(0);
        icon.ShowLeaderMark(false);
        return;
    }
    icon.SetIcon(heroTemplate != nullptr ? heroTemplate->GetIconID() : 0);
    icon.SetGrade(hero->GetGrade());
    icon.SetEnchantLevel(hero->GetEnchant());
    icon.SetLevel(hero->GetLevel());
    icon.ShowLeaderMark(false);
}

void FillSelectedHeroName(const NodeRef& node) {
    GameManager& manager = GameManager::GetInstance();
    GCHero* hero = manager.GetSelectedHero();
    const GPMDBHeroTemplateS* heroTemplate = hero != nullptr ? HeroTemplate(hero->GetTemplateID()) : nullptr;
    if (heroTemplate == nullptr) {
        return;
    }
    SetText(node, manager.GetHeroDisplayName(heroTemplate, true));
    auto* box = ViewOf<UITextbox>(node);
    // The width is measured after SetText, because it has to be that of the new name. The node
    // then moves left by half of it: with x at 400 and a text 120 wide, x becomes 340. A node that
    // isn't a text box counts as width 0 and doesn't shift.
    const float width = box != nullptr ? box->GetTextWidth() : 0.0f;
    UIRect rect = node->GetScreenRect(nullptr, true);
    rect.x -= 0.5f * width;
    node->SetRect(rect);
}

// The sixteen nodes the skill preview shows and hides together: the two skill triples and the panel's
// buttons below the panel, the name bar and exit below the panel's parent.
struct PreviewGroup {
    std::array<NodeRef, 3> triple1;
    std::array<NodeRef, 3> triple2;
    // "btn_skill03", "btn_skill04", "icon_mask", then the seven of the panel's parent; "btn_chatting" is
    // kept apart, the tutorial leaves it alone.
    std::array<NodeRef, 9> others;
    NodeRef chatting;
};

// Collects the nodes by name afresh on each call, so nothing is held between updates. Names below
// the panel and names below its parent are searched separately, and an empty panel gives an empty
// parent too.
PreviewGroup FindPreviewGroup(const NodeRef& panel) {
    PreviewGroup group;
    const NodeRef parent = panel ? NodeRef(panel->GetParent()) : NodeRef();
    const char* const triple1[3] = {"icon_skill01", "btn_skill01", "frame01"};
    const char* const triple2[3] = {"icon_skill02", "btn_skill02", "frame02"};
    for (int i = 0; i < 3; ++i) {
        group.triple1[i] = Find(panel, triple1[i]);
        group.triple2[i] = Find(panel, triple2[i]);
    }
    const char* const inPanel[3] = {"btn_skill03", "btn_skill04", "icon_mask"};
    for (int i = 0; i < 3; ++i) {
        group.others[i] = Find(panel, inPanel[i]);
    }
    const char* const inParent[6] = {"ihero_name_preview", "ihero_name_preview2", "btn_skillpreview_exit",
                                     "hero_name_back_box", "grp_grade",           "hero_name_back"};
    for (int i = 0; i < 6; ++i) {
        // The panel's three nodes take slots 0 to 2, so these six go into 3 to 8 and fill the
        // array exactly. A further name needs a larger array as well as a larger loop bound.
        group.others[3 + i] = Find(parent, inParent[i]);
    }
    group.chatting = Find(parent, "btn_chatting");
    return group;
}

void HidePreviewGroup(const PreviewGroup& group) {
    for (const NodeRef& node : group.triple1) {
        Hide(node);
    }
    for (const NodeRef& node : group.triple2) {
        Hide(node);
    }
    for (const NodeRef& node : group.others) {
        Hide(node);
    }
    Hide(group.chatting);
}

// The visible preview group: triple 1 (or the row's own triple) and the others; triple 2 untouched.
void ShowPreviewGroup(const PreviewGroup& group, const std::array<NodeRef, 3>& ownTriple) {
    for (const NodeRef& node : ownTriple) {
        Show(node);
    }
    for (const NodeRef& node : group.others) {
        Show(node);
    }
    // While the tutorial runs the chat button isn't shown from here and keeps the state it already
    // had.
    if (!GameManager::GetInstance().GetTutorial().IsRunning()) {
        Show(group.chatting);
    }
}

// Runs for the third and fourth skill icons alike, and only the playing flag decides the result.
// When showing, it passes the first triple; the second is left to the fill of the second skill's
// icon.
void FillPreviewButtons(const NodeRef& node) {
    const PreviewGroup group = FindPreviewGroup(Ancestor(node, kSkillIconDepth));
    if (GameManager::GetInstance().IsSkillPreviewPlaying()) {
        HidePreviewGroup(group);
    } else {
        ShowPreviewGroup(group, group.triple1);
    }
}

void ShowTriple(const std::array<NodeRef, 3>& triple, bool shown) {
    for (const NodeRef& node : triple) {
        ShowIf(node, shown);
    }
}

// Works in two modes. Without a guest hero, the panel's number picks a deck hero and only this
// skill's own triple is shown or hidden. With a guest hero, only panel 1 is filled, and the whole
// preview group follows the playing flag.
void FillSkillIcon(const NodeRef& node, bool firstSkill) {
    auto* icon = ViewOf<UIIcon>(node);
    if (icon == nullptr) {
        return;
    }
    NodeRef panel = Ancestor(node, kSkillIconDepth);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GPMoveObject* preview = user != nullptr ? user->GetGuestHero() : nullptr;
    const PreviewGroup group = FindPreviewGroup(panel);
    const std::array<NodeRef, 3>& own = firstSkill ? group.triple1 : group.triple2;
    // Dereferences the template without a test, so both modes must return on a null template
    // before calling it.
    auto skillOf = [firstSkill](const GPMDBHeroTemplateS* heroTemplate) {
        return GPMDBManager::GetInstance().FindSkillTemplate(firstSkill ? heroTemplate->GetActiveSkillID1()
                                                                        : heroTemplate->GetActiveSkillID2());
    };
    if (preview == nullptr) {
        GPMoveObject* unit = GameManager::GetInstance().GetCurrentDeckHero(PanelNumber(panel));
        if (unit == nullptr) {
            return;
        }
        const GCHero* hero = PoolHero(unit);
        const bool fallen = hero != nullptr && hero->GetHeroState() == 2;
        if (panel) {
            // The darkness is written on every fill, not just for a fallen hero, so a panel
            // returns to 0 once the hero's state is no longer 2.
            panel->SetDarkness(fallen ? kFallenPanelDimming : 0.0f);
        }
        icon->SetIconSheet(kSkillSheet, 8, 8);
        const GPMDBHeroTemplateS* heroTemplate = HeroTemplate(unit->GetTemplateID());
        if (heroTemplate == nullptr) {
            return;
        }
        const GPMDBSkillTemplate* skill = skillOf(heroTemplate);
        icon->SetIcon(skill != nullptr ? skill->GetIconID() : 0);
        ShowTriple(own, skill != nullptr);
        return;
    }
    if (PanelNumber(panel) != 1) {
        return;
    }
    icon->SetIconSheet(kSkillSheet, 8, 8);
    const GPMDBHeroTemplateS* heroTemplate = HeroTemplate(preview->GetTemplateID());
    if (heroTemplate == nullptr) {
        return;
    }
    const GPMDBSkillTemplate* skill = skillOf(heroTemplate);
    // This comes before the playing test, so a guest hero lacking this skill loses just this
    // triple and the rest of the group stays as it was.
    if (skill == nullptr) {
        icon->SetIcon(0);
        ShowTriple(own, false);
        return;
    }
    if (GameManager::GetInstance().IsSkillPreviewPlaying()) {
        HidePreviewGroup(group);
        return;
    }
    icon->SetIcon(skill->GetIconID());
    ShowPreviewGroup(group, own);
}

// Builds the guest hero's title as grade text, name prefix, a space and the name, then fits the
// background box and stars to it. Without a user, guest hero or template, the bar keeps its former
// content.
void FillPreviewNameBar(const NodeRef& node) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GPMoveObject* preview = user != nullptr ? user->GetGuestHero() : nullptr;
    const GPMDBHeroTemplateS* heroTemplate =
        preview != nullptr ? HeroTemplate(preview->GetTemplateID()) : nullptr;
    if (heroTemplate == nullptr) {
        return;
    }
    static const char* const kGradeKeys[6] = {"one_grade",  "two_grade",  "three_grade",
                                              "four_grade", "five_grade", "six_grade"};
    const int grade = preview->GetGrade();
    std::string text;
    // Guards the array index: grade 3 reads entry 2, "three_grade". Any other grade is left out of
    // the title, which then starts with the name prefix.
    if (grade >= 1 && grade <= 6) {
        const UTF8String gradeText = ResourceManager::GetInstance()->GetUIText(kGradeKeys[grade - 1]);
        text.assign(gradeText.begin(), gradeText.end());
    }
    text += heroTemplate->GetNamePrefix();
    text += " ";
    text += heroTemplate->GetName();
    SetUtf8Text(node, text);

    auto* box = ViewOf<UITextbox>(node);
    const float width = box != nullptr ? box->GetTextWidth() : 0.0f;
    if (NodeRef back = node->FindNearestNode("hero_name_back_box", true, nullptr)) {
        const UIRect& own = node->GetRect();
        UIRect rect = back->GetRect();
        // The box starts a tenth of the text width left of the node's middle and is 1.2 times as
        // wide as the text. With x 100, node width 200 and text width 150, it starts at 185 and is
        // 180 wide, leaving 15 on each side of text that begins at the middle.
        rect.x = own.x + 0.5f * own.width - 0.1f * width;
        rect.width = 1.2f * width;
        back->SetRect(rect);
    }
    if (NodeRef stars = node->FindNearestNode("grp_grade", true, nullptr)) {
        ShowGradeStar(stars, grade);
    }
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_i_2(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'i');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    if (name == "icon_wildcard") {
        FillWildCard(node);
    } else if (name == "icon_skill01_reserved" || name == "icon_skill02_reserved") {
        // The name is compared again to choose the skill: "skill01" names use the first active
        // skill, the others the second. The last argument tells the plain mark from its number.
        FillReservationMark(node, name == "icon_skill01_reserved", false);
    } else if (name == "icon_skill01_reserved_Text" || name == "icon_skill02_reserved_Text") {
        FillReservationMark(node, name == "icon_skill01_reserved_Text", true);
    } else if (name == "icon_hero_name") {
        FillSelectedHeroName(node);
    } else if (name == "icon_hero_change") {
        if (auto* icon = ViewOf<UIHeroIcon>(node)) {
            ShowHeroOnIcon(*icon, manager.GetSelectedHero());
        }
    } else if (name == "icon_hero_base") {
        if (auto* icon = ViewOf<UIHeroIcon>(node)) {
            // The representative hero is asked for only when a user exists; otherwise null is
            // passed on and the icon is cleared.
            ShowHeroOnIcon(*icon, GCClientManager::GetInstance().GetUser() != nullptr
                                      ? GetRepresentativeHero()
                                      : nullptr);
        }
    } else if (name == "img_hero_icon_enchant") {
        if (auto* card = ViewOf<UIHeroCard>(node)) {
            Engine::PointerTo<UIHeroCardVerticalScrollView> list = manager.GetHeroCardVerticalScrollView();
            GCHero* hero = list ? list->GetSelectedHero() : nullptr;
            // With no list or no selection the card gets UID 0, so it doesn't hold on to the hero
            // selected before.
            card->SetHeroUID(hero != nullptr ? hero->GetUID() : 0);
        }
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_i_5(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'i');
    if (name == "ihero_name_preview") {
        FillPreviewNameBar(NodeOf(view));
    } else if (name == "icon_skill03") {
        FillPreviewButtons(NodeOf(view));
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_i_6(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    if (NameFor(view, 'i') == "icon_skill04") {
        FillPreviewButtons(NodeOf(view));
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_i_7(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    if (NameFor(view, 'i') == "icon_skill01") {
        FillSkillIcon(NodeOf(view), true);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_i_8(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    if (NameFor(view, 'i') == "icon_skill02") {
        FillSkillIcon(NodeOf(view), false);
    }
}

} // namespace Game
