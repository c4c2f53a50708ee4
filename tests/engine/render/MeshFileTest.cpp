/*
 * Checks LoadMeshFile by writing mesh files and inspecting the node tree it returns. Most tests
 * build a model from Fx objects, let SaveAndLoad write and reload it, then compare the loaded
 * nodes, meshes, buffers and materials with what was put in. Damaged input comes from extra
 * records attached to Fx objects or from raw bytes given to LoadBytes. Two outcomes are kept
 * apart: a bad record is dropped while the rest of the model loads, but a bad structure, such as a
 * cycle, makes the whole load return null. Several cases build reference cycles themselves and
 * must break them again before they end.
 */
#include "engine/render/AnimationBinder.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshMap.h"
#include "engine/render/MeshMaterial.h"
#include "engine/render/MeshNode.h"
#include "engine/render/SubMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexBuffer.h"
#include "tests/engine/render/MeshModels.h"
#include "devworld/MeshFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace {
namespace MeshFileTests {

using Engine::AnimationBinder;
using Engine::LoadMeshFile;
using Engine::Matrix4;
using Engine::MeshNode;
using Engine::PointerTo;
using Engine::SubMesh;
using Engine::VertexBuffer;
namespace Fx = TestSupport::MeshFixture;
using namespace MeshModels;

// The first sub-mesh of a node's mesh, or null.
SubMesh* FirstPart(MeshNode* node) {
    // The count is tested before head is used, because an empty list has no first item to fetch.
    if (node == nullptr || !node->mesh || node->mesh->subMeshes.count == 0) {
        return nullptr;
    }
    return node->mesh->subMeshes.Item(node->mesh->subMeshes.head).Get();
}

// The pointers returned don't own the nodes, so they are valid only while the tree is kept alive.
std::vector<MeshNode*> Children(MeshNode& node) {
    std::vector<MeshNode*> out;
    for (PointerTo<MeshNode>& child : node.children) {
        out.push_back(child.Get());
    }
    return out;
}

class MeshFileTest : public testing::Test {
protected:
    PointerTo<MeshNode> SaveAndLoad(const PointerTo<Fx::Node>& root, const std::string& name = "model.vym") {
        const std::string path = m_dir.File(name);
        // The name may contain folders, as in "models/sub/Hero.vym", and these must exist before
        // the file can be written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(Fx::SaveMeshFile(path, root));
        return LoadMeshFile(path.c_str());
    }

    PointerTo<MeshNode> LoadBytes(const std::string& bytes) {
        return LoadMeshFile(m_dir.Write("crafted.vym", bytes).c_str());
    }

    TestSupport::TempDir m_dir;
};

TEST_F(MeshFileTest, MissingFilesAndDirectoriesGiveNothing) {
    EXPECT_FALSE(LoadMeshFile(m_dir.File("absent.vym").c_str()));
    // A folder bearing a mesh file's name exists on disk but still has to give null.
    std::filesystem::create_directories(m_dir.File("folder.vym"));
    EXPECT_FALSE(LoadMeshFile(m_dir.File("folder.vym").c_str()));
    EXPECT_FALSE(LoadMeshFile(nullptr));
    EXPECT_FALSE(LoadBytes(""));
}

TEST_F(MeshFileTest, NodeOnlyBodyIsALeaf) {
    PointerTo<Fx::Node> saved = Fx::Node::Named("Bip001 Head");
    // The three matrices differ so that reading them in the wrong order would show.
    saved->local = Fx::Translation(1, 2, 3);
    saved->object = Fx::Translation(0, 0, 4);
    saved->world = Fx::Translation(5, 6, 7);
    saved->visibility = 0.5f;
    saved->effectiveVisibility = 0.25f;
    saved->propagate = 0;
    PointerTo<MeshNode> node = SaveAndLoad(saved);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->name, "Bip001 Head");
    EXPECT_EQ(node->localMatrix, Fx::Translation(1, 2, 3));
    EXPECT_EQ(node->objectMatrix, Fx::Translation(0, 0, 4));
    EXPECT_EQ(node->worldMatrix, Fx::Translation(5, 6, 7));
    // The object matrix is combined with the world matrix: (0, 0, 4) and (5, 6, 7) add up to (5,
    // 6, 11).
    EXPECT_EQ(node->GetObjectMatrix(), Fx::Translation(5, 6, 11));
    EXPECT_EQ(node->visibility, 0.5f);
    EXPECT_EQ(node->effectiveVisibility, 0.25f);
    EXPECT_EQ(node->propagateVisibility, 0);
    EXPECT_EQ(node->children.count, 0u);
    EXPECT_FALSE(node->mesh);
    EXPECT_FALSE(node->binder);
    EXPECT_FALSE(node->parent);
    EXPECT_TRUE(node->secondName.empty());
    EXPECT_EQ(node->GetDuration(), 0.0f);
    // Without a mesh or children there is nothing to enclose, which is reported through the flag.
    bool empty = false;
    node->GetBoundingBox(&empty);
    EXPECT_TRUE(empty);
}

TEST_F(MeshFileTest, EveryRecordOfAModelIsRead) {
    PointerTo<Fx::Node> root = Fx::Node::Named("Scene Root");
    PointerTo<Fx::Node> bone = Fx::Node::Add(root, Fx::Node::Named("Bip001"));
    bone->local = Fx::Translation(1, 2, 3);
    // The second key, at time 1, is what gives the root a duration of 1.0 below, although the
    // binder belongs to its child.
    bone->binder = Fx::Binder::Move({{0, {0, 0, 0}}, {1, {2, 0, 0}}});

    PointerTo<Fx::Material> material = Textured("Skin.PNG", 0x51A4408B);
    material->twoSided = 1;
    material->SetColor(10, 20, 30);
    material->color[43] = 99;
    material->kept[5] = 6;
    Fx::Map& map = *material->maps[1];
    map.flags = 0x1400;
    map.parameters[0] = 0.5f;
    map.words[2] = 77;
    map.matrix = Fx::Translation(0.25f, 0, 0);
    map.byte = 5;
    // This map is given flags but no texture, so it must load as a map whose texture is null.
    material->maps[3].Create()->flags = 0x800;

    PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 1);
    vb->keptCount = 3;
    vb->bonesPerVertex = 2;
    vb->streams[1] = Fx::Stream::Of(std::vector<uint8_t>{1, 2, 3, 4}, 1);
    // Four vertices with two bones each take 4 * 2 = 8 bytes, at 2 bytes per vertex. The bone
    // indices below have the same layout.
    vb->BoneWeights() = Fx::Stream::Of(std::vector<uint8_t>(8, 128), 2);
    vb->boneIndexStreams = {Fx::Stream::Of(std::vector<uint8_t>(8, 0), 2)};
    // The group refers to the very node placed under root, so that the identity of the loaded bone
    // can be checked later.
    vb->groups = {{{bone, Fx::Translation(-1, -2, -3)}}};

    PointerTo<Fx::SubMesh> part = Part(material, vb, QuadIndices());
    part->kept[0] = 7;
    part->kept[1] = 8;
    // Six indices make two triangles; this part covers only the second one.
    part->firstTriangle = 1;
    part->triangleCount = 1;
    Fx::Node::Add(root, NodeWithParts("Body", {part}));

    PointerTo<MeshNode> loaded = SaveAndLoad(root);
    ASSERT_TRUE(loaded);
    const std::vector<MeshNode*> children = Children(*loaded);
    ASSERT_EQ(children.size(), 2u);
    MeshNode* bip = children[0];
    MeshNode* body = children[1];
    EXPECT_EQ(bip->name, "Bip001");
    EXPECT_EQ(bip->parent.Get(), loaded.Get());
    EXPECT_EQ(body->parent.Get(), loaded.Get());
    EXPECT_EQ(bip->localMatrix, Fx::Translation(1, 2, 3));

    // The animation record binds the node's fields.
    ASSERT_TRUE(bip->binder);
    const AnimationBinder& binder = *bip->binder;
    // Controllers point straight at fields of their node, so the targets are compared by address.
    // This ties a binder to a single node.
    EXPECT_EQ(binder.FindController(AnimationBinder::kControllerTranslation)->target,
              &bip->animatedTranslation);
    EXPECT_EQ(binder.FindController(AnimationBinder::kControllerRotation)->target, &bip->animatedRotation);
    EXPECT_EQ(binder.FindController(AnimationBinder::kControllerScale)->target, &bip->animatedScale);
    EXPECT_EQ(binder.FindController(AnimationBinder::kControllerVisibility)->target, &bip->visibility);
    EXPECT_EQ(binder.FindController(AnimationBinder::kControllerColor)->target, &bip->animatedColor);
    // Only translation keys were given, so the visibility controller is bound but has no keys.
    EXPECT_EQ(binder.GetKeyCount(AnimationBinder::kControllerVisibility), 0u);
    EXPECT_FLOAT_EQ(loaded->GetDuration(), 1.0f);

    SubMesh* s = FirstPart(body);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->boneGroup, 0u);
    EXPECT_EQ(s->kept[0], 7u);
    EXPECT_EQ(s->kept[1], 8u);
    EXPECT_EQ(s->firstTriangle, 1u);
    EXPECT_EQ(s->triangleCount, 1u);

    ASSERT_TRUE(s->material);
    const Engine::MeshMaterial& m = *s->material;
    EXPECT_EQ(m.twoSided, 1);
    EXPECT_EQ(m.colorBlock[0], 10);
    EXPECT_EQ(m.colorBlock[2], 30);
    EXPECT_EQ(m.colorBlock[43], 99);
    EXPECT_EQ(m.blendMode, 0x51A4408Bu);
    EXPECT_EQ(m.kept[5], 6);
    // Maps keep their slot: the two that were saved stay at 1 and 3, and the gaps remain null.
    EXPECT_FALSE(m.maps[0]);
    EXPECT_FALSE(m.maps[2]);
    ASSERT_TRUE(m.maps[1]);
    ASSERT_TRUE(m.maps[3]);
    const Engine::MeshMap& colorMap = *m.maps[1];
    EXPECT_EQ(colorMap.flags, 0x1400u);
    EXPECT_EQ(colorMap.parameters[0], 0.5f);
    EXPECT_EQ(colorMap.parameters[3], 1.0f);
    EXPECT_EQ(colorMap.words[2], 77u);
    EXPECT_EQ(colorMap.textureMatrix, Fx::Translation(0.25f, 0, 0));
    EXPECT_EQ(colorMap.byte, 5);
    // Loading records the texture's file name but leaves the GL texture unset.
    EXPECT_FALSE(colorMap.glTexture);
    ASSERT_TRUE(colorMap.texture);
    EXPECT_EQ(colorMap.texture->fileName, "skin.png");
    EXPECT_EQ(m.maps[3]->flags, 0x800u);
    EXPECT_FALSE(m.maps[3]->texture);

    ASSERT_TRUE(s->vertexBuffer);
    const VertexBuffer& v = *s->vertexBuffer;
    EXPECT_EQ(v.keptCount, 3u);
    EXPECT_EQ(v.bonesPerVertex, 2u);
    const VertexBuffer::GLStream& positions = v.streams[VertexBuffer::kPositions];
    // Four vertices of three floats: 4 * 12 = 48 bytes.
    EXPECT_EQ(positions.byteSize, 48u);
    EXPECT_EQ(positions.elementSize, 12);
    ASSERT_TRUE(positions.data);
    float first[3];
    // Copying the floats out avoids reading them through a cast pointer, which would depend on the
    // alignment of the bytes.
    std::memcpy(first, positions.data.get(), sizeof first);
    EXPECT_EQ(first[0], -1.0f);
    ASSERT_EQ(v.streams[VertexBuffer::kSecond].byteSize, 4u);
    EXPECT_EQ(v.streams[VertexBuffer::kSecond].data[3], 4);
    EXPECT_EQ(v.streams[VertexBuffer::kTexCoords].elementSize, 8);
    EXPECT_EQ(v.streams[VertexBuffer::kBoneWeights].byteSize, 8u);
    ASSERT_EQ(v.boneIndexStreams.count, 1u);
    EXPECT_EQ(v.boneIndexStreams.elements[0].elementSize, 2);
    ASSERT_EQ(v.boneGroups.count, 1u);
    ASSERT_EQ(v.boneGroups.elements[0].count, 1u);
    // One object id, one object: the bone is the tree's node.
    EXPECT_EQ(v.boneGroups.elements[0].elements[0].node.Get(), bip);
    EXPECT_EQ(v.boneGroups.elements[0].elements[0].offset, Fx::Translation(-1, -2, -3));

    ASSERT_TRUE(s->indexBuffer);
    EXPECT_EQ(s->indexBuffer->bytesPerIndex, 2u);
    ASSERT_EQ(s->indexBuffer->indexCount, 6u);
    EXPECT_EQ(s->indexBuffer->glIndexType, 0x1403u);
    EXPECT_EQ(s->indexBuffer->data[4], 2);
}

TEST_F(MeshFileTest, TexturesResolveBesideTheFileInLowerCase) {
    PointerTo<Fx::Node> root =
        NodeWithParts("Body", {Part(Textured("Tex/Skin.PNG"), Quad(0, 0, 1), QuadIndices())});
    PointerTo<MeshNode> loaded = SaveAndLoad(root, "models/sub/Hero.vym");
    ASSERT_TRUE(loaded);
    const Engine::Texture& texture = *FirstPart(loaded.Get())->material->maps[1]->texture;
    // The texture's name is put in lower case and appended to the folder of the mesh file, so
    // "Tex/Skin.PNG" becomes tex/skin.png below models/sub.
    EXPECT_EQ(texture.GetPath(), m_dir.Path() + "/models/sub/tex/skin.png");

    // A path without directory names the texture from the root.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path());
    PointerTo<MeshNode> bare = LoadMeshFile("models/sub/Hero.vym");
    std::filesystem::copy_file("models/sub/Hero.vym", "Hero.vym");
    PointerTo<MeshNode> here = LoadMeshFile("Hero.vym");
    // The working directory belongs to the whole process. It is restored ahead of the assertions,
    // since a failing ASSERT leaves the test at once.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(bare);
    EXPECT_EQ(FirstPart(bare.Get())->material->maps[1]->texture->GetPath(), "models/sub/tex/skin.png");
    ASSERT_TRUE(here);
    EXPECT_EQ(FirstPart(here.Get())->material->maps[1]->texture->GetPath(), "/tex/skin.png");
}

TEST_F(MeshFileTest, ATextureNameThatLeavesTheMeshFolderNamesNoFile) {
    // The second name goes down one folder and up two, so it ends outside although it starts
    // inside. Such names don't fail the load: the texture object exists and only its path is
    // empty.
    for (const char* name : {"../skin.png", "tex/../../skin.png", "/etc/skin.png", ""}) {
        PointerTo<Fx::Node> root =
            NodeWithParts("Body", {Part(Textured(name), Quad(0, 0, 1), QuadIndices())});
        PointerTo<MeshNode> loaded = SaveAndLoad(root, "models/sub/Hero.vym");
        ASSERT_TRUE(loaded) << name;
        EXPECT_EQ(FirstPart(loaded.Get())->material->maps[1]->texture->GetPath(), "") << name;
    }
}

TEST_F(MeshFileTest, TheLastRootWinsAndOtherTopLevelRecordsAreSkipped) {
    const std::string path = m_dir.File("two.vym");
    // The unknown top-level record has 40 bytes of content, which must not disturb the reading of
    // the roots.
    ASSERT_TRUE(Fx::SaveMeshFile(path, {Fx::Node::Named("first"), Fx::Node::Named("second")},
                                 {{0x12345678, std::string(40, '\xEE')}}));
    PointerTo<MeshNode> loaded = LoadMeshFile(path.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "second");
}

TEST_F(MeshFileTest, TextureCoordinateFrames) {
    struct Case {
        uint32_t byteSize;
        uint32_t frameSize;
        uint32_t frame;
        uint32_t frames;
        uint32_t offset;
        float duration;
    };
    // In the first three cases 96 / 32 gives 3 frames, lasting 3 / 30 of a second. A frame past
    // the end is held at the last one rather than wrapped: frame 7 becomes frame 2, at 2 * 32 =
    // 64. A frame size of 0 must give no frames and no duration instead of a division by zero.
    const Case cases[] = {
        {96, 32, 7, 3, 64, 3 / 30.0f}, {96, 32, 1, 3, 32, 3 / 30.0f}, {96, 32, 0, 3, 0, 3 / 30.0f},
        {96, 96, 5, 1, 0, 1 / 30.0f},  {96, 0, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 1);
        // At 8 bytes per coordinate pair, a frame of 32 bytes holds one pair for each of the
        // quad's four vertices.
        vb->TexCoords() = Fx::Stream::Of(std::vector<uint8_t>(c.byteSize, 0), 8);
        vb->TexCoords().frameSize = c.frameSize;
        PointerTo<MeshNode> loaded =
            SaveAndLoad(NodeWithParts("Body", {Part(Flat(1, 2, 3), vb, QuadIndices())}));
        ASSERT_TRUE(loaded);
        SubMesh* s = FirstPart(loaded.Get());
        ASSERT_NE(s, nullptr);
        const VertexBuffer::GLStream& texCoords = s->vertexBuffer->streams[VertexBuffer::kTexCoords];
        EXPECT_EQ(texCoords.GetFrameCount(), c.frames);
        EXPECT_EQ(texCoords.GetFrameOffset(c.frame), c.offset) << c.frameSize << " frame " << c.frame;
        EXPECT_FLOAT_EQ(s->GetDuration(), c.duration);
        EXPECT_FLOAT_EQ(loaded->GetDuration(), c.duration);
    }
}

TEST_F(MeshFileTest, EmptyStreamsAndIndicesHoldNoData) {
    PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 1);
    // A default stream has no content, so its header is followed directly by the next stream's
    // header.
    vb->Positions() = Fx::Stream();
    PointerTo<Fx::IndexBuffer> ib;
    ib.Create();
    PointerTo<MeshNode> loaded = SaveAndLoad(NodeWithParts("Body", {Part(Flat(1, 2, 3), vb, ib, 0)}));
    ASSERT_TRUE(loaded);
    SubMesh* s = FirstPart(loaded.Get());
    ASSERT_NE(s, nullptr);
    const VertexBuffer& v = *s->vertexBuffer;
    EXPECT_FALSE(v.streams[VertexBuffer::kPositions].data);
    EXPECT_EQ(v.streams[VertexBuffer::kPositions].byteSize, 0u);
    // The next header follows at once.
    EXPECT_EQ(v.streams[VertexBuffer::kTexCoords].byteSize, 32u);
    EXPECT_EQ(v.streams[VertexBuffer::kTexCoords].elementSize, 8);
    EXPECT_FALSE(s->indexBuffer->data);
    EXPECT_EQ(s->indexBuffer->indexCount, 0u);
    bool empty = false;
    // With no positions the box is all zeros, so only the flag tells it from a real box at the
    // origin.
    const auto box = s->GetBoundingBox(Fx::Identity(), &empty);
    EXPECT_TRUE(empty);
    EXPECT_EQ(box.minimum, Engine::Vector3<float>(0, 0, 0));
    EXPECT_EQ(box.maximum, Engine::Vector3<float>(0, 0, 0));
}

TEST_F(MeshFileTest, BoneMatricesAreOffsetTimesWorld) {
    PointerTo<Fx::Node> root = Fx::Node::Named("root");
    std::vector<Fx::VertexBuffer::Bone> group;
    for (int i = 0; i < 3; ++i) {
        PointerTo<Fx::Node> bone = Fx::Node::Add(root, Fx::Node::Named("bone" + std::to_string(i)));
        bone->local = Fx::Translation(static_cast<float>(i), 0, 0);
        // Scaling and translation don't commute, so multiplying in the wrong order would give a
        // different matrix. With translations alone either order would pass.
        group.push_back({bone, Matrix4<float>::GetScalingMatrix(2, 2, 2)});
    }
    PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 1);
    vb->bonesPerVertex = 1;
    vb->groups = {group, {{PointerTo<Fx::Node>(), Fx::Translation(0, 9, 0)}}};
    Fx::Node::Add(root, NodeWithParts("Body", {Part(Flat(1, 2, 3), vb, QuadIndices())}));
    PointerTo<MeshNode> loaded = SaveAndLoad(root);
    ASSERT_TRUE(loaded);
    // Each bone's world matrix now joins its own translation with the parent's: bone 2 ends at (2,
    // 0, 10).
    loaded->UpdateWorldMatrix(Fx::Translation(0, 0, 10));
    VertexBuffer& v = *FirstPart(loaded->FindNamedNode("Body"))->vertexBuffer;

    Engine::ArrayOf<Matrix4<float>> out;
    // The output starts with five entries, more than the three bones of group 0. The spare ones
    // must be neither removed nor overwritten.
    for (int i = 0; i < 5; ++i) {
        out.PushBack(Fx::Translation(100, 100, static_cast<float>(i)));
    }
    v.ComputeBoneMatrices(0, out);
    ASSERT_EQ(out.count, 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out.elements[i],
                  Matrix4<float>::GetScalingMatrix(2, 2, 2) * Fx::Translation(static_cast<float>(i), 0, 10));
    }
    EXPECT_EQ(out.elements[4], Fx::Translation(100, 100, 4));

    // A bone without node gives its offset.
    Engine::ArrayOf<Matrix4<float>> lone;
    // The empty output grows to the single entry that group 1 needs.
    v.ComputeBoneMatrices(1, lone);
    ASSERT_EQ(lone.count, 1u);
    EXPECT_EQ(lone.elements[0], Fx::Translation(0, 9, 0));

    // Missing groups are added empty and give nothing; absurd group numbers add nothing.
    v.ComputeBoneMatrices(4, out);
    // Two groups were loaded; asking for number 4 extends the array to indices 0 to 4, so five
    // groups.
    EXPECT_EQ(v.boneGroups.count, 5u);
    EXPECT_EQ(out.count, 5u);
    // An array reaching this index would need 0xFFFFFFFF + 1 groups, which wraps to 0 in 32 bits.
    // The count must stay at 5.
    v.ComputeBoneMatrices(0xFFFFFFFF, out);
    EXPECT_EQ(v.boneGroups.count, 5u);
}

// Records whose counts or sizes claim more than the file holds change nothing, and allocate nothing of
// the claimed size (a multi-gigabyte new[] would abort the test).
TEST_F(MeshFileTest, OversizedRecordsChangeNothing) {
    const std::string huge = Fx::Bytes().U32(0xFFFFFFF0);
    struct Case {
        const char* what;
        // craft changes the Fx objects before saving; check then confirms that the loaded model
        // still has its earlier or default values.
        std::function<void(Fx::Node& node, Fx::VertexBuffer& vb, Fx::IndexBuffer& ib)> craft;
        std::function<void(MeshNode& node)> check;
    };
    const Case cases[] = {
        {"children count",
         [](Fx::Node& n, auto&, auto&) {
             // Four bytes times this count is 2^32, which wraps to 0 in 32 bits, so a size check
             // done in that width would pass.
             n.extra = {{0x50F5400D, Fx::Bytes().U32(0x40000000)}};
         },
         [](MeshNode& n) { EXPECT_EQ(n.children.count, 0u); }},
        {"node name length",
         [](Fx::Node& n, auto&, auto&) {
             // The 201 bytes are the fixed part of a node record: three matrices of 64 bytes, two
             // floats and one byte. The name length that follows claims about 2 GB, but three
             // bytes are there.
             n.extra = {{0x50F5400C, Fx::Bytes().Raw(std::string(201, '\0')).U32(0x7FFFFFFF).Raw("abc")}};
         },
         [](MeshNode& n) { EXPECT_EQ(n.name, "Body"); }},
        {"stream byte size",
         [&](auto&, Fx::VertexBuffer& vb, auto&) {
             // The 12-byte stream header claims nearly 4 GB while 64 bytes follow it. The
             // positions read earlier must survive.
             vb.extra = {
                 {0x51A8008F, Fx::Bytes().Raw(huge).U32(0).U16(12).U16(0).Raw(std::string(64, '\1'))}};
         },
         [](MeshNode& n) {
             EXPECT_EQ(FirstPart(&n)->vertexBuffer->streams[VertexBuffer::kPositions].byteSize, 48u);
         }},
        {"a fourth stream missing",
         [](auto&, Fx::VertexBuffer& vb, auto&) {
             // Nine 32-bit zeros are 36 bytes, just three empty 12-byte headers. Since the fourth
             // is missing, none of the three may be applied, or the positions would drop from 48
             // bytes to 0.
             vb.extra = {
                 {0x51A8008F, Fx::Bytes().U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0)}};
         },
         [](MeshNode& n) {
             EXPECT_EQ(FirstPart(&n)->vertexBuffer->streams[VertexBuffer::kPositions].byteSize, 48u);
         }},
        {"bone-index stream count",
         [](auto&, Fx::VertexBuffer& vb, auto&) {
             // One sound stream is saved as well, to show that the bad count doesn't clear what
             // was already read.
             vb.boneIndexStreams = {Fx::Stream::Of(std::vector<uint8_t>(4, 0), 1)};
             vb.extra = {{0x51A80090, Fx::Bytes().U32(0x10000000)}};
         },
         [](MeshNode& n) { EXPECT_EQ(FirstPart(&n)->vertexBuffer->boneIndexStreams.count, 1u); }},
        {"bone group count",
         [](auto&, Fx::VertexBuffer& vb, auto&) {
             vb.extra = {{0x50F65019, Fx::Bytes().U32(0x40000000)}};
         },
         [](MeshNode& n) { EXPECT_EQ(FirstPart(&n)->vertexBuffer->boneGroups.count, 0u); }},
        {"bone count",
         [](auto&, Fx::VertexBuffer& vb, auto&) {
             // Here the group count is plausible and the bone count inside it is not. The group
             // must not be left behind half read.
             vb.extra = {{0x50F65019, Fx::Bytes().U32(1).U32(0x10000000)}};
         },
         [](MeshNode& n) { EXPECT_EQ(FirstPart(&n)->vertexBuffer->boneGroups.count, 0u); }},
        {"index count",
         [](auto&, auto&, Fx::IndexBuffer& ib) {
             // At two bytes per index this count needs 2^32 bytes, which is 0 in 32 bits. The 12
             // bytes supplied would only be enough for six indices.
             ib.count = 0x80000000LL;
             ib.rawData = std::string(12, '\0');
         },
         [](MeshNode& n) {
             EXPECT_EQ(FirstPart(&n)->indexBuffer->indexCount, 0u);
             EXPECT_FALSE(FirstPart(&n)->indexBuffer->data);
         }},
    };
    for (const Case& c : cases) {
        PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 1);
        PointerTo<Fx::IndexBuffer> ib = QuadIndices();
        PointerTo<Fx::Node> node = NodeWithParts("Body", {Part(Flat(1, 2, 3), vb, ib)});
        // The objects are already linked into node, so changes made through these references are
        // saved with it.
        c.craft(*node, *vb, *ib);
        PointerTo<MeshNode> loaded = SaveAndLoad(node);
        ASSERT_TRUE(loaded) << c.what;
        SCOPED_TRACE(c.what);
        c.check(*loaded);
    }
}

// A file that would make a node its own ancestor, place it twice, nest without bound or let two nodes
// share a binder does not load at all (and leaks nothing: the sanitizer checks).
TEST_F(MeshFileTest, StructureFaultsFailTheLoad) {
    struct Case {
        const char* what;
        std::function<PointerTo<Fx::Node>()> build;
    };
    const Case cases[] = {
        {"a node under itself",
         [] {
             PointerTo<Fx::Node> root = Fx::Node::Named("root");
             PointerTo<Fx::Node> a = Fx::Node::Add(root, Fx::Node::Named("a"));
             // root holds a and a holds root, so following children would never end.
             a->children.push_back(root);
             return root;
         }},
        {"a node under two parents",
         [] {
             PointerTo<Fx::Node> root = Fx::Node::Named("root");
             PointerTo<Fx::Node> shared = Fx::Node::Named("shared");
             // The same node object is added below both a and b, so it would need two parents.
             Fx::Node::Add(root, Fx::Node::Named("a"))->children.push_back(shared);
             Fx::Node::Add(root, Fx::Node::Named("b"))->children.push_back(shared);
             return root;
         }},
        {"a bone holding its own mesh's ancestor",
         [] {
             PointerTo<Fx::Node> root = Fx::Node::Named("root");
             PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 1);
             vb->bonesPerVertex = 1;
             // The cycle runs through the mesh: root holds Body, Body's vertex buffer holds the
             // bone, and the bone is root.
             vb->groups = {{{root, Fx::Identity()}}};
             Fx::Node::Add(root, NodeWithParts("Body", {Part(Flat(1, 2, 3), vb, QuadIndices())}));
             return root;
         }},
        {"two nodes sharing a binder",
         [] {
             PointerTo<Fx::Node> root = Fx::Node::Named("root");
             root->binder = Fx::Binder::Move({{0, {0, 0, 0}}});
             // A binder's controllers target the fields of one node, so it can't serve two.
             Fx::Node::Add(root, Fx::Node::Named("a"))->binder = root->binder;
             return root;
         }},
        {"nesting too deep",
         [] {
             PointerTo<Fx::Node> root = Fx::Node::Named("n0");
             PointerTo<Fx::Node> at = root;
             // Counting n0, the chain has kMaxDepth + 1 nodes, one more than is accepted.
             for (int i = 1; i <= MeshNode::kMaxDepth; ++i) {
                 at = Fx::Node::Add(at, Fx::Node::Named("n" + std::to_string(i)));
             }
             return root;
         }},
    };
    for (const Case& c : cases) {
        PointerTo<Fx::Node> root = c.build();
        EXPECT_FALSE(SaveAndLoad(root)) << c.what;
        // Undo the builder's own cycles.
        std::vector<PointerTo<Fx::Node>> pending = {root};
        // The list grows while it is walked, so it is indexed: inserting would invalidate an
        // iterator.
        for (size_t i = 0; i < pending.size() && i < 1000; ++i) {
            std::vector<PointerTo<Fx::Node>> children;
            // Taking the children out breaks the links and also ends the walk on a cycle, as a
            // node met a second time has none left to add.
            children.swap(pending[i]->children);
            pending.insert(pending.end(), children.begin(), children.end());
            // Dropping the mesh breaks the cycle that runs through a bone.
            pending[i]->mesh.Release();
        }
    }
    // The deepest tree that loads.
    PointerTo<Fx::Node> root = Fx::Node::Named("n0");
    PointerTo<Fx::Node> at = root;
    // Stopping one short gives exactly kMaxDepth nodes, n0 to n(kMaxDepth - 1), so this and the
    // case above mark both sides of the limit.
    for (int i = 1; i < MeshNode::kMaxDepth; ++i) {
        at = Fx::Node::Add(at, Fx::Node::Named("n" + std::to_string(i)));
    }
    PointerTo<MeshNode> deep = SaveAndLoad(root);
    ASSERT_TRUE(deep);
    EXPECT_TRUE(deep->FindNode("n" + std::to_string(MeshNode::kMaxDepth - 1)));
}

// A mesh record read twice leaves its first mesh to no one; the bone cycle inside that mesh must not
// keep it alive (the sanitizer's leak check would report it).
TEST_F(MeshFileTest, CyclesLeftOutsideTheTreeAreUndone) {
    PointerTo<Fx::Node> root = Fx::Node::Named("root");
    PointerTo<Fx::Node> outside = Fx::Node::Named("outside");
    PointerTo<Fx::VertexBuffer> vb = Quad(0, 0, 1);
    vb->bonesPerVertex = 1;
    // outside holds the mesh, and the mesh's vertex buffer holds outside. Once root's mesh is
    // replaced by null, these two keep only each other alive.
    vb->groups = {{{outside, Fx::Identity()}}};
    PointerTo<Fx::Mesh> mesh;
    mesh.Create()->subMeshes = {Part(Flat(1, 2, 3), vb, QuadIndices())};
    outside->mesh = mesh;
    root->mesh = mesh;
    // A second mesh record with a null field.
    root->extra = {{0x50F5400E, Fx::Bytes().U32(1).U32(0x50F6901B).U32(8)}};
    PointerTo<MeshNode> loaded = SaveAndLoad(root);
    // The Fx objects form the same cycle, which must be broken here or they would leak too. It
    // comes before the assertion, which may leave the test early.
    outside->mesh.Release();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->mesh);
}

TEST_F(MeshFileTest, UnknownRecordsAreSkippedBySize) {
    PointerTo<Fx::Node> root = Fx::Node::Named("root");
    // The odd size of 33 shows that the skip goes by the exact byte count. The second record has 3
    // bytes, far below the 201 of a node record's fixed part.
    root->extra = {{0x0BADF00D, std::string(33, '\x7F')}, {0x50F5400C, std::string(3, '\0')}};
    Fx::Node::Add(root, Fx::Node::Named("child"));
    PointerTo<MeshNode> loaded = SaveAndLoad(root);
    ASSERT_TRUE(loaded);
    // The short node record after the good one changed nothing.
    EXPECT_EQ(loaded->name, "root");
    EXPECT_EQ(loaded->children.count, 1u);
}

TEST_F(MeshFileTest, CraftedBodiesLoadAsFarAsTheyAreSound) {
    // A node record cut inside its matrices: the node keeps its constructed values.
    PointerTo<MeshNode> node = LoadBytes(Fx::RootWithBody({{0x50F5400C, std::string(100, '\x40')}}));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->localMatrix, Fx::Identity());
    EXPECT_EQ(node->visibility, 1.0f);
    // A name whose last byte is not zero: that byte still ends it.
    Fx::Bytes record;
    record.Matrix(Fx::Identity()).Matrix(Fx::Identity()).Matrix(Fx::Identity()).F32(1).F32(1).U8(1);
    // The stored length includes the terminator, so a length of 3 gives two characters whatever
    // the third byte is.
    record.U32(3).Raw("abc").U32(0);
    node = LoadBytes(Fx::RootWithBody({{0x50F5400C, record}}));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->name, "ab");
    // A record size pointing past the file ends the body.
    std::string bytes = Fx::RootWithBody({{0x50F5400D, Fx::Bytes().U32(0)}});
    // The last four bytes are the record's content and the size field lies just before them. With
    // 0x7F in its first byte it claims at least 127 bytes where four remain; the node itself must
    // still load.
    bytes[bytes.size() - 8] = '\x7F';
    EXPECT_TRUE(LoadBytes(bytes));
}

} // namespace MeshFileTests
} // namespace
