#include "Game/data/records/GCHeroPool.h"
#include "Game/screens/UIHeroCard.h"
#include "engine/ui/UIHost.h"
#include "engine/ui/UINode.h"

#include <cstring>

namespace Game {

UIHeroCard::~UIHeroCard() = default;

const char* UIHeroCard::GetTypeName() const {
    return "UIHeroCard";
}

Engine::WeakPointerTo<UIView> UIHeroCard::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCard>(this);
}

Engine::PointerTo<UIView> UIHeroCard::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCard::CopyRaw() const {
    return Engine::PointerTo<UIHeroCard>(const_cast<UIHeroCard*>(this)).CopyRaw();
}

void UIHeroCard::Reset() {
    heroUID = 0;
    pressActive = 0;
    pressMoveBudget = 0;
    longPressEnabled = 0;
    pressTime = 0;
    cardSelectNode = Engine::PointerTo<UINode>();
    UIView::Reset();
}

void UIHeroCard::OnUINodeLoaded() {
    if (std::strcmp(GetTypeName(), "UIHeroCard") == 0) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
        }
    }
}

void UIHeroCard::UpdateContent() {
    if (std::strcmp(GetTypeName(), "UIHeroCard") == 0) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
        }
    }
}

void UIHeroCard::SetHeroUID(uint64_t uid) {
    heroUID = uid;
}

GCHero* UIHeroCard::GetHero() {
    return heroUID != 0 ? GCHeroPool::GetInstance().Find(heroUID, true) : nullptr;
}

} // namespace Game
