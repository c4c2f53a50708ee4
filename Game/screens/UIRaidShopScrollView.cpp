/*
 * Builds the raid shop's crafting list from copies of a row layout, each filled with recipe data
 * and then added to both the owner node and m_items. Loading the node sets the mode from its name,
 * and RebuildList picks its builder by that mode. Recipe rows come from the recipe table, while
 * the production row takes its recipe id from the local user and its time from the raid model;
 * Update then rewrites that time without a rebuild. Taps, refreshes and rebuilds share
 * selectedEntry, which also decides whether a rebuild keeps the scroll offset.
 */
#include "Game/screens/UIRaidShopScrollView.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/rules/GlobalWeight.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/RaidModel.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <cstring>
#include <string>

namespace Game {

namespace {
namespace RaidShopList {

namespace Views = ManagerViews;

constexpr int kRaidShopMaterialCounters = 6;
constexpr float kRaidShopDescriptionSpacing = 1.3f;

GCLocalUser* RaidShopUser() {
    return GCClientManager::GetInstance().GetUser();
}

// Without a user the result is 0, which BuildMakingList takes to mean that nothing is in
// production.
uint32_t RaidShopRecipeInProduction() {
    const GCLocalUser* user = RaidShopUser();
    return user != nullptr ? user->GetItemMakingValue() : 0;
}

UIString RaidShopNumber(int64_t value) {
    return Engine::StringToU32String(std::to_string(value));
}

// A UI text narrowed to one byte per character, as cut names are.
std::string RaidShopNarrow(const UIString& text) {
    std::string narrow;
    narrow.reserve(text.size());
    // Each character keeps only its low byte, so this suits names of one-byte characters: U+0141
    // would come out as 0x41, the letter A.
    for (unsigned int c : text) {
        narrow.push_back(static_cast<char>(c));
    }
    return narrow;
}

void RaidShopSetText(const Engine::PointerTo<UINode>& node, const UIString& text) {
    if (node) {
        node->SetText(text);
    }
}

// The material type completes both text keys: type 3 reads "raid_made_item_3" for the name and
// "raid_made_item_icon_3" for the icon. The icon text is not displayed but serves as the cut name
// of the icon's view.
void RaidShopFillMaterial(const Engine::PointerTo<UINode>& entry, const char* nameNode, const char* iconNode,
                          const char* countNode, int type, uint32_t count) {
    const std::string suffix = std::to_string(type);
    RaidShopSetText(Views::Find(entry, nameNode), Views::UIText("raid_made_item_" + suffix));
    if (const Engine::PointerTo<UINode> icon = Views::Find(entry, iconNode)) {
        const std::string cut = RaidShopNarrow(Views::UIText("raid_made_item_icon_" + suffix));
        if (UIView* view = icon->GetView().Get()) {
            view->SetCutName(cut.c_str());
        }
    }
    RaidShopSetText(Views::Find(entry, countNode), RaidShopNumber(count));
}

// Icon, name and description of the recipe's item.
void RaidShopFillItem(const Engine::PointerTo<UINode>& entry, const GPMDBRaidItemMakeTemplate& recipe) {
    if (UIIcon* icon = Views::ViewOf<UIIcon>(Views::Find(entry, "icon_made_item"))) {
        icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
        icon->SetIcon(recipe.GetIconID());
    }
    const Engine::PointerTo<UINode> name = Views::Find(entry, "txt_made_item_name");
    const Engine::PointerTo<UINode> description = Views::Find(entry, "txt_made_item_description");
    // The two texts go together: if either node is missing, neither is written.
    if (name && description) {
        name->SetText(Engine::UTF8ToU32String(recipe.GetName()));
        description->SetText(Engine::UTF8ToU32String(recipe.GetDescription()));
        if (UITextbox* text = Views::ViewOf<UITextbox>(description)) {
            text->SetLineSpacing(kRaidShopDescriptionSpacing);
        }
    }
}

} // namespace RaidShopList
} // namespace

UIRaidShopScrollView::~UIRaidShopScrollView() = default;

const char* UIRaidShopScrollView::GetTypeName() const {
    return "UIRaidShopScrollView";
}

Engine::WeakPointerTo<UIView> UIRaidShopScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIRaidShopScrollView>(this);
}

Engine::PointerTo<UIView> UIRaidShopScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIRaidShopScrollView::CopyRaw() const {
    return Engine::PointerTo<UIRaidShopScrollView>(const_cast<UIRaidShopScrollView*>(this)).CopyRaw();
}

// A selection of -1 makes the next RebuildList start at the top. The mode stays random until
// OnUINodeLoaded finds a node name that sets another.
void UIRaidShopScrollView::Reset() {
    selectedEntry = -1;
    tapArmed = false;
    tapBudget = 0;
    mode = kModeRandom;
    scrollBarTime = 0;
    scrollBarFading = false;
    UIScrollBarListView::Reset();
}

// The mode has to be settled before RebuildList, which chooses its builder by it. A node name
// other than the three tested here leaves the mode as it was.
void UIRaidShopScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    FindScrollBar();
    if (UINode* node = GetOwner().Get()) {
        const std::string& name = node->GetName();
        if (name == "random_scroll") {
            mode = kModeRandom;
        } else if (name == "decide_scroll") {
            mode = kModeDecide;
        } else if (name == "making_scroll") {
            mode = kModeMaking;
        }
    }
    RebuildList();
    SetSelection(0);
    HideScrollBar();
}

void UIRaidShopScrollView::OnUINodeUnloaded() {
    // GetTypeName is virtual, so a derived class that reports another name skips this update when
    // it unloads.
    if (std::strcmp(GetTypeName(), "UIRaidShopScrollView") == 0) {
        Action::UpdateUIViewContents(false);
    }
}

// RebuildList runs while the old selection is still set, so an existing selection keeps the scroll
// offset. The selection moves to the first entry afterwards, or to -1 when the list is empty.
void UIRaidShopScrollView::Refresh() {
    RebuildList();
    SetSelection(0);
}

void UIRaidShopScrollView::Refresh(bool /*reset*/) {
    Refresh();
}

void UIRaidShopScrollView::RebuildList() {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    // Keeps a counted reference to the owner node during the rebuild, since node itself is a raw
    // pointer.
    Engine::PointerTo<UINode> hold(GetOwner());
    node->RemoveAllChildren();
    // A row is both a child of the node and an item of m_items, so the two are emptied together; a
    // leftover item would refer to a removed child.
    m_items.ResetIntern();
    if (mode == kModeMaking) {
        BuildMakingList();
    } else {
        BuildRecipeList();
    }

    // The counters are looked up from the scene root, not among the rows built here. The number in
    // raid_material_0 to raid_material_5 is also the currency type whose amount is shown.
    const Engine::PointerTo<UINode> root = RaidShopList::Views::SceneRoot();
    for (int i = 0; i < RaidShopList::kRaidShopMaterialCounters; ++i) {
        if (const Engine::PointerTo<UINode> counter =
                RaidShopList::Views::Find(root, "raid_material_" + std::to_string(i))) {
            const uint32_t held = static_cast<uint32_t>(GetCurrencyByType(i));
            counter->SetText(RaidShopList::RaidShopNumber(held));
        }
    }

    // With no selection the list goes to its top. Otherwise the selection is fitted to the new row
    // count, so entry 4 becomes entry 2 when three rows remain, and the old offset is applied
    // again.
    if (selectedEntry == -1) {
        ScrollToEntry(0, true);
    } else {
        SetSelection(selectedEntry);
        SetScrollOffset(false, true, 0, m_scrollOffsetY);
        // ClampScrollY gives a correction to the current offset, not a final position, so it is
        // added to the offset just set.
        SetScrollOffset(false, true, 0, m_scrollOffsetY + ClampScrollY());
    }
    SizeThumb();
}

// Makes an unattached copy of the layout's root, which the caller fills and then adds to the node
// and m_items. The result is empty when there is no template or root node.
Engine::PointerTo<UINode> UIRaidShopScrollView::AddEntryCopy() {
    const UIFileReference* layout = m_itemTemplate.Get();
    if (layout == nullptr || !layout->GetRootNode()) {
        return {};
    }
    Engine::PointerTo<UINode> entry = layout->GetRootNode().Copy();
    if (entry) {
        entry->UpdateViewContents();
    }
    return entry;
}

void UIRaidShopScrollView::BuildRecipeList() {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    for (const auto& [id, recipe] : GPMDBManager::GetInstance().GetRaidItemMakeTable().GetMap()) {
        // The mode doubles as the recipe kind here: 1 takes the random recipes, 2 the decide
        // recipes.
        if (recipe == nullptr || recipe->GetKind() != mode) {
            continue;
        }
        const Engine::PointerTo<UINode> entry = AddEntryCopy();
        if (!entry) {
            // The rows share one layout, so a failed copy ends the build instead of trying the
            // next recipe.
            return;
        }
        FillRecipeEntry(entry, *recipe);
        if (recipe->GetKind() == kModeRandom) {
            SetupRandomRecipeButton(entry, *recipe);
        } else {
            FillDecideRecipeEntry(entry, *recipe);
        }
        const int childIndex = node->AddChild(entry, true);
        m_items.InsertTail(Engine::IndexTo<UINode>(entry, childIndex));
    }
}

void UIRaidShopScrollView::BuildMakingList() {
    UINode* node = GetOwner().Get();
    if (node == nullptr || RaidShopList::RaidShopRecipeInProduction() == 0) {
        return;
    }
    const Engine::PointerTo<UINode> entry = AddEntryCopy();
    if (!entry) {
        return;
    }
    FillMakingEntry(entry);
    const int childIndex = node->AddChild(entry, true);
    m_items.InsertTail(Engine::IndexTo<UINode>(entry, childIndex));
}

void UIRaidShopScrollView::FillRecipeEntry(const Engine::PointerTo<UINode>& entry,
                                           const GPMDBRaidItemMakeTemplate& recipe) {
    RaidShopList::RaidShopFillItem(entry, recipe);
    RaidShopList::RaidShopFillMaterial(entry, "txt_material_name", "material_icon", "raid_item_count_need",
                                       recipe.GetMaterial1Type(), recipe.GetMaterial1Count());
    RaidShopList::RaidShopFillMaterial(entry, "txt_material_name2", "material_icon2", "raid_item_count_need2",
                                       recipe.GetMaterial2Type(), recipe.GetMaterial2Count());
}

void UIRaidShopScrollView::SetupRandomRecipeButton(const Engine::PointerTo<UINode>& entry,
                                                   const GPMDBRaidItemMakeTemplate& recipe) {
    if (const Engine::PointerTo<UINode> button = RaidShopList::Views::Find(entry, "btn_item_made_material")) {
        button->SetActionName("Set Raid Item Made.");
        button->SetActionText(RaidShopList::RaidShopNumber(recipe.GetMakingID()));
    }
}

// Maps recipe ids 7 to 15 onto slots 0 to 8. Id 16 would give slot 9, which is not below
// kMadeFlagCount, so it returns false before the slots are read.
bool UIRaidShopScrollView::IsRecipeMade(uint32_t recipeId) {
    const GCLocalUser* user = RaidShopList::RaidShopUser();
    if (user == nullptr || recipeId < kFirstMadeFlagRecipe ||
        recipeId - kFirstMadeFlagRecipe >= static_cast<uint32_t>(kMadeFlagCount)) {
        return false;
    }
    return user->GetItemMakingSlots()[recipeId - kFirstMadeFlagRecipe] != 0;
}

void UIRaidShopScrollView::FillDecideRecipeEntry(const Engine::PointerTo<UINode>& entry,
                                                 const GPMDBRaidItemMakeTemplate& recipe) {
    namespace Views = RaidShopList::Views;
    const uint32_t id = recipe.GetMakingID();
    const bool inProduction = id == RaidShopList::RaidShopRecipeInProduction();
    const bool made = IsRecipeMade(id);
    if (const Engine::PointerTo<UINode> button = Views::Find(entry, "btn_item_made_material")) {
        button->SetActionName("Set Decide Raid Item Made.");
        button->SetActionText(RaidShopList::RaidShopNumber(id));
    }
    // The two marks are set independently, but the count joins them: it already reads 1 while the
    // recipe is still in production.
    Views::Show(Views::Find(entry, "img_item_made"), inProduction);
    Views::Show(Views::Find(entry, "img_item_made_complate"), made);
    Views::SetTextAscii(Views::Find(entry, "txt_made_count"), made || inProduction ? "1" : "0");
}

void UIRaidShopScrollView::FillMakingEntry(const Engine::PointerTo<UINode>& entry) {
    const GPMDBRaidItemMakeTemplate* recipe =
        GPMDBManager::GetInstance().FindRaidItemMake(RaidShopList::RaidShopRecipeInProduction());
    if (recipe == nullptr) {
        return;
    }
    RaidShopList::RaidShopFillItem(entry, *recipe);
    ShowProductionState(entry, GameManager::GetInstance().GetRaidModel().GetItemMakingRemainSeconds());
}

int UIRaidShopScrollView::FinishNowPrice(int seconds, int blockSeconds) {
    // Without a block length nothing is divided: any time left costs one block.
    if (blockSeconds <= 0) {
        return kFinishNowBlockPrice;
    }
    // Rounds up to whole blocks: with blocks of 7200, 7200 seconds are one block and cost 10,
    // while 7201 seconds are two and cost 20.
    const int blocks = seconds / blockSeconds + (seconds % blockSeconds != 0 ? 1 : 0);
    return kFinishNowBlockPrice * blocks;
}

// Switches a row between its receive group and its running group. If either node is missing, the
// row is left untouched, including its time, gauge and price.
void UIRaidShopScrollView::ShowProductionState(const Engine::PointerTo<UINode>& entry, int seconds) {
    namespace Views = RaidShopList::Views;
    const Engine::PointerTo<UINode> receive = Views::Find(entry, "raid_decide_item_receive");
    const Engine::PointerTo<UINode> running = Views::Find(entry, "complate_group");
    if (!receive || !running) {
        return;
    }
    // Zero and negative times both count as finished, and no gauge, time or price is written for
    // them.
    if (seconds < 1) {
        Views::Show(receive, true);
        Views::Show(running, false);
        return;
    }
    Views::Show(receive, false);
    Views::Show(running, true);
    if (UIBarGauge* gauge = Views::ViewOf<UIBarGauge>(Views::Find(entry, "product_gauge"))) {
        // The gauge shows the time left, not the time spent, so it falls towards 0: 907200 seconds
        // left give 0.5.
        gauge->SetValue(static_cast<float>(seconds) / kFullMakingSeconds);
    }
    GameManager& manager = GameManager::GetInstance();
    RaidShopList::RaidShopSetText(Views::Find(entry, "txt_remain_time"),
                                  manager.MakeRemainTimeText(seconds, 2) + Views::UIText("remain"));
    const int block =
        GlobalWeight::GetGlobalWeight<int>(kMakingBlockSeconds, static_cast<EGameConstDataContentType>(7), 0);
    RaidShopList::RaidShopSetText(Views::Find(entry, "txt_topaz"),
                                  RaidShopList::RaidShopNumber(FinishNowPrice(seconds, block)));
}

// The time is read once and given to each row. Index 0 ends the walk through m_items, so an empty
// list does nothing.
void UIRaidShopScrollView::UpdateMakingTimers() {
    const int seconds = GameManager::GetInstance().GetRaidModel().GetItemMakingRemainSeconds();
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        ShowProductionState(m_items.Item(index), seconds);
    }
}

void UIRaidShopScrollView::Update(double dt, double time) {
    UIScrollBarListView::Update(dt, time);
    // The production row changes to its receive state here once the seconds fall below 1, without
    // a rebuild.
    if (mode == kModeMaking) {
        UpdateMakingTimers();
    }
}

void UIRaidShopScrollView::ScrollToEntry(int32_t position, bool reset) {
    if (GetRow(position)) {
        ApplyEntryScroll(reset);
    }
}

void UIRaidShopScrollView::ApplyEntryScroll(bool reset) {
    if (!reset) {
        return;
    }
    // The offset is set to 0 first because ClampScrollY works from the current offset; its
    // correction from 0 is then the offset to use.
    SetScrollOffset(false, true, 0, 0);
    SetScrollOffset(false, true, 0, ClampScrollY());
    HideScrollBar();
}

// The mark on the old row is hidden before selectedEntry changes, because the old index is needed
// to find that row. On an empty list count - 1 gives -1, the value for no selection.
void UIRaidShopScrollView::SetSelection(int32_t position) {
    if (selectedEntry >= 0) {
        RaidShopList::Views::Show(RaidShopList::Views::Find(GetRow(selectedEntry), "img_itemselection"),
                                  false);
    }
    const int32_t count = m_items.count;
    selectedEntry = position < count ? position : count - 1;
}

// A tap that hits no row gives a negative index, which SetSelection stores unchanged, so the old
// selection is lost. In that case the base class's result is passed on.
bool UIRaidShopScrollView::OnListTap(float x, float y, bool baseResult) {
    const int row = FindRowAt(x, y);
    SetSelection(row);
    return row >= 0 ? true : baseResult;
}

} // namespace Game
