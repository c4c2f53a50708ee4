#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>

namespace Game {

// An item's icon: the inner icon (view type "Icon") shows the cell, one of seven grade stars
// ("icon_grade_1".. "icon_grade_7") the grade.
class UIItemIcon : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Item Icon";

    UIItemIcon() = default;
    UIItemIcon(const UIItemIcon&) = default;
    UIItemIcon& operator=(const UIItemIcon&) = default;
    ~UIItemIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    static constexpr int kGradeCount = 7;
    // Forwards the number to the inner icon.
    void SetIcon(int icon);
    // Hides every grade star and shows the one of the grade (none outside 1..7).
    void SetGrade(int grade);
    int GetIcon() const { return m_icon; }
    int GetGrade() const { return m_grade; }
    // The item's type and enchant level, kept for the icon's marks.
    void SetItemType(int type) { m_itemType = type; }
    void SetEnchantLevel(int level) { m_enchantLevel = level; }
    int GetItemType() const { return m_itemType; }
    int GetEnchantLevel() const { return m_enchantLevel; }

private:
    int m_icon = -1;
    int m_grade = 0;
    int m_itemType = 0;
    int m_enchantLevel = 0;
};

} // namespace Game
