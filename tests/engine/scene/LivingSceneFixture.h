#pragma once

// The resource manager over a temporary data folder with the model name table, a current GL context, a
// mesh render context that draws in clip space, and the game manager's task queue emptied around each
// test. Builders write models, animations and effect files below the resource folder.

#include "Game/manager/GameManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/render/MeshRenderContext.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/MeshModels.h"
#include "tests/engine/resources/ResourceManagerFixture.h"
#include "devworld/MeshFixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace LivingScene {

namespace Fx = TestSupport::MeshFixture;
using Engine::Matrix4;
using Engine::PointerTo;
using Engine::Vector3;
using namespace MeshModels;

// A quad standing in the plane that the effect placement turns to face the camera (x and z of the file).
inline PointerTo<Fx::Node> EffectQuadNode(const std::string& name, float half, uint8_t r, uint8_t g,
                                          uint8_t b) {
    PointerTo<Fx::VertexBuffer> vb;
    vb.Create()->Positions() = Fx::Stream::Of(
        std::vector<float>{-half, 0, -half, half, 0, -half, half, 0, half, -half, 0, half}, 12);
    vb->TexCoords() = Fx::Stream::Of(std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}, 8);
    return NodeWithParts(name, {Part(Flat(r, g, b), vb, QuadIndices())});
}

inline Vector3<float> TranslationOf(const Matrix4<float>& m) {
    return {m.m[12], m.m[13], m.m[14]};
}

inline ::testing::AssertionResult NearMatrix(const Matrix4<float>& a, const Matrix4<float>& b,
                                             float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        if (!(std::fabs(a.m[i] - b.m[i]) <= tolerance)) {
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult NearVector(const Vector3<float>& a, const Vector3<float>& b,
                                             float tolerance = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult NearPixel(const TestSupport::Rgba& actual, int r, int g, int b,
                                            int tolerance = 3) {
    if (std::abs(actual[0] - r) <= tolerance && std::abs(actual[1] - g) <= tolerance &&
        std::abs(actual[2] - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual[0]) << ", " << int(actual[1]) << ", " << int(actual[2]) << ") is not ("
           << r << ", " << g << ", " << b << ")";
}

class Fixture : public TestSupport::ResourceManagerFixture {
protected:
    void SetUp() override {
        TestSupport::ResourceManagerFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Manager();
        Queue()->Clear();
        m_ctx.programPool = PointerTo<Engine::GLProgramPool>(Manager().GetProgramPool());
        m_ctx.texturePool = PointerTo<Engine::GLTexturePool>(Manager().GetTexturePool());
        const uint8_t white[4] = {255, 255, 255, 255};
        m_ctx.defaultTexture.Create()->Create(white, 4, 1, 1, 1.0f);
        glViewport(0, 0, kWidth, kHeight);
        Clear();
    }

    void TearDown() override {
        m_ctx.defaultTexture.Release();
        m_ctx.programPool.Release();
        m_ctx.texturePool.Release();
        TestSupport::ResourceManagerFixture::TearDown();
    }

    static PointerTo<Engine::TaskQueue> Queue() { return Game::GameManager::GetInstance().GetTaskQueue(); }
    static uint32_t QueuedTasks() { return Queue()->GetTasks().count; }

    PointerTo<Engine::MeshPool> Pool() { return PointerTo<Engine::MeshPool>(Manager().GetMeshPool()); }

    // A model, animation or effect file below the resource folder.
    void WriteModel(const std::string& name, const PointerTo<Fx::Node>& root) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(name)));
        ASSERT_TRUE(Fx::SaveMeshFile(Res(name), root));
    }

    // An effect file: a quad moved along x from 0 to `distance` over `length` seconds; it stands in the
    // plane that faces the camera on a node, or in the free placement (xyPlane).
    void WriteEffect(const std::string& name, float length, uint8_t r, uint8_t g, uint8_t b,
                     float distance = 0, bool xyPlane = false) {
        PointerTo<Fx::Node> root = Fx::Node::Named("fx");
        root->binder = Fx::Binder::Move({{0, {0, 0, 0}}, {length, {distance, 0, 0}}});
        Fx::Node::Add(root, xyPlane ? FlatQuadNode("fx quad", 0, 0, 0.1f, r, g, b)
                                    : EffectQuadNode("fx quad", 0.1f, r, g, b));
        WriteModel(name, root);
    }

    // A hero model: "Root" with a red quad, a body bone (local (0.25, 0, 0.5)) with a head bone above it
    // (local (0, 0, 0.25)) and a hand (local (0.25, 0, 0)). Empty bone names leave those bones out.
    void WriteHero(const std::string& name, const std::string& body = "Bip001",
                   const std::string& head = "Bip001 Head") {
        PointerTo<Fx::Node> root = Fx::Node::Named("Root");
        Fx::Node::Add(root, FlatQuadNode("skin", 0, 0, 0.2f, 255, 0, 0));
        PointerTo<Fx::Node> parent = root;
        if (!body.empty()) {
            parent = Fx::Node::Add(root, Fx::Node::Named(body));
            parent->local = Fx::Translation(0.25f, 0, 0.5f);
            if (!head.empty()) {
                Fx::Node::Add(parent, Fx::Node::Named(head))->local = Fx::Translation(0, 0, 0.25f);
            }
        }
        Fx::Node::Add(parent, Fx::Node::Named("hand"))->local = Fx::Translation(0.25f, 0, 0);
        WriteModel(name, root);
    }

    // A body of one member written with the fixture writer and read back with the member's own reader.
    template <class T, class Body> PointerTo<T> LoadBody(const PointerTo<Body>& body) {
        const std::string path = m_dir.File("member.bin");
        EXPECT_TRUE(Fx::SaveObjectFile(path, kMemberTag, body));
        return Engine::LoadChunkedFile<T>(path.c_str(), kMemberTag);
    }

    static PointerTo<Game::Scene> NewScene() {
        PointerTo<Game::Scene> scene;
        scene.Create();
        return scene;
    }

    void Clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The pixel under a point given in clip space.
    TestSupport::Rgba PixelAt(float x, float y) const {
        return ReadPixel(static_cast<int>((x + 1) / 2 * kWidth), static_cast<int>((y + 1) / 2 * kHeight));
    }

    static constexpr uint32_t kMemberTag = 0x51062054;
    Engine::MeshRenderContext m_ctx;
};

// A matrix from its rows: three axes and a translation.
inline Matrix4<float> Rows(Vector3<float> x, Vector3<float> y, Vector3<float> z, Vector3<float> t) {
    Matrix4<float> m(true);
    const Vector3<float> rows[4] = {x, y, z, t};
    for (int r = 0; r < 4; ++r) {
        m.m[4 * r] = rows[r].x;
        m.m[4 * r + 1] = rows[r].y;
        m.m[4 * r + 2] = rows[r].z;
    }
    return m;
}

} // namespace LivingScene
