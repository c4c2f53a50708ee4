/*
 * Checks who owns a scene's effects. Adding one links it to the scene and gives the caller's
 * reference its place in the list; removing it destroys it whatever other references remain, and
 * dropping the scene frees even effects that hold themselves. Weak pointers watch for the
 * destruction without keeping anything alive.
 */
#include "engine/core/IndexTo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "tests/engine/scene/LivingSceneFixture.h"

namespace {

using Engine::IndexTo;
using Engine::PointerTo;
using Engine::WeakPointerTo;
using Game::Scene;
using Game::SceneEffect;

class SceneTest : public LivingScene::Fixture {};

IndexTo<SceneEffect> NewEffect() {
    IndexTo<SceneEffect> effect;
    effect.Create();
    return effect;
}

TEST_F(SceneTest, AddEffectLinksTheEffectAndRemoveEffectDestroysIt) {
    PointerTo<Scene> scene = NewScene();
    IndexTo<SceneEffect> a = NewEffect();
    IndexTo<SceneEffect> b = NewEffect();
    scene->AddEffect(a);
    scene->AddEffect(b);
    EXPECT_EQ(a.index, 1);
    EXPECT_EQ(b.index, 2);
    EXPECT_EQ(a->GetSceneIndex(), 1u);
    EXPECT_TRUE(a->GetScene() == scene);
    EXPECT_EQ(scene->GetEffects().count, 2u);

    // Copied while the effect is still listed, so it keeps index 1 after the removal goes through
    // a and clears that reference.
    IndexTo<SceneEffect> stale = a;
    WeakPointerTo<SceneEffect> watch(a);
    scene->RemoveEffect(a);
    EXPECT_FALSE(watch) << "removal destroys the effect, whoever holds it";
    EXPECT_FALSE(stale);
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(scene->GetEffects().count, 1u);

    // The freed node goes to the next effect; the stale reference must not take it away.
    IndexTo<SceneEffect> c = NewEffect();
    scene->AddEffect(c);
    ASSERT_EQ(c.index, stale.index);
    scene->RemoveEffect(stale);
    EXPECT_TRUE(c);
    EXPECT_EQ(scene->GetEffects().count, 2u);
    EXPECT_EQ(stale.index, 0);

    IndexTo<SceneEffect> empty;
    scene->AddEffect(empty);
    EXPECT_EQ(scene->GetEffects().count, 2u);
}

TEST_F(SceneTest, ADroppedSceneFreesEffectsThatHoldThemselves) {
    PointerTo<Scene> scene = NewScene();
    IndexTo<SceneEffect> effect = NewEffect();
    effect->LoadMesh("eff/none.vym", Pool());
    // Remove-at-end makes the effect its own item's callback.
    effect->Play(false, true);
    scene->AddEffect(effect);
    WeakPointerTo<SceneEffect> watch(effect);
    // From here the effect lives through the scene's list and its own item. The watch must still
    // be set now, and clear once the scene is gone.
    effect.Release();
    ASSERT_TRUE(watch);
    scene.Release();
    EXPECT_FALSE(watch);
}

} // namespace
