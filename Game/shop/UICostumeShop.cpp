#include "Game/shop/UICostumeShop.h"

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UICostumeScrollView.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

UICostumeScrollView* CostumeShopStrip(const UIView& shop) {
    UINode* owner = shop.GetOwner().Get();
    UINode* parent = owner != nullptr ? owner->GetParent().Get() : nullptr;
    const Engine::PointerTo<UINode> node =
        parent != nullptr ? parent->FindNode("scr_costume_list", true) : Engine::PointerTo<UINode>();
    return node ? dynamic_cast<UICostumeScrollView*>(node->GetView().Get()) : nullptr;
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
    if (UICostumeScrollView* strip = CostumeShopStrip(*this)) {
        strip->SetCostumeShop(Engine::WeakPointerTo<UICostumeShop>(this));
    }
}

GCHero* UICostumeShop::GetSelectedHero() {
    return m_selectedHeroUID != 0 ? GCHeroPool::GetInstance().Find(m_selectedHeroUID, true) : nullptr;
}

void UICostumeShop::SetSelectedHero(const GCHero* hero) {
    m_selectedHeroUID = hero != nullptr ? hero->GetUID() : 0;
}

void UICostumeShop::UpdateHeroDetail() {
    ++m_heroDetailUpdates;
    const UICostumeScrollView* strip = CostumeShopStrip(*this);
    m_shownCostumeId = strip != nullptr ? strip->GetSelectedCostumeID() : -1;
    ShowHeroInDetailPortrait(m_shownCostumeId);
}

} // namespace Game
