#pragma once

#include "engine/ui/UIView.h"

#include <string>

class GCHero;
class GPMDBHeroTemplateS;

namespace Game {

// An icon cut out of a sheet of cells: the sheet file is the prefix, the sheet number and ".png".
class UIIcon : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Icon";

    UIIcon() = default;
    UIIcon(const UIIcon&) = default;
    UIIcon& operator=(const UIIcon&) = default;
    ~UIIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    void SetIconSheet(const std::string& prefix, int columns, int rows);
    // Shows that cell; the sheet is the icon number divided by the cells of one sheet.
    void SetIcon(int icon);
    int GetIcon() const { return m_icon; }
    // The sheet file of the current icon; empty before SetIcon or without a sheet.
    std::string GetSheetFile() const;
    int GetCell() const;

    // The hero's icon from the small (8 x 8) or the normal-size hero sheets; without a template the node
    // is hidden and the icon is 0.
    void SetHeroIcon(const GPMDBHeroTemplateS* hero, bool small);
    // The icon of the costume the hero wears, else the hero's own; without a hero the node is hidden.
    void SetCostumeHeroIcon(const GCHero* hero, bool small);

    // For the hero and item icons that hold an inner icon and grade stars: forwards the number to the inner
    // icon below `owner`, and shows only the star "icon_grade_<grade>" of the `gradeCount` (none outside).
    static void SetInnerIcon(UINode* owner, int icon);
    static void ShowGradeStar(UINode* owner, int grade, int gradeCount);

private:
    std::string m_sheetPrefix;
    int m_columns = 1;
    int m_rows = 1;
    int m_icon = -1;
};

} // namespace Game
