#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>
#include <string>

namespace Game {

// The one list class behind the guild screens' lists; which list it shows follows its node's name (the
// list modes below). Rows are copies of the row layout in the item list; a tap selects the row under the
// finger, and the guild triggers read the selected row's guild name back. The scroll bar shows while the
// list moves and fades after it stops. A list laid out without a row layout keeps its laid-out rows.
class UIGuildScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Guild ScrollView";
    // List modes by node name.
    static constexpr int32_t kModeNone = 0;
    static constexpr int32_t kModeInvite = 1;
    static constexpr int32_t kModeSearch = 2;
    static constexpr int32_t kModeMemberList = 3;
    static constexpr int32_t kModeMemberRequest = 4;
    static constexpr int32_t kModeVisit = 5;
    static constexpr int32_t kModeAttendance = 6;
    static constexpr int32_t kModeSiege = 7;
    static constexpr int32_t kModeSkill = 8;

    UIGuildScrollView() = default;
    UIGuildScrollView(const UIGuildScrollView&) = default;
    UIGuildScrollView& operator=(const UIGuildScrollView&) = default;
    ~UIGuildScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;

    // Mode from the node name (no match keeps it), the mode's scroll bar and thumb; the bar is hidden and
    // the arrange option back to 0.
    void InitFromNodeName();
    // Refills the rows of the mode; with reset also back to the top with the thumb sized anew.
    void Refresh(bool reset) override;

    // The text of the selected row's "guildname" node; empty without a selection, beyond the rows or
    // without that node.
    std::basic_string<unsigned int> GetSelectedGuildName();
    // Keeps the index as given (the base clamps it to the rows); an index beyond the rows selects no name.
    void SetSelectedIndex(int index) { selectedIndex = index; }
    // The rows' order option (the member lists: 0 by last connection, 1 attendance first).
    int GetArrangeOption() const { return arrangeOption; }
    void SetArrangeOption(int option) { arrangeOption = option; }
    int GetListMode() const { return listMode; }

    // Fills of the attendance grid (five members a row) and of the guild skill tree (one row a level).
    void FillAttendance();
    void FillGuildSkillTree();

    // Guild summaries: the guilds asked to join (with the count beside the list) and the search results.
    void FillRequestedGuilds();
    void FillSearchedGuilds();
    // The own guild's members: kind 3 the member list, kind 4 member management with the applicants.
    // Rows of the previous fill are reused in order.
    void FillMembers(int kind);
    void FillVisitedGuildMembers();
    void FillSiegeMembers();

    int32_t arrangeOption = 0;
    int32_t listMode = 0;

protected:
    // The mode's bar; the thumb measures the list as drawn; a tap selects the row under it.
    const char* GetScrollBarName() const override;
    bool UsesScaledListRect() const override { return true; }
    bool OnListTap(float x, float y, bool baseResult) override;
    bool RefreshesOnLoad() const override { return false; }

private:
    // Rows laid out in the layout itself become the rows when there is no row layout to copy.
    void AdoptLaidOutRows();
    bool HasRowLayout() const;
    // A deep copy of the row layout's root; with contents, its views' contents are updated.
    Engine::PointerTo<UINode> CopyRowLayout(bool contents) const;
    void AppendRow(const Engine::PointerTo<UINode>& row);
};

} // namespace Game
