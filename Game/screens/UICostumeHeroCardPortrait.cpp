/*
 * Gives the hero portrait a type name of its own and requests its content under that name, on load
 * and again on each content update.
 */
#include "Game/screens/UICostumeHeroCardPortrait.h"

namespace Game {

UICostumeHeroCardPortrait::~UICostumeHeroCardPortrait() = default;

const char* UICostumeHeroCardPortrait::GetTypeName() const {
    return "UICostumeHeroCardPortrait";
}

Engine::WeakPointerTo<UIView> UICostumeHeroCardPortrait::GetWeakPointer() {
    return Engine::WeakPointerTo<UICostumeHeroCardPortrait>(this);
}

Engine::PointerTo<UIView> UICostumeHeroCardPortrait::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UICostumeHeroCardPortrait::CopyRaw() const {
    return Engine::PointerTo<UICostumeHeroCardPortrait>(const_cast<UICostumeHeroCardPortrait*>(this))
        .CopyRaw();
}

void UICostumeHeroCardPortrait::OnUINodeLoaded() {
    // Calls UISceneView directly, so a load step in UIHeroPortraitView would not run here; the
    // content request below uses this class's name instead.
    UISceneView::OnUINodeLoaded();
    RequestContentAs("UICostumeHeroCardPortrait", true);
}

void UICostumeHeroCardPortrait::UpdateContent() {
    RequestContentAs("UICostumeHeroCardPortrait", false);
}

} // namespace Game
