/*
 * Builds the hero book as a single copied page and fills it from the stage table and the hero
 * master data. The load attaches the page, then walks the zones: FillZone prepares a zone and
 * hands its slots to FillEntry, which shows or hides an entry and adds to the BookCounts shared by
 * the whole walk. WriteCounts runs after the last zone, when those sums are complete. The page has
 * to be attached before the walk, because zones are looked up from the scene's UI root.
 */
#include "Game/screens/UIHeroEncyclopediaScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroIcon.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIHost.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

constexpr float kHeroBookCollected[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Red, green and blue drop to 0.4 while the fourth value stays at 1, so a missing hero looks dark,
// not see-through.
constexpr float kHeroBookMissing[4] = {0.4f, 0.4f, 0.4f, 1.0f};

std::string HeroBookNumbered(const char* prefix, int number, int digits) {
    return prefix + Engine::IntToString(number, digits);
}

// A layout without the label is accepted: the text is dropped.
void HeroBookWrite(UINode& root, const char* name, const std::string& text) {
    if (const Engine::PointerTo<UINode> label = root.FindNode(name, true)) {
        label->SetText(Engine::StringToU32String(text));
    }
}

} // namespace

UIHeroEncyclopediaScrollView::~UIHeroEncyclopediaScrollView() = default;

const char* UIHeroEncyclopediaScrollView::GetTypeName() const {
    return "UIHeroEncyclopediaScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroEncyclopediaScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroEncyclopediaScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroEncyclopediaScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroEncyclopediaScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroEncyclopediaScrollView>(const_cast<UIHeroEncyclopediaScrollView*>(this))
        .CopyRaw();
}

void UIHeroEncyclopediaScrollView::OnUINodeLoaded() {
    // The scroll view hands its node's included layout over once; a later load keeps the one it has.
    const Engine::PointerTo<UIFileReference> kept = m_itemTemplate;
    UIScrollView::OnUINodeLoaded();
    if (!m_itemTemplate) {
        m_itemTemplate = kept;
    }
    UINode* node = GetOwner().Get();
    UIFileReference* reference = m_itemTemplate.Get();
    // These checks stand before the children are removed, so a node without a usable template
    // keeps what it has.
    if (node == nullptr || reference == nullptr || !reference->GetRootNode()) {
        return;
    }
    // Keeps the owner alive while its children are replaced and its views are called.
    Engine::PointerTo<UINode> hold(GetOwner());
    node->RemoveAllChildren();
    // The item list is emptied along with the children, since its entries pair a page with its
    // child index and would otherwise describe the removed page.
    m_items.ResetIntern();
    Engine::PointerTo<UINode> page = reference->GetRootNode().Copy();
    const int index = node->AddChild(page, true);
    m_items.InsertTail(Engine::IndexTo<UINode>(page, index));
    if (node->HasFlag(UINode::kFlagContent)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
        }
    }

    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    if (root != nullptr) {
        Engine::PointerTo<UINode> holdRoot(scene->GetUIRoot());
        BookCounts counts;
        // Layout names count from 1 and table indices from 0: the third zone node is filled with
        // index 2. A zone the layout lacks is skipped and adds nothing to the counts.
        for (int zone = 1; zone <= kZoneCount; ++zone) {
            if (const Engine::PointerTo<UINode> zoneNode =
                    root->FindNode(HeroBookNumbered("zone", zone, 2), true)) {
                FillZone(*zoneNode, zone - 1, counts);
            }
        }
        WriteCounts(*root, counts);
    }

    page->InvalidateTransform(false, true);
    SetScrollOffset(false, true, 0.0f, -10.0f);
    // Adds what ClampScrollY returns to the offset the line above has just set, so the two calls
    // cannot change places.
    SetScrollOffset(false, true, 0.0f, m_scrollOffsetY + ClampScrollY());
}

void UIHeroEncyclopediaScrollView::PlaceItem(UINode& item, const UIRect& rect) {
    item.MoveRect(rect);
}

// The zone node holds titles for the different zones, and the one matching its own index stays
// visible: for zoneIndex 2 that is title 3.
void UIHeroEncyclopediaScrollView::FillZone(UINode& zone, int zoneIndex, BookCounts& counts) {
    zone.UpdateViewContents();
    for (int title = 1; title <= kZoneCount; ++title) {
        if (const Engine::PointerTo<UINode> node =
                zone.FindNode(HeroBookNumbered("txt_zone", title, 2), true)) {
            node->SetFlag(UINode::kFlagHidden, title != zoneIndex + 1);
        }
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        FillEntry(zone, zoneIndex, slot, counts);
    }
    GameManager::GetInstance().RefreshZoneNewMarks();
    // Clearing follows the slot loop because FillEntry reads the new flags; cleared earlier, they
    // would give no new marks on the page.
    GCStageTable::GetInstance().ClearAreaNewMarks(zoneIndex);
}

// A slot without a stage record or without a hero template is hidden and left out of the counts,
// so the page's total covers the entries it really shows.
void UIHeroEncyclopediaScrollView::FillEntry(UINode& zone, int zoneIndex, int slotIndex, BookCounts& counts) {
    const Engine::PointerTo<UINode> entry = zone.FindNode(HeroBookNumbered("", slotIndex + 1, 3), true);
    if (!entry) {
        return;
    }
    const GCStageTable& book = GCStageTable::GetInstance();
    const GPMDBStageMapTemplate* record = book.GetStage(zoneIndex, slotIndex);
    const GPMDBHeroTemplateS* hero =
        record != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(record->GetStageID()) : nullptr;
    if (hero == nullptr) {
        entry->SetFlag(UINode::kFlagHidden, true);
        return;
    }
    entry->SetFlag(UINode::kFlagHidden, false);
    const bool mastered = book.IsFlag2Set(zoneIndex, slotIndex);
    ++counts.listed;
    // Mastery is counted apart from collection: the two come from separate flags, and neither is
    // tested before the other is added.
    counts.mastered += mastered ? 1 : 0;

    if (auto* icon = dynamic_cast<UIHeroIcon*>(entry->GetView().Get())) {
        // A non-null hero implies a non-null record, so record needs no second check. The record's
        // stage ID doubles as the hero template ID.
        icon->heroTemplateId = record->GetStageID();
        icon->SetIcon(static_cast<int>(hero->GetIconID()));
        icon->SetGrade(static_cast<int>(hero->GetGrade()));
        icon->SetJob(static_cast<int>(hero->GetJob()));
        if (book.IsThirdFlagSet(zoneIndex, slotIndex)) {
            icon->ShowNewMark(true);
        }
    }
    // The mark is shown here but not hidden; an entry that is not mastered keeps the state it came
    // with.
    if (mastered) {
        if (const Engine::PointerTo<UINode> mark = entry->FindNearestNode("icon_master", true, nullptr)) {
            mark->SetFlag(UINode::kFlagHidden, false);
        }
    }
    const Engine::PointerTo<UINode> button = entry->FindNode("btn_herobook", true);
    if (book.IsFlag1Set(zoneIndex, slotIndex)) {
        ++counts.collected;
        entry->SetColor(kHeroBookCollected, false);
        if (button) {
            button->SetFlag(UINode::kFlagDisabled, false);
        }
    } else {
        // The book button is not touched for a missing hero; it stays as the page copy has it.
        entry->SetColor(kHeroBookMissing, false);
    }
}

void UIHeroEncyclopediaScrollView::WriteCounts(UINode& root, const BookCounts& counts) {
    HeroBookWrite(root, "get_hero_num",
                  std::to_string(counts.collected) + "/" + std::to_string(counts.listed));
    // The label is looked for first so that the walk over 30 x 54 = 1620 slots is skipped when
    // there is nowhere to write its result.
    if (root.FindNode("get_hero_total_num", true)) {
        // The whole table, whatever the layout shows and whatever the master data knows.
        const GCStageTable& book = GCStageTable::GetInstance();
        int collected = 0;
        int defined = 0;
        for (int zone = 0; zone < kZoneCount; ++zone) {
            for (int slot = 0; slot < kSlotCount; ++slot) {
                collected += book.IsFlag1Set(zone, slot) ? 1 : 0;
                const GPMDBStageMapTemplate* record = book.GetStage(zone, slot);
                // The ID is compared as a signed number, so 0 and values with the top bit set do
                // not count as defined.
                defined += record != nullptr && static_cast<int32_t>(record->GetStageID()) > 0 ? 1 : 0;
            }
        }
        HeroBookWrite(root, "get_hero_total_num",
                      "(" + std::to_string(collected) + "/" + std::to_string(defined) + ")");
    }
    HeroBookWrite(root, "master_num", std::to_string(counts.mastered));
}

} // namespace Game
