#pragma once

#include "engine/ui/UIScrollView.h"

#include <cstdint>
#include <string>

namespace Game {

// The list view behind the guild screens' lists; which list it shows follows its node's name. Its rows are
// its node's children in order; the selected row's guild name is read back by the guild triggers.
class UIGuildScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Guild ScrollView";

    UIGuildScrollView() = default;
    UIGuildScrollView(const UIGuildScrollView&) = default;
    UIGuildScrollView& operator=(const UIGuildScrollView&) = default;
    ~UIGuildScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // The text of the selected row's "guildname" node; empty without a selection, beyond the rows or
    // without that node.
    std::basic_string<unsigned int> GetSelectedGuildName();
    int GetSelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int index) { selectedIndex = index; }
    // The rows' order option (the member lists: 0 by last connection, 1 attendance first).
    int GetArrangeOption() const { return arrangeOption; }
    void SetArrangeOption(int option) { arrangeOption = option; }

    // Fills of the attendance grid (five members a row) and of the guild skill tree (one row a level).
    void FillAttendance();
    void FillGuildSkillTree();

    int32_t listMode = 0;
    int32_t arrangeOption = 0;
    int32_t selectedIndex = -1;
};

} // namespace Game
