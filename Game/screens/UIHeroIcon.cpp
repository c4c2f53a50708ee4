/*
 * Shows a hero's state by switching named child nodes on and off. FindChildren caches those nodes
 * at load and after a copy, and the setters work on the cached pointers, so a value set before the
 * lookup is stored but draws nothing. SetHero gathers the setters into one fill, and Clear undoes
 * part of it. Children missing from a layout are tolerated throughout, which lets different
 * layouts share the class.
 */
#include "Game/screens/UIHeroIcon.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <cstring>

namespace Game {

namespace {

// Children in the order the icon keeps them: index = job code - 1 does not hold for 3 and 4.
constexpr const char* kHeroIconJobNames[UIHeroIcon::kJobCount] = {
    "icon_job_melee", "icon_job_magic", "icon_job_support", "icon_job_tanker", "icon_job_hybrid"};
// Job code 1..5 to the child index.
constexpr int kHeroIconJobSlot[UIHeroIcon::kJobCount] = {0, 1, 3, 2, 4};

void HeroIconShow(const Engine::PointerTo<UINode>& node, bool show) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !show);
    }
}

// An index outside the group leaves it fully hidden. Setters that pass value - 1 rely on this: 0
// becomes -1 and shows nothing.
template <std::size_t N> void HeroIconShowOne(const Engine::PointerTo<UINode> (&group)[N], int index) {
    for (const Engine::PointerTo<UINode>& node : group) {
        HeroIconShow(node, false);
    }
    if (index >= 0 && index < static_cast<int>(N)) {
        HeroIconShow(group[index], true);
    }
}

} // namespace

UIHeroIcon::~UIHeroIcon() = default;

const char* UIHeroIcon::GetTypeName() const {
    return "UIHeroIcon";
}

Engine::WeakPointerTo<UIView> UIHeroIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroIcon>(this);
}

// OnCopied makes the duplicate look up its own children. CopyRaw leaves that step to its caller.
Engine::PointerTo<UIView> UIHeroIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroIcon::CopyRaw() const {
    return Engine::PointerTo<UIHeroIcon>(const_cast<UIHeroIcon*>(this)).CopyRaw();
}

// Drops the cached nodes as well as the values, so the setters have nothing to draw on until
// FindChildren runs again.
void UIHeroIcon::Reset() {
    icon.Release();
    levelText.Release();
    leaderMark.Release();
    for (Engine::PointerTo<UINode>& node : gradeStars) {
        node.Release();
    }
    for (Engine::PointerTo<UINode>& node : enchantMarks) {
        node.Release();
    }
    newMark.Release();
    bossMark.Release();
    for (Engine::PointerTo<UINode>& node : jobIcons) {
        node.Release();
    }
    for (Engine::PointerTo<UINode>& node : partyNumbers) {
        node.Release();
    }
    rankingEdge.Release();
    heroTemplateId = 0;
    heroInfoOnTouch = 0;
    m_icon = m_grade = m_enchantLevel = m_level = m_rankingPoints = 0;
    UIView::Reset();
}

// Without an owner the cached pointers stay as they were. With one, they are all replaced, and a
// name that is not found gives a null pointer the setters skip.
void UIHeroIcon::FindChildren() {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    const auto find = [owner](const std::string& name) { return owner->FindNode(name, true); };
    Engine::PointerTo<UINode> picture = owner->FindNodeByType(UIIcon::kLayoutTypeName, true);
    icon = picture ? picture->GetView() : Engine::PointerTo<UIView>();
    levelText = find("txt_lv");
    leaderMark = find("leadermark");
    for (int k = 0; k < kGradeCount; ++k) {
        gradeStars[k] = find("img_grade_star_0" + std::to_string(k + 1));
    }
    for (int k = 0; k < kEnchantCount; ++k) {
        enchantMarks[k] = find("img_enchant_+" + std::to_string(k + 1));
    }
    for (int k = 0; k < kJobCount; ++k) {
        jobIcons[k] = find(kHeroIconJobNames[k]);
    }
    newMark = find("icon_new");
    bossMark = find("img_boss");
    for (int k = 0; k < kPartyNumberCount; ++k) {
        partyNumbers[k] = find("party_deck_num_" + std::to_string(k + 1));
    }
    rankingEdge = find("ranking_edge");
}

void UIHeroIcon::OnCopied() {
    UIView::OnCopied();
    FindChildren();
}

void UIHeroIcon::OnUINodeLoaded() {
    UIView::OnUINodeLoaded();
    // The lookup has to precede the calls below, which hide marks through the cached pointers.
    // Boss mark and party numbers are not among them and keep the layout's state.
    FindChildren();
    if (UIIcon* picture = Icon()) {
        picture->SetIconSheet("ux/img_heroicon/ux_icon_hero_", 1, 1);
        picture->SetSheetNumberDigits(3);
    }
    SetGrade(0);
    SetEnchantLevel(0);
    HeroIconShow(levelText, false);
    HeroIconShow(leaderMark, false);
    HeroIconShow(newMark, false);
    SetJob(0);
    SetRankingEdge(0);
    HeroIconShow(rankingEdge, false);
    // Derived icons run this code too but return another type name, so the content request is made
    // here for a plain hero icon alone.
    if (std::strcmp(GetTypeName(), "UIHeroIcon") == 0) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    }
}

void UIHeroIcon::UpdateContent() {
    if (std::strcmp(GetTypeName(), "UIHeroIcon") == 0) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
    }
}

// The base sees the key, but its answer is dropped: the icon does not claim keys.
bool UIHeroIcon::OnKeyInput(const UIKeyInput& key) {
    UIView::OnKeyInput(key);
    return false;
}

void UIHeroIcon::SetIcon(int number) {
    m_icon = number;
    if (UIIcon* picture = Icon()) {
        picture->SetIcon(number);
    }
}

UIIcon* UIHeroIcon::Icon() const {
    return dynamic_cast<UIIcon*>(icon.Get());
}

UIIcon* UIHeroIcon::GetIconView() const {
    return Icon();
}

// The template is resolved before anything is written, so a null or unknown hero leaves the
// previous content whole. With showJob false the job icon keeps its earlier state.
void UIHeroIcon::SetHero(const GCHero* hero, bool showJob) {
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    if (heroTemplate == nullptr) {
        return;
    }
    heroTemplateId = hero->GetTemplateID();
    SetEnchantLevel(hero->GetEnchant());
    SetGrade(hero->GetGrade());
    SetLevel(hero->GetLevel());
    if (showJob) {
        SetJob(heroTemplate->GetJob());
    }
    SetCostumeHeroIcon(hero);
}

// The type test guards the cast. Null or another type is passed on as a null GCHero, which the
// other overload ignores.
void UIHeroIcon::SetHero(const GPMoveObject* hero, bool showJob) {
    // Deck slots and wild-card rows hold the pool's hero records (type 1).
    SetHero(hero != nullptr && hero->GetType() == 1 ? static_cast<const GCHero*>(hero) : nullptr, showJob);
}

void UIHeroIcon::SetCostumeHeroIcon(const GCHero* hero) {
    if (UIIcon* picture = Icon()) {
        picture->SetCostumeHeroIcon(hero, false);
        // The picture picks the number from the hero, so it is read back to keep GetIcon in step.
        // Without a picture the old number remains.
        m_icon = picture->GetIcon();
    }
}

// Grade 3 gives index 2 and shows "img_grade_star_03"; 0 or 7 shows no star.
void UIHeroIcon::SetGrade(int grade) {
    m_grade = grade;
    HeroIconShowOne(gradeStars, grade - 1);
}

void UIHeroIcon::SetEnchantLevel(int level) {
    m_enchantLevel = level;
    HeroIconShowOne(enchantMarks, level - 1);
}

// The level is stored even when the layout has no level text, so GetLevel still answers correctly.
void UIHeroIcon::SetLevel(int level) {
    m_level = level;
    if (!levelText) {
        return;
    }
    if (level == 0) {
        HeroIconShow(levelText, false);
        return;
    }
    HeroIconShow(levelText, true);
    levelText->SetText(Engine::IntToU32String(level, 0));
}

// Job 3 reads slot entry 2, which is 3, the tanker icon; job 4 reads entry 3, which is 2, the
// support icon. The range test comes before the table access, and codes outside 1 to 5 hide the
// group.
void UIHeroIcon::SetJob(int job) {
    m_job = job;
    HeroIconShowOne(jobIcons, job >= 1 && job <= kJobCount ? kHeroIconJobSlot[job - 1] : -1);
}

void UIHeroIcon::SetPartyDeckNumber(int number) {
    m_partyDeckNumber = number;
    HeroIconShowOne(partyNumbers, number - 1);
}

void UIHeroIcon::ShowLeaderMark(bool show) {
    HeroIconShow(leaderMark, show);
}

void UIHeroIcon::ShowNewMark(bool show) {
    HeroIconShow(newMark, show);
}

void UIHeroIcon::ShowBossMark(bool show) {
    HeroIconShow(bossMark, show);
}

// The frame's cut name is "arena_line_" followed by the grade of the points. It is set at 0 points
// too, but the frame is then hidden.
void UIHeroIcon::SetRankingEdge(int points) {
    m_rankingPoints = points;
    if (!rankingEdge) {
        return;
    }
    const int grade = GameManager::GetInstance().GetArenaGradeOfPoints(points);
    if (UIView* view = rankingEdge->GetView().Get()) {
        view->SetCutName(("arena_line_" + Engine::Int64ToString(grade, 0)).c_str());
    }
    HeroIconShow(rankingEdge, points != 0);
}

// Job, new, boss, party-number and ranking marks and heroTemplateId are left alone, so a caller
// that reuses the icon has to reset those itself.
void UIHeroIcon::Clear() {
    SetIcon(0);
    SetGrade(0);
    SetEnchantLevel(0);
    m_level = 0;
    HeroIconShow(levelText, false);
    HeroIconShow(leaderMark, false);
}

} // namespace Game
