#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>
#include <string>

class GCHero;
class GPMoveObject;

namespace Game {

// A hero's icon: the inner icon (view type "Icon") shows the cell, one of six grade stars ("icon_grade_1"..
// "icon_grade_6") the grade.
class UIHeroIcon : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Icon";

    UIHeroIcon() = default;
    UIHeroIcon(const UIHeroIcon&) = default;
    UIHeroIcon& operator=(const UIHeroIcon&) = default;
    ~UIHeroIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    static constexpr int kGradeCount = 6;
    // Forwards the number to the inner icon.
    void SetIcon(int icon);
    // The hero's icon with its costume, in the inner icon; the icon remembers the hero's template.
    void SetCostumeHeroIcon(const GCHero* hero);
    // Hides every grade star and shows the one of the grade (none outside 1..6).
    void SetGrade(int grade);
    int GetIcon() const { return m_icon; }
    int GetGrade() const { return m_grade; }
    // The hero the icon opens the skill information of.
    uint32_t heroTemplateId = 0;

    // After the layout loaded (and again when the game refills a reused icon): the children are looked up
    // again by name, and the ranking edge starts hidden.
    void OnUINodeLoaded() override;
    // A copied icon refers to the children of its own subtree.
    void OnCopied() override;
    // "ranking_edge" shows the cut "arena_line_" + value; 0 hides it. Nothing without that child.
    void SetRankingEdge(int value);
    int GetRankingEdge() const { return m_rankingEdge; }
    // Shows or hides "img_boss".
    void ShowBossMark(bool show);
    // Detail popups: the hero's enchant level, level and leader mark, kept for the icon's marks; Clear
    // empties the icon (no cell, no grade, no marks).
    void SetEnchantLevel(int level) { m_enchantLevel = level; }
    void SetLevel(int level) { m_level = level; }
    void ShowLeaderMark(bool show) { m_leaderMark = show; }
    void Clear();
    // When set, a touch on the icon opens the skill information of `heroTemplateId`.
    void SetShowSkillInfoOnTouch(bool on) { m_showSkillInfoOnTouch = on; }
    int GetEnchantLevel() const { return m_enchantLevel; }
    int GetLevel() const { return m_level; }
    bool IsLeaderMarkShown() const { return m_leaderMark; }
    bool ShowsSkillInfoOnTouch() const { return m_showSkillInfoOnTouch; }

    // With the skill-information flag set, a first-finger touch-down inside the icon opens the hero
    // information popup of `heroTemplateId` at level 30 over a darkened screen; never reports it handled.
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Deck slots and wild-card rows: a hero record's template, marks and job; the job icons; the slot
    // number images "party_deck_num_1".."party_deck_num_5"; the new mark "icon_new".
    static constexpr int kJobCount = 5;
    static constexpr int kPartyDeckNumberCount = 5;
    void SetHero(const GPMoveObject* hero, bool showJob);
    void SetJob(int job);
    void SetPartyDeckNumber(int number);
    void SetNewMark(bool shown);
    int GetJob() const { return m_job; }
    int GetPartyDeckNumber() const { return m_partyDeckNumber; }
    int m_job = 0;
    int m_partyDeckNumber = 0;

private:
    void FindChildren();

    int m_icon = -1;
    int m_grade = 0;
    int m_rankingEdge = 0;
    int m_enchantLevel = 0;
    int m_level = 0;
    bool m_leaderMark = false;
    bool m_showSkillInfoOnTouch = false;
    Engine::WeakPointerTo<UINode> m_rankingEdgeNode;
    Engine::WeakPointerTo<UINode> m_bossMarkNode;
};

} // namespace Game
