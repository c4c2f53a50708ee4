// SpriteNode::Render of a 500-node sprite scene (nine-part cuts of one atlas) on the headless GL context,
// against glDrawArrays of the same quads prebuilt, one call per node.
#include "Game/manager/GameManager.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/PointerTo.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLTexture.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteNode.h"
#include "engine/scene/SpriteRenderContext.h"
#include "platform/gl/GLContext.h"
#include "devworld/PNGWriter.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace SpriteRenderBenches {

// Size in pixels of the headless surface and of the viewport set in BeginPass.
constexpr int kWidth = 512;
constexpr int kHeight = 288;
// 20 rows of 25 columns give the 500 nodes, and the same product is used for the items-per-second
// figures.
constexpr int kRows = 20;
constexpr int kColumns = 25;

// Makes the parent folders first, because fopen does not create them. An existing file is
// replaced.
void WriteFile(const std::string& path, const std::string& contents) {
    Engine::MakeDirectories(Engine::GetDirectoryPath(path));
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(contents.data(), 1, contents.size(), file);
        std::fclose(file);
    }
}

// The GL context is the first member. Members are destroyed in reverse order, so the context
// outlives the nodes, the scene and everything else here that may hold GL objects.
struct Fixture {
    std::unique_ptr<Platform::GLContext> context;
    std::string folder;
    Engine::PointerTo<Game::Scene> scene;
    Engine::PointerTo<Game::SpriteNode> root;
    // A separate copy of the scene's sprite context, so the background switch and view rectangle
    // set below do not change the scene's own.
    Game::SpriteRenderContext sprites;
    // Stays 0 when the constructor returns early or the scene has no sprite program. Both
    // benchmarks use that as their sign to skip.
    GLuint program = 0;
    GLint matrixLocation = -1;
    // Client-side arrays for one node, two floats per vertex in each vector. A node with all nine
    // parts visible has 9 x 6 = 54 vertices, so 108 floats in each.
    struct Quads {
        std::vector<float> positions;
        std::vector<float> coords;
    };
    std::vector<Quads> prebuilt;

    Fixture() {
        context = Platform::GLContext::CreateHeadless(kWidth, kHeight);
        if (context == nullptr) {
            return;
        }
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/sprite-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        folder = pattern;
        // The data directory is set before the resource manager starts, so that "res" below is
        // looked up in the temporary folder.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", folder.c_str());
        TestSupport::PNGWriter png;
        png.width = 64;
        png.height = 64;
        png.colorType = 6;
        png.samples.assign(64 * 64 * 4, 200);
        WriteFile(folder + "/res/spr/bench.png", png.Encode());
        // Going by the column names, cut 1 spans the whole 64 x 64 image with a border of 8 on
        // each side. The columns and rows are then 8, 48 and 8 pixels, so none of the nine parts
        // is empty in the texture.
        WriteFile(folder + "/res/spr/bench.vyc",
                  "Version 3\nTexture spr/bench.png\nWidth 64\nHeight 64\nFit 0\n"
                  "World 20\nPixelsPerUnit 64\nName Id L T R B BL BT BR BB PX PY\n"
                  "frame\n1 0 0 64 64 8 8 8 8 32 32\n");
        Game::GameManager::GetInstance().InitializeFontLibrary();
        Engine::PointerTo<Game::ResourceManager>& manager = Game::ResourceManager::GetInstance();
        manager->SetResourceFolder("res");
        manager->Initialize();

        root.Create();
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                Engine::PointerTo<Game::SpriteNode> node;
                // The nodes stand one unit apart and centred on the origin: x runs from -12 to 12
                // and y from -9.5 to 9.5.
                node.Create()->SetPosition(-12 + column, -9.5f + row);
                node->SetScale(0.9f, 0.9f);
                Engine::PointerTo<Game::Sprite> sprite;
                sprite.Create()->SetCutSetName("spr/bench.vyc");
                sprite->SetCutId(1);
                node->SetSprite(sprite);
                root->AddChild(node, true);
            }
        }
        scene.Create();
        scene->CreatePrograms();
        program = scene->GetSpriteProgram() ? scene->GetSpriteProgram()->GetProgram() : 0;
        matrixLocation = glGetUniformLocation(program, "modelViewProjection");
        sprites = scene->GetSpriteContext();
        sprites.drawBackground = 1;
        // Left -14, top 11, width 28, height 22. The whole grid lies inside, and the edges match
        // the 1/14 and 1/11 scale in BeginPass, which maps x = 14 and y = 11 to the border of clip
        // space.
        sprites.viewRect = Game::SpriteNode::Rect(-14, 11, 28, 22);
        // Runs last because it needs the finished nodes and the camera offset in sprites.
        Prebuild();
    }

    // Nodes and scene are released before the resource manager they drew from is destroyed, and
    // all of it while the context member is still alive. The folder test keeps the remove command
    // from running when no folder was made.
    ~Fixture() {
        root.Release();
        scene.Release();
        Game::ResourceManager::DestroyInstance();
        Game::GameManager::GetInstance().ReleaseFontLibrary();
        if (!folder.empty()) {
            std::system(("rm -rf '" + folder + "'").c_str());
        }
    }

    // The quads SpriteNode::Render sends, gathered once.
    void Prebuild() {
        // Adds one entry per child even if all its parts are skipped, so the floor still makes one
        // draw call per node.
        for (const Engine::PointerTo<Game::SpriteNode>& node : root->GetChildren()) {
            Quads& quads = prebuilt.emplace_back();
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) {
                    const Game::Sprite::UVRect uv = node->GetSprite()->GetUVRectPart(row, column);
                    const Game::SpriteNode::Rect q =
                        node->GetPartRect(sprites.cameraOffset, nullptr, row, column);
                    // Skips parts without texture area or without size on screen. The negated
                    // comparison also rejects a NaN width or height, which a plain <= 0 test would
                    // let through.
                    if (uv.width == 0 || uv.height == 0 || !(q.width > 0 && q.height > 0)) {
                        continue;
                    }
                    // y points up, so the bottom edge is y minus height. The six vertices form two
                    // triangles that share the diagonal from top left to bottom right.
                    const float l = q.x, r = q.x + q.width, t = q.y, b = q.y - q.height;
                    quads.positions.insert(quads.positions.end(), {l, t, l, b, r, b, r, b, r, t, l, t});
                    const float u0 = uv.u, u1 = uv.u + uv.width, v0 = uv.v, v1 = uv.v + uv.height;
                    quads.coords.insert(quads.coords.end(), {u0, v0, u0, v1, u1, v1, u1, v1, u1, v0, u0, v0});
                }
            }
        }
    }

    // Sets the state that both benchmarks draw with, inside the timed loop of each, so its cost is
    // the same on both sides.
    void BeginPass() {
        glViewport(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        Engine::Matrix4<float> mvp = Engine::Matrix4<float>::GetScalingMatrix(1.0f / 14, 1.0f / 11, 1);
        glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, mvp.m);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
};

// The fixture is built on the first call and then shared, so only the benchmark that runs first
// pays for it, before its timed loop.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SpriteNodeRender(benchmark::State& state) {
    Fixture& f = Shared();
    if (f.program == 0) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        f.BeginPass();
        f.root->Render(f.sprites);
        // Waits until the GL has finished drawing. Without it the loop could measure little more
        // than the queuing of commands.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_SpriteNodeRender)->Unit(benchmark::kMicrosecond);

void BM_PrebuiltDrawArrays(benchmark::State& state) {
    Fixture& f = Shared();
    if (f.program == 0) {
        state.SkipWithError("no GL context");
        return;
    }
    // The texture of the first child serves for all nodes, as every sprite uses the same cut set.
    // Finding it once keeps the look-up out of the timed loop.
    const Engine::GLTexture* texture =
        f.root->GetChildren().Item(f.root->GetChildren().head)->GetSprite()->GetTexture().Get();
    const GLuint position = static_cast<GLuint>(f.sprites.positionLocation);
    const GLuint texCoord = static_cast<GLuint>(f.sprites.texCoordLocation);
    const float color[4] = {1, 1, 1, 1};
    for (auto _ : state) {
        f.BeginPass();
        glEnableVertexAttribArray(position);
        glEnableVertexAttribArray(texCoord);
        for (const Fixture::Quads& quads : f.prebuilt) {
            // Colour, texture and sampler are set again for each node although they never change,
            // so the floor includes per-node state calls and not just the draws.
            glUniform4fv(f.sprites.colorLocation, 1, color);
            glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->GetHandle() : 0);
            glUniform1i(f.sprites.textureLocation, 0);
            // The pointers refer to the vectors' own memory, which the GL reads at glDrawArrays.
            // The prebuilt vectors must therefore not change or move during the loop.
            glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, quads.positions.data());
            glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 0, quads.coords.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.positions.size() / 2));
        }
        glDisableVertexAttribArray(position);
        glDisableVertexAttribArray(texCoord);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_PrebuiltDrawArrays)->Unit(benchmark::kMicrosecond);

} // namespace SpriteRenderBenches
