#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>

class GCHero;
class GPMoveObject;

namespace Game {

class UIIcon;
class UINode;

// A hero as a small square: the picture (the first "Icon" below it) with grade stars, enchant mark, level,
// job icon and the leader, new, boss, party-number and arena-ranking marks. It draws nothing itself; it
// shows and hides the named children of its own layout, found at load and again after a copy.
class UIHeroIcon : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Icon";
    static constexpr int kGradeCount = 6;
    static constexpr int kEnchantCount = 5;
    static constexpr int kJobCount = 5;
    static constexpr int kPartyNumberCount = 5;

    UIHeroIcon() = default;
    UIHeroIcon(const UIHeroIcon&) = default;
    UIHeroIcon& operator=(const UIHeroIcon&) = default;
    ~UIHeroIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    // A copy refers to the children of its own subtree.
    void OnCopied() override;
    // Finds the children, puts the picture on the normal-size hero sheet and hides the marks a fill sets.
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    // With the hero-information switch on, a first-finger touch-down inside the node's content rectangle
    // opens the hero information popup; the touch is never consumed.
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;

    // On the picture's current sheet family.
    void SetIcon(int icon);
    // Fills the whole icon from the hero; nothing changes for a hero without a template.
    void SetHero(const GCHero* hero, bool showJob);
    void SetCostumeHeroIcon(const GCHero* hero);
    // Each setter hides its whole group, then shows the one the value selects (none outside the range).
    void SetGrade(int grade);
    void SetEnchantLevel(int level);
    // 0 hides the level.
    void SetLevel(int level);
    // 1 melee, 2 magic, 3 tanker, 4 support, 5 hybrid.
    void SetJob(int job);
    void SetPartyDeckNumber(int number);
    void ShowLeaderMark(bool show);
    void ShowNewMark(bool show);
    void ShowBossMark(bool show);
    // Frames the icon by the arena grade of the points; hidden at 0 points.
    void SetRankingEdge(int points);
    void SetHeroInfoOnTouch(bool on) { heroInfoOnTouch = on ? 1 : 0; }
    // Picture back to icon 0, no grade or enchant, level and leader mark hidden.
    void Clear();
    void Prepare() {}

    // The hero whose information a touch opens; callers that show a template alone write it directly.
    uint32_t heroTemplateId = 0;
    uint8_t heroInfoOnTouch = 0;

    // The values last given to the setters (0 after Clear for the picture, grade, enchant and level).
    int GetIcon() const { return m_icon; }
    int GetGrade() const { return m_grade; }
    int GetEnchantLevel() const { return m_enchantLevel; }
    int GetLevel() const { return m_level; }
    int GetRankingEdge() const { return m_rankingPoints; }
    UIIcon* GetIconView() const;
    bool ShowsSkillInfoOnTouch() const { return heroInfoOnTouch != 0; }

    // Deck slots and wild-card rows: a hero record's template, marks and job.
    void SetHero(const GPMoveObject* hero, bool showJob);
    int GetJob() const { return m_job; }
    int GetPartyDeckNumber() const { return m_partyDeckNumber; }
    int m_job = 0;
    int m_partyDeckNumber = 0;

private:
    void FindChildren();

    // The picture's view, held as the node holds it: a copy in progress may not be reachable as an icon yet.
    Engine::PointerTo<UIView> icon;
    UIIcon* Icon() const;
    Engine::PointerTo<UINode> levelText;
    Engine::PointerTo<UINode> leaderMark;
    Engine::PointerTo<UINode> gradeStars[kGradeCount];
    Engine::PointerTo<UINode> enchantMarks[kEnchantCount];
    Engine::PointerTo<UINode> newMark;
    Engine::PointerTo<UINode> bossMark;
    // Melee, magic, support, tanker, hybrid: not the job-code order.
    Engine::PointerTo<UINode> jobIcons[kJobCount];
    Engine::PointerTo<UINode> partyNumbers[kPartyNumberCount];
    Engine::PointerTo<UINode> rankingEdge;
    int m_icon = 0;
    int m_grade = 0;
    int m_enchantLevel = 0;
    int m_level = 0;
    int m_rankingPoints = 0;
};

} // namespace Game
