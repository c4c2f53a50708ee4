#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>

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
    // Hides every grade star and shows the one of the grade (none outside 1..6).
    void SetGrade(int grade);
    int GetIcon() const { return m_icon; }
    int GetGrade() const { return m_grade; }
    // The hero the icon opens the skill information of.
    uint32_t heroTemplateId = 0;

private:
    int m_icon = -1;
    int m_grade = 0;
};

} // namespace Game
