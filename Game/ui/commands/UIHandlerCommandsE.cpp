// Letter E: the hero enchant screen's requests and result, the enchant target, equipping, and the village's
// event popups.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"

#include <string>

namespace Game {

namespace {
namespace CommandsE {

namespace Views = ManagerViews;

// Runs the enchant screens' commands and the popup checks of the village, reading the chosen
// heroes and items from the manager and its list views rather than from the action, whose text
// mostly gives a layout, a kind or a uid. Heroes go into requests as uids, with 0 standing for an
// empty choice. The result command compares the selected hero with the manager's operation
// snapshot, so that snapshot must still hold the values from before the enchant when it runs. The
// item enchant command keeps its choice in the manager's itemEnchantMaterialPick, which carries
// the state from one press to the next. A command that finds a needed view or object missing
// returns kRun like a successful one.
uint64_t UidOf(const GPMoveObject* hero) {
    return hero != nullptr ? hero->GetUID() : 0;
}

// Opens the result layout, has the enchant list fill it from the last enchant answer, and shows the
// selected hero's values before and after.
ActionChain EnchantResult(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    // The first parameter line is the path of the result layout. It is opened first because the
    // nodes filled below are looked up from the scene root.
    Action::OpenUIFile(lines[0], false);
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UINode> root = Views::SceneRoot();
    if (const Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> list =
            manager.GetHeroCardEnchantVerticalScrollView()) {
        list->FillEnchantResult(root);
    }
    const GCHero* hero = manager.GetSelectedHero();
    // The list has already filled its part by now; without a selected hero only the before and
    // after numbers are left out.
    if (hero == nullptr || !root) {
        return ActionChain::kRun;
    }
    const GameManager::OperationSnapshot& before = manager.GetOperationSnapshot();
    // Both arrays share one order, max HP, attack, defence, level, and the position is also the
    // number at the end of the node names: index 1 is attack and goes to num_old_1, num_new_1 and
    // num_delta_1.
    const long long now[4] = {hero->GetBaseMaxHP(), hero->GetBaseAttack(), hero->GetBaseDefence(),
                              hero->GetLevel()};
    const long long old[4] = {before.maxHP, before.attack, before.defence, before.level};
    // Only the fitting label is switched on. The other is not hidden here, so its state comes from
    // the layout.
    Views::Show(Views::Find(root, hero->GetAttackType() == 1 ? "txt_attack" : "txt_magic"), true);
    const UIString value = Views::UIText("enchant_text");
    const UIString increase = Views::UIText("enchant_increase");
    for (int n = 0; n < 4; ++n) {
        const std::string index = std::to_string(n);
        if (const Engine::PointerTo<UINode> node = Views::Find(root, "num_old_" + index)) {
            node->SetText(value + Engine::StringToU32String(std::to_string(old[n])));
        }
        if (const Engine::PointerTo<UINode> node = Views::Find(root, "num_new_" + index)) {
            node->SetText(value + Engine::StringToU32String(std::to_string(now[n])));
        }
        if (const Engine::PointerTo<UINode> node = Views::Find(root, "num_delta_" + index)) {
            // The difference is put in brackets after the increase text: 120 before and 135 now
            // gives "(+15)".
            node->SetText(increase + Engine::StringToU32String("(+" + std::to_string(now[n] - old[n]) + ")"));
        }
    }
    return ActionChain::kRun;
}

// The first parameter line is the kind, which selects the request. Kind 0 sends the list's whole
// set of materials, kinds 1 to 4 send one target and one material, and any other number sends
// nothing.
ActionChain EnchantHero(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const int kind = Engine::StringToInt(lines[0]);
    GameManager& manager = GameManager::GetInstance();
    GPMoveObject* target = nullptr;
    GPMoveObject* material = nullptr;
    // Both pointers start as null, and a hero that is not found goes out as uid 0 through UidOf.
    call.handler.FindEnchantHeroViews(&target, &material);
    const Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> list =
        manager.GetHeroCardEnchantVerticalScrollView();
    const uint64_t targetUid = UidOf(target);
    const uint64_t materialUid = UidOf(material);
    switch (kind) {
    case 0: {
        // Zero-filled, so that slots without a hero, or a missing list, are sent as 0. The array
        // always has the full kEnchantTargetCount entries.
        uint64_t materials[UIHeroCardEnchantVerticalScrollView::kEnchantTargetCount] = {};
        if (list) {
            for (int i = 0; i < UIHeroCardEnchantVerticalScrollView::kEnchantTargetCount; ++i) {
                materials[i] = UidOf(list->GetEnchantTarget()[i]);
            }
        }
        SendRequest2100(targetUid, materials);
        break;
    }
    case 1:
        // Both counters are reset before the request leaves, so that they start from 0 for this
        // enchant.
        manager.SetEnchantCounter(0, 0);
        manager.SetEnchantCounter(1, 0);
        SendRequest2110(targetUid, materialUid);
        break;
    case 2:
        SendRequest2130(targetUid, materialUid);
        break;
    case 3:
        SendRequest2120(targetUid, materialUid);
        break;
    case 4:
        // Kind 4 alone takes a third value, which is read from the manager at the moment of
        // sending.
        SendRequest2103(targetUid, materialUid, manager.GetEnchantKind4Value());
        break;
    default:
        break;
    }
    // The selection is dropped for every kind, an unknown one included. This has to come after the
    // uids were read and the request was sent.
    if (list) {
        list->SetSelectedHero(nullptr);
    }
    return ActionChain::kRun;
}

ActionChain EnchantMaterialHero(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    const long long uid = Engine::StringToInt64(lines[0]);
    // Zero and negative numbers leave the present enchant target as it is; the popup has been
    // closed in either case.
    if (uid >= 1) {
        GameManager::GetInstance().SetEnchantTarget(static_cast<uint64_t>(uid));
    }
    return ActionChain::kRun;
}

// A material of a higher grade than the hero is warned about; otherwise the enchant with the first
// material alone goes out.
ActionChain EnchantHeroCheck(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> list =
        manager.GetHeroCardEnchantVerticalScrollView();
    const Engine::PointerTo<UIHeroCardVerticalScrollView> heroes = manager.GetHeroCardVerticalScrollView();
    // Only the first material slot is looked at. The hero comes from the other list, the one
    // showing the player's hero cards.
    const GCHero* material = list ? list->GetEnchantTarget()[0] : nullptr;
    const GCHero* hero = heroes ? heroes->GetSelectedHero() : nullptr;
    if (material == nullptr || hero == nullptr) {
        return ActionChain::kRun;
    }
    // Closed only once both heroes are known, so an incomplete choice leaves the popup on screen.
    Action::CloseTopUIFile();
    // Equal grades pass: a grade 5 material for a grade 4 hero opens the warning, for a grade 5
    // hero it is sent.
    if (hero->GetGrade() < material->GetGrade()) {
        Action::OpenUIFileById(206, false);
        return ActionChain::kRun;
    }
    Action::OpenUIFileByIdNoBack(258, true, false);
    // The remaining entries are filled with 0, the same value EnchantHero sends for an empty slot.
    const uint64_t materials[UIHeroCardEnchantVerticalScrollView::kEnchantTargetCount] = {material->GetUID()};
    SendRequest2100(hero->GetUID(), materials);
    return ActionChain::kRun;
}

// The popup holding the pressed node is closed first, then the manager fills the item change info.
ActionChain EquipItem(const ActionCommandCall& call) {
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    GameManager::GetInstance().FillItemChangeInfo();
    return ActionChain::kRun;
}

ActionChain EventCheckQuest(const ActionCommandCall&) {
    GameManager::GetInstance().ShowPendingQuestClearPopup();
    return ActionChain::kRun;
}

ActionChain EventCheckQuestTimer(const ActionCommandCall&) {
    Action::OpenUIFileById(207, false);
    return ActionChain::kRun;
}

ActionChain EventCheckAll(const ActionCommandCall&) {
    GameManager::GetInstance().ShowPendingPopups();
    return ActionChain::kRun;
}

ActionChain EventDelayAttendance(const ActionCommandCall&) {
    GameManager::GetInstance().ShowPendingAttendancePopup();
    return ActionChain::kRun;
}

ActionChain EventCheckVillageSound(const ActionCommandCall&) {
    GameManager::GetInstance().PlayVillageBGM();
    return ActionChain::kRun;
}

constexpr int kEventHeroKind = 5;
constexpr int kEventHeroIconCount = 6;
// The containers are numbered on from here, so six icons use ContainerView_192 to
// ContainerView_197.
constexpr int kEventHeroFirstContainer = 192;

// The icon of the popup's container: its own view, else the first hero icon under it.
UIHeroIcon* EventHeroIconOf(const Engine::PointerTo<UINode>& container) {
    if (UIHeroIcon* icon = Views::ViewOf<UIHeroIcon>(container)) {
        return icon;
    }
    // The container is used without a check, so callers must pass an existing node.
    return Views::ViewOf<UIHeroIcon>(container->FindNodeByType(UIHeroIcon::kLayoutTypeName, true));
}

// The heroes of the running events (kind 5, flag 1), in event order, one per container
// "ContainerView_192" onwards; the fill stops at the first container the popup lacks.
ActionChain EventHeroPopup(const ActionCommandCall&) {
    const Engine::PointerTo<UINode> popup = Action::OpenUIFile("ux/ui_popup_hero_event.vyu", false);
    if (!popup) {
        return ActionChain::kRun;
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    // Held until the function returns, because the loop walks the event table and reads hero
    // templates through pointers into the master data.
    GPMDBManager::TableLock tables(data);
    int filled = 0;
    for (const auto& [key, event] : data.GetEventTable().GetMap()) {
        // Tested before the lookup, so a container beyond the sixth is never asked for, even if
        // the layout has one.
        if (filled >= kEventHeroIconCount) {
            break;
        }
        if (event == nullptr || event->GetEventKind() != kEventHeroKind || event->GetFlag() != 1) {
            continue;
        }
        const Engine::PointerTo<UINode> container =
            popup->FindNode("ContainerView_" + std::to_string(kEventHeroFirstContainer + filled), true);
        if (!container) {
            break;
        }
        // The container counts as used as soon as it is found. If the third matching event has no
        // hero template, ContainerView_194 stays as the layout has it and the next event goes to
        // 195.
        ++filled;
        const GPMDBHeroTemplateS* hero = data.FindHeroTemplate(event->GetValue());
        UIHeroIcon* icon = EventHeroIconOf(container);
        if (hero == nullptr || icon == nullptr) {
            continue;
        }
        icon->SetGrade(hero->GetGrade());
        icon->SetIcon(hero->GetIconID());
    }
    return ActionChain::kRun;
}

// Picks an item of the item enchant list as the material, or lifts the picked one.
ActionChain EnchantItemSelectOrLift(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UIEnchantItemScrollView> list = manager.GetItemEnchantScrollView();
    if (!list) {
        return ActionChain::kRun;
    }
    // The row number is what identifies the pick; the item itself is only passed on to the enchant
    // view.
    const int entry = list->GetSelectedRowNumber();
    GPItem* item = list->GetSelectedItem();
    if (item == nullptr) {
        return ActionChain::kRun;
    }
    GameManager::ItemEnchantMaterialPick& pick = manager.itemEnchantMaterialPick;
    // Checked before the entry, because entry keeps its old number after a lift. Picking row 2,
    // lifting it and pressing it again therefore picks it anew.
    if (!pick.selected) {
        pick.entry = entry;
        pick.selected = true;
        list->UpdateMaterialMarks(false);
        manager.UpdateItemEnchantView(item);
    } else if (pick.entry == entry) {
        // Pressing the picked row again lifts it, and the null item tells the view that no
        // material is chosen.
        pick.selected = false;
        list->UpdateMaterialMarks(false);
        manager.UpdateItemEnchantView(nullptr);
    } else {
        // Moving from row 2 to row 5 stores 2 as previousEntry and 5 as entry. The old row must be
        // saved before it is overwritten, and both must be set before the marks are updated with
        // true.
        pick.previousEntry = pick.entry;
        pick.entry = entry;
        list->UpdateMaterialMarks(true);
        manager.UpdateItemEnchantView(item);
    }
    return ActionChain::kRun;
}

// Each entry ties the text of an action to its function, so the spelling, capitals and final full
// stop are part of the key.
constexpr ActionCommand kEnchantEventCommands[] = {
    {"Enchant Result.", &EnchantResult},
    {"Enchant hero.", &EnchantHero},
    {"Enchant material hero.", &EnchantMaterialHero},
    {"Equip item.", &EquipItem},
    {"Enchant Hero Check.", &EnchantHeroCheck},
    {"Event Check Quest.", &EventCheckQuest},
    {"Event Check Quest Timer.", &EventCheckQuestTimer},
    {"Event Check All.", &EventCheckAll},
    {"Event Delay Attendance.", &EventDelayAttendance},
    {"Event Check Village Sound.", &EventCheckVillageSound},
    {"Event Hero Popup.", &EventHeroPopup},
    {"Enchant item select or lift.", &EnchantItemSelectOrLift},
};

} // namespace CommandsE
} // namespace

std::span<const ActionCommand> EnchantEventCommands() {
    return CommandsE::kEnchantEventCommands;
}

} // namespace Game
