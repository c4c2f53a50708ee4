/*
 * Sets up the battle for watching skills: Load lets the base prepare, then loads the battle scene
 * and its HUD, and last makes the scene's background sprite fully transparent.
 */
#include "Game/plays/SkillPreviewPlay.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteNode.h"

namespace Game {

namespace {

constexpr uint32_t kPreviewScene = 20002;

} // namespace

SkillPreviewPlay::SkillPreviewPlay() : BaseBattlePlay(kType) {
    Reset();
}

SkillPreviewPlay::~SkillPreviewPlay() {
    ReleaseScene();
    // Inside a destructor the call resolves to this class's Finalize, which ends in Reset and
    // drops the hero and scene handles.
    Finalize();
}

void SkillPreviewPlay::Reset() {
    BaseBattlePlay::Reset();
    m_lastHeroCharacter.Release();
    m_scene.Release();
}

void SkillPreviewPlay::Finalize() {
    BaseBattlePlay::Finalize();
    Reset();
}

void SkillPreviewPlay::Load(int width, int height) {
    BaseBattlePlay::Load(width, height);
    LoadBattleScene(kPreviewScene, static_cast<int>(battleMapNumber));
    LoadBattleHud();
    Scene* scene = m_scene.Get();
    // Has to follow LoadBattleScene, which supplies the scene; without a scene or a background the
    // step is skipped.
    if (SpriteNode* background = scene != nullptr ? scene->GetBackground().Get() : nullptr) {
        background->SetAlphaRecursive(true, 0.0f);
    }
}

void SkillPreviewPlay::OnPlayModuleLoaded() {
    BaseBattlePlay::OnPlayModuleLoaded();
}

void SkillPreviewPlay::Unload() {
    BaseBattlePlay::Unload();
}

} // namespace Game
