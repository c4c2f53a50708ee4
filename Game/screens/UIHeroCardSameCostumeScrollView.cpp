/*
 * Builds a strip of the user's heroes that share the shop hero's group and keeps one of them
 * selected. BuildList fills m_heroes and m_items in step, so one position k names both the hero
 * and its item, and m_selectedIndex is such a position. Taps and lookups by UID both pass through
 * TrySelectItem, which moves the index, informs the costume shop and refreshes the costume list.
 * The shop is held weakly and searched for in the scene when that pointer is empty.
 */
#include "Game/screens/UIHeroCardSameCostumeScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/session/GCClientManager.h"
#include "Game/shop/UICostumeShop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cstdlib>

namespace Game {

namespace {

void SameHeroShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (UINode* object = node.Get()) {
        object->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// Null when the item is null, has no "same_hero_card" node, or that node's view is not a hero
// card.
UIHeroCard* SameHeroCardOf(const Engine::PointerTo<UINode>& item) {
    const Engine::PointerTo<UINode> card =
        item ? item->FindNode("same_hero_card", true) : Engine::PointerTo<UINode>();
    return card ? dynamic_cast<UIHeroCard*>(card->GetView().Get()) : nullptr;
}

// An unknown template gives 0, which BuildList treats as belonging to no group.
uint32_t SameHeroGroupOf(uint32_t templateId) {
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(templateId);
    return heroTemplate != nullptr ? heroTemplate->GetGroupID() : 0;
}

// The party mark of the normal decks holding a hero, by the deck numbers 1..3 ascending.
const char* SameHeroPartyMark(const std::vector<int>& decks) {
    // Each deck sets one bit, so duplicates and order do not matter: decks 1 and 3 give 1 | 4 = 5,
    // the "13" mark. Numbers outside 1..3 add nothing, and an empty mask gives null, meaning no
    // mark.
    int mask = 0;
    for (int deck : decks) {
        mask |= deck >= 1 && deck <= 3 ? 1 << (deck - 1) : 0;
    }
    switch (mask) {
    case 1:
        return "card_hero_party_1";
    case 2:
        return "card_hero_party_2";
    case 4:
        return "card_hero_party_3";
    case 3:
        return "card_hero_party_12";
    case 5:
        return "card_hero_party_13";
    case 6:
        return "card_hero_party_23";
    case 7:
        return "card_hero_party_123";
    default:
        return nullptr;
    }
}

constexpr const char* kSameHeroPartyNodes[] = {
    "card_hero_party_1",  "card_hero_party_2",  "card_hero_party_3",  "card_hero_party_12",
    "card_hero_party_13", "card_hero_party_23", "card_hero_party_123"};

} // namespace

// Both pointers must be non-null; BuildList filters nulls out before sorting. Heroes equal in all
// three values compare as equivalent, and std::sort promises no particular order among them.
bool HeroCardCostumeScrollItemSortFunctor::operator()(const GCHero* a, const GCHero* b) const {
    if (a->GetGrade() != b->GetGrade()) {
        return a->GetGrade() > b->GetGrade();
    }
    if (a->GetLevel() != b->GetLevel()) {
        return a->GetLevel() > b->GetLevel();
    }
    return a->GetEnchant() > b->GetEnchant();
}

UIHeroCardSameCostumeScrollView::~UIHeroCardSameCostumeScrollView() {
    m_tapPending = false;
    m_selectedIndex = -1;
    m_tapMoveBudget = 0;
    UIScrollView::Reset();
}

const char* UIHeroCardSameCostumeScrollView::GetTypeName() const {
    return "UIHeroCardSameCostumeScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroCardSameCostumeScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardSameCostumeScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroCardSameCostumeScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardSameCostumeScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardSameCostumeScrollView>(
               const_cast<UIHeroCardSameCostumeScrollView*>(this))
        .CopyRaw();
}

// Drops the pending tap and the selection but leaves m_heroes and the shop pointer as they are.
void UIHeroCardSameCostumeScrollView::Reset() {
    m_tapPending = false;
    m_selectedIndex = -1;
    m_tapMoveBudget = 0;
    UIScrollView::Reset();
}

void UIHeroCardSameCostumeScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    // The list has to exist before the scroll, because ScrollToStart does nothing when there is no
    // item at the index.
    BuildList();
    ScrollToStart(0, true);
}

Engine::PointerTo<UICostumeShop> UIHeroCardSameCostumeScrollView::FindCostumeShop() {
    Engine::PointerTo<UICostumeShop> shop(m_costumeShop);
    if (shop) {
        return shop;
    }
    // The shop registers itself only after its children have loaded; until then the strip finds it.
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    const Engine::PointerTo<UINode> node = root != nullptr
                                               ? root->FindNodeByType(UICostumeShop::kLayoutTypeName, true)
                                               : Engine::PointerTo<UINode>();
    auto* view = node ? dynamic_cast<UICostumeShop*>(node->GetView().Get()) : nullptr;
    if (view != nullptr) {
        m_costumeShop = Engine::WeakPointerTo<UICostumeShop>(view);
        shop = Engine::PointerTo<UICostumeShop>(m_costumeShop);
    }
    return shop;
}

// Prepares one item for a hero. The item may be reused from the previous list, so marks left from
// its former hero are cleared before new ones are shown.
void UIHeroCardSameCostumeScrollView::FillItem(const Engine::PointerTo<UINode>& item, GCHero* hero) {
    if (UIHeroCard* card = SameHeroCardOf(item)) {
        card->SetHeroUID(static_cast<int64_t>(hero->GetUID()));
    }
    SameHeroShow(item->FindNode("card_select", true), false);
    Engine::PointerTo<UINode> marks[std::size(kSameHeroPartyNodes)];
    for (size_t i = 0; i < std::size(kSameHeroPartyNodes); ++i) {
        marks[i] = item->FindNode(kSameHeroPartyNodes[i], true);
        // The marks are looked up before one is changed, so a layout lacking any of the seven
        // keeps its party marks untouched.
        if (!marks[i]) {
            return;
        }
    }
    for (const Engine::PointerTo<UINode>& mark : marks) {
        SameHeroShow(mark, false);
    }
    GameManager& manager = GameManager::GetInstance();
    // A hero in no deck stops here with the party marks hidden.
    if (!manager.IsHeroInDeck(hero, false)) {
        return;
    }
    std::vector<int> decks;
    manager.GetDecksWithHero(hero, decks);
    if (const char* shown = SameHeroPartyMark(decks)) {
        SameHeroShow(item->FindNode(shown, true), true);
    }
}

void UIHeroCardSameCostumeScrollView::BuildList() {
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    // Keeps a reference to the owner node while its children are removed and added again.
    Engine::PointerTo<UINode> hold(GetOwner());
    own->RemoveAllChildren();
    ItemList previous;
    // Moves the old items aside so that m_items starts empty while their nodes stay available for
    // reuse below.
    previous.Swap(m_items);

    GameManager& manager = GameManager::GetInstance();
    const uint32_t line = SameHeroGroupOf(manager.GetCostumeShopHero());
    m_heroes.clear();
    if (const GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        for (int i = 0; i < user->GetHeroCount(); ++i) {
            GCHero* hero = user->GetHero(i);
            // Without the zero test, a shop hero with no known template would match each hero
            // whose template is also unknown, as both groups would be 0.
            if (hero != nullptr && line != 0 && SameHeroGroupOf(hero->GetTemplateID()) == line) {
                m_heroes.push_back(hero);
            }
        }
    }
    std::sort(m_heroes.begin(), m_heroes.end(), HeroCardCostumeScrollItemSortFunctor());

    if (!m_heroes.empty()) {
        int reuse = previous.head;
        const UIFileReference* reference = m_itemTemplate.Get();
        std::vector<GCHero*> listed;
        for (GCHero* hero : m_heroes) {
            Engine::PointerTo<UINode> item;
            // Old items are used up first and the template is copied for the rest: with 3 old
            // items and 5 heroes, three are reused and two are copied. Old items left over are not
            // added again.
            if (reuse != 0) {
                item = static_cast<const Engine::PointerTo<UINode>&>(previous.Item(reuse));
                reuse = previous.Next(reuse);
            }
            if (!item && reference != nullptr && reference->GetRootNode()) {
                item = reference->GetRootNode().Copy();
            }
            // With neither an old item nor a template to copy, the fill ends early, and the heroes
            // not yet reached are left out of the list.
            if (!item) {
                break;
            }
            const int index = own->AddChild(item, true);
            // The child index returned by AddChild is stored together with the node.
            m_items.InsertTail(Engine::IndexTo<UINode>(item, index));
            listed.push_back(hero);
            FillItem(item, hero);
        }
        // Item k always shows hero k, also when the template could not make every item.
        m_heroes.swap(listed);

        // A build that selects no card keeps the index; GetSelectedHero answers null past the heroes.
        if (const GCHero* selected = manager.GetSelectedHero()) {
            SelectItemByHeroUID(static_cast<int64_t>(selected->GetUID()));
        } else if (!m_heroes.empty()) {
            // With no hero selected in the manager, the first and strongest one is taken. A
            // non-empty m_heroes guarantees an item at the head here, since both lists grew
            // together.
            m_selectedIndex = 0;
            SameHeroShow(m_items.Item(m_items.head)->FindNode("card_select", true), true);
        }
    }
    // Runs for an empty list too; GetSelectedHero is then null, and the shop is given that null in
    // place of its former hero.
    if (const Engine::PointerTo<UICostumeShop> shop = FindCostumeShop()) {
        shop->SetSelectedHero(GetSelectedHero());
        shop->UpdateHeroDetail();
    }
    FocusWornCostume();
}

// The index only decides whether to scroll at all; the target is the start of the strip in either
// case. With 3 items, index 2 scrolls and index 3 runs off the end and does nothing. ClampScrollX
// is evaluated after the offset has been set to zero.
void UIHeroCardSameCostumeScrollView::ScrollToStart(int index, bool apply) {
    int position = 0;
    int item = m_items.head;
    while (item != 0 && position < index) {
        item = m_items.Next(item);
        ++position;
    }
    if (item == 0 || !apply) {
        return;
    }
    UIScrollView::SetScrollOffset(true, false, 0.0f, 0.0f);
    UIScrollView::SetScrollOffset(true, false, ClampScrollX(), 0.0f);
}

// Visits the items to the end even after a match, because TrySelectItem also hides the mark of
// those that do not match.
void UIHeroCardSameCostumeScrollView::SelectItemByHeroUID(int64_t uid) {
    int k = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++k) {
        const Engine::PointerTo<UINode>& item = m_items.Item(index);
        UIHeroCard* card = SameHeroCardOf(item);
        if (card == nullptr) {
            // The loop header still advances k, so positions stay aligned with m_heroes when an
            // item has no card.
            continue;
        }
        TrySelectItem(
            [card, uid]() {
                const GCHero* hero = card->GetHero();
                return hero != nullptr && static_cast<int64_t>(hero->GetUID()) == uid;
            },
            item, k);
    }
}

bool UIHeroCardSameCostumeScrollView::TrySelectItem(const std::function<bool()>& predicate,
                                                    const Engine::PointerTo<UINode>& item, int k) {
    if (!item) {
        return false;
    }
    const Engine::PointerTo<UINode> mark = item->FindNode("card_select", true);
    // The predicate is called here and not stored, so callers may capture local variables by
    // reference.
    if (!predicate()) {
        SameHeroShow(mark, false);
        return false;
    }
    // The index must change before the shop is told, since GetSelectedHero reads it. The minimum
    // keeps k within the listed items.
    m_selectedIndex = std::min(k, static_cast<int>(m_items.count) - 1);
    if (const Engine::PointerTo<UICostumeShop> shop = FindCostumeShop()) {
        shop->SetSelectedHero(GetSelectedHero());
    }
    // The costume list is refreshed before FocusWornCostume picks an entry in it; in the other
    // order the pick would be made in the list as it stood before the refresh.
    GameManager::GetInstance().RefreshCostumeScrollView();
    FocusWornCostume();
    SameHeroShow(mark, true);
    return true;
}

// Searches the current scene by layout type on each call and does nothing without a scene, a UI
// root or a costume list.
void UIHeroCardSameCostumeScrollView::FocusWornCostume() {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    const Engine::PointerTo<UINode> node =
        root != nullptr ? root->FindNodeByType(UICostumeScrollView::kLayoutTypeName, true)
                        : Engine::PointerTo<UINode>();
    if (auto* list = node ? dynamic_cast<UICostumeScrollView*>(node->GetView().Get()) : nullptr) {
        list->SelectWornCostume();
    }
}

// Refreshes the cards in place; the items, their order and the selected index are not touched.
void UIHeroCardSameCostumeScrollView::RefreshCards() {
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        if (UIHeroCard* card = SameHeroCardOf(m_items.Item(index))) {
            card->Refresh(nullptr);
        }
    }
}

GCHero* UIHeroCardSameCostumeScrollView::GetSelectedHero() const {
    // The upper check matters because a rebuild can keep an old index: index 2 with only two
    // heroes left answers null.
    if (m_selectedIndex < 0 || static_cast<size_t>(m_selectedIndex) >= m_heroes.size()) {
        return nullptr;
    }
    return m_heroes[static_cast<size_t>(m_selectedIndex)];
}

// A first-finger press inside the strip arms a tap, movement uses up its budget, and the lift
// selects the item under the finger if the tap is still pending.
bool UIHeroCardSameCostumeScrollView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UINode* own = GetOwner().Get();
    if (own != nullptr && input.began != 0 && input.button == 0 &&
        own->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        m_tapPending = true;
        m_tapMoveBudget = kTapMoveBudget;
    }
    if (input.moved != 0) {
        // Moves of 12 and 8 pixels bring the budget of 20 to 0 and still leave a tap; one more
        // pixel cancels it. Each new press restores the full budget.
        m_tapMoveBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (m_tapMoveBudget < 0) {
            m_tapPending = false;
        }
    }
    // The base class sees the input in every case, so scrolling goes on while a tap is pending,
    // and its answer is returned when no item gets selected.
    const bool scrolled = UIScrollView::OnMouseInput(input, childHandled);
    if (input.ended == 0 || input.button != 0 || !m_tapPending) {
        return scrolled;
    }
    m_tapPending = false;
    bool selected = false;
    int k = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++k) {
        const Engine::PointerTo<UINode>& item = m_items.Item(index);
        UINode* node = item.Get();
        // The compound assignment does not short-circuit, so items after the hit are still visited
        // and have their marks hidden.
        selected |= TrySelectItem(
            [node, &input]() {
                return node != nullptr && node->GetScreenRect().IsIntersect(input.screenX, input.screenY);
            },
            item, k);
    }
    if (selected) {
        return true;
    }
    // The tap hit no item and the loop has hidden the marks, so the index is cleared to agree with
    // them.
    m_selectedIndex = -1;
    return scrolled;
}

} // namespace Game
