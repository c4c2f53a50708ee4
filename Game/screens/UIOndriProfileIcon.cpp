#include "Game/screens/UIOndriProfileIcon.h"

namespace Game {

UIOndriProfileIcon::~UIOndriProfileIcon() = default;

const char* UIOndriProfileIcon::GetTypeName() const {
    return "UIOndriProfileIcon";
}

Engine::WeakPointerTo<UIView> UIOndriProfileIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIOndriProfileIcon>(this);
}

Engine::PointerTo<UIView> UIOndriProfileIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIOndriProfileIcon::CopyRaw() const {
    return Engine::PointerTo<UIOndriProfileIcon>(const_cast<UIOndriProfileIcon*>(this)).CopyRaw();
}

void UIOndriProfileIcon::SetImageURL(const char* url, const char* userId) {
    const std::string address = url != nullptr ? url : "";
    const std::string id = userId != nullptr ? userId : "";
    if (address == m_imageUrl && id == m_userId) {
        return;
    }
    m_imageUrl = address;
    m_userId = id;
}

} // namespace Game
