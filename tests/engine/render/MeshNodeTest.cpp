/*
 * Tests the node tree of a mesh: world matrices, visibility, poses taken from or blended between
 * other trees, keyframe animation, bounding boxes, name search, sorting and colour. Tests that
 * need no animation or geometry build their trees by hand with Node and Add, while the others save
 * a fixture model and load it. The pose tests pair nodes of a model with nodes of a second tree by
 * name, then read the results from the model's world matrices and effective visibility. Pure
 * translations are compared exactly, and rotated matrices with a tolerance.
 */
#include "engine/core/Matrix3.h"
#include "engine/render/AnimationBinder.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNode.h"
#include "engine/render/SubMesh.h"
#include "tests/engine/render/MeshModels.h"
#include "devworld/MeshFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace MeshNodeTests {

using Engine::Matrix4;
using Engine::MeshNode;
using Engine::PointerTo;
using Engine::Quaternion;
using Engine::SubMesh;
using Engine::Vector3;
namespace Fx = TestSupport::MeshFixture;
using namespace MeshModels;

PointerTo<MeshNode> Node(const std::string& name, const Matrix4<float>& local = Fx::Identity()) {
    PointerTo<MeshNode> node;
    node.Create()->name = name;
    node->localMatrix = local;
    return node;
}

// Links both ways, since the walk down uses the children and the child also needs its parent. The
// child is returned so that calls can be nested to build a chain.
PointerTo<MeshNode> Add(const PointerTo<MeshNode>& parent, const PointerTo<MeshNode>& child) {
    parent->children.InsertTail(child);
    child->parent = parent;
    return child;
}

// The translation sits in elements 12 to 14 and is written after the rotation has been made, so it
// is not turned by this matrix's own rotation.
Matrix4<float> RotationZ(float angle, float tx = 0, float ty = 0, float tz = 0) {
    Matrix4<float> m;
    m.MakeRotationMatrix(angle, 0, 0, 1);
    m.m[12] = tx;
    m.m[13] = ty;
    m.m[14] = tz;
    return m;
}

void ExpectNear(const Matrix4<float>& a, const Matrix4<float>& b, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
    }
}

// Lists a node's own parts before those of its children, depth first, and skips empty child
// entries. The raw pointers are valid only while the tree keeps the parts.
std::vector<SubMesh*> AllParts(MeshNode& node) {
    std::vector<SubMesh*> out;
    if (node.mesh) {
        for (PointerTo<SubMesh>& s : node.mesh->subMeshes) {
            out.push_back(s.Get());
        }
    }
    for (PointerTo<MeshNode>& child : node.children) {
        if (child) {
            std::vector<SubMesh*> below = AllParts(*child);
            out.insert(out.end(), below.begin(), below.end());
        }
    }
    return out;
}

TEST(MeshNodeTest, WorldMatricesComposeLocalFirst) {
    PointerTo<MeshNode> root = Node("root", Fx::Translation(1, 0, 0));
    // The parents only translate, so the offsets add up: (0, 2, 0) + (1, 0, 0) + (0, 0, 3) gives
    // the (1, 2, 3) expected below, with the quarter turn unchanged.
    PointerTo<MeshNode> child = Add(root, Node("child", RotationZ(static_cast<float>(M_PI / 2), 0, 2, 0)));
    root->children.InsertTail(PointerTo<MeshNode>()); // empty entries are skipped
    root->UpdateWorldMatrix(Fx::Translation(0, 0, 3));
    EXPECT_EQ(root->worldMatrix, Fx::Translation(1, 0, 3));
    ExpectNear(child->GetWorldMatrix(), RotationZ(static_cast<float>(M_PI / 2), 1, 2, 3));
    child->objectMatrix = Fx::Translation(1, 0, 0);
    // The geometry's offset turns with the node.
    EXPECT_NEAR(child->GetObjectMatrix().m[12], 1, 1e-5);
    // The quarter turn takes the offset (1, 0, 0) to (0, 1, 0), which moves the world position
    // from (1, 2, 3) to (1, 3, 3).
    EXPECT_NEAR(child->GetObjectMatrix().m[13], 3, 1e-5);
}

TEST(MeshNodeTest, VisibilityStopsWhereTheFlagIsClear) {
    PointerTo<MeshNode> root = Node("root");
    root->visibility = 0.5f;
    PointerTo<MeshNode> a = Add(root, Node("a"));
    a->visibility = 0.5f;
    PointerTo<MeshNode> held = Add(root, Node("held"));
    // With the flag clear the update leaves this node alone and does not go on to its children.
    // The odd values 0.9 and 0.7 are markers that would change if it did.
    held->propagateVisibility = 0;
    held->effectiveVisibility = 0.9f;
    PointerTo<MeshNode> below = Add(held, Node("below"));
    below->effectiveVisibility = 0.7f;
    root->UpdateVisibility(1);
    EXPECT_FLOAT_EQ(root->effectiveVisibility, 0.5f);
    // Visibility multiplies down the tree: 1 * 0.5 for the root, then 0.5 * 0.5 for its child.
    EXPECT_FLOAT_EQ(a->effectiveVisibility, 0.25f);
    EXPECT_FLOAT_EQ(held->effectiveVisibility, 0.9f);
    EXPECT_FLOAT_EQ(below->effectiveVisibility, 0.7f);
}

// Model: R -> A -> B, R -> M. Pose: R -> X -> B, R -> A -> B. A's B is looked up below the pose's A.
class PoseTest : public testing::Test {
protected:
    void SetUp() override {
        model = Node("R");
        PointerTo<MeshNode> a = Add(model, Node("A", Fx::Translation(1, 0, 0)));
        modelB = Add(a, Node("B", Fx::Translation(0, 1, 0)));
        modelM = Add(model, Node("M", Fx::Translation(0, 0, 5)));
        pose = Node("R");
        // X is added before A, so a plain depth-first search for "B" from the pose's root would
        // meet the wrong B at (9, 9, 9) first.
        poseX = Add(pose, Node("X"));
        Add(poseX, Node("B", Fx::Translation(9, 9, 9)));
        poseA = Add(pose, Node("A", Fx::Translation(2, 0, 0)));
        Add(poseA, Node("B", Fx::Translation(0, 3, 0)));
    }

    PointerTo<MeshNode> model, modelB, modelM, pose, poseX, poseA;
};

TEST_F(PoseTest, ApplyPoseMatchesBelowTheNearestMatchedAncestor) {
    model->ApplyPose(Fx::Identity(), pose.Get());
    // A takes (2, 0, 0) from the pose and B takes (0, 3, 0) from below that A. A search from the
    // root would have given (11, 9, 9).
    EXPECT_EQ(modelB->worldMatrix, Fx::Translation(2, 3, 0));
    // No "M" in the pose: the node keeps its own local matrix.
    EXPECT_EQ(modelM->worldMatrix, Fx::Translation(0, 0, 5));
    // A failed search notes the missing name in the nodes it went through, here the root as well
    // as X.
    EXPECT_EQ(pose->absentNames.count("M"), 1u);
    EXPECT_EQ(poseX->absentNames.count("M"), 1u);

    // The second search stops at the root's cache without visiting any child.
    poseX->absentNames.clear();
    model->ApplyPose(Fx::Identity(), pose.Get());
    EXPECT_EQ(poseX->absentNames.count("M"), 0u);
    EXPECT_EQ(modelM->worldMatrix, Fx::Translation(0, 0, 5));

    // Without a pose the tree falls back on its own matrices.
    model->ApplyPose(Fx::Identity(), nullptr);
    EXPECT_EQ(modelB->worldMatrix, Fx::Translation(1, 1, 0));
}

TEST_F(PoseTest, CopyWorldMatricesTakesTheSourceWorld) {
    // The pose's world matrices must be up to date first, because they are copied as they stand.
    // Its B is then at (2, 0, 0) + (0, 3, 0) + (0, 0, 10).
    pose->UpdateWorldMatrix(Fx::Translation(0, 0, 10));
    model->CopyWorldMatrices(Fx::Translation(0, 0, 100), pose.Get());
    EXPECT_EQ(modelB->worldMatrix, Fx::Translation(2, 3, 10));
    // M has no counterpart, so its own (0, 0, 5) is placed on the matrix its parent copied, at z =
    // 10. The 100 passed in has no effect here, since the root found a match.
    EXPECT_EQ(modelM->worldMatrix, Fx::Translation(0, 0, 15));
}

TEST_F(PoseTest, VisibilityCounterparts) {
    poseA->visibility = 0.5f;
    poseA->effectiveVisibility = 0.125f;
    PointerTo<MeshNode> other = Node("R");
    PointerTo<MeshNode> otherA = Add(other, Node("A"));
    otherA->visibility = 1.0f;
    PointerTo<MeshNode> modelA = model->FindNode("A");
    modelM->visibility = 0.8f;

    model->ApplyVisibility(pose.Get(), 0.5f);
    // A matched node uses the pose's visibility times the factor, 0.5 * 0.5. M has no match and
    // uses its own, 0.8 * 0.5.
    EXPECT_FLOAT_EQ(modelA->effectiveVisibility, 0.25f);
    EXPECT_FLOAT_EQ(modelM->effectiveVisibility, 0.4f);
    // A marker value: without a source tree the call must leave it as it is.
    modelA->effectiveVisibility = 0.3f;
    model->ApplyVisibility(nullptr, 1);
    EXPECT_FLOAT_EQ(modelA->effectiveVisibility, 0.3f);

    model->CopyVisibility(pose.Get(), 0.5f);
    // The effective value is taken over unchanged; the factor 0.5 is not applied to matched nodes.
    EXPECT_FLOAT_EQ(modelA->effectiveVisibility, 0.125f);
    // Unmatched: own visibility times the parent's copied effective visibility (the pose root's 1).
    EXPECT_FLOAT_EQ(modelM->effectiveVisibility, 0.8f);

    model->BlendVisibility(pose.Get(), other.Get(), 1.0f, 0.25f);
    // A goes from 0.5 in the first tree to 1.0 in the second, and a quarter of the way is 0.625.
    EXPECT_FLOAT_EQ(modelA->effectiveVisibility, 0.5f + 0.5f * 0.25f);
    // B is only in the first tree, M in neither.
    EXPECT_FLOAT_EQ(modelB->effectiveVisibility, 0.625f);
    EXPECT_FLOAT_EQ(modelM->effectiveVisibility, 0.8f);
}

TEST(MeshNodeTest, BlendPosesDecomposesAndMixes) {
    PointerTo<MeshNode> model = Node("R");
    // The model's own offsets differ from those in both poses, so a result that wrongly used them
    // would stand out.
    PointerTo<MeshNode> bone = Add(model, Node("bone", Fx::Translation(7, 7, 7)));
    PointerTo<MeshNode> onlyA = Add(model, Node("onlyA", Fx::Translation(5, 5, 5)));
    PointerTo<MeshNode> a = Node("R");
    Add(a, Node("bone", RotationZ(0, 0, 0, 0)));
    Add(a, Node("onlyA", Fx::Translation(3, 0, 0)));
    PointerTo<MeshNode> b = Node("R");
    Add(b, Node("bone", RotationZ(static_cast<float>(M_PI / 2), 2, 0, 0)));

    model->BlendPoses(Fx::Identity(), a.Get(), b.Get(), 0);
    ExpectNear(bone->worldMatrix, Fx::Identity());
    model->BlendPoses(Fx::Identity(), a.Get(), b.Get(), 1);
    ExpectNear(bone->worldMatrix, RotationZ(static_cast<float>(M_PI / 2), 2, 0, 0));
    model->BlendPoses(Fx::Identity(), a.Get(), b.Get(), 0.5f);
    // Halfway is a turn of 45 degrees and an offset of 1. Averaging the matrix elements instead
    // would put 0.5 in element 0, where a 45 degree turn has about 0.707.
    ExpectNear(bone->worldMatrix, RotationZ(static_cast<float>(M_PI / 4), 1, 0, 0));
    // A node in one pose only takes that pose's local matrix; the model's own matrix is not changed.
    EXPECT_EQ(onlyA->worldMatrix, Fx::Translation(3, 0, 0));
    EXPECT_EQ(bone->localMatrix, Fx::Translation(7, 7, 7));
}

class AnimatedTreeTest : public testing::Test {
protected:
    PointerTo<MeshNode> Load(const PointerTo<Fx::Node>& root) {
        const std::string path = m_dir.File("anim.vya");
        EXPECT_TRUE(Fx::SaveMeshFile(path, root));
        return Engine::LoadMeshFile(path.c_str());
    }

    TestSupport::TempDir m_dir;
};

TEST_F(AnimatedTreeTest, BlendPosesTakesAnimatedFieldsTheShortWayRound) {
    // The bone gets a binder so that it counts as animated. The test then sets the animated fields
    // by hand and never calls Animate, so the keys themselves do not affect the result.
    PointerTo<Fx::Node> saved = Fx::Node::Named("R");
    Fx::Node::Add(saved, Fx::Node::Named("bone"))->binder =
        Fx::Binder::Move({{0, {0, 0, 0}}, {1, {4, 0, 0}}});
    PointerTo<MeshNode> a = Load(saved);
    PointerTo<MeshNode> b = Load(saved);
    ASSERT_TRUE(a && b);
    // A quaternion for a turn about z holds the sine and cosine of half the angle; the two turns
    // are 0.1 and 0.3 radians.
    const float s10 = std::sin(0.5f * 0.1f), c10 = std::cos(0.5f * 0.1f);
    const float s30 = std::sin(0.5f * 0.3f), c30 = std::cos(0.5f * 0.3f);
    MeshNode& boneA = *a->FindNamedNode("bone");
    MeshNode& boneB = *b->FindNamedNode("bone");
    boneA.animatedTranslation = {0, 0, 0};
    boneA.animatedRotation = {0, 0, s10, c10};
    boneB.animatedTranslation = {4, 0, 0};
    // The same kind of turn, written as the opposite quaternion.
    boneB.animatedRotation = {0, 0, -s30, -c30};
    boneB.animatedScale = {3, 3, 3};

    PointerTo<MeshNode> model = Node("R");
    PointerTo<MeshNode> bone = Add(model, Node("bone"));
    model->BlendPoses(Fx::Identity(), a.Get(), b.Get(), 0.5f);
    // The midpoints are scale (1 + 3) / 2 = 2, turn (0.1 + 0.3) / 2 = 0.2 and offset 2. Mixing the
    // quaternions without flipping one sign would nearly cancel them and give a different turn.
    Matrix4<float> expected = Matrix4<float>::GetScalingMatrix(2, 2, 2) * RotationZ(0.2f);
    expected.m[12] = 2;
    ExpectNear(bone->worldMatrix, expected);
}

TEST_F(AnimatedTreeTest, AnimatePlaysTheBindersAndSetsTextureFrames) {
    PointerTo<Fx::Node> saved = Fx::Node::Named("R");
    PointerTo<Fx::Node> bone = Fx::Node::Add(saved, Fx::Node::Named("bone"));
    bone->binder = Fx::Binder::Move({{0, {0, 0, 0}}, {2, {4, 0, 0}}});
    bone->binder->controllers.push_back(
        Fx::Controller::Of(Fx::kVisibility, Fx::kFloat, 4, Fx::kLinear).Float(0, 1).Float(2, 0));
    bone->binder->controllers.push_back(Fx::Controller::Of(Fx::kColor, Fx::kVector3, 12, Fx::kLinear)
                                            .Vector3(0, 1, 0, 0)
                                            .Vector3(2, 0, 0, 1));
    // The bone has no geometry, so this node supplies the part whose texture frame is checked.
    Fx::Node::Add(saved, FlatQuadNode("body", 0, 0, 1, 1, 2, 3));
    PointerTo<MeshNode> tree = Load(saved);
    ASSERT_TRUE(tree);
    MeshNode& b = *tree->FindNamedNode("bone");

    tree->Animate(true, true, 1.0f);
    // Time 1 is halfway between the keys at 0 and 2, so the offset is 2, the visibility 0.5 and
    // the colour an even mix of red and blue.
    EXPECT_EQ(b.localMatrix, Fx::Translation(2, 0, 0));
    EXPECT_FLOAT_EQ(b.visibility, 0.5f);
    EXPECT_FLOAT_EQ(b.color[0], 0.5f);
    EXPECT_FLOAT_EQ(b.color[2], 0.5f);
    EXPECT_FLOAT_EQ(b.color[3], 1.0f);
    for (SubMesh* s : AllParts(*tree)) {
        // Texture frames advance at 30 per second, so time 1 gives frame 30.
        EXPECT_EQ(s->texCoordFrame, 30u);
    }
    // Without the flags, visibility and frames stay.
    tree->Animate(false, false, 2.0f);
    EXPECT_FLOAT_EQ(b.visibility, 0.5f);
    EXPECT_EQ(AllParts(*tree)[0]->texCoordFrame, 30u);
    // The flags do not hold back the movement: the bone still reaches its last key.
    EXPECT_EQ(b.localMatrix, Fx::Translation(4, 0, 0));

    tree->AnimateBetween(true, true, 0.0f, 2.0f, 0.25f);
    // A quarter of the way from time 0 to time 2 is 0.5 seconds, which is frame 15.
    EXPECT_EQ(AllParts(*tree)[0]->texCoordFrame, 15u);
    // Both times are sampled and mixed with weight 0.25: the offset is 0 + 0.25 * 4 = 1 and the
    // visibility 1 - 0.25 = 0.75.
    EXPECT_EQ(b.localMatrix, Fx::Translation(1, 0, 0));
    EXPECT_FLOAT_EQ(b.visibility, 0.75f);
    EXPECT_FLOAT_EQ(b.color[0], 0.75f);
    // The animated colour keeps the value at the second time.
    EXPECT_FLOAT_EQ(b.animatedColor.x, 0.0f);

    // Times before 0 show frame 0.
    tree->Animate(true, false, -3.0f);
    // The first flag alone is enough to set the frame; the second one is off in this call.
    EXPECT_EQ(AllParts(*tree)[0]->texCoordFrame, 0u);
    tree->SetAnimationFrame(12);
    EXPECT_EQ(AllParts(*tree)[0]->texCoordFrame, 12u);
}

TEST_F(AnimatedTreeTest, UnanimatedChannelsStartNeutral) {
    PointerTo<Fx::Node> saved = Fx::Node::Named("R");
    // The saved matrix must not leak into the animated one. With only a translation key, rotation
    // and scale start neutral and the result is exactly (1, 2, 3).
    saved->local = Fx::Translation(9, 9, 9);
    saved->binder.Create()->controllers = {
        Fx::Controller::Of(Fx::kTranslation, Fx::kVector3, 12, Fx::kLinear).Vector3(0, 1, 2, 3)};
    PointerTo<MeshNode> tree = Load(saved);
    ASSERT_TRUE(tree);
    tree->Animate(false, false, 0.5f);
    EXPECT_EQ(tree->localMatrix, Fx::Translation(1, 2, 3));
    // A node without binder keeps its matrices and colour.
    PointerTo<MeshNode> plain = Node("plain", Fx::Translation(5, 0, 0));
    plain->Animate(true, true, 1.0f);
    plain->AnimateBetween(true, true, 0, 1, 0.5f);
    EXPECT_EQ(plain->localMatrix, Fx::Translation(5, 0, 0));
}

TEST_F(AnimatedTreeTest, DurationIsComputedOnce) {
    PointerTo<Fx::Node> saved = Fx::Node::Named("R");
    Fx::Node::Add(saved, Fx::Node::Named("bone"))->binder =
        Fx::Binder::Move({{0, {0, 0, 0}}, {1.5f, {1, 0, 0}}});
    PointerTo<MeshNode> tree = Load(saved);
    ASSERT_TRUE(tree);
    EXPECT_FLOAT_EQ(tree->GetDuration(), 1.5f);
    // The binder with the key at 1.5 is replaced by an empty one. The duration stays at 1.5, so it
    // was stored by the first call and later binder changes do not reach it.
    tree->FindNamedNode("bone")->binder.Create();
    EXPECT_FLOAT_EQ(tree->GetDuration(), 1.5f);
}

TEST_F(AnimatedTreeTest, BoundingBoxesCountVisibleMeshesOnly) {
    PointerTo<Fx::Node> saved = Fx::Node::Named("R");
    Fx::Node::Add(saved, FlatQuadNode("a", 0, 0, 1, 1, 2, 3));
    Fx::Node::Add(saved, FlatQuadNode("b", 5, 0, 1, 1, 2, 3));
    PointerTo<MeshNode> tree = Load(saved);
    ASSERT_TRUE(tree);
    // The boxes are taken in world space, so the matrices must be updated first; the shift by 2
    // shows in z.
    tree->UpdateWorldMatrix(Fx::Translation(0, 0, 2));
    bool empty = true;
    auto box = tree->GetBoundingBox(&empty);
    EXPECT_FALSE(empty);
    EXPECT_EQ(box.minimum, Vector3<float>(-1, -1, 2));
    // The quads span x from -1 to 1 and from 4 to 6, so together they reach from -1 to 6.
    EXPECT_EQ(box.maximum, Vector3<float>(6, 1, 2));

    // Nearly invisible meshes are left out too: 0.004 here and 0.005 below both count as hidden.
    tree->FindNamedNode("b")->effectiveVisibility = 0.004f;
    box = tree->GetBoundingBox(&empty);
    EXPECT_EQ(box.maximum, Vector3<float>(1, 1, 2));
    tree->FindNamedNode("a")->effectiveVisibility = 0.005f;
    box = tree->GetBoundingBox(&empty);
    EXPECT_TRUE(empty);
    // With nothing visible the box falls back to a cube from -1 to 1, so callers must read the
    // flag to tell it from a real one.
    EXPECT_EQ(box.minimum, Vector3<float>(-1, -1, -1));
    EXPECT_EQ(box.maximum, Vector3<float>(1, 1, 1));

    PointerTo<MeshNode> bare = Node("bare");
    Add(bare, Node("child"));
    box = bare->GetBoundingBox(&empty);
    EXPECT_TRUE(empty);
    EXPECT_EQ(box.maximum, Vector3<float>(1, 1, 1));
}

TEST(MeshNodeTest, FindNodeSharesTheNodeAndRemembersAbsentNames) {
    PointerTo<MeshNode> root = Node("root");
    PointerTo<MeshNode> head = Add(Add(root, Node("Bip001")), Node("Bip001 Head"));
    PointerTo<MeshNode> found = root->FindNode("Bip001 Head");
    // Equal headers show that the search hands out a pointer sharing the existing node's reference
    // count, not one to a copy.
    EXPECT_EQ(found.GetHeader(), head.GetHeader());
    // The search includes the node it starts from.
    EXPECT_EQ(root->FindNamedNode("root"), root.Get());
    EXPECT_FALSE(root->FindNode("Bip001 Tail"));
    EXPECT_EQ(root->absentNames.count("Bip001 Tail"), 1u);
    // The missing name is noted down to the deepest node, which lets a later search stop early. A
    // node added afterwards under that name could therefore be missed.
    EXPECT_EQ(head->absentNames.count("Bip001 Tail"), 1u);
}

// Both levels are filled out of order, so sorting only the root's children would leave the leaves
// as 2, 3, 1.
TEST(MeshNodeTest, SortChildrenReordersEveryLevel) {
    PointerTo<MeshNode> root = Node("root");
    for (const char* name : {"b", "c", "a"}) {
        PointerTo<MeshNode> child = Add(root, Node(name));
        for (const char* leaf : {"2", "3", "1"}) {
            Add(child, Node(std::string(name) + leaf));
        }
    }
    root->SortChildren(
        [](const PointerTo<MeshNode>& x, const PointerTo<MeshNode>& y) { return x->name < y->name; });
    std::string order;
    for (PointerTo<MeshNode>& child : root->children) {
        order += child->name + ":";
        for (PointerTo<MeshNode>& leaf : child->children) {
            order += leaf->name + " ";
        }
    }
    EXPECT_EQ(order, "a:a1 a2 a3 b:b1 b2 b3 c:c1 c2 c3 ");
}

TEST(MeshNodeTest, NeutralGreyReadsAsOpaqueWhite) {
    PointerTo<MeshNode> node = Node("n");
    // The grey is matched on all three channels, and the result also replaces the alpha of 0.5
    // with 1.
    const float grey = 150.0f / 255.0f;
    node->color[0] = node->color[1] = node->color[2] = grey;
    node->color[3] = 0.5f;
    const float* c = node->GetColor();
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[3], 1.0f);
    node->color[2] = 0.5f;
    // This compares addresses: once one channel differs, the node's own array is returned, with
    // its alpha as stored.
    EXPECT_EQ(node->GetColor(), node->color);
}

} // namespace MeshNodeTests
} // namespace
