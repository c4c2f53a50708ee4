/*
 * Checks the scene object by itself and through a derived Fighter that overrides the position and
 * the animation events. The base works out the body position and the bounding box from the virtual
 * GetPosition, so a derived object moves both by overriding the position alone. The object is also
 * an animation mesh callback, and the last two tests use it through that interface, once to
 * destroy it and once to hear a clip end.
 */
#include "engine/render/AnimationMesh.h"
#include "engine/render/MeshNode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Engine::Vector3;
using Game::GameObject;

// What a battle object does: derives, places itself, and reacts to its character's animation.
class Fighter : public GameObject {
public:
    // The counter is optional and not owned; when given, it must outlive the object, whose
    // destructor writes to it.
    explicit Fighter(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Fighter() override {
        if (m_destroyed != nullptr) {
            ++*m_destroyed;
        }
    }

    void OnAnimationEnd(int item, bool) override { ends.push_back(item); }
    void OnMeshAnimated(PointerTo<Engine::MeshNode>&) override { ++animated; }
    Vector3<float> GetPosition() override { return m_position; }
    void SetPosition(const Vector3<float>& position) override { m_position = position; }

    std::vector<int> ends;
    int animated = 0;

private:
    int* m_destroyed;
    Vector3<float> m_position{0, 0, 0};
};

TEST(GameObjectTest, DefaultsAndBox) {
    GameObject object;
    EXPECT_EQ(object.GetKind(), 0u);
    EXPECT_FLOAT_EQ(object.GetScale(), 1.0f);
    EXPECT_FLOAT_EQ(object.GetRotation(), 1.5707964f);
    EXPECT_FALSE(object.GetScene());
    EXPECT_EQ(object.GetPosition(), Vector3<float>(0, 0, 0));
    EXPECT_EQ(object.GetBodyPosition(), Vector3<float>(0, 0, 0));
    const auto box = object.GetBoundingBox();
    EXPECT_EQ(box.minimum, Vector3<float>(-1, -1, 0));
    EXPECT_EQ(box.maximum, Vector3<float>(1, 1, 2));
    object.Update(0.1, 1.0);
    object.Render();
    object.UpdateHUD();
    // The base class keeps no position: the value is dropped and the origin is still returned.
    object.SetPosition(Vector3<float>(5, 5, 5));
    EXPECT_EQ(object.GetPosition(), Vector3<float>(0, 0, 0));
}

TEST(GameObjectTest, ResetRestoresTheFieldsAndADerivedPositionMovesTheBox) {
    PointerTo<Game::Scene> scene;
    scene.Create();
    Fighter fighter;
    fighter.SetScene(scene);
    fighter.SetKind(5);
    fighter.SetScale(2);
    fighter.SetRotation(0.5f);
    fighter.SetPosition(Vector3<float>(3, 4, 5));
    EXPECT_TRUE(fighter.GetScene() == scene);
    EXPECT_EQ(fighter.GetBodyPosition(), Vector3<float>(3, 4, 5));
    // The box is the default one moved by the position: (-1, -1, 0) + (3, 4, 5) = (2, 3, 5). The
    // scale of 2 and the rotation set above do not change it.
    EXPECT_EQ(fighter.GetBoundingBox().minimum, Vector3<float>(2, 3, 5));
    EXPECT_EQ(fighter.GetBoundingBox().maximum, Vector3<float>(4, 5, 7));

    fighter.Reset();
    EXPECT_EQ(fighter.GetKind(), 0u);
    EXPECT_FALSE(fighter.GetScene());
    EXPECT_FLOAT_EQ(fighter.GetScale(), 1.0f);
    EXPECT_FLOAT_EQ(fighter.GetRotation(), 1.5707964f);
}

TEST(GameObjectTest, ADerivedObjectIsDestroyedThroughTheCallbackInterface) {
    int destroyed = 0;
    // Deleting through the interface reaches Fighter's destructor only because the interface's
    // destructor is virtual.
    std::unique_ptr<Engine::AnimationMeshCallback> callback(new Fighter(&destroyed));
    callback.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(GameObjectTest, ADerivedObjectHearsItsCharactersAnimation) {
    PointerTo<Fighter> fighter;
    fighter.Create();
    PointerTo<Engine::MeshNode> clip;
    clip.Create()->durationComputed = 1;
    clip->duration = 0.25f;
    PointerTo<Engine::AnimationMesh> mesh;
    mesh.Create();
    const int item = mesh->PlayAnimation("attack", clip, 0);
    mesh->SetAnimationCallback(item, PointerTo<Engine::AnimationMeshCallback>(fighter));
    // Four steps of 0.1 pass the 0.25 length in the third, at 0.3. The fourth shows that the end
    // is reported once and not again.
    for (int i = 0; i < 4; ++i) {
        mesh->UpdateAnimation(0.1);
    }
    EXPECT_EQ(fighter->ends, std::vector<int>{item});
}

} // namespace
