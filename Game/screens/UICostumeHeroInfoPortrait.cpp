/*
 * Puts a chosen hero and costume into the detail portrait and adds the shared info behaviour to
 * the card portrait. ShowHero settles the hero id and passes the parent node on to
 * ShowHeroInDetailNode, which finds the portrait by node name, so the view that is asked need not
 * be the one that changes. Load, input and character loading run the base class first and then
 * hand over to m_info.
 */
#include "Game/screens/UICostumeHeroInfoPortrait.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UINode.h"

#include <cstring>

namespace Game {

UICostumeHeroInfoPortrait::~UICostumeHeroInfoPortrait() = default;

const char* UICostumeHeroInfoPortrait::GetTypeName() const {
    return "UICostumeHeroInfoPortrait";
}

Engine::WeakPointerTo<UIView> UICostumeHeroInfoPortrait::GetWeakPointer() {
    return Engine::WeakPointerTo<UICostumeHeroInfoPortrait>(this);
}

Engine::PointerTo<UIView> UICostumeHeroInfoPortrait::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UICostumeHeroInfoPortrait::CopyRaw() const {
    return Engine::PointerTo<UICostumeHeroInfoPortrait>(const_cast<UICostumeHeroInfoPortrait*>(this))
        .CopyRaw();
}

void UICostumeHeroInfoPortrait::OnUINodeLoaded() {
    UICostumeHeroCardPortrait::OnUINodeLoaded();
    // A derived class that reports another type name stops here with only the base load done, and
    // has to read its role and request its content itself.
    if (std::strcmp(GetTypeName(), "UICostumeHeroInfoPortrait") != 0) {
        return;
    }
    m_info.ReadRole(*this, kDetailNodeName);
    RequestContentAs("UICostumeHeroInfoPortrait", true);
}

void UICostumeHeroInfoPortrait::OnUINodeUnloaded() {}

void UICostumeHeroInfoPortrait::UpdateContent() {
    UICostumeHeroCardPortrait::UpdateContent();
    RequestContentAs("UICostumeHeroInfoPortrait", false);
}

bool UICostumeHeroInfoPortrait::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    // The base call is an argument, so it runs before m_info sees the input, and m_info receives
    // its result.
    return m_info.OnMouseInput(*this, input, UICostumeHeroCardPortrait::OnMouseInput(input, childHandled));
}

void UICostumeHeroInfoPortrait::LoadCharacter() {
    UICostumeHeroCardPortrait::LoadCharacter();
    m_info.LoadCharacter(*this, true);
}

void UICostumeHeroInfoPortrait::ShowHero(const GCHero* hero, int costumeId) {
    const UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    const int heroTemplateId = hero != nullptr
                                   ? static_cast<int>(hero->GetTemplateID())
                                   : static_cast<int>(GameManager::GetInstance().GetCostumeShopHero());
    ShowHeroInDetailNode(Engine::PointerTo<UINode>(node->GetParent()), heroTemplateId, costumeId);
}

void UICostumeHeroInfoPortrait::ShowHeroInDetailNode(const Engine::PointerTo<UINode>& parent,
                                                     int heroTemplateId, int costumeId) {
    if (!parent) {
        return;
    }
    // Looked up before anything is changed: an id without a template leaves both the handler and
    // the portrait as they were.
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(heroTemplateId));
    if (hero == nullptr) {
        return;
    }
    if (UIHandler* handler = GameManager::GetInstance().GetUIHandler().Get()) {
        // Set before the detail node is searched for, so the handler learns the hero even when no
        // portrait is found.
        handler->heroBookHeroID = static_cast<uint32_t>(heroTemplateId);
    }
    const Engine::PointerTo<UINode> detail = parent->FindNode(kDetailNodeName, true);
    auto* portrait = detail ? dynamic_cast<UICostumeHeroInfoPortrait*>(detail->GetView().Get()) : nullptr;
    if (portrait == nullptr) {
        return;
    }
    // The model, costume and victory number are all in place before ResetCharacter, so the reset
    // works on the new choice and not on the previous hero.
    portrait->SetHeroModel(heroTemplateId, hero->GetModelID(), costumeId, kDefaultAnimationNumber);
    portrait->m_info.victoryAnimationNumber = HeroInfoPortraitBody::kDefaultVictoryAnimation;
    portrait->ResetCharacter();
}

} // namespace Game
