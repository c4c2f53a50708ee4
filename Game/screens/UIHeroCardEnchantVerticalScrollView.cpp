#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"

namespace Game {

UIHeroCardEnchantVerticalScrollView::~UIHeroCardEnchantVerticalScrollView() = default;

const char* UIHeroCardEnchantVerticalScrollView::GetTypeName() const {
    return "UIHeroCardEnchantVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroCardEnchantVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardEnchantVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroCardEnchantVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardEnchantVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardEnchantVerticalScrollView>(
               const_cast<UIHeroCardEnchantVerticalScrollView*>(this))
        .CopyRaw();
}

void UIHeroCardEnchantVerticalScrollView::SetEnchantResult(
    const GPPacketDataEnchantHero* const results[kEnchantTargetCount],
    const GPPacketDataHero* const removed[kRemovedHeroCount], uint32_t count) {
    for (int i = 0; i < kEnchantTargetCount; ++i) {
        m_enchantResults[i] = results != nullptr ? results[i] : nullptr;
    }
    for (int i = 0; removed != nullptr && i < kRemovedHeroCount; ++i) {
        if (removed[i] != nullptr) {
            m_removedHeroRecords[i] = removed[i];
        }
    }
    m_removedHeroCount = count;
}

GCHero* UIHeroCardEnchantVerticalScrollView::GetSelectedHero() {
    for (int slot = kMaterialSlotCount - 1; slot >= 0; --slot) {
        if (m_materials[slot] != nullptr) {
            return m_materials[slot];
        }
    }
    return nullptr;
}

} // namespace Game
