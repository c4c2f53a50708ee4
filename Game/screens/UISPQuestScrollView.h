#pragma once

#include "Game/screens/UIQuestScrollView.h"

class GPQuest;
class GPMDBQuestTemplate;

namespace Game {

// The event quest list: the one-day, week or month quests of the event tab, completed ones first, and
// beside it the attainment panel that measures the tab's collected rewards against its attainment quest.
// Everything but the fill is the general quest list's.
class UISPQuestScrollView : public UIQuestScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Quest SP ScrollView";
    static constexpr const char* kTypeName = "UISPQuestScrollView";

    UISPQuestScrollView() { ResetListState(); }
    UISPQuestScrollView(const UISPQuestScrollView&) = default;
    UISPQuestScrollView& operator=(const UISPQuestScrollView&) = default;
    ~UISPQuestScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Rebuilds the items of the event tab and the attainment panel.
    void FillList() override;

    // Fills one attainment panel (week or one-day): percentage, gauge, claim button and the five check
    // marks, from the number of the tab's received rewards against the attainment quest's goal.
    static void UpdateAttainPanel(bool week, int received, int questIndex, Engine::PointerTo<UINode> panel,
                                  Engine::PointerTo<UINode> group, const GPMDBQuestTemplate* questTemplate,
                                  const GPQuest* quest);

    // The quest category an event tab lists (3 one day, 4 week, 5 month); 0 for any other tab.
    static int CategoryOfEventTab(int tab);

private:
    // The scene part of the panel: hides the panels, shows the attainment reward and fills the tab's panel.
    static void FillAttainment(int eventTab, int dayReceived, int weekReceived, int questIndex,
                               const GPMDBQuestTemplate& questTemplate, const GPQuest& quest);
};

} // namespace Game
