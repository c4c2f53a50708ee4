/*
 * Connects the hero detail, the same-hero list and the costume strip once the layout is loaded,
 * then answers selection questions by asking those views first. A costume change enters through
 * the static ApplyCostumeEquipAnswer, which updates the ownership list and the heroes and only
 * then looks for an open shop to redraw. The data therefore changes whether or not the screen is
 * up. The linked views are held weakly and the selected hero is kept as a UID, so both are
 * resolved again at each use.
 */
#include "Game/shop/UICostumeShop.h"

#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/heroes/GPPacket3154.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIHeroCardSameCostumeScrollView.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

// Gives null when the parent, the node or its view is missing, so callers can pass the result
// straight to dynamic_cast. The pointer does not own the view; callers that keep it store a weak
// pointer.
UIView* CostumeShopViewOf(UINode* parent, const char* name) {
    const Engine::PointerTo<UINode> node =
        parent != nullptr ? parent->FindNode(name, true) : Engine::PointerTo<UINode>();
    return node ? node->GetView().Get() : nullptr;
}

// Marks a costume as worn by nobody: an entry's value is the UID of its wearer, 0 for none. Id 0
// is the basic look, so it is skipped before the lookup.
void CostumeShopClearWearer(uint32_t costumeId) {
    if (GCCostume* entry = costumeId >= 1 ? GCCostumeList::GetInstance().Find(costumeId) : nullptr) {
        entry->SetValue(0);
    }
}

} // namespace

UICostumeShop::~UICostumeShop() = default;

const char* UICostumeShop::GetTypeName() const {
    return "UICostumeShop";
}

Engine::WeakPointerTo<UIView> UICostumeShop::GetWeakPointer() {
    return Engine::WeakPointerTo<UICostumeShop>(this);
}

Engine::PointerTo<UIView> UICostumeShop::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UICostumeShop::CopyRaw() const {
    return Engine::PointerTo<UICostumeShop>(const_cast<UICostumeShop*>(this)).CopyRaw();
}

void UICostumeShop::OnUINodeLoaded() {
    UINode* owner = GetOwner().Get();
    UINode* parent = owner != nullptr ? owner->GetParent().Get() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const Engine::WeakPointerTo<UICostumeShop> self(this);
    if (UIView* detail = CostumeShopViewOf(parent, "costume_hero_detail")) {
        m_heroDetail = detail->GetWeakPointer();
    }
    if (UIView* sameHeroes = CostumeShopViewOf(parent, "scr_same_hero_list")) {
        m_sameHeroList = sameHeroes->GetWeakPointer();
        if (auto* list = dynamic_cast<UIHeroCardSameCostumeScrollView*>(sameHeroes)) {
            list->SetCostumeShop(self);
        }
    }
    if (auto* strip = dynamic_cast<UICostumeScrollView*>(CostumeShopViewOf(parent, "scr_costume_list"))) {
        m_costumeList = Engine::WeakPointerTo<UICostumeScrollView>(strip);
        strip->SetCostumeShop(self);
    }
    SetupCloseButton(parent);
    // Runs after the lists are linked, because the hero is also selected in the same-hero list.
    // The UID is stored first, so the shop knows its hero even when the layout has no such list.
    if (const GCHero* hero = GameManager::GetInstance().GetSelectedHero()) {
        SetSelectedHero(hero);
        if (auto* list = dynamic_cast<UIHeroCardSameCostumeScrollView*>(m_sameHeroList.Get())) {
            list->SelectItemByHeroUID(static_cast<int64_t>(hero->GetUID()));
        }
    }
}

void UICostumeShop::SetupCloseButton(UINode* parent) {
    if (const Engine::PointerTo<UINode> close = parent->FindNode("btn_close_herocontrol", true)) {
        close->SetActionText(Engine::StringToU32String("update_contents_buy_costume"));
    }
}

GCHero* UICostumeShop::GetSelectedHero() {
    // The same-hero list's selection when the list is there; the hero remembered otherwise.
    if (const auto* list = dynamic_cast<const UIHeroCardSameCostumeScrollView*>(m_sameHeroList.Get())) {
        if (GCHero* hero = list->GetSelectedHero()) {
            return hero;
        }
    }
    // Also reached when the list is there but has nothing selected.
    return m_selectedHeroUID != 0 ? GCHeroPool::GetInstance().Find(m_selectedHeroUID, true) : nullptr;
}

void UICostumeShop::SetSelectedHero(const GCHero* hero) {
    m_selectedHeroUID = hero != nullptr ? hero->GetUID() : 0;
}

uint32_t UICostumeShop::GetSelectedCostumeID() const {
    const UICostumeScrollView* strip = m_costumeList.Get();
    return strip != nullptr ? static_cast<uint32_t>(strip->GetSelectedCostumeID()) : kNoCostume;
}

void UICostumeShop::UpdateHeroDetail() {
    // Without a selection kNoCostume goes through the cast, so the portrait receives -1.
    ShowHeroInDetailPortrait(static_cast<int>(GetSelectedCostumeID()));
}

void UICostumeShop::RefreshLists() {
    if (auto* list = dynamic_cast<UIHeroCardSameCostumeScrollView*>(m_sameHeroList.Get())) {
        list->RefreshCards();
    }
    if (UICostumeScrollView* strip = m_costumeList.Get()) {
        strip->RefreshCards();
    }
}

void UICostumeShop::OnCostumeEquipAnswer(const GPPacket3154& answer) {
    RefreshLists();
    // A pure take-off carries no put-on hero, so it redraws the lists without showing bonuses.
    if (answer.GetPutOnHeroUID() != 0) {
        if (UICostumeScrollView* strip = m_costumeList.Get()) {
            strip->ShowCostumeStats(answer.GetCostumeID());
        }
    }
}

void UICostumeShop::ApplyCostumeEquipAnswer(const GPPacket3154& answer) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GCCostume* entry = GCCostumeList::GetInstance().Find(answer.GetCostumeID());
    // Without a user or an ownership entry no data changes, yet an open shop is still redrawn
    // below. Example: an answer moves costume 12 from hero 7 to hero 9, who wears 15. Entry 12
    // becomes 0 and hero 7 gets costume 0, then entry 15 becomes 0, hero 9 gets 12 and entry 12
    // holds 9.
    if (user != nullptr && entry != nullptr) {
        // The previous wearer is stripped before the new one is dressed: one answer may move a costume.
        const uint64_t previousUID = answer.GetTakeOffHeroUID();
        if (GCHero* previous = previousUID > 0 ? user->GetHeroByUID(previousUID) : nullptr) {
            if (previous->GetCostumeID() == answer.GetCostumeID()) {
                entry->SetValue(0);
            } else {
                // The previous hero wears something other than the answer's costume, so the entry
                // of what it really wears is released instead.
                CostumeShopClearWearer(previous->GetCostumeID());
            }
            previous->SetCostumeID(0);
        }
        const uint64_t newUID = answer.GetPutOnHeroUID();
        if (GCHero* wearer = newUID > 0 ? user->GetHeroByUID(newUID) : nullptr) {
            // Must come before SetCostumeID, which overwrites the id that tells which entry to
            // release. If the hero already wears this very costume, its entry is cleared here and
            // set again two lines down.
            CostumeShopClearWearer(wearer->GetCostumeID());
            wearer->SetCostumeID(answer.GetCostumeID());
            entry->SetValue(newUID);
        }
    }
    const Engine::PointerTo<UIView> view = GameManager::GetInstance().FindUIView("Costume Shop");
    if (auto* shop = dynamic_cast<UICostumeShop*>(view.Get())) {
        shop->OnCostumeEquipAnswer(answer);
    }
}

} // namespace Game
