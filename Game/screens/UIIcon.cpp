/*
 * Turns an icon number into a sheet file, a texture rectangle and a pivot. The sheet settings
 * (prefix, rows, columns, digits) are held state that SetIcon reads, so they have to be set before
 * it; SetHeroIcon and SetCostumeHeroIcon do both steps in that order. The picture the layout gave
 * is saved in OnUINodeLoaded, and SetIcon restores it for number 0.
 */
#include "Game/screens/UIIcon.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr const char* kIconDefaultSheet = "ux_icon_";
constexpr const char* kIconHeroSmallSheet = "ux/ux_icon_hero_s_";
constexpr const char* kIconHeroSheet = "ux/img_heroicon/ux_icon_hero_";
constexpr const char* kIconCostumeSmallSheet = "ux/img_costume_hero_icon/small_size/ux_icon_hero_costume_s_";
constexpr const char* kIconCostumeSheet = "ux/img_costume_hero_icon/ux_icon_hero_costume_";
constexpr float kIconPixelsPerUnit = 115.2f;
// Each cell is drawn shrunk by 1/512 of the texture on every side, so neighbours never bleed in.
constexpr float kIconCellInset = 1.0f / 512.0f;

} // namespace

UIIcon::UIIcon() {
    SetDefaultSheet();
}

UIIcon::~UIIcon() {
    SetDefaultSheet();
}

const char* UIIcon::GetTypeName() const {
    return "UIIcon";
}

Engine::WeakPointerTo<UIView> UIIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIIcon>(this);
}

Engine::PointerTo<UIView> UIIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    // OnCopied runs on the new view, not on this one; CopyRaw leaves that step out.
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIIcon::CopyRaw() const {
    return Engine::PointerTo<UIIcon>(const_cast<UIIcon*>(this)).CopyRaw();
}

void UIIcon::SetDefaultSheet() {
    sheetPrefix = kIconDefaultSheet;
    sheetRows = 8;
    sheetColumns = 8;
    sheetNumberDigits = 2;
}

void UIIcon::Reset() {
    // The layout's own picture stays: it is what icon 0 shows.
    SetDefaultSheet();
    m_icon = 0;
    UIView::Reset();
}

void UIIcon::OnUINodeLoaded() {
    UIView::OnUINodeLoaded();
    // Saved before content is requested, so a SetIcon(0) reached through that request would
    // already find the layout's picture.
    defaultCutFile = GetCutFile();
    defaultCutName = GetCutName();
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
}

void UIIcon::UpdateContent() {
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
}

bool UIIcon::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    return UIView::OnMouseInput(input, childHandled);
}

bool UIIcon::OnKeyInput(const UIKeyInput& key) {
    return UIView::OnKeyInput(key);
}

// The digit count is not touched here; a caller that needs another one sets it with
// SetSheetNumberDigits. The refusal of 0 also protects SetIcon and GetCell, which divide by rows
// times columns.
void UIIcon::SetIconSheet(const char* prefix, int rows, int columns) {
    if (rows <= 0 || columns <= 0) {
        return;
    }
    sheetPrefix = prefix != nullptr ? prefix : "";
    sheetRows = rows;
    sheetColumns = columns;
}

void UIIcon::SetSheetNumberDigits(int digits) {
    sheetNumberDigits = digits;
}

int UIIcon::GetCell() const {
    if (m_icon <= 0) {
        return -1;
    }
    const int64_t cells = static_cast<int64_t>(sheetRows) * sheetColumns;
    // Icon 84 on an 8 by 8 sheet gives 83 % 64, cell 19.
    return static_cast<int>((m_icon - 1) % cells);
}

void UIIcon::SetIcon(int icon) {
    m_icon = icon > 0 ? icon : 0;
    // The texture file is cleared first and the saved cut put back after it, so the sheet picture
    // gives way to the layout's own.
    if (m_icon == 0) {
        SetTextureFile("");
        SetCutFile(defaultCutFile.c_str());
        SetCutName(defaultCutName.c_str());
        return;
    }
    SetPixelsPerUnit(kIconPixelsPerUnit);
    // Widened, so that large grids cannot overflow the cell count.
    const int64_t cells = static_cast<int64_t>(sheetRows) * sheetColumns;
    // Numbers start at 1 but sheets and cells count from 0, hence the - 1. With the default 8 by 8
    // sheet, icon 84 gives sheet 1, cell 19, column 3 and row 2, and the file is "ux_icon_02.png".
    const int64_t sheet = (m_icon - 1) / cells;
    const int64_t cell = (m_icon - 1) - sheet * cells;
    const int column = static_cast<int>(cell % sheetColumns);
    const int row = static_cast<int>(cell / sheetColumns);
    const std::string file =
        sheetPrefix + Engine::IntToString(static_cast<int>(sheet + 1), sheetNumberDigits) + ".png";
    SetTextureFile(file.c_str());
    // One cell size serves both axes, which relies on the grid being square. For column 3 and row
    // 2 of 8 it is 0.125, so the rectangle starts near (0.377, 0.252) and is about 0.121 wide and
    // high.
    const float k = 1.0f / static_cast<float>(sheetColumns);
    const float rect[4] = {static_cast<float>(column) * k + kIconCellInset,
                           static_cast<float>(row) * k + kIconCellInset, k - 2.0f * kIconCellInset,
                           k - 2.0f * kIconCellInset};
    SetTextureRect(rect);
    // The pivot is the centre of the full cell without the inset: (0.4375, 0.3125) in the same
    // example.
    SetPivot(static_cast<float>(column) * k + k / 2.0f, static_cast<float>(row) * k + k / 2.0f);
}

void UIIcon::SetHeroIcon(const GPMDBHeroTemplateS* hero, bool small) {
    UINode* owner = GetOwner().Get();
    // Shown again first, because an earlier call without a hero may have hidden the node.
    if (owner != nullptr) {
        owner->SetFlag(UINode::kFlagHidden, false);
    }
    if (hero == nullptr) {
        SetDefaultSheet();
        if (owner != nullptr) {
            owner->SetFlag(UINode::kFlagHidden, true);
        }
        SetIcon(0);
        return;
    }
    if (small) {
        SetIconSheet(kIconHeroSmallSheet, 8, 8);
    } else {
        // A 1 by 1 sheet holds a single icon, so the icon number is also the file number: icon 7
        // reads "ux/img_heroicon/ux_icon_hero_007.png".
        SetIconSheet(kIconHeroSheet, 1, 1);
        SetSheetNumberDigits(3);
    }
    SetIcon(hero->GetIconID());
}

// Three cases lead to the hero's own icon: no costume worn (id 0), a costume id without a
// template, and a template whose icon id is 0. Unlike SetHeroIcon, a null hero leaves the sheet
// settings as they were.
void UIIcon::SetCostumeHeroIcon(const GCHero* hero, bool small) {
    UINode* owner = GetOwner().Get();
    if (owner != nullptr) {
        owner->SetFlag(UINode::kFlagHidden, false);
    }
    if (hero == nullptr) {
        if (owner != nullptr) {
            owner->SetFlag(UINode::kFlagHidden, true);
        }
        SetIcon(0);
        return;
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const uint32_t costumeId = hero->GetCostumeID();
    const GPMDBCostumeTemplate* costume = costumeId != 0 ? data.FindCostumeTemplate(costumeId) : nullptr;
    if (costume != nullptr && costume->GetIconID() != 0) {
        if (small) {
            SetIconSheet(kIconCostumeSmallSheet, 8, 8);
        } else {
            SetIconSheet(kIconCostumeSheet, 1, 1);
            SetSheetNumberDigits(3);
        }
        SetIcon(static_cast<int>(costume->GetIconID()));
        return;
    }
    // A template that is not found arrives as null, and SetHeroIcon then hides the node.
    SetHeroIcon(data.FindHeroTemplate(hero->GetTemplateID()), small);
}

} // namespace Game
