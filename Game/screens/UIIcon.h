#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>
#include <string>

class GCHero;
class GPMDBHeroTemplateS;

namespace Game {

// One picture of a numbered icon set kept in square grid sheets. Icon n (from 1) lies on sheet
// (n - 1) / (rows * columns), whose file is the prefix, the sheet number from 1 padded to the digit count,
// and ".png"; cells run row by row from the top-left corner. Icon 0 shows the picture the layout gave.
class UIIcon : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Icon";

    UIIcon();
    UIIcon(const UIIcon&) = default;
    UIIcon& operator=(const UIIcon&) = default;
    ~UIIcon() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;

    // Takes effect at the next SetIcon. A sheet without rows or columns is refused (nothing changes).
    void SetIconSheet(const char* prefix, int rows, int columns);
    // 0: as many digits as needed.
    void SetSheetNumberDigits(int digits);
    // Numbers below 0 show as 0.
    void SetIcon(int icon);
    // The hero's icon from the small or the normal-size hero sheets; without a template the node hides and
    // the default sheet comes back.
    void SetHeroIcon(const GPMDBHeroTemplateS* hero, bool small);
    // The icon of the costume the hero wears, else the hero's own; without a hero the node hides.
    void SetCostumeHeroIcon(const GCHero* hero, bool small);

    // The last number shown (0 after construction).
    int GetIcon() const { return m_icon; }
    // The sheet file now drawn; empty for icon 0.
    const std::string& GetSheetFile() const { return GetTextureFile(); }
    // The cell of the last number on its sheet, counted from 0; -1 for icon 0.
    int GetCell() const;
    const std::string& GetSheetPrefix() const { return sheetPrefix; }
    int GetSheetRows() const { return sheetRows; }
    int GetSheetColumns() const { return sheetColumns; }
    int GetSheetNumberDigits() const { return sheetNumberDigits; }
    const std::string& GetDefaultCutFile() const { return defaultCutFile; }
    const std::string& GetDefaultCutName() const { return defaultCutName; }

private:
    void SetDefaultSheet();

    std::string defaultCutFile;
    std::string defaultCutName;
    std::string sheetPrefix;
    int32_t sheetRows = 8;
    int32_t sheetColumns = 8;
    int32_t sheetNumberDigits = 2;
    int m_icon = 0;
};

} // namespace Game
