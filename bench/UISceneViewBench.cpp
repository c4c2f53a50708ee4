// UISceneView::Render of a scene holding one model, against Game::Scene::Render of the same scene called
// directly: the scene view's own share is its matrices, the world rectangle and the GL state it restores.
#include "Game/manager/GameManager.h"
#include "engine/core/DataPath.h"
#include "engine/core/IndexTo.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneRenderContext.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/ViewFactory.h"
#include "platform/gl/GLContext.h"
#include "tests/engine/render/MeshModels.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace UISceneViewBenches {

namespace Fx = TestSupport::MeshFixture;

// Writes a small mesh file into a temporary data folder, loads it through the resource manager as
// a character, and places it in the scene owned by a scene view node. The fixture also fills a
// scene render context by hand from that view's camera, pools and world rectangle. One benchmark
// renders through the view, the other passes the prepared context to the same scene. Any failed
// step during setup resets the GL context, and Setup then returns null so that both skip.
constexpr int kWidth = 512;
constexpr int kHeight = 288;

// A model of three crossed double-sided squares: a few dozen triangles, seen from any side.
Engine::PointerTo<Fx::Node> Model() {
    using namespace MeshModels;
    Engine::PointerTo<Fx::Node> root = Fx::Node::Named("Root");
    const float h = 1.0f;
    // Each row lists the four corners of one square in order around its edge. The squares lie in
    // the planes z = 0, y = 0 and x = 0.
    const std::vector<std::vector<float>> planes = {
        {-h, -h, 0, h, -h, 0, h, h, 0, -h, h, 0},
        {-h, 0, -h, h, 0, -h, h, 0, h, -h, 0, h},
        {0, -h, -h, 0, h, -h, 0, h, h, 0, -h, h},
    };
    std::vector<Engine::PointerTo<Fx::SubMesh>> parts;
    for (const auto& plane : planes) {
        Engine::PointerTo<Fx::VertexBuffer> vb;
        // 12 is the byte size of three floats, one position, and the 8 on the next line that of
        // two floats, one texture coordinate.
        vb.Create()->Positions() = Fx::Stream::Of(plane, 12);
        vb->TexCoords() = Fx::Stream::Of(std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}, 8);
        Engine::PointerTo<Fx::IndexBuffer> ib;
        // The last six indices repeat the first two triangles with the winding reversed, so a
        // square shows from both sides even when back faces are culled. That makes 4 triangles per
        // square and 12 in the model.
        ib.Create()->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        parts.push_back(Part(Flat(200, 40, 40), vb, ib, 4));
    }
    Fx::Node::Add(root, NodeWithParts("body", parts));
    return root;
}

struct Fixture {
    // As the first member it is destroyed last, after the node, the character and the pools held
    // by the direct context.
    std::unique_ptr<Platform::GLContext> context;
    std::string folder;
    Engine::PointerTo<Game::UINode> node;
    // A plain pointer to the view that node holds, usable only as long as node keeps that view.
    Game::UISceneView* view = nullptr;
    Engine::IndexTo<Game::SceneCharacter> character;
    Game::UIRenderContext ui;
    Game::SceneRenderContext direct;

    Fixture() {
        context = Platform::GLContext::CreateHeadless(kWidth, kHeight);
        char pattern[] = "/tmp/kelvarin_sceneview_benchXXXXXX";
        // The context is tested first, so no folder is created when there is no GL. After a failed
        // mkdtemp the context is dropped as well, because Setup looks at nothing else.
        if (context == nullptr || mkdtemp(pattern) == nullptr) {
            context.reset();
            return;
        }
        folder = pattern;
        // From here resource names resolve inside the temporary folder: data directory, then the
        // resource folder res, then char/model.vym, which is the path the model is saved to below.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", folder.c_str());
        std::filesystem::create_directories(folder + "/res/char");
        if (!Fx::SaveMeshFile(folder + "/res/char/model.vym", Model())) {
            // folder is already set at this point, so the destructor still removes it although the
            // fixture counts as failed.
            context.reset();
            return;
        }
        Game::GameManager::GetInstance().SetViewSize(kWidth, kHeight);
        Engine::PointerTo<Game::ResourceManager>& manager = Game::ResourceManager::GetInstance();
        manager->SetResourceFolder("res");
        manager->Initialize();

        node.Create();
        node->SetFlags(0);
        node->AttachView(Game::ViewFactory::GetInstance().CreateView("SceneView"), "SceneView");
        node->SetRect(Game::UIRect(-2, 2, 4, 4));
        // The cast is unchecked and relies on the factory answering the name SceneView with a
        // UISceneView. Another type registered under that name would make every use of view
        // invalid.
        view = static_cast<Game::UISceneView*>(node->GetView().Get());
        // The mesh is loaded through the manager's mesh pool, so this has to follow Initialize and
        // the saving of the file.
        character.Create()->LoadMesh("char/model.vym",
                                     Engine::PointerTo<Engine::MeshPool>(manager->GetMeshPool()));
        character->SetPlainPlacement(true);
        view->GetScene()->AddCharacter(character);

        const Game::GameManager::PixelRect pixels = Game::GameManager::GetInstance().GetViewRect();
        // The context carries the view's pixel rectangle as x, y, width, height, taken after
        // SetViewSize has fixed it.
        ui.secondVector[0] = static_cast<float>(pixels.x);
        ui.secondVector[1] = static_cast<float>(pixels.y);
        ui.secondVector[2] = static_cast<float>(pixels.width);
        ui.secondVector[3] = static_cast<float>(pixels.height);
        // What the scene view hands the scene for a node at the origin, built once.
        Engine::Camera& camera = *view->GetScene()->GetCamera();
        direct.threshold = 0.001f;
        // The matrices are taken from the camera once, so the direct benchmark does not pay for
        // working them out per frame. A later change to the camera or to the node's rectangle
        // would need this block run again for both benchmarks to draw the same picture.
        direct.viewMatrix = camera.GetViewMatrix();
        direct.projectionMatrix = camera.GetProjectionMatrix();
        direct.programPool = Engine::PointerTo<Engine::GLProgramPool>(manager->GetProgramPool());
        direct.texturePool = Engine::PointerTo<Engine::GLTexturePool>(manager->GetTexturePool());
        const Game::UIRect world = view->GetWorldRect();
        direct.viewRect[0] = world.x;
        direct.viewRect[1] = world.y;
        direct.viewRect[2] = world.width;
        direct.viewRect[3] = world.height;
        direct.color[0] = direct.color[1] = direct.color[2] = 1;
    }

    ~Fixture() {
        // Users go before what they use: the character and node are let go while the resource
        // manager still exists, and the raw view pointer is cleared before its node. The folder is
        // deleted after that, and the data directory is emptied so it no longer names it.
        character.Release();
        view = nullptr;
        node.Release();
        Game::ResourceManager::DestroyInstance();
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        Engine::GetDataDirectoryBuffer()[0] = '\0';
    }

    static void Clear() {
        // Depth writes must be on for glClear to reset the depth buffer. Both benchmarks start a
        // pass with this call, so its cost is equal in both.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
    }
};

Fixture* Setup() {
    static Fixture fixture;
    return fixture.context != nullptr ? &fixture : nullptr;
}

void BM_SceneViewRender(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no GL context or temporary folder");
        return;
    }
    for (auto _ : state) {
        Fixture::Clear();
        f->view->Render(f->ui);
        glFinish();
    }
}
BENCHMARK(BM_SceneViewRender)->Unit(benchmark::kMicrosecond);

void BM_SceneRenderDirect(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no GL context or temporary folder");
        return;
    }
    for (auto _ : state) {
        Fixture::Clear();
        // Clear leaves depth writes off and the scene is called without the view around it, so the
        // loop sets the depth state itself. Only the test is switched off afterwards, because the
        // next Clear sets the write mask anyway.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        f->view->PeekScene()->Render(f->direct, Game::UISceneView::kTextureCategory);
        glDisable(GL_DEPTH_TEST);
        glFinish();
    }
}
BENCHMARK(BM_SceneRenderDirect)->Unit(benchmark::kMicrosecond);

} // namespace UISceneViewBenches
