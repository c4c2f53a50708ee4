/*
 * Checks how a scene object turns its setters and its file records into a model matrix, and how it
 * then animates and draws. Objects start empty and are filled either by setters and LoadMesh or
 * from a body that the fixture loads. Matrices are compared with rows worked out by hand, drawing
 * with a pixel and the GL cull mode. Time moves only through AdvanceTime, so the animation test
 * advances, renders and only then reads a node's world matrix.
 */
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/scene/LivingSceneFixture.h"

namespace {

using namespace LivingScene;
using Game::SceneObject;

class SceneObjectTest : public Fixture {
protected:
    PointerTo<SceneObject> NewObject() {
        PointerTo<SceneObject> object;
        object.Create();
        return object;
    }
};

// Rows 0..2 are the images of the x, y and z axes; row 3 the translation.

TEST_F(SceneObjectTest, PlacementIgnoresYAndTurnsScalesAndMirrorsInOrder) {
    struct Case {
        const char* title;
        float scale;
        bool upright;
        bool mirrored;
        Matrix4<float> expected;
    };
    // Every row uses position (1, 5, 2) and expects the translation (1, 40, 2): x and z pass
    // through, y is 20 x 2, and the 5 has no effect. Mirroring negates the images of the axes
    // along x but not the translation.
    const Case cases[] = {
        {"plain", 1, false, false, Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 40, 2})},
        {"mirrored", 1, false, true, Rows({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 40, 2})},
        // scale 2, -pi/2 about x, pi/2 about y, then x negated: (x, y, z) -> (2y, 2z, -2x)
        {"upright, mirrored, scale 2", 2, true, true, Rows({0, 0, -2}, {2, 0, 0}, {0, 2, 0}, {1, 40, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PointerTo<SceneObject> object = NewObject();
        object->SetScale(c.scale);
        object->SetUpright(c.upright);
        object->SetFlipped(c.mirrored);
        object->SetPosition(Vector3<float>(1, 5, 2));
        EXPECT_TRUE(NearMatrix(object->GetModelMatrix(), c.expected));
    }
}

TEST_F(SceneObjectTest, ReadsItsSceneFileRecords) {
    struct Case {
        const char* title;
        // The tags in the order they are written: 0x510F605D is the placement, 0x51061052 the
        // files.
        std::vector<uint32_t> order;
        // -1 writes the placement in full; another value cuts it to that many bytes.
        int64_t placementBytes;
        bool mirrored;
        float scale;
        bool hasMesh;
    };
    // The third row keeps 4 bytes of the placement, too few to use, so the object stays unmirrored
    // at scale 1 while its mesh still loads.
    const Case cases[] = {
        {"placement, then files", {0x510F605D, 0x51061052}, -1, true, 2, true},
        {"files, then placement", {0x51061052, 0x510F605D}, -1, true, 2, true},
        {"a short placement is ignored", {0x510F605D, 0x51061052}, 4, false, 1, true},
        {"only the placement: no mesh", {0x510F605D}, -1, true, 2, false},
    };
    WriteModel("obj/rock.vym", FlatQuadNode("rock", 0, 0, 0.5f, 255, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PointerTo<Fx::SceneObjectBody> body;
        body.Create()->order = c.order;
        body->placementBytes = c.placementBytes;
        body->mirrored = 1;
        body->scale = 2;
        body->mesh = "obj/rock.vym";
        body->animation = "obj/rock_idle.vya";
        body->position[0] = 1;
        body->position[1] = 5;
        body->position[2] = 2;
        body->extra = {{0x12345678, "ignored"}};
        PointerTo<SceneObject> object = LoadBody<SceneObject>(body);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->IsFlipped(), c.mirrored);
        EXPECT_FLOAT_EQ(object->GetScale(), c.scale);
        EXPECT_EQ(static_cast<bool>(object->GetMeshNode()), c.hasMesh);
        // The position is checked in the short placement row too, and holds there, since it is
        // read with the files record and not with the placement.
        if (c.hasMesh) {
            EXPECT_EQ(object->GetName(), "obj/rock.vym");
            EXPECT_EQ(object->GetMeshPath(), Game::ResourcePath("obj/rock.vym").c_str());
            // The animation name is kept as read.
            EXPECT_EQ(object->GetAnimationPath(), "obj/rock_idle.vya");
            // The record's position comes after the mesh, which zeroes it; y is not used.
            EXPECT_EQ(object->GetPosition(), Vector3<float>(1, 5, 2));
            EXPECT_EQ(TranslationOf(object->GetModelMatrix()), Vector3<float>(1, 40, 2));
            EXPECT_FLOAT_EQ(object->GetModelMatrix().m[0], c.mirrored ? -c.scale : c.scale);
        }
        // Also run for the row without a mesh: rendering an object that has no mesh node must do
        // nothing harmful.
        object->Render(m_ctx);
    }
}

TEST_F(SceneObjectTest, LoopsItsFilesAnimationOnTheTotalClockWhileNothingPlays) {
    PointerTo<Fx::Node> root = Fx::Node::Named("mill");
    // The blade moves from x 0 to 1 in one second, so its x equals the time within the loop. The
    // total of 1.25 seconds wraps to 0.25.
    Fx::Node::Add(root, Fx::Node::Named("blade"))->binder =
        Fx::Binder::Move({{0, {0, 0, 0}}, {1, {1, 0, 0}}});
    WriteModel("obj/mill.vym", root);
    PointerTo<SceneObject> object = NewObject();
    object->LoadMesh("obj/mill.vym", Pool());
    object->AdvanceTime(1.0);
    object->AdvanceTime(0.25);
    object->Render(m_ctx);
    Engine::MeshNode* blade = object->GetMeshNode()->FindNamedNode("blade");
    EXPECT_TRUE(NearVector(TranslationOf(blade->worldMatrix), Vector3<float>(0.25f, 0, 0), 1e-4f));

    // Once an item plays, the free-running animation stops: a still item leaves the blade where it was.
    PointerTo<Engine::MeshNode> still;
    // The item's tree has no "blade", so nothing in it moves that node. Had the free animation
    // gone on, the total of 1.5 seconds would put the blade at 0.5.
    still.Create()->name = "mill";
    object->PlayAnimation("still", still, 0);
    object->AdvanceTime(0.25);
    object->Render(m_ctx);
    EXPECT_TRUE(NearVector(TranslationOf(blade->worldMatrix), Vector3<float>(0.25f, 0, 0), 1e-4f));
}

TEST_F(SceneObjectTest, AMirroredObjectCullsFrontFaces) {
    WriteModel("obj/rock.vym", FlatQuadNode("rock", 0, 0, 0.5f, 255, 0, 0));
    // Mirroring reverses the winding of the quad, so with back faces culled it would vanish unless
    // Render culls front faces for it. The red pixel shows that it was drawn.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        // Without this the mirrored pass could read the red left by the plain one.
        Clear();
        PointerTo<SceneObject> object = NewObject();
        object->LoadMesh("obj/rock.vym", Pool());
        object->SetFlipped(mirrored);
        object->Render(m_ctx);
        EXPECT_TRUE(NearPixel(PixelAt(0, 0), 255, 0, 0));
        // Render must put the cull mode back, or whatever is drawn next would lose its front
        // faces.
        GLint mode = 0;
        glGetIntegerv(GL_CULL_FACE_MODE, &mode);
        EXPECT_EQ(mode, GL_BACK);
    }
    // GL state belongs to the context and outlives the objects, so culling is turned off again
    // here.
    glDisable(GL_CULL_FACE);
}

} // namespace
