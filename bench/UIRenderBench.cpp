// Update and Render of a 500-node UI screen on the headless GL context, against glDrawArrays of the same
// prebuilt vertices with one call per view.
#include "engine/core/PointerTo.h"
#include "engine/render/GLTexture.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "Game/manager/GameManager.h"
#include "bench/UIBenchProgram.h"
#include "platform/gl/GLContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace UIRenderBenches {

// Lays out a grid of image nodes under one root and, from the same nodes, builds plain vertex
// arrays of the quads they cover. One benchmark updates and renders the tree, the other sends the
// arrays straight to GL with the uniform and attribute locations of the same UI context. Both end
// each pass with glFinish, so GL's drawing work falls inside the timing. Neither loop clears the
// target, so passes draw over one another.
constexpr int kWidth = 512;
constexpr int kHeight = 288;
constexpr int kRows = 20;
constexpr int kColumns = 25;

struct Fixture {
    // Declared first and so destroyed last, after the texture and the tree that were created under
    // it.
    std::unique_ptr<Platform::GLContext> context;
    GLuint program = 0;
    Engine::PointerTo<Engine::GLTexture> texture;
    Engine::PointerTo<Game::UINode> root;
    Game::UIRenderContext ui;
    // One view's two triangles each: positions and texture coordinates.
    std::vector<std::vector<float>> positions;
    std::vector<std::vector<float>> coords;

    Fixture() {
        context = Platform::GLContext::CreateHeadless(kWidth, kHeight);
        // Returning here leaves context null, the one condition Setup tests before it hands out
        // the fixture.
        if (context == nullptr) {
            return;
        }
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.SetViewSize(kWidth, kHeight);
        program = UIBench::BuildProgram();
        std::vector<uint8_t> pixels(64 * 64 * 4, 200);
        texture.Create();
        texture->Create(pixels.data(), 4, 64, 64, 1.0f);

        const Game::UIRect screen = manager.GetUIScreenRect();
        UIBench::PointContext(ui, program, texture);

        // A root, 20 rows of 25 images: 501 nodes, 500 views.
        root.Create();
        root->SetRect(screen);
        // The grid is centred on the origin with y pointing up: column 0 starts at minus half the
        // width, column 12 at 12w - 12.5w = -0.5w, and row 0 at the top edge. The 0.9 factor below
        // leaves a tenth of each cell as a gap.
        const float w = screen.width / kColumns;
        const float h = screen.height / kRows;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                Engine::PointerTo<Game::UINode> node;
                node.Create();
                node->SetRect(
                    Game::UIRect(c * w - screen.width / 2, screen.height / 2 - r * h, w * 0.9f, h * 0.9f));
                node->SetFlags(0);
                node->AttachView(Game::ViewFactory::GetInstance().CreateView("Image"), "Image");
                // Offset and size, not two corners: 0.25 + 0.5 gives the 0.75 used as the far edge
                // in the prebuilt coordinates.
                const float area[4] = {0.25f, 0.25f, 0.5f, 0.5f};
                node->GetView()->SetTexture(texture);
                node->GetView()->SetTextureRect(area);
                node->GetView()->SetPivot(0.5f, 0.5f);
                root->AddChild(node, true);
            }
        }
        // The same quads, built once.
        for (const Engine::PointerTo<Game::UINode>& child : root->GetChildren()) {
            // The rectangle is asked of the node instead of being computed again from the grid, so
            // the arrays follow the node's own placement.
            const Game::UIRect s = child->GetCellScreenRect(nullptr, 1, 1, true);
            const float l = s.x, rt = s.x + s.width, t = s.y, b = s.y - s.height;
            // Two triangles run left top, left bottom, right bottom and right bottom, right top,
            // left top. The texture coordinates have to keep this same corner order. Since y is
            // the top edge, the bottom is y minus height.
            positions.push_back({l, t, l, b, rt, b, rt, b, rt, t, l, t});
            coords.push_back(
                {0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.25f, 0.25f, 0.25f});
        }
    }
};

Fixture* Setup() {
    static Fixture fixture;
    return fixture.context != nullptr ? &fixture : nullptr;
}

void BM_UpdateAndRender500Nodes(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    double time = 0;
    for (auto _ : state) {
        // The clock grows by one step per pass, so Update sees time move on: 1.6 after 100 passes.
        // It restarts at 0 whenever the benchmark function is entered again.
        time += 0.016;
        f->root->Update(0.016, time);
        f->root->Render(f->ui);
        glFinish();
    }
    // 20 x 25 = 500 views per pass, the same count as in the other benchmark, so the two item
    // rates compare directly.
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_UpdateAndRender500Nodes)->Unit(benchmark::kMillisecond);

void BM_PrebuiltDrawArrays500Views(benchmark::State& state) {
    Fixture* f = Setup();
    if (f == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    const GLuint position = static_cast<GLuint>(f->ui.positionLocation);
    const GLuint texCoord = static_cast<GLuint>(f->ui.texCoordLocation);
    for (auto _ : state) {
        for (std::size_t i = 0; i < f->positions.size(); ++i) {
            // Matrix, colour, texture and attribute arrays are set again for each quad although
            // their state barely changes. Moving them out of the loop would turn this into a
            // measure of something cheaper than one full call sequence per view.
            glUniformMatrix4fv(f->ui.matrixLocation, 1, GL_FALSE, f->ui.uiMatrix.m);
            glUniform4f(f->ui.colorLocation, 1, 1, 1, 1);
            glBindTexture(GL_TEXTURE_2D, f->texture->GetHandle());
            glEnableVertexAttribArray(position);
            glEnableVertexAttribArray(texCoord);
            // These are pointers into client memory, which GL reads at the draw call, so no array
            // buffer may be bound here and the vectors must stay unchanged until then. Stride 0
            // means tightly packed pairs: 6 vertices x 2 floats = the 12 values per quad.
            glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, f->positions[i].data());
            glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 0, f->coords[i].data());
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_PrebuiltDrawArrays500Views)->Unit(benchmark::kMillisecond);

} // namespace UIRenderBenches
