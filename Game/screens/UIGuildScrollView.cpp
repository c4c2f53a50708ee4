#include "Game/screens/UIGuildScrollView.h"

#include "engine/ui/UINode.h"

namespace Game {

UIGuildScrollView::~UIGuildScrollView() = default;

const char* UIGuildScrollView::GetTypeName() const {
    return "UIGuildScrollView";
}

Engine::WeakPointerTo<UIView> UIGuildScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIGuildScrollView>(this);
}

Engine::PointerTo<UIView> UIGuildScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIGuildScrollView::CopyRaw() const {
    return Engine::PointerTo<UIGuildScrollView>(const_cast<UIGuildScrollView*>(this)).CopyRaw();
}

std::basic_string<unsigned int> UIGuildScrollView::GetSelectedGuildName() {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr || selectedIndex < 0) {
        return {};
    }
    int index = 0;
    for (Engine::PointerTo<UINode>& row : owner->GetChildren()) {
        if (index++ != selectedIndex) {
            continue;
        }
        Engine::PointerTo<UINode> name =
            row ? row->FindNode("guildname", false) : Engine::PointerTo<UINode>();
        return name ? name->GetText() : std::basic_string<unsigned int>();
    }
    return {};
}

} // namespace Game
