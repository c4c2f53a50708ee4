// Letter S: the detail popups of a gem, an accessory and an item template, filled from the master data;
// the item popup can show the range of values over every template of the same item name.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace Game {

namespace {
namespace CommandsDetailPopup {

namespace Views = ManagerViews;
using NodeRef = Engine::PointerTo<UINode>;

// Opens detail popups for master-data templates and fills their nodes by name, each command taking
// its template ids from the numeric parameter lines of the action. A command looks its template up
// before it opens a layout, so an unknown id opens nothing, and it returns kRun even when it gives
// up early. The gem and item commands also walk the whole template table, one for description
// lines, the other for value ranges. Those ranges depend on SubStats and FirstSubStat agreeing on
// one index order, because the index found for a template selects the range it widens and the
// range a row shows.
constexpr const char* kGemPopupFile = "ux/itembook/ui_popup_itembook_iteminfo_gem.vyu";
constexpr uint32_t kAccessoryPopupUI = 252;
constexpr uint32_t kItemPopupUI = 253;
constexpr int kDetailNumbers = 4;
constexpr int kSubStatCount = 6;

// The numbers of the first four parameter lines; a missing line reads as 0.
std::array<int, kDetailNumbers> DetailNumbers(const ActionCommandCall& call) {
    // Value-initialised so that absent lines stay 0, and lines after the fourth are ignored: "31"
    // and "7" give {31, 7, 0, 0}.
    std::array<int, kDetailNumbers> numbers{};
    Engine::ArrayOf<std::string> lines = call.Lines();
    for (uint32_t i = 0; i < kDetailNumbers && i < lines.count; ++i) {
        numbers[i] = Engine::StringToInt(lines[i]);
    }
    return numbers;
}

// A std::string must not be built from a null pointer, so a template text that is null becomes an
// empty one here.
UIString DetailUtf8(const char* text) {
    return Engine::UTF8ToU32String(text != nullptr ? std::string(text) : std::string());
}

// A node the layout lacks is skipped, so the rest of the popup is still filled.
void SetDetailText(const NodeRef& root, const char* name, const UIString& text) {
    if (const NodeRef node = Views::Find(root, name)) {
        node->SetText(text);
    }
}

void FillDetailIcon(const NodeRef& root, const char* name, const GPMDBItemTemplate& item) {
    if (UIItemIcon* icon = Views::ViewOf<UIItemIcon>(Views::Find(root, name))) {
        icon->SetIcon(item.GetIconID());
        icon->SetGrade(item.GetGrade());
        icon->SetItemType(item.GetItemType());
    }
}

// The six secondary stats in their order: max HP, critical, block, attack speed, counterattack,
// intelligence.
std::array<int, kSubStatCount> SubStats(const GPMDBItemTemplate& item) {
    // The position in this array is the stat's identity for FirstSubStat and for the subs array in
    // ShowItemDetail. Max HP has to stay first, since FirstSubStat picks the earliest non-zero
    // entry.
    return {static_cast<int>(item.GetMaxHp()), item.GetCritical(),    item.GetBlock(), item.GetAttackSpeed(),
            item.GetCounterattack(),           item.GetIntelligence()};
}

// The index of the first non-zero secondary stat; -1 when the item has none.
int FirstSubStat(const GPMDBItemTemplate& item) {
    const std::array<int, kSubStatCount> stats = SubStats(item);
    for (int i = 0; i < kSubStatCount; ++i) {
        // A template counts for one stat only: with critical 5 and block 3 the result is 1, and
        // the block value is not looked at again.
        if (stats[static_cast<size_t>(i)] != 0) {
            return i;
        }
    }
    return -1;
}

// While a range is being gathered, a lo of 0 means that no value has been taken yet.
struct DetailRange {
    int lo = 0;
    int hi = 0;
};

// Equal ends collapse into one number: {100, 100} reads "100", {100, 150} reads "100 ~ 150".
std::string RangeText(const DetailRange& range) {
    if (range.lo == range.hi) {
        return std::to_string(range.lo);
    }
    return std::to_string(range.lo) + " ~ " + std::to_string(range.hi);
}

// The gem id is the first parameter line. Without a line, with an id of 0 or less, or with an id
// that has no template, no popup is opened.
ActionChain ShowGemDetail(const ActionCommandCall& call) {
    if (call.Lines().count == 0) {
        return ActionChain::kRun;
    }
    const int gemId = DetailNumbers(call)[0];
    GPMDBManager& mdb = GPMDBManager::GetInstance();
    // The sign is tested before the cast because a negative id would turn into a large unsigned
    // one.
    const GPMDBItemTemplate* gem = gemId > 0 ? mdb.FindItemTemplate(static_cast<uint32_t>(gemId)) : nullptr;
    if (gem == nullptr) {
        return ActionChain::kRun;
    }
    const NodeRef root = Action::OpenUIFile(kGemPopupFile, false);
    if (!root) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    const auto id = static_cast<uint32_t>(gemId);
    SetDetailText(root, "txt_inven_item_name", manager.GetItemDisplayName(gem, true));
    FillDetailIcon(root, "icon_gem", *gem);
    SetDetailText(root, "txt_item_desc_type_gem", manager.GetItemMainStatName(id));
    SetDetailText(root, "txt_item_desc_type_gem_value", manager.GetItemMainStatValueText(id, 0));
    SetDetailText(root, "txt_get_item_info", DetailUtf8(gem->GetAcquireInfo()));
    const auto type = static_cast<uint16_t>(gem->GetItemType());
    // The description nodes are numbered from 1, and k advances only when a line has been written,
    // so skipped templates leave no gaps.
    int k = 1;
    for (const auto& [key, item] : mdb.GetItemTemplateTable().GetMap()) {
        // Lines come from the templates that share the gem's type and grade, the gem itself
        // included, in the order of the table's map. Both types are cut to 16 bits so that they
        // compare alike.
        if (item == nullptr || static_cast<uint16_t>(item->GetItemType()) != type ||
            item->GetGrade() != gem->GetGrade()) {
            continue;
        }
        const NodeRef line = Views::Find(root, "txt_item_desc_gem_" + Engine::IntToString(k, 0));
        // The layout decides how many lines there are: the first missing number ends the walk,
        // even if more templates would match.
        if (!line) {
            break;
        }
        line->SetText(DetailUtf8(item->GetDescription()));
        ++k;
    }
    return ActionChain::kRun;
}

// Follows the same steps as ShowGemDetail, but the description node is handed to the manager,
// which fills it from the template.
ActionChain ShowAccessoryDetail(const ActionCommandCall& call) {
    if (call.Lines().count == 0) {
        return ActionChain::kRun;
    }
    const int id = DetailNumbers(call)[0];
    const GPMDBItemTemplate* item =
        id > 0 ? GPMDBManager::GetInstance().FindItemTemplate(static_cast<uint32_t>(id)) : nullptr;
    if (item == nullptr) {
        return ActionChain::kRun;
    }
    const NodeRef root = Action::OpenUIFileById(kAccessoryPopupUI, false);
    if (!root) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    SetDetailText(root, "txt_inven_accessory_name", manager.GetItemDisplayName(item, true));
    if (const NodeRef description = Views::Find(root, "txt_item_desc_accessory")) {
        manager.FillAccessoryDescription(description, item, 0);
    }
    SetDetailText(root, "txt_get_item_info", DetailUtf8(item->GetAcquireInfo()));
    FillDetailIcon(root, "icon_accessory", *item);
    return ActionChain::kRun;
}

// One pair per row, the stat's name node and then its value node. Row 0 is the main stat, rows 1
// to 3 are secondary stats.
constexpr const char* kItemRowNodes[4][2] = {
    {"txt_item_desc_type1", "txt_item_desc_type1_num"},
    {"txt_item_desc_type2", "txt_item_desc_type2_num"},
    {"txt_item_desc_type3", "txt_item_desc_type3_num"},
    {"txt_item_desc_type4", "txt_item_desc_type4_num"},
};

// The lines are three template ids and a mode. The first id supplies the heading, the main stat
// and row 1; the second and third supply rows 2 and 3. Mode 0 shows the values of those templates,
// any other number shows ranges.
ActionChain ShowItemDetail(const ActionCommandCall& call) {
    const std::array<int, kDetailNumbers> numbers = DetailNumbers(call);
    const auto id0 = static_cast<uint32_t>(numbers[0]);
    const uint32_t rowIds[3] = {id0, static_cast<uint32_t>(numbers[1]), static_cast<uint32_t>(numbers[2])};
    const int mode = numbers[3];
    GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GPMDBItemTemplate* first = mdb.FindItemTemplate(id0);
    if (first == nullptr) {
        return ActionChain::kRun;
    }
    const NodeRef root = Action::OpenUIFileById(kItemPopupUI, false);
    if (!root) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    SetDetailText(root, "txt_inven_item_name", manager.GetItemDisplayName(first, true));
    SetDetailText(root, "txt_get_item_info", DetailUtf8(first->GetAcquireInfo()));
    FillDetailIcon(root, "icon_item", *first);
    NodeRef names[4];
    NodeRef values[4];
    for (int row = 0; row < 4; ++row) {
        names[row] = Views::Find(root, kItemRowNodes[row][0]);
        values[row] = Views::Find(root, kItemRowNodes[row][1]);
        // All eight nodes are required before a row is written, so the code below can use them
        // unchecked. The heading and icon are already filled at this point.
        if (!names[row] || !values[row]) {
            return ActionChain::kRun;
        }
    }
    // The stat names are set before the mode is looked at, because both modes use the same ones.
    names[0]->SetText(manager.GetItemMainStatName(id0));
    for (int row = 1; row < 4; ++row) {
        names[row]->SetText(manager.GetItemSubStatName(rowIds[row - 1]));
    }
    if (mode == 0) {
        values[0]->SetText(manager.GetItemMainStatValueText(id0, 0));
        for (int row = 1; row < 4; ++row) {
            values[row]->SetText(manager.GetItemSubStatValueText(rowIds[row - 1]));
        }
        return ActionChain::kRun;
    }
    // Ranges over every template of the same name, the first one included.
    const char* name = first->GetName() != nullptr ? first->GetName() : "";
    // Starting both ends at the first template's value leaves a usable range even if no other
    // template matches. With 120 first, then 100 and 150, it grows to {100, 120} and then to {100,
    // 150}.
    const int firstMain = manager.GetItemMainStatValue(first, 0);
    DetailRange main{firstMain, firstMain};
    std::array<DetailRange, kSubStatCount> subs{};
    for (const auto& [key, item] : mdb.GetItemTemplateTable().GetMap()) {
        if (item == nullptr || item->GetName() == nullptr || std::strcmp(item->GetName(), name) != 0) {
            continue;
        }
        const int w = manager.GetItemMainStatValue(item, 0);
        // A lo of 0 is replaced by the next value instead of being kept as the minimum.
        main.lo = main.lo == 0 ? w : std::min(main.lo, w);
        main.hi = std::max(main.hi, w);
        // Secondary values are gathered per stat, so templates of the same name that carry
        // different stats do not mix: a critical of 5 widens subs[1], a block of 8 widens subs[2].
        const int which = FirstSubStat(*item);
        if (which < 0) {
            continue;
        }
        const int s = SubStats(*item)[static_cast<size_t>(which)];
        DetailRange& range = subs[static_cast<size_t>(which)];
        if (range.lo == 0 || s < range.lo) {
            range.lo = s;
        }
        if (s > range.hi) {
            range.hi = s;
        }
    }
    values[0]->SetText(Engine::StringToU32String(RangeText(main)));
    for (int row = 1; row < 4; ++row) {
        const GPMDBItemTemplate* item = mdb.FindItemTemplate(rowIds[row - 1]);
        // A row without a template, or whose template has no secondary stat, keeps what it shows.
        const int which = item != nullptr ? FirstSubStat(*item) : -1;
        if (which < 0) {
            continue;
        }
        // The row's own template only chooses which stat's range is shown. Its value is part of
        // that range only if its name matched in the walk above.
        const DetailRange& range = subs[static_cast<size_t>(which)];
        std::string text = RangeText(range);
        // Max HP comes first in SubStats, so a non-zero max HP means this row shows HP, which
        // takes no percent sign.
        if (range.lo != range.hi && item->GetMaxHp() == 0) {
            text += "%";
        }
        values[row]->SetText(Engine::StringToU32String(text));
    }
    return ActionChain::kRun;
}

constexpr ActionCommand kDetailPopupCommands[] = {
    {"Show gem detail.", &ShowGemDetail},
    {"Show accessory detail.", &ShowAccessoryDetail},
    {"Show item detail.", &ShowItemDetail},
};

} // namespace CommandsDetailPopup
} // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const ActionCommand> DetailPopupCommands() {
    return CommandsDetailPopup::kDetailPopupCommands;
}

} // namespace Game
