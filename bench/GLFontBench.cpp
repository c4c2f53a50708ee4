// GLFont::Draw and MeasureWidth over 1,000 lines of 40 characters, against glDrawArrays of the same prebuilt
// quads and a std::map lookup per character; and a CJK run growing a cold atlas.
#include "engine/core/Matrix4.h"
#include "engine/render/GLFont.h"
#include "engine/render/GLFontPool.h"
#include "engine/render/GLProgram.h"
#include "platform/gl/GLContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GLFontBenches {

// Times GLFont drawing, measuring and cold glyph loading, next to two baselines that do the same
// amount of work without the font's own logic. Setup hands out one process-wide fixture, so the GL
// context and the font pool carry over from one benchmark to the next, and it has to succeed
// before any GL or font call. The drawing and measuring benchmarks share the text from Lines, and
// both line-drawing ones place it with LineMatrix. The prebuilt variant takes glyph metrics and
// the shader program from the font, then issues the GL calls itself.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kLines = 1000;
constexpr int kLineLength = 40;
constexpr int kScreen = 512;

// Members are destroyed in reverse order, so the pool goes before the context it was used with.
struct Fixture {
    std::unique_ptr<Platform::GLContext> context;
    FT_Library library = nullptr;
    Engine::GLFontPool pool;

    Fixture() {
        context = Platform::GLContext::CreateHeadless(kScreen, kScreen);
        // FT_Init_FreeType returns 0 on success. Without a context it is not called at all,
        // library stays null and the pool is not initialised, which Setup turns into a null
        // result.
        if (context != nullptr && FT_Init_FreeType(&library) == 0) {
            pool.Initialize(library);
        }
    }
};

// The fixture is built on the first call and its outcome is kept: after a failure later calls
// return null too, so callers must check and skip.
Fixture* Setup() {
    static Fixture fixture;
    return fixture.context != nullptr && fixture.library != nullptr ? &fixture : nullptr;
}

std::vector<std::basic_string<unsigned int>> Lines() {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789.,!?";
    std::vector<std::basic_string<unsigned int>> lines;
    for (int i = 0; i < kLines; ++i) {
        std::basic_string<unsigned int> line;
        for (int j = 0; j < kLineLength; ++j) {
            line.push_back(static_cast<unsigned char>(alphabet[(i * 7 + j * 13) % alphabet.size()]));
        }
        lines.push_back(line);
    }
    return lines;
}

Engine::Matrix4<float> LineMatrix(int line) {
    Engine::Matrix4<float> matrix(true);
    // Scales pixels to clip space, where 512 pixels span 2 units. The translation is then written
    // straight into elements 12 and 13, so it is in clip units and not scaled.
    matrix.Scale(2.0f / kScreen, 2.0f / kScreen, 1.0f);
    matrix.m[12] = -1.0f;
    matrix.m[13] = 1.0f - 2.0f * static_cast<float>(16 + line % 30 * 16) / kScreen;
    return matrix;
}

void BM_GLFontDraw(benchmark::State& state) {
    Fixture* fixture = Setup();
    if (fixture == nullptr) {
        state.SkipWithError("no GL context or FreeType");
        return;
    }
    Engine::PointerTo<Engine::GLFont> font = fixture->pool.GetFont(kDejaVu, 16, 16);
    const auto lines = Lines();
    for (auto _ : state) {
        font->ClearSlotUsage();
        font->BeginDraw();
        for (int i = 0; i < kLines; ++i) {
            font->Draw(lines[static_cast<size_t>(i)], LineMatrix(i));
        }
        font->EndDraw();
        // glFinish blocks until GL has completed the commands, so the pass includes the rendering
        // and not just the queuing of calls.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kLines * kLineLength);
}
BENCHMARK(BM_GLFontDraw)->Unit(benchmark::kMillisecond);

// The same quads built once, drawn with the text program: one glDrawArrays per line.
void BM_PrebuiltQuadsDraw(benchmark::State& state) {
    Fixture* fixture = Setup();
    if (fixture == nullptr) {
        state.SkipWithError("no GL context or FreeType");
        return;
    }
    Engine::PointerTo<Engine::GLFont> font = fixture->pool.GetFont(kDejaVu, 16, 16);
    const auto lines = Lines();
    // Stays open until EndDraw after the timed loop. Nothing here calls glUseProgram or enables
    // the vertex attribute, so the raw GL calls below depend on the state that BeginDraw leaves.
    font->BeginDraw();
    std::vector<std::vector<float>> quads;
    for (const auto& line : lines) {
        std::vector<float> vertices;
        float pen = 0;
        for (unsigned int code : line) {
            Engine::GLFont::GlyphCacheItem item;
            bool full = false;
            // A character without a glyph adds no quad and does not move the pen.
            if (!font->GetGlyph(code, item, true, full)) {
                continue;
            }
            // The baseline is y = 0 with y pointing up. With pen 10, left 1, width 8, top 12 and
            // height 15 the quad spans x 11 to 19 and y 12 down to -3.
            const float x0 = pen + static_cast<float>(item.left);
            const float x1 = x0 + static_cast<float>(item.width);
            const float top = static_cast<float>(item.top);
            const float bottom = top - static_cast<float>(item.height);
            // Two triangles of three vertices, each vertex being x, y, u, v, which makes 24
            // floats. The texture coordinates run from 0 to 1, with v = 0 at the top edge.
            const float quad[24] = {x1, top,    1, 0, x0, top, 0, 0, x0, bottom, 0, 1,
                                    x1, bottom, 1, 1, x1, top, 1, 0, x0, bottom, 0, 1};
            vertices.insert(vertices.end(), quad, quad + 24);
            pen += static_cast<float>(item.advanceX);
        }
        quads.push_back(vertices);
    }
    const unsigned program = font->GetProgram()->GetProgram();
    const GLint coord = glGetAttribLocation(program, "coord");
    const GLint mvp = glGetUniformLocation(program, "modelViewProjection");
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) {
            const Engine::Matrix4<float> matrix = LineMatrix(i);
            glUniformMatrix4fv(mvp, 1, GL_FALSE, matrix.m);
            const std::vector<float>& vertices = quads[static_cast<size_t>(i)];
            // The pointer refers to client memory, which requires that no buffer is bound to
            // GL_ARRAY_BUFFER and that the vector outlives the draw call. Stride 0 means tightly
            // packed; a line of 40 quads holds 960 floats, hence 240 vertices.
            glVertexAttribPointer(static_cast<GLuint>(coord), 4, GL_FLOAT, GL_FALSE, 0, vertices.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
        }
        glFinish();
    }
    font->EndDraw();
    state.SetItemsProcessed(state.iterations() * kLines * kLineLength);
}
BENCHMARK(BM_PrebuiltQuadsDraw)->Unit(benchmark::kMillisecond);

void BM_GLFontMeasureWidth(benchmark::State& state) {
    Fixture* fixture = Setup();
    if (fixture == nullptr) {
        state.SkipWithError("no GL context or FreeType");
        return;
    }
    Engine::PointerTo<Engine::GLFont> font = fixture->pool.GetFont(kDejaVu, 16, 16);
    const auto lines = Lines();
    for (auto _ : state) {
        int total = 0;
        for (const auto& line : lines) {
            total += font->MeasureWidth(line);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLines * kLineLength);
}
BENCHMARK(BM_GLFontMeasureWidth)->Unit(benchmark::kMillisecond);

// The floor of measuring: one ordered-map lookup per character.
void BM_MapLookupPerCharacter(benchmark::State& state) {
    const auto lines = Lines();
    std::map<unsigned int, int> advances;
    for (unsigned int code = 32; code < 128; ++code) {
        // Made-up advances from 4 to 12, as only the lookup is of interest: code 65 gets 65 % 9 +
        // 4 = 6. Codes 32 to 127 cover the whole alphabet of Lines, so the lookups succeed.
        advances[code] = static_cast<int>(code % 9 + 4);
    }
    for (auto _ : state) {
        int total = 0;
        for (const auto& line : lines) {
            for (unsigned int code : line) {
                auto found = advances.find(code);
                total += found != advances.end() ? found->second : 0;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLines * kLineLength);
}
BENCHMARK(BM_MapLookupPerCharacter)->Unit(benchmark::kMillisecond);

// A run of distinct CJK characters on a new font: every glyph is rasterised and uploaded, and the atlas
// grows on the way.
void BM_GLFontCJKColdAtlas(benchmark::State& state) {
    Fixture* fixture = Setup();
    if (fixture == nullptr) {
        state.SkipWithError("no GL context or FreeType");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::basic_string<unsigned int> run;
    for (int i = 0; i < count; ++i) {
        // Consecutive code points never repeat within a run; 500 of them end at U+4FF3.
        run.push_back(static_cast<unsigned int>(0x4E00 + i));
    }
    int size = 20;
    for (auto _ : state) {
        state.PauseTiming();
        fixture->pool.DestroyFonts();
        // A new size each time, so no glyph is cached.
        Engine::PointerTo<Engine::GLFont> font = fixture->pool.GetFont(kDejaVu, size, size);
        // Sizes run from 20 to 40 and start over after 21 passes; by then the pool has been
        // emptied again by DestroyFonts.
        size = size == 40 ? 20 : size + 1;
        state.ResumeTiming();
        font->BeginDraw();
        font->DrawAt(run.c_str(), 0, 30, kScreen, kScreen);
        font->EndDraw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GLFontCJKColdAtlas)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace GLFontBenches
