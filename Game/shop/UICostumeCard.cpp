#include "Game/shop/UICostumeCard.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

namespace Game {

UICostumeCard::~UICostumeCard() = default;

const char* UICostumeCard::GetTypeName() const {
    return "UICostumeCard";
}

Engine::WeakPointerTo<UIView> UICostumeCard::GetWeakPointer() {
    return Engine::WeakPointerTo<UICostumeCard>(this);
}

Engine::PointerTo<UIView> UICostumeCard::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UICostumeCard::CopyRaw() const {
    return Engine::PointerTo<UICostumeCard>(const_cast<UICostumeCard*>(this)).CopyRaw();
}

void UICostumeCard::SetCostumeID(uint32_t costumeId) {
    m_costumeId = costumeId;
    Refresh();
}

void UICostumeCard::Refresh() {
    UINode* owner = GetOwner().Get();
    const Engine::PointerTo<UINode> name =
        owner != nullptr ? owner->FindNode("txt_costume_name", true) : Engine::PointerTo<UINode>();
    if (!name) {
        return;
    }
    if (m_costumeId == 0) {
        ResourceManager* resources = ResourceManager::GetInstance().Get();
        name->SetText(resources != nullptr ? resources->GetUITextU32("costume_base")
                                           : Engine::StringToU32String("costume_base"));
        return;
    }
    const GPMDBCostumeTemplate* costume = GPMDBManager::GetInstance().FindCostumeTemplate(m_costumeId);
    name->SetText(Engine::UTF8ToU32String(costume != nullptr ? costume->GetName() : ""));
}

void UICostumeCard::SetSelected(bool selected) {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    if (const Engine::PointerTo<UINode> highlight = owner->FindNode("card_select_1", true)) {
        highlight->SetFlag(UINode::kFlagHidden, !selected);
    }
}

} // namespace Game
