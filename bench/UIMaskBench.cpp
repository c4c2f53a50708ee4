// A mask over 50 image children drawn per frame, against drawing the same 50 children without it: the cost
// of the two extra draws of the mask's image and the depth test on the children.
#include "Game/manager/GameManager.h"
#include "engine/core/PointerTo.h"
#include "engine/render/GLTexture.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "bench/UIBenchProgram.h"
#include "platform/gl/GLContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace UIMaskBenches {

// Builds two trees with equal children, one under a mask node and one under a node without a view,
// and times a full frame of each. Both trees share one GL context, one program and one picture
// texture, so the parent is the intended difference between them. Frame clears the buffers,
// renders the given root and waits for GL to finish. Setup builds the fixture once and returns
// null without a context, which makes the benchmarks skip.
constexpr int kWidth = 512;
constexpr int kHeight = 288;
constexpr int kChildren = 50;

Engine::PointerTo<Game::UINode> ImageNode(const Game::UIRect& rect, const char* type,
                                          const Engine::PointerTo<Engine::GLTexture>& texture) {
    Engine::PointerTo<Game::UINode> node;
    node.Create();
    node->SetRect(rect);
    node->SetFlags(Game::UINode::kFlagOutOfBounds);
    // The view has to be attached before the texture, texture rectangle and pivot are set, because
    // those calls go through GetView.
    node->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
    const float whole[4] = {0, 0, 1, 1};
    node->GetView()->SetTexture(texture);
    node->GetView()->SetTextureRect(whole);
    node->GetView()->SetPivot(0.5f, 0.5f);
    return node;
}

struct Fixture {
    // Members are destroyed in reverse order of declaration, so the context, declared first,
    // outlives the textures and nodes below it.
    std::unique_ptr<Platform::GLContext> context;
    GLuint program = 0;
    Engine::PointerTo<Engine::GLTexture> disc;
    Engine::PointerTo<Engine::GLTexture> picture;
    Engine::PointerTo<Game::UINode> masked;
    Engine::PointerTo<Game::UINode> plain;
    Game::UIRenderContext ui;

    Fixture() {
        context = Platform::GLContext::CreateHeadless(kWidth, kHeight);
        if (context == nullptr) {
            return;
        }
        Game::GameManager::GetInstance().SetViewSize(kWidth, kHeight);
        program = UIBench::BuildProgram();
        // A 64 x 64 disc on a transparent ground, and an opaque picture.
        std::vector<uint8_t> pixels(64 * 64 * 4, 255);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int dx = x - 32;
                const int dy = y - 32;
                // Only the alpha byte, the fourth of each pixel, is written, and the colour stays
                // 255. With centre (32, 32), pixel (62, 32) has distance squared 900 and is
                // inside, while (63, 32) has 961 and becomes transparent.
                pixels[(y * 64 + x) * 4 + 3] = dx * dx + dy * dy <= 30 * 30 ? 255 : 0;
            }
        }
        disc.Create()->Create(pixels.data(), 4, 64, 64, 1.0f);
        std::vector<uint8_t> solid(16 * 16 * 4, 180);
        picture.Create()->Create(solid.data(), 4, 16, 16, 1.0f);

        UIBench::PointContext(ui, program, picture);

        // The same 50 children, 10 x 5 across a 4 x 4 square, under a mask or under a plain group.
        const Game::UIRect square(-2, 2, 4, 4);
        masked = ImageNode(square, "Mask", disc);
        plain.Create();
        plain->SetRect(square);
        plain->SetFlags(Game::UINode::kFlagOutOfBounds);
        // Iterating over addresses fills the two fixture members themselves. Each parent gets its
        // own child nodes.
        for (Engine::PointerTo<Game::UINode>* parent : {&masked, &plain}) {
            for (int i = 0; i < kChildren; ++i) {
                // The remainder is the column and the integer quotient the row. Child 23 is column
                // 3, row 2, so x is -2 + 1.2 = -0.8 and y is 2 - 1.6 = 0.4. Steps of 0.4 and 0.8
                // are smaller than the 0.5 by 1 rectangles, so neighbours overlap.
                const float x = -2.0f + 0.4f * static_cast<float>(i % 10);
                const float y = 2.0f - 0.8f * static_cast<float>(i / 10);
                (*parent)->AddChild(ImageNode(Game::UIRect(x, y, 0.5f, 1.0f), "ImageView", picture), true);
            }
        }
    }

    ~Fixture() {
        // The trees are released before the resource manager is destroyed, and the context is
        // still alive at this point.
        masked.Release();
        plain.Release();
        Game::ResourceManager::DestroyInstance();
    }

    void Frame(Game::UINode& root) {
        // glClear leaves the depth buffer alone while depth writes are off, so without this line
        // depth from the previous frame would remain. Writes are turned off again before the tree
        // renders.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        root.Render(ui);
        glFinish();
    }
};

Fixture* Setup() {
    static Fixture fixture;
    return fixture.context != nullptr ? &fixture : nullptr;
}

void BM_MaskOver50Children(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        f->Frame(*f->masked);
    }
    // Both benchmarks count only the 50 children, so the cost of the mask itself shows up as a
    // lower rate per child.
    state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_MaskOver50Children)->Unit(benchmark::kMicrosecond);

void BM_Same50ChildrenUnmasked(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        f->Frame(*f->plain);
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_Same50ChildrenUnmasked)->Unit(benchmark::kMicrosecond);

} // namespace UIMaskBenches
