/*
 * Checks how loaded texture maps fetch, share and lose their GL textures, how map flags turn into
 * wrap modes, and when vertex and index buffers delete their GL handles. The map tests build a
 * quad model, save it to a temporary directory that also holds a small PNG, load it back and work
 * on the engine objects that come out. Textures come from the fixture's pool, and clearing that
 * pool also empties the pointers held by the maps. The buffer test needs no model: it makes its
 * own handles and watches them with glIsBuffer.
 */
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshMap.h"
#include "engine/render/MeshMaterial.h"
#include "engine/render/MeshNode.h"
#include "engine/render/SubMesh.h"
#include "engine/render/VertexBuffer.h"
#include "tests/engine/render/MeshModels.h"
#include "tests/support/GLTest.h"
#include "devworld/PNGWriter.h"
#include "devworld/TempDir.h"

#include <GLES2/gl2.h>

namespace {
namespace MeshMapTests {

using Engine::GLTexturePool;
using Engine::LoadMeshFile;
using Engine::MeshMap;
using Engine::MeshNode;
using Engine::PointerTo;
using Engine::SubMesh;
namespace Fx = TestSupport::MeshFixture;
using namespace MeshModels;

// Colour type 6 is RGBA, so each of the 2 x 2 = 4 pixels adds four samples, with alpha fixed at
// 255.
std::string SolidPNG(uint8_t r, uint8_t g, uint8_t b) {
    TestSupport::PNGWriter w;
    w.width = w.height = 2;
    w.colorType = 6;
    for (int i = 0; i < 4; ++i) {
        w.samples.insert(w.samples.end(), {r, g, b, 255});
    }
    return w.Encode();
}

// The node must have a mesh. The raw pointers are borrowed, so the caller has to keep the tree
// alive while using them.
std::vector<SubMesh*> Parts(MeshNode& node) {
    std::vector<SubMesh*> out;
    for (PointerTo<SubMesh>& s : node.mesh->subMeshes) {
        out.push_back(s.Get());
    }
    return out;
}

class MeshMapTest : public TestSupport::GLTest {
protected:
    void SetUp() override {
        TestSupport::GLTest::SetUp();
        m_pool.Create();
        m_dir.Write("skin.png", SolidPNG(200, 100, 50));
    }

    // The path is the same on each call, so a later model overwrites the earlier file.
    PointerTo<MeshNode> Load(const PointerTo<Fx::Node>& root) {
        const std::string path = m_dir.File("model.vym");
        EXPECT_TRUE(Fx::SaveMeshFile(path, root));
        return LoadMeshFile(path.c_str());
    }

    TestSupport::TempDir m_dir;
    PointerTo<GLTexturePool> m_pool;
};

TEST_F(MeshMapTest, MaterialsSharingAMapFetchOneTexture) {
    // The file on disk is "skin.png", so on a case-sensitive file system the fetch works only if
    // the lookup copes with the different case.
    PointerTo<Fx::Material> first = Textured("Skin.png");
    PointerTo<Fx::Material> second = Flat(0, 0, 0);
    // Both materials refer to one map object before saving; the checks below need that sharing to
    // survive the round trip through the file.
    second->maps[1] = first->maps[1];
    PointerTo<MeshNode> node = Load(NodeWithParts(
        "Body", {Part(first, Quad(0, 0, 1), QuadIndices()), Part(second, Quad(1, 0, 1), QuadIndices())}));
    ASSERT_TRUE(node);
    const std::vector<SubMesh*> parts = Parts(*node);
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_NE(parts[0]->material.Get(), parts[1]->material.Get());
    MeshMap* map = parts[0]->material->maps[1].Get();
    ASSERT_EQ(map, parts[1]->material->maps[1].Get());

    // Fetched on first use only.
    EXPECT_FALSE(map->glTexture);
    PointerTo<Engine::GLTexture>& texture = map->GetGLTexture(m_pool, 0);
    ASSERT_TRUE(texture);
    EXPECT_NE(texture->GetHandle(), 0u);
    // The result is a reference to the map's own member, not a copy of the pointer.
    EXPECT_EQ(&texture, &map->glTexture);
    EXPECT_EQ(map->GetGLTexture(m_pool, 0).Get(), texture.Get());
}

TEST_F(MeshMapTest, ADestroyedTextureIsFetchedAgain) {
    PointerTo<MeshNode> node =
        Load(NodeWithParts("Body", {Part(Textured("skin.png"), Quad(0, 0, 1), QuadIndices())}));
    ASSERT_TRUE(node);
    MeshMap& map = *Parts(*node)[0]->material->maps[1];
    const Engine::GLTexture* before = map.GetGLTexture(m_pool, 0).Get();
    ASSERT_NE(before, nullptr);
    // Clearing the pool destroys the texture although the map still refers to it, so the map's
    // pointer reads as empty.
    m_pool->Clear();
    EXPECT_FALSE(map.glTexture);
    EXPECT_TRUE(map.GetGLTexture(m_pool, 0));

    // Without a pool, or without a texture file, nothing is fetched.
    MeshMap bare;
    EXPECT_FALSE(bare.GetGLTexture(m_pool, 0));
    // The fetch above filled the map again. Without this second clear the map would still hold a
    // texture and the missing pool would not be tested.
    m_pool->Clear();
    EXPECT_FALSE(map.GetGLTexture(PointerTo<GLTexturePool>(), 0));
}

TEST_F(MeshMapTest, WrapModesFollowTheFlags) {
    struct Case {
        uint32_t flags;
        GLint s;
        GLint t;
    };
    // The rows differ only in two bits: 0x400 turns on repeat for S and 0x800 for T. 0x1400 is
    // 0x1000 + 0x400, so S repeats and T clamps.
    for (const Case& c :
         {Case{0x1400, GL_REPEAT, GL_CLAMP_TO_EDGE}, Case{0x1800, GL_CLAMP_TO_EDGE, GL_REPEAT},
          Case{0x1C00, GL_REPEAT, GL_REPEAT}, Case{0x1000, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}}) {
        PointerTo<Fx::Material> material = Textured("skin.png");
        material->maps[1]->flags = c.flags;
        PointerTo<MeshNode> node =
            Load(NodeWithParts("Body", {Part(material, Quad(0, 0, 1), QuadIndices())}));
        MeshMap& map = *Parts(*node)[0]->material->maps[1];
        glBindTexture(GL_TEXTURE_2D, map.GetGLTexture(m_pool, 0)->GetHandle());
        // No row expects mirrored repeat, so a wrap mode that ApplyWrapMode failed to set would
        // show up. Both calls act on the texture bound just above.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
        map.ApplyWrapMode();
        GLint s = 0;
        GLint t = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
        EXPECT_EQ(s, c.s) << std::hex << c.flags;
        EXPECT_EQ(t, c.t) << std::hex << c.flags;
        m_pool->Clear();
    }
}

TEST_F(MeshMapTest, BuffersDeleteOnlyTheHandlesTheyStillHold) {
    GLuint handles[4];
    glGenBuffers(4, handles);
    for (GLuint h : handles) {
        // A generated name counts as a buffer for glIsBuffer only once it has been bound. Without
        // this the checks for deletion would pass for handles that never became buffers.
        glBindBuffer(GL_ARRAY_BUFFER, h);
        glBufferData(GL_ARRAY_BUFFER, 4, nullptr, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    {
        PointerTo<Engine::VertexBuffer> vertices;
        vertices.Create()->streams[0].glBuffer = handles[0];
        vertices->boneIndexStreams[1].glBuffer = handles[1];
        PointerTo<Engine::IndexBuffer> indices;
        indices.Create()->glBuffer = handles[2];
    }
    EXPECT_FALSE(glIsBuffer(handles[0]));
    EXPECT_FALSE(glIsBuffer(handles[1]));
    EXPECT_FALSE(glIsBuffer(handles[2]));
    {
        PointerTo<Engine::VertexBuffer> vertices;
        vertices.Create()->streams[2].glBuffer = handles[3];
        PointerTo<Engine::IndexBuffer> indices;
        indices.Create()->glBuffer = handles[3];
        // Invalidate sets the stored handles to 0 without deleting them, so the buffer outlives
        // both owners and the test deletes it itself.
        vertices->Invalidate();
        indices->Invalidate();
        EXPECT_EQ(vertices->streams[2].glBuffer, 0u);
        EXPECT_EQ(indices->glBuffer, 0u);
    }
    EXPECT_TRUE(glIsBuffer(handles[3]));
    glDeleteBuffers(1, &handles[3]);
}

} // namespace MeshMapTests
} // namespace
