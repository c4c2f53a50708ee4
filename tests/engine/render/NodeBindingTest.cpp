// Node bindings over trees whose nodes come in another order than the model's, and the animated mesh's
// bindings following a new animation or model.
#include "engine/render/AnimationMesh.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/render/NodeBinding.h"
#include "devworld/MeshFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::AnimationMesh;
using Engine::Matrix4;
using Engine::MeshNode;
using Engine::NodeBinding;
using Engine::PointerTo;
namespace Fx = TestSupport::MeshFixture;

// One node of a tree to build: name, parent's index in the list (-1: root), a seed for its local matrix
// and its visibility.
struct BindingShape {
    std::string name;
    int parent;
    float seed;
    float visibility = 1;
};

Matrix4<float> BindingLocal(float seed) {
    Matrix4<float> m;
    m.MakeRotationMatrix(seed, 0.3f, 0.5f, 1);
    m.Scale(1 + seed * 0.1f, 1, 1 - seed * 0.05f);
    m.m[12] = seed;
    m.m[13] = 2 * seed - 1;
    m.m[14] = 0.5f - seed;
    return m;
}

PointerTo<MeshNode> BuildBindingTree(const std::vector<BindingShape>& shapes) {
    std::vector<PointerTo<MeshNode>> nodes;
    for (const BindingShape& s : shapes) {
        PointerTo<MeshNode> node;
        node.Create()->name = s.name;
        node->localMatrix = BindingLocal(s.seed);
        node->visibility = s.visibility;
        if (s.parent >= 0) {
            nodes[static_cast<size_t>(s.parent)]->children.InsertTail(node);
            node->parent = nodes[static_cast<size_t>(s.parent)];
        }
        nodes.push_back(node);
    }
    return nodes[0];
}

// A model with two hands of one name under different arms and a prop no animation has.
std::vector<BindingShape> BindingModel() {
    return {{"root", -1, 0.1f}, {"hip", 0, 0.2f},  {"spine", 1, 0.3f}, {"armL", 2, 0.4f}, {"hand", 3, 0.5f},
            {"armR", 2, 0.6f},  {"hand", 5, 0.7f}, {"legL", 1, 0.8f},  {"legR", 1, 0.9f}, {"prop", 0, 1.0f}};
}

// The animation names the same nodes written last to first, lacks the right leg, has a node of its own
// and keeps a "hand" at its top level that must not be taken for either arm's.
std::vector<BindingShape> BindingAnimation(float shift) {
    return {{"root", -1, 1.1f + shift, 0.9f}, {"hand", 0, 1.2f + shift, 0.1f},
            {"extra", 0, 1.3f + shift},       {"hip", 0, 1.4f + shift, 0.8f},
            {"legL", 3, 1.5f + shift, 0.7f},  {"spine", 3, 1.6f + shift, 0.6f},
            {"armR", 5, 1.7f + shift, 0.5f},  {"hand", 6, 1.8f + shift, 0.4f},
            {"armL", 5, 1.9f + shift, 0.3f},  {"hand", 8, 2.0f + shift, 0.2f}};
}

std::vector<const MeshNode*> NodesInOrder(const MeshNode& node) {
    std::vector<const MeshNode*> out{&node};
    for (const PointerTo<MeshNode>& child : node.children) {
        if (child) {
            std::vector<const MeshNode*> below = NodesInOrder(*child);
            out.insert(out.end(), below.begin(), below.end());
        }
    }
    return out;
}

TEST(NodeBindingTest, EachNodeTakesTheMatchBelowItsParentsMatch) {
    PointerTo<MeshNode> sourceA = BuildBindingTree(BindingAnimation(0));
    MeshNode* a = sourceA.Get();
    // Each hand took its own arm's hand, and the prop found nothing.
    NodeBinding binding;
    PointerTo<MeshNode> model = BuildBindingTree(BindingModel());
    binding.Bind(model.Get(), a);
    const std::vector<NodeBinding::Entry>& entries = binding.GetEntries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[4].match->parent.Get()->name, "armL");
    EXPECT_EQ(entries[6].match->parent.Get()->name, "armR");
    EXPECT_EQ(entries[8].match, nullptr);
    EXPECT_EQ(entries[9].match, nullptr);
}

TEST(NodeBindingTest, ABindingIsOfItsTwoTreesWhileBothLive) {
    PointerTo<MeshNode> model = BuildBindingTree(BindingModel());
    PointerTo<MeshNode> source = BuildBindingTree(BindingAnimation(0));
    NodeBinding binding;
    binding.Bind(model.Get(), source.Get());
    EXPECT_TRUE(binding.IsBindingOf(model.Get(), source.Get()));
    EXPECT_FALSE(binding.IsBindingOf(model.Get(), nullptr));
    binding.Bind(model.Get(), nullptr);
    EXPECT_TRUE(binding.IsBindingOf(model.Get(), nullptr));
    EXPECT_FALSE(binding.IsBindingOf(model.Get(), source.Get()));
    binding.Bind(model.Get(), source.Get());
    MeshNode* gone = source.Get();
    source.Destroy();
    EXPECT_FALSE(binding.IsBindingOf(model.Get(), gone));
}

// Files through a mesh pool: the bindings of an animated mesh follow its animation and its model.
class AnimationMeshBindingTest : public testing::Test {
protected:
    void SetUp() override { m_pool.Create(); }

    // A tree file of the shapes; the animation trees get keys so that sampling moves them.
    std::string Write(const std::string& name, const std::vector<BindingShape>& shapes, bool keys) {
        std::vector<PointerTo<Fx::Node>> nodes;
        for (const BindingShape& s : shapes) {
            PointerTo<Fx::Node> node = Fx::Node::Named(s.name);
            node->local = BindingLocal(s.seed);
            if (keys) {
                node->binder = Fx::Binder::Move({{0, {s.seed, 0, 0}}, {1, {0, s.seed, 1}}});
            }
            if (s.parent >= 0) {
                Fx::Node::Add(nodes[static_cast<size_t>(s.parent)], node);
            }
            nodes.push_back(node);
        }
        const std::string path = m_dir.File(name);
        EXPECT_TRUE(Fx::SaveMeshFile(path, nodes[0]));
        return path;
    }

    // The model's world matrices after the mesh's own ApplyAnimation, then after posing the same model by
    // name from `source`, must be equal.
    void ExpectPoseByName(AnimationMesh& mesh, MeshNode* source, const std::string& what) {
        mesh.ApplyAnimation(Fx::Translation(1, 2, 3));
        std::vector<Matrix4<float>> bound;
        for (const MeshNode* node : NodesInOrder(*mesh.GetMeshNode())) {
            bound.push_back(node->worldMatrix);
        }
        mesh.GetMeshNode()->ApplyPose(Fx::Translation(1, 2, 3), source);
        const std::vector<const MeshNode*> nodes = NodesInOrder(*mesh.GetMeshNode());
        ASSERT_EQ(nodes.size(), bound.size()) << what;
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(bound[i], nodes[i]->worldMatrix) << what << ": " << nodes[i]->name;
        }
    }

    TestSupport::TempDir m_dir;
    PointerTo<Engine::MeshPool> m_pool;
};

TEST_F(AnimationMeshBindingTest, BindingsAreMadeAgainForANewAnimationOrModel) {
    const std::string model = Write("m.vym", BindingModel(), false);
    // The same nodes with every level's children the other way round.
    const std::string other = Write("other.vym",
                                    {{"root", -1, 0.1f},
                                     {"prop", 0, 1.0f},
                                     {"hip", 0, 0.2f},
                                     {"legR", 2, 0.9f},
                                     {"legL", 2, 0.8f},
                                     {"spine", 2, 0.3f},
                                     {"armR", 5, 0.6f},
                                     {"hand", 6, 0.7f},
                                     {"armL", 5, 0.4f},
                                     {"hand", 8, 0.5f}},
                                    false);
    PointerTo<MeshNode> walk = m_pool->GetMesh(Write("walk.vya", BindingAnimation(0), true));
    PointerTo<MeshNode> run = m_pool->GetMesh(Write("run.vya", BindingAnimation(0.5f), true));
    ASSERT_TRUE(walk && run);

    PointerTo<AnimationMesh> mesh;
    mesh.Create();
    mesh->SetMesh(model.c_str(), m_pool);
    mesh->EnsureLoaded();
    mesh->PlayAnimation("walk", walk, AnimationMesh::Loop);
    mesh->UpdateAnimation(0.25);
    ExpectPoseByName(*mesh, walk.Get(), "walk");
    mesh->UpdateAnimation(0.25);
    ExpectPoseByName(*mesh, walk.Get(), "walk later");

    mesh->PlayAnimation("run", run, AnimationMesh::Loop | AnimationMesh::HardSwitch);
    mesh->UpdateAnimation(0.25);
    ExpectPoseByName(*mesh, run.Get(), "run");

    mesh->SetMesh(other.c_str(), m_pool);
    mesh->EnsureLoaded();
    ASSERT_EQ(mesh->GetItems().count, 1u);
    mesh->UpdateAnimation(0.25);
    ExpectPoseByName(*mesh, run.Get(), "run on the other model");

    // Without items the model copies the world matrices of the mesh's own animation file, and follows
    // that file when it changes.
    for (const char* file : {"walk.vya", "run.vya"}) {
        PointerTo<AnimationMesh> still;
        still.Create();
        still->SetMesh(other.c_str(), m_pool);
        still->SetAnimationFile(m_dir.File(file).c_str());
        still->EnsureLoaded();
        ASSERT_TRUE(still->GetAnimationTree()) << file;
        still->ApplyAnimation(Fx::Translation(1, 2, 3));
        std::vector<Matrix4<float>> bound;
        for (const MeshNode* node : NodesInOrder(*still->GetMeshNode())) {
            bound.push_back(node->worldMatrix);
        }
        still->GetMeshNode()->CopyWorldMatrices(Fx::Translation(1, 2, 3), still->GetAnimationTree().Get());
        const std::vector<const MeshNode*> nodes = NodesInOrder(*still->GetMeshNode());
        ASSERT_EQ(nodes.size(), bound.size()) << file;
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(bound[i], nodes[i]->worldMatrix) << file << ": " << nodes[i]->name;
        }
    }
}

} // namespace
