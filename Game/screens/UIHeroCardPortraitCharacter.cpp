/*
 * Gives callers read and write access to the portrait's scene character index, which the setter
 * overwrites outright.
 */
#include "Game/screens/UIHeroCardPortrait.h"

namespace Game {

Engine::IndexTo<SceneCharacter>& UIHeroCardPortrait::GetSceneCharacter() {
    return m_sceneCharacter;
}

void UIHeroCardPortrait::SetSceneCharacter(const Engine::IndexTo<SceneCharacter>& character) {
    m_sceneCharacter = character;
}

} // namespace Game
