#include "Game/manager/GameManager.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {
namespace GachaOpenAllCards {

constexpr int kGachaCardCount = 11;
constexpr uint32_t kOpenAllEffectUIId = 305;

Engine::PointerTo<UINode> GachaNode(const UIView& view, const std::string& name) {
    const Engine::PointerTo<UINode> owner(view.GetOwner());
    return owner ? owner->FindNode(name, true) : Engine::PointerTo<UINode>();
}

Engine::PointerTo<UINode> GachaCover(const UIView& view, int slot) {
    return GachaNode(view, "gacha_" + std::to_string(slot) + "_window");
}

} // namespace GachaOpenAllCards
} // namespace

void UIViewGacha::OpenAllEffect() {
    Action::OpenUIFileByIdNoBack(GachaOpenAllCards::kOpenAllEffectUIId, false, false);
    // The effect plays only over the cards still closed.
    for (int slot = 0; slot < GachaOpenAllCards::kGachaCardCount; ++slot) {
        const Engine::PointerTo<UINode> cover = GachaOpenAllCards::GachaCover(*this, slot);
        if (!cover || !cover->HasFlag(UINode::kFlagHidden)) {
            continue;
        }
        if (const Engine::PointerTo<UINode> mark =
                GameManager::GetInstance().FindUINode("allopen_card_" + std::to_string(slot))) {
            mark->SetFlag(UINode::kFlagHidden, true);
        }
    }
}

void UIViewGacha::OpenAll() {
    for (int slot = 0; slot < GachaOpenAllCards::kGachaCardCount; ++slot) {
        if (const Engine::PointerTo<UINode> card =
                GachaOpenAllCards::GachaNode(*this, "gacha_" + std::to_string(slot))) {
            card->SetFlag(UINode::kFlagHidden, false);
        }
        if (const Engine::PointerTo<UINode> cover = GachaOpenAllCards::GachaCover(*this, slot)) {
            cover->SetFlag(UINode::kFlagHidden, true);
        }
    }
    // Every cover is hidden now: the open-all button gives way to the retry panel.
    if (const Engine::PointerTo<UINode> openAll = GachaOpenAllCards::GachaNode(*this, "gacha_all_open")) {
        openAll->SetFlag(UINode::kFlagHidden, true);
    }
    if (const Engine::PointerTo<UINode> retry = GachaOpenAllCards::GachaNode(*this, "gacha_buy_retry")) {
        retry->SetFlag(UINode::kFlagHidden, false);
    }
}

} // namespace Game
