// A frame of 1, 10 and 50 hero card portraits, each updated and drawn into its node's rectangle (its own
// scene, camera and model), against the same models standing in one scene that is updated and drawn once.
#include "Game/manager/GameManager.h"
#include "Game/screens/ScreenViews.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "engine/core/DataPath.h"
#include "engine/core/IndexTo.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneRenderContext.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/ViewFactory.h"
#include "platform/gl/GLContext.h"
#include "tests/engine/render/MeshModels.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CardPortraitBenches {

namespace Fx = TestSupport::MeshFixture;

// 512 by 288 has the same 16:9 shape as the 11.11 by 6.25 unit view used below, so one unit covers
// 46.08 pixels in both directions.
constexpr int kPortraitBenchWidth = 512;
constexpr int kPortraitBenchHeight = 288;
// Number of portraits built and the largest count a benchmark may ask for, since the frame loop
// indexes the portraits without a check.
constexpr int kPortraitBenchMost = 50;
constexpr double kPortraitBenchFrame = 1.0 / 30;

// Everything both benchmarks draw with, built once. A null context is the one sign of a failed
// setup: each failing step resets it and returns, and the destructor still runs later. The context
// is declared first so that it is destroyed last, after the members that may hold GL objects.
struct PortraitBenchFixture {
    std::unique_ptr<Platform::GLContext> context;
    std::string folder;
    std::vector<Engine::PointerTo<Game::UINode>> nodes;
    std::vector<Game::UIHeroCardPortrait*> portraits;
    std::map<int, Engine::PointerTo<Game::Scene>> scenes;
    Game::UIRenderContext ui;
    Game::SceneRenderContext direct;

    PortraitBenchFixture() {
        context = Platform::GLContext::CreateHeadless(kPortraitBenchWidth, kPortraitBenchHeight);
        // mkdtemp writes the final name over the six X characters, so the pattern has to be a
        // writable array and not a string literal.
        char pattern[] = "/tmp/kelvarin_portrait_benchXXXXXX";
        if (context == nullptr || mkdtemp(pattern) == nullptr) {
            context.reset();
            return;
        }
        folder = pattern;
        // The data directory becomes the temporary folder and the resource folder is set to "res"
        // below, which is why the model is saved under res/char.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", folder.c_str());
        std::filesystem::create_directories(folder + "/res/char");
        Engine::PointerTo<Fx::Node> model = Fx::Node::Named("Root");
        Fx::Node::Add(model, MeshModels::CrossedSquaresNode("body", 0.5f));
        if (!Fx::SaveMeshFile(folder + "/res/char/hero_0007.vym", model)) {
            context.reset();
            return;
        }
        Game::GameDataNameTable& names = Game::GameDataNameTable::GetInstance();
        // The prefix of the second entry and the suffix of the first, put around 0007, spell the
        // name of the file just saved: char/hero_0007.vym. Renaming that file means changing these
        // entries and the LoadMesh call in OneScene too.
        names.AddEntry(Game::GameDataNameTable::UI, 31001, ".vym");
        names.AddEntry(Game::GameDataNameTable::UI, 31002, "char/hero_");
        names.AddEntry(Game::GameDataNameTable::UI, 31003, "char/costume_");
        // Set before GetViewRect is read further down, where the pixel rectangle goes into the UI
        // context.
        Game::GameManager::GetInstance().SetViewSize(kPortraitBenchWidth, kPortraitBenchHeight);
        Engine::PointerTo<Game::ResourceManager>& manager = Game::ResourceManager::GetInstance();
        manager->SetResourceFolder("res");
        manager->Initialize();
        // Comes before the loop, which asks the view factory for the portrait by its layout type
        // name.
        Game::RegisterScreenViews();

        // A grid of small cards, ten a row.
        for (int i = 0; i < kPortraitBenchMost; ++i) {
            Engine::PointerTo<Game::UINode> node;
            node.Create();
            node->SetFlags(0);
            node->AttachView(
                Game::ViewFactory::GetInstance().CreateView(Game::UIHeroCardPortrait::kLayoutTypeName),
                Game::UIHeroCardPortrait::kLayoutTypeName);
            // The column is i % 10 and the row i / 10, so card 37 lands at x = -5 + 7 = 2 and y =
            // 3 - 3 = 0. The 50 cards fill five rows, with y from 3 down to -1.
            node->SetRect(
                Game::UIRect(-5.0f + static_cast<float>(i % 10), 3.0f - static_cast<float>(i / 10), 1, 1));
            // The cast gives null for a missing view as well as for one of another type, so one
            // test covers both. The raw pointer is only borrowed: the node stored in nodes has to
            // outlive it.
            auto* portrait = dynamic_cast<Game::UIHeroCardPortrait*>(node->GetView().Get());
            if (portrait == nullptr) {
                context.reset();
                return;
            }
            portrait->SetHeroModel(1, 7, 0, 9);
            portrait->ResetCharacter();
            nodes.push_back(node);
            portraits.push_back(portrait);
        }

        const Game::GameManager::PixelRect pixels = Game::GameManager::GetInstance().GetViewRect();
        ui.secondVector[0] = static_cast<float>(pixels.x);
        ui.secondVector[1] = static_cast<float>(pixels.y);
        ui.secondVector[2] = static_cast<float>(pixels.width);
        ui.secondVector[3] = static_cast<float>(pixels.height);
        // One scene for each count that BM_OneSceneFrame is registered with; a new Arg there needs
        // its count in this list.
        for (int n : {1, 10, kPortraitBenchMost}) {
            scenes[n] = OneScene(n);
        }
        // OneScene sets up the camera the same way whatever the count, so the matrices of the
        // smallest scene serve all three.
        Engine::Camera& camera = *scenes[1]->GetCamera();
        direct.threshold = 0.001f;
        direct.viewMatrix = camera.GetViewMatrix();
        direct.projectionMatrix = camera.GetProjectionMatrix();
        direct.programPool = Engine::PointerTo<Engine::GLProgramPool>(manager->GetProgramPool());
        direct.texturePool = Engine::PointerTo<Engine::GLTexturePool>(manager->GetTexturePool());
        // Left, top, width and height of the camera's view centred on the origin: -11.11 / 2 =
        // -5.56 and 6.25 / 2 = 3.125.
        direct.viewRect[0] = -5.5555553f;
        direct.viewRect[1] = 3.125f;
        direct.viewRect[2] = 11.111111f;
        direct.viewRect[3] = 6.25f;
        direct.color[0] = direct.color[1] = direct.color[2] = direct.color[3] = 1;
    }

    // The same models standing in one scene with the portraits' camera, spread like the cards.
    static Engine::PointerTo<Game::Scene> OneScene(int count) {
        // The camera stands at y = -30 looking along +y with z up, so the cards' x and y become x
        // and z here. The models at y = -4 are 26 units in front of it, inside the 1 to 1000 depth
        // range.
        Engine::PointerTo<Game::Scene> scene;
        scene.Create();
        scene->ResetCamera();
        Engine::Camera& camera = *scene->GetCamera();
        camera.SetPosition(Engine::Vector3<float>(0, -30, 0));
        camera.SetOrientation(Engine::Vector3<float>(0, 0, 1), Engine::Vector3<float>(0, 1, 0));
        camera.SetDirection(Engine::Vector3<float>(0, 1, 0), 0);
        camera.SetMode(Engine::Camera::kModeDirection);
        scene->Resize(kPortraitBenchWidth, kPortraitBenchHeight);
        camera.SetOrthographicParams(11.111111f, 6.25f, 1, 1000);
        camera.SetPerspective(false);
        Engine::PointerTo<Engine::MeshPool> pool(Game::ResourceManager::GetInstance()->GetMeshPool());
        for (int i = 0; i < count; ++i) {
            Engine::IndexTo<Game::SceneCharacter> character;
            character.Create()->LoadMesh("char/hero_0007.vym", pool);
            character->SetScale(1.2f);
            character->SetRotation(0.7853982f);
            // Same columns and rows as the cards, with z half a unit below the card's y: model 37
            // stands at x = 2, z = 2.5 - 3 = -0.5.
            character->SetPosition(Engine::Vector3<float>(-5.0f + static_cast<float>(i % 10), -4,
                                                          2.5f - static_cast<float>(i / 10)));
            scene->AddCharacter(character);
        }
        return scene;
    }

    // The order matters: the borrowed portrait pointers go before the nodes, and nodes and scenes
    // go before the resource manager whose pools they used. The GL context is still alive
    // throughout, because members are destroyed only after this body.
    ~PortraitBenchFixture() {
        portraits.clear();
        nodes.clear();
        scenes.clear();
        Game::ResourceManager::DestroyInstance();
        // The folder name stays empty when setup failed before the directory was made, and then
        // there is nothing to delete. The error_code overload reports a failed removal without
        // throwing out of the destructor.
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        Engine::GetDataDirectoryBuffer()[0] = '\0';
    }

    // glClear leaves the depth buffer untouched while the depth mask is off, so the mask is
    // switched on for the clear. It is left off afterwards, and a caller that needs depth writes
    // turns them on itself.
    static void Clear() {
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
    }
};

// The static is built on the first call and shared by both benchmarks. A failed setup is not tried
// again: the context stays null and each later call returns null too.
PortraitBenchFixture* PortraitBenchSetup() {
    static PortraitBenchFixture fixture;
    return fixture.context != nullptr ? &fixture : nullptr;
}

// Each portrait gets its own Update and Render, so the per-scene cost is paid count times a frame.
void BM_CardPortraitFrame(benchmark::State& state) {
    PortraitBenchFixture* f = PortraitBenchSetup();
    if (f == nullptr) {
        state.SkipWithError("no GL context, temporary folder or portrait view");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PortraitBenchFixture::Clear();
        for (int i = 0; i < count; ++i) {
            f->portraits[static_cast<size_t>(i)]->Update(kPortraitBenchFrame, 0);
            f->portraits[static_cast<size_t>(i)]->Render(f->ui);
        }
        // GL may queue commands and return early; glFinish waits until they are done, so the
        // drawing falls inside the measured time.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CardPortraitFrame)->Arg(1)->Arg(10)->Arg(kPortraitBenchMost)->Unit(benchmark::kMicrosecond);

// One Update and one Render per frame whatever the count, so the gap to BM_CardPortraitFrame at
// the same count is the price of separate scenes.
void BM_OneSceneFrame(benchmark::State& state) {
    PortraitBenchFixture* f = PortraitBenchSetup();
    if (f == nullptr) {
        state.SkipWithError("no GL context, temporary folder or portrait view");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    // operator[] adds an empty pointer for an unknown count, and this line would then dereference
    // it. The Arg values must therefore stay among the counts given to OneScene.
    Game::Scene& scene = *f->scenes[count];
    for (auto _ : state) {
        PortraitBenchFixture::Clear();
        scene.Update(kPortraitBenchFrame, 0);
        // Clear leaves depth writes off, so both the test and the mask are set here for the models
        // to hide one another correctly. The test is switched off again after the scene.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        scene.Render(f->direct, 1);
        glDisable(GL_DEPTH_TEST);
        glFinish();
    }
    // Items are models, as they are portraits in the other benchmark, so the two rates compare per
    // figure.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OneSceneFrame)->Arg(1)->Arg(10)->Arg(kPortraitBenchMost)->Unit(benchmark::kMicrosecond);

} // namespace CardPortraitBenches
