/*
 * Shows a hero's character as a marker inside a scene view. Content is requested under this view's
 * own type name, both on load and on each update. Pose and effect are written to members first and
 * applied at once only if the character or the scene is already there, so the setters may be
 * called before either exists.
 */
#include "Game/screens/UIHeroCardPortrait.h"

#include "engine/ui/UINode.h"

namespace Game {

UIHeroCardPortrait::~UIHeroCardPortrait() = default;

const char* UIHeroCardPortrait::GetTypeName() const {
    return "UIHeroCardPortrait";
}

Engine::WeakPointerTo<UIView> UIHeroCardPortrait::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardPortrait>(this);
}

Engine::PointerTo<UIView> UIHeroCardPortrait::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        // Only the finished copy is notified; an empty raw copy is returned as it is.
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardPortrait::CopyRaw() const {
    // The pointer type wraps a non-const object, so the cast is needed in this const method.
    return Engine::PointerTo<UIHeroCardPortrait>(const_cast<UIHeroCardPortrait*>(this)).CopyRaw();
}

void UIHeroCardPortrait::OnUINodeLoaded() {
    UISceneView::OnUINodeLoaded();
    RequestContentAs("UIHeroCardPortrait", true);
}

void UIHeroCardPortrait::UpdateContent() {
    RequestContentAs("UIHeroCardPortrait", false);
}

void UIHeroCardPortrait::SetCharacterPose(bool shown, float rotation, float scale) {
    m_characterShown = shown;
    m_characterRotation = rotation;
    m_characterScale = scale;
    if (SceneCharacter* character = m_character.Get()) {
        character->SetVisible(shown);
        character->SetRotation(rotation);
        // A marker stands upright at the map node's centre: no tilt, no depth.
        character->SetPlainPlacement(true);
        character->SetPosition(Engine::Vector3<float>(0, 0, 0));
        // The scale is a factor on the character's current scale, not an absolute size: a
        // character at 2 given 0.5 ends at 1.
        character->SetScale(character->GetScale() * scale);
    }
}

void UIHeroCardPortrait::AddCharacterEffect(const std::string& file, const Engine::Vector3<float>& at) {
    // Only one effect is remembered; a later call replaces both file and position.
    m_effectFile = file;
    m_effectPosition = at;
    const UINode* node = GetOwner().Get();
    if (node != nullptr && PeekScene()) {
        // The node's own mirror flag is passed on, so the effect is played with the same
        // left-right setting as its node.
        PlayEffect(file.c_str(), at, node->HasFlag(UINode::kFlagMirrorX), true, false, false, 1.0f);
    }
}

} // namespace Game
